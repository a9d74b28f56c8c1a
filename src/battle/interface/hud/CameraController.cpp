/*
 * Runs the battle camera and turns pointer input into pans, zooms, taps and unit selection.
 * `Update` steps the look shake and the framing first, then a state machine: FREE tells taps from
 * drags, MOVE pans, and LOCK, set by `ZoomCamera`, ignores input. Framing combines the map bounds,
 * the tower spots and the HUD's bands into zoom sizes and pan limits. Those limits depend on the
 * camera's current size, so they are recomputed after a zoom and before the position is clamped.
 */
#include "battle/interface/hud/CameraController.h"

#include "battle/core/units/AlliesAround.h"

#include <algorithm>
#include <cmath>

#include "battle/core/map/MapController.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/BaseHero.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/environments/hazards/FrozenFlower.h"
#include "battle/interface/environments/hazards/PinealExplode.h"
#include "battle/towers/TowerPointController.h"
#include "battle/interface/hud/UIManager.h"
#include "battle/towers/BaseTower.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

engine::Ref<CameraController> CameraController::instance_;

CameraController* CameraController::Instance() { return instance_.Get(); }

void CameraController::Awake() {
    instance_ = this;
    current_ = this;
    myCamera = gameObject()->GetComponent<engine::Camera>();
    if (!myCamera) myCamera = gameObject()->AddComponent<engine::Camera>();
    gameObject()->SetTag("MainCamera");
    myCamera->SetBackgroundColor({0.16f, 0.24f, 0.12f, 1});
    // `Setup` expects unscaled sizes and overwrites `minOrtho` and `maxOrtho` with scaled ones, so
    // passing these fields in again would scale them twice. The camera is found first because
    // `Setup` sets its size.
    Setup(minOrtho, maxOrtho, topBound, bottomBound, leftBound, rightBound);
    gameObject()->SetPosition({0, 0, -10});
}

void CameraController::OnDestroy() {
    OnCameraMove.Clear();
    OnCameraZoom.Clear();
    OnTap.Clear();
    // The reference is cleared only if it still names this controller, so destroying an old one
    // does not drop its successor.
    if (instance_.Get() == this) instance_.Reset();
    if (current_.Get() == this) current_.Reset();
}

// Takes over a map's bounds and base zoom sizes, then frames the view anew. It also drops the
// tutorial block on input.
void CameraController::Setup(float mn, float mx, float top, float bottom, float left, float right) {
    topBound = top, bottomBound = bottom, leftBound = left, rightBound = right;
    float W = float(std::max(1, engine::Screen::width())), H = float(std::max(1, engine::Screen::height()));
    screenRatio_ = W / H;
    // The factor is 1 on a 16:9 screen and about 1.33 on 4:3. Scaling the half-height this way
    // keeps the visible width equal across screen shapes.
    float ratio = (H / W) / 9.0f * 16.0f;
    minOrtho = mn * ratio;
    maxOrtho = setupMaxOrtho_ = mx * ratio;
    orthographicSize_ = std::clamp(defaultOrtho * ratio, minOrtho, maxOrtho);
    if (myCamera) myCamera->SetOrthographicSize(orthographicSize_);
    framedMap_.Reset();  // framed anew against the HUD and this map's spots
    // Impossible band values make the comparison in `RefreshFraming` fail, so the framing is
    // redone even when there is neither a map nor a HUD.
    lastBands_ = {-1, -1};
    RefreshFraming();
    RecomputeLimits();
    onUITutorial = false;
    onUI_ = false;
}

// The limits are for the camera's centre: with `topBound` 6 and a half-height of 4 the centre may
// rise to 2, which puts the view's edge on the bound. The live camera size is used, since the
// wheel changes it without touching `orthographicSize_`.
void CameraController::RecomputeLimits() {
    float o = myCamera ? myCamera->orthographicSize() : orthographicSize_;
    topLimit_ = topBound - o;
    bottomLimit_ = bottomBound + o;
    leftLimit_ = leftBound + o * screenRatio_;
    rightLimit_ = rightBound - o * screenRatio_;
    hasClearRange_ = false;
    if (!hasSpots_) return;
    // The bands hide 2o * band / height of the view at each edge: the view may go that much
    // further for the outermost spots to come out from under them.
    const float h = float(std::max(1, engine::Screen::height()));
    // With a half-height of 5 and a band of 108 pixels on a 1080 pixel screen, the band covers 1
    // world unit.
    const float top = 2 * o * bands_.x / h, bottom = 2 * o * bands_.y / h;
    // The maximum here and the minimum below can widen the range but not narrow it. With the top
    // spot edge at 5 and the numbers above, the centre may reach at least 1.
    topLimit_ = std::max(topLimit_, spotsTop_ - o + top);
    bottomLimit_ = std::min(bottomLimit_, spotsBottom_ + o - bottom);
    hasClearRange_ = AllSpotsClearRange(o, clearLow_, clearHigh_);
}

// Finds the centre heights at which the spots are clear of both bands: `lo` clears the topmost,
// `hi` the lowest. For spots from -3 to 3, a half-height of 5 and bands of 1 unit each, the range
// is -1 to 1. When it returns false, `lo` and `hi` must not be used.
bool CameraController::AllSpotsClearRange(float o, float& lo, float& hi) const {
    if (!hasSpots_) return false;
    const float h = float(std::max(1, engine::Screen::height()));
    lo = spotsTop_ - o + 2 * o * bands_.x / h;
    hi = spotsBottom_ + o - 2 * o * bands_.y / h;
    // At the `maxOrtho` that `RefreshFraming` derives from the spots, `lo` and `hi` are equal in
    // theory, so the tolerance keeps rounding from rejecting that size.
    if (lo > hi + 1e-3f) return false;
    if (lo > hi) lo = hi = (lo + hi) / 2;  // the widest view holds them with nothing to spare
    return true;
}

// Called each frame, but past the check it works only when the map, its spots, the screen size or
// the bands have changed.
void CameraController::RefreshFraming() {
    const int w = engine::Screen::width(), h = std::max(1, engine::Screen::height());
    UIManager* ui = UIManager::Instance();
    const engine::Vec2 bands = ui ? ui->FrameBands() : engine::Vec2{0, 0};
    auto* map = Map::MapController::Instance();
    // The spots are read once a map has them (a map keeps its spots where they stand).
    bool changed = map != framedMap_.Get() || (map && !hasSpots_);
    if (changed) {
        framedMap_ = map;
        hasSpots_ = false;
        if (map)
            for (TowerPointController* spot : map->gameObject()->GetComponentsInChildren<TowerPointController>(true)) {
                const float y = spot->gameObject()->position().y;
                if (!hasSpots_) spotsTop_ = spotsBottom_ = y;
                spotsTop_ = std::max(spotsTop_, y), spotsBottom_ = std::min(spotsBottom_, y);
                hasSpots_ = true;
            }
        // The extent includes the tap reach around the outermost spots, not just their centres.
        if (hasSpots_) spotsTop_ += PICK_RADIUS_SPOT, spotsBottom_ -= PICK_RADIUS_SPOT;
    }
    changed = changed || w != framedWidth_ || h != framedHeight_ || !(bands == lastBands_);
    if (!changed) return;
    framedWidth_ = w, framedHeight_ = h;
    // The raw bands are remembered apart from `bands_`, which gets a gap added below. Comparing
    // with the padded values would report a change every frame.
    lastBands_ = bands;
    bands_ = bands;
    // A spot's tap reach keeps a few pixels off a band it borders.
    if (bands_.x > 0) bands_.x += FRAME_GAP;
    if (bands_.y > 0) bands_.y += FRAME_GAP;
    // Fully zoomed out, the view holds every spot between the bands: the free height between them
    // is (1 - bands / height) of the view.
    maxOrtho = setupMaxOrtho_;
    const float free = 1 - (bands_.x + bands_.y) / float(h);
    // Starting from the size given by `Setup` keeps earlier widenings from piling up. Spots
    // spanning 10 units with 0.8 of the height free need 10 / 1.6 = 6.25. When the bands leave a
    // fifth or less, the spots are ignored, as the size would grow without a sensible bound.
    if (hasSpots_ && free > 0.2f) maxOrtho = std::max(maxOrtho, (spotsTop_ - spotsBottom_) / (2 * free));
    // Keeps the bounds in order, which `std::clamp` requires.
    minOrtho = std::min(minOrtho, maxOrtho);
    orthographicSize_ = std::clamp(orthographicSize_, minOrtho, maxOrtho);
    // A view that is still within the new maximum keeps the player's zoom.
    if (myCamera && myCamera->orthographicSize() > maxOrtho) myCamera->SetOrthographicSize(maxOrtho);
    RecomputeLimits();
    if (gameObject()) {
        // New limits can leave the camera outside them, so it is brought back at once instead of
        // at the next pan.
        const engine::Vec3 at = Position(), clamped = ClampCameraPosition(at);
        if (!(clamped == at)) gameObject()->SetPosition(clamped);
    }
}

engine::Vec3 CameraController::Position() const { return gameObject() ? gameObject()->position() : engine::Vec3{}; }

engine::Vec3 CameraController::ClampCameraPosition(engine::Vec3 p) const {
    // Limits cross when the view is larger than the bounds, and `std::clamp` may not be called
    // then. The middle is taken: bounds of -8 and 8 with a half-width of 9 give limits 1 and -1,
    // hence 0.
    auto clamp = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    engine::Vec3 out{clamp(p.x, leftLimit_, rightLimit_), clamp(p.y, bottomLimit_, topLimit_), -10};
    // A view wide enough to show every spot clear of the HUD's bands shows them so.
    if (hasClearRange_) out.y = std::clamp(out.y, clearLow_, clearHigh_);
    return out;
}

void CameraController::SetToDefaultPosition() {
    gameObject()->SetPosition({0, 0, -10});
    if (myCamera) myCamera->SetOrthographicSize(orthographicSize_);
    // The limits read the camera's size, so this must follow the size change.
    RecomputeLimits();
    if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(false);
}

engine::Vec2 CameraController::WorldToScreenPoint(engine::Vec3 world) const {
    if (myCamera) return myCamera->WorldToScreenPoint(world).xy();
    return (world - Position()).xy();
}

engine::Vec3 CameraController::ScreenToWorldPoint(engine::Vec2 screen) const {
    if (myCamera) {
        engine::Vec3 w = myCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y, -10};
    }
    return {screen.x, screen.y, -10};
}

// Starts a shake that fades linearly, unless the running one is at least as strong at this moment.
// A shake of strength 1 over 0.4 s with 0.1 s left counts as 0.25: a request of 0.2 is ignored,
// one of 0.3 replaces it.
void CameraController::LookShake(float duration, float strength) {
    if (duration <= 0 || strength <= 0) return;
    const float now = lookLeft_ > 0 && lookDuration_ > 0 ? lookStrength_ * lookLeft_ / lookDuration_ : 0;
    if (now >= strength) return;
    lookDuration_ = duration;
    lookLeft_ = duration;
    lookStrength_ = strength;
}

// Moves only the camera's draw offset, so the object's position and the pan limits are untouched,
// unlike with `Shake`.
void CameraController::StepLookShake() {
    if (lookLeft_ <= 0) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;  // paused: the picture holds
    lookLeft_ -= dt;
    if (lookLeft_ <= 0) {
        lookLeft_ = 0;
        // The last step falls through to `SetDrawOffset`, which returns the picture to its place.
        lookOffset_ = {0, 0};
    } else {
        auto noise = [this] {
            // A xorshift generator: its state must not be zero, or it would stay zero. A remainder
            // of 500 becomes -0.5, and the results lie between -1 and 1.
            lookNoise_ ^= lookNoise_ << 13;
            lookNoise_ ^= lookNoise_ >> 17;
            lookNoise_ ^= lookNoise_ << 5;
            return float(lookNoise_ % 2001) / 1000.0f - 1.0f;
        };
        const float amp = lookStrength_ * lookLeft_ / lookDuration_;
        const float nx = noise(), ny = noise();
        lookOffset_ = {nx * amp, ny * amp};
    }
    if (myCamera) myCamera->SetDrawOffset(lookOffset_);
}

void CameraController::Update() {
    using engine::Input;
    StepLookShake();
    RefreshFraming();
    // The shake and the framing above go on during a tutorial; pointer and wheel input do not.
    if (onUITutorial) return;
    const engine::Vec2 pointer = Input::mousePosition();
    switch (cameraState) {
    case CameraState::ZOOM: cameraState = CameraState::FREE; break;
    case CameraState::MOVE: {
        // `canZoom` governs panning as well as zooming, so turning it off ends a drag in progress.
        if (!Input::GetMouseButton(0) || !canZoom) {
            cameraState = CameraState::FREE;
            break;
        }
        engine::Vec3 world = ScreenToWorldPoint(pointer);
        // The camera moves against the pointer, so the grabbed point stays under it: if the
        // pointer's world x goes from 2 to 3, the camera goes 1 to the left.
        engine::Vec3 p = Position() - (world - previousWorld_);
        gameObject()->SetPosition(ClampCameraPosition(p));
        // Read again after the move, because the same pixel now shows another world point. The old
        // value would count the camera's own motion as dragging next frame.
        previousWorld_ = ScreenToWorldPoint(pointer);
        break;
    }
    case CameraState::FREE:
        if (Input::GetMouseButtonDown(0)) {
            // Decided at the press and kept until the next one: a press that began on the UI
            // neither pans nor taps, even if it slides off.
            onUI_ = engine::ui::EventSystem::IsPointerOverUI(pointer);
            previousScreen_ = mouseDownPos_ = pointer;
            isTap_ = true;
            pressTime_ = float(engine::Time::time());
        } else if (Input::GetMouseButton(0) && !onUI_) {
            if (float(engine::Time::time()) - pressTime_ > maxTimeForTap) isTap_ = false;
            engine::Vec2 d = pointer - previousScreen_;
            engine::Vec2 total = pointer - mouseDownPos_;
            float sq = maxDeltaDistance * maxDeltaDistance;
            // A press stays a tap while each frame's step is at most `maxDeltaDistance` and the
            // whole way is under five times that. With 10 pixels, a slow drag made of small steps
            // is caught at 50.
            if (d.x * d.x + d.y * d.y <= sq && total.x * total.x + total.y * total.y < 25 * sq) {
                previousScreen_ = pointer;
            } else {
                isTap_ = false;
                // When `canZoom` is off the state stays FREE, so this is raised again on later
                // frames while the pointer stays beyond the limits.
                OnCameraMove.Raise();
                if (auto* ui = UIManager::Instance()) ui->CameraController_Instance_OnCameraMove();
                if (canZoom) {
                    cameraState = CameraState::MOVE;
                    previousWorld_ = ScreenToWorldPoint(pointer);
                }
            }
        }
        // Not an else: a quick click can bring its press and its release within one frame.
        if (Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0) && !onUI_ && isTap_) {
            isTap_ = false;
            // The time is tested again because the branch above does not run in the frame of the
            // release.
            if (float(engine::Time::time()) - pressTime_ <= maxTimeForTap) DeliverTap(pointer);
        }
        break;
    default: break;
    }
    // The wheel (or a pinch) zooms between the two sizes.
    float pinch = Input::pinchDelta();
    if (pinch != 0 && canZoom && myCamera && (cameraState == CameraState::FREE || cameraState == CameraState::MOVE) &&
        !engine::ui::EventSystem::IsPointerOverUI(pointer)) {
        OnCameraZoom.Raise();
        if (auto* ui = UIManager::Instance()) ui->CameraController_Instance_OnCameraMove();
        // The size is a half-height, so a smaller one means closer: size 5, a pinch of 1 and a
        // speed of 0.5 give 4.5.
        float size = std::clamp(myCamera->orthographicSize() - pinch * orthoZoomSpeed, minOrtho, maxOrtho);
        myCamera->SetOrthographicSize(size);
        // Limits first, then the clamp that uses them; zooming out near an edge would otherwise
        // show what lies beyond the bounds.
        RecomputeLimits();
        gameObject()->SetPosition(ClampCameraPosition(Position()));
    }
}

namespace {
// The half-height tween of a camera (its key is the controller, apart from the object's moves).
engine::Tween SizeTween(CameraController* c, float to, float duration) {
    // The callbacks go through a weak reference, so a tween that outlives the controller has no
    // effect.
    engine::Ref<CameraController> self(c);
    return engine::Tweens::To(
               [self] {
                   CameraController* s = self.Get();
                   return s && s->myCamera ? s->myCamera->orthographicSize() : 0.0f;
               },
               [self](float v) {
                   if (CameraController* s = self.Get(); s && s->myCamera) s->myCamera->SetOrthographicSize(v);
               },
               to, duration)
        .SetUpdate(true)
        .SetTarget(static_cast<const engine::Tracked*>(c));
}
} // namespace

// Locks the camera and glides to `target`, clamped by the limits in force at the call. Reaching
// the end does not unlock it: that takes `RevertZoomCamera` or another change of `cameraState`.
void CameraController::ZoomCamera(float size, engine::Vec3 target, float duration, std::function<void()> done) {
    if (auto* ui = UIManager::Instance()) ui->CloseCurrentUI(false);
    cameraState = CameraState::LOCK;
    previousZoomPosition = ClampCameraPosition(target);
    // The move and the size tween have different keys, so both must be stopped or an older one
    // would pull against the new.
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Kill(dynamic_cast<const void*>(this));
    engine::Tweens::Move(gameObject(), previousZoomPosition, duration).SetUpdate(true);
    SizeTween(this, size, duration).OnComplete([done = std::move(done)] {
        if (done) done();
    });
}

// Returns to `orthographicSize_`, not to a size the player had chosen with the wheel. The move
// takes one second whatever `duration` is; the size and the unlocking follow `duration`.
void CameraController::RevertZoomCamera(float duration, std::function<void()> done) {
    engine::Tweens::Kill(gameObject());
    engine::Tweens::Kill(dynamic_cast<const void*>(this));
    engine::Tweens::Move(gameObject(), previousZoomPosition, 1.0f).SetUpdate(true);
    SizeTween(this, orthographicSize_, duration).OnComplete([done = std::move(done)] {
        if (done) done();
    });
    // The player may pan again once the revert has had its time on the battle's clock.
    engine::Ref<CameraController> self(this);
    engine::Tweens::Interval(duration)
        .SetTarget(static_cast<const engine::Tracked*>(this))
        .OnComplete([self] {
            if (CameraController* s = self.Get()) s->cameraState = CameraState::FREE;
        });
}

void CameraController::Shake(float duration, engine::Vec3 strength, int vibrato, float randomness) {
    // The moves of the object stop where they are; a running half-height tween goes on.
    engine::Tweens::Kill(gameObject());
    engine::Ref<CameraController> self(this);
    engine::Tweens::ShakePosition(gameObject(), duration, strength, vibrato, randomness, false, true)
        .SetEase(engine::Ease::InElastic)
        .OnComplete([self] {
            // The shake displaces the real position, so the result is clamped back inside the
            // limits.
            if (CameraController* s = self.Get()) s->gameObject()->SetPosition(s->ClampCameraPosition(s->Position()));
        });
}

// Offers a tap to the start-wave buttons, then to the listeners and the HUD, and last to
// `CheckSelectUnit`. The first button within reach ends the search.
void CameraController::DeliverTap(engine::Vec2 screen) {
    engine::Vec3 world = ScreenToWorldPoint(screen);
    // The start-wave buttons are controls of the HUD standing at the lane entrances: a tap on one
    // presses it and is no tap on the battlefield.
    if (auto* buttons = StartButtonManager::Instance())
        for (StartWaveButton* b : buttons->ShownButtons())
            if (engine::Vec2::Distance(world.xy(), b->gameObject()->position().xy()) <= PICK_RADIUS_SPOT) {
                b->OnPressed();
                return;
            }
    // A tap on a hazard leaves the HUD as it is (an open ring stays open).
    if (!HazardAt(world)) {
        OnTap.Raise(screen);
        if (auto* ui = UIManager::Instance()) ui->CameraController_Instance_OnTap(world);
    }
    CheckSelectUnit(world);
}

namespace {
// Looks on the object and one level above it, so a collider may sit on a direct child of the
// hazard.
template <class T>
T* HazardOf(engine::Object* o) {
    if (!o) return nullptr;
    if (T* h = o->GetComponent<T>()) return h;
    return o->parent() ? o->parent()->GetComponent<T>() : nullptr;
}
} // namespace

// Returns the collider's object, which is not always the one holding the hazard component, so
// callers go through `HazardOf` again. The tag must be on the collider's object itself.
engine::Object* CameraController::HazardAt(engine::Vec3 world) const {
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(world.xy())) {
        engine::Object* o = c ? c->gameObject() : nullptr;
        if (!o || !o->activeInHierarchy()) continue;
        if (o->tag() == PinealExplode::TAG && HazardOf<PinealExplode>(o)) return o;
        if (o->tag() == FrozenFlower::TAG && HazardOf<FrozenFlower>(o)) return o;
    }
    return nullptr;
}

// Gives the tap to the first taker in a fixed order: hazard, build spot, hero, enemy, other ally.
// Returns true once something has taken it.
bool CameraController::CheckSelectUnit(engine::Vec3 world) {
    // The hazards do not wait for the HUD's lock: their taps never reached it.
    if (engine::Object* hazard = HazardAt(world)) {
        if (auto* pine = hazard->tag() == PinealExplode::TAG ? HazardOf<PinealExplode>(hazard) : nullptr) pine->OnClickBtn();
        else if (auto* flower = HazardOf<FrozenFlower>(hazard)) flower->OnTap();
        return true;
    }
    UIManager* ui = UIManager::Instance();
    if (ui && ui->isLock) return false;
    const engine::Vec2 p = world.xy();
    auto near = [&](engine::Vec3 at, float r) { return engine::Vec2::Distance(p, at.xy()) <= r; };
    // Build spots and the towers on them.
    if (auto* map = Map::MapController::Instance()) {
        TowerPointController* best = nullptr;
        // Starting at the reach rules out spots farther away. Of two in reach at 0.4 and 0.3 the
        // second wins; at equal distance the later one does.
        float bestD = PICK_RADIUS_SPOT;
        for (TowerPointController* spot : map->gameObject()->GetComponentsInChildren<TowerPointController>(false)) {
            float d = engine::Vec2::Distance(p, spot->gameObject()->position().xy());
            if (d <= bestD) bestD = d, best = spot;
        }
        if (best) {
            best->OnPressed();
            return true;
        }
    }
    // Heroes (nearest first), then enemies.
    if (ui)
        for (HeroButton* b : ui->listBtnHero)
            if (BaseHero* h = b ? b->myHero() : nullptr; h && h->gameObject()->activeInHierarchy() &&
                                                          near(h->Position(), PICK_RADIUS_UNIT)) {
                // Heroes are tried in button order, and the first within reach takes the tap.
                h->SelectUnit();
                return true;
            }
    if (auto* enemies = EnemySpawner::Instance())
        for (BaseEnemy* e : enemies->ActiveEnemies())
            if (e && !e->IsDeath() && near(e->Position(), PICK_RADIUS_UNIT)) {
                // The first living enemy within reach in the spawner's list is selected, without
                // comparing distances.
                e->SelectUnit();
                if (ui) ui->myUIState(UI_STATE::SELECT);
                return true;
            }
    // The player's other units: barrack troops and summons (the nearest one).
    BaseUnit* ally = nullptr;
    // Heroes are left out of this search, since they were already tried through their buttons.
    float allyD = PICK_RADIUS_UNIT;
    for (BaseUnit* a : Unit::AlliesAround(world, PICK_RADIUS_UNIT))
        if (a && !a->IsDeath() && !dynamic_cast<BaseHero*>(a))
            if (float d = engine::Vec2::Distance(p, a->Position().xy()); d <= allyD) allyD = d, ally = a;
    if (ally) {
        ally->SelectUnit();
        if (ui) ui->myUIState(UI_STATE::SELECT);
        return true;
    }
    return false;
}
