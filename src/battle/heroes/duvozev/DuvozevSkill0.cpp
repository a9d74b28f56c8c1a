// Duvozev's shape-shift: the button skill that turns him into a wolfman and back.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/ListenOnce.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/duvozev/Duvozev.h"
#include "data/skills/DuvozevSkillData.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/StatsUtils.h"

namespace Skill {

using namespace HeroCalls;

namespace {
// Replaces a list only when the key holds an array; otherwise the default stays. Entries of the
// wrong type are skipped and later ones move up, so ["x", 0.8] read as floats gives {0.8}, which
// PerForm then uses for both forms. An array with no usable entry empties the list.
template <class T>
void ReadList(const nlohmann::json& f, const char* k, std::vector<T>& into) {
    auto it = f.find(k);
    if (it == f.end() || !it->is_array()) return;
    std::vector<T> out;
    for (auto& v : *it) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (v.is_string()) out.push_back(v.get<std::string>());
        } else if (v.is_number()) {
            out.push_back(v.get<T>());
        }
    }
    into = std::move(out);
}
} // namespace

void DuvozevSkill0::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    ReadList(f, "skillIcons", _skillIcons);
    ReadList(f, "animationTimes", _animationTimes);
    Unit::ReadTemplateFields(f, {{"skillSound", &_skillSound}, {"humanSound", &_humanSound},
        {"wereWolfSound", &_wereWolfSound}, {"immuneEffect", &immuneEffect}, {"transformEffect", &transformEffect}});
}

void DuvozevSkill0::Awake() {
    OnMessage("ShowTransformEffect", [this] { ShowTransformEffect(); });
}

void DuvozevSkill0::OnDisable() { EndAll(); }

void DuvozevSkill0::OnRecord() {
    _isTransform = false;
}

void DuvozevSkill0::OnLevel(int /*level*/) {
    // The cast gives null when the owner is not a Duvozev, so the methods that use the pointer
    // test it first.
    _duvozev = dynamic_cast<Duvozev*>(myHero);
}

void DuvozevSkill0::Initialize() {
    // Wired whenever it is learned: a life that starts during the cooldown needs it as much.
    if (!IsLearned() || !myHero) return;
    _duvozev = dynamic_cast<Duvozev*>(myHero);
    ListenOnce(myHero->OnAttack, this, &DuvozevSkill0::OnAttack);
    ListenOnce(myHero->OnGetKilled, this, &DuvozevSkill0::OnGetKilled);
}

// A transformation under way blocks the button by itself, even if a short cooldown has already
// ended.
bool DuvozevSkill0::CheckCondition() { return IsReady && !_isTransform && myHero && myHero->CheckCanUseSkill(); }

Unit::SkillButtonData DuvozevSkill0::GetSkillButtonData() const {
    Unit::SkillButtonData d;
    d.stack = 1;
    d.time_stack = 0;
    d.cooldown = mySkill && Level >= 0 ? mySkill->cooldown() : 0;
    return d;
}

// Starts the change only: the form flips when the scheduled Transform runs. Until then attacks and
// moving back stay switched off, and either Transform or EndAll must switch them on again.
void DuvozevSkill0::PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(position, targets);
    _duvozev = dynamic_cast<Duvozev*>(myHero);
    if (!_duvozev || !mySkill || !IsLearned() || _isTransform) return;
    // The form he is leaving. It picks the animation time, the sounds and the button image below,
    // so it is read once before anything changes.
    const Unit::DuvozevState f = _duvozev->GetHeroForm();
    const float time = Unit::PerForm(_animationTimes, f, 1.0f);
    _duvozev->attackModule.SetCanListenAttack(false);
    _duvozev->movementModule.SetCheckMoveBack(false);
    _duvozev->SetTriggerAnim("skill0");
    _duvozev->soundModule.PlaySound(Unit::SoundType::SKILL0);
    StartCooldown(mySkill->cooldown());
    Scheduler().Invoke(this, &DuvozevSkill0::Transform, time);
    _isTransform = true;
    // The protective effect lasts exactly as long as the transformation. If the pool has none to
    // give, the change goes on without it.
    if (auto* pool = EffectSpawner::Instance())
        if (auto* e = pool->GetEffect<DynamicEffect>(immuneEffect)) {
            e->SetData(time, _duvozev->Position(), _duvozev, 1, false);
            e->Init();
        }
    StartEndSkillCoroutine(2);
    if (auto* sm = SoundManager::Instance()) {
        if (f == Unit::DuvozevState::HUMAN) {
            if (!_skillSound.empty()) sm->PlayVoiceSound(_skillSound);
            if (!_humanSound.empty()) sm->PlaySound(_humanSound);
        } else if (!_wereWolfSound.empty()) {
            sm->PlaySound(_wereWolfSound);
        }
    }
    // The icon changes as the transformation begins: leaving human form (0) shows icon 0, the
    // wolfman's, and leaving wolfman form (1) shows icon 1.
    SetButtonImage(size_t(f));
}

void DuvozevSkill0::SetButtonImage(size_t index) {
    // A skin with too few icons leaves the button's present image alone.
    if (!myHero || index >= _skillIcons.size()) return;
    if (auto* button = myHero->SkillButtonUI()) button->SetImage(_skillIcons[index]);
}

void DuvozevSkill0::ShowTransformEffect() {
    // The animation message can arrive after the change was ended by his death or removal; the
    // flag then keeps the effect from showing.
    if (!myHero || !_isTransform) return;
    auto* pool = EffectSpawner::Instance();
    if (!pool || transformEffect < 0) return;
    if (BaseEffect* e = pool->GetEffect(transformEffect)) e->Init(myHero->Position());
}

void DuvozevSkill0::Transform() {
    if (!_duvozev || _duvozev->isDead || !_isTransform) return;
    // The form must flip first, because the test below reads the new form to choose between giving
    // the frenzy and taking every bonus back.
    _duvozev->Transform();
    _isTransform = false;
    _duvozev->attackModule.SetCanListenAttack(true);
    _duvozev->movementModule.SetCheckMoveBack(true);
    if (_duvozev->GetHeroForm() == Unit::DuvozevState::WOLFMAN)
        BuffTransformState();
    else
        Refund();
}

void DuvozevSkill0::BuffTransformState() {
    if (!_duvozev || !mySkill) return;
    _statePercent = 1;
    _duvozev->IsRun = true;
    _isBonusDamageBaseOnHp = true;
    ApplyBonus();
    // The timer moves him from the full bonus to the smaller one. Refund cancels it, so a return
    // to human form before it fires cannot leave a human with the wolfman's passive bonus.
    Scheduler().Invoke(this, &DuvozevSkill0::EndTransformStateBuff, mySkill->effectTime());
}

void DuvozevSkill0::EndTransformStateBuff() {
    // The full bonus goes before the smaller one is worked out, since ApplyBonus takes its shares
    // from the current stats. With damage 100, a bonus of 0.5 and a reduction of 0.6, he goes from
    // 150 back to 100, then to 120; without the refund the share would be taken from 150 and added
    // on top.
    Refund();
    BonusPassive();
}

void DuvozevSkill0::BonusPassive() {
    if (!mySkill) return;
    _statePercent = 1 - mySkill->expiredReduce();
    ApplyBonus();
}

void DuvozevSkill0::ApplyBonus() {
    if (!_duvozev || !mySkill) return;
    Duvozev& d = *_duvozev;
    const float p = _statePercent;
    const float a = mySkill->attackBonus();
    BonusAttack(a * d.minDamage * p, a * d.maxDamage * p);
    // attackSpeed is the interval between attacks, so the bonus is negative. An increase of 0.25
    // on an interval of 1.2 asks for -0.3, giving 0.9 if no limit is met.
    const float i = StatsUtils::GetAttackSpeedIncrease(mySkill->attackSpeedBonus() * p);
    BonusAttackSpeed(-i * d.attackSpeed);
    BonusMovementSpeed(mySkill->movementSpeedBonus() * d.moveSpeed * p);
}

// Each bonus is clamped when it is given (damage at least 1, attack interval within its limits,
// move speed at least 0.1) and what was actually added is kept, so that it is taken back exactly.
void DuvozevSkill0::BonusAttack(float bMin, float bMax) {
    if (!_duvozev) return;
    // The helper returns the part of the bonus that may be added, and the same amount goes to the
    // stat and to the running total. Adding the unclamped value to either one would make Refund
    // leave a remainder.
    float m = StatsUtils::GetBonusDamageClaim(bMin, _duvozev->minDamage);
    _duvozev->minDamage += m;
    _attackMinBonus += m;
    float M = StatsUtils::GetBonusDamageClaim(bMax, _duvozev->maxDamage);
    _duvozev->maxDamage += M;
    _attackMaxBonus += M;
}

void DuvozevSkill0::BonusAttackSpeed(float b) {
    if (!_duvozev) return;
    float s = StatsUtils::GetClampBonusAttackSpeed(b, _duvozev->attackSpeed);
    _duvozev->attackSpeed += s;
    _attackSpeedBonus += s;
    // The animation speed follows the interval, so it is refreshed after each change.
    _duvozev->UpdateAttackAnimationSpeed();
}

void DuvozevSkill0::BonusMovementSpeed(float b) {
    if (!_duvozev) return;
    float s = StatsUtils::GetClampBonusMoveSpeed(b, _duvozev->moveSpeed);
    _duvozev->moveSpeed += s;
    _movementSpeedBonus += s;
}

// Can be called repeatedly: the totals are zeroed at the end, so a second call subtracts nothing.
// It also ends the run animation and the extra damage from health, which belong to the full frenzy
// only.
void DuvozevSkill0::Refund() {
    // Ends the bonuses only: a transformation under way goes on (a short cooldown can let the
    // full buff end inside the next transformation).
    Scheduler().CancelInvoke(this, &DuvozevSkill0::EndTransformStateBuff);
    if (_duvozev) {
        _duvozev->IsRun = false;
        // Taken back exactly as added, whatever else changed these stats meanwhile.
        _duvozev->minDamage -= _attackMinBonus;
        _duvozev->maxDamage -= _attackMaxBonus;
        _duvozev->attackSpeed -= _attackSpeedBonus;
        _duvozev->moveSpeed -= _movementSpeedBonus;
        if (_attackSpeedBonus != 0) _duvozev->UpdateAttackAnimationSpeed();
    }
    _isBonusDamageBaseOnHp = false;
    _attackMinBonus = _attackMaxBonus = _attackSpeedBonus = _movementSpeedBonus = 0;
}

void DuvozevSkill0::EndAll() {
    Scheduler().CancelInvoke(this, &DuvozevSkill0::Transform);
    // Attacks and moving back are restored only if this skill's own transformation had switched
    // them off; the howl uses the same switches. The form itself is not changed here.
    if (_isTransform && _duvozev) {
        _duvozev->attackModule.SetCanListenAttack(true);
        _duvozev->movementModule.SetCheckMoveBack(true);
    }
    _isTransform = false;
    Refund();
}

void DuvozevSkill0::OnAttack(float, DamageType, AttackType, BaseUnit* attacker, BaseUnit* target) {
    // Extra damage from the target's health while the full buff runs, after the hit itself.
    if (!_isBonusDamageBaseOnHp || !mySkill || !_duvozev || !Alive(target)) return;
    // The share is of maximum health, not of what is left: 0.02 against a target with 2000 gives
    // 40, however wounded it is.
    float v = target->maxHealth * mySkill->damageBonusBaseOnTargetHp();
    if (v <= 0) return;
    AttackType kind = _duvozev->attackModule.AttackTypeUnit;
    target->EventTakeDamage(v, DamageType::PHYSICS, kind, attacker, target);
    if (IsLiveUnit(attacker)) attacker->EventDealDamage(v, DamageType::PHYSICS, kind, attacker, target);
}

void DuvozevSkill0::OnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    EndAll();
    // Icon 1 is the human one, set whichever form he died in.
    SetButtonImage(1);
}

} // namespace Skill
