// Troops in a harness battle: how a soldier lives, fights and dies as the game plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/SoldierKinds.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/EffectIdConstants.h"
#include "tests/battle/units/TroopBattle.h"

namespace {

using enemytest::kFps;
using TroopsBattle = trooptest::TroopBattle;

// A dragoon killed with its avenge ready rises as a soul before its death is told: its buffs
// stay, neither it nor its killer reports a death, and only the end of the soul is a death.
TEST_F(TroopsBattle, AKilledDragoonRisesWithItsBuffsAndOnlyItsLastDeathIsTold) {
    BarrackTower* b = TopBarrackWith<AvengeSkillData>(0);
    ASSERT_TRUE(b) << "no barrack line carries the avenge skill";
    Frames(4 * kFps);
    ASSERT_FALSE(b->Soldiers().empty());
    auto* d = dynamic_cast<DragoonSoldier*>(b->Soldiers().front());
    ASSERT_TRUE(d);
    auto* buff = EffectSpawner::Instance()->GetEffect<BerserkEffect>(EffectIdConstants::BUFF_DAMAGE);
    ASSERT_TRUE(buff);
    buff->Init(d, 0.5f, 0.2f, 0, 60);
    const float boosted = d->maxDamage;
    BaseEnemy* killer = Sturdy(0, d->Position() + engine::Vec3{15, 0, 0});
    ASSERT_TRUE(killer);
    int deaths = 0, kills = 0;
    d->OnGetKilled.Add([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++deaths; });
    killer->OnKill.Add([&](float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ++kills; });

    engine::Animator* anim = d->myAnim.Get();
    ASSERT_TRUE(anim) << "the dragoon's template carries its animator";
    auto controller = [&] { return anim->runtimeAnimatorController() ? anim->runtimeAnimatorController()->name : ""; };
    EXPECT_EQ(controller(), "Soldiers/dragoon_soldier");

    d->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, killer, d);
    EXPECT_FALSE(d->IsDeath());
    EXPECT_TRUE(d->IsSoul());
    EXPECT_EQ(EffectOn<BerserkEffect>(d), buff) << "the buff stays through the rise";
    EXPECT_FLOAT_EQ(d->maxDamage, boosted);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(kills, 0);

    // The forms' clips, as the rise runs: (seconds after the killing blow, controller, state).
    struct Step {
        float at;
        const char* controller;
        const char* state;
    } steps[] = {
        {0.1f, "Soldiers/dragoon_soldier", "skill0"},  // the rise clip of the soldier's form
        {AvengeSkillData::SKILL_ANIMATION_TIME - 0.1f, "Soldiers/dragoon_soldier", "skill0"},
        {AvengeSkillData::SKILL_ANIMATION_TIME + 0.1f, "Soldiers/dragoon_soul", nullptr},  // the soul's own
    };
    float now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        Frames(int((s.at - now) * kFps));
        now = s.at;
        EXPECT_EQ(controller(), s.controller);
        if (s.state) EXPECT_EQ(anim->currentStateName(), s.state);
    }
    auto* pic = d->myRenderer.Get();
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->sprite().rfind("Soldiers/soldier_7", 0), 0u) << "the soul's look: " << pic->sprite();

    ASSERT_TRUE(h->StepUntil([&] { return d->IsDeath(); }, 30 * kFps)) << "the soul never ended";
    EXPECT_EQ(deaths, 1) << "the end of the soul is its one death";
    Frames(2);
    EXPECT_EQ(anim->currentStateName(), "die");
}

// An idle soldier looks the other way 5 to 10 whole seconds after it reached its post, and again
// every 5 to 10 s while it stays idle.
TEST_F(TroopsBattle, AnIdleSoldierTurnsAroundEveryFiveToTenSeconds) {
    ASSERT_EQ(h->Build(1, 0), battletest::ScriptedPlayer::Outcome::Done);
    auto* b = dynamic_cast<BarrackTower*>(h->Spot(0)->myTower);
    ASSERT_TRUE(b);
    ASSERT_TRUE(h->StepUntil([&] { return !b->Soldiers().empty() &&
                                          b->Soldiers().front()->myState() == Soldier::AI_STATE::NONE; },
                             20 * kFps));
    Soldier* s = b->Soldiers().front();
    auto* pic = s->myRenderer.Get();
    ASSERT_TRUE(pic);
    std::vector<int> turns;  // frames since arrival
    bool facing = pic->flipX();
    for (int f = 1; f <= 32 * kFps; ++f) {
        Frames(1);
        if (pic->flipX() != facing) {
            facing = pic->flipX();
            turns.push_back(f);
        }
    }
    ASSERT_GE(turns.size(), 3u);
    int last = 0;
    for (int t : turns) {
        EXPECT_GE(t - last, 5 * kFps - 1);
        EXPECT_LE(t - last, 10 * kFps + 1);
        last = t;
    }
}

// A soldier meets an enemy in front of it, on the side it walks to, at both units' melee gap.
TEST_F(TroopsBattle, ASoldierMeetsAnEnemyWhereItWalks) {
    struct Case { const char* name; float walk; } cases[] = {{"walking right", 1}, {"walking left", -1}};
    for (const Case& c : cases) {
        ASSERT_EQ(h->Build(1, 0), battletest::ScriptedPlayer::Outcome::Done);
        auto* b = dynamic_cast<BarrackTower*>(h->Spot(0)->myTower);
        ASSERT_TRUE(b);
        ASSERT_TRUE(h->StepUntil([&] { return !b->Soldiers().empty() &&
                                              b->Soldiers().front()->myState() == Soldier::AI_STATE::NONE; },
                                 20 * kFps));
        Soldier* s = b->Soldiers().front();
        const engine::Vec3 at = s->Position() + engine::Vec3{-0.5f * c.walk, 0, 0};
        BaseEnemy* e = Spawn(0, {at, at + engine::Vec3{40 * c.walk, 0, 0}});
        ASSERT_TRUE(e);
        e->maxHealth = e->health = 1e6f;
        BaseUnit* holder = nullptr;
        ASSERT_TRUE(h->StepUntil([&] {
            for (Soldier* x : b->Soldiers())
                if (x->closeToAttack && x->target.Get() == e && !x->secondaryTarget) holder = x;
            return holder != nullptr;
        }, 10 * kFps)) << c.name;
        const float gap = holder->distanceAttack + e->distanceAttack;
        EXPECT_NEAR(holder->Position().x - e->Position().x, gap * c.walk, 0.05f) << c.name;
        EXPECT_NEAR(holder->Position().y, e->Position().y, 0.05f) << c.name;
        h->Sell(0);
        e->gameObject()->SetActive(false);
        Frames(2);
    }
}

// An idle soldier guards a circle wider than its melee reach: it walks out to an enemy passing
// beside its post inside the circle and blocks it, and lets one pass outside it.
TEST_F(TroopsBattle, AnIdleSoldierWalksOutToAnEnemyPassingInsideItsGuardCircle) {
    ASSERT_EQ(h->Build(1, 0), battletest::ScriptedPlayer::Outcome::Done);
    auto* b = dynamic_cast<BarrackTower*>(h->Spot(0)->myTower);
    ASSERT_TRUE(b);
    auto idle = [&] {
        const std::vector<Soldier*> all = b->Soldiers();
        return all.size() == size_t(b->numberSoldier) &&
               std::all_of(all.begin(), all.end(), [](Soldier* x) { return x->myState() == Soldier::AI_STATE::NONE; });
    };
    ASSERT_TRUE(h->StepUntil(idle, 20 * kFps));
    Soldier* s = b->Soldiers().front();
    ASSERT_GT(s->detectRange, s->distanceAttack * 2 + 0.5f) << "the circle reaches past a fight's gap";
    struct Case {
        const char* name;
        float beside;  // where the enemy's line passes, beyond the edge of the nearest soldier's circle
        bool met;
    } cases[] = {{"inside the circle", -0.4f, true}, {"outside it", 0.8f, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(h->StepUntil(idle, 20 * kFps)) << c.name;
        // The line runs below the lowest soldier of the barracks, so that it is the nearest.
        engine::Vec3 post = s->Position();
        for (Soldier* x : b->Soldiers())
            if (x->Position().y < post.y) post = x->Position();
        const float off = s->detectRange + c.beside;
        BaseEnemy* e = Spawn(0, {post + engine::Vec3{-6, -off, 0}, post + engine::Vec3{40, -off, 0}});
        ASSERT_TRUE(e);
        e->maxHealth = e->health = 1e6f;
        bool blocked = false;
        h->StepUntil([&] {
            blocked = blocked || e->Blocker() != nullptr;
            return blocked || e->Position().x > post.x + 6;
        }, 20 * kFps);
        EXPECT_EQ(blocked, c.met) << c.name;
        e->gameObject()->SetActive(false);
        Frames(2);
    }
}

// A soldier with life steal heals by its share of the damage it deals, and shows it.
TEST_F(TroopsBattle, ASoldierWithLifeStealHealsByItsShareOfTheDamageDealt) {
    ASSERT_EQ(h->Build(1, 0), battletest::ScriptedPlayer::Outcome::Done);
    auto* b = dynamic_cast<BarrackTower*>(h->Spot(0)->myTower);
    ASSERT_TRUE(b);
    ASSERT_TRUE(h->StepUntil([&] { return b->Soldiers().size() >= 1 &&
                                          b->Soldiers().front()->myState() == Soldier::AI_STATE::NONE; },
                             20 * kFps));
    for (Soldier* x : b->Soldiers()) x->canAttack = false;
    Soldier* s = b->Soldiers().front();
    s->canAttack = true;
    s->lifeSteal = 0.5f;
    s->regenRate = 0;
    s->health = 1;
    BaseEnemy* e = Sturdy(0, s->Position() + engine::Vec3{0.5f, 0, 0});
    ASSERT_TRUE(e);
    e->minDamage = e->maxDamage = 0;
    const float enemyHealth = e->health;
    ASSERT_TRUE(h->StepUntil([&] { return e->health < enemyHealth; }, 10 * kFps)) << "never hit";
    const float dealt = enemyHealth - e->health;
    EXPECT_NEAR(s->health, std::min(s->maxHealth, 1 + 0.5f * dealt), 1e-3);
    bool shown = false;
    for (engine::Object* o : EffectSpawner::Instance()->gameObject()->children())
        if (auto* fx = o->GetComponent<BaseEffect>(); fx && o->activeSelf() && fx->id == EffectIdConstants::REGEN_2)
            shown = true;
    EXPECT_TRUE(shown);
}

// A dragoon's crit is a cast: its clip plays, the heavy shot lands at the clip's hit frame with its
// effect on the target, and the dragoon holds its next attack for the crit's animation.
TEST_F(TroopsBattle, ADragoonsCritShowsItsEffectAndHoldsItsNextAttack) {
    BarrackTower* b = TopBarrackWith<CritSkilllData>(0);
    ASSERT_TRUE(b) << "no barrack line carries the crit skill";
    Frames(4 * kFps);
    ASSERT_FALSE(b->Soldiers().empty());
    auto* d = dynamic_cast<DragoonSoldier*>(b->Soldiers().front());
    ASSERT_TRUE(d);
    d->attackSpeed = d->maxAttackSpeed = 0.3f;  // faster than the crit's animation
    BaseEnemy* e = Sturdy(0, d->Position() + engine::Vec3{0.5f, 0, 0});
    ASSERT_TRUE(e);
    engine::Animator* anim = d->myAnim.Get();
    ASSERT_TRUE(anim);
    ASSERT_TRUE(h->StepUntil([&] { return anim->currentStateName() == "skill1"; }, 15 * kFps)) << "never cast";
    EXPECT_EQ(d->crits, 0) << "the heavy shot waits for the clip's hit frame";
    const int hitsAtCast = d->hits;
    int frames = 0;
    ASSERT_TRUE(h->StepUntil([&] { ++frames; return d->crits > 0; }, 2 * kFps)) << "never struck";
    EXPECT_GT(frames, 1);
    EXPECT_LT(frames, int(CritSkilllData::ANIMATION_TIME * kFps)) << "struck within the cast";
    bool shown = false;
    for (engine::Object* o : EffectSpawner::Instance()->gameObject()->children())
        if (auto* fx = o->GetComponent<BaseEffect>();
            fx && o->activeSelf() && fx->id == EffectIdConstants::DRAGOON_SOLDIER_SKILL1_EFFECT) {
            shown = true;
            EXPECT_NEAR(o->position().x, e->EffectPoint().x, 0.3f) << "on the target";
        }
    EXPECT_TRUE(shown) << "the crit's effect";
    ASSERT_TRUE(h->StepUntil([&] { ++frames; return d->hits > hitsAtCast + 1; }, 5 * kFps));
    EXPECT_GE(frames, int(CritSkilllData::ANIMATION_TIME * kFps) - 1) << "the next attack waits for the cast";
}

}  // namespace
