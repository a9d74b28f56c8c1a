// The HUD leaves the way in open on every shipped map: in the smallest window the game opens,
// with the battle fully zoomed out, every lane entrance (where its start-wave button stands)
// is on the screen and none lies under a control of the HUD or stands on a build spot.
#include <string>
#include <utility>
#include <vector>

#include "battle/core/map/BuildSpot.h"
#include "battle/core/map/MapController.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/HeroButton.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/hud/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

class HudLayoutTest : public InterfaceTest {
public:
    // The screen rectangles of the HUD's controls that stay on screen through a battle.
    std::vector<std::pair<std::string, engine::ScreenRect>> HudRects() {
        std::vector<std::pair<std::string, engine::ScreenRect>> out;
        engine::Object* hud = Widget("HUD");
        if (!hud) return out;
        for (engine::Object* o : hud->children()) {
            auto* img = o->GetComponent<engine::ui::Image>();
            if (!o->activeInHierarchy() || !img || img->color().a <= 0.01f) continue;
            const engine::LocalRect r = engine::ui::RectTransform::Of(o)->WorldBounds();
            if (r.w < 2 || r.h < 2) continue;
            out.push_back({o->name(), engine::ScreenRect{r.x, r.y, r.w, r.h}});
        }
        return out;
    }
    // Map `map` of `mode` with heroes 0 and 2 in a window of `window`, the camera fully zoomed out.
    void OpenZoomedOut(int map, Data::GameMode mode, engine::Vec2 window) {
        BattleSetup s;
        s.mapId = map;
        s.mode = mode;
        s.heroes = {0, 2};
        s.screen = window;
        Open(s);
        auto* cam = CameraController::Instance();
        ASSERT_TRUE(cam && cam->CanZoomCamera());
        ASSERT_NEAR(cam->myCamera->orthographicSize(), cam->maxOrtho, 1e-3f);
    }
};

TEST_F(HudLayoutTest, NoLaneEntranceUnderTheHudOnAnyMap) {
    battletest::BattleHarness::LoadStaticData();
    const int maps = int(BaseData::Instance().map_data.size());
    ASSERT_GT(maps, 0);
    const engine::Vec2 window{float(engine::Display::MIN_WIDTH), float(engine::Display::MIN_HEIGHT)};
    for (int map = 0; map < maps; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        ASSERT_NO_FATAL_FAILURE(OpenZoomedOut(map, Data::GameMode::CAMPAIGN, window));
        auto* cam = CameraController::Instance();
        const auto hud = HudRects();
        ASSERT_GE(hud.size(), 3u) << "the top bar, pause and speed at least";
        // A start-wave button is tapped within this reach of its entrance.
        const float reach = CameraController::PICK_RADIUS_SPOT * window.y / (2 * cam->myCamera->orthographicSize());
        auto* buttons = StartButtonManager::Instance();
        ASSERT_TRUE(buttons);
        int entrances = 0;
        for (int id = 0; StartWaveButton* b = buttons->GetButton(id); ++id) {
            ++entrances;
            const engine::Vec2 at = cam->WorldToScreenPoint(b->gameObject()->position());
            EXPECT_TRUE(at.x >= 0 && at.x <= window.x && at.y >= 0 && at.y <= window.y)
                << "entrance " << id << " at (" << at.x << ", " << at.y << ") is off the screen";
            // No build spot under the button: a tap there, once the button went, would open the
            // build ring.
            if (auto* map = Map::MapController::Instance()) {
                for (BuildSpot* bs : map->gameObject()->GetComponentsInChildren<BuildSpot>(true)) {
                    if (!bs) continue;
                    EXPECT_GT(engine::Vec2::Distance(b->gameObject()->position().xy(), bs->gameObject()->position().xy()),
                              CameraController::PICK_RADIUS_SPOT + 0.4f)
                        << "entrance " << id << " stands on the build spot " << bs->gameObject()->name();
                }
            }
            const engine::ScreenRect spot{at.x - reach, at.y - reach, 2 * reach, 2 * reach};
            for (const auto& [name, r] : hud) {
                const engine::ScreenRect overlap = spot.Intersect(r);
                EXPECT_FALSE(overlap.w > 0 && overlap.h > 0)
                    << "entrance " << id << " at (" << at.x << ", " << at.y << ") is under " << name;
            }
        }
        EXPECT_GT(entrances, 0);
        Close();
    }
}

// Every build spot of every campaign and tournament map can be tapped with the battle fully
// zoomed out, in the smallest window and in the default one: none lies under a control of the
// HUD (the top bar, pause and speed, the portraits, the bag).
TEST_F(HudLayoutTest, NoBuildSpotUnderTheHudOnAnyMapZoomedOut) {
    battletest::BattleHarness::LoadStaticData();
    const auto& data = BaseData::Instance();
    struct Mode {
        Data::GameMode mode;
        const char* name;
        size_t maps;
    };
    const Mode modes[] = {{Data::GameMode::CAMPAIGN, "campaign", data.map_data.size()},
                          {Data::GameMode::TOURNAMENT, "tournament", data.tournament_map_data.size()}};
    const engine::Vec2 windows[] = {{float(engine::Display::MIN_WIDTH), float(engine::Display::MIN_HEIGHT)}, {1280, 720}};
    for (const engine::Vec2 window : windows)
        for (const Mode& m : modes) {
            ASSERT_GT(m.maps, 0u) << m.name;
            for (int map = 0; map < int(m.maps); ++map) {
                SCOPED_TRACE(std::string(m.name) + " map " + std::to_string(map) + " in " + std::to_string(int(window.x)) +
                             "x" + std::to_string(int(window.y)));
                ASSERT_NO_FATAL_FAILURE(OpenZoomedOut(map, m.mode, window));
                auto* cam = CameraController::Instance();
                const auto hud = HudRects();
                ASSERT_GE(hud.size(), 5u) << "the top bar, pause, speed, the portraits and the bag";
                // A spot is tapped within this reach of its centre.
                const float reach = CameraController::PICK_RADIUS_SPOT * window.y / (2 * cam->myCamera->orthographicSize());
                const auto spots = Spots();
                ASSERT_FALSE(spots.empty());
                for (TowerPointController* spot : spots) {
                    const engine::Vec2 at = cam->WorldToScreenPoint(spot->gameObject()->position());
                    EXPECT_TRUE(at.x - reach >= 0 && at.x + reach <= window.x && at.y - reach >= 0 && at.y + reach <= window.y)
                        << "spot " << spot->gameObject()->name() << " at (" << at.x << ", " << at.y << ") is off the screen";
                    const engine::ScreenRect area{at.x - reach, at.y - reach, 2 * reach, 2 * reach};
                    for (const auto& [name, r] : hud) {
                        const engine::ScreenRect overlap = area.Intersect(r);
                        EXPECT_FALSE(overlap.w > 0 && overlap.h > 0)
                            << "spot " << spot->gameObject()->name() << " at (" << at.x << ", " << at.y << ") is under " << name;
                    }
                }
                Close();
            }
        }
}

// At every window size the game opens (the smallest, the default, and wider, squarer and larger
// ones: the window is resizable down to the smallest), each control of the HUD lies wholly on the
// screen and none covers another: the read-outs, the score, the buttons, the selected unit's
// panel, three portraits with their skills and buy-back offers, the bag and its open item bar.
TEST_F(HudLayoutTest, EveryControlOnScreenAndNoneOverlapsAtEveryWindowSize) {
    struct Window {
        int w, h;
        const char* what;
    };
    const Window windows[] = {{engine::Display::MIN_WIDTH, engine::Display::MIN_HEIGHT, "the smallest"},
                              {1280, 720, "the default"},
                              {1024, 768, "4:3"},
                              {1440, 900, "16:10"},
                              {1920, 1080, "full HD"},
                              {2560, 1080, "ultra-wide"},
                              {960, 960, "square"},
                              {3840, 2160, "4K"}};
    const Data::GameMode modes[] = {Data::GameMode::CAMPAIGN, Data::GameMode::TOURNAMENT};
    for (const Window& win : windows)
        for (const Data::GameMode mode : modes) {
            SCOPED_TRACE(std::string(win.what) + " " + std::to_string(win.w) + "x" + std::to_string(win.h) +
                         (mode == Data::GameMode::TOURNAMENT ? " tournament" : " campaign"));
            BattleSetup s;
            s.mode = mode;
            s.heroes = {0, 1, 2};
            s.screen = {float(win.w), float(win.h)};
            Open(s);
            auto* ui = UIManager::Instance();
            engine::Object* itemBar = Widget("HUD/ItemBar");
            ASSERT_TRUE(ui && ui->unitInfo && itemBar);
            // The panels that come and go, shown together.
            ui->unitInfo->SetActive(true);
            itemBar->SetActive(true);
            rt->RunFrames(3);
            std::vector<std::pair<std::string, engine::Object*>> controls;
            for (engine::Object* o : ui->frameControls)
                if (o && o->activeInHierarchy()) controls.push_back({o->name(), o});
            controls.push_back({"UnitInfo", ui->unitInfo});
            controls.push_back({"ItemBar", itemBar});
            if (engine::Object* buyBack = Widget("HUD/BuyBack"))
                for (engine::Object* o : buyBack->children())
                    if (o->activeInHierarchy()) controls.push_back({"BuyBack/" + o->name(), o});
            int portraits = 0;
            for (const auto& c : controls) portraits += c.first.rfind("HeroButton", 0) == 0 || c.second->GetComponent<HeroButton>();
            EXPECT_EQ(portraits, 3) << "three portraits shown";
            if (mode == Data::GameMode::TOURNAMENT) EXPECT_TRUE(Widget("HUD/ScorePanel")->activeInHierarchy());
            std::vector<std::pair<std::string, engine::ScreenRect>> rects;
            for (const auto& [name, o] : controls) {
                const engine::LocalRect r = engine::ui::RectTransform::Of(o)->WorldBounds();
                rects.push_back({name, engine::ScreenRect{r.x, r.y, r.w, r.h}});
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= win.w + 0.5f && r.y + r.h <= win.h + 0.5f)
                    << name << " (" << r.x << ", " << r.y << ", " << r.w << "x" << r.h << ") is not wholly on the screen";
            }
            for (size_t i = 0; i < rects.size(); ++i)
                for (size_t j = i + 1; j < rects.size(); ++j) {
                    const engine::ScreenRect o = rects[i].second.Intersect(rects[j].second);
                    EXPECT_FALSE(o.w > 0.5f && o.h > 0.5f) << rects[i].first << " overlaps " << rects[j].first;
                }
            // The selected unit's panel stays readable.
            EXPECT_GE(ui->unitInfo->localScale().x, UIManager::MIN_FIT_SCALE - 1e-3f);
            EXPECT_GE(itemBar->localScale().x, UIManager::MIN_FIT_SCALE - 1e-3f);
            Close();
        }
}

// The HUD's read-outs are solid and drawn over the field's damage numbers: nothing of the battle
// shows through or over the top bar and the unit panel.
TEST_F(HudLayoutTest, TheTopPanelsAreSolidAndAboveTheDamageNumbers) {
    Open();
    engine::Object* hud = Widget("HUD");
    ASSERT_TRUE(hud);
    int numbers = -1;
    for (size_t i = 0; i < hud->children().size(); ++i)
        if (hud->children()[i]->name() == "DamageNumbers") numbers = int(i);
    ASSERT_GE(numbers, 0);
    for (const char* name : {"TopBar", "UnitInfo"}) {
        SCOPED_TRACE(name);
        int at = -1;
        for (size_t i = 0; i < hud->children().size(); ++i)
            if (hud->children()[i]->name() == name) at = int(i);
        ASSERT_GE(at, 0);
        EXPECT_GT(at, numbers) << "drawn after the damage numbers";
        auto* img = hud->children()[size_t(at)]->GetComponent<engine::ui::Image>();
        ASSERT_TRUE(img);
        EXPECT_GE(img->color().a, 0.99f) << "a solid panel";
    }
}

} // namespace
} // namespace interfacetest
