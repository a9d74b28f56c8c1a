#pragma once
// The static record of one hero: base stats from the hero's base table, per-level increments
// from its level-up table, its four skill records, the heroes' star-tree and purple records, and
// the stat layers composed from them and from the player's progress (statsCache, one layer per
// CacheType). The stat getters read the layers; only UpdateCacheData writes them.
#include <memory>
#include <optional>
#include <vector>

#include "data/units/BaseUnitData.h"
#include "data/heroes/HeroCacheData.h"
#include "data/skills/SkillData.h"

class HeroSkinData;
class TowerUpgradeData;
class UpgradeHeroData;
class UpgradeHeroPurpleData;

enum class HeroType : int {
    Ziri = 0, Roroz = 1, Zedad = 2, Zevire = 3, Zelos = 4, Dorov = 5, Thraldin = 6, Doda = 7, Vuravodo = 8, Ruve = 9,
    Elowyn = 10, Duvozev = 11, Zerovor = 12, None = 13
};

// A rune the player has equipped: its kind (index into the rune table), star (0-based) and
// enhancement level.
struct HeroRuneItem {
    int Id = 0;
    int Star = 0;
    int Level = 0;
};

// What the hero stat composition needs of a rune kind's record (registered under RuneItem, 30).
// The rune records implement it.
class IRuneStatsData {
public:
    virtual ~IRuneStatsData() = default;
    // Runes of the kind needed for one full set.
    virtual float NumberBonus() const = 0;
    // Adds the rune's bonus at its star and level into runeStats (shares of baseStats where the
    // kind's value is a ratio of the base).
    virtual void Equip(BaseHeroData& hero, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats,
                       const HeroRuneItem& rune) = 0;
    // Adds the kind's set bonus into runeStats.
    virtual void AddSetBonus(BaseHeroData& hero, BaseHeroCacheData& baseStats, BaseHeroCacheData& runeStats) = 0;
};

// The player's side of the composition: hero levels, skill levels, the selected skin and the
// equipped runes. The player state installs the real one (HeroStatCache::SetPlayerData); until
// then no hero is owned and nothing is equipped.
class IHeroPlayerData {
public:
    virtual ~IHeroPlayerData() = default;
    // Whether the player has a hero item for the hero.
    virtual bool HasHeroItem(int /*heroId*/) const { return false; }
    virtual int GetHeroLevel(int /*heroId*/) const { return 0; }
    // The player's level of skill `index` (0 the button skill, 1 to 3 the passive ones), counted
    // from 1; 0 when not learned.
    virtual int GetSkillLevel(int /*heroId*/, int /*index*/) const { return 0; }
    virtual int GetSkinIdCurrent(int /*heroId*/) const { return 0; }
    // The runes equipped on the hero; none for a hero without runes.
    virtual std::optional<std::vector<HeroRuneItem>> GetHeroRunes(int /*heroId*/) const { return std::nullopt; }
};

class BaseHeroData : public BaseUnitData {
public:
    float respawnTime = 0;
    float moveSpeedFast = 0;
    float lifeSteal = 0;
    float cooldownRegenRate = 0;
    float detectRange = 0;
    std::shared_ptr<BaseHeroData> levelUpData;
    std::shared_ptr<::UpgradeHeroPurpleData> UpgradeHeroPurpleData;
    std::vector<std::shared_ptr<ISkillData>> skills;
    std::vector<std::shared_ptr<BaseHeroCacheData>> statsCache;

    // ---- parsing and set-up ----
    using BaseUnitData::ParseData;
    // The base or level-up table: the first row's unit stats ("regent_rate" for regeneration), the
    // hero columns, then crit chance and crit damage turned into shares.
    void ParseData(const std::vector<DataRow>& rows) override;
    void SetSkillsData(std::vector<std::shared_ptr<ISkillData>> list) { skills = std::move(list); }
    // levelUpData; an empty record is made and kept when there is none.
    std::shared_ptr<BaseHeroData> UpgradeLevelData();
    void SetUpgradeLevelData(std::shared_ptr<BaseHeroData> record) { levelUpData = std::move(record); }
    // The heroes' star-tree record. A record asked for before the upgrade loader attached one is
    // an empty stand-in that is not kept, so the real one is used once it arrives.
    std::shared_ptr<UpgradeHeroData> UpgradePassiveData();
    void SetUpgradePurpleData(std::shared_ptr<::UpgradeHeroPurpleData> record) { UpgradeHeroPurpleData = std::move(record); }
    void AttachUpgradeData(const std::shared_ptr<TowerUpgradeData>& data) override;
    void AttachUpgradePurpleData(const std::shared_ptr<IUpgradeStarPurpleData>& data) override;

    // ---- Total layer (the level arguments are not used) ----
#define GW_HERO_TOTAL_DECLARATION(Name, field) \
    float Name(int levelHero, int levelUpgradePassive, int levelUpgradeStarPurple) override;
    GW_UNIT_TOTALS(GW_HERO_TOTAL_DECLARATION)
#undef GW_HERO_TOTAL_DECLARATION
    float GetTotalTimeRevive(int levelHero, int levelUpgradePassive, int levelUpgradeStarPurple);
    float GetTotalMoveSpeedFast(int levelHero, int levelUpgradePassive, int levelUpgradeStarPurple);
    float GetTotalLifeSteal(int levelHero, int levelUpgradePassive, int levelUpgradeStarPurple);
    float GetTotalCooldownReduction();

    // ---- bonus items ----
    std::shared_ptr<BonusDamageItem> GetBonusDamageBaseOnArmor(CacheType type);
    std::shared_ptr<BonusDamageItem> GetbonusDamageBaseOnResistance(CacheType type);
    // These five read the Total layer whatever layer is passed.
    std::shared_ptr<BonusDamageItem> GetSkillAndAttackIgnoreArmor(CacheType total);
    std::shared_ptr<BonusDamageItem> GetSkillAndAttackIgnoreResistance(CacheType total);
    std::shared_ptr<BonusAffectItem> GetBonusReduceTakenDamageWhenRespawn(CacheType total);
    std::shared_ptr<BonusAffectItem> GetAntiDebuffWhenRespawn(CacheType total);
    float GetReduceTimebuff(CacheType total);

    // ---- any layer (0 for a layer that is not built) ----
    float GetHealthByType(CacheType type) const;
    float GetArmorByType(CacheType type) const;
    float GetResistanceByType(CacheType type) const;
    float GetRepsawnTimeByType(CacheType type) const;
    float GetMaxDamageByType(CacheType type) const;
    float GetMinDamageByType(CacheType type) const;
    float GetMinRangeDamageByType(CacheType type) const;
    float GetMaxRangeDamageByType(CacheType type) const;
    float GetMoveSpeedByType(CacheType type) const;
    float GetAttackSpeedByType(CacheType type) const;
    float GetAttackRangeByType(CacheType type) const;
    float GetCritChanceByType(CacheType type) const;
    float GetCritDamageByType(CacheType type) const;
    float GetRegenRateByType(CacheType type) const;
    float GetTotalMoveSpeedFastByType(CacheType type) const;
    float GetLifeStealByType(CacheType type) const;
    float GetCooldownReductionByType(CacheType type) const;
    // The layer itself, or null when it is not built.
    std::shared_ptr<BaseHeroCacheData> GetCache(CacheType type) const;

    // ---- skills ----
    std::shared_ptr<ISkillData> GetSkill(int index) const;
    // An independent copy of the skill with table cooldowns, for hero-trial battles; the hero's
    // own record is left as it is.
    std::shared_ptr<ISkillData> GetSkillTrial(int index) const;
    // Cooldowns of every skill that has them = the table values reduced by the Total layer's
    // cooldown reduction + percentInGameBonus (at least 1 s each).
    void CalculateSkillCooldownChange(float percentInGameBonus);

    // ---- skins ----
    // The skin row of the skin the player has selected for this hero, or null.
    std::shared_ptr<HeroSkinData> GetHeroSkinData() const;

    // ---- stat layers ----
    void UpdateCacheData(int levelHero, int levelUpgrade, int levelUpgradeStarPurple,
                         const std::optional<std::vector<HeroRuneItem>>& runes);
    std::shared_ptr<BaseHeroCacheData> CalculateBaseStats(int heroLevel);
    std::shared_ptr<BaseHeroCacheData> CalculateUpgradeStats(int heroLevel, int upgradeLevel);
    std::shared_ptr<BaseHeroCacheData> CalculateUpgradePurpleStats(const BaseHeroCacheData& baseStats, int upgradeLevel);
    std::shared_ptr<BaseHeroCacheData> CalculateRuneStats(const std::optional<std::vector<HeroRuneItem>>& runes);
    std::shared_ptr<BaseHeroCacheData> CalculateRuneSetStats(const std::shared_ptr<IRuneStatsData>& runeData,
                                                             const std::shared_ptr<BaseHeroCacheData>& baseStats,
                                                             const std::shared_ptr<BaseHeroCacheData>& baseRuneStats);
    // The sum of the layers' seventeen values and every bonus item merged.
    static std::shared_ptr<BaseHeroCacheData> CalculateComposeStats(
        const std::vector<std::shared_ptr<BaseHeroCacheData>>& layers);
    static std::shared_ptr<BaseHeroCacheData> AddSkillCache(const std::shared_ptr<BaseHeroCacheData>& total,
                                                            const std::shared_ptr<BaseHeroCacheData>& other);
    void ResetSkillStatsChange();
    std::shared_ptr<BaseHeroCacheData> CalculateSkillStatsChange(BaseHeroData* hero, ISkillData* skill, int level);
    void CalculateSkillsStatsChange();
    std::shared_ptr<BaseHeroCacheData> CalculateTotalStats();
    std::shared_ptr<BaseHeroCacheData> CalculateTotalStats(bool update);
    void SetTotalStats(const BaseHeroData& source);
    void CalculateHeroSkinBaseBonus(BaseHeroCacheData& total) const;
    void CalculateHeroSkinCurrentBonus(BaseHeroCacheData& total) const;

    // The rune records of every full set among the runes: each kind's record once per full set,
    // kinds in the order of their first rune; none for no runes.
    static std::optional<std::vector<std::shared_ptr<IRuneStatsData>>> GetRunesBonus(
        const std::optional<std::vector<HeroRuneItem>>& runes);

private:
    void EnsureCache();
    const BaseHeroCacheData* Layer(CacheType type) const;
    std::shared_ptr<BaseHeroCacheData> TotalLayer();
    std::shared_ptr<UpgradeHeroData> upgradeData;
};

// Rebuilds of the hero stat caches, and the player data they read.
class HeroStatCache {
public:
    // Rebuilds one hero (heroId >= 0) or every hero of the Hero table (heroId < 0).
    static void UpdateCacheHero(int heroId);
    static void SetPlayerData(std::shared_ptr<const IHeroPlayerData> data);
    static const IHeroPlayerData& PlayerData();
};
