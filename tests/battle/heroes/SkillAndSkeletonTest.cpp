// The hero skill framework (lists, readiness, cooldowns, range, the skill-object pool) and the
// skeleton that stands in for a captured hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/heroes/HeroSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/elora/EnemyEloraSkeleton.h"
#include "battle/interface/controls/HeroButton.h"
#include "data/heroes/HeroData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/harness/BattleHarness.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using battletest::BattleHarness;
using battletest::BattleOptions;
using Unit::AutoSkillType;
using Unit::BaseSkillHero;
using Unit::SkillType;
using Unit::StateUnit;

namespace {

// The test's own skills only: the hero's template skills stay out of the lists.
inline void KeepOnlyTestSkills(BaseHero& hero, std::initializer_list<Unit::BaseSkillHero*> mine) {
    // Entries are compared by pointer and the kept ones stay in their relative order, so the
    // caller can go on to check GetSkill by index. It must run after LoadSkill, which fills the
    // lists; run earlier, it would find none of the test's own skills to keep.
    for (auto* list : {&hero.skillModule.listActive, &hero.skillModule.listPassive})
        std::erase_if(*list, [&](const engine::Ref<Unit::BaseSkillHero>& r) {
            return std::find(mine.begin(), mine.end(), r.Get()) == mine.end();
        });
}

// The z coordinate is left out: EnemyAt derives it from y (y / 10), so counting it would add to
// the distance of two points that differ in height.
float Dist2D(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class CountingAuto : public BaseSkillHero {
public:
    int plays = 0;
    // The 100 second cooldown outlasts both 600 frame waits of the test (10 seconds each), so a
    // second play can't slip in and plays stays at 1.
    void PlaySkill() override {
        ++plays;
        StartCooldown(100);
    }
};

struct Battle {
    // The hero is looked up again at each step of the wait, because neither the spawner nor the
    // hero need exist at the start. If he doesn't come, hero can stay null, so tests assert it
    // before use.
    explicit Battle(int heroId) : h(Make(heroId)) {
        h.Start();
        h.StepUntil([&] {
            hero = HeroSpawner::Instance() ? HeroSpawner::Instance()->GetHeroActive(heroId) : nullptr;
            return hero && hero->gameObject()->activeSelf() && h.MapReady();
        });
    }
    // Static, because it runs while h is still being built. The fixed seed makes each run play out
    // the same way.
    static BattleOptions Make(int heroId) {
        BattleOptions o;
        o.seed = 5;
        o.heroes = {heroId};
        return o;
    }
    // The position is set after Init, so it holds whatever Init does to it. Depth follows height:
    // y = 3 gives z = 0.3.
    BaseEnemy* EnemyAt(engine::Vec3 p) {
        BaseEnemy* e = EnemySpawner::Instance()->GetEnemy(0, nullptr);
        e->Init();
        e->gameObject()->SetPosition({p.x, p.y, p.y / 10});
        return e;
    }
    BattleHarness h;
    BaseHero* hero = nullptr;
};

class SkillAndSkeletonTest : public herotest::HeroTablesTest {};

} // namespace

TEST_F(SkillAndSkeletonTest, SkillListsReadinessCooldownAndRange) {
    Battle b(0);
    ASSERT_TRUE(b.hero);
    BaseHero& hero = *b.hero;
    // The order of these AddComponent calls sets the indexes checked below: button 0, passive 1,
    // first 2, second 3. Index 4 is past the end and gives null.
    auto* button = hero.gameObject()->AddComponent<BaseSkillHero>();
    button->typeSkill = SkillType::CONTROL;
    button->range = 2;
    auto* passive = hero.gameObject()->AddComponent<BaseSkillHero>();
    passive->myType = AutoSkillType::PASSIVE;
    auto* first = hero.gameObject()->AddComponent<CountingAuto>();
    auto* second = hero.gameObject()->AddComponent<CountingAuto>();
    hero.skillModule.LoadSkill();
    KeepOnlyTestSkills(hero, {button, passive, first, second});
    EXPECT_EQ(hero.skillModule.GetSkill(0), button);
    EXPECT_EQ(hero.skillModule.GetSkill(1), passive);
    EXPECT_EQ(hero.skillModule.GetSkill(3), second);
    EXPECT_EQ(hero.skillModule.GetSkill(4), nullptr);

    // Locked skills are never ready; a learned one starts ready; passives never play.
    for (BaseSkillHero* s : {passive, static_cast<BaseSkillHero*>(first), static_cast<BaseSkillHero*>(second)})
        s->SetData(-1);
    // Level -1 marks a skill as not learned. All three are locked here, so the search for an
    // automatic skill comes back empty.
    EXPECT_EQ(hero.skillModule.GetSkillReady(SkillType::AUTO), nullptr);
    // Learned in the reverse of component order, so that getting first back shows that the
    // component order decides and not the order of learning.
    passive->SetData(0);
    second->SetData(0);
    first->SetData(0);
    EXPECT_EQ(hero.skillModule.GetSkillReady(SkillType::AUTO), first) << "the first ready in component order";
    // The button skill was added and listed but not given a level through SetData, so no CONTROL
    // skill is ready.
    EXPECT_EQ(hero.skillModule.GetSkillReady(SkillType::CONTROL), nullptr);

    // An automatic skill replaces one normal attack.
    BaseEnemy* enemy = b.EnemyAt(hero.Position() + engine::Vec3{1, 0, 0});
    ASSERT_TRUE(b.h.StepUntil([&] { return first->plays == 1; }, 600));
    // By now first is in its long cooldown, so the search passes over it and reaches second.
    ASSERT_TRUE(b.h.StepUntil([&] { return second->plays == 1; }, 600)) << "then the next one that is ready";
    EXPECT_EQ(first->plays, 1) << "cooling down";
    // The enemy has to go before the cooldown checks: with a target near, the hero could play
    // first as soon as it is ready and put it back into a 100 second cooldown.
    EnemySpawner::Instance()->PushEnemy(enemy);

    // Cooldowns: 0 is ready at once, a new one replaces the running one.
    first->StartCooldown(0);
    EXPECT_TRUE(first->IsReady);
    first->StartCooldown(0.5f);
    // The 0.5 second cooldown would end after 30 frames. Still not ready after 60 frames shows
    // that the 2 second one took its place, and at 122 frames (60 + 62) that one is over too.
    first->StartCooldown(2);
    b.h.StepFrames(60);
    EXPECT_FALSE(first->IsReady);
    b.h.StepFrames(62);
    EXPECT_TRUE(first->IsReady);

    // Range: 0 reaches anywhere, the edge counts as in range, beyond it the hero walks to the edge.
    engine::Vec3 at = hero.Position();
    EXPECT_TRUE(hero.skillModule.CheckUseSkillInRange(at + engine::Vec3{2, 0, 0}));
    EXPECT_FALSE(hero.skillModule.CheckUseSkillInRange(at + engine::Vec3{2.1f, 0, 0}));
    // The target is 5 away and the button skill reaches 2, so the hero has to walk 5 - 2 = 3
    // towards it.
    engine::Vec3 p = hero.skillModule.GetPointSkill(at + engine::Vec3{5, 0, 0});
    EXPECT_NEAR(Dist2D(p, at + engine::Vec3{3, 0, 0}), 0, 1e-4f);
    button->range = 0;
    EXPECT_TRUE(hero.skillModule.CheckUseSkillInRange(at + engine::Vec3{100, 0, 0}));
}

TEST_F(SkillAndSkeletonTest, SkillObjectsArePooledByIdInTheOrderTheyCameBack) {
    engine::RuntimeOptions ro;
    ro.headless = true;
    ro.assetsDir = GW_ASSETS_DIR;
    engine::Runtime rt(ro);
    // The component types are registered before the pool makes an object from a template that
    // names its component by type.
    BattleScene::RegisterComponents();
    // The template is stored under the path built for id 700, which is where GetSkill(700) finds
    // it. Id 701 gets none, which gives the failing case below.
    engine::Resources::AddTemplate(
        PrefabPathUtils::SkillHero(700),
        *engine::ObjectTemplate::FromJson(
            nlohmann::json::parse(R"({"name":"s","components":[{"type":"BaseSkillHero","id":700}]})"), "s"));
    auto* pool = engine::Object::Create("skills")->AddComponent<Unit::SkillHeroSpawner>();
    EXPECT_EQ(pool->GetSkill(-1), nullptr);
    {
        engine::ConsoleCapture log;
        EXPECT_EQ(pool->GetSkill(701), nullptr) << "no template";
    }
    BaseSkillHero* a = pool->GetSkill(700);
    ASSERT_TRUE(a);
    // The bucket exists from the first request on, even while it holds nothing.
    EXPECT_TRUE(pool->HasBucket(700));
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "the owner starts it";
    BaseSkillHero* b = pool->GetSkill(700);
    EXPECT_NE(a, b) << "an empty bucket makes a new one";
    EXPECT_EQ(pool->PooledCount(700), 0u);
    a->Init();
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The two objects return by different ways, a through its own Hide and b through PushSkill,
    // and both end in the bucket of id 700.
    a->Hide();
    pool->PushSkill(b);
    EXPECT_EQ(pool->PooledCount(700), 2u);
    // First in, first out: a came back before b, so it is handed out before b.
    EXPECT_EQ(pool->GetSkill(700), a);
    EXPECT_EQ(pool->GetSkill(700), b);
}

TEST_F(SkillAndSkeletonTest, ASkeletonStandsInForACapturedHeroUntilItGoes) {
    Battle b(0);
    ASSERT_TRUE(b.hero);
    BaseHero& captured = *b.hero;
    auto row = std::make_shared<BaseHeroData>();
    row->Id = 900;
    row->health = 200;
    row->moveSpeed = 1.5f;
    row->attackSpeed = 1;
    row->detectRange = 2;
    struct Case {
        const char* name;
        float cooldown;
        bool killSkeleton;
    };
    // The first round ends by the 2 second limit. The second has 30 seconds, far more than it
    // steps, so only the kill can end it.
    for (const Case& c : {Case{"time", 2, false}, Case{"killed", 30, true}}) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        bool deadWhenCalled = false;
        engine::Object* o = engine::Object::Create("skeleton", HeroSpawner::Instance()->gameObject());
        // The object stays inactive while the component gets its data and callback; InitHero then
        // starts it.
        o->SetActive(false);
        auto* sk = o->AddComponent<EnemyEloraSkeleton>();
        // The Ref turns null once the component is destroyed, while sk would dangle, so after the
        // last steps only ref may be read.
        engine::Ref<EnemyEloraSkeleton> ref(sk);
        // The callback writes to locals of this round, so the skeleton must be gone before the
        // round ends. It notes isDead at the moment of the call: false when the time ran out, true
        // after a kill.
        sk->SetHeroData(row, c.cooldown, &captured, [&](BaseUnit* owner, BaseUnit* skeleton) {
            ++calls;
            EXPECT_EQ(owner, &captured);
            deadWhenCalled = skeleton->isDead;
        });
        // The player had the hero selected: a captured hero's selection is let go.
        auto* button = dynamic_cast<HeroButton*>(captured.HeroButtonUI());
        ASSERT_TRUE(button);
        if (!button->isSelected) button->OnPressed();
        ASSERT_TRUE(button->isSelected);
        sk->InitHero(true);
        EXPECT_FALSE(button->isSelected) << "let go at the capture";
        EXPECT_FLOAT_EQ(sk->maxHealth, 200);
        EXPECT_NEAR(Dist2D(sk->Position(), captured.Position()), 0, 1e-4f);

        // It never strikes, whatever comes near.
        BaseEnemy* enemy = b.EnemyAt(sk->Position() + engine::Vec3{0.5f, 0, 0});
        // The enemy stands 0.5 away, well inside the detectRange of 2, so the skeleton holds back
        // though it has a target in reach.
        b.h.StepFrames(30);
        EXPECT_NE(sk->myState, StateUnit::ATTACK);
        EXPECT_FLOAT_EQ(enemy->health, enemy->maxHealth);
        EnemySpawner::Instance()->PushEnemy(enemy);

        // An order to the captured hero walks the skeleton, and the hero follows it.
        engine::Vec3 to = sk->Position() + engine::Vec3{1, 0.5f, 0};
        // The way is about 1.12 long (1 across, 0.5 up). At a moveSpeed of 1.5 it takes about 0.75
        // seconds, so the 60 frames below are enough to arrive.
        captured.HandleOnSelectPosition(to);
        EXPECT_EQ(sk->myState, StateUnit::MOVE);
        if (c.killSkeleton) {
            b.h.StepFrames(60);
            EXPECT_NEAR(Dist2D(sk->Position(), to), 0, 0.05f);
            EXPECT_NEAR(Dist2D(captured.Position(), sk->Position()), 0, 0.05f);
            sk->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, nullptr, sk);
        } else {
            // With the 30 frames already stepped this makes 155, past the 120 of the 2 second
            // limit but less than a second after it, so the skeleton is switched off and not yet
            // destroyed.
            b.h.StepFrames(int(c.cooldown * 60) + 5);
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(deadWhenCalled, c.killSkeleton);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_TRUE(ref.Get()) << "destroyed a second later";
        b.h.StepFrames(70);
        EXPECT_FALSE(ref.Get());
        EXPECT_EQ(calls, 1) << "once";
        // The same hero is captured again in the next round, so what is left of his walk is
        // stopped first, without running its callback.
        captured.movementModule.StopMoveIgnoreCallback();
    }
}
