// Area bullets and the status marks: windows, who is acted on, and that an area returned early
// gives back what it changed on units.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/BoomerangFlight.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/bullets/status/StatusMarks.h"
#include "battle/towers/BaseTower.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/EffectIdConstants.h"

using namespace bullettest;

namespace {
class AreaBulletTest : public BulletWorld {
protected:
    // MAGIC_MARK is passed to effects->GetEffect, so it is an effect id; the others are bullet ids
    // for Take.
    static constexpr int BUMERANG = 92, SPIKE = 95, SHOCK_WAVE = 96, SPACE_HOLE = 97, FRIGHTEN = 98, DRAGON_FIRE = 84,
                         MAGIC_MARK = 187;
};

// An enemy that counts its sends back along the lane.
class TeleportedEnemy : public DummyEnemy {
public:
    int teleports = 0;
    // Besides counting, it moves the enemy far off to x = -20. That takes it out of the hole, so a
    // later step back to x = 0.1 is a new entry and can be counted as a second send.
    void TelePort() override {
        ++teleports;
        gameObject()->SetPosition({-20, 0, 0});  // the second point of its lane
    }
};
} // namespace

TEST_F(AreaBulletTest, IceAgeHitsAndFreezesTheLivingOnly) {
    auto* ally = MakeUnit<DummyAlly>(engine::Vec3{0.5f, 0, 0}, 1000);
    // Both allies stand 0.5 from the centre, so distance cannot explain a difference between them.
    // The dead one is marked through its fields, without a hit, which leaves its hit count and
    // stun untouched before the area opens.
    auto* dead = MakeUnit<DummyAlly>(engine::Vec3{-0.5f, 0, 0});
    dead->health = 0;
    dead->isDead = true;
    auto* area = Take<IceAge>(BulletIdConstants::ICE_AGE);
    // The place is set apart from Init, which takes no position; the area works around wherever it
    // stands when its window opens.
    area->SetPosition({0, 0, 0});
    area->Init(40, 2, 1.5f);
    Seconds(0.3f);
    EXPECT_EQ(ally->hits, 1);
    EXPECT_EQ(ally->lastType, DamageType::MAGIC);
    EXPECT_TRUE(ally->isStun());
    EXPECT_FALSE(dead->isStun());
    // By 0.6 s in all the area must be back in its pool, though the freeze it gave was still on at
    // 0.3 s.
    Seconds(0.3f);
    EXPECT_TRUE(area->IsPushToPool());
}

TEST_F(AreaBulletTest, IceAgeFreezesTowersButNeverDamagesThem) {
    // The tower is put together by hand. Its layer and its circle are what the area can find it
    // by, and it stands 0.5 from the area's centre.
    engine::Object* o = engine::Object::Create("tower");
    o->SetLayer(LayerConstants::TOWER);
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* tower = o->AddComponent<Dummy<BaseTower>>();
    tower->maxHealth = 100;
    tower->Init();
    auto* area = Take<IceAge>(BulletIdConstants::ICE_AGE);
    area->SetPosition({0.5f, 0, 0});
    area->Init(40, 2, 1.5f);
    Seconds(0.3f);
    // The stun below proves that the area did reach the tower, so zero hits means the damage was
    // held back and not that the tower was missed.
    EXPECT_EQ(tower->hits, 0);
    EXPECT_TRUE(tower->isStun()) << "frozen";
}

TEST_F(AreaBulletTest, SilkCatchesNothingInItsFirstFifthOfASecond) {
    auto* early = MakeUnit<DummyAlly>(engine::Vec3{0, 0, 0}, 1000);
    auto* silk = Take<SilkSpiderBullet>(BulletIdConstants::ENEMY_SILK_STUN);
    // Kept 20 away so that it can be moved in after the trigger is on. early covers the other
    // case, a unit already standing there when the trigger comes on.
    auto* late = MakeUnit<DummyAlly>(engine::Vec3{20, 0, 0}, 1000);
    silk->Init(1.5f, {0, 0, 0}, false);
    // The two waits lie on either side of 0.2 s: nothing is caught at 0.15 s, and the unit that
    // never moved is caught by 0.3 s.
    Seconds(0.15f);
    EXPECT_FALSE(early->isStun());
    Seconds(0.15f);
    EXPECT_TRUE(early->isStun()) << "reported when the trigger comes on";
    late->gameObject()->SetPosition({0.2f, 0, 0});
    Frames(3);
    EXPECT_TRUE(late->isStun());
    Seconds(2);
    EXPECT_TRUE(silk->IsPushToPool());
}

TEST_F(AreaBulletTest, SpikeAndShockWaveHitUntilTheirAnimationEndsIt) {
    // The shooter is far from the origin, so neither bullet can touch it while it serves as the
    // source of the hits.
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{30, 30, 0});
    auto* walker = MakeUnit(engine::Vec3{0.2f, 0, 0}, 1000);
    auto* flyer = MakeUnit(engine::Vec3{-0.2f, 0, 0}, 1000, true);
    auto* wave = Take<ShockWave>(SHOCK_WAVE);
    wave->SetPosition({0, 0, 0});
    wave->Init(10, shooter);
    Seconds(0.2f);
    EXPECT_EQ(walker->hits, 1);
    EXPECT_EQ(walker->lastAttack, AttackType::DAMAGE_OVER_TIME);
    EXPECT_EQ(flyer->hits, 0) << "the ground slam spares flyers";
    Seconds(0.2f);  // the animation has ended the hits by now
    // Created inside the wave after 0.4 s. It would be hit if the wave still accepted units, so
    // its zero shows that the hits stop before the bullet's return is checked at about 0.6 s.
    auto* late = MakeUnit(engine::Vec3{0, 0.2f, 0}, 1000);
    Frames(3);
    EXPECT_EQ(late->hits, 0);
    Seconds(0.2f);
    EXPECT_TRUE(wave->IsPushToPool());

    // The same walker and flyer are still at the origin. The flyer is the one to read here: the
    // wave left it at 0 hits, so a count of 1 can come from the spike alone.
    auto* spike = Take<RockSpike>(SPIKE);
    spike->SetPosition({0, 0, 0});
    spike->Init(5, shooter, nullptr);
    Seconds(0.3f);
    EXPECT_EQ(flyer->hits, 1) << "a spike hits every unit it reports";
    // The bullet's own layer shows whether it can hit. It is ENEMY_ONLY at 0.3 s and DEFAULT at
    // 0.7 s, well before the return that is checked a second later.
    EXPECT_EQ(spike->Layer(), LayerConstants::ENEMY_ONLY);
    Seconds(0.4f);
    EXPECT_EQ(spike->Layer(), LayerConstants::DEFAULT);
    Seconds(1);
    EXPECT_TRUE(spike->IsPushToPool());
}

TEST_F(AreaBulletTest, SpaceHoleSendsGroundEnemiesBackEachTimeTheyEnter) {
    auto* walker = MakeUnit<TeleportedEnemy>(engine::Vec3{0, 0, 0}, 1000);
    auto* flyer = MakeUnit<TeleportedEnemy>(engine::Vec3{0.2f, 0, 0}, 1000, true);
    auto* ally = MakeUnit<DummyAlly>(engine::Vec3{-0.2f, 0, 0});
    auto* hole = Take<SpaceHole>(SPACE_HOLE);
    hole->SetPosition({0, 0, 0});
    hole->Init(3);
    // The send has two steps. The enemy is first taken off its layer, seen here at 0.3 s, then by
    // 0.9 s TelePort has run and the ENEMY layer is back. If the layer were not restored, the
    // enemy would stay hidden from whatever looks for enemies by layer.
    Seconds(0.3f);
    EXPECT_EQ(walker->gameObject()->layer(), LayerConstants::DEFAULT) << "hidden while it falls through";
    Seconds(0.6f);
    EXPECT_EQ(walker->teleports, 1);
    EXPECT_EQ(walker->gameObject()->layer(), LayerConstants::ENEMY);
    EXPECT_EQ(flyer->teleports, 0);
    EXPECT_EQ(ally->gameObject()->layer(), LayerConstants::ALLY) << "a hole takes enemies only";
    // The second entry must wait as the first did: still 1 send after 0.5 s, and 2 after 0.9 s.
    walker->gameObject()->SetPosition({0.1f, 0, 0});  // walks into it again
    Seconds(0.5f);
    EXPECT_EQ(walker->teleports, 1);
    Seconds(0.4f);
    EXPECT_EQ(walker->teleports, 2);
    Seconds(4);
    EXPECT_TRUE(hole->IsPushToPool());
}

TEST_F(AreaBulletTest, ArmourCutIsGivenBackAndADeadVictimKeepsItsLoweredValues) {
    auto* a = MakeUnit(engine::Vec3{0, 0, 0}, 1000);
    auto* b = MakeUnit(engine::Vec3{5, 0, 0}, 1000);
    // All four values are set before the cut, so the expected results can be worked out: armour 10
    // - 4 = 6 and resistance 20 - 6 = 14.
    a->armor = b->armor = 10;
    a->resistance = b->resistance = 20;
    auto* cut = Take<RedureAmorResistance>(BulletIdConstants::REDURE_ARMOR_RESISTANCE);
    cut->SetData(4, 6, {a, b}, 1, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(a->armor, 6);
    EXPECT_FLOAT_EQ(b->resistance, 14);
    // b dies while the cut is on it. The later give-back has to pass it over, so its armour stays
    // at 6 while a returns to 10.
    b->health = 0;
    b->isDead = true;
    // Just past the 1 s given to SetData, when the cut ends by itself.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(a->armor, 10);
    EXPECT_FLOAT_EQ(a->resistance, 20);
    EXPECT_FLOAT_EQ(b->armor, 6);
    EXPECT_TRUE(cut->IsPushToPool());

    // Returned early by a clearing of the field: the cut is given back there and then.
    auto* again = Take<RedureAmorResistance>(BulletIdConstants::REDURE_ARMOR_RESISTANCE);
    // The cut is meant to last 5 s here, so values restored right after the clearing can come from
    // the early return alone.
    again->SetData(4, 6, {a}, 5, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(a->armor, 6);
    spawner->PushAllBulletActive();
    EXPECT_FLOAT_EQ(a->armor, 10);
    EXPECT_FLOAT_EQ(a->resistance, 20);
    // Runs past the original 5 s. If the timed give-back were still pending it would add the cut a
    // second time and leave the armour at 10 + 4 = 14.
    Seconds(6);
    EXPECT_FLOAT_EQ(a->armor, 10);
}

TEST_F(AreaBulletTest, FrightReversesForItsTimeAndNeverLeavesAnEnemyWalkingBack) {
    auto* e = MakeUnit(engine::Vec3{0, 0, 0}, 1000);
    auto* fright = Take<Frighten>(FRIGHTEN);
    // SetData gets a pointer to this list, and the list stays alive through both frights that use
    // it.
    std::vector<BaseEnemy*> list{e};
    // A delay of 0.5 s, then 1 s of fright. The checks fall at 0.3 s (not begun), 0.7 s (walking
    // back) and 1.7 s (over, since 0.5 + 1 = 1.5).
    fright->SetData(&list, nullptr, 0.5f, 1);
    Seconds(0.3f);
    EXPECT_FALSE(e->isReverseMove);
    Seconds(0.4f);
    EXPECT_TRUE(e->isReverseMove);
    Seconds(1);
    EXPECT_FALSE(e->isReverseMove);
    EXPECT_TRUE(fright->IsPushToPool());

    auto* again = Take<Frighten>(FRIGHTEN);
    // No delay and a long 5 s, so that the fright is on within a few frames and far from its own
    // end when the field is cleared.
    again->SetData(&list, nullptr, 0, 5);
    Frames(3);
    EXPECT_TRUE(e->isReverseMove);
    spawner->PushAllBulletActive();
    EXPECT_FALSE(e->isReverseMove) << "an early return walks the enemy forwards again";

    auto* empty = Take<Frighten>(FRIGHTEN);
    // A null list is allowed. With nobody to frighten, the bullet still has to run through its 0.1
    // s and 0.1 s and go back to the pool.
    empty->SetData(nullptr, nullptr, 0.1f, 0.1f);
    Seconds(0.4f);
    EXPECT_TRUE(empty->IsPushToPool());
}

TEST_F(AreaBulletTest, FireStreamTicksFourTimesASecondOnGroundUnitsInside) {
    auto* walker = MakeUnit(engine::Vec3{0.2f, 0, 0}, 10000);
    auto* flyer = MakeUnit(engine::Vec3{-0.2f, 0, 0}, 10000, true);
    auto* fire = Take<DragonFire>(DRAGON_FIRE);
    // The same stream object burns twice. Stop switches it off without pushing it to the pool, so
    // the owner has to switch it on again before the next Init; the second round shows that no
    // ticks are left over from the first.
    for (int burn = 1; burn <= 2; ++burn) {
        SCOPED_TRACE(burn);
        fire->gameObject()->SetActive(true);
        fire->Init(8, {4, 3, 0}, {0, 0, 0});
        // Hits add up over both rounds, so each round counts from its own start.
        int before = walker->hits;
        // The small excess over 1 s keeps the count off the very edge of the second. Damage 8
        // spread over four ticks makes the 2 expected for one tick.
        Seconds(1.01f);
        EXPECT_EQ(walker->hits - before, 4);
        EXPECT_FLOAT_EQ(walker->lastDamage, 2);
        EXPECT_EQ(walker->lastType, DamageType::DIRECT);
        EXPECT_EQ(flyer->hits, 0);
        fire->Stop();
        // The stream goes out some time after Stop; by 1.1 s its object must be inactive.
        Seconds(1.1f);
        EXPECT_FALSE(fire->gameObject()->activeSelf());
        EXPECT_FALSE(fire->IsPushToPool()) << "the dragon keeps its stream";
    }
}

TEST_F(AreaBulletTest, BoomerangGoesOutAndComesBackReportingWhatItCrosses) {
    // Placed at x = 3, on the straight way from the start at 0 to the far point at 4.
    auto* e = MakeUnit(engine::Vec3{3, 0, 0}, 1000);
    engine::Object* hand = engine::Object::Create("hand");
    hand->SetPosition({0, 0, 0});
    std::vector<BaseUnit*> in;
    auto* b = Take<BumerangBullet>(BUMERANG);
    b->Init(1, 1, {0, 0, 0}, [&](BaseUnit* u) { in.push_back(u); }, nullptr, LayerConstants::ENEMY_ONLY);
    // The template's flight and spin move it, not tweens of the bullet's own.
    ASSERT_TRUE(b->gameObject()->GetComponent<IBoomerangFlight>());
    ASSERT_TRUE(b->gameObject()->GetComponent<IAutoRotation>());
    // Read before the animation starts, as the value to compare the spin with.
    const float turned = b->gameObject()->rotation();
    // The 1 s covers the whole trip, out and back. At 0.5 s it is near the far point (x over 3.5),
    // at 0.95 s almost back at the hand (x under 1), and by 1.15 s it has returned to the pool.
    b->InitAnimation({4, 0, 0}, hand, 1, 720);
    Seconds(0.5f);
    EXPECT_GT(b->Position().x, 3.5f);
    EXPECT_NE(b->gameObject()->rotation(), turned) << "it spins in flight";
    // An assertion and not an expectation, because the next line reads the first element. By now
    // the enemy has been crossed on the way out and must have been reported exactly once.
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], e);
    Seconds(0.45f);
    EXPECT_LT(b->Position().x, 1.0f);
    Seconds(0.2f);
    EXPECT_TRUE(b->IsPushToPool());
}

TEST_F(AreaBulletTest, VisualBulletsEndOnTimeAndTheTimedCallbackRunsOnce) {
    auto* tentacle = Take<TentacleBossEloraBullet>(BulletIdConstants::ENEMY_ELORA_TENTACLE_BULLET);
    tentacle->Init(0.5f, {1, 1, 0});
    float s = tentacle->gameObject()->localScale().x;
    // The scale is held to a band around the size of 1 and not to one value.
    EXPECT_GE(s, 0.5f);
    EXPECT_LE(s, 1.5f);
    int now = 0, later = 0;
    auto* at = Take<InvokeMethodBullet>(BulletIdConstants::INVOKE_METHOD_BULLET);
    at->Init(0, 0.3f, [&] { ++now; }, {0, 0, 0}, false);
    EXPECT_EQ(now, 1) << "a callback time of 0 calls back at once";
    auto* slow = Take<InvokeMethodBullet>(BulletIdConstants::INVOKE_METHOD_BULLET);
    // The callback is due at 1.0 s but the bullet lives for 0.3 s, so the callback has to outlast
    // the bullet. At 0.6 s the bullet is already pooled and the callback has not run.
    slow->Init(1.0f, 0.3f, [&] { ++later; }, {0, 0, 0}, true);
    Seconds(0.6f);
    EXPECT_TRUE(tentacle->IsPushToPool());
    EXPECT_TRUE(slow->IsPushToPool());
    EXPECT_EQ(later, 0);
    // Taken while the callback of slow is still due, from the queue that slow has gone back to.
    // Reusing a bullet must neither cancel that callback nor replace it with the new one.
    auto* reused = Take<InvokeMethodBullet>(BulletIdConstants::INVOKE_METHOD_BULLET);
    int other = 0;
    reused->Init(2.0f, 3, [&] { ++other; }, {0, 0, 0}, false);
    // Counted from the start of slow, this ends at 1.2 s, past its 1.0 s. The callback of reused
    // is due at 0.6 + 2.0 = 2.6 s and is checked at 2.7 s.
    Seconds(0.6f);
    EXPECT_EQ(later, 1) << "runs after the bullet's return, and only its own callback";
    EXPECT_EQ(other, 0);
    Seconds(1.5f);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(now, 1);
}

TEST_F(AreaBulletTest, ArmourReduceStacksUpToItsLimitAndGivesBackExactly) {
    auto* e = MakeUnit(engine::Vec3{0, 0, 0}, 1000);
    e->armor = 30;
    e->resistance = 40;
    // Five hits against a limit of three. Three cuts of 5 take 15 away, so armour goes from 30 to
    // 15 and resistance from 40 to 25; the fourth and fifth must change nothing.
    for (int hit = 0; hit < 5; ++hit)
        if (auto* cut = effects->GetEffect<ArmorReduceEffect>(EffectIdConstants::ARMOR_REDUCE)) {
            // Set before Init, so that the effect starts with the 2 s that the wait below relies
            // on.
            cut->liveTime = 2;
            cut->Init(e, 5, 3);
        }
    EXPECT_FLOAT_EQ(e->armor, 15);
    EXPECT_FLOAT_EQ(e->resistance, 25);
    // The stack is held by one effect on the unit, however many hits came, so its end has to give
    // back the whole 15 at once.
    EXPECT_EQ(e->GetEffects<ArmorReduceEffect>().size(), 1u);
    Seconds(2.2f);
    EXPECT_FLOAT_EQ(e->armor, 30);
    EXPECT_FLOAT_EQ(e->resistance, 40);
}

TEST_F(AreaBulletTest, MarkExplodesOnlyWhenItsUnitDiesMarked) {
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{30, 30, 0});
    auto* marked = MakeUnit(engine::Vec3{0, 0, 0}, 10);
    auto* neighbour = MakeUnit(engine::Vec3{0.6f, 0, 0}, 1000);
    // The second pair copies the first, 0.6 apart and with the same mark, but nobody dies in it.
    // The pairs are 10 apart, so that a blast in one is not felt in the other.
    auto* survivor = MakeUnit(engine::Vec3{10, 0, 0}, 1000);
    auto* far = MakeUnit(engine::Vec3{10.6f, 0, 0}, 1000);
    for (BaseUnit* u : {static_cast<BaseUnit*>(marked), static_cast<BaseUnit*>(survivor)}) {
        auto* mark = effects->GetEffect<MagicMarkEffect>(MAGIC_MARK);
        ASSERT_NE(mark, nullptr);
        // SetData names the blast and the marked unit, and comes before Init starts the mark.
        mark->SetData(50, 1.2f, 1, 0.5f, DamageType::MAGIC, AttackType::AOE, shooter, u);
        mark->Init();
    }
    Frames(2);
    // 100 damage against 10 health, dealt through the normal attack path and not by setting
    // fields, so that the death happens as it does in battle.
    marked->EventGetAttacked(100, DamageType::DIRECT, AttackType::RANGED, shooter, marked);
    ASSERT_TRUE(marked->IsDeath());
    Seconds(0.4f);
    EXPECT_EQ(neighbour->hits, 1) << "the blast of the mark at the dead unit";
    EXPECT_FLOAT_EQ(neighbour->lastDamage, 50);
    Seconds(1);
    EXPECT_EQ(far->hits, 0) << "a mark that runs out on a living unit does nothing";
}

TEST_F(AreaBulletTest, ItemNovaCutsTheArmourOfWhatItCaughtFirstOnly) {
    auto* first = MakeUnit(engine::Vec3{0.4f, 0, 0}, 1000);
    auto* late = MakeUnit(engine::Vec3{9, 0, 0}, 1000);
    first->armor = late->armor = 10;
    first->resistance = late->resistance = 10;
    auto* nova = Take<FrostNova>(BulletIdConstants::FROST_NOVA);
    nova->SetPosition({0, 0, 0});
    // 3 and 2 are the cuts of armour and resistance: 10 - 3 = 7 and 10 - 2 = 8. The freeze lasts 1
    // s.
    nova->Init(1.0f, 3, 2, 0, false);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(first->armor, 7);
    EXPECT_FLOAT_EQ(first->resistance, 8);
    // Moved in after 0.2 s, past the time in which the nova still cuts armour but while it still
    // freezes.
    late->gameObject()->SetPosition({-0.4f, 0, 0});
    Seconds(0.2f);
    EXPECT_TRUE(late->isStun()) << "frozen";
    EXPECT_FLOAT_EQ(late->armor, 10) << "but entered after the first tenth of a second";
    // About 1.6 s in all, so the 1 s is over and the cut must have been given back in full.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(first->armor, 10);
    EXPECT_FLOAT_EQ(first->resistance, 10);
}
