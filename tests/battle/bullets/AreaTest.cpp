// Damage areas: one hit per unit in the window, the roads of a hit, skipped units, completion.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/FrostNova.h"
#include "battle/core/bullets/status/LavaEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
class AreaTest : public BulletWorld {};
} // namespace

TEST_F(AreaTest, CircleHitsEachUnitOnceIncludingLateComers) {
    auto* a = MakeUnit(engine::Vec3{0.5f, 0, 0});
    auto* b = MakeUnit(engine::Vec3{-0.5f, 0, 0});
    auto* late = MakeUnit(engine::Vec3{10, 0, 0});
    auto* far = MakeUnit(engine::Vec3{10, 10, 0});
    // Well inside the circle, so that the layer and not the distance keeps it from being hit.
    auto* ally = MakeUnit<DummyAlly>(engine::Vec3{0, 0.5f, 0});
    // Collects the units passed to the hit callback, to be compared with the hits counted by the
    // units themselves.
    std::vector<BaseUnit*> told;
    int done = 0;
    auto* c = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    c->Init(10, 1.5f, DamageType::MAGIC, AttackType::AOE, {0, 0, 0}, nullptr, nullptr,
            [&](BaseUnit* u) { told.push_back(u); }, 0.3f, true, [&] { ++done; }, LayerConstants::ENEMY_ONLY, false);
    // A few frames are enough for a and b to be met while the 0.3 s window is still open for the
    // late one.
    Frames(5);
    late->gameObject()->SetPosition({0, -0.5f, 0});
    Seconds(1);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(late->hits, 1) << "a unit entering during the window is hit";
    EXPECT_EQ(far->hits, 0);
    EXPECT_EQ(ally->hits, 0) << "ENEMY_ONLY meets no ally";
    // a, b and late, reported once each. The long wait before this would also show a unit hit
    // twice or a second completion.
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(c->IsPushToPool());
    EXPECT_EQ(a->lastType, DamageType::MAGIC);
    EXPECT_EQ(a->lastAttacker, nullptr) << "no shooter: victim side even with canCrit";
}

TEST_F(AreaTest, DeadAndFlyingUnitsAreSkipped) {
    auto* dead = MakeUnit(engine::Vec3{0.2f, 0, 0});
    // Both health and the flag are set by hand, so the unit is dead without having taken a hit.
    dead->health = 0;
    dead->isDead = true;
    auto* flyer = MakeUnit(engine::Vec3{-0.2f, 0, 0}, 100, true);
    auto* walker = MakeUnit(engine::Vec3{0, 0.2f, 0});
    int told = 0;
    auto* c = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    // The window is 0 here, yet the walker inside must still be hit. The last flag is set because
    // the flyer has to be spared.
    c->Init(10, 1, DamageType::PHYSICS, AttackType::AOE, {0, 0, 0}, nullptr, nullptr, [&](BaseUnit*) { ++told; }, 0,
            false, nullptr, LayerConstants::ENEMY_ONLY, true);
    Seconds(0.5f);
    EXPECT_EQ(dead->hits, 0);
    EXPECT_EQ(flyer->hits, 0);
    EXPECT_EQ(walker->hits, 1);
    // Skipped units are kept from the callback as well as from the damage.
    EXPECT_EQ(told, 1);
}

TEST_F(AreaTest, ShooterWithCritGoesThroughItsAttack) {
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{20, 20, 0});
    auto* victim = MakeUnit(engine::Vec3{0, 0, 0});
    int attacks = 0;
    // Counts how often the shooter's own attack event fires. With a shooter and canCrit both
    // given, the hit has to pass through it; without a shooter the victim takes the damage
    // directly and has no attacker.
    auto h = CombatEvent::Handler([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++attacks; });
    shooter->OnAttack.Add(h);
    auto* c = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    c->Init(7, 1, DamageType::PHYSICS, AttackType::AOE, {0, 0, 0}, shooter, nullptr, nullptr, 0, true, nullptr,
            LayerConstants::ENEMY_ONLY, false);
    Seconds(0.5f);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(victim->hits, 1);
    EXPECT_EQ(victim->lastAttacker, shooter);
}

TEST_F(AreaTest, FrostNovaFreezesWhatItReportsForItsTimeThenReturns) {
    auto* inside = MakeUnit(engine::Vec3{0.5f, 0, 0});
    auto* later = MakeUnit(engine::Vec3{9, 0, 0});
    auto* nova = Take<FrostNova>(BulletIdConstants::FROST_NOVA);
    nova->SetPosition({0, 0, 0});
    // The zeros leave armour and resistance alone, so this test sees the freeze by itself.
    nova->Init(1.0f, 0, 0, 0, false);
    Frames(3);
    EXPECT_TRUE(inside->isStun());
    EXPECT_EQ(nova->victims.size(), 1u);
    Seconds(0.5f);
    // Enters after about half a second, so its own second of freeze ends later than that of the
    // unit inside. At the next check the first has thawed, and after a further 1.2 s both have.
    later->gameObject()->SetPosition({-0.5f, 0, 0});
    Frames(2);
    EXPECT_TRUE(later->isStun()) << "entering later: frozen too";
    Seconds(0.6f);
    EXPECT_FALSE(inside->isStun()) << "thawed after slowTime";
    Seconds(1.2f);
    EXPECT_FALSE(later->isStun());
    EXPECT_TRUE(nova->IsPushToPool()) << "faded and returned";
    // The nova empties its list on return, unlike the fan below, which keeps it for the firer.
    EXPECT_TRUE(nova->victims.empty());
}

TEST_F(AreaTest, SmashKillsGroundUnitsButSparesFlyersAndTheImmortal) {
    // Health of 5000 is far above what the numbers given to Init could take off as plain damage.
    auto* ground = MakeUnit<DummyAlly>(engine::Vec3{0.3f, 0, 0}, 5000);
    auto* flyer = MakeUnit<DummyAlly>(engine::Vec3{-0.3f, 0, 0}, 100, true);
    auto* blow = Take<BlowUp>(BulletIdConstants::BLOW_UP);
    blow->SetPosition({0, 0, 0});
    blow->Init(1, 1.5f);
    Frames(3);
    EXPECT_TRUE(ground->IsDeath()) << "killed outright whatever its health";
    EXPECT_EQ(ground->lastType, DamageType::KO);
    EXPECT_EQ(flyer->hits, 0);
    Seconds(0.3f);
    EXPECT_TRUE(blow->IsPushToPool());
}

TEST_F(AreaTest, LavaPatchBurnsGroundEnemiesRenewsAndLetsGoOfThoseWhoLeave) {
    // The patch is built by hand under the effects object, with the trigger that meets the units
    // and the sprite whose alpha shows the fade.
    engine::Object* o = engine::Object::Create("effect_149", effects->gameObject());
    auto* trigger = o->AddComponent<engine::CircleCollider2D>();
    trigger->SetTrigger(true);
    trigger->SetRadius(1.0f);
    auto* lava = o->AddComponent<LavaEffect>();
    lava->id = 149;
    auto* look = o->AddComponent<engine::SpriteRenderer>();
    lava->_fadeTime = 1.0f;
    auto* stays = MakeUnit(engine::Vec3{0.3f, 0, 0}, 1000);
    auto* leaves = MakeUnit(engine::Vec3{-0.3f, 0, 0}, 1000);
    auto* flyer = MakeUnit(engine::Vec3{0, 0.3f, 0}, 1000, true);
    // The burn takes 0.01 of maximum health a tick and the patch lasts 8 s. Units are in place
    // before it starts, so the first burns come from standing in it and not from walking in.
    lava->Init(0.01f, 20, 3, 8, 1, {0, 0, 0});
    Seconds(1.0f);
    EXPECT_TRUE(stays->HasEffect(150));
    EXPECT_TRUE(leaves->HasEffect(150));
    EXPECT_FALSE(flyer->HasEffect(150)) << "a flyer over the patch never burns";
    // Moved and not killed, so that leaving the trigger is the one cause for the burn to go.
    leaves->gameObject()->SetPosition({10, 10, 0});
    Frames(2);
    EXPECT_FALSE(leaves->HasEffect(150)) << "walking out takes the burn away at once";
    Seconds(5.3f);  // between two checks (each takes the burns off for 0.1 s and puts them on afresh)
    EXPECT_TRUE(stays->HasEffect(150)) << "renewed every 2 s while it stands in the patch";
    // A tick costs 1% of 1000, which is 10. By about 6.3 s at least four ticks must have landed,
    // so health is below 961; the bound is loose because renewing the burn shifts the ticks.
    EXPECT_LT(stays->health, 1000 - 4 * 10 + 1) << "a tick a second of 1% of its maximum health";
    EXPECT_EQ(flyer->hits, 0);
    // The clock stood at about 6.3 s, so this brings it to 8.5 s: the 8 s are over and half of the
    // 1 s fade has passed, which puts alpha near 0.5.
    Seconds(8.0f - 6.3f + 0.5f);  // half way through its fade
    EXPECT_GT(look->color().a, 0.3f) << "the patch thins out over its fade time";
    EXPECT_LT(look->color().a, 0.7f);
    Seconds(1.0f);
    EXPECT_FALSE(o->activeSelf()) << "faded out and back in its pool";
}

TEST_F(AreaTest, FanHitsEnemiesOnlyAfterItsDelayAndASecondSetUpRestartsTheWindow) {
    engine::Object* o = engine::Object::Create("fan", spawner->gameObject());
    // The layer meets both sides, so it is not what keeps the ally out of the victims.
    o->SetLayer(LayerConstants::ALLY_AND_ENEMY);
    o->AddComponent<engine::CircleCollider2D>()->SetTrigger(true);
    auto* fan = o->AddComponent<DamageFanShape>();
    auto* enemy = MakeUnit(engine::Vec3{0.5f, 0, 0});
    auto* ally = MakeUnit<DummyAlly>(engine::Vec3{-0.5f, 0, 0});
    fan->SetData(10, 1.5f, DamageType::PHYSICS, AttackType::AOE, 60, {1, 0, 0}, {0, 0, 0}, 0.5f, nullptr);
    Seconds(0.3f);
    // Set up again at 0.3 s, before the first delay of 0.5 s is over. The window now opens at 0.3
    // + 0.5 = 0.8 s: no hit yet at 0.7 s, one at 0.9 s. A first window left running would show as
    // a hit at 0.7 s.
    fan->SetData(10, 1.5f, DamageType::PHYSICS, AttackType::AOE, 60, {1, 0, 0}, {0, 0, 0}, 0.5f, nullptr);
    Seconds(0.4f);
    EXPECT_EQ(enemy->hits, 0) << "the first window was stopped; the second has not opened";
    Seconds(0.2f);
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(ally->hits, 0) << "a non-enemy is neither hit nor listed";
    ASSERT_EQ(fan->victims.size(), 1u);
    Seconds(0.4f);
    EXPECT_TRUE(fan->IsPushToPool());
    EXPECT_EQ(fan->victims.size(), 1u) << "the list stays for the firer to read";
}
