#include "battle/enemies/bosses/BossCamera.h"

#include "battle/core/ui/BattleCamera.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Boss {

namespace {
engine::Routine Move(engine::Object* cam, engine::Vec3 to, float time, std::function<void()> done) {
    engine::Ref<engine::Object> ref(cam);
    co_await engine::WaitForSecondsRealtime(time);
    if (engine::Object* c = ref.Get()) c->SetPosition({to.x, to.y, c->position().z});
    if (done) done();
}
engine::Object* CameraObject() {
    auto* cam = BattleCamera::Instance();
    return cam ? cam->gameObject() : nullptr;
}
}  // namespace

void BossCamera::ZoomCamera(engine::Component* owner, float size, engine::Vec3 position, float time,
                            std::function<void()> onComplete) {
    engine::Object* cam = CameraObject();
    if (cam && !hasHome_) {
        home_ = cam->position();
        hasHome_ = true;
    }
    size_ = size;
    if (!owner) {
        if (onComplete) onComplete();
        return;
    }
    owner->StartRoutine(Move(cam, position, time, std::move(onComplete)), engine::Segment::Update);
}

void BossCamera::RevertZoomCamera(engine::Component* owner, float time, std::function<void()> onComplete) {
    size_ = FULL_VIEW_SIZE;
    engine::Object* cam = CameraObject();
    engine::Vec3 home = hasHome_ ? home_ : (cam ? cam->position() : engine::Vec3{});
    hasHome_ = false;
    if (!owner) {
        if (onComplete) onComplete();
        return;
    }
    owner->StartRoutine(Move(cam, home, time, std::move(onComplete)), engine::Segment::Update);
}

void BossCamera::Shake(float, engine::Vec3) { ++shakes_; }

void BossCamera::SetActiveGamePlayGraphic(bool on) { graphicActive_ = on; }

void BossCamera::Reset() {
    graphicActive_ = true;
    size_ = FULL_VIEW_SIZE;
    shakes_ = 0;
    hasHome_ = false;
}

}  // namespace Boss
