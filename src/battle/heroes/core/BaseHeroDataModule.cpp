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

std::shared_ptr<BaseHeroData> BaseHeroDataModule::FindRecord(int id) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::Hero)) return nullptr;
    return data.GetLocalData<BaseHeroData>(LocalDataType::Hero, id);
}

const Data::HeroItem* BaseHeroDataModule::FindEntry(int id) {
    return BaseUser::Instance().InfoData().GetHeroItem(id);
}

namespace {
int UpgradeLevel() { return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(Data::UpgradeType::Hero); }
int PurpleLevel() { return BaseUser::Instance().InfoData().GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Hero); }
// The record holds crit chance as a share, the unit as whole percent (halves to the even one).
int MaxHeroLevel() { return LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 30; }
int MaxSkillLevel() { return LockScene::Instance ? LockScene::Instance->LimitMaxSkillHero : 5; }
int CritPercent(float share) { return int(std::nearbyint(share * 100.0f)); }
} // namespace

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

void BaseHeroDataModule::LoadBaseData(const std::shared_ptr<BaseHeroData>& record, BaseHero* hero) {
    if (!record || !hero) return;
    _baseHeroData = record;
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
    if (record->detectRange > 0) hero->attackModule.myDetectAttack.SetRange(record->detectRange);
}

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

void BaseHeroDataModule::LoadHero(BaseHeroData& r, BaseHero* h) {
    const int L = h->level, U = UpgradeLevel(), P = PurpleLevel();
    h->id = r.Id;
    h->maxHealth = r.GetTotalHealth(L, U, P);
    h->maxMoveSpeed = r.GetTotalMoveSpeed(L, U, P);
    h->maxAttackSpeed = r.GetTotalAttackSpeed(L, U, P);
    h->maxArmor = r.GetTotalArmor(L, U, P);
    h->maxRegenRate = r.GetTotalRegenRate(L, U, P);
    h->maxResistance = r.GetTotalResistance(L, U, P);
    h->minDamageInit = h->minDamage = r.GetTotalMinDamage(L, U, P);
    h->maxDamageInit = h->maxDamage = r.GetTotalMaxDamage(L, U, P);
    h->minRangedDamageInit = h->minRangedDamage = r.GetTotalMinRangeDamage(L, U, P);
    h->maxRangedDamageInit = h->maxRangedDamage = r.GetTotalMaxRangeDamage(L, U, P);
    h->maxAttackRange = r.GetTotalAttackRange(L, U, P);
    h->maxCritChance = CritPercent(r.GetTotalCritChance(L, U, P));
    h->maxCritDamage = r.GetTotalCritDamage(L, U, P) * 100.0f;
    h->timeRevive = r.GetTotalTimeRevive(L, U, P);
    h->timeCooldownRally = r.cooldownRegenRate;
    h->moveSpeedFast = r.GetTotalMoveSpeedFast(L, U, P);
    h->lifeSteal = h->MaxLifeSteal = r.GetTotalLifeSteal(L, U, P);
    h->SetMyName(r.MyName);
    h->attackModule.myDetectAttack.SetRange(r.detectRange);
    h->damageType = r.GetDamageType();
    h->damageRangeType = r.DamageRangeType();
    r.CalculateSkillCooldownChange(0);
    GetBonusStats(r, false);
}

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

float BaseHeroDataModule::GetStatTournamentBonusValue(StatType statType, StatType statBonusType, int levelBonus,
                                                      float valueCurrent) {
    if (statType != statBonusType) return valueCurrent;
    StatValueItem item = TournamentStatLocalDataService::GetStatValue(statType, levelBonus);
    const bool perSecond = statType == StatType::ATTACK_SPEED && valueCurrent != 0;
    float base = perSecond ? 1.0f / valueCurrent : valueCurrent;
    float amount = statType == StatType::TIME_RESPAWN ? -item.value : item.value;
    float result = StatsUtils::CalculateValue(statType, base, amount, item.IsApplyBase, item.isRatio);
    if (statType == StatType::ATTACK_SPEED && result != 0) result = 1.0f / result;
    return StatsUtils::ClampStat(statType, result);
}

void BaseHeroDataModule::LoadHeroBonusStatTournament(BaseHeroData& r, BaseHero* h, StatType b, int lv) {
    const int L = h->level, U = UpgradeLevel(), P = PurpleLevel();
    auto buffed = [&](StatType t, float v) { return GetStatTournamentBonusValue(t, b, lv, v); };
    h->id = r.Id;
    h->maxHealth = buffed(StatType::HEALTH, r.GetTotalHealth(L, U, P));
    h->maxMoveSpeed = buffed(StatType::MOVE_SPEED, r.GetTotalMoveSpeed(L, U, P));
    h->maxAttackSpeed = buffed(StatType::ATTACK_SPEED, r.GetTotalAttackSpeed(L, U, P));
    h->maxArmor = buffed(StatType::ARMOR, r.GetTotalArmor(L, U, P));
    h->maxRegenRate = buffed(StatType::HP_REGEN, r.GetTotalRegenRate(L, U, P));
    h->maxResistance = buffed(StatType::RESISTANCE, r.GetTotalResistance(L, U, P));
    h->minDamageInit = h->minDamage = buffed(StatType::DAMAGE, r.GetTotalMinDamage(L, U, P));
    h->maxDamageInit = h->maxDamage = buffed(StatType::DAMAGE, r.GetTotalMaxDamage(L, U, P));
    h->minRangedDamageInit = h->minRangedDamage = buffed(StatType::DAMAGE, r.GetTotalMinRangeDamage(L, U, P));
    h->maxRangedDamageInit = h->maxRangedDamage = buffed(StatType::DAMAGE, r.GetTotalMaxRangeDamage(L, U, P));
    h->maxAttackRange = buffed(StatType::ATTACK_RANGE, r.GetTotalAttackRange(L, U, P));
    h->maxCritChance = CritPercent(buffed(StatType::CRIT_RATE, r.GetTotalCritChance(L, U, P)));
    h->maxCritDamage = buffed(StatType::CRIT_DAMAGE, r.GetTotalCritDamage(L, U, P)) * 100.0f;
    h->timeRevive = buffed(StatType::TIME_RESPAWN, r.GetTotalTimeRevive(L, U, P));
    h->timeCooldownRally = buffed(StatType::SKILL_COOLDOWN, r.cooldownRegenRate);
    h->moveSpeedFast = buffed(StatType::MOVE_SPEED, r.GetTotalMoveSpeedFast(L, U, P));
    h->lifeSteal = h->MaxLifeSteal = buffed(StatType::LIFE_STEAL, r.GetTotalLifeSteal(L, U, P));
    h->SetMyName(r.MyName);
    h->attackModule.myDetectAttack.SetRange(r.detectRange);
    h->damageType = r.GetDamageType();
    h->damageRangeType = r.DamageRangeType();
    float c = r.GetTotalCooldownReduction();
    r.CalculateSkillCooldownChange(buffed(StatType::SKILL_COOLDOWN, c) - c);
    GetBonusStats(r, false);
}

void BaseHeroDataModule::LoadHeroBase(BaseHeroData& r, BaseHero* h) {
    auto c = r.CalculateBaseStats(h->level);
    if (!c) {
        LoadHero(r, h);
        return;
    }
    h->id = r.Id;
    h->maxHealth = c->Health();
    h->maxMoveSpeed = c->MoveSpeed();
    h->maxAttackSpeed = c->AttackSpeed();
    h->maxArmor = c->Armor();
    h->maxRegenRate = c->HpRegen();
    h->maxResistance = c->Resistance();
    h->minDamageInit = h->minDamage = c->MinDamage();
    h->maxDamageInit = h->maxDamage = c->MaxDamage();
    h->minRangedDamageInit = h->minRangedDamage = c->MinRangedDamage();
    h->maxRangedDamageInit = h->maxRangedDamage = c->MaxRangedDamage();
    h->maxAttackRange = c->AttackRange();
    h->maxCritChance = CritPercent(c->CritChance());
    h->maxCritDamage = c->CritDamage() * 100.0f;
    h->timeRevive = c->RespawnTime();
    h->timeCooldownRally = r.cooldownRegenRate;
    h->moveSpeedFast = c->MoveSpeedFast();
    h->MaxLifeSteal = c->LifeSteal();
    h->SetMyName(r.MyName);
    h->attackModule.myDetectAttack.SetRange(r.detectRange);
    h->damageType = r.GetDamageType();
    h->damageRangeType = r.DamageRangeType();
    r.CalculateSkillCooldownChange(0);
    GetBonusStats(r, true);
}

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
    auto bind = [&](BaseSkillHero* skill, int recordIndex, const std::vector<Data::Skill>* levels, size_t i) {
        if (!skill) return;
        if (record && levels && i < levels->size()) {
            auto data = trial ? record->GetSkillTrial(recordIndex) : record->GetSkill(recordIndex);
            skill->SetDataAllLevel(data);
            skill->SetData(trial ? maxSkill - 1 : (*levels)[i].level - 1);
        } else {
            skill->SetData(-1);
        }
        if (auto* pool = SkillHeroSpawner::Instance(); pool && skill->id >= 0) pool->PushSkill(pool->GetSkill(skill->id));
    };
    for (size_t i = 0; i < module.listPassive.size(); ++i)
        bind(module.listPassive[i].Get(), n + int(i), entry ? &entry->passives : nullptr, i);
    for (size_t i = 0; i < module.listActive.size(); ++i)
        bind(module.listActive[i].Get(), int(i), entry ? &entry->actives : nullptr, i);
}

} // namespace Unit
