// The battle camera's scripted moves in a running battle: a close-up tweens the view's size and
// place on real time (so it runs while the battle is paused), never past the map's limits, and
// its revert gives the full view and the player's panning back; a shake moves the view and lets
// it rest inside the limits. The boss scenes and the giant's landing drive these moves.
#include <cmath>

#include "battle/enemies/bosses/BossCamera.h"
#include "engine/render/Camera.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

using CameraState = CameraController::CameraState;

float Size(CameraController* cam) { return cam->myCamera->orthographicSize(); }

bool Near(engine::Vec3 a, engine::Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

class CameraMovesTest : public InterfaceTest {};

TEST_F(CameraMovesTest, ACloseUpStaysInsideTheMapRunsWhilePausedAndItsRevertFreesTheView) {
    Open();
    auto* cam = CameraController::Instance();
    ASSERT_TRUE(cam && cam->myCamera);
    const float full = cam->OrthographicSize();
    const engine::Vec3 far{1000, -1000, 0};
    engine::Time::SetTimeScale(0);
    bool zoomed = false;
    cam->ZoomCamera(full / 2, far, 1.0f, [&] { zoomed = true; });
    EXPECT_EQ(cam->cameraState, CameraState::LOCK) << "the player cannot pan during a close-up";
    rt->RunFrames(30);
    EXPECT_LT(Size(cam), full);
    EXPECT_GT(Size(cam), full / 2) << "the size moves over the duration";
    EXPECT_FALSE(zoomed);
    rt->RunFrames(40);
    EXPECT_TRUE(zoomed);
    EXPECT_NEAR(Size(cam), full / 2, 1e-3f);
    const engine::Vec3 limit = cam->ClampCameraPosition(far);
    EXPECT_TRUE(Near(cam->Position(), limit)) << "the view stops at the map's limits";
    EXPECT_LT(limit.x, far.x);
    EXPECT_GT(limit.y, far.y);

    engine::Time::SetTimeScale(1);
    bool reverted = false;
    cam->RevertZoomCamera(1.0f, [&] { reverted = true; });
    rt->RunFrames(70);
    EXPECT_TRUE(reverted);
    EXPECT_NEAR(Size(cam), full, 1e-3f);
    EXPECT_TRUE(Near(cam->Position(), limit));
    EXPECT_EQ(cam->cameraState, CameraState::FREE) << "panning is back once the revert has had its time";
}

TEST_F(CameraMovesTest, AShakeMovesTheViewAndLetsItRestInsideTheLimits) {
    Open();
    auto* cam = CameraController::Instance();
    ASSERT_TRUE(cam);
    const engine::Vec3 start = cam->Position();
    Boss::BossCamera::Shake(0.5f, {0, 0.4f, 0});
    bool moved = false;
    for (int f = 0; f < 25; ++f) {
        rt->Step();
        moved = moved || !Near(cam->Position(), start);
    }
    EXPECT_TRUE(moved) << "the view shakes";
    rt->RunFrames(20);
    EXPECT_TRUE(Near(cam->Position(), cam->ClampCameraPosition(start)));
}

TEST_F(CameraMovesTest, ABossCloseUpZoomsTheBattleCameraAndItsRevertGivesTheMapsFullView) {
    Open();
    auto* cam = CameraController::Instance();
    ASSERT_TRUE(cam);
    const float full = cam->OrthographicSize();
    Boss::BossCamera::Reset();
    bool done = false;
    Boss::BossCamera::ZoomCamera(cam, 3.0f, {1, 1, 0}, 0.5f, [&] { done = true; });
    rt->RunFrames(40);
    EXPECT_TRUE(done);
    EXPECT_NEAR(Size(cam), 3.0f, 1e-3f);
    EXPECT_TRUE(Boss::BossCamera::IsZoomed());
    Boss::BossCamera::RevertZoomCamera(cam, 0.5f);
    rt->RunFrames(40);
    EXPECT_NEAR(Size(cam), full, 1e-3f);
    EXPECT_FALSE(Boss::BossCamera::IsZoomed());
    // The scenes' name for the full view is the map's own full view.
    Boss::BossCamera::ZoomCamera(cam, Boss::BossCamera::FULL_VIEW_SIZE, {0, 0, 0}, 0.2f);
    rt->RunFrames(20);
    EXPECT_NEAR(Size(cam), full, 1e-3f);
}

} // namespace
} // namespace interfacetest
