#pragma once
// The hero's stats of this battle: from the hero record by the hero's level and the account's
// hero upgrades (the base layer only in hero trials), its level and experience, the skill levels
// it binds, and the experience it gains from enemies killed near it.
#include <memory>

class BaseHero;
class BaseHeroData;
class BonusDamageItem;
class BonusAffectItem;
class BaseUnit;
enum class StatType : int;
namespace Data {
class HeroItem;
}

namespace Unit {

class BaseHeroDataModule {
public:
    BaseHero* myHero = nullptr;
    std::shared_ptr<BaseHeroData> _baseHeroData;
    // Shared with the record's stat layer, not copied.
    std::shared_ptr<BonusDamageItem> BonusDamageBaseOnArmor, BonusDamageBaseOnResistance;
    std::shared_ptr<BonusDamageItem> DamageIgnoreArmor, DamageIgnoreResistance;
    float ReduceTimeDebuff = 0;
    // The purple-star revival bonuses: damage taken lowered and debuffs refused for a while.
    std::shared_ptr<BonusAffectItem> BonusReduceTakenDamageWhenRespawn, AntiDebuffWhenRespawn;

    // The bonus items from the total layer (trials: the base layer).
    void GetBonusStats(BaseHeroData& record, bool baseLayer);

    // The player's entry and the record of `id`; false when there is no record (the stats stay).
    bool LoadBaseData(int id, BaseHero* hero);
    // From a given record (summons with a row of their own).
    void LoadBaseData(const std::shared_ptr<BaseHeroData>& record, BaseHero* hero);
    void SetLevelExp(const Data::HeroItem* entry, BaseHero* hero);
    void SetBaseData(const std::shared_ptr<BaseHeroData>& record, BaseHero* hero);
    void LoadHero(BaseHeroData& record, BaseHero* hero);
    void LoadHeroBase(BaseHeroData& record, BaseHero* hero);
    // The full stats with the season's buff on one stat (tournament battles, buffed heroes).
    void LoadHeroBonusStatTournament(BaseHeroData& record, BaseHero* hero, StatType statBonusType, int levelBonus);
    // `valueCurrent` with the buff of `statBonusType` at `levelBonus` when `statType` is that
    // stat (attack speed is buffed as attacks per second, revive time is shortened), clamped.
    static float GetStatTournamentBonusValue(StatType statType, StatType statBonusType, int levelBonus,
                                             float valueCurrent);
    // Binds the skill module's skills to the record and the player's levels.
    void LoadSkillData(int id, BaseHero* hero);

    static std::shared_ptr<BaseHeroData> FindRecord(int id);
    static const Data::HeroItem* FindEntry(int id);
};

} // namespace Unit
