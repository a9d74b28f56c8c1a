#pragma once
// The battle camera: the orthographic view of the battlefield and the only reader of raw touches
// on it. Each frame it turns the primary pointer into a drag that pans, a pinch (or the wheel)
// that zooms, or a tap; a press that begins on a HUD control is left to the HUD. A tap goes first
// to the HUD state machine (OnTap) and then to the tap selection: a build spot, a tower, an
// enemy, a troop or a hero under the point. The view is kept inside the map's bounds, which
// reach out past the field by the HUD's bands (the controls along the screen's top and bottom
// edges): any build spot can be panned out from under them, and the view zoomed fully out shows
// every spot between them at once.
#include <functional>
#include <vector>

#include "battle/core/ui/BattleCamera.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/events/MulticastEvent.h"

namespace engine {
class Camera;
}
namespace Map {
class MapController;
}

class CameraController : public BattleCamera {
public:
    enum class CameraState : int { FREE = 0, MOVE = 1, ZOOM = 2, LOCK = 3, NONE = 4 };
    // How far from a spot, a unit or a button a tap still picks it (world units).
    static constexpr float PICK_RADIUS_SPOT = 0.7f;
    static constexpr float PICK_RADIUS_UNIT = 0.55f;
    // Screen pixels kept between a spot's tap reach and a HUD band when the view frames the field.
    static constexpr float FRAME_GAP = 6;
    static CameraController* Instance();

    CameraState cameraState = CameraState::LOCK;
    bool canZoom = false;
    bool onUITutorial = false;
    engine::Camera* myCamera = nullptr;
    float maxOrtho = 5.76f, minOrtho = 2.6f;
    // The half-height of the view a battle starts with (for a 16:9 screen, scaled like the two
    // above): close enough for a unit to be read, with room to zoom both ways.
    float defaultOrtho = 4.0f;
    float topBound = 5.76f, bottomBound = -5.76f, leftBound = -10.24f, rightBound = 10.24f;
    float orthoZoomSpeed = 0.01f;
    float maxDeltaDistance = 12;
    float maxTimeForTap = 1;

    MulticastEvent<> OnCameraMove, OnCameraZoom;
    MulticastEvent<engine::Vec2> OnTap;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Setup(float minOrtho, float maxOrtho, float topBound, float bottomBound, float leftBound,
               float rightBound) override;
    void SetCanZoomCamera(bool isZoom) { canZoom = isZoom; }
    bool CanZoomCamera() const { return canZoom; }
    engine::Vec3 Position() const override;
    engine::Vec3 ClampCameraPosition(engine::Vec3 pos) const;
    // The HUD's bands the view was last framed with (screen pixels from the top and the bottom
    // edge), and the world box that holds every build spot with its tap reach (empty before a map).
    engine::Vec2 FramedBands() const { return bands_; }
    bool HasFramedSpots() const { return hasSpots_; }
    // Frames the view again when the HUD's bands, the map or the screen changed (each frame).
    void RefreshFraming();
    void SetToDefaultPosition();
    float OrthographicSize() const { return orthographicSize_; }
    float FullViewSize() const override { return orthographicSize_; }
    // Scripted moves of the view (boss scenes, the giant's landing): tweens of the camera object
    // and of its half-height, kept inside the limits of the map's set-up.
    void ZoomCamera(float size, engine::Vec3 target, float duration, std::function<void()> done) override;
    void RevertZoomCamera(float duration, std::function<void()> done) override;
    void Shake(float duration, engine::Vec3 strength, int vibrato = 10, float randomness = 0) override;
    // A light shake of the drawn picture on a heavy blow or an impact: a draw offset that fades
    // out over `duration` seconds of battle time, at most `strength` world units. The camera's
    // position, its limits and what a tap hits stay as they are. A new shake keeps the stronger.
    void LookShake(float duration, float strength) override;
    engine::Vec2 LookShakeOffset() const { return lookOffset_; }
    bool LookShaking() const { return lookLeft_ > 0; }
    // Where the last close-up looked (the revert goes back to it).
    engine::Vec3 previousZoomPosition{0, 0, -10};
    // A world point on the screen, and back (screen pixels, bottom-left origin).
    engine::Vec2 WorldToScreenPoint(engine::Vec3 world) const;
    engine::Vec3 ScreenToWorldPoint(engine::Vec2 screen) const;

    // A tap at a screen point: the HUD first, then the selection of what lies under it.
    void DeliverTap(engine::Vec2 screen);
    // What lies under a world point, tried in order: a tappable hazard whose collider holds the
    // point (pine cone, frozen flower), build spot (and its tower), hero, enemy. True when
    // something acted.
    bool CheckSelectUnit(engine::Vec3 world);
    // The tappable hazard whose collider holds a world point ("pineal_explode" with a
    // PinealExplode, "frozen_flower" with a FrozenFlower, on the tagged object or its parent),
    // or none. A tap on one is not shown to the HUD: it only triggers the hazard.
    engine::Object* HazardAt(engine::Vec3 world) const;

private:
    void RecomputeLimits();
    // The bounds' limits, then the reach past them that brings the outermost spots out of the
    // bands, and the band of positions that shows every spot clear at once (empty while the view
    // is too close to hold them all).
    bool AllSpotsClearRange(float o, float& lo, float& hi) const;
    void CheckForTap() { isTap_ = false; }
    static engine::Ref<CameraController> instance_;
    float orthographicSize_ = 5.76f;
    float screenRatio_ = 16.0f / 9.0f;
    float topLimit_ = 0, bottomLimit_ = 0, leftLimit_ = 0, rightLimit_ = 0;
    float setupMaxOrtho_ = 5.76f;  // the map's widest view for this screen, before the HUD's bands
    engine::Vec2 bands_{0, 0}, lastBands_{-1, -1};
    bool hasSpots_ = false;
    float spotsTop_ = 0, spotsBottom_ = 0;
    bool hasClearRange_ = false;
    float clearLow_ = 0, clearHigh_ = 0;
    engine::Ref<Map::MapController> framedMap_;
    int framedWidth_ = 0, framedHeight_ = 0;
    bool isTap_ = false, onUI_ = false;
    float pressTime_ = 0;
    engine::Vec2 mouseDownPos_, previousScreen_;
    engine::Vec3 previousWorld_;
    void StepLookShake();
    float lookLeft_ = 0, lookDuration_ = 0, lookStrength_ = 0;
    engine::Vec2 lookOffset_{0, 0};
    uint32_t lookNoise_ = 0x9e3779b9u;  // the looks' own noise, apart from the battle's random source
};
