#pragma once
// An editor-attachable helper that reports, on the engine console, when it is disabled and when
// a collider enters or leaves its trigger. It keeps no callback.
#include "engine/core/Component.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Callback.h"

// An editor-bindable event with one argument, a 2D collider.
using TriggerEvent = gw::Callback<engine::Collider2D*>;

class TriggerExitOnDisableComponent : public engine::Component, public engine::TriggerHandler2D {
public:
    TriggerEvent _triggerExitEventCallback;
    engine::Ref<engine::Collider2D> _collider2D;

    void OnEnable() override {}
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void AddTriggerExitCallback(const TriggerEvent&) {}
};
