// The title screen's start-up calls as the running game makes them: a new player starts in the
// desktop's language where the game has it, the title load is counted once per run of the
// application, the title's analytics events reach the analytics layer's queue (not only the log),
// and each opening clears the ads' first-reload mark so the world map asks for ads again.
#include <cstdlib>
#include <set>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/title/MainMenuScene.h"
#include "meta/shop/ads/AdsManager.h"
#include "server/analytics/ZQAnalytics.h"
#include "server/http/services/DataService.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

class TitleStartupTest : public MetaTest {
public:
    void TearDown() override {
        if (hadLang_) setenv("LANG", lang_.c_str(), 1);
        else unsetenv("LANG");
        MetaTest::TearDown();
    }
    void SetDesktopLanguage(const char* locale) {
        if (const char* l = std::getenv("LANG")) {
            hadLang_ = true;
            lang_ = l;
        }
        setenv("LANG", locale, 1);
    }
    std::set<std::string> Sent() const {
        std::set<std::string> names;
        if (ZQAnalytics* a = ZQAnalytics::Instance)
            for (const auto& e : a->Uploader().Pending()) names.insert(e.name);
        return names;
    }

private:
    bool hadLang_ = false;
    std::string lang_;
};

TEST_F(TitleStartupTest, ANewPlayerStartsInTheDesktopsLanguageAndTheTitleReportsItsStartUp) {
    SetDesktopLanguage("de_DE.UTF-8");
    DataService::Instance().NumberLoadMainMenu = 0;  // a fresh run of the application
    Boot();
    // The analytics facade and the ads manager live beside the scene manager, as the game's root
    // scene holds them.
    engine::Object::Create("Analytics", mgr->gameObject())->AddComponent<ZQAnalytics>();
    if (!AdsManager::Instance) engine::Object::Create("AdsManager", mgr->gameObject())->AddComponent<AdsManager>();
    ToWorldMap();
    EXPECT_EQ(LocalizePackage::CurrentLanguageCode(), "de") << "the desktop's language, which the game has";
    EXPECT_EQ(DataService::Instance().NumberLoadMainMenu, 1);
    const std::set<std::string> sent = Sent();
    for (const char* name : {"press_tap_to_play", "click_tab_to_play"})
        EXPECT_EQ(sent.count(name), 1u) << name << " reaches the analytics queue";
    // The world map asked for ads (the mark set); opening the title again clears it, and the
    // second opening in the same run counts no second title load.
    AdsManager::Instance->SetFirstReloadAds(true);
    mgr->Screen("MainMenu");
    Settle();
    ASSERT_TRUE(RunUntil([&] {
        auto* title = Ctrl<MainMenuScene>("MainMenu");
        return title && title->canPlay;
    }));
    EXPECT_FALSE(AdsManager::Instance->IsFirstReloadAds());
    EXPECT_EQ(Sent().count("can_tap_to_play"), 1u) << "the data step's event reaches the analytics queue";
    EXPECT_EQ(DataService::Instance().NumberLoadMainMenu, 1) << "once per run of the application";
}

// A desktop language the game has no texts for leaves the game's own default.
TEST_F(TitleStartupTest, ADesktopLanguageTheGameHasNotKeepsTheDefault) {
    SetDesktopLanguage("sw_KE.UTF-8");
    Boot();
    ToWorldMap();
    EXPECT_EQ(LocalizePackage::CurrentLanguageCode(), "en");
}

// The news rule keeps the news text's length in characters: the French text, with its accented
// letters, counts each of them once.
TEST_F(TitleStartupTest, TheNewsLengthIsCountedInCharacters) {
    SetDesktopLanguage("fr_FR.UTF-8");
    Boot();
    ToWorldMap();
    ASSERT_EQ(LocalizePackage::CurrentLanguageCode(), "fr");
    const std::string text = LocalizeUtils::GetText("news_feed/news_feed");
    int chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    ASSERT_LT(chars, int(text.size())) << "the text has letters of more than one byte";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MainMenuScene::COUNT_NEWSFEED_CHECK, 0), chars);
}

} // namespace
} // namespace metatest
