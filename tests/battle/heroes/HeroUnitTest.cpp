// The hero unit in a running battle: taking the field from the pool, walking, fighting, orders,
// stun, death and revival, experience; and that every routine of a life ends with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/heroes/HeroSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "data/heroes/HeroCacheData.h"
#include "data/heroes/HeroData.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/util/StatsUtils.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using Unit::StateUnit;

namespace {

// The test's own skills only: the hero's template skills stay out of the lists.
inline void KeepOnlyTestSkills(BaseHero& hero, std::initializer_list<Unit::BaseSkillHero*> mine) {
    // Works on the two skill lists in place and compares raw pointers, so the skill components
    // stay on the hero and merely drop out of his lists. Call it after LoadSkill, as the tests
    // here do; a later LoadSkill could fill the lists again.
    for (auto* list : {&hero.skillModule.listActive, &hero.skillModule.listPassive})
        std::erase_if(*list, [&](const engine::Ref<Unit::BaseSkillHero>& r) {
            return std::find(mine.begin(), mine.end(), r.Get()) == mine.end();
        });
}

constexpr int ZIRI = 0;   // melee
constexpr int ZEDAD = 2;  // shoots

// Depth is left out on purpose: a unit's z follows its y as y / 10, so a step of 1 up the map also
// moves z by 0.1 and would lengthen a three-dimensional distance.
float Dist2D(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A battle on map 0 with one hero on the field.
struct HeroBattle {
    // h is built from Make before the body runs, and the body then steps the battle until the hero
    // stands on the field. A failed wait is reported with EXPECT, because ASSERT returns from its
    // function and cannot be used in a constructor; hence the ASSERT_TRUE(b.hero) with which the
    // tests begin.
    explicit HeroBattle(int heroId, int level = 0) : h(Make(heroId)) {
        h.Start();
        // The level goes into the player's record before the frames that bring the hero out, since
        // he takes his level from there on entering. Level 0 leaves the record as it is.
        if (level > 0)
            if (auto* e = BaseUser::Instance().InfoData().GetHeroItem(heroId)) e->Level = level;
        // Looks the hero up afresh at each check, as he may not be in the pool yet. The null test
        // has to come first in the chain, before gameObject() is used, and the map must be ready
        // as well, so that orders given right afterwards have a map to work on.
        bool ok = h.StepUntil([&] {
            auto* pool = HeroSpawner::Instance();
            hero = pool ? pool->GetHeroActive(heroId) : nullptr;
            return hero && hero->gameObject()->activeSelf() && h.MapReady();
        });
        EXPECT_TRUE(ok) << "the hero took the field";
    }
    // Static because it runs in the initializer list, before the members exist. The map and the
    // seed are the same for each battle; the hero is what differs.
    static BattleOptions Make(int heroId) {
        BattleOptions o;
        o.mapId = 0;
        o.seed = 11;
        o.heroes = {heroId};
        return o;
    }
    void Frames(int n) { h.StepFrames(n); }
    // The limit counts frames, 60 to the second, so the default of 60 * 20 gives a condition 1200
    // frames or 20 seconds. Running out of frames gives false, which is why callers wrap it in an
    // assertion.
    bool Until(const std::function<bool()>& f, int frames = 60 * 20) { return h.StepUntil(f, frames); }
    // An enemy standing still at a point (it does not walk a lane).
    BaseEnemy* EnemyAt(engine::Vec3 p, int id = 0) {
        // The position is set after Init, so that nothing Init does to it can win over the
        // requested point. The z of p is ignored and derived from y: a point at y = -1 gets z =
        // -0.1.
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(id, nullptr);
        e->Init();
        e->gameObject()->SetPosition({p.x, p.y, p.y / 10});
        return e;
    }
    BattleHarness h;
    // Not owned: the hero belongs to the battle in h and must not be used after it. Death or a
    // return to the pool does not clear this pointer, which lets the tests look at the same hero
    // afterwards.
    BaseHero* hero = nullptr;
};

class HeroUnitTest : public herotest::HeroTablesTest {};

} // namespace

TEST_F(HeroUnitTest, TakesTheFieldFromThePoolAtItsLevelWithItsTotalStats) {
    HeroBattle b(ZIRI, 4);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // The expected stats are computed from the hero's record with the player's own upgrade levels,
    // not written out as numbers, so a change in the balance tables does not break the test.
    auto record = Unit::BaseHeroDataModule::FindRecord(ZIRI);
    ASSERT_TRUE(record);
    Info& info = BaseUser::Instance().InfoData();
    int U = info.GetTowerUpgradeLevel(Data::UpgradeType::Hero), P = info.GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Hero);
    EXPECT_EQ(hero.level, 4);
    EXPECT_FLOAT_EQ(hero.exp_up_level, StatsUtils::GetExpHeroUpLevel(4));
    EXPECT_FLOAT_EQ(hero.maxHealth, record->GetTotalHealth(4, U, P));
    EXPECT_FLOAT_EQ(hero.health, hero.maxHealth);
    EXPECT_FLOAT_EQ(hero.maxArmor, record->GetTotalArmor(4, U, P));
    EXPECT_FLOAT_EQ(hero.attackModule.myDetectAttack.radius, record->detectRange);
    EXPECT_EQ(hero.myState, StateUnit::IDLE);
    EXPECT_FALSE(hero.HasRangedAttack());
    EXPECT_EQ(hero.gameObject()->layer(), BaseHero::LAYER_HERO);
    engine::Vec3 p = hero.Position();
    EXPECT_FLOAT_EQ(p.z, p.y / 10);
}

// Builds the hero without a running battle, because the skin must be in the player's data before
// the pool makes him. The order matters: static data, a fresh user, the skin added and then
// chosen, the runtime with its components registered, and last the spawner.
TEST_F(HeroUnitTest, IsBuiltInThePlayersSkin) {
    BattleHarness::LoadStaticData();
    BaseUser::ResetInstance();
    BaseUser::Instance().InitData();
    Accessory& acc = BaseUser::Instance().Accessories();
    acc.AddHeroSkin(ZEDAD, 1);
    ASSERT_TRUE(acc.SetSkinIdCurrent(ZEDAD, 1));
    engine::RuntimeOptions ro;
    ro.headless = true;
    ro.assetsDir = GW_ASSETS_DIR;
    engine::Runtime rt(ro);
    BattleScene::RegisterComponents();
    auto* pool = engine::Object::Create("heroes")->AddComponent<HeroSpawner>();
    BaseHero* hero = pool->GetHero(ZEDAD);
    ASSERT_TRUE(hero);
    // The name is made of the hero's id and his skin: ZEDAD is 2 and the chosen skin is 1, giving
    // hero_2_1. It shows that the skin was applied while he was built.
    EXPECT_EQ(hero->gameObject()->name(), "hero_2_1");
    EXPECT_EQ(hero->heroSkinComponent.Id(), 1);
    ASSERT_TRUE(hero->myAnim.Get());
    EXPECT_TRUE(hero->myAnim->runtimeAnimatorController());
    EXPECT_TRUE(hero->HasRangedAttack());
    // A stored skin the template does not have falls back to skin 0.
    hero->heroSkinComponent.SetId(2);
    EXPECT_EQ(hero->heroSkinComponent.Id(), 0);
}

TEST_F(HeroUnitTest, WalksToTheTappedPointAndNeverBeyondTheMapLimits) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // The limits are measured from the centre of the map, so the reachable field runs from -W to W
    // and from -H to H.
    float W = hero.movementModule.LimitWidth, H = hero.movementModule.LimitHeight;
    ASSERT_GT(W, 0);
    ASSERT_GT(H, 0);
    struct Case {
        engine::Vec3 tap, expected;
    };
    // The first tap lies inside the field and is kept; the second is cut on both axes, the third
    // on x alone. The z expected is a tenth of the y after cutting, as 0.5 gives 0.05. The cases
    // share one hero, so each walk starts where the last one ended.
    const Case cases[] = {
        {{1, -1, 0}, {1, -1, -0.1f}},
        {{W + 50, H + 50, 0}, {W, H, H / 10}},
        {{-W - 3, 0.5f, 0}, {-W, 0.5f, 0.05f}},
    };
    for (const Case& c : cases) {
        hero.HandleOnSelectPosition(c.tap);
        // No frame passes between the order and these checks: the order itself must put the hero
        // into MOVE and start the movement module.
        EXPECT_EQ(hero.myState, StateUnit::MOVE);
        EXPECT_TRUE(hero.movementModule.IsMove);
        ASSERT_TRUE(b.Until([&] { return !hero.movementModule.IsMove && hero.myState == StateUnit::IDLE; }));
        engine::Vec3 p = hero.Position();
        EXPECT_NEAR(p.x, c.expected.x, 0.05f);
        EXPECT_NEAR(p.y, c.expected.y, 0.05f);
        EXPECT_NEAR(p.z, p.y / 10, 1e-4f);
        EXPECT_LE(std::fabs(p.x), W + 1e-3f);
        EXPECT_LE(std::fabs(p.y), H + 1e-3f);
        EXPECT_NEAR(Dist2D(hero.movementModule.RallyPoint, c.expected), 0, 0.05f) << "the tap is the new rally point";
    }
}

TEST_F(HeroUnitTest, FightsInMeleeAndAtRange) {
    struct Case {
        int heroId;
        float gap;  // from the hero to the enemy
        AttackType expected;
        bool walks;  // the enemy walks its lane past the hero posted on it
    };
    // A gap of 0 means that the distance is worked out below or, for the walking enemy, is not
    // used.
    for (const Case& c : {Case{ZIRI, 1.0f, AttackType::MELEE, false}, Case{ZEDAD, 0, AttackType::RANGED, false},
                          Case{ZIRI, 0, AttackType::MELEE, true}}) {
        SCOPED_TRACE(::testing::Message() << c.heroId << (c.walks ? ", a walking enemy" : ""));
        HeroBattle b(c.heroId);
        ASSERT_TRUE(b.hero);
        BaseHero& hero = *b.hero;
        BaseEnemy* enemy = nullptr;
        float gap = 0;
        if (c.walks) {
            // The hero is sent to his post and has to stand idle there before the walker is made;
            // otherwise the enemy could reach him during his own walk, and the test would not show
            // a posted hero stopping it.
            const engine::Vec3 post = Map::MapController::Instance()->GetPositionByPercent(0, 0, 0.35f);
            hero.HandleOnSelectPosition(post);
            ASSERT_TRUE(b.Until([&] { return hero.myState == StateUnit::IDLE && Dist2D(hero.Position(), post) < 0.1f; }));
            enemy = herotest::Walker(0);
            ASSERT_TRUE(enemy && enemy->IsMove());
        } else {
            // The melee circle is shrunk to 1 to leave room between it and the shooting range. The
            // enemy goes to the middle of that band: with a maxAttackRange of 3, for example, the
            // gap would be (1 + 3) / 2 = 2, too far for melee and near enough for a shot.
            if (c.expected == AttackType::RANGED) hero.attackModule.myDetectAttack.SetRange(1);
            gap = c.gap > 0 ? c.gap : (hero.attackModule.myDetectAttack.radius + hero.maxAttackRange) / 2;
            ASSERT_LT(gap, c.expected == AttackType::RANGED ? hero.maxAttackRange : hero.attackModule.myDetectAttack.radius);
            enemy = b.EnemyAt(hero.Position() + engine::Vec3{gap, 0, 0});
        }
        // A placed enemy must be engaged within 120 frames, two seconds; a walking one gets 40
        // seconds, as it first has to come along its lane.
        ASSERT_TRUE(b.Until([&] { return hero.myState == StateUnit::ATTACK && hero.target.Get() == enemy; },
                            c.walks ? 60 * 40 : 120));
        EXPECT_EQ(hero.attackModule.AttackTypeUnit, c.expected);
        if (c.expected == AttackType::MELEE) {
            // It walks up to the enemy and strikes it; the enemy, held, fights back where it stands.
            float before = enemy->health;
            ASSERT_TRUE(b.Until([&] { return enemy->health < before; }, 60 * 5));
            EXPECT_LT(Dist2D(hero.Position(), enemy->Position()), hero.attackModule.myDetectAttack.radius);
            EXPECT_EQ(enemy->target.Get(), &hero) << "the blocked enemy fights the hero";
            if (c.walks) {
                EXPECT_EQ(enemy->AIState, BaseEnemy::AI_STATE::ATTACK) << "it stopped walking";
                engine::Vec3 held = enemy->Position();
                float heroHealth = hero.health;
                b.Frames(60 * 3);
                EXPECT_LT(Dist2D(enemy->Position(), held), 0.05f) << "and does not walk on";
                EXPECT_LT(hero.health, heroHealth) << "it strikes back";
            }
        } else {
            ASSERT_TRUE(b.Until([&] { return hero.attackModule.IsAttack; }, 60));
            // Measured once the attack has begun, so a hero who had closed in to melee first would
            // fail here.
            EXPECT_NEAR(Dist2D(hero.Position(), enemy->Position()), gap, 0.3f) << "a shooter stays where it stands";
            // Either trigger will do, as both belong to the ranged attack.
            ASSERT_TRUE(b.Until([&] {
                return hero.animationModule.lastTrigger == "attack2" || hero.animationModule.lastTrigger == "attack3";
            }, 120));
        }
    }
}

TEST_F(HeroUnitTest, AStunnedHeroKeepsTheOrderAndWalksWhenTheStunEnds) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    engine::Vec3 start = hero.Position();
    // Five seconds outlast the 30 frames stepped below, so it is RemoveStun, not the end of the
    // time, that frees the hero.
    hero.Stun(5);
    hero.HandleOnSelectPosition(start + engine::Vec3{2, 0, 0});
    b.Frames(30);
    EXPECT_NEAR(Dist2D(hero.Position(), start), 0, 1e-4f) << "a stunned hero stands";
    EXPECT_TRUE(hero.movementModule.MoveReady);
    // The waiting order is replayed inside this call: the state is MOVE and MoveReady is used up
    // before another frame runs.
    hero.RemoveStun();
    EXPECT_EQ(hero.myState, StateUnit::MOVE);
    EXPECT_FALSE(hero.movementModule.MoveReady);
    ASSERT_TRUE(b.Until([&] { return hero.myState == StateUnit::IDLE && !hero.movementModule.IsMove; }));
    EXPECT_NEAR(Dist2D(hero.Position(), start + engine::Vec3{2, 0, 0}), 0, 0.05f);

    // A stun whose effect never ends runs out by itself 0.2 s after its time, replaying nothing.
    hero.Stun(1);
    hero.HandleOnSelectPosition(start);
    // A stun of 1 second ends at 1.2 seconds. These 66 frames reach 1.1, where it still holds; the
    // 12 after them reach 1.3, where it is over. Unlike RemoveStun, this ending leaves MoveReady
    // set.
    b.Frames(60 + 6);
    EXPECT_TRUE(hero.isStun());
    b.Frames(12);
    EXPECT_FALSE(hero.isStun());
    EXPECT_TRUE(hero.movementModule.MoveReady) << "the order is still waiting";
}

namespace {
// A button skill that counts its casts.
class CountingSkill : public Unit::BaseSkillHero {
public:
    int casts = 0;
    engine::Vec3 at;
    // Keeps the point it was given, so a test can tell the ordered point from the place where the
    // hero stopped. The closing coroutine ends the skill after 0.5 seconds, which brings the hero
    // back to idle and sets IsPlaySkillFinish again.
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override {
        BaseSkillHero::PlaySkill(position, targets);
        ++casts;
        at = position;
        StartEndSkillCoroutine(0.5f);
    }
};
} // namespace

TEST_F(HeroUnitTest, AButtonSkillOutOfRangeIsCastOnArrivalAndWaitsOutAStun) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    auto* skill = hero.gameObject()->AddComponent<CountingSkill>();
    // Type and range are set before LoadSkill, so the skill is already complete when the module
    // takes it in. Removing the template's skills then leaves this one as the current button
    // skill.
    skill->typeSkill = Unit::SkillType::CONTROL;
    skill->range = 1;
    hero.skillModule.LoadSkill();
    KeepOnlyTestSkills(hero, {skill});
    ASSERT_EQ(hero.skillModule.GetSkillCurrent(), skill);

    engine::Vec3 start = hero.Position();
    engine::Vec3 point = start + engine::Vec3{3, 0, 0};
    // The point is 3 away and the range is 1, so the hero has to walk 2 before he can cast. Until
    // then skillActiveReady marks the cast as pending.
    hero.Skill(point);
    EXPECT_TRUE(hero.skillModule.skillActiveReady);
    EXPECT_EQ(hero.myState, StateUnit::MOVE);
    ASSERT_TRUE(b.Until([&] { return skill->casts == 1; }));
    EXPECT_NEAR(Dist2D(hero.Position(), start + engine::Vec3{2, 0, 0}), 0, 0.05f) << "it stops at the skill's range";
    EXPECT_NEAR(Dist2D(skill->at, point), 0, 1e-4f);
    ASSERT_TRUE(b.Until([&] { return hero.myState == StateUnit::IDLE; }, 60));
    EXPECT_TRUE(hero.skillModule.IsPlaySkillFinish);

    // In range, but stunned: cast when the stun ends.
    hero.Stun(3);
    // Aimed at his own feet, the skill is at distance 0 and needs no walk, so the stun is the one
    // thing that holds it back. The cast then happens inside RemoveStun, without a frame in
    // between.
    hero.Skill(hero.Position());
    b.Frames(10);
    EXPECT_EQ(skill->casts, 1);
    hero.RemoveStun();
    EXPECT_EQ(skill->casts, 2);
}

TEST_F(HeroUnitTest, DiesShowsItsGraveAndRevivesAfterItsTime) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    int killed = 0;
    // Adds 1 for this hero and 0 for another unit. The handler captures locals by reference, so it
    // is taken off the shared event as soon as the blow is dealt, which also shows that the event
    // is raised within the blow itself.
    auto onKill = EventManager::UnitEvent::Handler([&](BaseUnit* u) { killed += u == &hero; });
    EventManager::KillAnHero.Add(onKill);
    engine::Vec3 at = hero.Position();
    hero.EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, &hero);
    EventManager::KillAnHero.Remove(onKill);
    EXPECT_EQ(killed, 1);
    EXPECT_TRUE(hero.isDead);
    EXPECT_EQ(hero.myState, StateUnit::DIE);
    EXPECT_EQ(hero.gameObject()->layer(), 0) << "enemies no longer see it";
    EXPECT_FALSE(hero.movementModule.CanControl);
    hero.HandleOnSelectPosition(at + engine::Vec3{2, 0, 0});
    EXPECT_EQ(hero.myState, StateUnit::DIE) << "orders to the dead are dropped";

    // 174 frames are 2.9 seconds, and the 12 below make it 3.1: the grave has to appear between
    // the two.
    b.Frames(int(2.9f * 60));
    EXPECT_FALSE(hero.graveShown);
    b.Frames(12);
    EXPECT_TRUE(hero.graveShown);
    // The revival time is turned into frames and counted from the grave's appearance, with 10
    // frames to spare.
    int frames = int(hero.timeRevive * 60);
    ASSERT_TRUE(b.Until([&] { return !hero.isDead; }, frames + 10));
    EXPECT_FLOAT_EQ(hero.health, hero.maxHealth);
    EXPECT_EQ(hero.myState, StateUnit::IDLE);
    EXPECT_TRUE(hero.movementModule.CanControl);
    EXPECT_EQ(hero.gameObject()->layer(), BaseHero::LAYER_HERO);
    EXPECT_NEAR(Dist2D(hero.Position(), at), 0, 1e-3f) << "at its last place";
    EXPECT_FALSE(hero.graveShown);
}

// Dying, or leaving the field, while moving, attacking or casting ends that routine: nothing
// of the old life runs on afterwards and no target is kept.
TEST_F(HeroUnitTest, DeathOrSwapEndsEveryRoutineOfTheLife) {
    enum class Doing { Moving, Attacking, Casting };
    enum class End { Death, Swap };
    for (End end : {End::Death, End::Swap})
        for (Doing doing : {Doing::Moving, Doing::Attacking, Doing::Casting}) {
            // The trace number holds both cases: the tens give the ending and the units the
            // activity, so 12 is a swap while casting.
            SCOPED_TRACE(int(end) * 10 + int(doing));
            HeroBattle b(ZIRI);
            ASSERT_TRUE(b.hero);
            BaseHero& hero = *b.hero;
            auto* skill = hero.gameObject()->AddComponent<CountingSkill>();
            skill->typeSkill = Unit::SkillType::CONTROL;
            skill->range = 1;
            hero.skillModule.LoadSkill();
            KeepOnlyTestSkills(hero, {skill});
            engine::Vec3 start = hero.Position();
            BaseEnemy* enemy = nullptr;
            switch (doing) {
            case Doing::Moving: hero.HandleOnSelectPosition(start + engine::Vec3{3, 0, 0}); break;
            case Doing::Attacking:
                enemy = b.EnemyAt(start + engine::Vec3{1, 0, 0});
                ASSERT_TRUE(b.Until([&] { return hero.target.Get() == enemy; }, 120));
                break;
            // With the point 4 away and a range of 1, the hero is still walking towards his cast
            // when the life ends. That is why casts must stay at 0 below: the pending cast has to
            // be dropped with the walk.
            case Doing::Casting: hero.Skill(start + engine::Vec3{4, 0, 0}); break;
            }
            b.Frames(5);
            if (end == End::Death) {
                hero.EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, &hero);
            } else {
                HeroSpawner::Instance()->PushHero(&hero);
            }
            // Checked before another frame is stepped, so death and PushHero must both clear the
            // target, the orders and the attack within their own call.
            EXPECT_EQ(hero.target.Get(), nullptr);
            EXPECT_FALSE(hero.movementModule.IsMove);
            EXPECT_FALSE(hero.movementModule.MoveReady);
            EXPECT_FALSE(hero.skillModule.skillActiveReady);
            EXPECT_FALSE(hero.attackModule.IsAttack);
            if (enemy) {
                EXPECT_NE(enemy->target.Get(), &hero) << "the enemy is let go";
            }
            engine::Vec3 left = hero.Position();
            b.Frames(90);
            EXPECT_NEAR(Dist2D(hero.Position(), left), 0, 1e-4f) << "no move runs on";
            EXPECT_EQ(skill->casts, 0) << "no cast runs on";
            if (end == End::Swap) {
                // Back on the field it starts a fresh life.
                BaseHero* again = HeroSpawner::Instance()->GetHero(ZIRI);
                // The pool hands out the very same object, so leftovers of the old life would show
                // in the new one. The hero is switched on before InitHero starts that life.
                ASSERT_EQ(again, &hero);
                hero.gameObject()->SetActive(true);
                hero.InitHero(true);
                EXPECT_EQ(hero.myState, StateUnit::IDLE);
                EXPECT_EQ(hero.target.Get(), nullptr);
                EXPECT_TRUE(hero.skillModule.IsPlaySkillFinish);
            }
        }
}

TEST_F(HeroUnitTest, ARevivalRestoresExactlyTheTotalStats) {
    HeroBattle b(ZIRI, 3);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    struct Stats {
        float health, armor, resistance, moveSpeed, attackSpeed, attackRange, regen, lifeSteal;
        int crit;
    };
    // Reads the live fields, so total has to be taken before the changes below, while the hero is
    // fresh and at full health.
    auto now = [&] {
        return Stats{hero.health, hero.armor, hero.resistance, hero.moveSpeed, hero.attackSpeed,
                     hero.attackRange, hero.regenRate, hero.lifeSteal, hero.critChance};
    };
    Stats total = now();
    // The last life was changed in every way a fight changes it.
    hero.armor -= 7;
    hero.resistance += 4;
    hero.moveSpeed *= 0.5f;
    hero.BonusAttackSpeed(1.5f);
    hero.attackRange += 1;
    hero.regenRate = 0;
    hero.lifeSteal = 0.5f;
    hero.critChance = 90;
    hero.EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, &hero);
    ASSERT_TRUE(hero.isDead);
    // Called directly, without waiting for the grave and the revival time, so no frame can alter
    // the stats before they are read.
    hero.Revive();
    Stats after = now();
    EXPECT_FLOAT_EQ(after.health, total.health);
    EXPECT_FLOAT_EQ(after.armor, total.armor);
    EXPECT_FLOAT_EQ(after.resistance, total.resistance);
    EXPECT_FLOAT_EQ(after.moveSpeed, total.moveSpeed);
    EXPECT_FLOAT_EQ(after.attackSpeed, total.attackSpeed);
    EXPECT_FLOAT_EQ(after.attackRange, total.attackRange);
    EXPECT_FLOAT_EQ(after.regen, total.regen);
    EXPECT_FLOAT_EQ(after.lifeSteal, total.lifeSteal);
    EXPECT_EQ(after.crit, total.crit);
    EXPECT_EQ(hero.level, 3);

    // A debuff that outlives the hero's death is undone with that life: when its time comes
    // later it cannot hand back to the new life what it took from the old one.
    auto* debuff = EffectSpawner::Instance()->GetEffect<AffectStatEffect>(113);
    ASSERT_TRUE(debuff);
    // Takes 7 armor for 3 seconds. The 4 seconds stepped after the revival go past that end: a
    // debuff still tied to the old life would then give its 7 back and leave the hero at
    // total.armor + 7.
    debuff->SetAffectData(7, false, nullptr, &hero, DynamicEffect::EFFECT_TYPE::ARMOR, StatType::ARMOR, false, 3);
    debuff->Init();
    ASSERT_FLOAT_EQ(hero.armor, total.armor - 7);
    hero.EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, &hero);
    hero.Revive();
    EXPECT_FLOAT_EQ(hero.armor, total.armor);
    b.Frames(4 * 60);
    EXPECT_FLOAT_EQ(hero.armor, total.armor);
}

TEST_F(HeroUnitTest, GainsExperienceFromKillsNearItAndTheBattleHandsItOn) {
    HeroBattle b(ZIRI, 1);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // Experience is set by hand to just under the first threshold, and the threshold is set to
    // match it.
    hero.exp = 30;
    hero.exp_up_level = StatsUtils::GetExpHeroUpLevel(1);
    ASSERT_FLOAT_EQ(hero.exp_up_level, 32);
    int changes = 0;
    auto h = gw::Callback<>([&] { ++changes; });
    hero.OnExpChange.Add(h);
    // An enemy killed near the hero by someone else still teaches it.
    BaseEnemy* near = b.EnemyAt(hero.Position() + engine::Vec3{0, 2.5f, 0});
    near->expGain = 170;
    b.Frames(2);
    hero.health = 1;
    // The hero is not named as the attacker, so what he learns comes from being near. The kill
    // brings 30 + 170 = 200: this passes 32 and then 162, two levels from one kill, and stops
    // short of 512. Experience is a running total and is not reduced by a level-up.
    near->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, near);
    EXPECT_EQ(hero.level, 3) << "thresholds 32 and 162";
    EXPECT_FLOAT_EQ(hero.exp, 200);
    EXPECT_FLOAT_EQ(hero.exp_up_level, 512);
    EXPECT_FLOAT_EQ(hero.health, hero.maxHealth) << "a level-up heals";
    EXPECT_EQ(changes, 2);
    // One far away does not.
    BaseEnemy* far = b.EnemyAt(hero.Position() + engine::Vec3{0, -8, 0});
    far->expGain = 50;
    b.Frames(2);
    far->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, far);
    EXPECT_FLOAT_EQ(hero.exp, 200);
    hero.OnExpChange.Remove(h);
}

TEST_F(HeroUnitTest, HitsIgnoreArmorAndCarryBonusDamageAndLifeSteal) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // No frame is stepped in this test, so the health differences come from the calls made here
    // and not from a fight or from regeneration. Critical hits are switched off for the same
    // reason.
    BaseEnemy* enemy = b.EnemyAt(hero.Position() + engine::Vec3{6, 0, 0});
    enemy->maxHealth = enemy->health = 10000;
    enemy->armor = 100;
    hero.critChance = 0;
    auto lost = [&](float damage) {
        float before = enemy->health;
        hero.EventAttack(damage, DamageType::PHYSICS, AttackType::MELEE, &hero, enemy);
        return before - enemy->health;
    };
    hero.dataModule.DamageIgnoreArmor = nullptr;
    float plain = lost(100);
    EXPECT_NEAR(plain, 50, 1e-3f) << "armor 100 halves a hit";
    hero.dataModule.DamageIgnoreArmor = std::make_shared<BonusDamageItem>(0.5f, 1.0f, StatType::ARMOR);
    EXPECT_GT(lost(100), plain + 1) << "ignoring half the armor lets more through";

    // After each hit: an extra direct hit from the target's armor, and a heal from a fresh roll.
    hero.dataModule.DamageIgnoreArmor = nullptr;
    hero.dataModule.BonusDamageBaseOnArmor = std::make_shared<BonusDamageItem>(0.2f, 1.0f, StatType::ARMOR);
    hero.target = enemy;
    hero.minDamage = 20;
    hero.maxDamage = 30;
    hero.lifeSteal = 0.1f;
    // Half health leaves room for the heal, which would not show on a full hero.
    hero.health = hero.maxHealth / 2;
    float hp = hero.health, enemyHp = enemy->health;
    // Raises the after-hit event without a hit; the extra damage goes to hero.target, which is why
    // the target was set by hand above.
    hero.InvokeEventOnHeroDealDamageAttack();
    // The full 20 arrive although the same armor halved the plain hit; were this damage reduced
    // too, it would be 10.
    EXPECT_NEAR(enemyHp - enemy->health, 20, 1e-3f) << "armor 100 x 0.2, direct";
    // The roll lies between 20 and 30 and a tenth of it is healed, hence 2 to 3.
    EXPECT_GE(hero.health - hp, 2 - 1e-3f);
    EXPECT_LE(hero.health - hp, 3 + 1e-3f);
    hero.target = nullptr;
}

TEST_F(HeroUnitTest, ThePurpleUpgradeShortensDebuffsAndRefusesShortOnes) {
    HeroBattle b(ZIRI);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // Takes an effect from the pool and gives it its data before Init, which is where it attaches
    // to the hero or is refused.
    auto slow = [&](float time) {
        auto* e = EffectSpawner::Instance()->GetEffect<SlowEffect>(19);
        e->SetSlowData(20, time, &hero);
        e->Init();
        return e;
    };
    // Without the upgrade a debuff keeps its time.
    SlowEffect* plain = slow(0.8f);
    EXPECT_TRUE(plain->IsAttached());
    plain->OnGetRemove();
    auto& tree = BaseUser::Instance().InfoData().TowerUpgradesStarPurple;
    size_t heroSlot = size_t(Data::UpgradeType::Hero);
    // The list can be shorter than the slot needed, so it is grown before the write; a longer one
    // keeps its entries.
    if (tree.size() <= heroSlot) tree.resize(heroSlot + 1);
    tree[heroSlot].Level = 3;
    hero.dataModule.ReduceTimeDebuff = 1;
    // Registered twice on purpose. With a reduction of 1 second, two active handlers would cut the
    // 3 second slow to 1 instead of the 2 expected below, while the 0.8 second slow has nothing
    // left after one cut.
    hero.RegisterEventUpgradePurple();
    hero.RegisterEventUpgradePurple();
    SlowEffect* brief = slow(0.8f);
    EXPECT_FALSE(brief->IsAttached()) << "a debuff of a second or less never lands";
    SlowEffect* longer = slow(3);
    ASSERT_TRUE(longer->IsAttached());
    EXPECT_FLOAT_EQ(longer->liveTime, 2) << "shortened once, not twice";
    // Runs just past the shortened 2 seconds but well short of the original 3, so the slow must
    // end by its new time.
    b.Frames(int(2.1f * 60));
    EXPECT_FALSE(longer->IsAttached());
}
