/*
 * Sets up a barrack's soldiers, replaces the fallen, moves them with the flag and rolls the purple
 * stun for their hits. The tower's data and any hand-over from a previous tower must be in place
 * before InitTower, which fixes the flag, trains a soldier for each slot and lets the new ones
 * take over from the old. After that, deaths drive the training: the module's ready flag and a
 * scheduled callback space the replacements out. The module's troop list is the one record of who
 * belongs to the tower.
 */
#include "battle/towers/barrack/BarrackTower.h"
#include "foundation/events/EventManager.h"

#include <nlohmann/json.hpp>

#include "battle/towers/TowerPointController.h"
#include "battle/towers/SoldierSpawner.h"
#include "battle/towers/barrack/BarrackSkills.h"
#include "battle/towers/barrack/Soldier.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/towers/common/TowerFx.h"
#include "data/hub/BaseData.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/util/RandomUtils.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace {
Invoke::IInvoke& Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

void BarrackTower::ReadFields(const nlohmann::json& fields) {
    BaseTower::ReadFields(fields);
    // A missing or non-integer value keeps the default, and others are forced into 1 to 3: 0
    // becomes 1 and 7 becomes 3.
    if (auto it = fields.find("numberSoldier"); it != fields.end() && it->is_number_integer())
        numberSoldier = std::clamp(it->get<int>(), 1, 3);
}

void BarrackTower::InitBaseTowerData(BaseTowerData* data, int lu, int lp) {
    BaseTower::InitBaseTowerData(data, lu, lp);
    if (auto* b = dynamic_cast<BarrackTowerData*>(data)) {
        soldierId = b->SoldierId;
        timeTrainNewSoldier = b->GetTotalTimeTrainNewSoldier(0, lu, lp);
        maxRallyRange = b->rallyRange;
        maxRallyRange2 = b->rallyRange2;
        maxRegenRate = regenRate = b->GetTotalRegenRate(0, lu, lp);
    }
}

void BarrackTower::HandOverFrom(BaseTower* old) {
    // Cleared before the cast check, so a hand-over from another kind of tower leaves no soldiers
    // of an earlier one behind.
    handedSoldiers_.clear();
    auto* barrack = dynamic_cast<BarrackTower*>(old);
    if (!barrack) return;
    if (barrack->towerRallyModule.isRally) towerRallyModule.Upgrade(barrack->towerRallyModule.rallyPoint);
    for (Soldier* s : barrack->Soldiers()) handedSoldiers_.push_back(s);
}

void BarrackTower::InitTower(TowerPointController* point) {
    BaseTower::InitTower(point);
    // A flag that is already set, such as one handed over, stays. This must come before the
    // training loop, because TrainSoldier sends each soldier to the rally point.
    if (!towerRallyModule.isRally) {
        engine::Vec3 flag = point ? point->defaultPos : Position();
        towerRallyModule.Rally(flag);
    }
    trainModule = std::make_unique<TowerTrainTroopModule<Soldier>>(numberSoldier, timeTrainNewSoldier);
    trainModule->RemoveAllTroop();
    for (int v = 0; v < trainModule->MaxNumberTroop(); ++v) {
        Soldier* s = TrainSoldier(v);
        // A slot that yields no soldier is skipped, so the tower may start with fewer than
        // numberSoldier.
        if (!s) continue;
        trainModule->AddTroop(s);
    }
    // After an upgrade soldier i of the new tower takes over soldier i's place and fight.
    std::vector<Soldier*> fresh = trainModule->Troops();
    // Pairs run to the end of the shorter list: with three new and two old soldiers, the third
    // simply starts fresh. An old soldier that no longer exists gives null and is passed over.
    for (size_t i = 0; i < fresh.size() && i < handedSoldiers_.size(); ++i)
        if (Soldier* old = handedSoldiers_[i].Get()) fresh[i]->OnUpgradeFrom(old);
    handedSoldiers_.clear();
    RegisterEventUpgradePurple();
}

void BarrackTower::RegisterEventUpgradePurple() {
    // Zeroed first, so that every early return below leaves attackRate at 0, which makes
    // CheckAffectUpgradePurple refuse.
    attackRate = stunTime = bonusDamageFromStunPercent = 0;
    purpleStuns = 0;
    int level = BaseUser::Instance().InfoData().GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Barrack);
    if (level < UPGRADE_PURPLE_LEVEL_5) return;
    auto& data = BaseData::Instance();
    // The tower id has to lie below the number of rows; otherwise there is no record to read and
    // the stun stays off.
    if (!data.HasLocalData(LocalDataType::Barrack) || GetTowerId() >= data.GetNumberFromMap(LocalDataType::Barrack))
        return;
    auto record = data.GetLocalData<BarrackTowerData>(LocalDataType::Barrack, GetTowerId());
    const UpgradeBarrackPurpleData* p = record ? record->UpgradeBarrackPurpleData.get() : nullptr;
    if (!p) return;
    attackRate = p->attack_rate_percent;
    stunTime = p->stun_time;
    bonusDamageFromStunPercent = p->bonus_damage_from_stun_percent;
}

bool BarrackTower::CheckAffectUpgradePurple(BaseUnit* t) const {
    if (attackRate <= 0 || !t || !IsLiveUnit(t) || t->IsDeath()) return false;
    return RandomUtils::GetBool(attackRate);
}

void BarrackTower::ApplyAffectUpgradePurple(BaseUnit* t) {
    if (!t || !IsLiveUnit(t) || t->IsDeath()) return;
    ++purpleStuns;
    PurpleStun(t, stunTime, bonusDamageFromStunPercent);
}

void BarrackTower::PurpleStun(BaseUnit* t, float time, float bonusPercent) {
    if (!t || !IsLiveUnit(t) || t->IsDeath()) return;
    TowerFx::Stun(t, time, EffectIdConstants::STUN);
    auto* pool = EffectSpawner::Instance();
    if (auto* fx = pool ? pool->GetEffect<ReduceTakeDamageEffect>(EffectIdConstants::REDUCE_TAKE_DAMAGE_ATTACK) : nullptr) {
        // The raised damage gets the same time as the stun. The change and its target are set
        // before Init starts the effect.
        fx->SetAttackDamageChange(bonusPercent, time, t);
        fx->Init();
    }
}

Soldier* BarrackTower::TrainSoldier(int slot) {
    auto* spawner = SoldierSpawner::Instance();
    Soldier* s = spawner ? spawner->GetSoldier(soldierId) : nullptr;
    if (!s) return nullptr;
    s->SetMyName(MyName());
    s->gameObject()->SetPosition(Position() + TowerRallyModule::DEFAULT_SPAWN_POINT);
    // The stats are copied before Init, so the soldier is initialised with this tower's values.
    SetupSoldier(s);
    s->Init(this, towerRallyModule.rallyPoint, slot);
    return s;
}

void BarrackTower::OnSkillLevel(int slot, int level) {
    BaseTower::OnSkillLevel(slot, level);
    for (Soldier* s : Soldiers()) s->UpgradeSkill(slot, level);
}

void BarrackTower::SetupSoldier(Soldier* s) {
    s->maxHealth = maxHealth;
    s->maxMoveSpeed = maxMoveSpeed;
    s->maxAttackSpeed = maxAttackSpeed;
    s->maxArmor = maxArmor;
    s->maxResistance = maxResistance;
    s->minDamage = minDamage;
    s->maxDamage = maxDamage;
    s->minRangedDamage = minRangedDamage;
    s->maxRangedDamage = maxRangedDamage;
    s->maxAttackRange = maxAttackRange;
    s->maxCritChance = maxCritChance;
    s->maxCritDamage = maxCritDamage;
    s->damageType = damageType;
    s->damageRangeType = damageRangeType;
    s->maxRegenRate = s->regenRate = maxRegenRate;
}

void BarrackTower::HandleOnRallyDone(engine::Vec3 point, bool isSuccess) {
    if (isSuccess) {
        // The depth follows the height on the map: a y of 30 gives a z of 3.
        SetRallyPoint({point.x, point.y, point.y / 10});
        return;
    }
    // With no NearestRallyPoint installed, the tower's own position serves. The answer is raised
    // as a success, so it takes the branch above and cannot ask for another correction.
    engine::Vec2 p = NearestRallyPoint ? NearestRallyPoint(point.xy(), Position().xy()) : Position().xy();
    EventManager::OnRallyDone({p.x, p.y, 0}, true);
}

bool BarrackTower::SetRallyPoint(engine::Vec3 point) {
    float r = rallyRange > 0 ? rallyRange : maxRallyRange;
    // Compares squares, without the depth: with a range of 5, a point 3 across and 4 up gives 25
    // against 25 and is still accepted.
    if ((point.xy() - Position().xy()).SqrLength() > r * r) return false;
    towerRallyModule.Rally(point);
    for (Soldier* s : Soldiers()) s->SetNewRallyPoint(towerRallyModule.rallyPoint, true);
    return true;
}

std::vector<Soldier*> BarrackTower::Soldiers() const {
    return trainModule ? trainModule->Troops() : std::vector<Soldier*>{};
}

void BarrackTower::OnSoldierGetKilled(Soldier* soldier) {
    if (!trainModule || !IsInService()) return;
    trainModule->RemoveTroop(soldier);
    if (trainModule->CanTrainTroop()) TrainNewTroop();
}

// Fills one free slot and starts the wait for the next. With a training time of 10, deaths at 0
// and 3 seconds are replaced at 0 and at 10, the second one by NewTroopReady.
void BarrackTower::TrainNewTroop() {
    if (!trainModule || !IsInService()) return;
    int slot = trainModule->FreeSlot([](Soldier* s) { return s->soldierRallyModule.id; });
    Soldier* s = TrainSoldier(slot);
    // Without a soldier, neither the ready flag nor the timer is touched, so the next death can
    // try again.
    if (!s) return;
    trainModule->SetNewTroopReady(false);
    trainModule->AddTroop(s);
    Scheduler().Invoke(this, &BarrackTower::NewTroopReady, timeTrainNewSoldier);
}

void BarrackTower::NewTroopReady() {
    if (!trainModule || !IsInService()) return;
    trainModule->SetNewTroopReady(true);
    if (trainModule->CanTrainTroop()) TrainNewTroop();
}

void BarrackTower::CancelActions() {
    towerRallyModule.Reset();
    if (!trainModule) return;
    trainModule->SetNewTroopReady(false);
    // The list is copied before the module is emptied, since the soldiers still have to be told of
    // the sale.
    auto troops = trainModule->Troops();
    trainModule->RemoveAllTroop();
    for (Soldier* s : troops) s->OnSell();
}
