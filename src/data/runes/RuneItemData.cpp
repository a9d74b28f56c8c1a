/*
 * Holds the rune price, enhancement and kind records, and turns a rune's star and level into hero
 * stats. InitRuneData picks the class for a kind and parses its row: the base class reads the
 * shared columns, then ParseKind reads the kind's own. A stat value is looked up by star and grown
 * by level, and the same result feeds GetBonus, which reports it, and Equip, which applies it to
 * the rune stats. Set bonuses ignore star and level and come from the fixed bonus columns. Price
 * and enhancement lookups go through lists attached from outside, and give nothing or zero while
 * these are unset.
 */
#include "data/runes/RuneItemData.h"

#include <cmath>

#include "data/table/CSVReader.h"
#include "data/table/DataCells.h"
#include "data/gifts/GiftServices.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/Log.h"

using F = float BaseHeroCacheData::*;

// ---------------- shared tables ----------------

void RunePrice::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    compose = DataCells::ParseItemCell(row, "compose");
    unequip = DataCells::ParseItemCell(row, "unequip");
    sell = DataCells::ParseItemCell(row, "sell");
}

std::optional<RewardItemData> RunePrice::GetComposeSpentItem() const {
    if (!compose) return std::nullopt;
    // The quantity is negated because the item is spent: a cost of 50 in the table comes out as
    // -50. The unequip cost below follows the same rule.
    return RewardItemData(compose->Id(), -compose->Quantity(), compose->Type());
}

std::optional<LocalData::GiftItem> RunePrice::GetUnEquipRequireItem() const {
    if (!unequip) return std::nullopt;
    return LocalData::GiftItem(unequip->Id(), -unequip->Quantity(), unequip->Type());
}

RewardItemData RunePrice::GetSellReward(int level) const {
    // Without a sell cell the reward has type 0 and the level as its quantity.
    if (!sell) return RewardItemData(0, level, 0);
    // Each level adds one to the base price, so a price of 100 at level 5 pays 105.
    return RewardItemData(0, sell->Quantity() + level, sell->Type());
}

std::optional<RewardItemData> RunePrice::GetRewardParse(const std::vector<int>& parts) {
    if (parts.empty()) return std::nullopt;
    // Missing trailing parts count as 0: {3, 10} gives id 3, quantity 10 and type 0.
    auto at = [&](size_t i) { return i < parts.size() ? parts[i] : 0; };
    return RewardItemData(at(0), at(1), at(2));
}

void RuneEnhanceItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    CSVReader::ParseIntField(row, "level", level);
    CSVReader::ParseFloatField(row, "chance", chance);
    // The '@' lists hold one price per star, with position 0 for star 0.
    CSVReader::ParseListIntField(row, "gem_price", gemsPrice, '@');
    CSVReader::ParseListIntField(row, "crystal_price", crystalsPrice, '@');
}

int RuneEnhanceItemData::GetEnhanceGemPrice(int star) const {
    // A star outside the list costs 0 instead of failing. With prices 10, 20 and 30, star 1 costs
    // 20 and star 3 costs 0.
    return star < 0 || star >= static_cast<int>(gemsPrice.size()) ? 0 : gemsPrice[static_cast<size_t>(star)];
}
int RuneEnhanceItemData::GetEnhanceCrystalPrice(int star) const {
    return star < 0 || star >= static_cast<int>(crystalsPrice.size()) ? 0 : crystalsPrice[static_cast<size_t>(star)];
}
std::vector<RewardItemData> RuneEnhanceItemData::GetEnhanceSpentItem(int star) const {
    // Both entries are present even when a price is 0, gem first and crystal second. The
    // quantities keep the table's sign, unlike the negated compose and unequip costs.
    return {RewardItemData(0, GetEnhanceGemPrice(star), static_cast<int>(ItemType::Gem)),
            RewardItemData(0, GetEnhanceCrystalPrice(star), static_cast<int>(ItemType::Crystal))};
}

// ---------------- kind record base ----------------

void RuneItemData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // The name is looked up by id, so this has to follow the base parsing that may set id_.
    MyName = LocalizeUtils::GetRuneName(id_);
    CSVReader::ParseIntField(row, "is_ratio", is_ratio);
    CSVReader::ParseIntField(row, "is_apply_base", is_apply_base);
    float chance = 0;
    // The table holds a percentage and the field a fraction: 10 becomes 0.1. The field keeps its
    // value when the cell can't be read.
    if (CSVReader::ParseFloatField(row, "upgrade_chance", chance)) upgradeChance = chance / 100.0f;
    CSVReader::ParseFloatField(row, "number_bonus", numberBonus);
    // Runs last, so a kind's own parsing can rely on the shared fields being filled.
    ParseKind(row);
}

// Collects the columns prefix0, prefix1 and so on, up to and including the star limit. An absent
// column is skipped without leaving a gap, so if the table starts at "damage_1", that value lands
// at index 0. A column that is present but can't be parsed still adds a 0 and keeps the later
// values in place.
std::vector<float> RuneItemData::ReadStars(const DataRow& row, const std::string& prefix, bool percent) {
    std::vector<float> list;
    const int m = DataLimits::LimitMaxStarRune();
    for (int n = 0; n <= m; ++n) {
        std::string key = prefix + std::to_string(n);
        if (!row.Has(key)) continue;
        float v = 0;
        CSVReader::ParseFloatField(row, key, v);
        list.push_back(percent ? v / 100.0f : v);
    }
    return list;
}

// A star outside the list is logged and gives 0, so the rune then adds no value of its own and the
// caller needs no check.
float RuneItemData::StarValue(const std::vector<float>& list, int star) const {
    if (star >= 0 && star < static_cast<int>(list.size())) return list[static_cast<size_t>(star)];
    Log::Error("[Rune] Rune " + std::to_string(id_) + " has no value for star " + std::to_string(star));
    return 0;
}

float RuneItemData::GetValueFromLevel(float valueStar, int level) const {
    // Growth compounds per level: a star value of 100 with an upgrade chance of 0.1 gives 100 at
    // level 0, 110 at level 1 and 121 at level 2. The power is computed in double and narrowed
    // once at the end, which keeps rounding small at high levels.
    return static_cast<float>(static_cast<double>(valueStar) * std::pow(1.0 + static_cast<double>(upgradeChance), level));
}

std::shared_ptr<RunePrice> RuneItemData::GetRuneCompose(int star) const {
    // Also covers a record whose price list was never attached. The star is the row's position in
    // the table, so the price rows must be in star order.
    if (star < 0 || !price || star >= static_cast<int>(price->size())) return nullptr;
    return (*price)[static_cast<size_t>(star)];
}
std::optional<RewardItemData> RuneItemData::GetComposeSpentItem(int star) const {
    auto row = GetRuneCompose(star);
    // A null row and a row without a compose cell both end as nullopt, so callers can't tell the
    // two apart.
    return row ? row->GetComposeSpentItem() : std::nullopt;
}
std::optional<LocalData::GiftItem> RuneItemData::GetUnEquipRequireItem(int star) const {
    auto row = GetRuneCompose(star);
    return row ? row->GetUnEquipRequireItem() : std::nullopt;
}
std::optional<RewardItemData> RuneItemData::GetSellReward(int star, int level) const {
    auto row = GetRuneCompose(star);
    if (!row) return std::nullopt;
    return row->GetSellReward(level);
}
std::shared_ptr<RuneEnhanceItemData> RuneItemData::GetRuneEnhance(int level) const {
    if (level < 0 || !enhance || level >= static_cast<int>(enhance->size())) return nullptr;
    // The row is found by position, not by its "level" column, so row 0 has to be the one for
    // level 0.
    return (*enhance)[static_cast<size_t>(level)];
}
std::optional<std::vector<RewardItemData>> RuneItemData::GetEnhanceSpentItem(int star, int level) const {
    auto row = GetRuneEnhance(level);
    if (!row) return std::nullopt;
    return row->GetEnhanceSpentItem(star);
}
float RuneItemData::GetChanceRate(int level) const {
    auto row = GetRuneEnhance(level);
    // The chance is returned in the table's own scale; unlike the other chances here, it is not
    // divided by 100. A level beyond the list gives 0.
    return row ? row->chance : 0.0f;
}

// Creates the empty record of the matching class first, so that the virtual ParseData and
// ParseKind calls reach that class. A number without a kind is logged and gives null, which
// callers have to check.
std::shared_ptr<RuneItemData> RuneItemData::InitRuneData(int runeType, const DataRow& row) {
    std::shared_ptr<RuneItemData> record;
    switch (static_cast<RuneType>(runeType)) {
    case RuneType::Power: record = std::make_shared<RunePowerItemData>(); break;
    case RuneType::Guard: record = std::make_shared<RuneGuardItemData>(); break;
    case RuneType::Endure: record = std::make_shared<RuneEndureItemData>(); break;
    case RuneType::Vitality: record = std::make_shared<RuneVitalityItemData>(); break;
    case RuneType::Violent: record = std::make_shared<RuneViolentItemData>(); break;
    case RuneType::Fatal: record = std::make_shared<RuneFatalItemData>(); break;
    case RuneType::Rage: record = std::make_shared<RuneRageItemData>(); break;
    case RuneType::Life: record = std::make_shared<RuneLifeItemData>(); break;
    case RuneType::Immortality: record = std::make_shared<RuneImmotalityItemData>(); break;
    case RuneType::Cooldown: record = std::make_shared<RuneCooldownItemData>(); break;
    case RuneType::Argony: record = std::make_shared<RuneArgonyItemData>(); break;
    case RuneType::Misery: record = std::make_shared<RuneMiseryItemData>(); break;
    default: Log::Error("[Rune] Not implement type: " + std::to_string(runeType)); return nullptr;
    }
    // Must come before ParseData: the name lookup there uses the id, and an "id" column in the row
    // is still able to replace this value.
    record->SetId(runeType);  // a kind table without an "id" column still gives the kind
    record->ParseData(row);
    return record;
}

// ---------------- one-stat kinds ----------------

void RuneSingleStatItemData::ParseKind(const DataRow& row) {
    float v = 0;
    if (CSVReader::ParseFloatField(row, "bonus_chance", v)) bonusChance = v / 100.0f;
    // The ratio column is read only for kinds that have one; the other kinds report a ratio of 0
    // in GetBonus and GetBonusSet.
    if (HasRatio() && CSVReader::ParseFloatField(row, "ratio", v)) ratio = v / 100.0f;
    // The subclass supplies the column prefix and says whether its star columns are percentages,
    // so this one parser serves all the one-stat kinds.
    values = ReadStars(row, Prefix(), IsPercentColumn());
}

std::vector<StatValueItem> RuneSingleStatItemData::GetBonus(int star, int level) const {
    float v = GetValueFromLevel(StarValue(values, star), level);
    // Always one entry. The value means a fraction or a plain amount depending on IsRatio().
    return {StatValueItem(v, IsRatio(), Stat(), HasRatio() ? ratio : 0.0f)};
}

std::vector<StatValueItem> RuneSingleStatItemData::GetBonusSet() const {
    // The flag is fixed to true because bonusChance is stored as a fraction, whatever the kind's
    // own ratio flag says.
    return {StatValueItem(bonusChance, true, Stat(), HasRatio() ? ratio : 0.0f)};
}

void RuneSingleStatItemData::Equip(BaseHeroData&, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats,
                                   const HeroRuneItem& rune) {
    // Uses the same star and level calculation as GetBonus, so the amount shown and the amount
    // applied agree. How it is applied is left to the subclass.
    ApplyEquip(baseStats, runeStats, GetValueFromLevel(StarValue(values, rune.Star), rune.Level));
}

// Defines the three small overrides that set one kind apart: its column prefix, whether its star
// columns are divided by 100, and the stat it reports. A new one-stat kind needs a line below as
// well as a case in InitRuneData.
#define GW_KIND_INFO(Name, prefix, percent, stat)                    \
    const char* Name::Prefix() const { return prefix; }             \
    bool Name::IsPercentColumn() const { return percent; }          \
    StatValueType Name::Stat() const { return StatValueType::stat; }
// With false the star columns are kept as written, so "damage_" 25 stays 25; with true, as for
// "crit_chance_", 25 becomes 0.25.
GW_KIND_INFO(RunePowerItemData, "damage_", false, ATTACK_DAMAGE)
GW_KIND_INFO(RuneGuardItemData, "armor_", false, DEFENSE)
GW_KIND_INFO(RuneEndureItemData, "resistance_", false, RESISTANCE)
GW_KIND_INFO(RuneVitalityItemData, "health_", false, HP)
GW_KIND_INFO(RuneViolentItemData, "attack_speed_", true, ATTACK_SPEED)
GW_KIND_INFO(RuneFatalItemData, "crit_chance_", true, CRIT_RATE)
GW_KIND_INFO(RuneRageItemData, "crit_damage_", true, CRIT_DAMAGE)
GW_KIND_INFO(RuneLifeItemData, "life_steal_", true, LIFE_STEAL)
GW_KIND_INFO(RuneCooldownItemData, "cooldown_", true, SKILL_COOLDOWN)
#undef GW_KIND_INFO

void RunePowerItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) {
    // Melee and ranged damage, minimum and maximum, all receive the same value, so the rune works
    // for either attack form.
    for (F f : {&BaseHeroCacheData::minDamage, &BaseHeroCacheData::maxDamage, &BaseHeroCacheData::minRangedDamage,
                &BaseHeroCacheData::maxRangedDamage})
        RuleB(b, l, f, v);
}
void RunePowerItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData& b, BaseHeroCacheData& l) {
    for (F f : {&BaseHeroCacheData::minDamage, &BaseHeroCacheData::maxDamage, &BaseHeroCacheData::minRangedDamage,
                &BaseHeroCacheData::maxRangedDamage})
        l.*f = b.*f * bonusChance;
}
void RuneGuardItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) { RuleB(b, l, &BaseHeroCacheData::armor, v); }
// The bonus is a share of the base stat: base armor 40 with a bonus of 0.15 gives 6.
void RuneGuardItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData& b, BaseHeroCacheData& l) { l.armor = b.armor * bonusChance; }
void RuneEndureItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) {
    RuleB(b, l, &BaseHeroCacheData::resistance, v);
}
void RuneEndureItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData& b, BaseHeroCacheData& l) {
    l.resistance = b.resistance * bonusChance;
}
void RuneVitalityItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) { RuleB(b, l, &BaseHeroCacheData::health, v); }
void RuneVitalityItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData& b, BaseHeroCacheData& l) { l.health = b.health * bonusChance; }
// RuleA gets only the rune stats, so the base attack speed plays no part here, while RuleB and
// RuleC are also handed the base stats.
void RuneViolentItemData::ApplyEquip(BaseHeroCacheData&, BaseHeroCacheData& l, float v) { RuleA(l, &BaseHeroCacheData::attackSpeed, v); }
// Stores the fraction itself instead of scaling a base stat; critical chance, life steal and
// cooldown do the same in their set bonuses.
void RuneViolentItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData& l) { l.attackSpeed = bonusChance; }
void RuneFatalItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) { RuleC(b, l, &BaseHeroCacheData::critChance, v); }
void RuneFatalItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData& l) { l.critChance = bonusChance; }
void RuneRageItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) { RuleB(b, l, &BaseHeroCacheData::critDamage, v); }
void RuneRageItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData& b, BaseHeroCacheData& l) {
    // Critical damage, unlike critical chance, is scaled from the base value.
    l.critDamage = b.critDamage * bonusChance;
}
void RuneLifeItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) { RuleC(b, l, &BaseHeroCacheData::lifeSteal, v); }
void RuneLifeItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData& l) { l.lifeSteal = bonusChance; }
void RuneCooldownItemData::ApplyEquip(BaseHeroCacheData&, BaseHeroCacheData& l, float v) {
    RuleA(l, &BaseHeroCacheData::cooldownReductionPercent, v);
}
void RuneCooldownItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData& l) {
    l.cooldownReductionPercent = bonusChance;
}

void RuneBonusDamageItemData::ApplyEquip(BaseHeroCacheData& b, BaseHeroCacheData& l, float v) {
    auto item = Item(l);
    // Percent adds up over several runes. When BothFlags() holds, the value is a share of the base
    // percent: 0.1 of a base of 0.5 adds 0.05; otherwise it adds 0.1 directly.
    item->Percent += BothFlags() ? v * Item(b)->Percent : v;
    // The ratio is set, not summed, so equipping another rune of this kind doesn't raise it.
    item->Ratio = ratio;
}
void RuneBonusDamageItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData&, BaseHeroCacheData& l) {
    Item(l)->Percent = bonusChance;
}

// ---------------- Immortality ----------------

void RuneImmotalityItemData::ParseKind(const DataRow& row) {
    float v = 0;
    // Only the regeneration bonus is a percentage and is divided by 100; the respawn bonus on the
    // next line is kept as written.
    if (CSVReader::ParseFloatField(row, "hp_regent_bonus_chance", v)) hpRegenBonusChance = v / 100.0f;
    CSVReader::ParseFloatField(row, "respawn_time_bonus_change", respawnTimeBonusChance);
    // The two lists are filled independently, but one star indexes both, so the table needs the
    // same star columns for each prefix.
    hpRegens = ReadStars(row, "hp_regent_", false);
    respawnTimes = ReadStars(row, "time_respawn_", false);
}

std::vector<StatValueItem> RuneImmotalityItemData::GetBonus(int star, int level) const {
    // Two entries in a fixed order, regeneration first and respawn time second, each grown by
    // level from its own star list.
    return {StatValueItem(GetValueFromLevel(StarValue(hpRegens, star), level), IsRatio(), StatValueType::HP_REGEN, 0.0f),
            StatValueItem(GetValueFromLevel(StarValue(respawnTimes, star), level), IsRatio(), StatValueType::RESPAWN_TIME,
                          0.0f)};
}

std::vector<StatValueItem> RuneImmotalityItemData::GetBonusSet() const {
    // The flags differ because the first value is a fraction of the base stat and the second a
    // plain amount.
    return {StatValueItem(hpRegenBonusChance, true, StatValueType::HP_REGEN, 0.0f),
            StatValueItem(respawnTimeBonusChance, false, StatValueType::RESPAWN_TIME, 0.0f)};
}

void RuneImmotalityItemData::Equip(BaseHeroData&, BaseHeroCacheData& b, BaseHeroCacheData& l, const HeroRuneItem& rune) {
    float v = GetValueFromLevel(StarValue(hpRegens, rune.Star), rune.Level);
    float w = GetValueFromLevel(StarValue(respawnTimes, rune.Star), rune.Level);
    // With BothFlags() the value scales the hero's own regeneration: 0.5 on a base of 4 adds 2.
    // Without it, 0.5 is added as it is.
    l.hpRegen += BothFlags() ? v * b.hpRegen : v;
    if (BothFlags()) l.respawnTime = b.respawnTime + w;
    else l.respawnTime += w;
}

void RuneImmotalityItemData::AddSetBonus(BaseHeroData&, BaseHeroCacheData& b, BaseHeroCacheData& l) {
    // Regeneration is derived from the base stats, while the respawn value on the next line is
    // taken straight from the table.
    l.hpRegen = b.hpRegen * hpRegenBonusChance;
    l.respawnTime = respawnTimeBonusChance;
}
