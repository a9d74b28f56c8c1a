#pragma once
// The hawk: scenery that crosses the sky on a quadratic curve (start, control point, end) every
// few seconds. A flight lasts numOfStep + 1 battle frames, numOfStep being timeFly over the frame
// time when the hawk starts, whatever the battle speed later is.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "battle/interface/environments/SteppedWhileEnabled.h"

namespace engine {
class Animator;
}

class Hawk : public SteppedWhileEnabled<engine::Component> {
public:
    engine::Ref<engine::Object> startPoint, tempPoint, endPoint;
    engine::Ref<engine::Animator> myAnim;
    float timeFly = 3;
    int minTime = 10, maxTime = 20;
    bool isFlying = false;
    int count = 0, numOfStep = 0;
    int flights = 0;

    // Template fields: "timeFly", "minTime", "maxTime" and the parts "startPoint", "tempPoint",
    // "endPoint", "body" (the moving bird; the object itself when absent).
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UpdateManually() override;
    void Fly();
    void FinishFlying();
    engine::Object* Bird() const;

private:
    std::string names_[4] = {"startPoint", "tempPoint", "endPoint", "body"};
    engine::Ref<engine::Object> bird_;
};
