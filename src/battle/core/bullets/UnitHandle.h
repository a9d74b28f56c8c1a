#pragma once
// A weak handle on one life of a unit. Units are pooled, not destroyed: the object a bullet was
// aimed at can be deactivated and handed out again as a fresh enemy while the bullet flies. The
// handle reads as empty once the unit is destroyed, deactivated (pooled) or dead, and stays
// empty even when the same object comes back, so a bullet never hits the target's next life.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseUnit;

// Counts the deactivations of a unit's object; added once, the first time a handle takes the unit.
class UnitLifeWatch : public engine::Component {
public:
    uint32_t life = 0;
    void OnDisable() override { ++life; }
};

class UnitHandle {
public:
    UnitHandle() = default;
    UnitHandle(BaseUnit* unit) { Set(unit); }
    UnitHandle& operator=(BaseUnit* unit) {
        Set(unit);
        return *this;
    }

    void Set(BaseUnit* unit);
    void Reset();
    // The unit while this life of it lasts (alive or dead, but not pooled and not destroyed).
    BaseUnit* Get() const;
    // The unit while this life lasts and it is not dead.
    BaseUnit* GetAlive() const;
    BaseUnit* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Is(const BaseUnit* unit) const { return unit && Get() == unit; }

private:
    engine::Ref<BaseUnit> unit_;
    engine::Ref<UnitLifeWatch> watch_;
    uint32_t life_ = 0;
};
