#pragma once
// The flag of a rallying tower, the places of its troops around it and the module that keeps a
// training tower's troops. A point's z is its y / 10, so lower things are drawn in front.
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/core/Log.h"
#include "foundation/util/RandomUtils.h"

class TowerRallyModule {
public:
    // New troops appear at the tower's position plus this offset.
    static inline const engine::Vec3 DEFAULT_SPAWN_POINT{0, -0.2f, 0};

    engine::Vec3 rallyPoint;
    bool isRally = false;

    void Rally(engine::Vec3 point) {
        isRally = true;
        rallyPoint = {point.x, point.y, point.y / 10.0f};
    }
    // Hands the flag of a tower on to its upgrade, unchanged.
    void Upgrade(engine::Vec3 point) {
        isRally = true;
        rallyPoint = point;
    }
    void Reset() { isRally = false; }
};

// A troop's formation slot: slots 0 and 1 stand above the flag to the left and right, slot 2
// below it, any other slot on the flag itself.
class SoldierRallyModule {
public:
    static inline const engine::Vec3 FIRST_DIFF{-0.433f, 0.25f, 0.025f};
    static inline const engine::Vec3 SECOND_DIFF{0.433f, 0.25f, 0.025f};
    static inline const engine::Vec3 THIRD_DIFF{0, -0.3f, -0.03f};

    int id = 0;
    engine::Vec3 rallyPoint;

    void Init(int slot) { id = slot; }
    void Rally(engine::Vec3 point) {
        switch (id) {
        case 0: rallyPoint = point + FIRST_DIFF; break;
        case 1: rallyPoint = point + SECOND_DIFF; break;
        case 2: rallyPoint = point + THIRD_DIFF; break;
        default: rallyPoint = point; break;
        }
    }
    void Upgrade(engine::Vec3 point) { rallyPoint = point; }
};

// A minion's fixed scatter around its tower's flag, drawn once per activation.
class MinionRallyModule {
public:
    engine::Vec3 rallyPoint;
    engine::Vec3 diff;

    void Init() {
        float x = RandomUtils::Range(-0.5f, 0.5f);
        float y = RandomUtils::Range(-0.5f, 0.5f);
        diff = {x, y, y / 10.0f};
    }
    void Rally(engine::Vec3 point) { rallyPoint = point + diff; }
};

// The troops a training tower keeps and whether the next may be trained yet.
template <class T>
class TowerTrainTroopModule {
public:
    TowerTrainTroopModule(int numberTroop, float timeTrainNewTroop)
        : maxNumberTroop_(numberTroop), timeTrainNewTroop_(timeTrainNewTroop) {}

    bool IsNewTroopReady() const { return ready_; }
    int MaxNumberTroop() const { return maxNumberTroop_; }
    float TimeTrainNewTroop() const { return timeTrainNewTroop_; }
    const std::vector<T*>& Troops() const { return troops_; }
    int NumberTroopCurrent() const { return int(troops_.size()); }
    bool CanTrainTroop() const { return ready_ && NumberTroopCurrent() < maxNumberTroop_; }
    void SetNewTroopReady(bool ready) { ready_ = ready; }
    void AddTroop(T* troop) {
        if (std::find(troops_.begin(), troops_.end(), troop) != troops_.end()) {
            Log::Error("[TrainTroop] troop exists");
            return;
        }
        troops_.push_back(troop);
    }
    void RemoveTroop(T* troop) { std::erase(troops_, troop); }
    void RemoveAllTroop() { troops_.clear(); }
    // The lowest formation slot no held troop uses; the last slot when all are taken.
    template <class SlotOf>
    int FreeSlot(SlotOf slotOf) const {
        for (int s = 0; s < maxNumberTroop_; ++s) {
            bool used = std::any_of(troops_.begin(), troops_.end(), [&](T* t) { return slotOf(t) == s; });
            if (!used) return s;
        }
        return std::max(0, maxNumberTroop_ - 1);
    }

private:
    int maxNumberTroop_ = 0;
    float timeTrainNewTroop_ = 0;
    bool ready_ = true;
    std::vector<T*> troops_;
};
