#pragma once
// The battle camera: its position, whether the player may pan (FREE) and zoom.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class CameraController : public engine::Component {
public:
    enum class CameraState : int { FREE = 0, LOCK = 1 };
    static CameraController* Instance();

    CameraState cameraState = CameraState::LOCK;
    bool canZoom = false;

    void Awake() override;
    void OnDestroy() override;
    void SetCanZoomCamera(bool isZoom) { canZoom = isZoom; }
    engine::Vec3 Position() const;
    // A world position on the screen (the headless view maps world units one to one).
    engine::Vec2 WorldToScreenPoint(engine::Vec3 world) const;

private:
    static engine::Ref<CameraController> instance_;
};
