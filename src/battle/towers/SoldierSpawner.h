#pragma once
// The pool of the battle's soldiers by soldier id ("Soldiers/soldier_" + id): first pushed,
// first handed out again.
#include <deque>
#include <vector>

#include "battle/towers/common/SceneInstance.h"
#include "engine/core/Handle.h"

class Soldier;

class SoldierSpawner : public SceneInstance<SoldierSpawner> {
public:
    static constexpr int numberSoldier = 8;

    // A pooled soldier of `id` (the oldest pushed one) activated, or a new one from its template;
    // none when the template is missing.
    Soldier* GetSoldier(int id);
    Soldier* InstantiateSoldier(int id);
    // Deactivates the soldier and queues it under its id (ids past the first eight get queues
    // of their own, so their soldiers are reused too); a soldier already queued is kept once.
    void PushSoldier(Soldier* soldier);
    int PooledCount(int id) const;

private:
    std::vector<std::deque<engine::Ref<Soldier>>> poolSoldier_ = std::vector<std::deque<engine::Ref<Soldier>>>(numberSoldier);
};
