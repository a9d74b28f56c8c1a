// Hero skill bullets: the timing of their circles, what they count and report back, the spear's
// point hit and heal, and the slash's line.
#include "tests/battle/bullets/BulletWorld.h"

#include <cmath>

#include "battle/core/bullets/skills/HeroSkillBullets.h"
#include "foundation/core/BulletIdConstants.h"

using namespace bullettest;

namespace {
class HeroSkillBulletTest : public BulletWorld {
protected:
    // Ids for Take; each is used below with one bullet type only, 88 with ZerovorSkill0Bullet, 89
    // with ZerovorSpearSkillBullet and 90 with BurningSlashBullet.
    static constexpr int ZEROVOR_AREA = 88, ZEROVOR_SPEAR = 89, BURNING_SLASH = 90;
};
} // namespace

TEST_F(HeroSkillBulletTest, VuravodoAreaCountsAndSlowsEachEnemyOnceAndReportsPerCircle) {
    // With 1000 health neither enemy can die from the area's 80 damage in all, so every circle
    // finds a living unit.
    auto* stayer = MakeUnit(engine::Vec3{0.3f, 0, 0}, 1000);
    auto* comer = MakeUnit(engine::Vec3{30, 0, 0}, 1000);
    stayer->moveSpeed = comer->moveSpeed = 2;
    std::vector<int> reports;
    auto* area = Take<VuravodoSkill0Bullet>(BulletIdConstants::VURAVODO_SKILL);
    // The 80 is the damage of the whole area, shared by eight circles of 10.
    area->Init(80, 1.2f, DamageType::MAGIC, 0.5f, 10, 0, {0, 0, 0}, nullptr, [&](int n) { reports.push_back(n); });
    // Circles come every 0.25 s (and a frame or two); the fifth opens at about 1.05 s.
    Seconds(0.9f);
    ASSERT_EQ(reports.size(), 1u) << "circles that hit no new enemy make no report";
    EXPECT_EQ(reports[0], 1);
    // The newcomer steps in at 0.9 s, after the fourth circle and before the fifth, so its first
    // hit comes from a circle that only re-hits the stayer.
    comer->gameObject()->SetPosition({-0.3f, 0, 0});
    Seconds(0.3f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], 1) << "the newcomer is reported after the circle that first hit it";
    Seconds(2);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(stayer->hits, 8);
    EXPECT_FLOAT_EQ(stayer->lastDamage, 10) << "each circle deals damage / 8";
    EXPECT_EQ(stayer->lastAttack, AttackType::AOE);
    // 2 * (1 - 0.5) = 1; a slow applied again by the second circle would already leave 0.5.
    EXPECT_FLOAT_EQ(stayer->moveSpeed, 1) << "slowed once, by half";
    EXPECT_FLOAT_EQ(comer->moveSpeed, 1);
    // 3.2 s have passed, so all circles are done but the 5 s life is not over.
    EXPECT_FALSE(area->IsPushToPool());
    Seconds(3);
    EXPECT_TRUE(area->IsPushToPool()) << "returned 5 s after its animation starts";
}

TEST_F(HeroSkillBulletTest, ZerovorAreaReportsKillsAndSlowsSurvivors) {
    // 10 health against 50 damage dies at the first hit; the other enemy, with 1000, survives and
    // takes the slow.
    auto* weak = MakeUnit(engine::Vec3{0.5f, 0, 0}, 10);
    auto* strong = MakeUnit(engine::Vec3{-0.5f, 0, 0}, 1000);
    weak->moveSpeed = strong->moveSpeed = 2;
    int deaths = 0;
    auto* area = Take<ZerovorSkill0Bullet>(ZEROVOR_AREA);
    area->Init(50, 1, DamageType::PHYSICS, 0.25f, 5, {0, 0, 0}, nullptr, [&] { ++deaths; });
    EXPECT_FLOAT_EQ(area->gameObject()->localScale().x, 2.8f);
    Seconds(1);  // the animation's cue falls 0.4 s in
    EXPECT_EQ(weak->hits, 1);
    EXPECT_EQ(strong->hits, 1);
    EXPECT_TRUE(weak->IsDeath());
    EXPECT_EQ(deaths, 1);
    // 2 * (1 - 0.25) = 1.5.
    EXPECT_FLOAT_EQ(strong->moveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(weak->moveSpeed, 2) << "a killed unit is not slowed";
}

TEST_F(HeroSkillBulletTest, ZerovorAreaTakenAgainLivesItsFullTime) {
    auto* area = Take<ZerovorSkill0Bullet>(ZEROVOR_AREA);
    area->Init(0, 1, DamageType::PHYSICS, 0, 0, {0, 0, 0}, nullptr, nullptr);
    // The checks below show that a full life is over by 2.1 s, so a return left pending by this
    // first use would come at most 0.6 s into the second.
    Seconds(1.5f);
    area->PushBulletToPool();
    auto* again = Take<ZerovorSkill0Bullet>(ZEROVOR_AREA);
    // The test means something only if the pool hands back the same object; a different one could
    // not carry an old timer.
    ASSERT_EQ(again, area);
    again->Init(0, 1, DamageType::PHYSICS, 0, 0, {0, 0, 0}, nullptr, nullptr);
    Seconds(1);  // the first use's return would have fallen here
    EXPECT_FALSE(again->IsPushToPool());
    Seconds(1.1f);
    EXPECT_TRUE(again->IsPushToPool());
}

TEST_F(HeroSkillBulletTest, SpearHitsItsTargetAtThePointAndHealsItsThrower) {
    // Every row throws the same spear for 20 damage at the fixed point {4, 0}. A hit heals the
    // thrower by damage * lifeSteal, so the first row ends at 50 + 20 * 0.5 = 60; a miss leaves
    // the 50 and also skips the finish callback.
    struct Case {
        const char* name;
        float lifeSteal;
        bool targetMoves;
        int hits;
        float thrower;  // health after
        int finished;
    } cases[] = {
        {"hit, life steal 0.5", 0.5f, false, 1, 60, 1},
        {"hit, no life steal", 0, false, 1, 50, 1},
        {"target moved away", 0.5f, true, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* thrower = MakeUnit<DummyAlly>(engine::Vec3{-20, 0, 0});
        thrower->health = 50;
        thrower->lifeSteal = c.lifeSteal;
        auto* target = MakeUnit(engine::Vec3{4, 0, 0}, 1000);
        int finished = 0;
        auto* spear = Take<ZerovorSpearSkillBullet>(ZEROVOR_SPEAR);
        spear->SetPosition({0, 0, 0});
        spear->Init(20, DamageType::MAGIC, {4, 0, 0}, 99, 8, thrower, target, [&] { ++finished; });
        Seconds(0.25f);
        EXPECT_EQ(target->hits, 0) << "nothing is hit in flight";
        // The spear goes to its point and does not follow, so a target 6 units above it is missed.
        if (c.targetMoves) target->gameObject()->SetPosition({4, 6, 0});
        Seconds(0.6f);
        EXPECT_EQ(target->hits, c.hits);
        // Without a hit lastAttack still holds its initial value and says nothing about the spear.
        if (c.hits) {
            EXPECT_EQ(target->lastAttack, AttackType::RANGED);
        }
        EXPECT_FLOAT_EQ(thrower->health, c.thrower);
        EXPECT_EQ(finished, c.finished);
        EXPECT_TRUE(spear->IsPushToPool());
        // The runtime lives through the whole loop, so this case's units are switched off lest
        // they stand in the next case's way.
        thrower->gameObject()->SetActive(false);
        target->gameObject()->SetActive(false);
    }
}

TEST_F(HeroSkillBulletTest, SpearWithoutTargetGoesBackAtOnce) {
    auto* spear = Take<ZerovorSpearSkillBullet>(ZEROVOR_SPEAR);
    bool called = false;
    spear->Init(20, DamageType::MAGIC, {4, 0, 0}, 0, 8, nullptr, nullptr, [&] { called = true; });
    EXPECT_TRUE(spear->IsPushToPool());
    // Time runs on so that a step left pending by the refused throw would show up in the callback.
    Seconds(1);
    EXPECT_FALSE(called);
}

TEST_F(HeroSkillBulletTest, SlashTimeAndSprites) {
    using D = BurningSlashBullet::DirectionType;
    // The expected time is max(x, minX) / speed * 1.7, and a mostly vertical direction shortens it
    // by a further 0.8: 3 units at speed 15 give 0.34 s sideways and 0.272 s upwards.
    struct Case {
        float x, minX;
        engine::Vec3 dir;
        float expected;
    } times[] = {
        {3, 1, {1, 0, 0}, 3 / 15.0f * 1.7f},
        {0.5f, 1, {1, 0, 0}, 1 / 15.0f * 1.7f},                                // never shorter than minRegion
        {3, 1, {0, 1, 0}, 3 / 15.0f * 1.7f * 0.8f},                            // mostly up
        {3, 1, {0.5735764f, -0.8191520f, 0}, 3 / 15.0f * 1.7f},                // 55 degrees: outside the band
        {3, 1, {-0.2588190f, 0.9659258f, 0}, 3 / 15.0f * 1.7f * 0.8f},         // 105 degrees
    };
    for (const Case& c : times)
        EXPECT_NEAR(BurningSlashBullet::GetTimeFly(c.x, c.minX, 15, c.dir), c.expected, 1e-4f);
    auto* slash = Take<BurningSlashBullet>(BURNING_SLASH);
    ASSERT_NE(slash->GetSprite(D::UPDOWN, true, 4), nullptr);
    // Frame 4 comes back as sprite 1, as when three sprites repeat, while frames 2 and 0 keep
    // their own index.
    EXPECT_EQ(*slash->GetSprite(D::UPDOWN, true, 4), slash->UpBuffSprites[1]);
    EXPECT_EQ(*slash->GetSprite(D::LEFTRIGHT, false, 2), slash->LeftSprites[2]);
    EXPECT_EQ(*slash->GetSprite(D::OTHER, true, 0), slash->OtherBuffSprites[0]);
    // A value outside the enumeration gives null, so callers have to check before they
    // dereference.
    EXPECT_EQ(slash->GetSprite(D(7), false, 0), nullptr);
    slash->PushBullet();
}

TEST_F(HeroSkillBulletTest, SlashHitsLivingEnemiesItCrossesAndReportsEveryOne) {
    auto* first = MakeUnit(engine::Vec3{1.5f, 0, 0}, 1000);
    // Beyond the 2 units asked for but still crossed: the flight time's factor of 1.7 carries the
    // slash 2 * 1.7 = 3.4 units.
    auto* dead = MakeUnit(engine::Vec3{3, 0, 0});
    dead->health = 0;
    dead->isDead = true;
    auto* off = MakeUnit(engine::Vec3{3, 5, 0});
    // Directly on the slash's line, so only its side keeps it from being hit.
    auto* ally = MakeUnit<DummyAlly>(engine::Vec3{2, 0, 0});
    std::vector<BaseEnemy*> told;
    auto* slash = Take<BurningSlashBullet>(BURNING_SLASH);
    slash->SetData(9, DamageType::MAGIC, BurningSlashBullet::DirectionType::LEFTRIGHT, 1, 1, false, {2, 0, 0},
                   {0, 0, 0}, 0, nullptr, [&](BaseEnemy* e) { told.push_back(e); });
    EXPECT_NEAR(slash->timeFly, 2 / 15.0f * 1.7f, 1e-4f);
    // 30 frames, against a flight of about 0.227 s or 14 frames.
    Seconds(0.5f);
    EXPECT_TRUE(slash->IsPushToPool());
    EXPECT_FALSE(slash->gameObject()->activeSelf());
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(first->lastAttack, AttackType::DAMAGE_OVER_TIME);
    EXPECT_EQ(dead->hits, 0);
    EXPECT_EQ(off->hits, 0);
    EXPECT_EQ(ally->hits, 0);
    ASSERT_EQ(told.size(), 2u) << "the dead enemy crossed is reported without a hit";
    // Enemies are reported in the order in which the slash crosses them.
    EXPECT_EQ(told[0], first);
    EXPECT_EQ(told[1], dead);
    // The slash is already back in the pool and still stands where it ended. The tolerance is a
    // little more than one step, 15 / 60 = 0.25.
    EXPECT_NEAR(slash->Position().x, 15 * slash->timeFly, 0.3f);
}

TEST_F(HeroSkillBulletTest, CutShortAndTakenAgainTheyCarryNothingOfTheirLastUse) {
    auto* hero = MakeUnit<DummyAlly>(engine::Vec3{-20, 0, 0});
    auto* enemy = MakeUnit(engine::Vec3{20, 0, 0}, 1000);
    // One counter serves all four callbacks, so a single late call from any of the bullets fails
    // the test.
    int calls = 0;
    auto* vura = Take<VuravodoSkill0Bullet>(BulletIdConstants::VURAVODO_SKILL);
    vura->Init(8, 1, DamageType::MAGIC, 0.1f, 1, 0, {0, 0, 0}, hero, [&](int) { ++calls; });
    auto* zero = Take<ZerovorSkill0Bullet>(ZEROVOR_AREA);
    zero->Init(8, 1, DamageType::MAGIC, 0.1f, 1, {5, 5, 0}, hero, [&] { ++calls; });
    auto* spear = Take<ZerovorSpearSkillBullet>(ZEROVOR_SPEAR);
    spear->Init(8, DamageType::MAGIC, {20, 0, 0}, 0, 5, hero, enemy, [&] { ++calls; });
    auto* slash = Take<BurningSlashBullet>(BURNING_SLASH);
    slash->SetData(8, DamageType::MAGIC, BurningSlashBullet::DirectionType::OTHER, 1, 1, false, {20, 0, 0},
                   {0, 0, 0}, 0, hero, [&](BaseEnemy*) { ++calls; });
    // Two frames are enough to start the bullets but not to finish one, so their timed steps are
    // still pending when all are pushed back.
    Frames(2);
    spawner->PushAllBulletActive();
    EXPECT_EQ(spawner->ActiveCount(), 0);
    // The bullets are taken again but not initialised, so whatever the checks below find in them
    // can only come from the first use.
    EXPECT_EQ(Take<VuravodoSkill0Bullet>(BulletIdConstants::VURAVODO_SKILL), vura);
    EXPECT_EQ(Take<ZerovorSkill0Bullet>(ZEROVOR_AREA), zero);
    EXPECT_EQ(Take<ZerovorSpearSkillBullet>(ZEROVOR_SPEAR), spear);
    EXPECT_EQ(Take<BurningSlashBullet>(BURNING_SLASH), slash);
    // The four pointers have different types, so the list's element type has to be named.
    for (BaseBullet* b : std::initializer_list<BaseBullet*>{vura, zero, spear, slash}) {
        EXPECT_EQ(b->Shooter(), nullptr);
        EXPECT_EQ(b->Target(), nullptr);
    }
    EXPECT_EQ(vura->onEnemyDealDamage, nullptr);
    EXPECT_TRUE(vura->listEnemy.empty());
    EXPECT_EQ(zero->_onDeathUnit, nullptr);
    EXPECT_EQ(spear->_onFlyFinish, nullptr);
    EXPECT_EQ(slash->OnDetechEnemy, nullptr);
    // Longer than the longest life among them, the 5 s of the Vuravodo area.
    Seconds(6);  // timed steps of the cut-short uses find nothing to call
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(enemy->hits, 0);
}
