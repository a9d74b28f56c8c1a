/*
 * Runs Ruve's attacks and her four skills. Skills 0, 1 and 3 split a cast in two: PlaySkill starts
 * the animation, the cooldown and a delay, and a release step does the work later, unless she has
 * died by then. Skill 2 has no cast: it scans for allies while she lives and records the bonus
 * given to a unit so that it can be taken back. The skills meet in two places: the unit's update
 * starts skill 1 while she idles, and skill 3's hits shorten the cooldown kept by skill 0.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/ruve/Ruve.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/StartGameData.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/projectiles/ThrownBullets.h"
#include "battle/core/bullets/status/HealingEffect.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "battle/heroes/core/SkillAreaUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

namespace {
// Gives null when there is no pool, the id is negative or the pool has nothing to hand out, so a
// missing effect costs the visual and leaves the skill's own work untouched.
BaseEffect* ShowEffect(int id, engine::Vec3 at, float time, float size) {
    auto* pool = EffectSpawner::Instance();
    BaseEffect* e = pool && id >= 0 ? pool->GetEffect(id) : nullptr;
    if (!e) return nullptr;
    e->SetData(time, at, false, size);
    e->Init();
    return e;
}
} // namespace

// ---- the unit

void Ruve::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"bullet", &bulletId}, {"meleeEffect", &meleeEffectId}});
}

void Ruve::Start() {
    BaseHero::Start();
    // One of each object her skills take most, ready before the first cast.
    if (auto* pool = EffectSpawner::Instance())
        for (int id : {110, 113, 111, 114, 116, 115})
            if (BaseEffect* e = pool->GetEffect(id)) pool->PushEffect(e);
}

engine::Vec3 Ruve::FirePoint() const {
    return Position() + engine::Vec3{movementModule.IsFlip() ? 0.192f : -0.192f, 0.724f, 0};
}

void Ruve::AttackRange() { ShootBallAtRangedTarget(bulletId, FirePoint()); }

void Ruve::Attack() {
    BaseHero::Attack();
    ShowEffectAtTarget(meleeEffectId);
}

// Tries the idle heal twice a second. The timer is set again before the checks, so a failed try
// also waits 0.5 s.
void Ruve::UpdateManually() {
    BaseHero::UpdateManually();
    if (timeUpdateSkillCurrent > 0) {
        timeUpdateSkillCurrent -= Dt();
        return;
    }
    timeUpdateSkillCurrent = 0.5f;
    if (myState != StateUnit::IDLE && myState != StateUnit::RALLY) return;
    Unit::BaseSkillHero* heal = skillModule.GetSkill(1);
    if (heal && !target.Get() && skillModule.IsPlaySkillFinish && canAttack && heal->CheckCondition()) heal->PlaySkill();
}

// ---- skills

namespace Skill {

// skill 0: the blessing

void RuveSkill0::OnLevel(int level) {
    if (mySkill && level >= 0) range = mySkill->Range();
}

// The point is kept in position because the blessing needs it 1.06 s later. The cooldown runs from
// the cast, so a Ruve who dies before the blessing has still spent it.
void RuveSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    if (!myHero || !mySkill) return;
    position = p;
    myHero->SetTriggerAnim("skill0");
    Scheduler().Invoke(this, &RuveSkill0::IEReadySkill0, TIME_READY_SKILL);
    Scheduler().Invoke(this, &RuveSkill0::IEReadySkill0Buff, TIME_READY_IMMORTAL);
    SetRemainingCooldown(mySkill->cooldown());
    myHero->soundModule.PlaySound(Unit::SoundType::VOICE_SKILL0);
    myHero->soundModule.PlaySound(Unit::SoundType::SKILL0);
}

// Sets both clocks together: the base skill's cooldown and remaining_, which skill 3 reads.
// StartCooldown alone would leave remaining_ at the old time.
void RuveSkill0::SetRemainingCooldown(float value) {
    remaining_ = value;
    StartCooldown(value);
}

void RuveSkill0::IEReadySkill0() {
    if (!myHero) return;
    StartEndSkillCoroutine(2);
    ShowEffect(111, myHero->Position(), 2, 1);
}

// Searches the heroes selected for the battle and picks the dead ones. Distance is taken in x and
// y and must be below AOE: with a radius of 2, a hero 1.2 and 1.5 away (1.92) rises, one exactly 2
// away does not.
void RuveSkill0::CheckReviveHero(engine::Vec3 at) {
    auto* spawner = HeroSpawner::Instance();
    if (!spawner || !mySkill) return;
    for (int id : Gameplay::StartGameData::selectedHeroes) {
        BaseHero* h = spawner->GetHeroActive(id);
        if (!IsLiveUnit(h) || h == myHero || !h->isDead || !h->IsRealHero()) continue;
        engine::Vec3 p = h->Position();
        if (std::hypot(p.x - at.x, p.y - at.y) < mySkill->AOE()) h->Revive();
    }
}

// units is emptied so that allies blessed by the last cast can be blessed again. The revival must
// come before the allies are collected, or those it raises would be missed.
void RuveSkill0::IEReadySkill0Buff() {
    if (!myHero || !mySkill || myHero->isDead) return;
    units.clear();
    CheckReviveHero(position);
    // Every ally inside the circle is blessed, the heroes just revived too.
    for (BaseUnit* u : Unit::SkillArea::Allies(position, mySkill->AOE())) HandleInRange(u);
    ShowEffect(87, position, 0.2f, mySkill->AOE());
}

// Blesses a unit at most once per cast: units remembers who was served, and a second call for the
// same one returns early.
void RuveSkill0::HandleInRange(BaseUnit* u) {
    if (!Alive(u) || !u->gameObject()->activeInHierarchy() || !mySkill) return;
    for (auto& h : units)
        if (h.Get() == u) return;
    units.emplace_back(u);
    float d = mySkill->Duration();
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (auto* e = pool->GetEffect<ImmortalEffect>(IMMORTAL_EFFECT)) {
        e->SetData(d, position, u, 1, false);
        e->Init();
    }
    ShowEffect(110, u->Position(), d, 1);
    if (auto* e = pool->GetEffect<AffectStatEffect>(113)) {
        e->SetAffectData(mySkill->BonusAtkPercent(), true, myHero, u, DynamicEffect::EFFECT_TYPE::ATTACK_DAMAGE,
                         StatType::DAMAGE, true, d);
        e->Init();
    }
    if (auto* e = pool->GetEffect<AffectStatEffect>(113)) {
        e->SetAffectData(mySkill->BonusLifeSteal(), true, myHero, u, DynamicEffect::EFFECT_TYPE::LIFE_STEAL,
                         StatType::LIFE_STEAL, true, d);
        e->Init();
    }
}

void RuveSkill0::Update() {
    if (remaining_ > 0) remaining_ = std::max(remaining_ - Dt(), 0.0f);
}

// Drops both pending steps; otherwise a cast begun earlier would still bless allies after she is
// disabled.
void RuveSkill0::OnDisable() {
    Scheduler().CancelInvoke(this, &RuveSkill0::IEReadySkill0);
    Scheduler().CancelInvoke(this, &RuveSkill0::IEReadySkill0Buff);
}

// skill 1: the heal

void RuveSkill1::OnReadyMessage() {
    if (releaseIn_ >= 0) IEReadySkill1();
}

// Her own health counts only when someone else is in the list, since an empty list is refused
// first. With a limit of 0.5, a unit at 400 of 1000 health (0.4) calls for the heal and one at 500
// does not.
bool RuveSkill1::CheckHealthCondition(const std::vector<BaseUnit*>& list) const {
    if (list.empty() || !mySkill || !myHero) return false;
    float limit = mySkill->HealthPercentCondition();
    if (myHero->maxHealth > 0 && myHero->health / myHero->maxHealth < limit) return true;
    for (BaseUnit* u : list)
        if (u->maxHealth > 0 && u->health / u->maxHealth < limit) return true;
    return false;
}

bool RuveSkill1::CheckCondition() {
    if (!IsReady || !mySkill || !myHero) return false;
    std::vector<BaseUnit*> around;
    for (BaseUnit* u : Unit::SkillArea::Allies(myHero->Position(), mySkill->AOE()))
        if (u != myHero) around.push_back(u);
    return CheckHealthCondition(around);
}

void RuveSkill1::PlaySkill() {
    if (!myHero || !mySkill) return;
    myHero->animationModule.SetTriggerAnimation("skill1");
    StartCooldown(mySkill->cooldown());
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
    myHero->soundModule.PlaySound(Unit::SoundType::SKILL1);
}

// Heals by dealing negative damage to the allies in reach at the moment of release. The percentage
// part comes from Ruve's maximum health, not the target's: 100 flat plus 2000 * 0.05 gives 200 to
// each.
void RuveSkill1::IEReadySkill1() {
    releaseIn_ = -1;
    if (!myHero || !mySkill || myHero->isDead) return;
    float heal = mySkill->HpHealAmount() + myHero->maxHealth * mySkill->BonusHpHealAmount();
    for (BaseUnit* u : Unit::SkillArea::Allies(myHero->Position(), mySkill->AOE())) {
        u->TakeDamage(-heal, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, u);
        ShowEffect(healEffectId, u->Position(), 1, 1);
    }
}

void RuveSkill1::Update() {
    if (releaseIn_ >= 0 && (releaseIn_ -= Dt()) < 0) IEReadySkill1();
}

// skill 2: the crit aura

void RuveSkill2::Awake() {
    myRange.enabled = false;
    auraSkillGo = gameObject()->FindChild(auraSkillName);
    if (!auraSkillGo) Log::Warning("[Ruve] no aura object \"" + auraSkillName + "\" on the hero; the aura is not drawn");
    ShowAura(false);
}

void RuveSkill2::ShowAura(bool shown) {
    if (auraSkillGo) auraSkillGo->SetActive(shown);
}

bool RuveSkill2::AuraShown() const { return auraSkillGo && auraSkillGo->activeSelf(); }

// Bonuses already given are taken back first, by their recorded amounts, because mySkill may now
// hold other numbers.
void RuveSkill2::OnLevel(int /*level*/) {
    RemoveAll();
    if (!IsReady || !myHero || !mySkill) {
        myRange.SetActive(false);
        ShowAura(false);
        return;
    }
    myRange.SetActive(true);
    myRange.SetRange(mySkill->AOE());
    // Both callbacks test self before touching a member, so a call after the skill is destroyed
    // does nothing. Despite the name EnemyInRange, the units passed are allies: Update feeds the
    // range with them.
    engine::Ref<RuveSkill2> self(this);
    myRange.EnemyInRange = [this, self](BaseUnit* u) {
        if (!self || !Alive(u)) return;
        AffectStats(u);
        ListenOnce(u->OnGetKilled, this, &RuveSkill2::HandleUnitOnGetKilled);
        ShowEffect(116, u->Position(), 0, 1);
    };
    myRange.EnemyOutRange = [this, self](BaseUnit* u) {
        if (self) TakeOff(u);
    };
    ListenOnce(myHero->OnGetKilled, this, &RuveSkill2::HandleOnGetKilled);
    ListenOnce(myHero->OnHeroInit, this, &RuveSkill2::HandleOnHeroInit);
    ShowAura(true);
}

bool RuveSkill2::CheckCondition() { return IsReady && !myRange.list.empty(); }

// A second call for a unit replaces its bonus instead of stacking, as the recorded amount comes
// off before the new one goes on. The chance is cut to a whole number both ways: 0.125 becomes
// 12.5, adds 12 and later removes 12.
void RuveSkill2::AffectStats(BaseUnit* u) {
    if (!u || !mySkill) return;
    float c = mySkill->BonusCritChance() * 100;
    if (auto it = mapCritRate.find(u); it != mapCritRate.end()) u->critChance -= int(it->second);
    u->critChance += int(c);
    mapCritRate[u] = c;
    float d = mySkill->BonusCritDamage();
    if (auto it = mapCritDamage.find(u); it != mapCritDamage.end()) u->critDamage -= it->second;
    u->critDamage += d;
    mapCritDamage[u] = d;
}

// The maps hold plain pointers, so a unit's stats are touched only if IsLiveUnit accepts it, while
// its entries are erased either way. A unit without entries keeps its stats, so repeated calls do
// no harm.
void RuveSkill2::TakeOff(BaseUnit* u) {
    if (auto it = mapCritRate.find(u); it != mapCritRate.end()) {
        if (IsLiveUnit(u)) u->critChance -= int(it->second);
        mapCritRate.erase(it);
    }
    if (auto it = mapCritDamage.find(u); it != mapCritDamage.end()) {
        if (IsLiveUnit(u)) u->critDamage -= it->second;
        mapCritDamage.erase(it);
    }
    if (IsLiveUnit(u)) {
        u->RemoveEffect(116);
        u->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &RuveSkill2::HandleUnitOnGetKilled));
    }
}

void RuveSkill2::RemoveAll() {
    // The units are copied out first because TakeOff erases from the maps, which would break a
    // loop running over them.
    std::vector<BaseUnit*> held;
    for (auto& [u, v] : mapCritRate) held.push_back(u);
    for (auto& [u, v] : mapCritDamage)
        if (!mapCritRate.count(u)) held.push_back(u);
    for (BaseUnit* u : held) TakeOff(u);
    mapCritRate.clear();
    mapCritDamage.clear();
    myRange.Clear(false);
}

void RuveSkill2::HandleOnHeroInit() {
    if (!IsReady || !myHero) {
        ShowAura(false);
        return;
    }
    ShowAura(true);
    myRange.SetActive(true);
    // Update's scan leaves her out, so her own crit bonus is put on here.
    AffectStats(myHero);
}

void RuveSkill2::HandleUnitOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
    TakeOff(victim);
    myRange.Remove(victim);
}

void RuveSkill2::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    // Her death ends the aura: every unit, her own self too, gives back what it received.
    RemoveAll();
    myRange.SetActive(false);
    ShowAura(false);
}

void RuveSkill2::Update() {
    if (!IsReady || !myHero || myHero->isDead || !mySkill || !myRange.enabled) return;
    std::vector<BaseUnit*> allies;
    for (BaseUnit* u : Unit::SkillArea::Allies(myHero->Position(), mySkill->AOE() + 1))
        if (u != myHero) allies.push_back(u);
    myRange.Scan(myHero->Position(), allies);
}

void RuveSkill2::OnDisable() {
    RemoveAll();
    ShowAura(false);
}

// skill 3: the ball

void RuveSkill3::OnReadyMessage() {
    if (releaseIn_ >= 0) IEReadySkill3();
}

bool RuveSkill3::CheckCondition() { return IsReady && myHero && myHero->target.Get(); }

engine::Vec3 RuveSkill3::GetSkillPosition(BaseUnit* enemy, float t) const {
    if (!enemy) return myHero ? myHero->Position() : engine::Vec3{};
    engine::Vec3 p = enemy->GetFuturePosition(t);
    return {p.x, p.y, p.y / 10};
}

void RuveSkill3::PlaySkill() {
    if (!myHero || !mySkill) return;
    myHero->SetTriggerAnim("skill3");
    // The slow grows with her maximum health, and above 1 it becomes a stun with its own duration.
    // With 0.3 base, 0.1 bonus and 1000 as the health divisor, 2000 health gives 0.5, a slow, and
    // 8000 gives 1.1, a stun. The divisor is held at 1 or more so that zero data cannot divide.
    ratio = mySkill->SlowPercent() +
            mySkill->SlowPercentBonus() * (myHero->maxHealth / std::max(mySkill->HpForSlowPercent(), 1.0f));
    isStun = ratio > 1;
    time = isStun ? mySkill->EnhanceDuration() : mySkill->Duration();
    countReduceCooldown = 0;
    BaseUnit* t = myHero->target.Get();
    // The landing point is fixed at the cast; ball, circle and impact effect all use it, so a
    // later change of target does not move the strike.
    position = GetSkillPosition(dynamic_cast<BaseEnemy*>(t) ? t : nullptr, 0.5f);
    StartCooldown(mySkill->cooldown());
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

void RuveSkill3::IEReadySkill3() {
    releaseIn_ = -1;
    if (!myHero || myHero->isDead) return;
    auto* spawner = BulletSpawner::Instance();
    if (auto* ball = spawner ? spawner->GetBullet<ParabolBallBullet>(BALL) : nullptr) {
        auto* ruve = dynamic_cast<Ruve*>(myHero);
        engine::Vec3 start = myHero->Position() + (ruve ? ruve->FirePoint() : engine::Vec3{});
        engine::Ref<RuveSkill3> self(this);
        ball->Init(TIME_FLY, TIME_FLY, start, position, nullptr,
                   [self](void*) {
                       if (self) self->HandleOnFlyFinish();
                   },
                   LayerConstants::DEFAULT);
    }
    myHero->soundModule.PlaySound(Unit::SoundType::SKILL3, 0);
}

// Her death during the flight does not stop the strike. The circle reports its hits to
// HandleDealDamage, and its completion callback turns their count into cooldown, so the count has
// to be full before HandleOnComplete runs.
void RuveSkill3::HandleOnFlyFinish() {
    if (!myHero || !mySkill) return;
    auto* spawner = BulletSpawner::Instance();
    if (auto* circle = spawner ? spawner->GetBullet<DamageCircle>(DAMAGE_CIRCLE) : nullptr) {
        engine::Ref<RuveSkill3> self(this);
        circle->Init(mySkill->Damage(), mySkill->AOE(), mySkill->DamageType(), AttackType::AOE, position, myHero,
                     nullptr,
                     [self](BaseUnit* u) {
                         if (self) self->HandleDealDamage(u);
                     },
                     0, false,
                     [self] {
                         if (self) self->HandleOnComplete();
                     },
                     LayerConstants::ENEMY_ONLY, false);
    }
    ShowEffect(impactEffectId, position, 1, mySkill->AOE());
    myHero->soundModule.PlaySound(Unit::SoundType::SKILL3, 1);
}

void RuveSkill3::HandleOnComplete() {
    if (mySkill) ReduceCooldown(mySkill->CooldownReductionPerHit() * float(countReduceCooldown));
}

// Counted before the Alive test, so an enemy killed by the strike still shortens the cooldown.
// Three hits at 0.5 s each take off 1.5 s.
void RuveSkill3::HandleDealDamage(BaseUnit* enemy) {
    ++countReduceCooldown;
    if (!Alive(enemy)) return;
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (!isStun) {
        if (auto* s = pool->GetEffect<SlowEffect>(19)) {
            s->SetSlowData(ratio * 100, time, enemy);
            s->Init();
        }
    } else if (auto* s = pool->GetEffect<StunEffect>(12)) {
        s->SetStunData(time, enemy->Position(), false, enemy, 1);
        s->Init();
    }
}

// Shortens skill 0's wait, but not below 0.2 s: 10 s less 3 leaves 7, and 1 s less 3 leaves 0.2.
// The skill's clocks and the button get the same number; with a full cooldown of 20 the button's
// fraction is 7 / 20 = 0.35.
void RuveSkill3::ReduceCooldown(float reduce) {
    if (reduce <= 0 || !myHero || myHero->isDead) return;
    auto* s0 = dynamic_cast<RuveSkill0*>(myHero->skillModule.GetSkillCurrent());
    if (!s0 || s0->IsReady) return;
    float remaining = s0->RemainingCooldown();
    if (remaining <= 0.2f) return;
    float next = std::max(remaining - reduce, 0.2f);
    s0->SetRemainingCooldown(next);
    float full = s0->mySkill ? s0->mySkill->cooldown() : 0;
    if (auto* sb = myHero->SkillButtonUI()) sb->UpdateTimeCooldownRemain(next, full > 0 ? next / full : 0);
}

void RuveSkill3::Update() {
    float dt = Dt();
    if (releaseIn_ >= 0 && (releaseIn_ -= dt) < 0) IEReadySkill3();
}

} // namespace Skill

void RegisterRuveComponents() {
    Unit::RegisterHeroWithSkills<Ruve, Skill::RuveSkill0, Skill::RuveSkill1, Skill::RuveSkill2, Skill::RuveSkill3>("Ruve");
}
