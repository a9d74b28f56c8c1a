/*
 * Holds the arithmetic of one stat layer: filling it from a base layer or an upgrade record,
 * adding another layer to it, limiting it and copying it. The Apply methods overwrite fields, so
 * they come first on a layer; AddStats then adds the others through the clamping setters, and
 * ClampStatsLimit belongs after the last of them. The bonus items are shared objects made on
 * demand by Ensure, so copies and resets create new ones instead of sharing or zeroing the old.
 */
#include "data/heroes/HeroCacheData.h"

#include <algorithm>

#include "data/heroes/HeroStatLimits.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"

void BonusDamageItem::AddStat(const BonusDamageItem& other, bool isSelectHighRatio) {
    // A default item is on HEALTH and would not merge into an armor or resistance item, which is
    // why the items are created with their type. Percent 10 and 5 with ratio 100 each give percent
    // 15 and, with isSelectHighRatio, still ratio 100.
    if (other.statType != statType) return;
    Percent += other.Percent;
    Ratio = isSelectHighRatio ? std::max(Ratio, other.Ratio) : Ratio + other.Ratio;
}

void BonusAffectItem::AddStat(const BonusAffectItem& other, bool isSelectHighPercent, bool isSelectHighTime) {
    // With both flags set, 30 percent for 5 and 20 percent for 8 give 30 percent for 8: the two
    // values are chosen separately and may come from different items.
    Percent = isSelectHighPercent ? std::max(Percent, other.Percent) : Percent + other.Percent;
    Time = isSelectHighTime ? std::max(Time, other.Time) : Time + other.Time;
}

namespace {
std::shared_ptr<BonusDamageItem>& Ensure(std::shared_ptr<BonusDamageItem>& item, StatType type) {
    // The item is stored through the reference to the layer's slot, so later calls get the same
    // object and changes to it stay in the layer.
    if (!item) item = std::make_shared<BonusDamageItem>(0.0f, 0.0f, type);
    return item;
}
std::shared_ptr<BonusAffectItem>& Ensure(std::shared_ptr<BonusAffectItem>& item) {
    if (!item) item = std::make_shared<BonusAffectItem>();
    return item;
}

// The plain stats that a base layer and a copy take over as they stand. The cooldown reduction is
// not among them: a copy starts from none.
constexpr float BaseHeroCacheData::*kPlainStats[] = {
    &BaseHeroCacheData::health, &BaseHeroCacheData::armor, &BaseHeroCacheData::resistance,
    &BaseHeroCacheData::moveSpeed, &BaseHeroCacheData::moveSpeedFast, &BaseHeroCacheData::minDamage,
    &BaseHeroCacheData::maxDamage, &BaseHeroCacheData::minRangedDamage, &BaseHeroCacheData::maxRangedDamage,
    &BaseHeroCacheData::attackSpeed, &BaseHeroCacheData::attackRange, &BaseHeroCacheData::critChance,
    &BaseHeroCacheData::critDamage, &BaseHeroCacheData::respawnTime, &BaseHeroCacheData::hpRegen,
    &BaseHeroCacheData::lifeSteal, &BaseHeroCacheData::ReduceTimeDebuff};
} // namespace

std::shared_ptr<BonusDamageItem> BaseHeroCacheData::BonusDamageBaseOnArmor() { return Ensure(bonusDamageArmor, StatType::ARMOR); }
std::shared_ptr<BonusDamageItem> BaseHeroCacheData::BonusDamageBaseOnResistance() {
    return Ensure(bonusDamageResistance, StatType::RESISTANCE);
}
std::shared_ptr<BonusDamageItem> BaseHeroCacheData::DamageIgnoreArmor() { return Ensure(damageIgnoreArmor, StatType::ARMOR); }
std::shared_ptr<BonusDamageItem> BaseHeroCacheData::DamageIgnoreResistance() {
    return Ensure(damageIgnoreResistance, StatType::RESISTANCE);
}
std::shared_ptr<BonusAffectItem> BaseHeroCacheData::BonusReduceTakenDamageWhenRespawn() {
    return Ensure(bonusReduceTakenDamageWhenRespawn);
}
std::shared_ptr<BonusAffectItem> BaseHeroCacheData::AntiDebuffWhenRespawn() { return Ensure(antiDebuffWhenRespawn); }

void BaseHeroCacheData::ResetBonusItems() {
    // These are new objects rather than zeroed ones: a pointer handed out earlier by a getter
    // keeps its old values and no longer belongs to this layer.
    bonusDamageArmor = std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::ARMOR);
    bonusDamageResistance = std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::RESISTANCE);
    damageIgnoreArmor = std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::ARMOR);
    damageIgnoreResistance = std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::RESISTANCE);
    bonusReduceTakenDamageWhenRespawn = std::make_shared<BonusAffectItem>();
    antiDebuffWhenRespawn = std::make_shared<BonusAffectItem>();
}

void BaseHeroCacheData::ApplyBaseStats(const BaseHeroCacheData& o) {
    // A raw copy, so a negative value comes through unclamped. cooldownReductionPercent is not in
    // the list and keeps what this layer held.
    for (auto stat : kPlainStats) this->*stat = o.*stat;
    ResetBonusItems();
}

void BaseHeroCacheData::ApplyUpgradeStats(const UpgradeHeroData& d, int heroLevel, int upgradeLevel) {
    health = d.GetHealthBonus(heroLevel, upgradeLevel);
    // One record value fills both defences, as one fills the four damage fields below.
    armor = resistance = d.GetArmorResistanceBonus(heroLevel, upgradeLevel);
    moveSpeed = d.GetMoveSpeedBonus(heroLevel, upgradeLevel);
    moveSpeedFast = d.GetMoveSpeedFastBonus(heroLevel, upgradeLevel);
    minDamage = maxDamage = minRangedDamage = maxRangedDamage = d.GetDamageBonus(heroLevel, upgradeLevel);
    attackSpeed = d.GetAttackSpeedBonus(heroLevel, upgradeLevel);
    attackRange = d.GetAttackRangeBonus(heroLevel, upgradeLevel);
    critChance = d.GetCritChanceBonus(heroLevel, upgradeLevel);
    critDamage = d.GetCritDamageBonus(heroLevel, upgradeLevel);
    respawnTime = d.GetTimeReviveBonus(heroLevel, upgradeLevel);
    hpRegen = d.GetRegenRateBonus(heroLevel, upgradeLevel);
    lifeSteal = d.GetLifeStealBonus(heroLevel, upgradeLevel);
    ReduceTimeDebuff = 0;
    ResetBonusItems();
}

void BaseHeroCacheData::ApplyUpgradeStats(const UpgradeHeroPurpleData& d, int lp) {
    health = d.GetHealthBonus(lp);
    armor = d.GetArmorBonus(lp);
    resistance = d.GetResistanceBonus(lp);
    // This is the only stat that reads the layer's old value: a layer holding 200 and a factor of
    // 0.1 ends at 20, the amount to add to the Total. The layer must therefore hold the base move
    // speed on entry, and a second call would scale it again.
    moveSpeed = moveSpeed * d.GetIncreaseMoveSpeedPercent(lp);
    moveSpeedFast = d.GetMoveSpeedFastBonus(lp);
    minDamage = maxDamage = minRangedDamage = maxRangedDamage = d.GetDamageBonus(lp);
    attackSpeed = d.GetAttackSpeedBonus(lp);
    attackRange = d.GetAttackRangeBonus(lp);
    critChance = d.GetIncreaseCritRatePercent(lp);
    critDamage = d.GetIncreaseCritDamagePercent(lp);
    respawnTime = d.GetTimeReviveBonus(lp);
    hpRegen = d.GetRegenRateBonus(lp);
    lifeSteal = d.GetLifeStealBonus(lp);
    ReduceTimeDebuff = d.GetDecreaseDebuffTime(lp);
    bonusDamageArmor = std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::ARMOR);
    bonusDamageResistance = std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::RESISTANCE);
    damageIgnoreArmor = std::make_shared<BonusDamageItem>(d.GetIgnoreArmorPercent(lp), 100.0f, StatType::ARMOR);
    damageIgnoreResistance =
        std::make_shared<BonusDamageItem>(d.GetIgnoreResistancePercent(lp), 100.0f, StatType::RESISTANCE);
    bonusReduceTakenDamageWhenRespawn = std::make_shared<BonusAffectItem>(d.GetReduceDamageTaken(lp), d.GetAntiDebuffTime(lp));
    antiDebuffWhenRespawn = std::make_shared<BonusAffectItem>(100.0f, d.GetAntiDebuffTime(lp));
}

void BaseHeroCacheData::AddStats(const BaseHeroCacheData* layer, bool isRangedUnit, bool hasDifferentMoveSpeed) {
    if (!layer) return;
    const BaseHeroCacheData& l = *layer;
    // Each sum goes through a setter that stops at 0, so the order of layers can matter: 5 plus -8
    // is stored as 0, and a following 3 makes 3. attackSpeed is not added here:
    // CalculateTotalStats collects the shares and divides the interval once.
    Health(health + l.health);
    Armor(armor + l.armor);
    Resistance(resistance + l.resistance);
    MoveSpeed(moveSpeed + l.moveSpeed);
    if (hasDifferentMoveSpeed) MoveSpeedFast(moveSpeedFast + l.moveSpeedFast);
    MinDamage(minDamage + l.minDamage);
    MaxDamage(maxDamage + l.maxDamage);
    // For a melee unit the ranged damage and the range stay as they are, so a layer's range bonus
    // has no effect on it.
    if (isRangedUnit) {
        MinRangedDamage(minRangedDamage + l.minRangedDamage);
        MaxRangedDamage(maxRangedDamage + l.maxRangedDamage);
        AttackRange(attackRange + l.attackRange);
    }
    CritChance(critChance + l.critChance);
    CritDamage(critDamage + l.critDamage);
    // A layer's respawnTime is time saved, so it is subtracted: 20 less 5 is 15, and 4 less 5
    // stops at 0.
    RespawnTime(respawnTime - l.respawnTime);
    HpRegen(hpRegen + l.hpRegen);
    LifeSteal(lifeSteal + l.lifeSteal);
    CooldownReductionPercent(cooldownReductionPercent + l.cooldownReductionPercent);
    ReduceTimeDebuff += l.ReduceTimeDebuff;

    auto damage = [](std::shared_ptr<BonusDamageItem> mine, const std::shared_ptr<BonusDamageItem>& theirs) {
        // mine is a copy of the pointer, not of the item, so the sum lands in this layer. The
        // larger ratio wins, so two ratios of 100 stay 100.
        if (theirs) mine->AddStat(*theirs, true);
    };
    damage(BonusDamageBaseOnArmor(), l.bonusDamageArmor);
    damage(BonusDamageBaseOnResistance(), l.bonusDamageResistance);
    damage(DamageIgnoreArmor(), l.damageIgnoreArmor);
    damage(DamageIgnoreResistance(), l.damageIgnoreResistance);
    if (l.bonusReduceTakenDamageWhenRespawn)
        BonusReduceTakenDamageWhenRespawn()->AddStat(*l.bonusReduceTakenDamageWhenRespawn, true, true);
    if (l.antiDebuffWhenRespawn) AntiDebuffWhenRespawn()->AddStat(*l.antiDebuffWhenRespawn, true, true);
}

void BaseHeroCacheData::ClampStatsLimit() {
    // Three stats have limits of their own beyond the setters' zero. Clamping before all layers
    // are in would cut a value that a later layer still changes.
    respawnTime = HeroStatLimits::ClampRespawnTime(respawnTime);
    cooldownReductionPercent = HeroStatLimits::ClampSkillCooldownReductionPercent(cooldownReductionPercent);
    attackSpeed = HeroStatLimits::ClampAttackSpeed(attackSpeed);
}

std::shared_ptr<BaseHeroCacheData> BaseHeroCacheData::Clone() const {
    auto c = std::make_shared<BaseHeroCacheData>();
    for (auto stat : kPlainStats) (*c).*stat = this->*stat;
    auto copyDamage = [](const std::shared_ptr<BonusDamageItem>& item, StatType type) {
        // Deep copies, so adding to the clone's items leaves this layer's alone. A missing item
        // becomes a zero one of the right stat, which AddStat needs for a match.
        return item ? std::make_shared<BonusDamageItem>(*item) : std::make_shared<BonusDamageItem>(0.0f, 0.0f, type);
    };
    auto copyAffect = [](const std::shared_ptr<BonusAffectItem>& item) {
        return item ? std::make_shared<BonusAffectItem>(*item) : std::make_shared<BonusAffectItem>();
    };
    c->bonusDamageArmor = copyDamage(bonusDamageArmor, StatType::ARMOR);
    c->bonusDamageResistance = copyDamage(bonusDamageResistance, StatType::RESISTANCE);
    c->damageIgnoreArmor = copyDamage(damageIgnoreArmor, StatType::ARMOR);
    c->damageIgnoreResistance = copyDamage(damageIgnoreResistance, StatType::RESISTANCE);
    c->bonusReduceTakenDamageWhenRespawn = copyAffect(bonusReduceTakenDamageWhenRespawn);
    c->antiDebuffWhenRespawn = copyAffect(antiDebuffWhenRespawn);
    return c;
}
