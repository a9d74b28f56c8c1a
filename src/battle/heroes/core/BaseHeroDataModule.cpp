/*
 * Turns a hero's data record and the player's saved progress into the stats and skill levels used
 * in battle. Loading by id sets the level first, refreshes the cached stat layers, then picks a
 * loader by game mode; the loaders walk one shared stat table and differ in which value they take
 * from it. The record is kept in _baseHeroData, which LoadSkillData reads, so stats must be loaded
 * before skills.
 */
#include "battle/heroes/core/BaseHeroDataModule.h"

#include <cmath>
#include <optional>

#include "battle/core/StartGameData.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/heroes/core/HeroTournamentBuff.h"
#include "data/heroes/HeroCacheData.h"
#include "data/heroes/HeroData.h"
#include "data/hub/BaseData.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/util/StatsUtils.h"
#include "state/progress/Info.h"
#include "state/progress/ProgressItems.h"
#include "state/user/BaseUser.h"

namespace Unit {

using Gameplay::StartGameData;

// Null when no hero data is loaded at all; LoadBaseData then leaves the template's stats in place.
std::shared_ptr<BaseHeroData> BaseHeroDataModule::FindRecord(int id) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::Hero)) return nullptr;
    return data.GetLocalData<BaseHeroData>(LocalDataType::Hero, id);
}

const Data::HeroItem* BaseHeroDataModule::FindEntry(int id) {
    return BaseUser::Instance().InfoData().GetHeroItem(id);
}

namespace {
// Read anew on each load, so an upgrade bought between two battles counts in the next one.
int UpgradeLevel() { return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(Data::UpgradeType::Hero); }
int PurpleLevel() { return BaseUser::Instance().InfoData().GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Hero); }
// The record holds crit chance as a share, the unit as whole percent (halves to the even one).
int MaxHeroLevel() { return LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 30; }
// A count of levels, not an index: the fallback 5 becomes index 4 in LoadSkillData.
int MaxSkillLevel() { return LockScene::Instance ? LockScene::Instance->LimitMaxSkillHero : 5; }
// In the default rounding mode a share of 0.125 gives 12 and 0.375 gives 38.
int CritPercent(float share) { return int(std::nearbyint(share * 100.0f)); }
} // namespace

// The level has to be set before the stats, because the totals are read at hero->level. It stays
// set even when no record is found and the result is false.
bool BaseHeroDataModule::LoadBaseData(int id, BaseHero* hero) {
    SetLevelExp(FindEntry(id), hero);
    auto record = FindRecord(id);
    if (!record) {
        Log::Warning("[Hero] No hero record for id " + std::to_string(id) + "; the template's stats stay");
        return false;
    }
    // The stat layers follow the player's records (level, upgrades, runes, skin) as they are now.
    HeroStatCache::UpdateCacheHero(id);
    SetBaseData(record, hero);
    return true;
}

// Loads from a record the caller already has, without touching level or experience. Null for
// either argument changes nothing.
void BaseHeroDataModule::LoadBaseData(const std::shared_ptr<BaseHeroData>& record, BaseHero* hero) {
    if (!record || !hero) return;
    _baseHeroData = record;
    // Total health at the hero's level, without upgrades or stars, serves as the test for stat
    // layers: above 0 the normal loader takes over.
    if (record->GetTotalHealth(hero->level, 0, 0) > 0) {
        LoadHero(*record, hero);
        return;
    }
    // A summon's own row has no stat layers: its columns are its stats.
    hero->BaseUnit::SetData(record.get());
    hero->minDamageInit = hero->minDamage;
    hero->maxDamageInit = hero->maxDamage;
    hero->minRangedDamageInit = hero->minRangedDamage;
    hero->maxRangedDamageInit = hero->maxRangedDamage;
    hero->maxCritChance = CritPercent(record->critChance);
    hero->maxCritDamage = record->critDamage * 100.0f;
    hero->timeRevive = record->respawnTime;
    hero->timeCooldownRally = record->cooldownRegenRate;
    hero->moveSpeedFast = record->moveSpeedFast;
    hero->lifeSteal = hero->MaxLifeSteal = record->lifeSteal;
    // A range of 0 in the row keeps the detect radius the hero already has.
    if (record->detectRange > 0) hero->attackModule.myDetectAttack.SetRange(record->detectRange);
}

// Chooses where level and experience come from. The modes with saved progress take them from the
// entry, the hero trial ignores the entry and uses the maximum level with experience at 0, and
// other modes leave the hero as it is.
void BaseHeroDataModule::SetLevelExp(const Data::HeroItem* entry, BaseHero* hero) {
    switch (StartGameData::selectedMode) {
    case Data::GameMode::CAMPAIGN:
    case Data::GameMode::TOURNAMENT:
    case Data::GameMode::PvP:
    case Data::GameMode::CHALLENGE:
        if (!entry) {
            // No saved entry: the next level is still where it should be, not at the first kill.
            if (hero->exp_up_level <= 0) hero->exp_up_level = StatsUtils::GetExpHeroUpLevel(hero->level);
            return;
        }
        hero->exp = entry->Exp;
        hero->level = entry->Level;
        hero->exp_up_level = StatsUtils::GetExpHeroUpLevel(hero->level);
        break;
    case Data::GameMode::HERO_TRIAL:
        hero->exp = 0;
        hero->level = MaxHeroLevel();
        hero->exp_up_level = 0;
        break;
    default: break;
    }
}

// The tournament buff is fetched only in tournament mode, and a hero it doesn't name loads like
// one in a normal battle. The hero trial uses base stats, so upgrades and stars give no edge
// there.
void BaseHeroDataModule::SetBaseData(const std::shared_ptr<BaseHeroData>& record, BaseHero* hero) {
    if (!record) return;
    auto mode = StartGameData::selectedMode;
    std::optional<TournamentHeroBuff> buff;
    if (mode == Data::GameMode::TOURNAMENT) buff = TournamentUserDataSource::Get();
    if (mode == Data::GameMode::HERO_TRIAL)
        LoadHeroBase(*record, hero);
    else if (buff && buff->IsBuffed(record->Id))
        LoadHeroBonusStatTournament(*record, hero, buff->statBuffType, buff->statBuffLevel);
    else
        LoadHero(*record, hero);
    _baseHeroData = record;
}

namespace {
// The stats a hero takes from its record, in the order they are set: the tournament stat that may
// buff each, its total on the record at (hero level, passive upgrade, purple stars), its value among
// the record's base stats, and where the hero keeps it.
struct HeroStat {
    // Matters only to the tournament loader, which changes the rows whose type equals the buff's;
    // the other loaders ignore it.
    StatType buff;
    float (*total)(BaseHeroData& r, int L, int U, int P);
    // Takes the record as well as the base stats because the cooldown row reads its value straight
    // from the record.
    float (*base)(const BaseHeroData& r, const BaseHeroCacheData& c);
    // Also converts units where the hero keeps another one, as the two crit rows do by turning
    // shares into percent.
    void (*apply)(BaseHero& h, float v);
};
using R = BaseHeroData;
using C = BaseHeroCacheData;
// A stat whose total the record reads at (hero level, passive upgrade, purple stars) and whose base
// value the base stats hold; `Apply` sets the hero's field(s) from v.
#define GW_HERO_STAT(Buff, Total, Base, Apply)                                                     \
    {StatType::Buff, [](R& r, int L, int U, int P) { return r.Total(L, U, P); },                 \
     [](const R&, const C& c) { return c.Base(); }, [](BaseHero& h, float v) { Apply; }}
// Rows may share a buff type: one DAMAGE buff raises all four damage values, and MOVE_SPEED covers
// both the normal and the fast speed. The cooldown row is written out by hand because its total
// and its base are the same record field. In the last argument of a macro row, h and v are the
// lambda's parameters. A new row reaches all three table-driven loaders at once.
const HeroStat kHeroStats[] = {
    GW_HERO_STAT(HEALTH, GetTotalHealth, Health, h.maxHealth = v),
    GW_HERO_STAT(MOVE_SPEED, GetTotalMoveSpeed, MoveSpeed, h.maxMoveSpeed = v),
    GW_HERO_STAT(ATTACK_SPEED, GetTotalAttackSpeed, AttackSpeed, h.maxAttackSpeed = v),
    GW_HERO_STAT(ARMOR, GetTotalArmor, Armor, h.maxArmor = v),
    GW_HERO_STAT(HP_REGEN, GetTotalRegenRate, HpRegen, h.maxRegenRate = v),
    GW_HERO_STAT(RESISTANCE, GetTotalResistance, Resistance, h.maxResistance = v),
    GW_HERO_STAT(DAMAGE, GetTotalMinDamage, MinDamage, h.minDamageInit = h.minDamage = v),
    GW_HERO_STAT(DAMAGE, GetTotalMaxDamage, MaxDamage, h.maxDamageInit = h.maxDamage = v),
    GW_HERO_STAT(DAMAGE, GetTotalMinRangeDamage, MinRangedDamage, h.minRangedDamageInit = h.minRangedDamage = v),
    GW_HERO_STAT(DAMAGE, GetTotalMaxRangeDamage, MaxRangedDamage, h.maxRangedDamageInit = h.maxRangedDamage = v),
    GW_HERO_STAT(ATTACK_RANGE, GetTotalAttackRange, AttackRange, h.maxAttackRange = v),
    GW_HERO_STAT(CRIT_RATE, GetTotalCritChance, CritChance, h.maxCritChance = CritPercent(v)),
    GW_HERO_STAT(CRIT_DAMAGE, GetTotalCritDamage, CritDamage, h.maxCritDamage = v * 100.0f),
    GW_HERO_STAT(TIME_RESPAWN, GetTotalTimeRevive, RespawnTime, h.timeRevive = v),
    {StatType::SKILL_COOLDOWN, [](R& r, int, int, int) { return r.cooldownRegenRate; },
     [](const R& r, const C&) { return r.cooldownRegenRate; }, [](BaseHero& h, float v) { h.timeCooldownRally = v; }},
    GW_HERO_STAT(MOVE_SPEED, GetTotalMoveSpeedFast, MoveSpeedFast, h.moveSpeedFast = v),
    GW_HERO_STAT(LIFE_STEAL, GetTotalLifeSteal, LifeSteal, h.MaxLifeSteal = v),
};
#undef GW_HERO_STAT

// What every load takes from the record after the stats: the name, the melee reach, the damage kinds.
void ApplyRecordKinds(BaseHeroData& r, BaseHero* h) {
    h->SetMyName(r.MyName);
    h->attackModule.myDetectAttack.SetRange(r.detectRange);
    h->damageType = r.GetDamageType();
    h->damageRangeType = r.DamageRangeType();
}
} // namespace

// The normal load: each row's total at the hero's level plus the player's upgrade and purple star
// levels. The level must already be set.
void BaseHeroDataModule::LoadHero(BaseHeroData& r, BaseHero* h) {
    const int L = h->level, U = UpgradeLevel(), P = PurpleLevel();
    h->id = r.Id;
    for (const HeroStat& s : kHeroStats) s.apply(*h, s.total(r, L, U, P));
    // The table fills only MaxLifeSteal, so the current value is copied from it after the loop.
    h->lifeSteal = h->MaxLifeSteal;
    ApplyRecordKinds(r, h);
    // The argument is an extra change to skill cooldowns; 0 means this load adds none, unlike the
    // tournament load.
    r.CalculateSkillCooldownChange(0);
    GetBonusStats(r, false);
}

// Copies the record's special bonuses into this module's own fields, not onto the hero. The layer
// has to match the stats just loaded: Base after base stats, Total after the others.
void BaseHeroDataModule::GetBonusStats(BaseHeroData& r, bool baseLayer) {
    CacheType layer = baseLayer ? CacheType::Base : CacheType::Total;
    BonusDamageBaseOnArmor = r.GetBonusDamageBaseOnArmor(layer);
    BonusDamageBaseOnResistance = r.GetbonusDamageBaseOnResistance(layer);
    DamageIgnoreArmor = r.GetSkillAndAttackIgnoreArmor(layer);
    DamageIgnoreResistance = r.GetSkillAndAttackIgnoreResistance(layer);
    ReduceTimeDebuff = r.GetReduceTimebuff(layer);
    BonusReduceTakenDamageWhenRespawn = r.GetBonusReduceTakenDamageWhenRespawn(layer);
    AntiDebuffWhenRespawn = r.GetAntiDebuffWhenRespawn(layer);
}

// Applies the tournament buff to one stat. A stat of another type comes back untouched and
// unclamped, so callers can pass every row through here.
float BaseHeroDataModule::GetStatTournamentBonusValue(StatType statType, StatType statBonusType, int levelBonus,
                                                      float valueCurrent) {
    if (statType != statBonusType) return valueCurrent;
    StatValueItem item = TournamentStatLocalDataService::GetStatValue(statType, levelBonus);
    // Attack speed is stored as seconds per attack, so it is turned into attacks per second for
    // the sum and back afterwards: 0.5 becomes 2, and if the buff makes that 3, about 0.33 is
    // stored. A value of 0 isn't inverted, which avoids dividing by zero.
    const bool perSecond = statType == StatType::ATTACK_SPEED && valueCurrent != 0;
    float base = perSecond ? 1.0f / valueCurrent : valueCurrent;
    // A respawn buff must shorten the wait, so its amount is subtracted.
    float amount = statType == StatType::TIME_RESPAWN ? -item.value : item.value;
    float result = StatsUtils::CalculateValue(statType, base, amount, item.IsApplyBase, item.isRatio);
    if (statType == StatType::ATTACK_SPEED && result != 0) result = 1.0f / result;
    // Clamped last, after turning attack speed back, so the limits apply to the form the hero
    // stores.
    return StatsUtils::ClampStat(statType, result);
}

// Same walk as LoadHero, with each total passed through the buff b at level lv before it is
// applied.
void BaseHeroDataModule::LoadHeroBonusStatTournament(BaseHeroData& r, BaseHero* h, StatType b, int lv) {
    const int L = h->level, U = UpgradeLevel(), P = PurpleLevel();
    h->id = r.Id;
    for (const HeroStat& s : kHeroStats) s.apply(*h, GetStatTournamentBonusValue(s.buff, b, lv, s.total(r, L, U, P)));
    h->lifeSteal = h->MaxLifeSteal;
    ApplyRecordKinds(r, h);
    float c = r.GetTotalCooldownReduction();
    // Only the buff's share is passed on: a reduction of 0.10 raised to 0.15 passes 0.05. When the
    // buff is for another stat, the value comes back as c and the difference is 0.
    r.CalculateSkillCooldownChange(GetStatTournamentBonusValue(StatType::SKILL_COOLDOWN, b, lv, c) - c);
    GetBonusStats(r, false);
}

// Uses the stats computed for the level alone, without upgrade or star levels. If the record can't
// supply them, the normal load takes over, and with it the Total bonus layer.
void BaseHeroDataModule::LoadHeroBase(BaseHeroData& r, BaseHero* h) {
    auto c = r.CalculateBaseStats(h->level);
    if (!c) {
        LoadHero(r, h);
        return;
    }
    h->id = r.Id;
    for (const HeroStat& s : kHeroStats) s.apply(*h, s.base(r, *c));
    ApplyRecordKinds(r, h);
    r.CalculateSkillCooldownChange(0);
    GetBonusStats(r, true);
}

// Gives each skill its data and level. Modes that are neither the trial nor one with saved
// progress return early and leave the skills as they are.
void BaseHeroDataModule::LoadSkillData(int id, BaseHero* hero) {
    auto mode = StartGameData::selectedMode;
    bool trial = mode == Data::GameMode::HERO_TRIAL;
    bool saved = mode == Data::GameMode::CAMPAIGN || mode == Data::GameMode::TOURNAMENT ||
                 mode == Data::GameMode::PvP || mode == Data::GameMode::CHALLENGE;
    if (!trial && !saved) return;
    const Data::HeroItem* entry = FindEntry(id);
    auto record = _baseHeroData;
    auto& module = hero->skillModule;
    const int n = int(module.listActive.size());
    const int maxSkill = MaxSkillLevel();
    // Sets up one skill slot. Without a record or a saved level for slot i, the skill gets level
    // index -1. Saved levels count from 1 and SetData from 0, so a saved 3 becomes 2; the trial
    // uses the top level instead, 5 becoming 4.
    auto bind = [&](BaseSkillHero* skill, int recordIndex, const std::vector<Data::Skill>* levels, size_t i) {
        if (!skill) return;
        if (record && levels && i < levels->size()) {
            auto data = trial ? record->GetSkillTrial(recordIndex) : record->GetSkill(recordIndex);
            skill->SetDataAllLevel(data);
            skill->SetData(trial ? maxSkill - 1 : (*levels)[i].level - 1);
        } else {
            skill->SetData(-1);
        }
        // Takes one skill object from the pool and gives it straight back, as PreloadHero does
        // with heroes, so it is built now and not in mid-battle. A negative id is skipped.
        if (auto* pool = SkillHeroSpawner::Instance(); pool && skill->id >= 0) pool->PushSkill(pool->GetSkill(skill->id));
    };
    // The record numbers active skills first and passives after them: with four actives, passive 0
    // is record index 4. The saved passives have their own list, so i alone indexes that.
    for (size_t i = 0; i < module.listPassive.size(); ++i)
        bind(module.listPassive[i].Get(), n + int(i), entry ? &entry->passives : nullptr, i);
    for (size_t i = 0; i < module.listActive.size(); ++i)
        bind(module.listActive[i].Get(), int(i), entry ? &entry->actives : nullptr, i);
}

} // namespace Unit
