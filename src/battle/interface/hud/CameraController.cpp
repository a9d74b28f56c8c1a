#include "battle/interface/hud/CameraController.h"

#include "engine/core/Object.h"

engine::Ref<CameraController> CameraController::instance_;

CameraController* CameraController::Instance() { return instance_.Get(); }

void CameraController::Awake() { instance_ = this; }

void CameraController::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

engine::Vec3 CameraController::Position() const { return gameObject() ? gameObject()->position() : engine::Vec3{}; }

engine::Vec2 CameraController::WorldToScreenPoint(engine::Vec3 world) const { return (world - Position()).xy(); }
