// Toxic, burning and indoor ground, and the two hazards the player taps.
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/interface/environments/hazards/FrozenFlower.h"
#include "battle/interface/environments/hazards/IgniteArea.h"
#include "battle/interface/environments/hazards/IndoorArea.h"
#include "battle/interface/environments/hazards/PinealExplode.h"
#include "battle/interface/environments/hazards/ToxicArea.h"
#include "data/units/EnvironmentData.h"
#include "tests/battle/environments/EnvTestKit.h"

using envtest::EnvWorld;

namespace {
const engine::Vec3 kSpot{0, -3};
const engine::Vec3 kFar{6, -3};

// Counts by effect id and not by type, so other effects on the unit do not disturb the result.
size_t Count(BaseUnit* u, int effectId) { return u->GetEffects(effectId).size(); }
} // namespace

TEST(HazardAreaTest, ToxicGroundPoisonsAndSlowsGroundUnitsOnlyWhileInside) {
    EnvWorld w;
    auto* area = w.PlaceComponent<ToxicArea>("toxic_area", kSpot);
    w.Seconds(0.3f);  // past the refresh that starts with the area
    BaseEnemy* walker = w.Enemy(kSpot);
    BaseEnemy* flier = w.Enemy(kSpot, 0, true);
    // Speed and health are noted before any frame runs with the unit on the toxic ground, so they
    // are the unpoisoned values to compare with.
    float speed = walker->moveSpeed, hp = walker->health;
    w.Frames(2);
    ASSERT_EQ(Count(walker, ToxicArea::EFFECT_ID), 1u) << "a ground unit is poisoned as it walks in";
    EXPECT_EQ(Count(flier, ToxicArea::EFFECT_ID), 0u) << "a flying unit never is";
    EXPECT_EQ(area->object().layer(), ToxicArea::LAYER);
    EXPECT_LT(walker->moveSpeed, speed);
    w.Seconds(3);
    EXPECT_LT(walker->health, hp) << "the poison hurts every second";
    EXPECT_EQ(flier->health, flier->maxHealth);
    EXPECT_EQ(Count(walker, ToxicArea::EFFECT_ID), 1u) << "the refresh keeps one poison";

    walker->gameObject()->SetPosition(Environments::Depth(kFar));
    w.Frames(2);
    EXPECT_EQ(Count(walker, ToxicArea::EFFECT_ID), 0u) << "walking out ends the poison at once";
    float hpOut = walker->health;
    // Poison and slow end separately: the damage stops on leaving, while the slow may last up to
    // EFFECT_TIME. Waiting that long lets both be checked at once.
    w.Seconds(area->EFFECT_TIME + 0.5f);
    EXPECT_EQ(walker->health, hpOut) << "no more poison damage outside";
    EXPECT_FLOAT_EQ(walker->moveSpeed, speed) << "the poison's slow runs out on its own time";
}

TEST(HazardAreaTest, ToxicGroundRestartsAPoisonFromElsewhereInsteadOfAddingOne) {
    EnvWorld w;
    BaseEnemy* e = w.Enemy(kFar);
    auto* own = EffectSpawner::Instance()->GetEffect<PoisonEffect>(ToxicArea::EFFECT_ID);
    ASSERT_NE(own, nullptr);
    own->SetPoisonData(3, e->Position(), e, 1, 1, 0, 0);
    own->Init();
    // Two of the first poison's three seconds pass before the area appears. The last check comes
    // at 2 + 0.3 + 1.5 = 3.8 seconds, when a poison that had not been restarted would be gone.
    w.Seconds(2);
    w.PlaceComponent<ToxicArea>("toxic_area", kFar);
    w.Seconds(0.3f);
    ASSERT_EQ(Count(e, ToxicArea::EFFECT_ID), 1u);
    // Comparing the pointer shows that the same effect object lives on, and that it was not
    // swapped for a new one.
    EXPECT_EQ(e->GetEffects(ToxicArea::EFFECT_ID).front(), own);
    w.Seconds(1.5f);
    EXPECT_EQ(Count(e, ToxicArea::EFFECT_ID), 1u) << "its timer was restarted (3 s from the entry)";
}

TEST(HazardAreaTest, BurningGroundTakesOnePercentOfMaximumHealthPerSecond) {
    EnvWorld w;
    w.PlaceComponent<IgniteArea>("ignite_area", kSpot);
    w.Seconds(0.3f);
    BaseEnemy* e = w.Enemy(kSpot);
    // The health is changed before the first frame on the burning ground, because the burn takes
    // its rate from the maximum: 1% of 2000 is 20 a second.
    e->maxHealth = e->health = 2000;
    BaseEnemy* flier = w.Enemy(kSpot + engine::Vec3{0.3f, 0}, 0, true);
    w.Frames(2);
    // The burn is a PoisonEffect under its own id, so a lookup by type finds it too; code that
    // must tell the two apart has to compare the id.
    auto burns = e->GetEffects<PoisonEffect>();
    ASSERT_EQ(burns.size(), 1u);
    EXPECT_EQ(burns.front()->id, IgniteArea::BURN_EFFECT);
    EXPECT_FLOAT_EQ(burns.front()->damagePerSec, 20.0f);
    EXPECT_TRUE(flier->GetEffects<PoisonEffect>().empty());
    w.Seconds(4);
    // Four seconds at 20 make 80. The tolerance of 25 allows one tick of 20 more or less,
    // depending on where the ticks fall.
    EXPECT_NEAR(2000 - e->health, 80, 25) << "about 20 a second";

    e->gameObject()->SetPosition(Environments::Depth(kFar));
    w.Frames(2);
    EXPECT_TRUE(e->GetEffects<PoisonEffect>().empty());
}

TEST(HazardAreaTest, IndoorAreaHidesEnemiesUntilTheyWalkOut) {
    EnvWorld w;
    w.PlaceComponent<IndoorArea>("indoor_area", kSpot);
    BaseEnemy* e = w.Enemy(kFar);
    w.Frames(2);
    EXPECT_EQ(e->gameObject()->layer(), 8);
    e->gameObject()->SetPosition(Environments::Depth(kSpot));
    w.Frames(2);
    EXPECT_EQ(e->gameObject()->layer(), IndoorArea::HIDDEN_LAYER) << "no range sees it inside";
    // More frames inside show that the hiding lasts and is not undone after the frame of entry.
    w.Frames(5);
    EXPECT_EQ(e->gameObject()->layer(), IndoorArea::HIDDEN_LAYER) << "it stays hidden while inside";
    e->gameObject()->SetPosition(Environments::Depth(kFar));
    w.Frames(2);
    EXPECT_EQ(e->gameObject()->layer(), IndoorArea::ENEMY_LAYER) << "an ordinary target again";
}

TEST(TappableHazardTest, PinealPodExplodesOnTapsOnlyAfterTheFirstWaveAndRecharges) {
    EnvWorld w;
    auto* pod = w.PlaceComponent<PinealExplode>("pineal_explode", kSpot);
    BaseEnemy* e = w.Enemy(kSpot + engine::Vec3{0.5f, 0});
    w.Frames(2);
    ASSERT_EQ(pod->gameObject()->tag(), PinealExplode::TAG);
    auto record = PinealExplode::LoadRecord();
    // If the record held no damage or no stun, the checks on the blast below would have nothing to
    // show.
    ASSERT_GT(record->Damage, 0);
    ASSERT_GT(record->StunTime, 0);

    pod->OnClickBtn();
    w.Frames(10);
    EXPECT_EQ(e->health, e->maxHealth) << "asleep before the first wave";

    w.CallWave();
    ASSERT_TRUE(pod->isReady);
    pod->OnClickBtn();
    // Readiness is cleared within the tap itself, before any frame runs, so a second tap cannot
    // set off another blast.
    EXPECT_FALSE(pod->isReady);
    w.Frames(20);
    float afterFirst = e->health;
    EXPECT_LT(afterFirst, e->maxHealth) << "the blast hurts the enemies around it";
    EXPECT_TRUE(e->isStun()) << "a positive stun time also stuns";

    pod->OnClickBtn();
    w.Frames(20);
    EXPECT_EQ(e->health, afterFirst) << "a tap while it recharges does nothing";
    // The cooldown is waited out in full on top of the 40 frames already stepped since the blast,
    // so the pod is due with about two thirds of a second to spare.
    w.Seconds(record->Cooldown);
    EXPECT_TRUE(pod->isReady);
    pod->OnClickBtn();
    w.Frames(20);
    EXPECT_LT(e->health, afterFirst);
}

TEST(TappableHazardTest, PinealPodWithoutStunTimeOnlyHurts) {
    EnvWorld w;
    auto* pod = w.PlaceComponent<PinealExplode>("pineal_explode", kSpot);
    BaseEnemy* e = w.Enemy(kSpot);
    w.CallWave();
    // Init is called with explicit numbers in place of the record: 50 damage and a stun time of 0.
    // The exact loss of 50 also shows that the blast hits an enemy only once.
    pod->Init(50, 1.5f, DamageType::DIRECT, 0, pod->object().position());
    w.Frames(20);
    EXPECT_FLOAT_EQ(e->health, e->maxHealth - 50);
    EXPECT_FALSE(e->isStun());
}

TEST(TappableHazardTest, FrozenFlowerFreezesOncePerBloom) {
    EnvWorld w;
    auto* flower = w.PlaceComponent<FrozenFlower>("frozen_flower", kSpot);
    BaseEnemy* e = w.Enemy(kSpot + engine::Vec3{0.4f, 0});
    w.Frames(2);
    ASSERT_EQ(flower->gameObject()->tag(), FrozenFlower::TAG);
    flower->OnTap();
    w.Frames(5);
    EXPECT_FALSE(e->isStun()) << "asleep before the first wave";

    w.CallWave();
    // Unlike the pod, the flower is not expected to be ready straight after the wave call; it has
    // to bloom first, so the test waits for it.
    EXPECT_TRUE(w.h.StepUntil([&] { return flower->isReady; }, 5 * envtest::kFps)) << "the bloom calls Ready";
    int novasBefore = BulletSpawner::Instance()->ActiveCount();
    flower->OnTap();
    // No frame runs between the taps, so the first one has to spend the flower at once. Clearing
    // readiness a frame later would let out two novas.
    flower->OnTap();
    EXPECT_EQ(BulletSpawner::Instance()->ActiveCount(), novasBefore + 1) << "two taps in one frame: one nova";
    w.Frames(10);
    EXPECT_TRUE(e->isStun()) << "the nova freezes the units around it";
    w.Seconds(flower->timeFreeze + 0.5f);
    EXPECT_FALSE(e->isStun());
    EXPECT_FALSE(flower->isReady);
    // Together with the 10 frames and the freeze wait above, this stops about a third of a second
    // short of the cooldown counted from the tap: 0.17 + 0.5 - 1 = -0.33. The flower must still be
    // spent here, and the next line gives it five seconds to bloom again.
    w.Seconds(flower->cooldown - flower->timeFreeze - 1);
    EXPECT_FALSE(flower->isReady) << "spent until the bloom after the cooldown";
    EXPECT_TRUE(w.h.StepUntil([&] { return flower->isReady; }, 5 * envtest::kFps));
}
