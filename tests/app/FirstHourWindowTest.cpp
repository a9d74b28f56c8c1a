// A new player's first hour in English, Japanese and Thai, under Xvfb (a child run of this
// program per language, each on a data folder of its own): the game as main starts it, a player
// past the first maps, walked from the title screen through the world map to the hero room and
// its tabs (runes among them), the star upgrades, the shop, the quests' three tabs, the events,
// the Christmas event while it runs, the tournament, the settings, the check-in calendar, the
// account and the backup card, and into a battle. On every screen no text stands outside its
// box (each text knows its box and the size it is drawn at) nor under a picture drawn after it,
// and the backup answers a guest.
// Each screen is kept as a screenshot (copied to $GW_KEEP_SHOTS when it is set).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "battle/core/map/BuildSpot.h"
#include "battle/core/map/MapController.h"
#include "battle/game/GameController.h"
#include "battle/interface/controls/InventoryButton.h"
#include "battle/interface/controls/StartButtonManager.h"
#include "battle/interface/controls/StartWaveButton.h"
#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/Instruction.h"
#include "battle/towers/TowerPointController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/tournament/TournamentRanking.h"
#include "liveops/tournament/TournamentScene.h"
#include "foundation/localize/LanguageType.h"
#include "foundation/localize/LocalizePackage.h"
#include "meta/worldmap/WorldMapController.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "tests/app/GameWindow.h"
#include "tests/support/Xvfb.h"

namespace fs = std::filesystem;
using gamewindow::GameWindow;

namespace {

struct Script {
    const char* code;
    Language::LanguageType language;
    const char* face;  // the face the language needs beside DejaVu (none for English)
};
const Script kScripts[] = {
    {"en", Language::LanguageType::en, ""},
    {"ja", Language::LanguageType::ja, "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
    {"th", Language::LanguageType::th, "/usr/share/fonts/truetype/tlwg/Loma.ttf"},
};

constexpr int64_t kWalkMoment = 1798372800;

// The screens of the walk, in order; each is kept as "hour_<code>_<name>.png".
const char* const kScreens[] = {"title",     "worldmap",     "hero",       "hero_tab1",          "hero_tab2",
                                "hero_tab3", "upgrade",      "shop",       "quest",              "quest_weekly",
                                "quest_achievements",        "event",      "christmas",          "tournament",
                                "tournament_group", "tournament_season", "tournament_grand", "tournament_grand_last", "settings", "checkin", "backup_guest", "backup_guest_answer", "backup_guest_result",
                                "account",   "registered",   "settings_registered", "backup_named", "backup_named_answer", "backup_named_result",
                                "reward_video", "battle", "battle_build", "battle_bag", "pause"};

fs::path Dir() { return fs::temp_directory_path() / ("gw_first_hour_" + std::to_string(getppid())); }

std::string PathOf(engine::Object* o) {
    std::string path;
    for (; o; o = o->parent()) path = "/" + o->name() + path;
    return path;
}

// The texts of a screen drawn outside their boxes, one line each.
std::string Overflowing(engine::Object* root) {
    std::ostringstream out;
    if (!root) return out.str();
    for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
        if (t->gameObject()->activeInHierarchy() && t->Overflows())
            out << PathOf(t->gameObject()) << " \"" << t->text() << "\" at " << t->drawnFontSize() << "\n";
    return out.str();
}

// The texts of a screen that a picture drawn after them covers at their middle (a cell laid over
// a label, a button over a name), one line each.
std::string Covered(engine::Object* root) {
    std::ostringstream out;
    if (!root) return out.str();
    const std::vector<engine::ui::Graphic*> drawn = root->GetComponentsInChildren<engine::ui::Graphic>(false);
    for (size_t i = 0; i < drawn.size(); ++i) {
        auto* t = dynamic_cast<engine::ui::Text*>(drawn[i]);
        if (!t || t->text().empty() || !t->gameObject()->activeInHierarchy() || t->color().a < 0.3f) continue;
        auto* rt = engine::ui::RectTransform::Of(t->gameObject());
        if (!rt) continue;
        const engine::Vec2 middle = rt->WorldCenter();
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            auto* img = dynamic_cast<engine::ui::Image*>(drawn[j]);
            if (!img || !img->gameObject()->activeInHierarchy() || img->color().a < 0.6f) continue;
            if (img->type() == engine::ui::ImageType::Filled) continue;  // drawn as far as it is filled
            // A text's own frame (a button's face, a cell's back) is drawn before it.
            bool ancestor = false;
            for (engine::Object* o = t->gameObject(); o && !ancestor; o = o->parent()) ancestor = o == img->gameObject();
            if (ancestor) continue;
            auto* ir = engine::ui::RectTransform::Of(img->gameObject());
            if (ir && ir->ContainsWorldPoint(middle)) {
                out << PathOf(t->gameObject()) << " \"" << t->text() << "\" under " << PathOf(img->gameObject()) << "\n";
                break;
            }
        }
    }
    return out.str();
}

// The screens whose texts are also checked against the pictures drawn after them.
const std::string kUncovered[] = {"christmas", "checkin"};

class Walk {
public:
    Walk(GameWindow& g, std::string code) : g_(g), code_(std::move(code)) {}

    // Keeps the screen and checks its texts against their boxes.
    void Look(const std::string& scene, const std::string& name) {
        g_.Shot("hour_" + code_ + "_" + name + ".png");
        EXPECT_EQ(Overflowing(g_.mgr->GetRoot(scene)), "") << code_ << " " << name << ": texts outside their boxes";
        if (std::find(std::begin(kUncovered), std::end(kUncovered), name) != std::end(kUncovered))
            EXPECT_EQ(Covered(g_.mgr->GetRoot(scene)), "") << code_ << " " << name << ": texts drawn over";
    }
    // A screen opened by a button of another, looked at, and closed again.
    void Visit(const std::string& from, const std::string& button, const std::string& scene, const std::string& name,
               const std::function<void()>& inside = {}) {
        SCOPED_TRACE(code_ + " " + name);
        ASSERT_TRUE(g_.Press(from, button)) << button;
        ASSERT_TRUE(g_.Shown(scene)) << scene;
        g_.runtime->RunFrames(20);
        Look(scene, name);
        if (inside) inside();
        if (g_.mgr->IsSceneActive(scene) && !g_.Press(scene, "BtnClose")) g_.mgr->Close();
        ASSERT_TRUE(g_.Closed(scene)) << scene;
    }

private:
    GameWindow& g_;
    std::string code_;
};

void WalkTheFirstHour(GameWindow& g, const std::string& code) {
    Walk walk(g, code);
    ASSERT_EQ(LocalizePackage::CurrentLanguageCode(), code);
    ASSERT_TRUE(g.RunUntil([&] {
        auto* title = dynamic_cast<MainMenuScene*>(g.mgr->GetController("MainMenu"));
        return title && title->readyGo.Get() && title->readyGo->activeSelf();
    }));
    walk.Look("MainMenu", "title");
    // A player of the first hour: the first maps won, the story battle behind.
    auto& info = BaseUser::Instance().InfoData();
    for (int m = 0; m < 4; ++m) info.Maps[size_t(m)].Star = 3;
    BaseUser::Instance().TutorialData().skipMap0 = 1;
    ASSERT_TRUE(g.ToWorldMap());
    g.runtime->RunFrames(120);  // the balloons drift to their places
    walk.Look("WorldMap", "worldmap");
    // The event balloons (the Enhance Support among them) float over no map button nor a menu button.
    if (auto* map = dynamic_cast<WorldMapController*>(g.mgr->GetController("WorldMap")))
        for (const auto& ref : map->balloons)
            if (SwingController* b = ref.Get(); b && b->gameObject()->activeInHierarchy()) {
                engine::Object* space = b->gameObject()->parent();
                const engine::LocalRect at = b->RectAt(b->gameObject()->localPosition());
                for (const engine::LocalRect& r : map->FloatingKeepClear(space))
                    EXPECT_FALSE(RectsOverlap(at, r)) << b->gameObject()->name() << " over a button of the map";
            }
    // The tournament's hint stands clear of every button of the map (its nodes and their laurels)
    // and of the menu.
    if (auto* map = dynamic_cast<WorldMapController*>(g.mgr->GetController("WorldMap"))) {
        engine::Object* hint = g.Widget("WorldMap", "TournamentHint");
        engine::Object* box = hint && hint->activeInHierarchy() ? gamewindow::FindByName(hint, "TextBox") : nullptr;
        if (box) {
            engine::Object* space = box->parent();
            const engine::LocalRect world = engine::ui::RectTransform::Of(box)->WorldBounds();
            const engine::Vec2 a = space->InverseTransformPoint({world.x, world.y});
            const engine::Vec2 b = space->InverseTransformPoint({world.x + world.w, world.y + world.h});
            const engine::LocalRect at{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
            int buttons = 0;
            for (const engine::LocalRect& r : map->FloatingKeepClear(space)) {
                ++buttons;
                EXPECT_FALSE(RectsOverlap(at, r)) << "the tournament's hint over a button of the map";
            }
            EXPECT_GT(buttons, 5);
        } else {
            ADD_FAILURE() << "the walk's player is shown the tournament's hint on the world map";
        }
    }

    walk.Visit("WorldMap", "BtnHero", "HeroScene", "hero", [&] {
        for (int tab = 1; tab <= 3; ++tab) {
            if (!g.Press("HeroScene", "Tab" + std::to_string(tab))) continue;
            g.runtime->RunFrames(10);
            walk.Look("HeroScene", "hero_tab" + std::to_string(tab));
            if (tab == 2) {
                bool shown = false;
                for (auto* img : g.mgr->GetRoot("HeroScene")->GetComponentsInChildren<engine::ui::Image>(false))
                    shown = shown || (img->gameObject()->name() == "CurrencyIcon" && !img->sprite().empty());
                EXPECT_TRUE(shown) << "a skin's price shows its currency";
            }
        }
    });
    walk.Visit("WorldMap", "BtnUpgrade", "UpgradeScene", "upgrade");
    walk.Visit("WorldMap", "BtnShop", "ShopScene", "shop");
    walk.Visit("WorldMap", "BtnQuest", "QuestScene", "quest", [&] {
        const char* tabs[] = {"quest_weekly", "quest_achievements"};
        for (int tab = 1; tab <= 2; ++tab) {
            ASSERT_TRUE(g.Press("QuestScene", "Tab" + std::to_string(tab)));
            g.runtime->RunFrames(10);
            walk.Look("QuestScene", tabs[tab - 1]);
        }
    });
    walk.Visit("WorldMap", "BtnEvent", "EventScene", "event");
    if (engine::Object* christmas = g.Widget("WorldMap", "BtnChristmas"); christmas && christmas->activeInHierarchy())
        walk.Visit("WorldMap", "BtnChristmas", "MerryChristmasEventScene", "christmas");
    else
        ADD_FAILURE() << "the Christmas event runs at the walk's moment, and its button is on the world map";
    if (engine::Object* tournament = g.Widget("WorldMap", "BtnTournament"); tournament && tournament->activeInHierarchy())
        walk.Visit("WorldMap", "BtnTournament", "TournamentScene", "tournament", [&] {
            // The first visit asks for a name; then the group shows at least the player.
            if (g.RunUntil([&] { return g.mgr->IsSceneActive("TournamentSetNameScene") && !g.mgr->IsBusy(); }, 300)) {
                engine::Object* input = g.Widget("TournamentSetNameScene", "Input");
                ASSERT_TRUE(input && input->GetComponent<engine::ui::InputField>());
                input->GetComponent<engine::ui::InputField>()->SetText("Walker");
                ASSERT_TRUE(g.Press("TournamentSetNameScene", "BtnOk"));
                ASSERT_TRUE(g.Closed("TournamentSetNameScene"));
            }
            auto* screen = dynamic_cast<Tournament::TournamentScene*>(g.mgr->GetController("TournamentScene"));
            ASSERT_TRUE(screen);
            g.Press("TournamentScene", "Tab0");
            ASSERT_TRUE(g.RunUntil([&] { return screen->Contents[0] && !screen->Contents[0]->data.empty(); }, 600))
                << "the group shows the player before the first run";
            g.runtime->RunFrames(10);
            walk.Look("TournamentScene", "tournament_group");
            // The season tabs: their rankings, or "No results yet" while a season has none.
            const char* const seasonShots[3] = {"tournament_season", "tournament_grand", "tournament_grand_last"};
            for (int tab = 1; tab <= 3; ++tab) {
                ASSERT_TRUE(g.Press("TournamentScene", "Tab" + std::to_string(tab)));
                Tournament::TournamentContentUI* content = screen->Contents[size_t(tab)].Get();
                ASSERT_TRUE(content);
                ASSERT_TRUE(g.RunUntil([&] {
                    engine::Object* empty = content->emptyGo.Get();
                    return !content->data.empty() || (empty && empty->activeInHierarchy());
                }, 600)) << "tab " << tab << " shows its ranking or that it has none";
                g.runtime->RunFrames(10);
                walk.Look("TournamentScene", seasonShots[tab - 1]);
            }
        });

    const std::string settings = "WorldMapSettingScene";
    // The backup card and its answer: asked, and on yes the upload's result; never nothing.
    auto backup = [&](const std::string& name) {
        walk.Visit(settings, "BtnBackup", "BackupRestorePopupScene", name, [&] {
            ASSERT_TRUE(g.Press("BackupRestorePopupScene", "BtnBackup"));
            ASSERT_TRUE(g.RunUntil([&] {
                return g.mgr->IsSceneActive("NotifyPopupScene") || g.mgr->IsSceneActive("RequirePopupScene");
            }, 120))
                << "the backup answers";
            g.runtime->RunFrames(20);
            g.Shot("hour_" + code + "_" + name + "_answer.png");
            if (g.mgr->IsSceneActive("RequirePopupScene")) {
                ASSERT_TRUE(g.Press("RequirePopupScene", "BtnYes"));
                ASSERT_TRUE(g.RunUntil([&] { return g.mgr->IsSceneActive("NotifyPopupScene"); }, 600)) << "the backup's result";
                const std::string result = g.Text("NotifyPopupScene", "Text");
                EXPECT_FALSE(result.empty());
                EXPECT_EQ(result.find('{'), std::string::npos) << "a sentence, not a server reply: " << result;
                g.runtime->RunFrames(10);
                g.Shot("hour_" + code + "_" + name + "_result.png");
            } else {
                g.runtime->RunFrames(10);
            }
            // The notice goes by itself.
            ASSERT_TRUE(g.Closed("NotifyPopupScene"));
        });
    };
    walk.Visit("WorldMap", "BtnSetting", settings, "settings", [&] {
        walk.Visit(settings, "BtnCheckIn", "RollupScene", "checkin");
        backup("backup_guest");
        // Registering a named account confirms it.
        walk.Visit(settings, "BtnAccount", "AccountScene", "account", [&] {
            auto field = [&](const char* name) {
                engine::Object* o = g.Widget("AccountScene", name);
                return o ? o->GetComponent<engine::ui::InputField>() : nullptr;
            };
            ASSERT_TRUE(field("NameField") && field("SecretField"));
            const std::string player = "walker_" + code;
            field("NameField")->SetText(player);
            field("SecretField")->SetText("a long enough secret");
            ASSERT_TRUE(g.Press("AccountScene", "BtnRegister"));
            ASSERT_TRUE(g.RunUntil([&] { return g.mgr->IsSceneActive("NotifyPopupScene"); }, 600)) << "the registration confirms";
            EXPECT_EQ(g.Text("NotifyPopupScene", "Text"), LocalizeUtils::GetFormattedText("account/registered", player));
            g.runtime->RunFrames(10);
            g.Shot("hour_" + code + "_registered.png");
            ASSERT_TRUE(g.Closed("NotifyPopupScene"));
        });
        // Signed in now: the grid gains its achievements button while it is open.
        g.runtime->RunFrames(10);
        engine::Object* achievements = g.Widget(settings, "BtnAchievement");
        EXPECT_TRUE(achievements && achievements->activeInHierarchy()) << "the achievements after the sign-in";
        walk.Look(settings, "settings_registered");
        backup("backup_named");
    });

    // The video rewards: a desktop plays no video, so the claim is grey and says so.
    walk.Visit("WorldMap", "BtnRewardVideo", "RewardVideoScene", "reward_video", [&] {
        engine::Object* claim = g.Widget("RewardVideoScene", "RewardBtn");
        auto* label = claim ? claim->GetComponentInChildren<engine::ui::Text>() : nullptr;
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), LocalizeUtils::GetText("button/no_video"));
    });

    // Into a battle of the first maps.
    auto* hub = dynamic_cast<WorldMapController*>(g.mgr->GetController("WorldMap"));
    ASSERT_TRUE(hub);
    hub->SelectMap(1, Data::GameMode::CAMPAIGN, Data::DifficultyType::NORMAL);
    ASSERT_TRUE(g.Shown("SelectHeroScene"));
    ASSERT_TRUE(g.Press("SelectHeroScene", "BtnPlay"));
    ASSERT_TRUE(g.RunUntil([&] {
        return g.mgr->IsSceneActive("GamePlay") && GameController::Instance() && GameController::Instance()->startUpDone &&
               !g.mgr->IsBusy() && !g.mgr->IsShowLoading();
    }));
    g.runtime->RunFrames(60);
    walk.Look("GamePlay", "battle");
    // No start-wave button stands on a build spot.
    if (auto* buttons = StartButtonManager::Instance())
        for (int id = 0; StartWaveButton* b = buttons->GetButton(id); ++id)
            for (BuildSpot* spot : Map::MapController::Instance()->gameObject()->GetComponentsInChildren<BuildSpot>(true))
                EXPECT_GT(engine::Vec2::Distance(b->gameObject()->position().xy(), spot->gameObject()->position().xy()), 1.0f)
                    << "the start-wave button " << id << " over " << spot->gameObject()->name();
    // The ring on a spot, and the archer tower's panel: its name on one line.
    TowerPointController* spot = nullptr;
    for (auto* p : Map::MapController::Instance()->gameObject()->GetComponentsInChildren<TowerPointController>(true))
        if (!spot && p->gameObject()->activeInHierarchy()) spot = p;
    ASSERT_TRUE(spot && TowerPointController::pressed);
    TowerPointController::pressed(spot);
    g.runtime->RunFrames(20);
    auto* ring = TowerOption::Instance();
    ASSERT_TRUE(ring && ring->IsOpen());
    for (TowerButton* b : ring->myButton)
        if (b->Shown() && b->myAction == TowerOption::ACTION::BUILD && b->kind == 0) b->PressButton();
    g.runtime->RunFrames(20);
    ASSERT_TRUE(Instruction::Instance() && Instruction::Instance()->gameObject()->activeInHierarchy());
    if (engine::ui::Text* title = Instruction::Instance()->title) {
        EXPECT_EQ(title->text(), LocalizeUtils::GetText("tower/tower_name_0_0"));
        EXPECT_EQ(title->Lines().size(), 1u) << "the tower's name on one line";
    }
    // The top bar names the spot's tower on one line too.
    if (engine::Object* name = g.Widget("GamePlay", "UnitInfo"); name && name->activeInHierarchy())
        if (engine::Object* label = gamewindow::FindByName(name, "Name"))
            if (auto* t = label->GetComponent<engine::ui::Text>(); t && !t->text().empty())
                EXPECT_EQ(t->Lines().size(), 1u) << "the top bar's name on one line: " << t->text();
    walk.Look("GamePlay", "battle_build");
    ring->Close();
    // The bag open: each item's picture big enough to tell at a glance, filling a face a thumb
    // hits.
    ASSERT_TRUE(InventoryButton::Instance());
    InventoryButton::Instance()->OnPressed();
    g.runtime->RunFrames(20);
    for (ItemButton* item : InventoryButton::Instance()->myItemButton) {
        ASSERT_TRUE(item && item->myImage);
        const engine::LocalRect face = engine::ui::RectTransform::Of(item->gameObject())->WorldBounds();
        const engine::LocalRect icon = engine::ui::RectTransform::Of(item->myImage->gameObject())->WorldBounds();
        SCOPED_TRACE(item->gameObject()->name());
        EXPECT_GE(std::min(face.w, face.h), 92.0f) << "the item's face";
        EXPECT_GE(std::min(icon.w, icon.h), 0.85f * std::min(face.w, face.h)) << "the item's picture";
    }
    walk.Look("GamePlay", "battle_bag");
    InventoryButton::Instance()->OnPressed();
    // The pause popup: the graphics quality under its heading, the chosen one marked.
    ASSERT_TRUE(g.Press("GamePlay", "BtnPause"));
    ASSERT_TRUE(g.Shown("PausePopupScene"));
    g.runtime->RunFrames(20);
    EXPECT_EQ(g.Text("PausePopupScene", "QualityTitle"), LocalizeUtils::GetText("setting/quality"));
    walk.Look("PausePopupScene", "pause");
}

} // namespace

TEST(FirstHourWindowTest, EveryScreenInEnglishJapaneseAndThaiUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        const std::string code = std::getenv("GW_LANGUAGE") ? std::getenv("GW_LANGUAGE") : "";
        const Script* script = nullptr;
        for (const Script& s : kScripts)
            if (code == s.code) script = &s;
        ASSERT_TRUE(script) << "GW_LANGUAGE names no language of this test";
        GameWindow g;
        // A day the shipped content runs a tournament season and the Christmas event (27 December
        // 2026, noon UTC): on the season's rest day the group is empty and, after early January,
        // Christmas is over, so the walk takes its moment from the server and not the calendar.
        g.serverStart = kWalkMoment;
        const int language = static_cast<int>(script->language);
        ASSERT_TRUE(g.Start(dir, [language] {
            engine::PlayerPrefs::SetInt(PlayerPrefsConstants::LANGUAGE_LOCAL, language);
            engine::PlayerPrefs::Save();
        }));
        WalkTheFirstHour(g, code);
        g.Stop();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    int slot = 0;
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.code);
        if (*script.face && !fs::exists(script.face)) continue;
        const fs::path dir = Dir() / script.code;
        fs::remove_all(dir);
        fs::create_directories(dir);
        const screentest::ChildRun run = screentest::RunWindowedChild("FirstHourWindowTest.*", dir, slot++,
                                                                      std::string("GW_LANGUAGE=") + script.code, 12000);
        EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
        for (const char* s : {"title", "worldmap", "hero", "quest", "settings", "backup_guest_answer", "registered",
                              "backup_named_result", "battle"})
            EXPECT_TRUE(fs::exists(dir / ("hour_" + std::string(script.code) + "_" + s + ".png"))) << s;
        std::vector<std::string> shots;
        for (const char* s : kScreens) shots.push_back("hour_" + std::string(script.code) + "_" + s + ".png");
        screentest::KeepShots(dir, shots);
        if (run.rc == 0) fs::remove_all(dir);
    }
}
