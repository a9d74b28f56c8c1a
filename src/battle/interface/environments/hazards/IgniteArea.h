#pragma once
// Burning ground: every non-flying unit inside burns (effect 30) for damageIgnitePercent % of its
// maximum health per second. The refresh cycle and the walk-out rule are those of ToxicArea.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

class BaseUnit;

class IgniteArea : public engine::Component, public engine::TriggerHandler2D {
public:
    static constexpr int BURN_EFFECT = 30;
    float LoopTime = 1;
    float damageIgnitePercent = 1;
    float EffectTime = 2;
    float EffectId = 30;
    int Layer = 14;
    std::vector<engine::Ref<BaseUnit>> victim;
    engine::Ref<engine::Collider2D> collider;

    // Template fields: "LoopTime", "damageIgnitePercent", "EffectTime", "EffectId", "Layer".
    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void OnDestroy() override;
    void CheckDealDamage();
    engine::Routine IECheckDealDamage();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void DealDamage();
};
