#pragma once
// GroundArea: ground that acts on the non-flying units standing in it. Every Period() seconds the
// area switches its trigger off and on again (0.1 s each) and then acts on everyone inside
// (DealDamage); a unit acts on as it walks in, and loses the area's effect (ShownEffect) at once
// as it walks out.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

class BaseUnit;

class GroundArea : public engine::Component, public engine::TriggerHandler2D {
public:
    std::vector<engine::Ref<BaseUnit>> victim;
    engine::Ref<engine::Collider2D> collider;

    void Start() override;
    void OnDestroy() override;
    void CheckDealDamage();
    engine::Routine IECheckDealDamage();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    virtual void DealDamage() = 0;

protected:
    virtual float Period() const = 0;
    virtual int AreaLayer() const = 0;
    virtual int ShownEffect() const = 0;
};
