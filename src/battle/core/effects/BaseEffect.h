#pragma once
// A pooled visual effect of the battle: placed, started, and back to its pool when its live
// time is over.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BaseEffect : public engine::Component {
public:
    int id = 0;
    float liveTime = 0;  // seconds; 0 or less: the effect ends itself or is pushed by its user

    void ReadFields(const nlohmann::json& fields) override;
    // Schedules the end after `liveTime` when that is above 0.
    virtual void Init();
    virtual void Init(engine::Vec3 position);
    void SetTime(float time) { liveTime = time; }
    void SetPosition(engine::Vec3 position);
    virtual void PushEffect();
};
