// The world map's floating pieces keep its buttons clear. Wherever the map stands (scrolled to
// each map a player may stand at, in a 1280x720 and a 1280x800 window): the area the balloon
// drifts over overlaps no shown map button, no star under one and no button of the menu, and it
// stays on the screen; the event block on the left, the feature column on the right (daily gift,
// video rewards, the fold-out toggle) and the offers beside it cover no map button either. A
// taller window shows more of the map, not bars: the map's canvas fills it, with the whole menu
// inside.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <string>
#include <vector>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/quests/tutorial/TutorialOverlay.h"
#include "meta/worldmap/ButtonMapUI.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

using engine::LocalRect;
using engine::Object;

std::string Describe(const LocalRect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" +
           std::to_string(int(r.h)) + "]";
}

class WorldMapFloatingPiecesTest : public MetaTest {
public:
    void Open(int width, int height) {
        engine::Screen::SetSize(width, height);
        // A balloon over the map as the running events float one: four points below the middle.
        WorldMapEvents::buildButtons = [this](Object* bar) {
            // The left block as the running events fill it: three hub tiles and four sales.
            for (int i = 0; i < 7; ++i) {
                auto* b = WorldMapTiles::EventTile(bar, "BtnEvent" + std::to_string(i), "worldmap/battle_order");
                WorldMapEvents::leftButtons.emplace_back(b->gameObject());
            }
            balloon = SwingController::Create(bar, "BtnBalloon", "worldmap/special_offer", {{-60, -110, 0}, {-10, -85, 0}, {40, -125, 0}, {-30, -150, 0}});
        };
        Boot();
        ToWorldMap();
        FinishFirstTutorial();
        // Every map open, so that every map button is shown.
        auto& info = BaseUser::Instance().InfoData();
        for (size_t i = 0; i < info.Maps.size() && i < 40; ++i) info.Maps[i].Star = 3;
        info.SetHadShowAnimationSideMap(true);
        mgr->GoHome();
        Settle();
        for (int i = 0; i < 4 && !mgr->PopUpStack().empty(); ++i) {
            mgr->Close(true);
            Settle();
        }
        hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        ASSERT_TRUE(balloon.Get());
        balloon->SetData(90000, [] {}, 0);
        hub->SetMapUI();
    }
    void TearDown() override {
        WorldMapEvents::buildButtons = nullptr;
        WorldMapEvents::leftButtons.clear();
        engine::Screen::SetSize(1280, 720);
        MetaTest::TearDown();
    }
    // A drawn object's rectangle with everything drawn under it, in `space`'s units.
    static LocalRect Drawn(Object* o, Object* space) {
        LocalRect all = engine::ui::RectTransform::Of(o)->WorldBounds();
        for (auto* g : o->GetComponentsInChildren<engine::ui::Graphic>(false)) {
            const LocalRect r = engine::ui::RectTransform::Of(g->gameObject())->WorldBounds();
            const float x1 = std::max(all.x + all.w, r.x + r.w), y1 = std::max(all.y + all.h, r.y + r.h);
            all = {std::min(all.x, r.x), std::min(all.y, r.y), 0, 0};
            all.w = x1 - all.x;
            all.h = y1 - all.y;
        }
        const engine::Vec2 a = space->InverseTransformPoint({all.x, all.y});
        const engine::Vec2 b = space->InverseTransformPoint({all.x + all.w, all.y + all.h});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // The faults of the balloon's drift where the map stands now.
    std::vector<std::string> Faults(const std::string& where) {
        std::vector<std::string> out;
        Object* space = balloon->gameObject()->parent();
        const LocalRect drift = balloon->DriftArea();
        const LocalRect screen = engine::ui::RectTransform::Of(space)->rect();
        if (drift.y < screen.y || drift.y + drift.h > screen.y + screen.h || drift.x < screen.x ||
            drift.x + drift.w > screen.x + screen.w)
            out.push_back(where + ": the drift " + Describe(drift) + " leaves the screen " + Describe(screen));
        for (const auto& ref : hub->listBtnMap) {
            ButtonMapUI* b = ref.Get();
            if (!b || !b->gameObject()->activeInHierarchy()) continue;
            const LocalRect r = Drawn(b->gameObject(), space);
            if (RectsOverlap(drift, r))
                out.push_back(where + ": the drift " + Describe(drift) + " covers map " + std::to_string(b->id) + " " + Describe(r));
        }
        Object* bar = mgr->GetRoot("WorldMap")->FindDescendant("Menu");
        for (auto* button : bar->GetComponentsInChildren<engine::ui::Button>(false)) {
            if (button->gameObject()->IsChildOf(balloon->gameObject()) || button->gameObject() == balloon->gameObject()) continue;
            const LocalRect r = Drawn(button->gameObject(), space);
            if (RectsOverlap(drift, r))
                out.push_back(where + ": the drift " + Describe(drift) + " covers " + button->gameObject()->name());
        }
        // The side groups of the menu.
        std::vector<Object*> pieces;
        for (const auto& ref : WorldMapEvents::leftButtons)
            if (Object* b = ref.Get(); b && b->activeInHierarchy()) pieces.push_back(b);
        for (const char* path : {"BtnDailyGift", "BtnRewardVideo", "Extra/BtnExtra", "Extra/Grid", "BtnOfferwall"})
            if (Object* b = bar->FindChild(path); b && b->activeInHierarchy()) pieces.push_back(b);
        if (Object* offers = bar->FindChild("Offers"))
            for (Object* b : offers->children())
                if (b->activeInHierarchy()) pieces.push_back(b);
        piecesChecked = pieces.size();
        for (Object* piece : pieces) {
            const LocalRect p = Drawn(piece, space);
            if (p.x < screen.x || p.x + p.w > screen.x + screen.w || p.y < screen.y || p.y + p.h > screen.y + screen.h)
                out.push_back(where + ": " + piece->name() + " " + Describe(p) + " leaves the screen");
            for (const auto& ref : hub->listBtnMap) {
                ButtonMapUI* b = ref.Get();
                if (!b || !b->gameObject()->activeInHierarchy()) continue;
                const LocalRect r = Drawn(b->gameObject(), space);
                if (RectsOverlap(p, r) && Visible(r, space))
                    out.push_back(where + ": " + piece->name() + " " + Describe(p) + " covers map " + std::to_string(b->id));
            }
        }
        // Where it is now (on its way between two points) is inside the drift.
        const LocalRect at = balloon->RectAt(balloon->gameObject()->localPosition());
        if (at.x < drift.x - 1 || at.y < drift.y - 1 || at.x + at.w > drift.x + drift.w + 1 || at.y + at.h > drift.y + drift.h + 1)
            out.push_back(where + ": the balloon at " + Describe(at) + " is outside its drift " + Describe(drift));
        return out;
    }

    // Whether a rectangle of `space` is on the screen at all.
    static bool Visible(const LocalRect& r, Object* space) {
        Object* canvas = space->parent();
        const LocalRect all = engine::ui::RectTransform::Of(canvas)->rect();
        const engine::Vec2 a = space->InverseTransformPoint(canvas->TransformPoint({all.x, all.y}));
        const engine::Vec2 b = space->InverseTransformPoint(canvas->TransformPoint({all.x + all.w, all.y + all.h}));
        return RectsOverlap(r, {a.x, a.y, b.x - a.x, b.y - a.y});
    }
    WorldMapController* hub = nullptr;
    size_t piecesChecked = 0;
    engine::Ref<SwingController> balloon;
};

struct WindowCase {
    int width, height;
};

class FloatingPiecesBySize : public WorldMapFloatingPiecesTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(FloatingPiecesBySize, TheBalloonDriftsOnlyOverOpenStripsWhereverTheMapStands) {
    const WindowCase size = GetParam();
    Open(size.width, size.height);
    Object* canvas = mgr->GetRoot("WorldMap")->FindChild("Canvas");
    ASSERT_TRUE(canvas);
    // The canvas fills the window and holds the design's whole 1280x720.
    const LocalRect screen = engine::ui::RectTransform::Of(canvas)->rect();
    EXPECT_GE(screen.w, 1280 - 0.5f);
    EXPECT_GE(screen.h, 720 - 0.5f);
    auto* c = engine::ui::Canvas::Of(canvas);
    ASSERT_TRUE(c);
    EXPECT_NEAR(screen.w * c->scaleFactor(), float(size.width), 1.0f);
    EXPECT_NEAR(screen.h * c->scaleFactor(), float(size.height), 1.0f);

    // The fold-out stays open: the column it folds out keeps clear of the map too.
    hub->OnClickExtraBtn();
    ASSERT_TRUE(hub->gridItemExtra.Get() && hub->gridItemExtra.Get()->activeInHierarchy());
    std::vector<std::string> faults;
    int shifted = 0;
    for (int map = 0; map < int(hub->listBtnMap.size()) && map < 40; ++map) {
        hub->CalculatePosition(map);
        // The drift heads for its open strip and gets there.
        rt->RunFrames(400);
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " at map " + std::to_string(map);
        for (const std::string& f : Faults(where)) faults.push_back(f);
        if (balloon->clearShift != 0) ++shifted;
        EXPECT_GE(piecesChecked, 11u) << "seven event buttons, the feature column and the open fold-out";
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_GT(shifted, 0) << "its points as given cover a map button somewhere: the drift moves to open strips";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FloatingPiecesBySize, ::testing::Values(WindowCase{1280, 720}, WindowCase{1280, 800}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Drifting slower than a unit a frame, the balloon changes the screen only when it crosses one.
TEST_F(WorldMapFloatingPiecesTest, TheBalloonIsShownOnWholeUnits) {
    Open(1280, 720);
    int moves = 0, frames = 0;
    engine::Vec3 last = balloon->gameObject()->localPosition();
    for (; frames < 600; ++frames) {
        rt->Step();
        const engine::Vec3 at = balloon->gameObject()->localPosition();
        EXPECT_EQ(at.x, std::round(at.x));
        EXPECT_EQ(at.y, std::round(at.y));
        if (!(at == last)) ++moves;
        last = at;
    }
    EXPECT_GT(moves, 0) << "it drifts";
    EXPECT_LT(moves, frames / 2) << "most frames of a slow drift leave it where it is shown";
}

// The map in a real window of each size (a child run of this program under Xvfb), as a player five
// maps in sees it on arrival: the screenshots are kept (GW_KEEP_SHOTS, else shots/world_map beside
// the test run). The canvas fills the window: no row or column of the picture at its edges is
// black.
TEST_F(WorldMapFloatingPiecesTest, TheMapFillsEachWindowUnderXvfb) {
    const WindowCase sizes[] = {{1280, 720}, {1280, 800}};
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        const int which = std::atoi(std::getenv("GW_WINDOW_CASE") ? std::getenv("GW_WINDOW_CASE") : "0");
        const WindowCase size = sizes[which];
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
                WorldMapEvents::buildButtons = [this](Object* bar) {
                    for (int i = 0; i < 5; ++i) {
                        auto* b = WorldMapTiles::EventTile(bar, "BtnEvent" + std::to_string(i), "worldmap/event_christmas");
                        WorldMapEvents::leftButtons.emplace_back(b->gameObject());
                    }
                    balloon = SwingController::Create(bar, "BtnBalloon", "worldmap/special_offer", {{-60, -110, 0}, {-10, -85, 0}, {40, -125, 0}, {-30, -150, 0}});
                };
            },
            .player = [&] {
                BaseUser& user = BaseUser::Instance();
                for (int id = 0; id < 5; ++id)
                    if (Data::MapItem* m = user.InfoData().GetMap(id)) m->Star = 3;
                user.InfoData().SetHadShowAnimationSideMap(true);
            },
            .width = size.width,
            .height = size.height,
        });
        ASSERT_TRUE(d);
        Settle();
        MainMenuScene::DataStep() = nullptr;
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        for (int i = 0; i < 4 && !mgr->PopUpStack().empty(); ++i) {
            mgr->Close(true);
            Settle();
        }
        ASSERT_TRUE(Top("WorldMap"));
        ASSERT_TRUE(balloon.Get());
        balloon->SetData(90000, [] {}, 1);
        rt->RunFrames(240);
        const std::string name = "worldmap_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        ASSERT_TRUE(d->SaveScreenshot((fs::path(shots) / name).string()));
        hub = Ctrl<WorldMapController>("WorldMap");
        ASSERT_TRUE(hub);
        EXPECT_EQ(Faults(name), std::vector<std::string>{});
        EXPECT_GE(piecesChecked, 8u) << "five event buttons and the feature column";
        // The fold-out open: its column beside the toggle, over no map button.
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/Extra/BtnExtra"));
        rt->RunFrames(30);
        const std::string more = "worldmap_" + std::to_string(size.width) + "x" + std::to_string(size.height) + "_more.png";
        ASSERT_TRUE(d->SaveScreenshot((fs::path(shots) / more).string()));
        EXPECT_EQ(Faults(more), std::vector<std::string>{});
        EXPECT_GE(piecesChecked, 9u) << "five event buttons, the feature column and the open fold-out";
        // No black bar along any edge of the picture.
        SDL_Surface* surface = d->backend().surface();
        ASSERT_TRUE(surface);
        auto* backend = dynamic_cast<engine::SoftwareBackend*>(&d->backend());
        ASSERT_TRUE(backend);
        auto black = [&](int x, int y) {
            const engine::Color c = backend->PixelAt(x, y);
            return c.r + c.g + c.b < 0.03f;
        };
        auto blackShare = [&](bool alongX, int at) {
            const int n = alongX ? surface->w : surface->h;
            int blacks = 0;
            for (int i = 0; i < n; ++i) blacks += alongX ? black(i, at) : black(at, i);
            return double(blacks) / n;
        };
        EXPECT_LT(blackShare(true, 0), 0.5) << "a black bar along the top at " << name;
        EXPECT_LT(blackShare(true, surface->h - 1), 0.5) << "a black bar along the bottom at " << name;
        EXPECT_LT(blackShare(false, 0), 0.5) << "a black bar along the left at " << name;
        EXPECT_LT(blackShare(false, surface->w - 1), 0.5) << "a black bar along the right at " << name;
        WorldMapEvents::buildButtons = nullptr;
        WorldMapEvents::leftButtons.clear();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    std::vector<std::string> names;
    for (int i = 0; i < 2; ++i) {
        const std::string cmd = screentest::XvfbRun(i) + "-s '-screen 0 1280x800x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" +
                                shots.string() + " GW_WINDOW_CASE=" + std::to_string(i) +
                                " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                                std::to_string(::getpid()) +
                                "/exe --gtest_filter=WorldMapFloatingPiecesTest.TheMapFillsEachWindowUnderXvfb > " +
                                (shots / "child.log").string() + " 2>&1";
        const int rc = std::system(cmd.c_str());
        std::string log;
        if (FILE* f = std::fopen((shots / "child.log").c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) log.append(buf, n);
            std::fclose(f);
        }
        EXPECT_EQ(rc, 0) << "windowed run " << i << " failed:\n" << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
        const std::string stem = "worldmap_" + std::to_string(sizes[i].width) + "x" + std::to_string(sizes[i].height);
        for (const std::string& name : {stem + ".png", stem + "_more.png"}) {
            EXPECT_TRUE(fs::exists(shots / name)) << name;
            names.push_back(name);
        }
    }
    const char* keepEnv = std::getenv("GW_KEEP_SHOTS");
    const fs::path keep = keepEnv ? fs::path(keepEnv) : fs::current_path() / "shots" / "world_map";
    std::error_code ec;
    fs::create_directories(keep, ec);
    for (const std::string& n : names) fs::copy_file(shots / n, keep / n, fs::copy_options::overwrite_existing, ec);
}


// A hint on a menu tile whose usual places (above it, along that line, higher, below) are all
// taken by buttons: its text goes to the nearest free place on the screen, covers no button, and
// a tail runs from the hand to the text.
TEST_F(WorldMapFloatingPiecesTest, AHintWithNoRoomNearItsTileStandsFreeJoinedToItsHand) {
    Open(1280, 720);
    Object* canvas = mgr->GetRoot("WorldMap")->FindChild("Canvas");
    ASSERT_TRUE(canvas);
    Object* target = canvas->FindChild("Menu/BtnShop");
    ASSERT_TRUE(target && target->activeInHierarchy());
    // A wall of buttons over the lower half of the screen but for a corner at the top left.
    Object* wall = ScreenWidgets::Stretch(canvas, "Wall");
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 12; ++column)
            ScreenWidgets::Button(wall, "Block" + std::to_string(row) + "_" + std::to_string(column), "", {100, 70},
                                  {-550.0f + 100 * float(column), -180.0f + 80 * float(row)});
    auto* hint = Tutorial::TutorialOverlay::Create(target, "ShopHint", canvas);
    ASSERT_TRUE(hint);
    hint->TurnOn("Open the shop.", Tutorial::TutorialOverlay::DIRECTION::DOWN, {});
    rt->Step();
    Object* box = hint->guideText->gameObject()->parent();
    const LocalRect boxAt = engine::ui::RectTransform::Of(box)->WorldBounds();
    for (auto* b : canvas->GetComponentsInChildren<engine::ui::Button>(false)) {
        Object* o = b->gameObject();
        if (o == target || o->IsChildOf(hint->gameObject())) continue;
        const LocalRect r = engine::ui::RectTransform::Of(o)->WorldBounds();
        if (r.w * r.h > 1280 * 720 / 4.0f) continue;  // the screen-wide ones
        EXPECT_FALSE(RectsOverlap(boxAt, r)) << "the hint over " << o->name();
    }
    Object* tail = hint->tail.Get();
    ASSERT_TRUE(tail);
    EXPECT_TRUE(tail->activeInHierarchy()) << "a tail joins the text to its hand";
    // The tail's length is the way from the hand to the text's nearest edge.
    const engine::Vec2 hand = engine::ui::RectTransform::Of(hint->hand->gameObject())->anchoredPosition();
    auto* brt = engine::ui::RectTransform::Of(box);
    const engine::Vec2 c = brt->anchoredPosition(), half = brt->sizeDelta() / 2;
    const float dx = std::clamp(hand.x, c.x - half.x, c.x + half.x) - hand.x;
    const float dy = std::clamp(hand.y, c.y - half.y, c.y + half.y) - hand.y;
    EXPECT_NEAR(engine::ui::RectTransform::Of(tail)->sizeDelta().x, std::sqrt(dx * dx + dy * dy), 0.5);
    EXPECT_GT(std::sqrt(dx * dx + dy * dy), Tutorial::TutorialOverlay::TAIL_SHOWN_FROM);
    // With the wall gone, the text stands over its tile again and the tail goes.
    wall->SetActive(false);
    rt->Step();
    EXPECT_FALSE(tail->activeInHierarchy());
}
} // namespace
} // namespace metatest
