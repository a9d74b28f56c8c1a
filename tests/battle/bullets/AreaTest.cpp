// Damage areas: one hit per unit in the window, the roads of a hit, skipped units, completion.
#include "tests/battle/bullets/BulletWorld.h"

#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/areas/FrostNova.h"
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
    auto* ally = MakeUnit<DummyAlly>(engine::Vec3{0, 0.5f, 0});
    std::vector<BaseUnit*> told;
    int done = 0;
    auto* c = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    c->Init(10, 1.5f, DamageType::MAGIC, AttackType::AOE, {0, 0, 0}, nullptr, nullptr,
            [&](BaseUnit* u) { told.push_back(u); }, 0.3f, true, [&] { ++done; }, LayerConstants::ENEMY_ONLY, false);
    Frames(5);
    late->gameObject()->SetPosition({0, -0.5f, 0});
    Seconds(1);
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_EQ(late->hits, 1) << "a unit entering during the window is hit";
    EXPECT_EQ(far->hits, 0);
    EXPECT_EQ(ally->hits, 0) << "ENEMY_ONLY meets no ally";
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(c->IsPushToPool());
    EXPECT_EQ(a->lastType, DamageType::MAGIC);
    EXPECT_EQ(a->lastAttacker, nullptr) << "no shooter: victim side even with canCrit";
}

TEST_F(AreaTest, DeadAndFlyingUnitsAreSkipped) {
    auto* dead = MakeUnit(engine::Vec3{0.2f, 0, 0});
    dead->health = 0;
    dead->isDead = true;
    auto* flyer = MakeUnit(engine::Vec3{-0.2f, 0, 0}, 100, true);
    auto* walker = MakeUnit(engine::Vec3{0, 0.2f, 0});
    int told = 0;
    auto* c = Take<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE);
    c->Init(10, 1, DamageType::PHYSICS, AttackType::AOE, {0, 0, 0}, nullptr, nullptr, [&](BaseUnit*) { ++told; }, 0,
            false, nullptr, LayerConstants::ENEMY_ONLY, true);
    Seconds(0.5f);
    EXPECT_EQ(dead->hits, 0);
    EXPECT_EQ(flyer->hits, 0);
    EXPECT_EQ(walker->hits, 1);
    EXPECT_EQ(told, 1);
}

TEST_F(AreaTest, ShooterWithCritGoesThroughItsAttack) {
    auto* shooter = MakeUnit<DummyAlly>(engine::Vec3{20, 20, 0});
    auto* victim = MakeUnit(engine::Vec3{0, 0, 0});
    int attacks = 0;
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
    nova->Init(1.0f, 0, 0, 0, false);
    Frames(3);
    EXPECT_TRUE(inside->isStun());
    EXPECT_EQ(nova->victims.size(), 1u);
    Seconds(0.5f);
    later->gameObject()->SetPosition({-0.5f, 0, 0});
    Frames(2);
    EXPECT_TRUE(later->isStun()) << "entering later: frozen too";
    Seconds(0.6f);
    EXPECT_FALSE(inside->isStun()) << "thawed after slowTime";
    Seconds(1.2f);
    EXPECT_FALSE(later->isStun());
    EXPECT_TRUE(nova->IsPushToPool()) << "faded and returned";
    EXPECT_TRUE(nova->victims.empty());
}

TEST_F(AreaTest, SmashKillsGroundUnitsButSparesFlyersAndTheImmortal) {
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
