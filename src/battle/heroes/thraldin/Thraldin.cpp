/*
 * Implements Thraldin's four skills as small timers driven by Update and by events of the hero.
 * Skill 0 places a cleansing and a guarding circle, then watches its own cooldown and shortens it
 * by kills. Skill 1 is a slam paced by a count of attacks. Skill 2 turns kills into attack speed
 * and life steal, and skill 3 may raise him after death. Skill 2 gives its bonuses back when he
 * dies and keeps the stack count aside, so a revival starts from clean stats and can restore the
 * stacks.
 */
#include "foundation/core/Constants.h"
#include "battle/core/bullets/areas/LandMineBullet.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/thraldin/Thraldin.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "foundation/core/Log.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "battle/heroes/core/SkillAreaUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"

namespace Skill {

using namespace HeroCalls;

// ---- skill 0: cleanse and guard

std::vector<Unit::TemplateField> ThraldinSkill0::Fields() {
    return {{"TIME_READY_SKILL", &TIME_READY_SKILL}, {"TIME_SHOW_REGION", &TIME_SHOW_REGION},
            {"removeDebuffPrefab", &removeDebuffPrefab}, {"buffPrefab", &buffPrefab},
            {"regionEffect", &regionEffectId}};
}

// Starts three clocks: the release of the circles, the region effect and the cooldown watch. The
// cooldown field holds time earned by kills, not the skill's full cooldown, so it begins at 0.
void ThraldinSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    if (!mySkill || !myHero) return;
    myHero->SetTriggerAnim("skill0");
    isSkill = true;
    cooldown = 0;
    StartCooldown(mySkill->cooldown());
    watching_ = true;
    elapsed_ = 0;
    step_ = 0;
    if (auto* t = dynamic_cast<Thraldin*>(myHero)) t->PlaySkillVoice();
    readyIn_ = TIME_READY_SKILL;
    regionIn_ = TIME_SHOW_REGION;
    StartEndSkillCoroutine(2);
}

void ThraldinSkill0::ReadySkill0() {
    if (!mySkill || !myHero) return;
    auto* bullets = BulletSpawner::Instance();
    // Both circles go where he stands at release, not to the point given to PlaySkill.
    const engine::Vec3 at = myHero->Position();
    const float time = mySkill->time(), region = mySkill->region();
    // The cleanse: the allies it meets in its first 0.1 s lose their debuffs and refuse new ones.
    if (auto* cleanse = bullets ? bullets->GetBullet<RemoveDebuff>(removeDebuffPrefab) : nullptr) {
        cleanse->SetData(time, region, LayerConstants::ALLY_ONLY, at);
        cleanse->Init();
    } else {
        Log::Error("[Thraldin] no cleansing circle " + std::to_string(removeDebuffPrefab));
    }
    // A second cast ends the first one's guard before the new one starts.
    if (CircleBuff* old = circleBuff.Get()) old->Expire();
    circleBuff = engine::Ref<CircleBuff>();
    if (auto* guard = bullets ? bullets->GetBullet<CircleBuff>(buffPrefab) : nullptr) {
        engine::Ref<ThraldinSkill0> self(this);
        guard->SetData(time, region, mySkill->value(), mySkill->value(), LayerConstants::ALLY_ONLY, at, [self] {
            if (ThraldinSkill0* s = self.Get()) s->HandleOnComplete();
        });
        guard->Init();
        circleBuff = guard;
    } else {
        Log::Error("[Thraldin] no guard circle " + std::to_string(buffPrefab));
    }
    ListenOnce(myHero->OnKill, this, &ThraldinSkill0::HandleOnKill);
}

void ThraldinSkill0::ShowRegion() {
    auto* pool = EffectSpawner::Instance();
    if (BaseEffect* e = pool && mySkill ? pool->GetEffect(regionEffectId) : nullptr) {
        e->SetPosition(myHero->Position());
        e->SetSize(mySkill->region());
        e->Init();
    }
}

void ThraldinSkill0::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (isSkill && mySkill) cooldown += mySkill->time_per_time();
}

// Ends the counting of kills as well as the watch. Leaving the handler on OnKill would keep it
// called after the cooldown is over.
void ThraldinSkill0::StopWatch() {
    isSkill = false;
    watching_ = false;
    if (myHero) myHero->OnKill.Remove(CombatEvent::Handler::Bind(this, &ThraldinSkill0::HandleOnKill));
}

void ThraldinSkill0::Update() {
    float dt = Dt();
    if (readyIn_ >= 0 && (readyIn_ -= dt) < 0) ReadySkill0();
    if (regionIn_ >= 0 && (regionIn_ -= dt) < 0) ShowRegion();
    if (!watching_ || !mySkill || !myHero) return;
    // The cooldown watch runs in 0.3 s steps: each kill's earned time is taken off at the next one.
    step_ -= dt;
    if (step_ > 0) return;
    // Adding the step instead of setting it keeps the overshoot: at -0.02 the next step comes
    // after 0.28 s, so the watch does not drift behind the real cooldown.
    step_ += 0.3f;
    float full = mySkill->cooldown();
    if (elapsed_ > full || myHero->isDead || IsReady) {
        StopWatch();
        return;
    }
    elapsed_ += 0.3f;
    if (cooldown > 0) {
        // The earned time is moved into elapsed_ so that it is counted once. With a full cooldown
        // of 20, 6 s elapsed and 2 s earned, 12 s remain and elapsed_ becomes 8, which again adds
        // up to 20.
        float remaining = std::max(full - elapsed_ - cooldown, 0.0f);
        elapsed_ += cooldown;
        StartCooldown(remaining);
        cooldown = 0;
        // The button shows the new remaining time and is usable after it.
        if (auto* sb = myHero->SkillButtonUI()) sb->UpdateTimeCooldownRemain(remaining, full > 0 ? remaining / full : 0);
    }
}

void ThraldinSkill0::OnDisable() {
    // -1 marks a clock as idle, so a cast begun before the disable places no circles later.
    readyIn_ = regionIn_ = -1;
    StopWatch();
}

// ---- skill 1: slam

std::vector<Unit::TemplateField> ThraldinSkill1::Fields() {
    return {{"damageCircle", &damageCircleId}, {"stunCircle", &stunCircleId}, {"effect", &effectId},
            {"releaseDelay", &releaseDelay}};
}

void ThraldinSkill1::OnReadyMessage() {
    if (releaseIn_ >= 0) ReadySkill1();
}

void ThraldinSkill1::OnLevel(int /*level*/) {
    numberAttack = 1;
    if (IsReady && myHero) {
        ListenOnce(myHero->OnHeroDealDamageAttack, this, &ThraldinSkill1::HandleOnHeroDealDamageAttack);
    }
}

bool ThraldinSkill1::CheckCondition() {
    return BaseSkillHero::CheckCondition() && mySkill && float(numberAttack) >= mySkill->value();
}

// No cooldown is started here: the attack count, back at 0, has to reach the skill's value again
// before CheckCondition allows another slam.
void ThraldinSkill1::PlaySkill() {
    if (!myHero) return;
    myHero->SetTriggerAnim("passive0");
    numberAttack = 0;
    myHero->PlaySkillSound(1);
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

engine::Vec3 ThraldinSkill1::GetEffectPosition(BaseHero* hero) const {
    float dx = hero->movementModule.direction.x >= 0 ? 0.313f : -0.313f;
    return hero->Position() + engine::Vec3{dx, 0, 0};
}

void ThraldinSkill1::ReadySkill1() {
    releaseIn_ = -1;
    BaseHero* h = myHero;
    if (!h || !mySkill || h->isDead) return;
    h->Attack();
    // Read after the ordinary attack above, which can leave him without a live target; the slam
    // then lands at his own position.
    BaseUnit* t = h->target.Get();
    engine::Vec3 point = IsLiveUnit(t) ? t->Position() : h->Position();
    // Armor adds to the slam's damage: a roll of 50 with 20 armor makes 70 before any crit.
    float damage = RandomUtils::Range(h->minDamage, h->maxDamage) + h->armor;
    if (RandomUtils::Range(0, 100) < h->critChance) damage += damage * float(h->critChance) / 100.0f;
    float region = mySkill->region();
    auto* bullets = BulletSpawner::Instance();
    // The slam's circle strikes 0.1 s later; its roll is the one above.
    if (auto* circle = bullets ? bullets->GetBullet<DamageCircle>(damageCircleId) : nullptr)
        circle->Init(damage, region, DamageType::PHYSICS, AttackType::AOE, point, h, t, nullptr, 0.1f, false, nullptr,
                     LayerConstants::ENEMY_ONLY, false);
    // The heal is worked out from the rolled damage before the circle strikes, so the number of
    // enemies hit does not matter. With 70 damage and 0.1 life steal he regains 7.
    if (h->lifeSteal > 0)
        h->TakeDamage(-(damage * h->lifeSteal), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, h);
    if (auto* pool = EffectSpawner::Instance())
        if (BaseEffect* e = pool->GetEffect(effectId)) {
            e->SetPosition(GetEffectPosition(h));
            e->gameObject()->SetLocalScale({region, region});
            e->Init();
        }
    // Every live unit the stun circle meets 0.2 s later is stunned.
    if (auto* stun = bullets ? bullets->GetBullet<StunCircle>(stunCircleId) : nullptr)
        stun->Init(region, mySkill->time(), point, h, t, 0.2f);
}

void ThraldinSkill1::Update() {
    if (releaseIn_ >= 0 && (releaseIn_ -= Dt()) < 0) ReadySkill1();
}

// ---- skill 2: kill stacks

void ThraldinSkill2::Awake() {
    Unit::HeroSkill<ThraldinSkillData2>::Awake();
    if (!_killStackBar) _killStackBar = gameObject()->GetComponentInChildren<Unit::UI::StackBar>(true);
}

void ThraldinSkill2::ShowStacks(bool canStack) {
    if (auto* bar = _killStackBar.Get()) {
        bar->SetStack(_numberStack);
        bar->_isCanStack = canStack;
    }
}

void ThraldinSkill2::OnLevel(int /*level*/) {
    if (!IsReady || !myHero || !mySkill) return;
    ListenOnce(myHero->OnKill, this, &ThraldinSkill2::HandleOnKill);
    if (auto* t = dynamic_cast<Thraldin*>(myHero)) {
        ListenOnce(t->OnRevive, this, &ThraldinSkill2::HandleOnRevive);
        ListenOnce(t->OnGetKilled, this, &ThraldinSkill2::OnDead);
    }
    // The refunds use the amounts recorded when the bonus was applied, so they stay right even if
    // the new level has another ratio.
    RefundAttackSpeed();
    RefundLifeSteal();
    _numberStack = 0;
    if (auto* bar = _killStackBar.Get()) bar->_maxStack = mySkill->stack();
    ShowStacks(true);
}

// The old bonus comes off before the count changes, because the new one is worked out for the
// whole stack. At a ratio of 0.05, going from 2 to 3 stacks removes 0.10 life steal and adds 0.15.
// At the cap the same bonus is taken off and put back.
void ThraldinSkill2::StackKill() {
    if (!IsReady || !mySkill || !myHero || myHero->isDead) return;
    RefundAttackSpeed();
    RefundLifeSteal();
    _numberStack = std::min(_numberStack + 1, mySkill->stack());
    BonusAttackSpeed();
    BonusLifeSteal();
    ShowStacks(true);
}

// Negative because attackSpeed is an interval, where less is faster: 3 stacks at 0.05 with a
// maxAttackSpeed of 1.2 give -0.18.
float ThraldinSkill2::GetBonusAttackSpeedByKill() const {
    return mySkill && myHero ? -(_numberStack * mySkill->ratio() * myHero->maxAttackSpeed) : 0;
}

float ThraldinSkill2::GetBonusLifeStealByKill() const { return mySkill ? _numberStack * mySkill->ratio() : 0; }

void ThraldinSkill2::BonusAttackSpeed() {
    if (!myHero) return;
    float before = myHero->attackSpeed;
    myHero->attackSpeed = StatsUtils::ClampAttackSpeed(before + GetBonusAttackSpeedByKill());
    // Records the change that remained after the clamp, not the one asked for. If 0.5 should drop
    // by 0.3 but the clamp stops it at 0.4, -0.1 is stored and the refund returns to 0.5.
    attackSpeedApplied_ = myHero->attackSpeed - before;
    myHero->UpdateAttackAnimationSpeed();
}

void ThraldinSkill2::RefundAttackSpeed() {
    if (!myHero) return;
    // Exactly what the stacks took off, even where the interval's floor cut the bonus short.
    myHero->attackSpeed = StatsUtils::ClampAttackSpeed(myHero->attackSpeed - attackSpeedApplied_);
    attackSpeedApplied_ = 0;
    myHero->UpdateAttackAnimationSpeed();
}

void ThraldinSkill2::BonusLifeSteal() {
    if (!myHero) return;
    lifeStealApplied_ = GetBonusLifeStealByKill();
    myHero->lifeSteal += lifeStealApplied_;
    myHero->UpdateLifeStealEvent();
}

// Clearing the recorded amount makes a second refund harmless, as when a death is followed by
// OnDisable.
void ThraldinSkill2::RefundLifeSteal() {
    if (!myHero) return;
    myHero->lifeSteal -= lifeStealApplied_;
    lifeStealApplied_ = 0;
    myHero->UpdateLifeStealEvent();
}

// The bonuses go back at death, so stats set up anew by a revival are not reduced by a late
// refund. The count waits in the cache for HandleOnRevive.
void ThraldinSkill2::OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    RefundAttackSpeed();
    RefundLifeSteal();
    _numberStackCache = _numberStack;
    _numberStack = 0;
    ShowStacks(true);
}

// A failed revival forfeits the cached stacks. Otherwise the count must be restored before the two
// bonus calls, which compute from it.
void ThraldinSkill2::HandleOnRevive(bool isRevive) {
    if (!isRevive) {
        _numberStackCache = 0;
        return;
    }
    _numberStack = _numberStackCache;
    _numberStackCache = 0;
    BonusAttackSpeed();
    BonusLifeSteal();
    ShowStacks(true);
}

void ThraldinSkill2::OnDisable() {
    // Off the field: the stacks and their change go.
    RefundAttackSpeed();
    RefundLifeSteal();
    _numberStack = _numberStackCache = 0;
}

// ---- skill 3: rising again

std::vector<Unit::TemplateField> ThraldinSkill3::Fields() {
    return {{"rebornEffect", &rebornEffectId}};
}

void ThraldinSkill3::OnLevel(int /*level*/) {
    if (IsReady && myHero) {
        ListenOnce(myHero->OnGetKilled, this, &ThraldinSkill3::HandleOnGetKilled);
    }
}

bool ThraldinSkill3::CheckCondition() { return BaseSkillHero::CheckCondition() && myHero && myHero->isDead; }

void ThraldinSkill3::PlaySkill() {
    phase_ = 1;
    wait_ = 3;
}

void ThraldinSkill3::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (!IsReady || !mySkill) return;
    // The ratio is a percentage: at 30, a roll of 12 raises him and a roll of 45 does not.
    if (RandomUtils::Range(0.0f, 100.0f) < mySkill->ratio())
        PlaySkill();
    else if (auto* t = dynamic_cast<Thraldin*>(myHero))
        t->ThraldinRevive(false);
}

// Keeps experience and level across the callback, since setting the hero up anew could overwrite
// them. myHero must not be null; Update has checked it.
template <class F>
void ThraldinSkill3::ReviceCacheExp(F&& revive) {
    float exp = myHero->exp, up = myHero->exp_up_level;
    int level = myHero->level;
    revive();
    myHero->exp = exp;
    myHero->exp_up_level = up;
    myHero->level = level;
    // The button shows the level and experience he kept.
    if (auto* b = myHero->HeroButtonUI()) b->UpdateExpUpLevel();
}

// phase_ drives the revival: 0 is idle, 1 waits 3 s after the death, 2 hides him under the effect
// for 1.5 s, and 3 plays the birth animation on the next update. He is set up again about 4.5 s
// after he fell.
void ThraldinSkill3::Update() {
    if (phase_ == 0 || !myHero) return;
    if (phase_ == 3) {
        phase_ = 0;
        myHero->SetTriggerAnim("born");
        if (auto* t = dynamic_cast<Thraldin*>(myHero)) t->ThraldinRevive(true);
        return;
    }
    wait_ -= Dt();
    if (wait_ > 0) return;
    if (phase_ == 1) {
        // Something else has raised him during the wait, so this revival is dropped.
        if (!myHero->isDead) {
            phase_ = 0;
            return;
        }
        myHero->rendererOn = false;
        if (auto* pool = EffectSpawner::Instance())
            if (BaseEffect* e = pool->GetEffect(rebornEffectId)) {
                e->SetTime(1.5f);
                e->SetPosition(myHero->Position());
                e->Init();
            }
        phase_ = 2;
        wait_ = 1.5f;
        return;
    }
    myHero->PlaySkillSound(3);
    // Tested again because he could have been raised during the effect; setting him up a second
    // time would wipe his current effects.
    if (myHero->isDead)
        ReviceCacheExp([&] {
            // Up again where he fell: his stats and controls set up anew, with full health. The
            // effects of the life that ended go first, so none of them hands anything back later.
            myHero->timeReviveCurrent = 0;
            myHero->RemoveAllEffect();
            myHero->InitHero(true);
        });
    // Rising again refreshes the button skill too.
    if (auto* sb = myHero->SkillButtonUI()) sb->UpdateTimeCooldownRemain(0.2f, 0);
    phase_ = 3;
}

} // namespace Skill

void RegisterThraldinComponents() {
    Unit::RegisterHeroWithSkills<Thraldin, Skill::ThraldinSkill0, Skill::ThraldinSkill1, Skill::ThraldinSkill2, Skill::ThraldinSkill3>("Thraldin");
}
