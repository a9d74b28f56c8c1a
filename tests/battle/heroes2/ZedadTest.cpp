// Zedad (Dado): the frost arrow, the two passive bonuses refreshed once per life and the volley,
// at the first and the last level of each skill.
#include "tests/battle/heroes2/HeroSkillFixture.h"

#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/map/MapController.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/zedad/Dado.h"
#include "foundation/events/EventManager.h"

using namespace heroes2test;
using namespace Skill;

namespace {
constexpr int ZEDAD = 2;
class ZedadTest : public HeroSkillTest {};
// The hit is handled within the call, so a test may check the death or call Revive straight
// afterwards without stepping a frame.
void Kill(BaseUnit* victim, BaseUnit* by) {
    victim->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, by, victim);
}
} // namespace

TEST_F(ZedadTest, FrostArrowHurtsWhereItLandsThenFreezes) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZEDAD);
        ASSERT_TRUE(b.hero);
        ASSERT_TRUE(dynamic_cast<Dado*>(b.hero)) << "hero 2 is Dado";
        auto* s0 = b.SetSkill<DadoSkill0>(0, at);
        ASSERT_TRUE(s0 && s0->mySkill);
        b.LockAllBut(0);
        EXPECT_FLOAT_EQ(s0->GetSkillButtonData().cooldown, s0->mySkill->cooldown());
        BaseEnemy* e = b.EnemyAt({4, 1.5f, 0});
        // Stands on the far side of the field as a control: it must stay unhurt and unfrozen until
        // the test moves it itself.
        BaseEnemy* out = b.EnemyAt({-4, -1.5f, 0});
        for (BaseEnemy* x : {e, out}) x->maxHealth = x->health = 1e6f;
        b.hero->Skill(e->Position());
        // Counted from the cast, the checks fall at about 1.03 s with the arrow in the air, 1.38 s
        // after the hit but before the frost, and 1.53 s with the target frozen. A change to the
        // flight time has to move all three waits.
        b.h.StepFrames(b.Frames(0.7336f + 0.3f));
        EXPECT_FLOAT_EQ(e->health, e->maxHealth) << "in the air, the arrow hits nothing yet";
        b.h.StepFrames(b.Frames(0.35f));
        EXPECT_LT(e->health, e->maxHealth);
        // This is an upper bound, so a hit that arrives weakened still passes.
        EXPECT_LE(e->maxHealth - e->health, s0->CalcualteDamage() + 1e-2f) << "hit once";
        EXPECT_FALSE(HeroBattle::Has<FrozenEffect>(e)) << "the frost comes after the hit";
        b.h.StepFrames(b.Frames(0.15f));
        EXPECT_TRUE(HeroBattle::Has<FrozenEffect>(e));
        EXPECT_EQ(s0->frostAreas, 1) << "the arrow leaves its frost on the ground";
        EXPECT_FLOAT_EQ(out->health, out->maxHealth);
        EXPECT_TRUE(s0->IsReady) << "the button keeps the cooldown";
        // The frost lasts: an enemy that walks into it while it lies there is frozen too, one
        // that comes after it has faded is not.
        const float lasts = s0->mySkill->time();
        // It is created at the landing point and moved away before any frame is stepped, so the
        // frost does not meet it yet. It comes after the arrow's hit, which makes the frost the
        // one thing that can touch it later.
        BaseEnemy* late = b.EnemyAt({4, 1.5f, 0}, 0);
        late->maxHealth = late->health = 1e6f;
        late->gameObject()->SetPosition({-4, 3.5f, 0.35f});
        b.h.StepFrames(b.Frames(lasts * 0.5f));
        // The third coordinate follows the second divided by ten, 1.5 giving 0.15, as in the other
        // positions set by hand here.
        late->gameObject()->SetPosition({4.1f, 1.5f, 0.15f});
        b.h.StepFrames(3);
        EXPECT_TRUE(HeroBattle::Has<FrozenEffect>(late)) << "walked into the lasting frost";
        EXPECT_FLOAT_EQ(late->health, late->maxHealth) << "frozen, never hit by the landed arrow";
        EXPECT_FALSE(HeroBattle::Has<FrozenEffect>(out));
        // The wait is a full lifetime plus a second on top of the half already spent, so the frost
        // is over however the frames round. The enemy then goes to the very point where the arrow
        // landed.
        b.h.StepFrames(b.Frames(lasts + 1.0f));
        out->gameObject()->SetPosition({4, 1.5f, 0.15f});
        b.h.StepFrames(3);
        EXPECT_FALSE(HeroBattle::Has<FrozenEffect>(out)) << "the frost has gone";
        for (BaseEnemy* x : {e, out, late}) b.Clear(x);
    }
}

TEST_F(ZedadTest, PassiveBonusesAreRefreshedOncePerLifeAndNeverPiledUp) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZEDAD);
        ASSERT_TRUE(b.hero);
        BaseHero& h = *b.hero;
        // Crit chance and interval are read before the skills get their rows, to give the values
        // without bonuses.
        const int crit = h.critChance;
        const float interval = h.attackSpeed;
        auto* s1 = b.SetSkill<DadoSkill1>(1, at);
        auto* s2 = b.SetSkill<DadoSkill2>(2, at);
        ASSERT_TRUE(s1 && s2);
        b.LockAllBut(-1);
        // Rows are counted from zero, so the last of five is row 4. Init follows both calls
        // because it builds a life's values with the bonuses in them.
        s1->SetData(at == At::FIRST ? 0 : b.Rows(1) - 1);
        s2->SetData(at == At::FIRST ? 0 : b.Rows(2) - 1);
        h.Init();
        const int critLife = h.critChance;
        const float intervalLife = h.attackSpeed;
        EXPECT_GT(critLife, crit) << "skill 1's crit chance";
        // attackSpeed holds the time between attacks, so a faster hero has a smaller number; the
        // check asks just for a change.
        EXPECT_NE(intervalLife, interval) << "skill 2's attack speed";
        // Three lives make piling visible: with a base of 10 and a bonus of 5 each life must show
        // 15, where a bonus added on top of the last one would give 20, 25 and 30.
        for (int life = 0; life < 3; ++life) {
            Kill(&h, nullptr);
            h.Revive();
            EXPECT_EQ(h.critChance, critLife) << "life " << life;
            EXPECT_NEAR(h.attackSpeed, intervalLife, 1e-5f);
        }
    }
}

TEST_F(ZedadTest, VolleyReplacesARangedAttackAndHurtsAndSlows) {
    for (At at : {At::FIRST, At::LAST}) {
        SCOPED_TRACE(Name(at));
        HeroBattle b(ZEDAD);
        ASSERT_TRUE(b.hero);
        auto* s3 = b.SetSkill<DadoSkill3>(3, at);
        ASSERT_TRUE(s3 && s3->mySkill);
        b.LockAllBut(3);
        // His ordinary ranged hits now deal nothing, so the health lost below comes from the
        // volley.
        b.hero->minRangedDamage = b.hero->maxRangedDamage = 0;
        BaseEnemy* e = b.EnemyAt({2.2f, 0.3f, 0});
        e->maxHealth = e->health = 1e6f;
        ASSERT_TRUE(b.h.StepUntil([&] { return !s3->IsReady; }, 600)) << "played in ranged mode";
        b.h.StepFrames(b.Frames(1.0f));
        EXPECT_LT(e->health, e->maxHealth);
        EXPECT_TRUE(HeroBattle::Has<SlowEffect>(e));
        // ReadyIn starts counting after the one second stepped above, so that second is added
        // back: a cooldown of 8 should leave about 7.
        EXPECT_NEAR(b.ReadyIn(s3, 60) + 1.0f, s3->mySkill->cooldown(), 0.05f) << "the record's cooldown";
        b.Clear(e);
    }
}

TEST_F(ZedadTest, TheVolleyIsPulledTowardsTheMiddleOnSideLanesAndNeverOnTheMiddleOne) {
    using Lane = Map::WayPoint::LANE;
    struct Case {
        Lane lane;
        float sign;  // of the shift across the enemy's way, turned a quarter clockwise
    };
    for (Case c : {Case{Lane::MID, 0}, Case{Lane::RIGHT, 1}, Case{Lane::LEFT, -1}}) {
        SCOPED_TRACE(int(c.lane));
        HeroBattle b(ZEDAD);
        ASSERT_TRUE(b.hero);
        auto* s3 = b.SetSkill<DadoSkill3>(3, At::LAST);
        ASSERT_TRUE(s3 && s3->mySkill);
        // The shift is 0.2 less half the region, which is zero at a region of 0.4. Without this
        // guard the side lanes could pass with no shift at all.
        ASSERT_GT(s3->mySkill->region(), 0.4f) << "a region wide enough to shift";
        b.LockAllBut(3);
        auto* map = Map::MapController::Instance();
        ASSERT_TRUE(map);
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0);
        // Init on a lane's way point makes the enemy walk that lane, and the event then announces
        // it as a spawn. The test needs a real walking direction.
        e->Init(map->GetWayPoint(0, int(c.lane)));
        EventManager::OnNewEnemySpawned(e);
        b.h.StepFrames(b.Frames(1.0f));  // walking
        b.hero->target = e;
        s3->PlaySkill();
        // Aim and direction are read between PlaySkill and ReadySkill3 with no frame stepped, so
        // the test and the skill work from the same enemy position.
        engine::Vec3 aim = e->GetFuturePosition(s3->time);
        engine::Vec3 d = e->Direction();
        ASSERT_GT(std::hypot(d.x, d.y), 0.5f) << "the enemy walks its lane";
        s3->ReadySkill3();
        // For a region of 1 the shift is 0.2 - 0.5 = -0.3 on the right lane and 0.3 on the left.
        // An enemy walking along (1, 0) on the right lane then moves the aim 0.3 up in y and
        // leaves x alone.
        float shift = c.sign * (0.2f - s3->mySkill->region() * 0.5f);
        EXPECT_NEAR(s3->posTarget.x, aim.x + d.y * shift, 1e-4f);
        EXPECT_NEAR(s3->posTarget.y, aim.y - d.x * shift, 1e-4f);
        b.Clear(e);
    }
}

TEST_F(ZedadTest, TheVolleysAreaStrikesWhatStoodInItOnceAndSparesLateComers) {
    HeroBattle b(ZEDAD);
    ASSERT_TRUE(b.hero);
    auto* s3 = b.SetSkill<DadoSkill3>(3, At::FIRST);
    ASSERT_TRUE(s3 && s3->mySkill);
    b.LockAllBut(3);
    // With his attacks off, the area is the one source of damage from him.
    b.hero->attackModule.canAttack = false;
    engine::Vec3 at{2.5f, -1.0f, 0};
    BaseEnemy* inside = b.EnemyAt(at);
    BaseEnemy* late = b.EnemyAt(at + engine::Vec3{6, 0, 0});
    for (BaseEnemy* e : {inside, late}) e->maxHealth = e->health = 1e6f;
    b.h.StepFrames(2);
    // The target point is set by hand and DealDamage is called directly, which skips the cast and
    // its aiming.
    s3->posTarget = at;
    s3->DealDamage();
    // The spawner is checked first so that a missing one fails the assertion below and does not
    // crash the test.
    auto* area = Unit::SkillHeroSpawner::Instance()
                     ? Unit::SkillHeroSpawner::Instance()->gameObject()->GetComponentInChildren<DadoReadySkill3>()
                     : nullptr;
    ASSERT_TRUE(area) << "the area is a pooled skill object";
    EXPECT_TRUE(area->gameObject()->activeInHierarchy());
    EXPECT_FLOAT_EQ(inside->health, inside->maxHealth) << "it strikes after its short gathering time";
    b.h.StepFrames(b.Frames(0.15f));
    EXPECT_LT(inside->health, inside->maxHealth);
    EXPECT_TRUE(HeroBattle::Has<SlowEffect>(inside));
    EXPECT_EQ(area->hits, 1);
    float struck = inside->health;
    // The late comer enters after the blow has fallen but while the area is still active.
    late->gameObject()->SetPosition({at.x, at.y, at.y / 10});
    b.h.StepFrames(3);
    // The list counts who entered and hits counts who was struck, so the two differ from here on:
    // 2 and 1.
    EXPECT_EQ(area->list.size(), 2u) << "a late comer is seen";
    EXPECT_FLOAT_EQ(late->health, late->maxHealth) << "but not struck";
    EXPECT_FALSE(HeroBattle::Has<SlowEffect>(late));
    EXPECT_FLOAT_EQ(inside->health, struck) << "one blow each";
    // The area outlives its blow and stays for the slow's time; the 0.2 s cover the gathering time
    // and frame rounding.
    b.h.StepFrames(b.Frames(s3->mySkill->time() + 0.2f));
    EXPECT_FALSE(area->gameObject()->activeInHierarchy()) << "it goes back to its pool after the slow's time";
    b.Clear(inside);
    b.Clear(late);
}
