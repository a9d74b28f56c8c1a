/*
 * Hands out towers, takes them back, and keeps free ones in buckets by kind, level and branch. A
 * request reuses a live pooled tower or builds one, which gets its indices, then its data, then
 * the creation event that lets the upgrade hooks in. Towers handed out are also listed as active
 * until PushTower resets, deactivates and queues them. Both lists hold references that can outlive
 * their tower, so readers have to check them. Awake must run before towers are made, or the hooks
 * miss their creation events.
 */
#include "battle/towers/TowerSpawner.h"

#include <algorithm>

#include "battle/towers/BasicShooterTower.h"
#include "battle/towers/common/TowerUpgradeHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/events/EventManager.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

namespace {
// Every tower object made in a battle (pooled ones and those a map presets) takes the tower
// tree's battle hooks once, before the upgrade service fills its stats.
const EventManager::TowerEvent::Handler& HooksHandler() {
    // One lasting handler object, so that Remove is given the very handler that Add received.
    static const EventManager::TowerEvent::Handler h(&TowerUpgradeHooks::OnTowerObjectCreated);
    return h;
}
} // namespace

void TowerSpawner::Awake() {
    ClaimInstance();
    // Removing first keeps the handler registered once when Awake runs again.
    EventManager::TowerObjectCreated.Remove(HooksHandler());
    EventManager::TowerObjectCreated.Add(HooksHandler());
}

void TowerSpawner::OnDestroy() {
    // The shared handler comes off only if this spawner really gave up the instance; otherwise it
    // stays for the one that holds it.
    if (ReleaseInstance()) {
        EventManager::TowerObjectCreated.Remove(HooksHandler());
    }
}

namespace {
// Guards the array indexing below. Branches 0 to 2 are accepted at each level, not just at the top
// one.
bool InPool(int id, int level, int branch) {
    return id >= 0 && id < 5 && level >= 0 && level < 4 && branch >= 0 && branch < 3;
}
} // namespace

BaseTower* TowerSpawner::GetTower(int id, int level, int branch) {
    if (!InPool(id, level, branch)) {
        // Outside the pool: a fresh tower each time, when its template exists.
        BaseTower* made = InstantiateTower(id, level, branch);
        if (!made) return nullptr;
        made->gameObject()->SetActive(true);
        towersActive_.push_back(made);
        return made;
    }
    auto& bucket = poolTower_[size_t(id)][size_t(level)][size_t(branch)];
    BaseTower* tower = nullptr;
    // Entries whose tower has been destroyed are dropped on the way. With A, B and a dead entry in
    // the bucket, the dead one and B are popped, B is returned and A stays.
    while (!tower && !bucket.empty()) {
        tower = bucket.back().Get();
        bucket.pop_back();
    }
    if (!tower) tower = InstantiateTower(id, level, branch);
    if (!tower) return nullptr;
    tower->gameObject()->SetActive(true);
    towersActive_.push_back(tower);
    return tower;
}

BaseTower* TowerSpawner::InstantiateTower(int id, int level, int branch) {
    BaseTower* tower = nullptr;
    std::string path = PrefabPathUtils::Tower(id, level, branch);
    if (auto tpl = engine::Resources::LoadTemplate(path)) {
        if (engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject())) {
            tower = o->GetComponent<BaseTower>();
            // A template without a tower component is treated like a missing one, and its object
            // is not left behind.
            if (!tower) engine::Object::Destroy(o);
        }
    }
    if (!tower) {
        Log::Error("[Tower] no template " + path + ", a plain shooter stands in");
        engine::Object* o = engine::Object::Create(path, gameObject());
        tower = o->AddComponent<BasicShooterTower>();
    }
    tower->id = id;
    tower->level = level;
    tower->branch = branch;
    tower->InitData();
    EventManager::OnTowerObjectCreated(tower);
    return tower;
}

BaseTower* TowerSpawner::GetNamedTower(const std::string& name) {
    const std::string path = "Towers/" + name;
    auto tpl = engine::Resources::LoadTemplate(path);
    engine::Object* o = tpl ? engine::Resources::Instantiate(tpl.get(), gameObject()) : nullptr;
    BaseTower* tower = o ? o->GetComponent<BaseTower>() : nullptr;
    if (!tower) {
        if (o) engine::Object::Destroy(o);
        Log::Error("[Tower] no tower template " + path);
        return nullptr;
    }
    tower->InitData();
    EventManager::OnTowerObjectCreated(tower);
    o->SetActive(true);
    towersActive_.push_back(tower);
    return tower;
}

BaseTower* TowerSpawner::Peek(int id, int level, int branch) {
    if (!InPool(id, level, branch)) return InstantiateTower(id, level, branch);
    auto& bucket = poolTower_[size_t(id)][size_t(level)][size_t(branch)];
    // Clears dead references first, so the last entry is certain to be a live tower.
    std::erase_if(bucket, [](const auto& r) { return !r; });
    if (!bucket.empty()) return bucket.back().Get();
    BaseTower* tower = InstantiateTower(id, level, branch);
    if (!tower) return nullptr;
    // The new tower waits inactive in the bucket and is not listed as active; the next GetTower
    // for these indices pops it.
    tower->gameObject()->SetActive(false);
    bucket.push_back(tower);
    return tower;
}

void TowerSpawner::PushTower(BaseTower* tower) {
    if (!tower) return;
    tower->Reset();
    // Drops this tower and, in the same pass, entries whose tower no longer exists.
    std::erase_if(towersActive_, [&](const auto& r) { return !r || r.Get() == tower; });
    if (tower->gameObject()) tower->gameObject()->SetActive(false);
    // A tower with indices outside the pool ends here, inactive and not queued.
    if (!InPool(tower->id, tower->level, tower->branch)) return;
    auto& bucket = poolTower_[size_t(tower->id)][size_t(tower->level)][size_t(tower->branch)];
    // A tower pushed twice (sold, then returned again by its caller) is kept once.
    for (auto& r : bucket)
        if (r.Get() == tower) return;
    bucket.push_back(tower);
}

int TowerSpawner::PooledCount(int id, int level, int branch) const {
    if (!InPool(id, level, branch)) return 0;
    // Counts entries, including any whose tower was destroyed and not yet cleared out by GetTower
    // or Peek.
    return int(poolTower_[size_t(id)][size_t(level)][size_t(branch)].size());
}

std::vector<BaseTower*> TowerSpawner::TowersActive() const {
    std::vector<BaseTower*> out;
    for (auto& r : towersActive_)
        if (auto* t = r.Get()) out.push_back(t);
    return out;
}
