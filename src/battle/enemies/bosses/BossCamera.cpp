/*
 * Moves the battle camera for boss scenes and keeps track of what a scene has taken from the
 * battle. BossCamera's state is static and shared by all scenes, while each SceneHold remembers
 * its own share in flags, so an interrupted scene can return just that.
 */
#include "battle/enemies/bosses/BossCamera.h"

#include "battle/core/ui/BattleCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/time/TimeManager.h"

namespace Boss {

namespace {
// The scene's own wait for the move: its completion goes with the scene's component.
engine::Routine Wait(float time, std::function<void()> done) {
    // Real time is needed because SceneHold::Take sets the time scale to 0, and a wait on battle
    // time would not end.
    co_await engine::WaitForSecondsRealtime(time);
    if (done) done();
}
}  // namespace

void BossCamera::ZoomCamera(engine::Component* owner, float size, engine::Vec3 position, float time,
                            std::function<void()> onComplete) {
    // Kept before the owner test, so Size() reports the asked size even when no camera moves.
    size_ = size;
    if (!owner) {
        if (onComplete) onComplete();
        return;
    }
    // The scenes name the full view by its nominal size; the camera knows the map's own.
    if (BattleCamera* cam = BattleCamera::Instance())
        cam->ZoomCamera(size == FULL_VIEW_SIZE ? cam->FullViewSize() : size, position, time, {});
    owner->StartRoutine(Wait(time, std::move(onComplete)), engine::Segment::Update);
}

void BossCamera::RevertZoomCamera(engine::Component* owner, float time, std::function<void()> onComplete) {
    size_ = FULL_VIEW_SIZE;
    BattleCamera* cam = BattleCamera::Instance();
    if (!owner) {
        // No component can carry the wait, so the view returns with a time of 0 and the callback
        // runs at once.
        if (cam) cam->RevertZoomCamera(0, {});
        if (onComplete) onComplete();
        return;
    }
    if (cam) cam->RevertZoomCamera(time, {});
    owner->StartRoutine(Wait(time, std::move(onComplete)), engine::Segment::Update);
}

void BossCamera::Shake(float time, engine::Vec3 strength) {
    ++shakes_;
    if (BattleCamera* cam = BattleCamera::Instance()) cam->Shake(time, strength);
}

void BossCamera::SetActiveGamePlayGraphic(bool on) { graphicActive_ = on; }

void BossCamera::Reset() {
    graphicActive_ = true;
    size_ = FULL_VIEW_SIZE;
    shakes_ = 0;
}

namespace {
// A kept scale of 0, as when battle time already stood still at Take(), would leave the battle
// frozen, so it becomes 1.
void RestoreTimeScale(float saved) { TimeManager::Instance().SetTimeScale(saved > 0 ? saved : 1); }
}  // namespace

void SceneHold::Take() {
    // Read before the scale is set to 0, or the kept value would be lost.
    timeScaleCurrent = TimeManager::Instance().GetTimeScale();
    TimeManager::Instance().SetTimeScale(0);
    frozen = true;
    TakeView();
}

void SceneHold::TakeView() {
    BossCamera::SetActiveGamePlayGraphic(false);
    hudTaken = true;
    zoomed = true;
}

void SceneHold::GiveView() {
    zoomed = false;
    BossCamera::SetActiveGamePlayGraphic(true);
    hudTaken = false;
}

void SceneHold::Release() {
    // A scene that called only TakeView() never stopped time, so its scale is left alone.
    if (frozen) RestoreTimeScale(timeScaleCurrent);
    frozen = false;
    GiveView();
}

// Each flag guards its own part and is cleared at the end, so a second call, or one after
// Release(), changes nothing.
void SceneHold::GiveBack() {
    if (frozen) RestoreTimeScale(timeScaleCurrent);
    if (hudTaken) BossCamera::SetActiveGamePlayGraphic(true);
    if (zoomed) BossCamera::RevertZoomCamera(nullptr, 0);
    frozen = hudTaken = zoomed = false;
}

}  // namespace Boss
