// The boss Elora: her first form at half strength, the fall that pays nothing and the rise in her
// second form at full strength; the capture of a hero by a skeleton that gives it back or takes
// it down with it; her second form's ropes and tentacle rings; each skill only in its form; a
// body pooled during its fall that never rises; her heal through healing effects; and blows and
// balls that end with her life.
#include <cmath>

#include "battle/core/GameData.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/enemies/bosses/elora/EloraSkills.h"
#include "battle/enemies/bosses/elora/EnemyElora.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/elora/EnemyEloraSkeleton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/interface/controls/SkillButton.h"
#include "tests/battle/bosses/BossTestKit.h"

using namespace bosstest;
using Form = EnemyElora::EloraFormType;

namespace {
class EloraTest : public BossFixture {
protected:
    EnemyElora* Elora(std::vector<engine::Vec3> lane = {{0, 0, 0}, {0.5f, 0, 0}, {12, 0, 0}}) {
        return Spawn<EnemyElora>(25, std::move(lane));
    }
    void Rise(EnemyElora* e) {
        Kill(e);
        Seconds(EnemyElora::TIME_DEAD_FORM0);
        ASSERT_EQ(e->FormType, Form::FORM1);
    }
    template <class T>
    T* SkillOf(EnemyElora* e) { return e->gameObject()->GetComponent<T>(); }
};

class EloraHeroTest : public EloraTest {
protected:
    battletest::BattleOptions Options() override {
        auto o = BossFixture::Options();
        o.heroes = {0};
        return o;
    }
    BaseHero* Hero() {
        BaseHero* hero = nullptr;
        h->StepUntil([&] {
            hero = HeroSpawner::Instance() ? HeroSpawner::Instance()->GetHeroActive(0) : nullptr;
            return hero && hero->gameObject()->activeSelf();
        });
        return hero;
    }
    int Skeletons() const {
        return int(Standing().size());
    }
    // The skeletons standing in for a captured unit now (a gone one lingers a moment).
    std::vector<EnemyEloraSkeleton*> Standing() const {
        std::vector<EnemyEloraSkeleton*> out;
        for (auto* sk : HeroSpawner::Instance()->gameObject()->GetComponentsInChildren<EnemyEloraSkeleton>(false))
            if (!sk->expired && !sk->IsDeath()) out.push_back(sk);
        return out;
    }
};
}  // namespace

TEST_F(EloraTest, HerFirstFormFallsForNothingAndSheRisesWhole) {
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->FormType, Form::FORM0);
    EXPECT_FLOAT_EQ(e->maxHealth, e->maxHealthPrevious * EnemyElora::REDUCE_DATA_PERCENT);
    EXPECT_FLOAT_EQ(e->armor, e->maxArmor * EnemyElora::REDUCE_DATA_PERCENT);
    int gold = Gameplay::GameData::Instance().Gold();
    Kill(e);
    EXPECT_EQ(KillsOf(e), 0);
    EXPECT_EQ(Gameplay::GameData::Instance().Gold(), gold) << "the first fall pays nothing";
    EXPECT_EQ(e->gameObject()->layer(), LayerConstants::DEFAULT);
    EXPECT_TRUE(e->IsFalling());
    Seconds(EnemyElora::TIME_DEAD_FORM0);
    EXPECT_EQ(e->FormType, Form::FORM1);
    EXPECT_FALSE(e->IsDeath());
    EXPECT_FLOAT_EQ(e->health, e->maxHealthPrevious);
    EXPECT_FLOAT_EQ(e->armor, e->maxArmor);
    EXPECT_EQ(e->maxRangedDamage, 0) << "she never shoots again";
    EXPECT_EQ(e->gameObject()->layer(), LayerConstants::ENEMY);
    Kill(e);
    EXPECT_EQ(KillsOf(e), 1);
    EXPECT_EQ(Gameplay::GameData::Instance().Gold() - gold, e->goldDrop);
}

TEST_F(EloraTest, ABodyPooledDuringItsFallNeverRises) {
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    Kill(e);
    e->PushEnemy();
    Seconds(EnemyElora::TIME_DEAD_FORM0 + 1);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_EQ(e->FormType, Form::FORM0);
}

// Her heal puts a healing effect and a taken-damage cut on each unit it picks: the heal ticks
// once a second, and both end with their time or with the life of the unit that carries them
// (her own fall included), leaving nothing on it.
TEST_F(EloraTest, HerHealIsAHealingEffectOnEachPickedUnitThatEndsWithItsTimeOrItsLife) {
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    BaseEnemy* killed = Spawn(0, MapLane());
    BaseEnemy* lives = Spawn(0, MapLane());
    BaseEnemy* pooled = Spawn(0, MapLane());
    ASSERT_TRUE(killed && lives && pooled);
    auto* heal = SkillOf<Skill::EnemyEloraSkill1>(e);
    ASSERT_GT(heal->health_per_seconds, 0);
    const int id = Skill::EnemyEloraSkill1::HEALING_BUFF;
    std::vector<BaseEnemy*> picked{e, killed, lives, pooled};
    for (BaseEnemy* u : picked) {
        u->maxHealth = 1e5f;
        u->health = 5e4f;
    }
    heal->StartCooldown();  // she casts no heal of her own meanwhile
    heal->targets.assign(picked.begin(), picked.end());
    heal->ReadySkill1();
    for (BaseEnemy* u : picked) {
        HealingEffect* fx = HealingOn(u, id);
        ASSERT_NE(fx, nullptr) << u->id;
        EXPECT_FLOAT_EQ(fx->healPerSec, heal->health_per_seconds);
        EXPECT_LT(u->GetModifyDamageTaken(100, DamageType::PHYSICS), 100) << "the cut on what it takes";
    }
    Seconds(1.05f);
    for (BaseEnemy* u : picked) EXPECT_NEAR(u->health, 5e4f + heal->health_per_seconds, 1e-2f) << u->id;

    Kill(e);
    Kill(killed);
    pooled->PushEnemy();
    for (BaseEnemy* u : {static_cast<BaseEnemy*>(e), killed, pooled}) {
        EXPECT_EQ(HealingOn(u, id), nullptr) << u->id;
        EXPECT_FLOAT_EQ(u->GetModifyDamageTaken(100, DamageType::PHYSICS), 100) << u->id;
    }
    EXPECT_NE(HealingOn(lives, id), nullptr) << "the others' heals go on";
    float before = lives->health;
    Seconds(heal->time);
    EXPECT_GT(lives->health, before);
    EXPECT_NEAR(lives->health, 5e4f + heal->health_per_seconds * std::floor(heal->time), 1e-2f)
        << "a heal for each whole second, the one its time ends on included";
    EXPECT_EQ(HealingOn(lives, id), nullptr) << "its time ran out";
    EXPECT_FLOAT_EQ(lives->GetModifyDamageTaken(100, DamageType::PHYSICS), 100);
    float after = lives->health;
    Seconds(2);
    EXPECT_FLOAT_EQ(lives->health, after);
}

TEST_F(EloraTest, EachSkillPlaysOnlyInItsForm) {
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    Blocker* b = Blocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
    b->Hold(e);
    Frames(2);
    EXPECT_FALSE(SkillOf<Skill::EnemyEloraSkill2>(e)->CheckCondition());
    EXPECT_FALSE(SkillOf<Skill::EnemyEloraSkill3>(e)->CheckCondition());
    EXPECT_TRUE(SkillOf<Skill::EnemyEloraSkill1>(e)->CheckCondition()) << "the heal qualifies for any living Elora";
    Rise(e);
    EXPECT_FALSE(SkillOf<Skill::EnemyEloraSkill0>(e)->CheckCondition());
    EXPECT_FALSE(SkillOf<Skill::EnemyEloraSkill1>(e)->CheckCondition());
    engine::Object::Destroy(b->gameObject());
}

TEST_F(EloraTest, HerSecondFormRopesAndRingsHurtTheUnitsAround) {
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    Rise(e);
    Blocker* b = Blocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
    Blocker* far = Blocker::Make(e->Position() + engine::Vec3{1.9f, 0.3f, 0}, 1e5f);
    b->Hold(e);
    auto* rings = SkillOf<Skill::EnemyEloraSkill3>(e);
    auto* ropes = SkillOf<Skill::EnemyEloraSkill2>(e);
    ASSERT_TRUE(rings && ropes);
    ropes->SetReady(false);  // the rings alone first
    Frames(2);
    rings->SetReady(true);
    rings->PlaySkill();
    Seconds(0.5f + 0.15f * 5 + 0.1f);
    EXPECT_LT(b->health, b->maxHealth) << "the first ring";
    EXPECT_LT(far->health, far->maxHealth) << "a later ring reaches farther";
    float once = far->maxHealth - far->health;
    Seconds(1);
    EXPECT_FLOAT_EQ(far->maxHealth - far->health, once) << "each unit is hit once per cast";

    float before = far->health;
    ropes->SetReady(true);
    ropes->PlaySkill();
    ASSERT_TRUE(Until([&] { return ropes->IsBinding(); }, 2));
    Seconds(2.5f);
    EXPECT_LT(far->health, before) << "bound units take ticks";
    Kill(e);
    EXPECT_FALSE(ropes->IsBinding()) << "her death ends the binding";
    for (Blocker* x : {b, far}) engine::Object::Destroy(x->gameObject());
}

// A ball lands on the hero (in a full battle the skill's range lists the hero's body); each case
// in a battle of its own.
TEST_F(EloraHeroTest, ACapturedHeroComesBackWhenItsSkeletonsTimeRunsOut) {
    BaseHero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    auto* capture = SkillOf<Skill::EnemyEloraSkill0>(e);
    capture->HandleOnFlyFinish(hero);
    ASSERT_EQ(capture->Captures(), 1);
    EXPECT_EQ(Skeletons(), 1);
    EXPECT_FALSE(hero->attackModule.canAttack);
    EXPECT_FALSE(hero->movementModule.canMove);
    ASSERT_TRUE(Until([&] { return Skeletons() == 0; }, capture->time + 1)) << "the skeleton's time runs out";
    EXPECT_TRUE(hero->attackModule.canAttack) << "given back";
    EXPECT_TRUE(hero->movementModule.canMove);
    EXPECT_FALSE(hero->IsDeath());
}

// While captured the hero can cast nothing: his skill button shows its lock, and lifts it once he
// is given back.
TEST_F(EloraHeroTest, ACapturedHerosSkillButtonShowsItsLock) {
    BaseHero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    engine::Object* o = engine::Object::Create("skill_button");
    auto* button = o->AddComponent<SkillButton>();
    button->hero = hero;
    hero->skillModule.btnSkillUI = o;
    Frames(2);
    ASSERT_FALSE(button->LockShown());
    auto* capture = SkillOf<Skill::EnemyEloraSkill0>(e);
    capture->HandleOnFlyFinish(hero);
    ASSERT_EQ(capture->Captures(), 1);
    Frames(2);
    EXPECT_TRUE(button->LockShown()) << "locked while captured";
    ASSERT_TRUE(Until([&] { return Skeletons() == 0; }, capture->time + 1));
    Frames(2);
    EXPECT_FALSE(button->LockShown()) << "free again once given back";
    hero->skillModule.btnSkillUI = nullptr;
    engine::Object::Destroy(o);
}

TEST_F(EloraHeroTest, ACapturedHeroDiesWithItsKilledSkeleton) {
    BaseHero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    auto* capture = SkillOf<Skill::EnemyEloraSkill0>(e);
    capture->HandleOnFlyFinish(hero);
    auto list = Standing();
    ASSERT_EQ(list.size(), 1u);
    Kill(list.front());
    Frames(2);
    EXPECT_TRUE(hero->IsDeath()) << "the captured hero dies with its skeleton";
}

// The skeleton is built from its own template, so the window draws it: an enabled sprite renderer
// fed by its own animator, whose every frame is a picture of the skeleton (not another hero's).
TEST_F(EloraHeroTest, ACaptureShowsASkeletonOfItsOwnTemplate) {
    BaseHero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EnemyElora* e = Elora();
    ASSERT_NE(e, nullptr);
    SkillOf<Skill::EnemyEloraSkill0>(e)->HandleOnFlyFinish(hero);
    auto list = Standing();
    ASSERT_EQ(list.size(), 1u);
    EnemyEloraSkeleton* sk = list.front();
    Frames(2);
    auto* r = sk->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* a = sk->gameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(r, nullptr) << "the skeleton has no renderer";
    ASSERT_NE(a, nullptr) << "the skeleton has no animator";
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->sprite().rfind("Heros/elora_skeleton/", 0), 0u) << r->sprite();
    ASSERT_TRUE(a->runtimeAnimatorController());
    for (const auto& state : a->runtimeAnimatorController()->states)
        for (const auto& f : state.frames)
            EXPECT_EQ(f.sprite.rfind("Heros/elora_skeleton/", 0), 0u) << state.name << ": " << f.sprite;
    EXPECT_TRUE(sk->gameObject()->FindChild("aura")) << "the template's aura object";
    EXPECT_EQ(sk->selectedColor, hero->selectedColor) << "it shows the captured hero's selection";
}

// Her blow rides the slash bullet and her capture the thrown ball; neither lands once the life
// that threw it has ended (her fall, or the pool), and both do while she lives.
TEST_F(EloraHeroTest, HerBlowAndCaptureBallLandOnlyWhileTheLifeThatThrewThemLasts) {
    BaseHero* hero = Hero();
    ASSERT_NE(hero, nullptr);
    enum class End { POOLED, FALLEN, LIVES };
    for (End how : {End::POOLED, End::FALLEN, End::LIVES}) {
        SCOPED_TRACE(int(how));
        EnemyElora* e = Elora({{0, 0, 0}, {0.2f, 0, 0}});
        ASSERT_NE(e, nullptr);
        e->moveSpeed = 0;
        auto* capture = SkillOf<Skill::EnemyEloraSkill0>(e);
        int before = capture->Captures();
        Blocker* b = Blocker::Make(e->Position() + engine::Vec3{0.3f, 0, 0}, 1e5f);
        e->target = b;
        int bullets = BulletSpawner::Instance()->ActiveCount();
        e->StartAttack();
        capture->listEnemy = {engine::Ref<BaseUnit>(hero)};
        capture->number = 1;
        capture->ReadySkill0();
        EXPECT_EQ(BulletSpawner::Instance()->ActiveCount(), bullets + 2) << "the slash and the ball";
        if (how == End::POOLED) e->PushEnemy();
        if (how == End::FALLEN) Kill(e);
        Seconds(Skill::EnemyEloraSkill0::TIME_FLY + 0.2f);
        if (how == End::LIVES) {
            EXPECT_LT(b->health, b->maxHealth) << "the blow lands";
            EXPECT_EQ(capture->Captures(), before + 1) << "the ball captures";
        } else {
            EXPECT_FLOAT_EQ(b->health, b->maxHealth) << "no blow from an ended life";
            EXPECT_EQ(capture->Captures(), before) << "no capture from an ended life";
        }
        engine::Object::Destroy(b->gameObject());
    }
}
