/*
 * Makes enemies on demand, lends them to the battle and takes them back for reuse. GetEnemy takes
 * a waiting enemy or has Make build one, applies its record and lists it as active; PushEnemy
 * undoes the listing and queues it again. The active list and the grid hold the same enemies and
 * have to change together. SetEnemyType should come before the first enemy is made, because
 * records are read from the table it picks.
 */
#include "battle/enemies/EnemySpawner.h"

#include <algorithm>

#include "battle/core/EnemySpawnInfo.h"
#include "battle/core/StartGameData.h"
#include "battle/enemies/BaseEnemy.h"
#include "data/hub/BaseData.h"
#include "data/units/BaseUnitData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/PrefabPathUtils.h"

engine::Ref<EnemySpawner> EnemySpawner::instance_;

EnemySpawner* EnemySpawner::Instance() { return instance_.Get(); }

// The lambdas capture nothing, so they stay valid after the spawner that installed them is
// destroyed, and installing them again does no harm.
void EnemySpawner::InstallDeathFlag() {
    // The kill report is raised once per life of an enemy object.
    EventManager::enemyDeathFlag.isLive = [](BaseEnemy* e) { return IsLiveUnit(e); };
    EventManager::enemyDeathFlag.getHadCallEventDead = [](BaseEnemy* e) { return e->HadCallEventDead; };
    EventManager::enemyDeathFlag.setHadCallEventDead = [](BaseEnemy* e, bool v) { e->HadCallEventDead = v; };
}

void EnemySpawner::Awake() {
    instance_ = this;
    InstallDeathFlag();
}

void EnemySpawner::OnDestroy() {
    // Cleared only if it still points here, so a newer spawner that woke in the meantime keeps its
    // place.
    if (instance_.Get() == this) instance_.Reset();
    active_.clear();
    grid_.Clear();
}

void EnemySpawner::SetEnemyType() {
    using Gameplay::StartGameData;
    // Tournament mode wins over the difficulty, which is not looked at in that case.
    if (StartGameData::selectedMode == Data::GameMode::TOURNAMENT) {
        table_ = LocalDataType::EnemyTournament;
        return;
    }
    switch (StartGameData::selectedDifficulty) {
    case Data::DifficultyType::NORMAL: table_ = LocalDataType::EnemyNormal; break;
    case Data::DifficultyType::NIGHTMARE: table_ = LocalDataType::EnemyHard; break;
    case Data::DifficultyType::HELL: table_ = LocalDataType::EnemyChallenge; break;
    default: break;  // another difficulty keeps the previous choice
    }
}

void EnemySpawner::ReadEnemyData(BaseEnemy* enemy, int id) {
    auto record = BaseData::Instance().GetLocalData<BaseEnemyData>(table_, id);
    if (record) enemy->SetData(record.get());
}

BaseEnemy* EnemySpawner::Make(int id) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(table_)) {
        Log::Error("[Enemy] No enemy table");
        return nullptr;
    }
    // Checked before anything is built, so an id without a record leaves no object behind.
    if (!data.GetLocalData<BaseEnemyData>(table_, id)) {
        Log::Error("[Enemy] No enemy record " + std::to_string(id));
        return nullptr;
    }
    BaseEnemy* enemy = nullptr;
    std::string path = PrefabPathUtils::Enemy(id);
    auto it = templates_.find(id);
    // The result is stored even when nothing was loaded, so a kind without a template is looked up
    // once and later goes straight to the plain enemy below.
    if (it == templates_.end()) it = templates_.emplace(id, engine::Resources::LoadTemplate(path)).first;
    if (const auto& tpl = it->second) {
        if (engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject())) {
            enemy = o->GetComponent<BaseEnemy>();
            if (!enemy) {
                Log::Error("[Enemy] Template without an enemy: " + path);
                engine::Object::Destroy(o);
            }
        }
    }
    // Reached when the template is missing, when it could not be instantiated, or when its object
    // carried no BaseEnemy and was destroyed above.
    if (!enemy) {
        engine::Object* o = engine::Object::Create(path, gameObject());
        o->SetTag("enemy");
        enemy = o->AddComponent<BaseEnemy>();
        enemy->myType = {UnitType::GROUND};
    }
    enemy->SetReferentNewEnemy();
    ReadEnemyData(enemy, id);
    enemy->gameObject()->SetActive(false);
    return enemy;
}

void EnemySpawner::PreLoadEnemy(int enemyId) {
    // Only waiting enemies count, so preloading a kind whose enemies are all on the field makes
    // another one.
    if (PooledCount(enemyId) > 0) return;
    if (BaseEnemy* e = Make(enemyId)) pool_[enemyId].emplace_back(e);
}

BaseEnemy* EnemySpawner::GetEnemy(int id) {
    BaseEnemy* enemy = nullptr;
    auto& queue = pool_[id];
    // A queued handle can be empty because its object was destroyed; such entries are dropped
    // until a living enemy turns up or the queue runs out.
    while (!enemy && !queue.empty()) {
        enemy = queue.front().Get();
        queue.pop_front();
    }
    if (!enemy) enemy = Make(id);
    if (!enemy) return nullptr;
    enemy->gameObject()->SetActive(true);
    // Every life starts from the record.
    ReadEnemyData(enemy, id);
    // Counted up before use, so the first rank is 1 and 0 is left to mean "not on the field".
    // Ranks only grow, which keeps active_ sorted when enemies are appended.
    enemy->activeRank_ = ++activeRanks_;
    active_.push_back(enemy);
    grid_.Add(enemy, enemy->activeRank_);
    return enemy;
}

BaseEnemy* EnemySpawner::GetEnemy(int id, const Gameplay::EnemySpawnInfo* data) {
    if (!data) return GetEnemy(id, 0, 0, 0, 0, 0);
    return GetEnemy(id, data->HealthIncrease, data->DamageIncrease, data->ArmorIncrease, data->ResistanceIncrease,
                    data->MoveSpeedIncrease);
}

BaseEnemy* EnemySpawner::GetEnemy(int id, float hp, float dmg, float arm, float res, float speed) {
    BaseEnemy* enemy = GetEnemy(id);
    // Applied after the record has been read afresh, so the increases of an earlier life do not
    // add up.
    if (enemy) enemy->SetUpgradeData(hp, dmg, arm, res, speed);
    return enemy;
}

void EnemySpawner::PushEnemy(BaseEnemy* enemy) {
    if (!enemy || !enemy->gameObject()) return;
    // The list stays in the order of coming out, so ranks increase along it.
    auto it = std::lower_bound(active_.begin(), active_.end(), enemy->activeRank_,
                               [](const BaseEnemy* e, uint64_t rank) { return e->activeRank_ < rank; });
    // With ranks 3, 5 and 9 active, an enemy of rank 5 is found at the second place and the
    // pointer confirms it. Pushed again, it has rank 0 and is left alone.
    if (enemy->activeRank_ == 0 || it == active_.end() || *it != enemy) return;  // already pooled
    active_.erase(it);
    grid_.Remove(enemy);
    enemy->activeRank_ = 0;
    enemy->gameObject()->SetActive(false);
    // The queue follows the enemy's own id, which must match the kind it was taken out as.
    pool_[enemy->id].emplace_back(enemy);
}

void EnemySpawner::PushAllEnemyActive() {
    // Collected as handles first, because a strike can lead to PushEnemy and change active_ during
    // the loop. Each is tested again before its hit, since an earlier one may have ended it.
    std::vector<engine::Ref<BaseEnemy>> living;
    for (BaseEnemy* e : active_)
        if (IsLiveUnit(e) && !e->IsDeath() && e->gameObject()->activeSelf()) living.emplace_back(e);
    for (auto& ref : living)
        if (BaseEnemy* e = ref.Get(); e && !e->IsDeath())
            e->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, e, e);
}

const engine::ObjectTemplate* EnemySpawner::Peek(int enemyId) const {
    // Uses find, so asking about a kind adds no entry. A kind whose load gave nothing also reads
    // as none.
    auto it = templates_.find(enemyId);
    return it == templates_.end() ? nullptr : it->second.get();
}

int EnemySpawner::PooledCount(int id) const {
    auto it = pool_.find(id);
    return it == pool_.end() ? 0 : int(it->second.size());
}
