/*
 * Hands out soldiers by id, reusing pooled ones in the order they came back and building from a
 * template when none is left.
 */
#include "battle/towers/SoldierSpawner.h"

#include "battle/towers/common/TowerUpgradeHooks.h"

#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/PrefabPathUtils.h"

Soldier* SoldierSpawner::GetSoldier(int id) {
    if (id >= 0 && id < int(poolSoldier_.size())) {
        auto& queue = poolSoldier_[size_t(id)];
        while (!queue.empty()) {
            Soldier* s = queue.front().Get();
            queue.pop_front();
            // The object behind a pooled reference may have been destroyed; such entries are
            // dropped on the way.
            if (!s) continue;
            s->gameObject()->SetActive(true);
            return s;
        }
    }
    return InstantiateSoldier(id);
}

Soldier* SoldierSpawner::InstantiateSoldier(int id) {
    std::string path = PrefabPathUtils::Soldier(id);
    auto tpl = engine::Resources::LoadTemplate(path);
    if (!tpl) {
        Log::Error("[Soldier] no template " + path);
        return nullptr;
    }
    engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject());
    Soldier* s = o ? o->GetComponent<Soldier>() : nullptr;
    if (!s) {
        Log::Error("[Soldier] template " + path + " has no soldier");
        if (o) engine::Object::Destroy(o);
        return nullptr;
    }
    // Set before the creation hooks run, and later decides which queue takes the soldier back.
    s->id = id;
    o->SetActive(true);
    // Both announcements are made once per object; a soldier reused from the pool does not repeat
    // them.
    TowerUpgradeHooks::OnSoldierObjectCreated(s);
    EventManager::OnSoldierObjectCreated(s);
    return s;
}

void SoldierSpawner::PushSoldier(Soldier* soldier) {
    if (!soldier || soldier->id < 0) return;
    if (soldier->gameObject()) soldier->gameObject()->SetActive(false);
    // Grows on demand: id 5 with two queues resizes to six.
    if (soldier->id >= int(poolSoldier_.size())) poolSoldier_.resize(size_t(soldier->id) + 1);
    auto& queue = poolSoldier_[size_t(soldier->id)];
    for (auto& r : queue)
        if (r.Get() == soldier) return;
    queue.push_back(soldier);
}

int SoldierSpawner::PooledCount(int id) const {
    // Counts entries, including references to destroyed soldiers that GetSoldier has not dropped
    // yet.
    return id >= 0 && id < int(poolSoldier_.size()) ? int(poolSoldier_[size_t(id)].size()) : 0;
}
