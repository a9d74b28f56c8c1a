#pragma once
// Toxic ground: every non-flying unit inside is poisoned (effect 21: damage per second, slower
// movement and attacks by the poison stat record). Every TIME_CHECK seconds the area switches
// its trigger off and on again (0.1 s each) and then refreshes the poison of everyone inside;
// a unit that walks out loses the poison at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

class BaseUnit;

class ToxicArea : public engine::Component, public engine::TriggerHandler2D {
public:
    static constexpr int EFFECT_ID = 21;
    static constexpr int LAYER = 14;
    float EFFECT_TIME = 3;
    float TIME_CHECK = 2;
    float damagePerSec = 10;
    std::vector<engine::Ref<BaseUnit>> victim;
    engine::Ref<engine::Collider2D> collider;

    // Template fields: "damagePerSec", "effectTime", "timeCheck".
    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void OnDestroy() override;
    void CheckDealDamage();
    engine::Routine IECheckDealDamage();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void DealDamage();
};
