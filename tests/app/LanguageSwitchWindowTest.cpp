// A language switch while the game runs, under Xvfb (a child run of this program per step): a
// registered account switches to Japanese in the settings; the screens already open (the
// settings list, the world map) read Japanese at once; the quests' achievements tab then shows
// every row as its quest stands, and a tap on each Claim, payable or not, pays exactly the rows
// that are finished, each with its reward popup. The game started again on the same data folder
// opens its title screen in Japanese. Run under the sanitizers, a row bound to a record of
// the old language's load would read freed memory here. Each screen is kept as a screenshot
// (copied to $GW_KEEP_SHOTS when it is set).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/RecyclingListView.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/popups/LanguageItemUI.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/quests/quest/QuestScene.h"
#include "server/account/LocalAccountService.h"
#include "server/account/SocialManager.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/TutorialData.h"
#include "tests/app/GameWindow.h"
#include "tests/support/Xvfb.h"

namespace fs = std::filesystem;
using gamewindow::GameWindow;

namespace {

fs::path Dir() { return fs::temp_directory_path() / ("gw_language_switch_" + std::to_string(getppid())); }

const char* const kShots[] = {"language_settings_ja.png", "language_worldmap_ja.png", "language_achievements_ja.png",
                              "language_claimed_ja.png", "language_title_ja.png"};

std::string Ja(const std::string& key) {
    const auto& terms = LocalizePackage::TermsOf("ja");
    auto it = terms.find(key);
    return it == terms.end() ? std::string() : it->second;
}

// The first run: register, switch, look, claim.
void SwitchAndClaim(GameWindow& g) {
    auto& info = BaseUser::Instance().InfoData();
    for (int m = 0; m < 4; ++m) info.Maps[size_t(m)].Star = 3;
    BaseUser::Instance().TutorialData().skipMap0 = 1;
    ASSERT_TRUE(g.ToWorldMap());
    bool signedIn = false;
    LocalAccountService::Instance().SignInWith({"Kana Wren", "a long enough secret", true, false},
                                               [&](bool ok, int) { signedIn = ok; });
    ASSERT_TRUE(g.RunUntil([&] { return signedIn; })) << "the account was registered";
    SocialManager::Instance->Logins().SaveData();
    ASSERT_TRUE(g.ClearPopups());
    // Progress of the old language's load: some achievements finished, some begun.
    for (int i = 0; i < 25; ++i) EventManager::OnUseItem(0, 1);
    for (int i = 0; i < 3; ++i) EventManager::OnFinishGame(true);

    const std::string settings = "WorldMapSettingScene";
    ASSERT_TRUE(g.Press("WorldMap", "BtnSetting"));
    ASSERT_TRUE(g.Shown(settings));
    ASSERT_TRUE(g.Press(settings, "BtnLanguage"));
    ASSERT_TRUE(g.Shown("SelectLanguageScene"));
    Language::LanguageItemItemUI* japanese = nullptr;
    for (auto* item : g.mgr->GetRoot("SelectLanguageScene")->GetComponentsInChildren<Language::LanguageItemItemUI>(true))
        if (item->_index == static_cast<int>(Language::LanguageType::ja)) japanese = item;
    ASSERT_TRUE(japanese) << "the picker offers Japanese";
    japanese->OnChooseLanguageButtonClick();
    ASSERT_TRUE(g.Closed("SelectLanguageScene"));
    ASSERT_EQ(LocalizePackage::CurrentLanguageCode(), "ja");

    // The screens that were open read Japanese.
    ASSERT_FALSE(Ja("setting/language").empty());
    EXPECT_EQ(gamewindow::TextOf(gamewindow::FindByName(g.Widget(settings, "BtnLanguage"), "Label")), Ja("setting/language"));
    g.Shot(kShots[0]);
    ASSERT_TRUE(g.Press(settings, "BtnClose"));
    ASSERT_TRUE(g.Closed(settings));
    EXPECT_EQ(gamewindow::TextOf(gamewindow::FindByName(g.Widget("WorldMap", "BtnSetting"), "Label")), Ja("worldmap/setting"));
    EXPECT_EQ(gamewindow::TextOf(gamewindow::FindByName(g.Widget("WorldMap", "BtnQuest"), "Label")), Ja("worldmap/quest"));
    g.Shot(kShots[1]);

    // The achievements as their quests stand; every Claim tapped.
    ASSERT_TRUE(g.Press("WorldMap", "BtnQuest"));
    ASSERT_TRUE(g.Shown("QuestScene"));
    ASSERT_TRUE(g.Press("QuestScene", "Tab2"));
    auto* screen = dynamic_cast<QuestScene*>(g.mgr->GetController("QuestScene"));
    ASSERT_TRUE(screen);
    QuestContentUI* tab = screen->Content(QuestType::Achievement);
    ASSERT_TRUE(tab && tab->scroller);
    ASSERT_GE(tab->listQuests.size(), 3u);
    g.Shot(kShots[2]);
    int paid = 0;
    for (int pass = 0; pass < 2 * int(tab->listQuests.size()); ++pass) {
        bool claimed = false;
        for (int i = 0; i < int(tab->listQuests.size()); ++i) {
            engine::Object* view = tab->scroller->CellViewAt(i);
            auto* row = view ? view->GetComponent<QuestItemUI>() : nullptr;
            if (!row) continue;
            const std::shared_ptr<BaseQuest>& quest = tab->listQuests[size_t(i)];
            ASSERT_TRUE(quest->GetData());
            const Data::QuestItem& record = *quest->GetData();
            EXPECT_EQ(row->questData, &record) << quest->description;
            const int target = quest->Count();
            EXPECT_EQ(row->processLb->text(), std::to_string(std::min(record.Count, target)) + "/" + std::to_string(target))
                << quest->description;
            EXPECT_EQ(row->claimBtn->interactable(), quest->CanReceive()) << quest->description << " " << row->processLb->text();
            EXPECT_NE(row->detailsLb->text().find_first_not_of(" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
                      std::string::npos)
                << "a Japanese title, not the table's text: " << row->detailsLb->text();
            if (!row->claimBtn->gameObject()->activeInHierarchy()) continue;
            const bool payable = quest->CanReceive();
            ASSERT_TRUE(row->claimBtn->Press() || !payable);
            g.Settle();
            if (!payable) {
                EXPECT_FALSE(g.mgr->IsSceneActive("RewardGiftPopupScene")) << "an unfinished row pays nothing";
                continue;
            }
            ++paid;
            claimed = true;
            ASSERT_TRUE(g.Shown("RewardGiftPopupScene")) << "a claim shows what it paid";
            if (paid == 1) g.Shot(kShots[3]);
            g.mgr->CloseAllPopUp();
            ASSERT_TRUE(g.Closed("RewardGiftPopupScene"));
            break;  // the list sorts again after a claim
        }
        if (!claimed) break;
    }
    EXPECT_GE(paid, 1) << "the finished achievement was paid";
}

} // namespace

TEST(LanguageSwitchWindowTest, SwitchToJapaneseRelabelsAndClaimsUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path dir = std::getenv("GW_SHOT_DIR");
        GameWindow g;
        ASSERT_TRUE(g.Start(dir));
        const std::string step = std::getenv("GW_STEP") ? std::getenv("GW_STEP") : "";
        if (step == "switch") {
            SwitchAndClaim(g);
        } else {
            // Started again: the saved language from the first frame of the title.
            ASSERT_EQ(LocalizePackage::CurrentLanguageCode(), "ja");
            ASSERT_TRUE(g.RunUntil([&] {
                auto* title = dynamic_cast<MainMenuScene*>(g.mgr->GetController("MainMenu"));
                return title && title->readyGo.Get() && title->readyGo->activeSelf();
            }));
            EXPECT_EQ(gamewindow::TextOf(gamewindow::FindByName(g.Widget("MainMenu", "BtnLanguage"), "Label")),
                      Ja("setting/language"));
            EXPECT_EQ(gamewindow::TextOf(gamewindow::FindByName(g.Widget("MainMenu", "ReadyGo"), "Label")),
                      Ja("default/tap_to_play"));
            g.Shot(kShots[4]);
        }
        g.Stop();
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    if (!fs::exists("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf")) GTEST_SKIP() << "no Japanese face";
    const fs::path dir = Dir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    int slot = 0;
    for (const char* step : {"switch", "restart"}) {
        const screentest::ChildRun run =
            screentest::RunWindowedChild("LanguageSwitchWindowTest.*", dir, slot++, std::string("GW_STEP=") + step);
        ASSERT_EQ(run.rc, 0) << step << " failed:\n" << run.log;
    }
    for (const char* f : kShots) EXPECT_TRUE(fs::exists(dir / f)) << f;
    screentest::KeepShots(dir, {std::begin(kShots), std::end(kShots)});
    fs::remove_all(dir);
}
