// The shop's timed offers in the game as main() starts it, headless, on a store that sells: the
// world map starts the begin-pack and four-tower windows when their map first has a star, a
// crystal pack bought in the shop floats its name up over the screen, counts as a store purchase
// and so opens the special bundle for two game days.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "MainMenuController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/store/Store.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "state/daily/Daily.h"
#include "state/framework/AutoSaveData.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace fs = std::filesystem;

namespace {

// A store that delivers every product at once, as a phone store does once the player has paid.
class PayingStore : public Shop::IStore {
public:
    std::string Name() const override { return "paying"; }
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        done(true, Shop::IAPManager::Instance().SaveIAPData(productId));
    }
};

class OfferWindowsStartupTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // A new data folder and no state of an earlier run.
    void Fresh() {
        dir = fs::temp_directory_path() /
              ("gw_offer_windows_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::ui::RegisterComponents();
        Singleton<BaseData>::Reset();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
    }
    void TearDown() override {
        if (game) game->Stop();
        game.reset();
        Shop::Store::Set(nullptr);
        MainMenuController::OnReady() = nullptr;
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    bool RunUntil(const std::function<bool()>& done, int frames = 1800) {
        for (int f = 0; f < frames; ++f) {
            if (done()) return true;
            game->runtime->Step();
        }
        return done();
    }
    void Settle() {
        RunUntil([&] { return !mgr->IsBusy(); }, 600);
        game->runtime->RunFrames(3);
    }
    engine::Object* Widget(const std::string& scene, const std::string& path) {
        engine::Object* root = mgr->GetRoot(scene);
        return root ? root->FindChild(path) : nullptr;
    }
    bool Press(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        const bool pressed = b && b->Press();
        Settle();
        return pressed;
    }
    // Started, the clock synced with the game server, the given maps won, then the tap to the map.
    void StartToWorldMap(int starredMaps, const std::function<void()>& before = {}) {
        game = std::make_unique<HeadlessGame>();
        ASSERT_TRUE(game->Start(dir, "offer-windows-secret"));
        // After the start-up wiring, which installs the platform's store.
        Shop::Store::Set(std::make_shared<PayingStore>());
        mgr = NxSceneManager::Instance();
        ASSERT_TRUE(mgr);
        ASSERT_TRUE(RunUntil([] { return TimeManager::Instance().IsSyncedTimeWithServer(); }))
            << "the game server's region reply syncs the clock";
        Info& info = BaseUser::Instance().InfoData();
        for (int id = 0; id < starredMaps; ++id) info.Maps[size_t(id)].Star = 3;
        info.AddStackSaveData();
        // Today's calendar and the events' first showings were offered earlier: the world map's
        // arrival chain leaves the map uncovered.
        BaseUser::Instance().Daily().Rollup().SetFirstOpened(true);
        SevenDay::SignIn().SetShowWorldmap(true);
        BattleOrder::Exchange().SetFirstOpenWorldmap();
        if (before) before();
        ASSERT_TRUE(Press("MainMenu", "Canvas/ReadyGo"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
        Settle();
    }
    // The offer button's countdown, or -1 when the button is hidden.
    int64_t Countdown(const std::string& button) {
        engine::Object* o = Widget("WorldMap", "Canvas/Menu/Offers/" + button);
        if (!o) {
            ADD_FAILURE() << button << " is not on the world map";
            return -1;
        }
        if (!o->activeInHierarchy()) return -1;
        auto* b = o->GetComponent<SalebundleButtonUI>();
        return b && b->timeRemainUI.Get() ? b->timeRemainUI->timeRemain : -1;
    }
    // Stopped as a quitting player stops it; the data folder stays for the next start.
    void Restart() {
        game->Stop();
        game.reset();
        Singleton<BaseData>::Reset();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
    }
    static int64_t Day() { return StateServices::Limits().timeOfDaySeconds; }

    fs::path dir;
    std::unique_ptr<HeadlessGame> game;
    NxSceneManager* mgr = nullptr;
};

TEST_F(OfferWindowsStartupTest, TheWorldMapStartsEachTimedWindowOnceItsMapHasAStar) {
    struct Case {
        int starredMaps;
        bool beginPack, fourTowers;
    };
    // Map index 1 opens the begin pack, map index 4 the four purple towers; both last three days.
    const Case cases[] = {{1, false, false}, {2, true, false}, {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("maps won: " + std::to_string(c.starredMaps));
        Fresh();
        StartToWorldMap(c.starredMaps);
        const ShopData& shop = BaseUser::Instance().ShopData();
        const int64_t begin = Countdown("BtnBeginnerPack"), four = Countdown("BtnFourTowerPurple");
        if (c.beginPack) {
            EXPECT_GT(begin, 3 * Day() - 60);
            EXPECT_LE(begin, 3 * Day());
        } else {
            EXPECT_EQ(begin, -1);
            EXPECT_EQ(shop.TimeOpenBeginPack, 0) << "no window before its map has a star";
        }
        if (c.fourTowers) {
            EXPECT_GT(four, 3 * Day() - 60);
            EXPECT_LE(four, 3 * Day());
        } else {
            EXPECT_EQ(four, -1);
            EXPECT_EQ(shop.TimeOpenFourTowerPurple, 0);
        }
        const int64_t beginEnd = shop.TimeOpenBeginPack, fourEnd = shop.TimeOpenFourTowerPurple;
        Restart();

        // Saved at once, and never started again: the next start shows the same window ends.
        StartToWorldMap(c.starredMaps);
        EXPECT_EQ(BaseUser::Instance().ShopData().TimeOpenBeginPack, beginEnd);
        EXPECT_EQ(BaseUser::Instance().ShopData().TimeOpenFourTowerPurple, fourEnd);
        TearDown();
    }
}

TEST_F(OfferWindowsStartupTest, ACrystalPackFloatsItsNameAndOpensTheSpecialBundle) {
    // Map index 9 won and heroes still to unlock: the special bundle waits for a store purchase.
    StartToWorldMap(10);
    ShopData& shop = BaseUser::Instance().ShopData();
    EXPECT_EQ(Countdown("BtnSpecialBundle"), -1) << "no store purchase yet";
    ASSERT_EQ(shop.NumberBuyIAP, 0);

    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnShop"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(ShopScene::SCENE_NAME) && !mgr->IsBusy(); }));
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab" + std::to_string(int(ShopTabType::Crystal))));
    HudTextManager* hud = HudTextManager::Instance();
    ASSERT_NE(hud, nullptr) << "the game keeps one floating-text manager";
    const size_t idle = hud->list.size();
    // Pressed without waiting, so the text is caught where it starts.
    engine::Object* buy = Widget(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content1/ContentGo/Cell0/BtnBuy");
    auto* buyButton = buy ? buy->GetComponent<engine::ui::Button>() : nullptr;
    ASSERT_TRUE(buyButton && buyButton->Press());

    // The pack's name rises and fades over the shop, then goes back to the pool.
    HudTextItemUI* shown = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* item : hud->gameObject()->GetComponentsInChildren<HudTextItemUI>(false))
            if (!shown && item->lbText.Get() && item->lbText->enabled()) shown = item;
        return shown != nullptr;
    }, 60));
    EXPECT_EQ(shop.NumberBuyIAP, 1) << "a completed store purchase counts";
    const std::string text = shown->lbText->text();
    EXPECT_NE(text.find(" x1"), std::string::npos) << text;
    auto* rect = engine::ui::RectTransform::Of(shown->gameObject());
    const float y0 = rect->anchoredPosition().y;
    game->runtime->RunFrames(45);
    EXPECT_GT(rect->anchoredPosition().y, y0 + 100) << "the text rises";
    EXPECT_LT(shown->lbText->color().a, 1.0f) << "and fades";
    game->runtime->RunFrames(40);
    EXPECT_FALSE(shown->gameObject()->activeSelf()) << "back in the pool once faded";
    EXPECT_EQ(hud->list.size(), idle);

    // The next refresh of the world map opens the special bundle for two game days.
    mgr->GoHome();
    Settle();
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsBusy(); }));
    const int64_t special = Countdown("BtnSpecialBundle");
    EXPECT_GT(special, 2 * Day() - 60);
    EXPECT_LE(special, 2 * Day());
}

} // namespace
