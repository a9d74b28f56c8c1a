/*
 * Changes a unit's stats for a time and takes the same amounts back. The stat effects work out
 * their changes as plain numbers, add them once DynamicEffect::Init() has left isAcceptable true,
 * and subtract those stored numbers in Expire() while the effect is still attached. Because
 * numbers and not ratios are stored, effects on the same stat can overlap and end in different
 * orders. The per-attack bonuses leave the stats alone: they listen to their unit's OnAttack event
 * and add a further hit.
 */
#include "battle/core/effects/stats/StatEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"

namespace {
bool LiveTarget(BaseUnit* u) { return u && !u->IsDeath(); }

void ReadMultiple(const nlohmann::json& f, bool& out) {
    TemplateReads::Read(f, "isMultiple", out);
}

void RetimeAttack(BaseUnit& unit) {
    // Units that do not implement the interface are skipped; their attack speed still changes.
    if (auto* u = dynamic_cast<IUpdateAttackAnimationSpeed*>(&unit)) u->UpdateAttackAnimationSpeed();
}

// A stat of the unit and the amount an effect adds to it (negative lowers it). Each effect below
// lists its amounts once: they are added when it is accepted and taken back when it ends.
using StatShift = std::pair<float BaseUnit::*, float>;

template <size_t N>
void ShiftStats(BaseUnit& unit, const std::array<StatShift, N>& shifts, float sign) {
    // A sign of 1 applies the table and -1 takes it back: an armour bonus of 5 gives +5, later -5.
    for (const auto& [stat, amount] : shifts) unit.*stat += sign * amount;
}

std::array<StatShift, 2> Shifts(const ArmorUpEffect& e) {
    // The tables are rebuilt from the effect's fields at each call, so those fields must keep
    // their values from Init() to Expire().
    return {{{&BaseUnit::armor, e.armorBonus}, {&BaseUnit::resistance, e.resisBonus}}};
}

std::array<StatShift, 7> Shifts(const BerserkEffect& e) {
    // Attack speed behaves as the time one attack takes, so rage lowers it; the damage bonuses are
    // added and the penalties subtracted.
    return {{{&BaseUnit::minDamage, e.damageBonus},
             {&BaseUnit::maxDamage, e.damageBonus},
             {&BaseUnit::minRangedDamage, e.rangeDamageBonus},
             {&BaseUnit::maxRangedDamage, e.rangeDamageBonus},
             {&BaseUnit::attackSpeed, -e.speedBonus},
             {&BaseUnit::armor, -e.armorPenalty},
             {&BaseUnit::resistance, -e.resistPenalty}}};
}

std::array<StatShift, 4> Shifts(const WeakenEffect& e) {
    return {{{&BaseUnit::minDamage, -e.damageMinReduce},
             {&BaseUnit::maxDamage, -e.damageMaxReduce},
             {&BaseUnit::minRangedDamage, -e.rangedMinDamageReduce},
             {&BaseUnit::maxRangedDamage, -e.rangeMaxDamageReduce}}};
}
} // namespace

// ---- AffectStatEffect

void AffectStatEffect::ReadFields(const nlohmann::json& f) {
    DynamicEffect::ReadFields(f);
    ReadMultiple(f, _isMultiple);
}

void AffectStatEffect::SetAffectData(float v, bool pct, BaseUnit* by, BaseUnit* unit, EFFECT_TYPE effectType,
                                     StatType stat, bool increase, float t) {
    value = v;
    isPercent = pct;
    shooter = by;
    target = unit;
    myType = effectType;
    statType = stat;
    isIncrease = increase;
    // Kept beside liveTime because Init() schedules the end from `time`.
    time = t;
    liveTime = t;
}

void AffectStatEffect::PoolReset() {
    DynamicEffect::PoolReset();
    affectValue = minDamageValue = maxDamageValue = minRangeDamageValue = maxRangeDamageValue = 0;
    shooter.Reset();
}

bool AffectStatEffect::CheckCanAddAffect(BaseUnit* unit) { return LiveTarget(unit); }

void AffectStatEffect::HandleOnNewEffectAdded(DynamicEffect* e) {
    // With isMultiple set, this effect leaves every newcomer alone, so several of its kind can run
    // on one unit.
    if (!_isMultiple) DynamicEffect::HandleOnNewEffectAdded(e);
}

void AffectStatEffect::Init() {
    // Cleared before the base call, so that an Expire() during it has nothing to take back. It
    // also leaves 0 for damage stats that Apply() skips.
    affectValue = minDamageValue = maxDamageValue = minRangeDamageValue = maxRangeDamageValue = 0;
    DynamicEffect::Init();
    if (!isAcceptable) return;
    // Applied only after acceptance, since a refused effect must not touch the unit.
    if (BaseUnit* unit = target.Get()) Apply(*unit);
    // Its own full time, also on a boss: this replaces the framework's countdown.
    if (time > 0) ScheduleExpire(time);
    else Log::Warning("[Effect] effect time:" + std::to_string(time));
}

void AffectStatEffect::Apply(BaseUnit& u) {
    const float s = isIncrease ? value : -value;
    // With value 0.2 as a decrease, 50 armour gives -10 in percent mode; a flat value of 5 gives
    // -5 whatever the stat is.
    auto rel = [&](float current) { return isPercent ? s * current : s; };
    switch (statType) {
    case StatType::HEALTH:
        // What is stored is the clamped amount that was really added, not the amount asked for, so
        // Undo() stays exact. Move speed, attack speed and damage do the same.
        affectValue = StatsUtils::GetClampBonusHealth(rel(u.health), u.health);
        u.health += affectValue;
        break;
    case StatType::MOVE_SPEED:
        affectValue = StatsUtils::GetClampBonusMoveSpeed(rel(u.moveSpeed), u.moveSpeed);
        u.moveSpeed += affectValue;
        break;
    case StatType::ATTACK_SPEED: {
        // A share changes the attack rate, and the attack time follows inversely. With a time of
        // 1.0, s = 0.25 gives -(1 - 1/1.25) = -0.2, so 0.8; s = -0.2 gives +0.25, so 1.25. A flat
        // value is simply subtracted, so an increase shortens the time.
        float c = isPercent ? -(u.attackSpeed * (1.0f - 1.0f / (s + 1.0f))) : -s;
        affectValue = StatsUtils::GetClampBonusAttackSpeed(c, u.attackSpeed);
        u.attackSpeed += affectValue;
        // The animation speed follows attackSpeed, so it is refreshed after the stat changes, here
        // and in Undo().
        RetimeAttack(u);
        break;
    }
    case StatType::ARMOR:
        affectValue = rel(u.armor);
        u.armor += affectValue;
        break;
    case StatType::RESISTANCE:
        affectValue = rel(u.resistance);
        u.resistance += affectValue;
        break;
    case StatType::DAMAGE: {
        auto change = [&](float& stat, float& stored) {
            // A damage of zero, such as the ranged damage of a unit without a ranged attack, stays
            // zero. Its stored amount stays 0 too, so Undo() changes nothing.
            if (stat <= 0) return;
            stored = StatsUtils::GetBonusDamageClaim(rel(stat), stat);
            stat += stored;
        };
        change(u.minDamage, minDamageValue);
        change(u.maxDamage, maxDamageValue);
        change(u.minRangedDamage, minRangeDamageValue);
        change(u.maxRangedDamage, maxRangeDamageValue);
        break;
    }
    case StatType::CRIT_RATE:
        // critChance counts whole points, so the value is read as a fraction even when isPercent
        // is false: 0.15 becomes 15. Rounding comes before storing, so the same whole number is
        // removed later.
        affectValue = std::round(s * 100.0f);
        u.critChance += int(affectValue);
        break;
    case StatType::CRIT_DAMAGE:
        // In percent mode 0.5 becomes 50 points; otherwise the value is already in points. Neither
        // depends on the current critDamage.
        affectValue = isPercent ? s * 100.0f : s;
        u.critDamage += affectValue;
        break;
    case StatType::LIFE_STEAL:
        // Taken as a plain fraction and added directly, with isPercent ignored.
        affectValue = s;
        u.lifeSteal += affectValue;
        break;
    default: break;
    }
}

void AffectStatEffect::Undo(BaseUnit& u) {
    switch (statType) {
    case StatType::HEALTH:
        // Taking back a temporary gain never kills: a living unit keeps at least 1.
        u.health -= affectValue;
        // Example: 30 health with a gain of 50 becomes 80; damage brings it to 40, and taking back
        // 50 would leave -10, so the unit keeps 1. A dead unit is not lifted to 1.
        if (!u.isDead) u.health = std::max(u.health, 1.0f);
        break;
    case StatType::MOVE_SPEED: u.moveSpeed -= affectValue; break;
    case StatType::ATTACK_SPEED:
        u.attackSpeed -= affectValue;
        RetimeAttack(u);
        break;
    case StatType::ARMOR: u.armor -= affectValue; break;
    case StatType::RESISTANCE: u.resistance -= affectValue; break;
    case StatType::DAMAGE:
        u.minDamage -= minDamageValue;
        u.maxDamage -= maxDamageValue;
        u.minRangedDamage -= minRangeDamageValue;
        u.maxRangedDamage -= maxRangeDamageValue;
        break;
    case StatType::CRIT_RATE: u.critChance -= int(std::round(affectValue)); break;
    case StatType::CRIT_DAMAGE: u.critDamage -= affectValue; break;
    case StatType::LIFE_STEAL: u.lifeSteal -= affectValue; break;
    default: break;
    }
}

void AffectStatEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) Undo(*unit);
    // Cleared after Undo() has used them, so a repeated Expire() finds only zeros to subtract.
    affectValue = minDamageValue = maxDamageValue = minRangeDamageValue = maxRangeDamageValue = 0;
    DynamicEffect::Expire();
}

// ---- ArmorUpEffect

void ArmorUpEffect::Init(BaseUnit* unit, float duration, float armor, float resis) {
    liveTime = duration;
    target = unit;
    armorBonus = armor;
    resisBonus = resis;
    DynamicEffect::Init();
    // armorBonus and resisBonus are flat points, added as given and not scaled by the unit's own
    // values.
    if (!isAcceptable || !unit) return;
    ShiftStats(*unit, Shifts(*this), 1);
}

void ArmorUpEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) ShiftStats(*unit, Shifts(*this), -1);
    DynamicEffect::Expire();
}

void ArmorUpEffect::PoolReset() {
    DynamicEffect::PoolReset();
    armorBonus = resisBonus = 0;
}

// ---- BerserkEffect

void BerserkEffect::Init(BaseUnit* unit, float damage, float speed, float armorShare, float duration) {
    liveTime = duration;
    target = unit;
    if (unit) {
        // Half the sum of minimum and maximum is the average: damage 10 to 20 with a factor of 0.5
        // gives 15 * 0.5 = 7.5. Both ends rise by that amount, so the spread stays 10.
        damageBonus = (unit->maxDamage + unit->minDamage) * 0.5f * damage;
        rangeDamageBonus = (unit->maxRangedDamage + unit->minRangedDamage) * 0.5f * damage;
        // Shortens the attack time to match a rate of speed + 1: with maxAttackSpeed 1 and speed
        // 0.25 the bonus is 0.25 / 1.25 = 0.2, leaving 0.8. The test avoids a division by zero at
        // speed -1.
        speedBonus = speed + 1.0f != 0 ? unit->maxAttackSpeed * speed / (speed + 1.0f) : 0.0f;
        // Both penalties are shares of the maximum values, so other effects on the current armour
        // or resistance do not change their size.
        armorPenalty = unit->maxArmor * armorShare;
        resistPenalty = unit->maxResistance * armorShare;
    }
    DynamicEffect::Init();
    if (!isAcceptable || !unit) return;
    ShiftStats(*unit, Shifts(*this), 1);
    // Matches the shorter attack time: speed 0.25 plays the animation at 1.25. Expire() sets it
    // back to 1.
    if (auto* a = unit->myAnim.Get()) a->SetFloat("attack_speed", speed + 1.0f);
    SetSize(UnitSizeConstants::GetUnitSize(unit->mySize));
    // A soldier's own animation shows its rage; every other unit wears the effect's picture.
    const bool soldier = unit->gameObject() && unit->gameObject()->tag() == TagConstants::SOLDIER;
    // Set both ways at each start, because a pooled effect may have been hidden by an earlier use
    // on a soldier.
    if (auto* r = myRenderer.Get()) r->SetEnabled(!soldier);
}

void BerserkEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) {
            ShiftStats(*unit, Shifts(*this), -1);
            if (auto* a = unit->myAnim.Get()) {
                a->SetFloat("attack_speed", 1.0f);
                a->SetBool("berserk", false);
            }
        }
    DynamicEffect::Expire();
}

void BerserkEffect::PoolReset() {
    DynamicEffect::PoolReset();
    damageBonus = rangeDamageBonus = speedBonus = armorPenalty = resistPenalty = 0;
}

// ---- WeakenEffect

void WeakenEffect::Init(BaseUnit* unit, float amount, float t) {
    weakenAmount = amount;
    target = unit;
    liveTime = t;
    // Zero until accepted, so if the effect ends during the base call no amounts of an earlier use
    // are given back.
    damageMinReduce = damageMaxReduce = rangedMinDamageReduce = rangeMaxDamageReduce = 0;
    DynamicEffect::Init();
    if (!isAcceptable || !unit) return;
    // Taken from the damage the unit has right now, other effects included: 0.3 of a damage of 10
    // to 20 removes 3 and 6, leaving 7 to 14. Each of the four stats loses its own share, unlike
    // the common average that berserk uses.
    damageMinReduce = unit->minDamage * amount;
    damageMaxReduce = unit->maxDamage * amount;
    rangedMinDamageReduce = unit->minRangedDamage * amount;
    rangeMaxDamageReduce = unit->maxRangedDamage * amount;
    // Still a sign of 1 although damage drops, because the table already holds negative amounts.
    ShiftStats(*unit, Shifts(*this), 1);
}

void WeakenEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get()) ShiftStats(*unit, Shifts(*this), -1);
    DynamicEffect::Expire();
}

void WeakenEffect::PoolReset() {
    DynamicEffect::PoolReset();
    weakenAmount = damageMinReduce = damageMaxReduce = rangedMinDamageReduce = rangeMaxDamageReduce = 0;
}

// ---- ReduceTakeDamageEffect

void ReduceTakeDamageEffect::SetAttackDamageChange(float p, float t, BaseUnit* unit, DamageType type) {
    percent = p;
    liveTime = t;
    target = unit;
    damageType = type;
    // Must be reset here: the other overload sets it, and with it on the change would not be
    // limited to this type.
    isApplyAll = false;
}

void ReduceTakeDamageEffect::SetAttackDamageChange(float p, float t, BaseUnit* unit) {
    percent = p;
    liveTime = t;
    target = unit;
    // damageType keeps its old value, which is passed along together with this flag.
    isApplyAll = true;
}

void ReduceTakeDamageEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    // percent goes in with its own sign, and Expire() adds its opposite, so +0.2 is followed by
    // -0.2. percent, damageType and isApplyAll must not change in between, or the wrong amount or
    // kind is taken back.
    if (BaseUnit* unit = target.Get())
        unit->AddChangeTakeDamageAttack(percent, BaseUnit::GetDamageChangeType(damageType, isApplyAll));
}

void ReduceTakeDamageEffect::Expire() {
    if (IsAttached())
        if (BaseUnit* unit = target.Get())
            unit->AddChangeTakeDamageAttack(-percent, BaseUnit::GetDamageChangeType(damageType, isApplyAll));
    DynamicEffect::Expire();
}

void ReduceTakeDamageEffect::PoolReset() {
    DynamicEffect::PoolReset();
    percent = 0;
    isApplyAll = false;
}

// ---- Per-attack damage bonus

void AbstractDamageBonusEachAttacksEffect::ReadFields(const nlohmann::json& f) {
    DynamicEffect::ReadFields(f);
    ReadMultiple(f, _isMultiple);
}

void AbstractDamageBonusEachAttacksEffect::HandleOnNewEffectAdded(DynamicEffect* e) {
    // The same rule as in AffectStatEffect: with isMultiple set, newcomers are not judged here.
    if (!_isMultiple) DynamicEffect::HandleOnNewEffectAdded(e);
}

void AbstractDamageBonusEachAttacksEffect::Init() {
    DynamicEffect::Init();
    if (!isAcceptable) return;
    // Listens on the unit that carries the effect, so the bonus follows the attacks this unit
    // makes.
    if (BaseUnit* unit = target.Get())
        ListenOnce(unit->OnAttack, this, &AbstractDamageBonusEachAttacksEffect::OnAttack);
}

void AbstractDamageBonusEachAttacksEffect::Expire() {
    // Taken off without asking IsAttached(), so no handler bound to this object stays behind on
    // the unit.
    if (BaseUnit* unit = target.Get())
        unit->OnAttack.Remove(CombatEvent::Handler::Bind(this, &AbstractDamageBonusEachAttacksEffect::OnAttack));
    DynamicEffect::Expire();
}

void AbstractDamageBonusEachAttacksEffect::OnAttack(float damage, DamageType type, AttackType attackType,
                                                    BaseUnit* attacker, BaseUnit* victim) {
    // The order matters: IsLiveUnit() confirms that the pointer still belongs to a unit before
    // IsDeath() is called on it. DealDamage() can therefore rely on a living victim.
    if (victim && IsLiveUnit(victim) && !victim->IsDeath()) DealDamage(damage, type, attackType, attacker, victim);
}

void AbstractDamageBonusEachAttacksEffect::HitWithBonus(float b, DamageType bonusType, AttackType attackType,
                                                        BaseUnit* attacker, BaseUnit* victim) {
    // The bonus is raised as OnTakeDamage and not as OnAttack, the event this class listens to, so
    // the extra hit does not itself call for another bonus.
    victim->OnTakeDamage.Raise(b, bonusType, attackType, attacker, victim);
    // Checked only after the hit, whose handlers may have removed the attacker. Life steal is
    // negative damage on the attacker: a bonus of 40 with lifeSteal 0.1 gives TakeDamage(-4). It
    // counts the bonus itself, not the health the victim really lost.
    if (IsLiveUnit(attacker)) {
        attacker->OnDealDamage.Raise(b, bonusType, attackType, attacker, victim);
        if (attacker->lifeSteal != 0)
            attacker->TakeDamage(-(b * attacker->lifeSteal), DamageType::DIRECT, AttackType::RANGED, nullptr, attacker);
    }
}

void DamageBonusEachAttacksEffect::SetBonusDamage(float bonus, DamageType type) {
    _bonusDamage = bonus;
    _damageType = type;
}

void DamageBonusEachAttacksEffect::DealDamage(float, DamageType, AttackType attackType, BaseUnit* attacker,
                                              BaseUnit* victim) {
    // The damage and type of the attack are ignored: each attack adds the same flat bonus in its
    // own damage type, and only the attack type is passed on.
    HitWithBonus(_bonusDamage, _damageType, attackType, attacker, victim);
}

void DamageBonusPerMaxHpEachAttacksEffect::SetBonusDamage(float share, DamageType type) {
    _damageBonusBaseOnTargetHp = share;
    _damageType = type;
}

void DamageBonusPerMaxHpEachAttacksEffect::DealDamage(float, DamageType, AttackType attackType, BaseUnit* attacker,
                                                      BaseUnit* victim) {
    // Uses maximum and not current health, so the bonus does not shrink as the victim weakens: a
    // share of 0.02 on 2000 gives 40 at every attack.
    HitWithBonus(victim->maxHealth * _damageBonusBaseOnTargetHp, _damageType, attackType, attacker, victim);
}
