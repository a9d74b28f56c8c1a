/*
 * Builds a hero's stats from eleven cached layers indexed by CacheType and answers the stat
 * queries from them. HeroStatCache::UpdateCacheHero finds the heroes, Rebuild gathers the player's
 * levels and runes, and UpdateCacheData fills the layers in a fixed order: base, upgrades, runes,
 * rune sets, VIP, skills, then the Total, from which the skill cooldowns are set. The order
 * counts, because rune and rune-set bonuses read the stored Base layer. The stat getters return
 * what is stored, so a change in levels, runes or skin shows after the next rebuild.
 */
#include "data/heroes/HeroData.h"

#include <map>

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/heroes/HeroSkinData.h"
#include "data/heroes/HeroStatLimits.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "foundation/core/Log.h"

// ---- parsing and set-up ----

void BaseHeroData::ParseData(const std::vector<DataRow>& rows) {
    BaseUnitData::ParseData(rows);
    if (!rows.empty()) {
        const DataRow& row = rows.front();
        CSVReader::ParseFloatField(row, "time_revive", respawnTime);
        CSVReader::ParseFloatField(row, "time_cooldown_regent_rate", cooldownRegenRate);
        CSVReader::ParseFloatField(row, "detect_range", detectRange);
        CSVReader::ParseFloatField(row, "move_speed_fast", moveSpeedFast);
        CSVReader::ParseFloatField(row, "life_steal", lifeSteal);
    }
    // A value of 25 becomes 0.25. The division acts on whatever the fields hold, so it must run
    // just once for each fresh parse.
    critChance /= 100.0f;
    critDamage /= 100.0f;
}

std::shared_ptr<BaseHeroData> BaseHeroData::UpgradeLevelData() {
    // The record is created once and kept, so values written through the returned pointer are the
    // ones AddLevelUpStats later multiplies by the level.
    if (!levelUpData) levelUpData = std::make_shared<BaseHeroData>();
    return levelUpData;
}

std::shared_ptr<UpgradeHeroData> BaseHeroData::UpgradePassiveData() {
    if (upgradeData) return upgradeData;
    if (auto typed = std::dynamic_pointer_cast<UpgradeHeroData>(upgradeUnitData)) {
        upgradeData = typed;
        return upgradeData;
    }
    // Not attached yet: an empty stand-in for this call only.
    return std::make_shared<UpgradeHeroData>();
}

void BaseHeroData::AttachUpgradeData(const std::shared_ptr<TowerUpgradeData>& data) {
    BaseUnitData::AttachUpgradeData(data);
    upgradeData = std::dynamic_pointer_cast<UpgradeHeroData>(data);
}

void BaseHeroData::AttachUpgradePurpleData(const std::shared_ptr<IUpgradeStarPurpleData>& data) {
    // The leading :: names the class, which the member of the same name hides. Unlike
    // AttachUpgradeData, a null or differently typed record leaves the one already attached in
    // place.
    if (auto typed = std::dynamic_pointer_cast<::UpgradeHeroPurpleData>(data)) UpgradeHeroPurpleData = typed;
}

// ---- layer access ----

const BaseHeroCacheData* BaseHeroData::Layer(CacheType type) const {
    int i = static_cast<int>(type);
    // Null means that the layers are not built yet or that this slot is empty, as the skill slots
    // can be. The raw pointer owns nothing and lasts only while the slot keeps its layer.
    if (i < 0 || i >= static_cast<int>(statsCache.size())) return nullptr;
    return statsCache[i].get();
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::GetCache(CacheType type) const {
    int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(statsCache.size())) return nullptr;
    return statsCache[i];
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::TotalLayer() {
    EnsureCache();
    if (!statsCache[0]) statsCache[0] = std::make_shared<BaseHeroCacheData>();
    return statsCache[0];
}

void BaseHeroData::EnsureCache() {
    // After this call the list has one slot per CacheType, so it can be indexed without a range
    // test, though a slot may still be null. A shorter list is discarded whole and refilled with
    // zero layers.
    if (static_cast<int>(statsCache.size()) >= CACHE_TYPE_COUNT) return;
    statsCache.clear();
    for (int i = 0; i < CACHE_TYPE_COUNT; ++i) statsCache.push_back(std::make_shared<BaseHeroCacheData>());
}

// The three level arguments are ignored: the result is whatever the Total layer holds, or 0 when
// there is none.
#define GW_TOTAL(Name, field)                                                              \
    float BaseHeroData::Name(int, int, int) {                                              \
        const BaseHeroCacheData* t = Layer(CacheType::Total);                              \
        return t ? t->field : 0;                                                           \
    }
GW_UNIT_TOTALS(GW_TOTAL)
GW_TOTAL(GetTotalTimeRevive, respawnTime)
GW_TOTAL(GetTotalMoveSpeedFast, moveSpeedFast)
GW_TOTAL(GetTotalLifeSteal, lifeSteal)
#undef GW_TOTAL

float BaseHeroData::GetTotalCooldownReduction() {
    const BaseHeroCacheData* t = Layer(CacheType::Total);
    return t ? t->cooldownReductionPercent : 0;
}

#define GW_BY_TYPE(Name, field)                                                            \
    float BaseHeroData::Name(CacheType type) const {                                       \
        const BaseHeroCacheData* l = Layer(type);                                          \
        return l ? l->field : 0;                                                           \
    }
GW_BY_TYPE(GetHealthByType, health)
GW_BY_TYPE(GetArmorByType, armor)
GW_BY_TYPE(GetResistanceByType, resistance)
GW_BY_TYPE(GetRepsawnTimeByType, respawnTime)
GW_BY_TYPE(GetMaxDamageByType, maxDamage)
GW_BY_TYPE(GetMinDamageByType, minDamage)
GW_BY_TYPE(GetMinRangeDamageByType, minRangedDamage)
GW_BY_TYPE(GetMaxRangeDamageByType, maxRangedDamage)
GW_BY_TYPE(GetMoveSpeedByType, moveSpeed)
GW_BY_TYPE(GetAttackSpeedByType, attackSpeed)
GW_BY_TYPE(GetAttackRangeByType, attackRange)
GW_BY_TYPE(GetCritChanceByType, critChance)
GW_BY_TYPE(GetCritDamageByType, critDamage)
GW_BY_TYPE(GetRegenRateByType, hpRegen)
GW_BY_TYPE(GetTotalMoveSpeedFastByType, moveSpeedFast)
GW_BY_TYPE(GetLifeStealByType, lifeSteal)
GW_BY_TYPE(GetCooldownReductionByType, cooldownReductionPercent)
#undef GW_BY_TYPE

std::shared_ptr<BonusDamageItem> BaseHeroData::GetBonusDamageBaseOnArmor(CacheType type) {
    auto l = GetCache(type);
    // With a layer, the item is the layer's own and changes to it stick; without one it is a zero
    // item that no layer refers to.
    return l ? l->BonusDamageBaseOnArmor() : std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::ARMOR);
}
std::shared_ptr<BonusDamageItem> BaseHeroData::GetbonusDamageBaseOnResistance(CacheType type) {
    auto l = GetCache(type);
    return l ? l->BonusDamageBaseOnResistance() : std::make_shared<BonusDamageItem>(0.0f, 0.0f, StatType::RESISTANCE);
}
// The type argument plays no part in this getter and the four after it: each reads the Total.
std::shared_ptr<BonusDamageItem> BaseHeroData::GetSkillAndAttackIgnoreArmor(CacheType) { return TotalLayer()->DamageIgnoreArmor(); }
std::shared_ptr<BonusDamageItem> BaseHeroData::GetSkillAndAttackIgnoreResistance(CacheType) {
    return TotalLayer()->DamageIgnoreResistance();
}
std::shared_ptr<BonusAffectItem> BaseHeroData::GetBonusReduceTakenDamageWhenRespawn(CacheType) {
    return TotalLayer()->BonusReduceTakenDamageWhenRespawn();
}
std::shared_ptr<BonusAffectItem> BaseHeroData::GetAntiDebuffWhenRespawn(CacheType) {
    return TotalLayer()->AntiDebuffWhenRespawn();
}
float BaseHeroData::GetReduceTimebuff(CacheType) { return TotalLayer()->ReduceTimeDebuff; }

// ---- skills ----

std::shared_ptr<ISkillData> BaseHeroData::GetSkill(int index) const {
    if (index < 0 || index >= static_cast<int>(skills.size())) return nullptr;
    return skills[index];
}

std::shared_ptr<ISkillData> BaseHeroData::GetSkillTrial(int index) const {
    auto skill = GetSkill(index);
    if (!skill) return nullptr;
    auto copy = skill->Clone();
    // The reset is made on the clone and not on the hero's own skill; a skill without a cooldown
    // is returned just as cloned.
    if (auto* cd = dynamic_cast<IHasCooldown*>(copy.get())) cd->GetCooldownStats().Reset();
    return copy;
}

void BaseHeroData::CalculateSkillCooldownChange(float percentInGameBonus) {
    if (skills.empty()) return;
    float r = GetTotalCooldownReduction() + percentInGameBonus;
    for (auto& skill : skills) {
        auto* cd = dynamic_cast<IHasCooldown*>(skill.get());
        if (!cd) continue;
        // The reset comes first, so that repeated calls do not pile one reduction on another: a
        // Total of 20 with an in-game bonus of 10 applies 30 each time.
        cd->GetCooldownStats().Reset();
        cd->GetCooldownStats().ApplyStats(r);
    }
}

// ---- skins ----

std::shared_ptr<HeroSkinData> BaseHeroData::GetHeroSkinData() const {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::HERO_SKIN)) return nullptr;
    // The current skin is asked of the player data at each call, then matched by hero and skin id.
    // When nothing matches the result is null, and both skin bonus methods add nothing.
    int skinId = HeroStatCache::PlayerData().GetSkinIdCurrent(Id);
    auto skins = data.GetAllLocalData<HeroSkinData>(LocalDataType::HERO_SKIN);
    if (!skins) return nullptr;
    for (const auto& skin : *skins)
        if (skin && skin->heroId() == Id && skin->skinId() == skinId) return skin;
    return nullptr;
}

void BaseHeroData::CalculateHeroSkinBaseBonus(BaseHeroCacheData& t) const {
    auto skin = GetHeroSkinData();
    if (!skin) return;
    // Runs on the Total before any other layer is added, so the shares below scale the levelled
    // base values only: range 4 with a share of 0.1 becomes 4.4, whatever the upgrades or runes
    // add later.
    t.Health(t.Health() + skin->health());
    t.MinDamage(t.MinDamage() + skin->damage());
    t.MaxDamage(t.MaxDamage() + skin->damage());
    t.MinRangedDamage(t.MinRangedDamage() + skin->damage());
    t.MaxRangedDamage(t.MaxRangedDamage() + skin->damage());
    t.Resistance(t.Resistance() + skin->magicResistance());
    t.Armor(t.Armor() + skin->armor());
    // attackSpeed is an interval here, so a speed-up divides it: 1.2 with a share of 0.2 becomes
    // 1.0.
    t.AttackSpeed(t.AttackSpeed() / (1.0f + skin->attackSpeed()));
    t.AttackRange(t.AttackRange() + t.AttackRange() * skin->range());
    t.CritDamage(t.CritDamage() + skin->critDamage() * t.CritDamage());
    t.HpRegen(t.HpRegen() + skin->healthRegen());
    t.MoveSpeed(t.MoveSpeed() + t.MoveSpeed() * skin->movementSpeed());
    t.MoveSpeedFast(t.MoveSpeedFast() + t.MoveSpeedFast() * skin->movementSpeed());
    // Added, whereas a layer's respawnTime is subtracted: a skin shortens the wait with a negative
    // value.
    t.RespawnTime(t.RespawnTime() + skin->respawnTime());
    t.CooldownReductionPercent(t.CooldownReductionPercent() + skin->skillCooldown());
}

void BaseHeroData::CalculateHeroSkinCurrentBonus(BaseHeroCacheData& t) const {
    auto skin = GetHeroSkinData();
    if (!skin) return;
    t.CritChance(t.CritChance() + skin->critRate());
    t.LifeSteal(t.LifeSteal() + skin->lifeSteal());
}

namespace {
// The hero row's values as a layer: no cooldown reduction, no time-debuff reduction, zero bonus items.
void ApplyBaseStats(BaseHeroCacheData& layer, const BaseHeroData& hero) {
    // The hero is not itself a layer, so its fields go through a temporary one. A stat added to
    // kPlainStats has to be copied here as well, or the layer receives the temporary's zero.
    BaseHeroCacheData row;
    row.health = hero.health;
    row.armor = hero.armor;
    row.resistance = hero.resistance;
    row.moveSpeed = hero.moveSpeed;
    row.moveSpeedFast = hero.moveSpeedFast;
    row.minDamage = hero.minDamage;
    row.maxDamage = hero.maxDamage;
    row.minRangedDamage = hero.minRangedDamage;
    row.maxRangedDamage = hero.maxRangedDamage;
    row.attackSpeed = hero.attackSpeed;
    row.attackRange = hero.attackRange;
    row.critChance = hero.critChance;
    row.critDamage = hero.critDamage;
    row.respawnTime = hero.respawnTime;
    row.hpRegen = hero.hpRegen;
    row.lifeSteal = hero.lifeSteal;
    layer.ApplyBaseStats(row);
}

// Adds level x the level-up record's values (attack interval and respawn time go down).
void AddLevelUpStats(BaseHeroCacheData& layer, const BaseHeroData& u, int n) {
    // Health 100 with 10 per level is 150 at level 5, and level 0 adds nothing. The setters stop
    // each result at 0.
    float k = static_cast<float>(n);
    layer.Health(layer.health + u.health * k);
    layer.Armor(layer.armor + u.armor * k);
    layer.Resistance(layer.resistance + u.resistance * k);
    layer.MoveSpeed(layer.moveSpeed + u.moveSpeed * k);
    layer.MoveSpeedFast(layer.moveSpeedFast + u.moveSpeedFast * k);
    layer.MinDamage(layer.minDamage + u.minDamage * k);
    layer.MaxDamage(layer.maxDamage + u.maxDamage * k);
    layer.MinRangedDamage(layer.minRangedDamage + u.minRangedDamage * k);
    layer.MaxRangedDamage(layer.maxRangedDamage + u.maxRangedDamage * k);
    layer.AttackRange(layer.attackRange + u.attackRange * k);
    layer.CritChance(layer.critChance + u.critChance * k);
    layer.CritDamage(layer.critDamage + u.critDamage * k);
    layer.HpRegen(layer.hpRegen + u.hpRegen * k);
    layer.LifeSteal(layer.lifeSteal + u.lifeSteal * k);
    // The per-level values of these two are savings: an interval of 1.0 with 0.02 per level is 0.9
    // at level 5.
    layer.AttackSpeed(layer.attackSpeed - u.attackSpeed * k);
    layer.RespawnTime(layer.respawnTime - u.respawnTime * k);
}
} // namespace

// ---- stat layers ----

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateBaseStats(int heroLevel) {
    auto layer = std::make_shared<BaseHeroCacheData>();
    ApplyBaseStats(*layer, *this);
    AddLevelUpStats(*layer, *UpgradeLevelData(), heroLevel);
    return layer;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateUpgradeStats(int heroLevel, int upgradeLevel) {
    auto layer = std::make_shared<BaseHeroCacheData>();
    layer->ApplyUpgradeStats(*UpgradePassiveData(), heroLevel, upgradeLevel);
    return layer;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateUpgradePurpleStats(const BaseHeroCacheData& baseStats,
                                                                             int upgradeLevel) {
    // The clone is there for the move speed, which the purple upgrade scales from the base; the
    // other plain stats are overwritten. Starting from an empty layer would leave the move speed
    // bonus at 0.
    auto layer = baseStats.Clone();
    if (UpgradeHeroPurpleData) {
        layer->ApplyUpgradeStats(*UpgradeHeroPurpleData, upgradeLevel);
    } else {
        // No purple record: the tree adds nothing.
        layer->ApplyUpgradeStats(::UpgradeHeroPurpleData{}, upgradeLevel);
    }
    return layer;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateRuneStats(const std::optional<std::vector<HeroRuneItem>>& runes) {
    auto layer = std::make_shared<BaseHeroCacheData>();
    if (!runes) return layer;
    EnsureCache();
    // Rune bonuses are worked out against the stored Base layer, so it has to be built before this
    // call, as UpdateCacheData does.
    auto base = statsCache[static_cast<int>(CacheType::Base)];
    auto& data = BaseData::Instance();
    // Without a rune table the count is 0, so each rune is logged and skipped. One bad rune does
    // not cost the others their bonus.
    int count = data.HasLocalData(LocalDataType::RuneItem) ? data.GetNumberFromMap(LocalDataType::RuneItem) : 0;
    for (const auto& rune : *runes) {
        if (rune.Id < 0 || rune.Id >= count) {
            Log::Error("[Rune] Rune kind outside the rune table, no bonus: " + std::to_string(rune.Id));
            continue;
        }
        auto record = std::dynamic_pointer_cast<IRuneStatsData>(data.GetLocalData<IParseData>(LocalDataType::RuneItem, rune.Id));
        if (!record) {
            Log::Error("[Rune] No rune record for kind " + std::to_string(rune.Id));
            continue;
        }
        record->Equip(*this, *base, *layer, rune);
    }
    return layer;
}

std::optional<std::vector<std::shared_ptr<IRuneStatsData>>> BaseHeroData::GetRunesBonus(
    const std::optional<std::vector<HeroRuneItem>>& runes) {
    if (!runes) return std::nullopt;
    std::vector<int> order;
    std::map<int, int> counts;
    // Counts each kind and notes it at first sight, so the result follows the order of the rune
    // list and not the map's: kinds 4, 1, 4 give the order 4, 1 with counts 2 and 1.
    for (const auto& rune : *runes)
        if (counts[rune.Id]++ == 0) order.push_back(rune.Id);
    std::vector<std::shared_ptr<IRuneStatsData>> list;
    auto& data = BaseData::Instance();
    // No rune table gives an empty list, while no rune data gives an empty optional;
    // UpdateCacheData ends with a zero rune-set layer in both cases.
    if (!data.HasLocalData(LocalDataType::RuneItem)) return list;
    int size = data.GetNumberFromMap(LocalDataType::RuneItem);
    for (int kind : order) {
        if (kind < 0 || kind >= size) continue;
        auto record = std::dynamic_pointer_cast<IRuneStatsData>(data.GetLocalData<IParseData>(LocalDataType::RuneItem, kind));
        // NumberBonus is the divisor below, so a record without a positive set size is dropped
        // here.
        if (!record || record->NumberBonus() <= 0) continue;
        // Only full sets count: five runes of a kind that needs two give 2.5, cut to 2, and the
        // record is listed twice.
        int sets = static_cast<int>(static_cast<float>(counts[kind]) / record->NumberBonus());
        for (int i = 0; i < sets; ++i) list.push_back(record);
    }
    return list;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateRuneSetStats(const std::shared_ptr<IRuneStatsData>& runeData,
                                                                       const std::shared_ptr<BaseHeroCacheData>& baseStats,
                                                                       const std::shared_ptr<BaseHeroCacheData>& baseRuneStats) {
    auto layer = std::make_shared<BaseHeroCacheData>();
    if (!runeData || !baseStats || !baseRuneStats) return layer;
    EnsureCache();
    runeData->AddSetBonus(*this, *statsCache[static_cast<int>(CacheType::Base)], *layer);
    return layer;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateComposeStats(
    const std::vector<std::shared_ptr<BaseHeroCacheData>>& layers) {
    auto sum = std::make_shared<BaseHeroCacheData>();
    for (const auto& l : layers) {
        if (!l) continue;
        sum->Health(sum->Health() + l->health);
        sum->Armor(sum->Armor() + l->armor);
        sum->Resistance(sum->Resistance() + l->resistance);
        sum->MoveSpeed(sum->MoveSpeed() + l->moveSpeed);
        sum->MoveSpeedFast(sum->MoveSpeedFast() + l->moveSpeedFast);
        sum->MinDamage(sum->MinDamage() + l->minDamage);
        sum->MaxDamage(sum->MaxDamage() + l->maxDamage);
        sum->MinRangedDamage(sum->MinRangedDamage() + l->minRangedDamage);
        sum->MaxRangedDamage(sum->MaxRangedDamage() + l->maxRangedDamage);
        sum->AttackSpeed(sum->AttackSpeed() + l->attackSpeed);
        sum->AttackRange(sum->AttackRange() + l->attackRange);
        sum->CritChance(sum->CritChance() + l->critChance);
        sum->CritDamage(sum->CritDamage() + l->critDamage);
        // Added, not subtracted as in AddStats, because the sum is again a layer of savings: sets
        // that save 2 and 3 give 5, which the Total then takes off.
        sum->RespawnTime(sum->RespawnTime() + l->respawnTime);
        sum->HpRegen(sum->HpRegen() + l->hpRegen);
        sum->LifeSteal(sum->LifeSteal() + l->lifeSteal);
        sum->CooldownReductionPercent(sum->CooldownReductionPercent() + l->cooldownReductionPercent);
        // Only the two bonus-damage items are composed; the debuff time, the ignore and the
        // respawn items of a composed layer stay zero (the Total adds them layer by layer).
        if (l->bonusDamageArmor) sum->BonusDamageBaseOnArmor()->AddStat(*l->bonusDamageArmor, true);
        if (l->bonusDamageResistance) sum->BonusDamageBaseOnResistance()->AddStat(*l->bonusDamageResistance, true);
    }
    return sum;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::AddSkillCache(const std::shared_ptr<BaseHeroCacheData>& total,
                                                               const std::shared_ptr<BaseHeroCacheData>& other) {
    // Either argument may be null, and neither is changed. The result carries no debuff time,
    // ignore items or respawn items, like any composed layer.
    return CalculateComposeStats({total, other});
}

void BaseHeroData::ResetSkillStatsChange() {
    EnsureCache();
    // Skill is 6, so skills 0 to 3 use slots 6 to 9; the limit of four keeps a fifth skill out of
    // slot 10, UpgradePurple. Null marks a slot that adds nothing.
    for (size_t i = 0; i < skills.size() && i < 4; ++i) statsCache[static_cast<int>(CacheType::Skill) + i] = nullptr;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateSkillStatsChange(BaseHeroData*, ISkillData* skill, int level) {
    // A skill that does not change stats gives null, which the Total skips, and the cast yields
    // null for a null skill too. The stats are computed for this hero; the unnamed argument plays
    // no part.
    auto* change = dynamic_cast<IChangeStats*>(skill);
    if (!change) return nullptr;
    return change->CalculateStatsChange(*this, level);
}

void BaseHeroData::CalculateSkillsStatsChange() {
    EnsureCache();
    const IHeroPlayerData& player = HeroStatCache::PlayerData();
    for (size_t i = 0; i < skills.size() && i < 4; ++i) {
        // The hero itself is handed to the skill, so the layers that a skill may query have to be
        // filled before this runs.
        int level = player.GetSkillLevel(Id, static_cast<int>(i));
        statsCache[static_cast<int>(CacheType::Skill) + i] = CalculateSkillStatsChange(this, skills[i].get(), level);
    }
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateTotalStats() {
    EnsureCache();
    // Both flags come from the hero's table values and not from a layer, so a bonus cannot turn a
    // melee hero into a ranged one.
    bool isRanged = attackRange > 0;
    bool hasFast = moveSpeedFast > 0;
    auto total = std::make_shared<BaseHeroCacheData>();
    if (statsCache[static_cast<int>(CacheType::Base)]) total->ApplyBaseStats(*statsCache[static_cast<int>(CacheType::Base)]);
    total->cooldownReductionPercent = 0;
    CalculateHeroSkinBaseBonus(*total);
    float speedUp = 0;
    // Runs from slot 2 to slot 10. The Total in slot 0 and the Base in slot 1, which is already
    // copied in, stay out, so nothing counts twice.
    for (int i = static_cast<int>(CacheType::Upgrade); i <= static_cast<int>(CacheType::UpgradePurple); ++i) {
        const BaseHeroCacheData* layer = statsCache[i].get();
        if (!layer) continue;
        total->AddStats(layer, isRanged, hasFast);
        speedUp += layer->attackSpeed;
    }
    // The shares are summed and divide the interval once: 1.2 with shares 0.1 and 0.1 gives 1.2 /
    // 1.2 = 1.0, not 1.2 / 1.1 / 1.1.
    total->AttackSpeed(total->AttackSpeed() / (1.0f + speedUp));
    CalculateHeroSkinCurrentBonus(*total);
    total->ClampStatsLimit();
    return total;
}

std::shared_ptr<BaseHeroCacheData> BaseHeroData::CalculateTotalStats(bool update) {
    EnsureCache();
    // Without update the stored Total is returned as it is, even if other layers have changed
    // since.
    if (update) statsCache[0] = CalculateTotalStats();
    return statsCache[0];
}

void BaseHeroData::SetTotalStats(const BaseHeroData& source) {
    EnsureCache();
    // Only the Total is replaced, by the source's own row values; the next rebuild overwrites it
    // from this hero's layers.
    auto total = std::make_shared<BaseHeroCacheData>();
    ApplyBaseStats(*total, source);
    statsCache[0] = total;
}

void BaseHeroData::UpdateCacheData(int levelHero, int levelUpgrade, int levelUpgradeStarPurple,
                                   const std::optional<std::vector<HeroRuneItem>>& runes) {
    EnsureCache();
    // The old skill layers are dropped before anything is recomputed, so that no step below can
    // read skill bonuses from the previous state.
    ResetSkillStatsChange();
    statsCache[static_cast<int>(CacheType::Base)] = CalculateBaseStats(levelHero);
    // For Roroz only the Base and skill layers are computed; the other slots keep the zero layers
    // that EnsureCache put there.
    if (Id != static_cast<int>(HeroType::Roroz)) {
        statsCache[static_cast<int>(CacheType::Upgrade)] = CalculateUpgradeStats(levelHero, levelUpgrade);
        statsCache[static_cast<int>(CacheType::UpgradePurple)] =
            CalculateUpgradePurpleStats(*CalculateBaseStats(levelHero), levelUpgradeStarPurple);
        auto runeLayer = CalculateRuneStats(runes);
        statsCache[static_cast<int>(CacheType::Rune)] = runeLayer;
        auto bonus = GetRunesBonus(runes);
        if (bonus) {
            std::vector<std::shared_ptr<BaseHeroCacheData>> sets;
            auto base = statsCache[static_cast<int>(CacheType::Base)];
            for (const auto& record : *bonus) sets.push_back(CalculateRuneSetStats(record, base, runeLayer));
            statsCache[static_cast<int>(CacheType::RuneSet)] = CalculateComposeStats(sets);
        } else {
            statsCache[static_cast<int>(CacheType::RuneSet)] = std::make_shared<BaseHeroCacheData>();
        }
        auto vip = std::make_shared<BaseHeroCacheData>();
        // A layer's respawnTime is a saving, so the VIP bonus shortens the wait when the Total
        // subtracts it.
        vip->RespawnTime(HeroStatLimits::GetRespawnTimeBonusFromVip());
        statsCache[static_cast<int>(CacheType::Vip)] = vip;
    }
    CalculateSkillsStatsChange();
    statsCache[0] = CalculateTotalStats();
    // Cooldowns follow the Total just built, so a new cooldown reduction shows at once.
    CalculateSkillCooldownChange(0);
}

// ---- rebuilds ----

namespace {
std::shared_ptr<const IHeroPlayerData>& PlayerDataSlot() {
    // The static is made on first use and starts with a plain IHeroPlayerData, so PlayerData can
    // dereference the slot from the first call on.
    static std::shared_ptr<const IHeroPlayerData> slot = std::make_shared<IHeroPlayerData>();
    return slot;
}

void Rebuild(BaseHeroData& hero) {
    const auto& levels = BaseData::Instance().PlayerUpgradeLevels();
    int levelUpgrade = levels.GetTowerUpgradeLevel(UpgradeType::Hero);
    int levelPurple = levels.GetTowerUpgradeStarPurpleLevel(UpgradeType::Hero);
    const IHeroPlayerData& player = HeroStatCache::PlayerData();
    int levelHero = 0;
    if (player.HasHeroItem(hero.Id)) levelHero = player.GetHeroLevel(hero.Id);
    else Log::Info("[Hero] No hero item for hero " + std::to_string(hero.Id) + "; stats at level 0");
    hero.UpdateCacheData(levelHero, levelUpgrade, levelPurple, player.GetHeroRunes(hero.Id));
}
} // namespace

void HeroStatCache::SetPlayerData(std::shared_ptr<const IHeroPlayerData> data) {
    // Null brings back a default object, so the slot is never empty. A reference taken earlier
    // from PlayerData must not be kept across this call, as the old object may be freed.
    PlayerDataSlot() = data ? std::move(data) : std::make_shared<IHeroPlayerData>();
}

const IHeroPlayerData& HeroStatCache::PlayerData() { return *PlayerDataSlot(); }

void HeroStatCache::UpdateCacheHero(int heroId) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::Hero)) {
        Log::Error("[Hero] No hero table registered; no stat cache rebuilt");
        return;
    }
    // An id of 0 or more rebuilds that one hero, and an id without a record does nothing; a
    // negative id rebuilds them all.
    if (heroId >= 0) {
        auto hero = data.GetLocalData<BaseHeroData>(LocalDataType::Hero, heroId);
        if (hero) Rebuild(*hero);
        return;
    }
    auto heroes = data.GetAllLocalData<BaseHeroData>(LocalDataType::Hero);
    if (!heroes) return;
    for (auto& hero : *heroes)
        if (hero) Rebuild(*hero);
}

void BaseData::UpdateCacheHero(int heroId) { HeroStatCache::UpdateCacheHero(heroId); }
