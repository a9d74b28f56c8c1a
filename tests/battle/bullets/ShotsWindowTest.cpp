// Shots in a real window (a child run of this program under Xvfb): mages' balls and their trails
// fly while their target lives and nothing of them is drawn once they end, whatever the frame the
// window last showed. The picture the window shows is compared with the same frame drawn afresh,
// so a look kept on the screen after its bullet went back to its pool shows as a difference.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/core/bullets/BaseBullet.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Redraw.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIModule.h"
#include "engine/render/ArtResolver.h"
#include "tests/battle/interface/InterfaceFixture.h"
#include "tests/support/Xvfb.h"

namespace interfacetest {
namespace {

namespace fs = std::filesystem;

// Pixels that differ between two pictures of the same size (-1 when either is missing), and the
// box around them.
struct Difference {
    long pixels = -1;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Difference Compare(const fs::path& a, const fs::path& b) {
    Difference out;
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    long& diff = out.pixels;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
        diff = 0;
        for (int y = 0; y < ca->h; ++y) {
            const auto* ra = static_cast<const Uint32*>(ca->pixels) + y * ca->pitch / 4;
            const auto* rb = static_cast<const Uint32*>(cb->pixels) + y * cb->pitch / 4;
            for (int x = 0; x < ca->w; ++x)
                if (ra[x] != rb[x]) {
                    ++diff;
                    out.x0 = std::min(out.x0, x), out.x1 = std::max(out.x1, x);
                    out.y0 = std::min(out.y0, y), out.y1 = std::max(out.y1, y);
                }
        }
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return out;
}

// World renderers of bullets that are drawn now: enabled, on an active object.
int BulletLooksDrawn(const engine::Runtime& rt) {
    int n = 0;
    for (BaseBullet* b : rt.FindObjectsOfType<BaseBullet>())
        for (engine::Renderer* r : b->gameObject()->GetComponentsInChildren<engine::Renderer>(false))
            n += r->enabled() && r->gameObject()->activeInHierarchy();
    return n;
}

class ShotsWindowTest : public InterfaceTest {};

TEST_F(ShotsWindowTest, MageBallsLeaveNothingOnTheRoad) {
    if (const char* dir = std::getenv("GW_SHOT_DIR"); dir && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = dir;
        engine::ui::RegisterComponents();
        engine::ArtResolver::Install();
        BattleSetup s;
        s.mapId = 1;
        s.heroes = {};
        Open(s, false);
        ASSERT_TRUE(display);
        rt->RunFrames(5);
        ASSERT_NO_FATAL_FAILURE(ResumeIfPaused());
        auto spots = Spots();
        // Mage towers on the spots the ring offers one on, the way a player builds them.
        int built = 0;
        for (size_t i = 0; i < spots.size() && built < 4; ++i) {
            TapWorld(spots[i]->gameObject()->position());
            TowerButton* b = TowerOption::Instance() ? TowerOption::Instance()->myButton[2] : nullptr;
            if (!b || !b->Shown()) continue;
            b->PressButton();
            b->PressButton();
            rt->RunFrames(10);
            built += spots[i]->myTower != nullptr;
        }
        ASSERT_GE(built, 2) << "mage towers stand";
        rt->RunFrames(10);
        auto* buttons = StartButtonManager::Instance();
        ASSERT_TRUE(buttons && !buttons->ShownButtons().empty());
        buttons->ShownButtons().front()->OnPressed();
        rt->Step();
        buttons->ShownButtons().front()->OnPressed();
        // Play until the mages have thrown many balls and killed what came; a ball in flight
        // is drawn with its trail.
        auto thrown = [&] {
            int n = 0;
            for (MageTower* m : rt->FindObjectsOfType<MageTower>()) n += m->ballsThrown;
            return n;
        };
        bool trailSeen = false, shotTaken = false;
        for (int f = 0; f < 60 * 90 && thrown() < 40; ++f) {
            rt->Step();
            for (MagicBall* b : rt->FindObjectsOfType<MagicBall>())
                if (auto* t = b->gameObject()->GetComponent<engine::TrailRenderer>();
                    t && b->gameObject()->activeInHierarchy() && t->enabled() && t->pointCount() >= 3) {
                    trailSeen = true;
                    if (!shotTaken) {
                        display->Present();
                        shotTaken = display->SaveScreenshot((out / "mage_ball.png").string());
                    }
                }
        }
        EXPECT_GE(thrown(), 20) << "the mages threw";
        EXPECT_TRUE(trailSeen) << "a ball in flight draws its trail";
        // Stop the waves, end every ball's flight, and let the field settle.
        for (BaseEnemy* e : EnemySpawner::Instance()->ActiveEnemies())
            if (!e->IsDeath()) e->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, e);
        for (MageTower* m : rt->FindObjectsOfType<MageTower>()) m->canAttack = false;
        rt->RunFrames(120);
        EXPECT_EQ(BulletLooksDrawn(*rt), 0) << "no bullet's look is drawn";
        display->Present();
        ASSERT_TRUE(display->SaveScreenshot((out / "road_shown.png").string()));
        // The same field built from nothing: whatever the window kept from earlier frames goes.
        engine::Redraw::Mark();
        display->Present();
        ASSERT_TRUE(display->SaveScreenshot((out / "road_fresh.png").string()));
        const Difference diff = Compare(out / "road_shown.png", out / "road_fresh.png");
        EXPECT_EQ(diff.pixels, 0) << "the window shows what the field holds now; differs in (" << diff.x0 << ", "
                                  << diff.y0 << ") - (" << diff.x1 << ", " << diff.y1 << ")";
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = fs::temp_directory_path() / ("gw_shots_window_" + std::to_string(::getpid()));
    fs::create_directories(shots);
    const auto run = screentest::RunWindowedChild("ShotsWindowTest.*", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : {"mage_ball.png", "road_shown.png", "road_fresh.png"})
        EXPECT_TRUE(fs::exists(shots / f)) << f;
    screentest::KeepShots(shots, {"mage_ball.png", "road_shown.png", "road_fresh.png"});
    fs::remove_all(shots);
}

} // namespace
} // namespace interfacetest
