// A battle whose picture stands still builds no frame: what the battle's objects set each frame
// (a unit's pose, a bar's fill, a label's text) counts as a change only when it changes what is
// drawn, so a paused battle, or one where nothing moves, costs its logic and no drawing.
#include "InterfaceFixture.h"

#include "battle/interface/scenes/GamePlayScene.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

namespace {

using namespace interfacetest;

class StillBattleRedrawTest : public InterfaceTest {
protected:
    // Frames built over `frames` frames, and of those the ones the back end found the same as the
    // frame before (built for nothing): a frame not built at all is shown again, and counts as
    // skipped too.
    std::pair<int64_t, int64_t> Count(engine::SoftwareBackend& backend, int frames) {
        const int64_t built = engine::Graphics::framesBuilt(), skipped = backend.framesSkipped();
        for (int i = 0; i < frames; ++i) {
            rt->Step();
            engine::Graphics::RenderFrame(backend);
        }
        const int64_t b = engine::Graphics::framesBuilt() - built;
        return {b, backend.framesSkipped() - skipped - (frames - b)};
    }
};

TEST_F(StillBattleRedrawTest, APausedBattleBuildsNoFrameThatDrawsWhatTheLastOneDrew) {
    Open({.mapId = 1});
    engine::SoftwareBackend backend(1280, 720);
    backend.SetSkipUnchanged(true);
    auto* scene = GamePlayScene::Instance();
    ASSERT_TRUE(scene);
    scene->OnClickPause();
    Count(backend, 120);  // the pause menu comes in and settles
    auto [built, same] = Count(backend, 300);
    EXPECT_EQ(same, 0) << built << " frames built of 300, " << same << " of them the same as the frame before";
}

// Before the first wave nothing a player sees moves but what lives on the map (its scenery's
// animations, a bird crossing the sky now and then): scenery that flies or animates off camera
// builds no frame, and no frame is built that draws what the last one drew.
TEST_F(StillBattleRedrawTest, ABattleBeforeItsFirstWaveBuildsFramesOnlyForWhatTheCameraShows) {
    // In the view a battle opens with: the map's hawk crosses the sky beyond its top edge, which
    // the view fully zoomed out shows (between the HUD's top controls).
    Open({.mapId = 1, .zoomedOut = false});
    engine::SoftwareBackend backend(1280, 720);
    backend.SetSkipUnchanged(true);
    Count(backend, 120);  // the battle's opening settles
    auto [built, same] = Count(backend, 300);
    EXPECT_LE(same, 3) << built << " frames built of 300, " << same << " of them the same as the frame before";
    EXPECT_LT(built, 100) << "frames built of 300 before the first wave";
}

}  // namespace
