#include "battle/enemies/EnemySpawner.h"

#include <algorithm>

#include "battle/core/EnemySpawnInfo.h"
#include "battle/core/StartGameData.h"
#include "battle/enemies/BaseEnemy.h"
#include "data/hub/BaseData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/events/EventManager.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

engine::Ref<EnemySpawner> EnemySpawner::instance_;

EnemySpawner* EnemySpawner::Instance() { return instance_.Get(); }

void EnemySpawner::Awake() {
    instance_ = this;
    // The kill report is raised once per life of an enemy object.
    EventManager::enemyDeathFlag.isLive = [](BaseEnemy* e) { return IsLiveUnit(e); };
    EventManager::enemyDeathFlag.getHadCallEventDead = [](BaseEnemy* e) { return e->HadCallEventDead; };
    EventManager::enemyDeathFlag.setHadCallEventDead = [](BaseEnemy* e, bool v) { e->HadCallEventDead = v; };
}

void EnemySpawner::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
    active_.clear();
}

void EnemySpawner::SetEnemyType() {
    using Gameplay::StartGameData;
    if (StartGameData::selectedMode == Data::GameMode::TOURNAMENT) {
        table_ = LocalDataType::EnemyTournament;
        return;
    }
    switch (StartGameData::selectedDifficulty) {
    case Data::DifficultyType::NIGHTMARE: table_ = LocalDataType::EnemyHard; break;
    case Data::DifficultyType::HELL: table_ = LocalDataType::EnemyChallenge; break;
    default: table_ = LocalDataType::EnemyNormal; break;
    }
}

BaseEnemy* EnemySpawner::Make(int id) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(table_)) {
        Log::Error("[Enemy] No enemy table");
        return nullptr;
    }
    auto record = data.GetLocalData<BaseEnemyData>(table_, id);
    if (!record) return nullptr;
    BaseEnemy* enemy = nullptr;
    std::string path = PrefabPathUtils::Enemy(id);
    if (auto tpl = engine::Resources::LoadTemplate(path)) {
        if (engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject())) {
            enemy = o->GetComponent<BaseEnemy>();
            if (!enemy) engine::Object::Destroy(o);
        }
    }
    if (!enemy) {
        engine::Object* o = engine::Object::Create(path, gameObject());
        o->SetTag("enemy");
        enemy = o->AddComponent<BaseEnemy>();
        enemy->myType = {UnitType::GROUND};
    }
    enemy->SetEnemyData(record.get());
    enemy->gameObject()->SetActive(false);
    return enemy;
}

void EnemySpawner::PreLoadEnemy(int enemyId) {
    if (PooledCount(enemyId) > 0) return;
    if (BaseEnemy* e = Make(enemyId)) pool_[enemyId].push_back(e);
}

BaseEnemy* EnemySpawner::GetEnemy(int id, const Gameplay::EnemySpawnInfo* data) {
    BaseEnemy* enemy = nullptr;
    auto& queue = pool_[id];
    while (!enemy && !queue.empty()) {
        enemy = queue.back().Get();
        queue.pop_back();
    }
    if (!enemy) enemy = Make(id);
    if (!enemy) return nullptr;
    // Every life starts from the record, then takes the spawn's increases.
    auto record = BaseData::Instance().GetLocalData<BaseEnemyData>(table_, id);
    enemy->SetEnemyData(record.get());
    if (data)
        enemy->SetUpgradeData(data->HealthIncrease, data->DamageIncrease, data->ArmorIncrease,
                              data->ResistanceIncrease, data->MoveSpeedIncrease);
    enemy->gameObject()->SetActive(true);
    active_.push_back(enemy);
    return enemy;
}

void EnemySpawner::PushEnemy(BaseEnemy* enemy) {
    if (!enemy || !enemy->gameObject()) return;
    auto it = std::find(active_.begin(), active_.end(), enemy);
    if (it == active_.end()) return;  // already pooled
    active_.erase(it);
    enemy->gameObject()->SetActive(false);
    pool_[enemy->id].push_back(enemy);
}

int EnemySpawner::PooledCount(int id) const {
    auto it = pool_.find(id);
    return it == pool_.end() ? 0 : int(it->second.size());
}
