#pragma once
// Detection ranges: trigger circles on a child object of a unit that report every unit entering
// and leaving. Which layers a circle sees is fixed by its object's layer and the engine's layer
// settings. Every range turns the other collider into a unit through the battle controller's
// cache (directly by its object's unit component when no battle runs); a collider without a
// unit is ignored (AllyRange passes none on).
//
//   Unit::range          -> its host's HasRangeUnit; dead units are not reported on entry
//   RangeUnit            -> its two callbacks and its own list
//   RangeMelleAttackUnit -> as RangeUnit, but flying units are never added, removed or reported
//   DetectRange          -> as RangeUnit, with SetRange/GetRange on its circle
//   AllyRange            -> its host's HasAllyRangeUnit
#include <functional>
#include <vector>

#include "battle/core/units/UnitTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

class BaseUnit;

// The unit behind a collider, or none.
BaseUnit* ResolveUnit(engine::Collider2D* other);

namespace Unit {

class range : public engine::Component, public engine::TriggerHandler2D {
public:
    engine::Ref<BaseUnit> myHost;
    engine::Ref<engine::CircleCollider2D> myCircle;
    HasRangeUnit* myHostInterface = nullptr;

    void Awake() override;
    // Sets the host and takes it as the interface (hosts call it when they are set up).
    void SetHost(BaseUnit* host);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

} // namespace Unit

class RangeUnit : public engine::Component, public engine::TriggerHandler2D {
public:
    std::function<void(BaseUnit*)> EnemyInRange;
    std::function<void(BaseUnit*)> EnemyOutRange;
    engine::Ref<engine::CircleCollider2D> myCircle;
    std::vector<engine::Ref<BaseUnit>> list;

    void Awake() override;
    void SetRange(float range);
    void SetActive(bool on);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    virtual bool Accepts(const BaseUnit& unit) const;
};

class RangeMelleAttackUnit : public RangeUnit {
protected:
    bool Accepts(const BaseUnit& unit) const override;
};

class DetectRange : public engine::Component, public engine::TriggerHandler2D {
public:
    std::function<void(BaseUnit*)> EnemyInRange;
    std::function<void(BaseUnit*)> EnemyOutRange;
    std::vector<engine::Ref<BaseUnit>> list;

    void SetRange(float range);
    float GetRange();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::CircleCollider2D* Circle();
    engine::Ref<engine::CircleCollider2D> circleCollider_;
};

class AllyRange : public engine::Component, public engine::TriggerHandler2D {
public:
    engine::Ref<BaseUnit> myHost;
    engine::Ref<engine::CircleCollider2D> myCircle;
    HasAllyRangeUnit* myHostInterface = nullptr;

    void Awake() override;
    void SetHost(BaseUnit* host);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
