// The quest screen drawn in a real X window under Xvfb (a child run of this program), reached
// from the world map's quest button as a player reaches it: the daily and the weekly tab, each
// row's rewards drawn as their currency's or item's picture with the amount under it. The
// screenshots are kept (copied to $GW_KEEP_SHOTS when it is set).
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/render/Display.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/time/TimeManager.h"
#include "meta/quests/quest/QuestGiftItemUI.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/quests/quest/QuestScene.h"
#include "meta/quests/quest/QuestWiring.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

const char* const kShots[] = {"quest_daily_rewards.png", "quest_weekly_rewards.png"};

class QuestWindowTest : public MetaTest {};

// Every shown reward cell of the tab's first rows: its picture is drawn (a sprite that loads)
// beside its amount.
void ExpectPicturedRewards(QuestContentUI* tab, const char* name) {
    ASSERT_TRUE(tab && tab->scroller) << name;
    int cells = 0;
    for (int r = 0; r < 3; ++r) {
        engine::Object* view = tab->scroller->CellViewAt(r);
        QuestItemUI* row = view ? view->GetComponent<QuestItemUI>() : nullptr;
        if (!row) continue;
        for (size_t i = 0; i < row->Gifts().size() && i < row->giftsUI.size(); ++i) {
            RewardItemUI* cell = row->giftsUI[i].Get();
            ASSERT_TRUE(cell);
            auto* small = cell->gameObject()->GetComponent<QuestGiftItemUI>();
            ASSERT_TRUE(small && small->img.Get() && small->lbQuantity.Get());
            engine::ui::Image* img = small->img.Get();
            SCOPED_TRACE(std::string(name) + " row " + std::to_string(r) + " reward " + std::to_string(i));
            EXPECT_TRUE(img->gameObject()->activeInHierarchy()) << "the reward's picture is shown";
            EXPECT_FALSE(img->sprite().empty()) << "the reward has a picture";
            EXPECT_TRUE(engine::Resources::LoadSprite(img->sprite())) << "its picture " << img->sprite() << " loads";
            EXPECT_TRUE(small->lbQuantity->gameObject()->activeInHierarchy());
            EXPECT_EQ(small->lbQuantity->text(), std::to_string(row->Gifts()[i].Quantity));
            ++cells;
        }
    }
    EXPECT_GT(cells, 0) << name;
}

// The share of a reward cell's face above its amount that its picture covers, as last drawn:
// the pixels that differ plainly from the cell's own colour.
float PictureCover(engine::Display& d, RewardItemUI* cell) {
    SDL_Surface* s = d.backend().surface();
    auto* rt = engine::ui::RectTransform::Of(cell->gameObject());
    if (!s || !rt) return 0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    const engine::LocalRect r = rt->WorldBounds();
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, sx = r.w / 86, sy = r.h / 96;
    const auto* p = static_cast<const Uint8*>(rgba->pixels);
    int covered = 0, all = 0;
    for (int y = int(cy - 16 * sy); y <= int(cy + 40 * sy); ++y)
        for (int x = int(cx - 36 * sx); x <= int(cx + 36 * sx); ++x) {
            const int row = rgba->h - 1 - y;
            if (x < 0 || row < 0 || x >= rgba->w || row >= rgba->h) continue;
            const Uint8* px = p + row * rgba->pitch + x * 4;
            ++all;
            // The cell's face is a dark blue grey (26, 26, 36).
            if (std::abs(int(px[0]) - 26) + std::abs(int(px[1]) - 26) + std::abs(int(px[2]) - 36) > 60) ++covered;
        }
    SDL_FreeSurface(rgba);
    return all > 0 ? float(covered) / float(all) : 0;
}

TEST_F(QuestWindowTest, TheQuestRowsShowEachRewardsPictureWithItsAmount) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = shots;
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [] { QuestWiring::Install(); },
            .player = [] {
                BaseUser::Instance().InfoData().Maps[0].Star = 1;
                SeenTodaysCalendar();
                QuestManager::Instance().Init();
            },
        });
        ASSERT_TRUE(d);
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), true);
        Settle();
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnQuest"));
        ASSERT_TRUE(RunUntil([&] { return Top("QuestScene") && !mgr->IsBusy(); }));
        Settle();
        auto* screen = Ctrl<QuestScene>("QuestScene");
        ASSERT_TRUE(screen);
        auto shot = [&](const char* file) {
            mgr->HideLoading(true);
            rt->RunFrames(40);
            ASSERT_TRUE(d->SaveScreenshot((out / file).string())) << file;
            EXPECT_GT(screentest::Colours(*d), 8) << file;
        };
        ExpectPicturedRewards(screen->Content(QuestType::Daily), "daily");
        shot(kShots[0]);
        // Each reward of the first rows reads as its picture, not as a bare number.
        for (int r = 0; r < 3; ++r) {
            engine::Object* view = screen->Content(QuestType::Daily)->scroller->CellViewAt(r);
            QuestItemUI* row = view ? view->GetComponent<QuestItemUI>() : nullptr;
            ASSERT_TRUE(row);
            for (size_t i = 0; i < row->Gifts().size() && i < row->giftsUI.size(); ++i) {
                const float cover = PictureCover(*d, row->giftsUI[i].Get());
                std::printf("[Quest] row %d reward %zu picture covers %.0f%% of its face\n", r, i, 100 * cover);
                EXPECT_GE(cover, 0.2f) << "row " << r << " reward " << i << ": its picture is drawn large enough to read";
            }
        }
        ASSERT_TRUE(Press("QuestScene", "Canvas/Panel/Tabs/Tab1"));
        Settle();
        ExpectPicturedRewards(screen->Content(QuestType::Weekly), "weekly");
        shot(kShots[1]);
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("QuestWindowTest.*", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(shots / f)) << f;
    screentest::KeepShots(shots, {std::begin(kShots), std::end(kShots)});
}

} // namespace
} // namespace metatest
