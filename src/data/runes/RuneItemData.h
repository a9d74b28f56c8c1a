#pragma once
// The static record of each of the twelve rune kinds: how strong a rune of the kind is at each
// star and enhancement level, which hero stat it raises when worn, and what a full set of the
// kind adds. Every kind shares the price table (one row per star: merge, unequip and sell) and
// the enhancement table (one row per level reached: chance and prices per star).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/units/BaseUnitData.h"
#include "data/items/GiftItem.h"
#include "data/heroes/HeroData.h"

enum class RuneType : int {
    Random = -1, Power = 0, Guard = 1, Endure = 2, Vitality = 3, Violent = 4, Fatal = 5, Rage = 6, Life = 7,
    Immortality = 8, Cooldown = 9, Argony = 10, Misery = 11, None = 12
};
inline constexpr int RUNE_KIND_COUNT = 12;

// One price-table row; its position is the star it prices.
class RunePrice : public BaseItemData {
public:
    std::optional<RewardItemData> compose, unequip, sell;

    RunePrice() = default;
    explicit RunePrice(const DataRow& row) { ParseData(row); }
    void ParseData(const DataRow& row) override;

    int ComposePrice() const { return compose ? compose->Quantity() : 0; }
    int UnequipPrice() const { return unequip ? unequip->Quantity() : 0; }
    int SellPrice() const { return sell ? sell->Quantity() : 0; }
    int SellRequireItem() const { return sell ? sell->Type() : 0; }
    // The cost of a merge into this star: (id, -quantity, type).
    std::optional<RewardItemData> GetComposeSpentItem() const;
    // The cost of taking a rune of this star off: (id, -quantity, type).
    std::optional<LocalData::GiftItem> GetUnEquipRequireItem() const;
    // What selling pays: the sell quantity plus the level (one more per enhancement level).
    RewardItemData GetSellReward(int level) const;
    static std::optional<RewardItemData> GetRewardParse(const std::vector<int>& parts);
};

// One enhancement-table row; its position is the level the attempt leads to.
class RuneEnhanceItemData : public BaseItemData {
public:
    int level = 0;
    float chance = 0;  // percent
    std::vector<int> gemsPrice, crystalsPrice;  // per star

    RuneEnhanceItemData() = default;
    explicit RuneEnhanceItemData(const DataRow& row) { ParseData(row); }
    void ParseData(const DataRow& row) override;

    int Level() const { return level; }
    float Chance() const { return chance; }
    int GetEnhanceGemPrice(int star) const;
    int GetEnhanceCrystalPrice(int star) const;
    // (0, gem price, Gem) and (0, crystal price, Crystal).
    std::vector<RewardItemData> GetEnhanceSpentItem(int star) const;
};

using RunePriceList = std::vector<std::shared_ptr<RunePrice>>;
using RuneEnhanceList = std::vector<std::shared_ptr<RuneEnhanceItemData>>;

class RuneItemData : public BaseItemData, public IRuneStatsData {
public:
    std::shared_ptr<const RunePriceList> price;
    std::shared_ptr<const RuneEnhanceList> enhance;
    float upgradeChance = 0;  // "upgrade_chance" / 100
    float numberBonus = 0;
    int is_ratio = 0;
    int is_apply_base = 0;

    // Base columns, the localised name, the shared flags, then the kind's bonus and per-star columns.
    void ParseData(const DataRow& row) override;

    float NumberBonus() const override { return numberBonus; }
    bool IsRatio() const { return is_ratio > 0; }
    bool IsApplyBase() const { return is_apply_base > 0; }
    RuneType GetRuneType() const { return static_cast<RuneType>(id_); }

    // The stat lines of one rune of that star and level.
    virtual std::vector<StatValueItem> GetBonus(int star, int level) const = 0;
    virtual std::vector<StatValueItem> GetBonusSet() const = 0;

    // valueStar x (1 + upgradeChance)^level.
    float GetValueFromLevel(float valueStar, int level) const;
    std::shared_ptr<RunePrice> GetRuneCompose(int star) const;
    std::optional<RewardItemData> GetComposeSpentItem(int star) const;
    std::optional<LocalData::GiftItem> GetUnEquipRequireItem(int star) const;
    std::optional<RewardItemData> GetSellReward(int star, int level) const;
    std::shared_ptr<RuneEnhanceItemData> GetRuneEnhance(int level) const;
    std::optional<std::vector<RewardItemData>> GetEnhanceSpentItem(int star, int level) const;
    float GetChanceRate(int level) const;
    void SetRuneCompose(std::shared_ptr<const RunePriceList> list) { price = std::move(list); }
    void SetRuneEnhance(std::shared_ptr<const RuneEnhanceList> list) { enhance = std::move(list); }

    // The record of a kind built from the kind table's first row; null (logged) for another kind.
    static std::shared_ptr<RuneItemData> InitRuneData(int runeType, const DataRow& row);

protected:
    virtual void ParseKind(const DataRow& row) = 0;
    bool BothFlags() const { return is_ratio > 0 && is_apply_base > 0; }
    // Per-star list from prefix0 .. prefixM, each present column appended.
    static std::vector<float> ReadStars(const DataRow& row, const std::string& prefix, bool percent);
    // The list entry at the star (0 outside the list, logged).
    float StarValue(const std::vector<float>& list, int star) const;
};

// The eleven kinds that raise one stat (all but Immortality): a per-star list, a set bonus chance,
// and for the bonus-damage kinds a ratio.
class RuneSingleStatItemData : public RuneItemData {
public:
    std::vector<float> values;
    float bonusChance = 0;
    float ratio = 0;

    std::vector<StatValueItem> GetBonus(int star, int level) const override;
    std::vector<StatValueItem> GetBonusSet() const override;
    void Equip(BaseHeroData& hero, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats,
               const HeroRuneItem& rune) override;

protected:
    void ParseKind(const DataRow& row) override;
    virtual const char* Prefix() const = 0;
    virtual bool IsPercentColumn() const = 0;
    virtual StatValueType Stat() const = 0;
    virtual bool HasRatio() const { return false; }
    virtual void ApplyEquip(BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats, float v) = 0;
    // rule A, B and C on one field.
    void RuleA(BaseHeroCacheData& l, float BaseHeroCacheData::*f, float v) const { l.*f += v; }
    void RuleB(BaseHeroCacheData& b, BaseHeroCacheData& l, float BaseHeroCacheData::*f, float v) const {
        l.*f += BothFlags() ? v * (b.*f) : v;
    }
    void RuleC(BaseHeroCacheData& b, BaseHeroCacheData& l, float BaseHeroCacheData::*f, float v) const {
        l.*f += BothFlags() ? v * (l.*f + b.*f) : v;
    }
};

#define GW_RUNE_KIND(Name)                                                                                    \
    class Name : public RuneSingleStatItemData {                                                              \
    public:                                                                                                   \
        void AddSetBonus(BaseHeroData& hero, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats) override; \
                                                                                                              \
    protected:                                                                                                \
        const char* Prefix() const override;                                                                  \
        bool IsPercentColumn() const override;                                                                \
        StatValueType Stat() const override;                                                                  \
        void ApplyEquip(BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats, float v) override;       \
    };
GW_RUNE_KIND(RunePowerItemData)
GW_RUNE_KIND(RuneGuardItemData)
GW_RUNE_KIND(RuneEndureItemData)
GW_RUNE_KIND(RuneVitalityItemData)
GW_RUNE_KIND(RuneViolentItemData)
GW_RUNE_KIND(RuneFatalItemData)
GW_RUNE_KIND(RuneRageItemData)
GW_RUNE_KIND(RuneLifeItemData)
GW_RUNE_KIND(RuneCooldownItemData)
#undef GW_RUNE_KIND

// Bonus damage from the target's armor (Argony) or resistance (Misery).
class RuneBonusDamageItemData : public RuneSingleStatItemData {
public:
    void AddSetBonus(BaseHeroData& hero, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats) override;

protected:
    const char* Prefix() const override { return "value_"; }
    bool IsPercentColumn() const override { return true; }
    bool HasRatio() const override { return true; }
    void ApplyEquip(BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats, float v) override;
    virtual std::shared_ptr<BonusDamageItem> Item(BaseHeroCacheData& layer) const = 0;
};
class RuneArgonyItemData : public RuneBonusDamageItemData {
protected:
    StatValueType Stat() const override { return StatValueType::BONUS_DAMAGE_FROM_ARMOR; }
    std::shared_ptr<BonusDamageItem> Item(BaseHeroCacheData& layer) const override { return layer.BonusDamageBaseOnArmor(); }
};
class RuneMiseryItemData : public RuneBonusDamageItemData {
protected:
    StatValueType Stat() const override { return StatValueType::BONUS_DAMAGE_FROM_RESISTANCE; }
    std::shared_ptr<BonusDamageItem> Item(BaseHeroCacheData& layer) const override {
        return layer.BonusDamageBaseOnResistance();
    }
};

// Regeneration and a shorter respawn.
class RuneImmotalityItemData : public RuneItemData {
public:
    std::vector<float> hpRegens, respawnTimes;
    float hpRegenBonusChance = 0;
    float respawnTimeBonusChance = 0;

    std::vector<StatValueItem> GetBonus(int star, int level) const override;
    std::vector<StatValueItem> GetBonusSet() const override;
    void Equip(BaseHeroData& hero, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats,
               const HeroRuneItem& rune) override;
    void AddSetBonus(BaseHeroData& hero, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats) override;

protected:
    void ParseKind(const DataRow& row) override;
};
