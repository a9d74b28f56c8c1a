// The bundle sales and offers in the running game: the world map's popup chain in its order with
// the once-a-run and not-today flags, each sale's button, Black Friday's and the flash sale's
// limits (kept apart, reset by a new run, kept by a killed process), the launch bundle's hero
// choice, the crystal tab during the crystal sale and the four purple towers offer.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/ui/Selectable.h"
#include "foundation/events/EventManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/shop/DataUtils.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/events/framework/BundleChooser.h"
#include "data/shop/IAPManager.h"
#include "data/shop/VipData.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/store/ShopScene.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "state/shop/ShopData.h"
#include "tests/liveops/seasonal/sales/SalesFixture.h"

namespace salestest {
namespace {

// These tests drive the sales in a running game: a test starts a schedule, reaches a screen
// through the popup chain or a button, then compares what the player holds, the store's purchase
// counter and the saved records.
class SalesEventsTest : public SalesTest {
public:
    WorldMapController* Map() { return Ctrl<WorldMapController>("WorldMap"); }
    // Plays another arrival on the map without leaving it: the map's popup check is called
    // directly, then the scene change is left to finish.
    void NextArrivalPopup() {
        Map()->CheckAndShowRewardPopup();
        Settle();
    }
    std::vector<SaleBundleRow> Rows(LocalDataType t) { return SaleBundleRows(t); }
    // Returns the first row of the type in table order, or null when there is none, so callers
    // assert the result before using it.
    SaleBundleRow RowOfType(LocalDataType t, ItemType type) {
        for (const auto& r : Rows(t))
            if (r->GetItemType() == type) return r;
        return nullptr;
    }
    // Both sales use the same record class, reached through two configurations. The record is
    // looked up again on every call, so the result is current after the user has been reloaded; a
    // reference kept across a reload would not be. The record must exist, since the pointer is not
    // checked.
    BlackFridayEventData& BlackFriday() { return *SaleEventConfig::BlackFriday().Record(); }
    BlackFridayEventData& FlashSale() { return *SaleEventConfig::FlashSale().Record(); }
};

TEST_F(SalesEventsTest, TheWorldMapOpensEachOfferByItselfInTheChainsOrderOnceARun) {
    // The 30 is the ratio in the server's reply, and it comes back as the "30%" of the title
    // below.
    StartSales(AllSales(now), 30);
    // The special offer first, with the server's ratio in its title.
    ASSERT_TRUE(Active(SpecialOfferScene::SCENE_NAME));
    auto* offer = Ctrl<SpecialOfferScene>(SpecialOfferScene::SCENE_NAME);
    EXPECT_EQ(offer->titleRatio->text(), "30%");
    // Checked while the offer is still on screen: opening it spends the flag, not closing it.
    EXPECT_TRUE(SpecialOfferRecord()->FirstOpened);
    CloseTop();
    const char* order[] = {CrystalSaleScene::SCENE_NAME, BlackMarketScene::SCENE_NAME, BlackFridayEventScene::SCENE_NAME,
                           ZerovorPreLaunchEventScene::SCENE_NAME, ZerovorLaunchEventScene::SCENE_NAME, FlashSaleScene::SCENE_NAME};
    for (const char* scene : order) {
        SCOPED_TRACE(scene);
        // Closing one popup may already have brought up the next, so the chain is asked only when
        // the expected scene is not there yet.
        if (!Active(scene)) NextArrivalPopup();
        ASSERT_TRUE(Active(scene));
        CloseTop();
    }
    // Everything has opened once: the chain opens nothing more in this run.
    NextArrivalPopup();
    for (const char* scene : order) EXPECT_FALSE(Active(scene)) << scene;
    EXPECT_FALSE(Active(SpecialOfferScene::SCENE_NAME));
}

// While the store cannot sell, the chain opens no sale by itself and spends none of their
// once-a-run flags; once it can, the chain opens them in its order. The buttons open them anyway.
TEST_F(SalesEventsTest, TheChainOpensNoSaleWhileTheStoreCannotSell) {
    // Set before the sales start, because starting them already leads to the map and its first
    // popup check.
    store->ready = false;
    StartSales(AllSales(now), 30);
    const char* scenes[] = {SpecialOfferScene::SCENE_NAME, CrystalSaleScene::SCENE_NAME, BlackMarketScene::SCENE_NAME,
                            BlackFridayEventScene::SCENE_NAME, ZerovorPreLaunchEventScene::SCENE_NAME,
                            ZerovorLaunchEventScene::SCENE_NAME, FlashSaleScene::SCENE_NAME};
    // Several arrivals, because the refusal has to hold on each of them and not just on the first.
    for (int i = 0; i < 3; ++i) NextArrivalPopup();
    for (const char* scene : scenes) EXPECT_FALSE(Active(scene)) << scene;
    // The flags must still be unspent here. A sale marked as opened while the store was not ready
    // would be passed over later, and the last check of this test would find nothing on screen.
    EXPECT_FALSE(SpecialOfferRecord()->FirstOpened);
    EXPECT_FALSE(BlackFriday().FirstOpened);
    store->ready = true;
    NextArrivalPopup();
    EXPECT_TRUE(Active(SpecialOfferScene::SCENE_NAME));
}

TEST_F(SalesEventsTest, NotTodayKeepsTheSpecialOfferClosedForTheRestOfTheDayAndTheNextDayOpensItAgain) {
    StartSales({{"so-1", 49, now - 3600, now + 7 * kDay}});
    ASSERT_TRUE(Active(SpecialOfferScene::SCENE_NAME));
    // The box is tried as an ordinary press first. Only if that returns false does the lambda run,
    // which finds the toggle component on the same object and presses it directly.
    ASSERT_TRUE(Press(SpecialOfferScene::SCENE_NAME, "Canvas/Panel/CheckboxDontShow") ||
                [&] {
                    auto* t = Widget(SpecialOfferScene::SCENE_NAME, "Canvas/Panel/CheckboxDontShow")->GetComponent<engine::ui::Toggle>();
                    return t && t->Press();
                }());
    ASSERT_TRUE(Press(SpecialOfferScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
    EXPECT_TRUE(SpecialOfferRecord()->SkipShowToDay());
    // The flag is saved; the first-opened flag is not (a new run of the game).
    nlohmann::json saved;
    // A round trip through JSON into a fresh object shows what a restart would bring back, without
    // restarting the game.
    SpecialOfferRecord()->ToJson(saved);
    SpecialOfferData reloaded;
    reloaded.FromJson(saved);
    EXPECT_TRUE(reloaded.SkipShowToDay());
    // Cleared by hand to act as a new run. Left set, the once-a-run flag would itself keep the
    // offer closed, and the next check would pass without showing anything about the not-today
    // choice.
    SpecialOfferRecord()->FirstOpened = false;
    NextArrivalPopup();
    EXPECT_FALSE(Active(SpecialOfferScene::SCENE_NAME)) << "not again today";
    // The next day.
    EventManager::NewDay();
    EXPECT_FALSE(SpecialOfferRecord()->SkipShowToDay());
    NextArrivalPopup();
    EXPECT_TRUE(Active(SpecialOfferScene::SCENE_NAME));
    // To the shop: the crystal tab.
    ASSERT_TRUE(Press(SpecialOfferScene::SCENE_NAME, "Canvas/Panel/BtnGoToShop"));
    ASSERT_TRUE(RunUntil([&] { return Active("ShopScene") && !mgr->IsBusy(); }));
    EXPECT_EQ(Ctrl<ShopScene>("ShopScene")->activeIndex, 1);
}

TEST_F(SalesEventsTest, EachSaleHasAWorldMapButtonWhileItIsOpen) {
    StartSales(AllSales(now));
    // Popups opened on arrival are closed first, so that the presses below start from the bare
    // map.
    mgr->GoHome();
    Settle();
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {
        {"BtnBlackMarket", BlackMarketScene::SCENE_NAME},       {"BtnBlackFriday", BlackFridayEventScene::SCENE_NAME},
        {"BtnFlashSale", FlashSaleScene::SCENE_NAME},           {"BtnZerovorPreLaunch", ZerovorPreLaunchEventScene::SCENE_NAME},
        {"BtnZerovorLaunch", ZerovorLaunchEventScene::SCENE_NAME}, {"BtnSpecialOffer", SpecialOfferScene::SCENE_NAME},
        {"BtnCrystalSale", CrystalSaleScene::SCENE_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/Sales/") + c.button));
        EXPECT_TRUE(Active(c.scene));
        mgr->GoHome();
        Settle();
    }
    // The schedule drops them: the buttons go.
    ASSERT_TRUE(Apply({}));
    SalesWorldMap::UpdateButtons();
    for (const Case& c : cases) EXPECT_FALSE(Widget("WorldMap", std::string("Canvas/Menu/Sales/") + c.button)->activeSelf()) << c.button;
}

// The shipped schedule, walked a day at a time through 2029: every sale runs on some day of it,
// and on that day its window opens from its world-map button (the hero sales while their hero
// is still locked, as for a new player).
TEST_F(SalesEventsTest, TheShippedScheduleOpensEachSaleAgainInALaterYear) {
    struct Case {
        int type;
        const char* button;
        const char* scene;
    };
    const Case cases[] = {
        {16, "BtnBlackMarket", BlackMarketScene::SCENE_NAME},
        {31, "BtnBlackFriday", BlackFridayEventScene::SCENE_NAME},
        {47, "BtnFlashSale", FlashSaleScene::SCENE_NAME},
        {33, "BtnZerovorPreLaunch", ZerovorPreLaunchEventScene::SCENE_NAME},
        {34, "BtnZerovorLaunch", ZerovorLaunchEventScene::SCENE_NAME},
        {49, "BtnSpecialOffer", SpecialOfferScene::SCENE_NAME},
        {54, "BtnCrystalSale", CrystalSaleScene::SCENE_NAME},
    };
    const int64_t from = eventstest::Utc("2029-01-01T12:00:00Z");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::vector<Entry> runs = eventstest::ShippedRuns(c.type);
        ASSERT_FALSE(runs.empty()) << "the shipped schedule lists it";
        int64_t date = 0;
        // Steps through 365 days from noon on 1 January, which is all of 2029 as it is not a leap
        // year. The result points into runs, so that vector has to stay alive while the entry is
        // in use.
        const Entry* on = eventstest::FirstDayRunning(runs, from, 365, &date);
        ASSERT_NE(on, nullptr) << "no day of the year runs it";
        // The event service is a single instance that outlives each case's game, so its update
        // flag is cleared before the next game starts.
        EventService::Instance().IsUpdateEvent = false;
        // The fixture's time moves to the day that was found, so the sale starts on a date inside
        // its own window.
        now = date;
        StartSales({*on});
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(Press("WorldMap", std::string("Canvas/Menu/Sales/") + c.button));
        EXPECT_TRUE(Active(c.scene));
        mgr->GoHome();
        Settle();
        // The game is torn down and the application state cleared after each case, so the next
        // sale starts in a new game with nothing left open from this one.
        rt.reset();
        NxApplication::Clear();
    }
}

TEST_F(SalesEventsTest, BlackFridayLimitsHoldPerRunStayApartFromTheFlashSaleAndSurviveAKilledProcess) {
    StartSales({{"bf-1", 31, now - 3600, now + 7 * kDay}, {"fs-1", 47, now - 3600, now + 7 * kDay}});
    SaleBundleRow personal = RowOfType(LocalDataType::BLACK_FRIDAY_BUNDLE, ItemType::BlackFridarPersonal);
    SaleBundleRow gems = nullptr;
    // A limit of exactly 2 is needed: the first purchase leaves the bundle on sale, and the
    // second, made in the other process, uses it up.
    for (const auto& r : Rows(LocalDataType::BLACK_FRIDAY_BUNDLE))
        if (r->GetItemType() == ItemType::BlackFridayLimitedOther && r->LimitTotalNumber() == 2) gems = r;
    ASSERT_TRUE(personal && gems);
    // The personal tab buys through the store and shows as received.
    ASSERT_TRUE(Active(BlackFridayEventScene::SCENE_NAME));
    const float before = Gems();
    ASSERT_TRUE(Press(BlackFridayEventScene::SCENE_NAME, "Canvas/Panel/Personal/BtnBuy"));
    EXPECT_EQ(store->purchases, 1);
    EXPECT_FLOAT_EQ(Gems(), before + 3000);
    EXPECT_TRUE(BlackFriday().IsPurchasedBundle(*personal));
    EXPECT_FALSE(BlackFriday().CanPurchaseBundle(*personal));
    CloseTop();
    EXPECT_FALSE(Press(BlackFridayEventScene::SCENE_NAME, "Canvas/Panel/Personal/BtnBuy")) << "bought out: the button is off";
    // Calls the handler behind the disabled button, to show that the limit is kept by the purchase
    // code too and not only by the look of the button.
    Ctrl<BlackFridayEventScene>(BlackFridayEventScene::SCENE_NAME)->personal->OnClickBuyBtn();
    EXPECT_EQ(store->purchases, 1) << "bought out: nothing is sold";
    EXPECT_EQ(FlashSale().bundleData().bundles.size(), 0u) << "the flash sale keeps its own counts";
    // A limit of 2: once in this process, once in a process killed right after its purchase.
    ASSERT_TRUE(Press(BlackFridayEventScene::SCENE_NAME, "Canvas/Panel/Tab1"));
    auto* limited = Ctrl<BlackFridayEventScene>(BlackFridayEventScene::SCENE_NAME)->limited.Get();
    limited->HandleOnClick(gems);
    Settle();
    EXPECT_EQ(BlackFriday().NumberPurchasedBundle(*gems), 1);
    // The store is closed before the fork so that the two processes do not share one open store.
    // The child opens its own, and the parent opens it again only once the child is dead.
    CloseStore();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        OpenStore();
        limited->HandleOnClick(gems);
        // SIGKILL runs no destructors and no exit handlers, so what remains is only what the
        // purchase itself had saved. The exit after it is reached only if the signal fails, and
        // the parent's check of the status would then fail.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    OpenStore();
    // The child bought in its own copy of the memory, so the parent still counts 1. Dropping the
    // user and loading it again means the 2 expected below can come only from the saved data.
    BaseUser::ResetInstance();
    BaseUser::Instance().LoadData();
    EXPECT_EQ(BlackFriday().NumberPurchasedBundle(*gems), 2);
    EXPECT_TRUE(BlackFriday().IsPurchasedBundle(*gems));
    EXPECT_TRUE(BlackFriday().IsPurchasedBundle(*personal));
    // The child's purchase never reached this counter, which is memory of the parent, so the value
    // is noted here and compared instead of a fixed number.
    const int purchases = store->purchases;
    // The tab was filled before the user was reloaded, so it reads its data again before the next
    // click.
    limited->LoadData();
    limited->HandleOnClick(gems);
    EXPECT_EQ(store->purchases, purchases) << "bought out after the restart too";
    // A new run of the sale (a new server id) sells them again.
    ASSERT_TRUE(Apply({{"bf-2", 31, now - 60, now + 7 * kDay}, {"fs-1", 47, now - 3600, now + 7 * kDay}}));
    EXPECT_TRUE(BlackFriday().CanPurchaseBundle(*gems));
    EXPECT_TRUE(BlackFriday().CanPurchaseBundle(*personal));
}

TEST_F(SalesEventsTest, ALimitedRowShowsOwnedForAHeroTheBuyerAlreadyHasAndOrdersBuyableFirst) {
    // The hero is unlocked through the callback given to StartSales and not after it, so the row
    // finds the hero already owned when the sale's screen is filled.
    StartSales({{"bf-1", 31, now - 3600, now + 7 * kDay}}, 50, [] { BaseUser::Instance().InfoData().GetHeroItem(6)->SetUnlock(true); });
    ASSERT_TRUE(Press(BlackFridayEventScene::SCENE_NAME, "Canvas/Panel/Tab1"));
    auto* limited = Ctrl<BlackFridayEventScene>(BlackFridayEventScene::SCENE_NAME)->limited.Get();
    ASSERT_TRUE(limited->itemUI.Get());
    auto* row = limited->itemUI->heroItemUI.Get();
    ASSERT_EQ(row->shown.size(), 2u);
    EXPECT_EQ(row->shown[0]->GetItem(0)->Id(), 9) << "the hero still for sale comes first";
    EXPECT_EQ(row->shown[1]->GetItem(0)->Id(), 6);
    // Each bundle is a shop-row view; the owned hero's store button is named owned and does nothing.
    auto* owned = dynamic_cast<ItemViewShopItemUI*>(row->itemsUI[1]->itemViewUI.Get());
    ASSERT_TRUE(owned && owned->buyButtonUI.Get());
    EXPECT_EQ(owned->buyButtonUI->GetNameLabel(), LocalizeUtils::GetText("shop/owned"));
    EXPECT_FALSE(owned->buyButtonUI->btn->interactable());
    auto* forSale = dynamic_cast<ItemViewShopItemUI*>(row->itemsUI[0]->itemViewUI.Get());
    ASSERT_TRUE(forSale && forSale->buyButtonUI.Get());
    EXPECT_TRUE(forSale->buyButtonUI->btn->interactable());
    EXPECT_EQ(forSale->buyButtonUI->GetNameLabel(), row->shown[0]->GetLocalPrice());
    EXPECT_FALSE(row->itemsUI[3]->gameObject()->activeSelf()) << "two bundles, four views: the last ones hidden";
    // A press on the owned one buys nothing; on the other one it goes to the store.
    const int purchases = store->purchases;
    // The click handler is called directly, past the disabled button, so the refusal has to come
    // from the handler itself.
    row->itemsUI[1]->OnClickBtn();
    EXPECT_EQ(store->purchases, purchases);
    row->itemsUI[0]->OnClickBtn();
    Settle();
    EXPECT_EQ(store->purchases, purchases + 1);
    EXPECT_EQ(SaleOffPercent(*row->shown[0]), 66);
}

TEST_F(SalesEventsTest, TheLaunchBundlesHeroChoiceGrantsExactlyTheHeroesPicked) {
    StartSales({{"zl-1", 34, now - 3600, now + 7 * kDay}});
    ASSERT_TRUE(Active(ZerovorLaunchEventScene::SCENE_NAME));
    SaleBundleRow choice = nullptr;
    // Looks for the bundle that has a hero choice in it; with more than one, the last in table
    // order would be taken.
    for (const auto& r : Rows(LocalDataType::ZEROVOR_LAUNCH))
        if (DataUtils::FindZerovorLaunchSelectedHero(*r)) choice = r;
    ASSERT_TRUE(choice);
    ASSERT_TRUE(Press(ZerovorLaunchEventScene::SCENE_NAME, "Canvas/Panel/Bundle" + std::to_string(choice->Id()) + "/BtnBuy"));
    ASSERT_TRUE(Active(ZerovorLaunchSelectHeroScene::SCENE_NAME));
    auto* pick = Ctrl<ZerovorLaunchSelectHeroScene>(ZerovorLaunchSelectHeroScene::SCENE_NAME);
    // This is how many heroes have to be picked, not how many are: it is 2 before the first
    // toggle, and the buy button turns on only after two heroes are toggled.
    EXPECT_EQ(pick->numberSelected, 2);
    EXPECT_FALSE(pick->buyBtnUI->interactable());
    ASSERT_GE(pick->candidates.size(), 2u);
    const int a = pick->candidates[0], b = pick->candidates[1];
    pick->ToggleHero(a);
    pick->ToggleHero(b);
    EXPECT_TRUE(pick->buyBtnUI->interactable());
    pick->OnClickBuyBtn();
    rt->RunFrames(40);
    Settle();
    auto& info = BaseUser::Instance().InfoData();
    EXPECT_TRUE(info.CheckUnlockHero(a));
    EXPECT_TRUE(info.CheckUnlockHero(b));
    // Hero 12 has to arrive together with the two picks, while the loop after it makes sure that
    // no candidate left unpicked was unlocked with them.
    EXPECT_TRUE(info.CheckUnlockHero(12));
    for (int other : pick->candidates) {
        if (other == a || other == b) continue;
        EXPECT_FALSE(info.CheckUnlockHero(other)) << other;
    }
    // Zerovor owned: both sales leave the world map.
    SalesWorldMap::UpdateButtons();
    EXPECT_FALSE(Widget("WorldMap", "Canvas/Menu/Sales/BtnZerovorLaunch")->activeSelf());
}

TEST_F(SalesEventsTest, TheCrystalTabListsTheSalePacksOnlyWhileTheCrystalSaleIsOpen) {
    StartSales({{"cs-1", 54, now - 3600, now + 7 * kDay}});
    auto ids = [] {
        // The tab's rows come as a base type and the cast is unchecked, so this holds only as long
        // as tab 1 contains nothing but ShopItemData rows.
        std::vector<std::string> out;
        for (const auto& r : ShopScene::RowsOfTab(1)) out.push_back(static_cast<const ShopItemData&>(*r).productID());
        return out;
    };
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // sale pack gives 0, while "gw.crystal_0" gives npos.
    for (const std::string& id : ids()) EXPECT_EQ(id.rfind("gw.crystal_sale_", 0), 0u) << id;
    // The function returns the condition as a callable, hence the second pair of parentheses that
    // evaluates it. Each call reads the state at that moment, so it turns false once the schedule
    // is empty.
    EXPECT_TRUE(ShopScene::CrystalSaleOpen()());
    EXPECT_FALSE(ShopScene::SpecialOfferOpen()());
    ASSERT_TRUE(Apply({}));
    EXPECT_FALSE(ShopScene::CrystalSaleOpen()());
    for (const std::string& id : ids()) EXPECT_EQ(id.rfind("gw.crystal_sale_", 0), std::string::npos) << id;
}

TEST_F(SalesEventsTest, ACrystalPackBoughtDuringTheSpecialOfferCarriesTheOffersBonusWhateverTheServersRatio) {
    // The server's ratio is 30, but the bonus expected below is 0.5 of the pack: a pack of 100
    // would gain 50, not 30. The ratio is only what the offer displays.
    StartSales({{"so-1", 49, now - 3600, now + 7 * kDay}}, 30);
    // Two managers share a name: the global one finds the product and its table row, and the one
    // in Shop grants the purchase.
    const auto* product = ::IAPManager::Instance().Find("gw.crystal_0");
    ASSERT_TRUE(product && product->row);
    const ShopItemData& row = *product->row;
    // What the pack gives without the offer, with the first-purchase bonus included because this
    // player has not bought the pack yet.
    const int plain = row.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop), int(VipBuffType::BonusFirstByShop)}).Quantity;
    const float before = BaseUser::Instance().MoneyData().Crystal();
    // Grants the pack directly, without the store's purchase flow, so the change in crystals is
    // the pack and its bonuses alone.
    Shop::IAPManager::Instance().SaveIAPData("gw.crystal_0", std::function<void()>{});
    // The VIP table's special-offer row: half the pack again.
    EXPECT_NEAR(BaseUser::Instance().MoneyData().Crystal() - before, plain + row.Quantity() * 0.5f, 1.0f);
    ASSERT_TRUE(Apply({}));
    const float after = BaseUser::Instance().MoneyData().Crystal();
    Shop::IAPManager::Instance().SaveIAPData("gw.crystal_0", std::function<void()>{});
    // The first-purchase bonus is left out this time, since the purchase above used it up. Keeping
    // it in would expect too much for the second pack.
    const int later = row.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop)}).Quantity;
    EXPECT_NEAR(BaseUser::Instance().MoneyData().Crystal() - after, later, 1.0f) << "the offer over: no bonus";
}

TEST_F(SalesEventsTest, TheFourTowersOfferSellsOnlyWhileNoPurpleTowerIsOwned) {
    StartSales({});
    // The bundle chooser keeps its state outside the player's data, so it is reset to keep an
    // earlier choice from deciding what this offer shows.
    BundleChooser::Reset();
    // With an empty schedule no sale brings this scene up, so the test opens it itself.
    mgr->PopUp(BuyFourTowerPurpleScene::SCENE_NAME);
    Settle();
    ASSERT_TRUE(Active(BuyFourTowerPurpleScene::SCENE_NAME));
    auto* offer = Ctrl<BuyFourTowerPurpleScene>(BuyFourTowerPurpleScene::SCENE_NAME);
    ASSERT_TRUE(offer->localData);
    EXPECT_TRUE(offer->stateReceiveButtonUI->interactable());
    // Bought: the four towers unlocked, the button hidden.
    offer->OnClickBuy();
    Settle();
    ShopData& shop = BaseUser::Instance().ShopData();
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(shop.CheckUnlockTowerPurple(t)) << t;
    EXPECT_FALSE(offer->stateReceiveButtonUI->gameObject()->activeSelf());
    const int purchases = store->purchases;
    // The button is hidden by now, so the handler is called directly: it has to notice the owned
    // towers itself and answer with the notice.
    offer->OnClickBuy();
    Settle();
    EXPECT_EQ(store->purchases, purchases) << "a tower owned: the notice, no purchase";
    EXPECT_TRUE(Active("NotifyPopupScene"));
}

} // namespace
} // namespace salestest
