// The rules the festival, Valentines and Halloween views carry, reached from the world map: a
// calendar day is claimed once from its cell and only once earned, a bonus is claimed or only
// previewed, a free shop row shows its countdown until the day rolls over, a bought-out heart
// row turns to its sold-out face, and a Halloween sale row shows its percent and regular price.
#include <cmath>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/seasonal/autumn/AutumnFestivalViews.h"
#include "liveops/seasonal/halloween/HalloweenViews.h"
#include "liveops/seasonal/valentines/ValentinesViews.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/Store.h"
#include "liveops/seasonal/SeasonalViews.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

class SeasonalViewsTest : public SeasonalTest {
public:
    // The event's window from its world-map button, on the tab given, with the notices that
    // opened by themselves read.
    void OpenTab(const std::string& button, const std::string& scene, int tab) {
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/" + button));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); }));
        CloseAll();
        ASSERT_TRUE(Press(scene, "Canvas/Panel/Tabs/Tab" + std::to_string(tab)));
        CloseAll();
    }
    void CloseAll() {
        for (int k = 0; k < 3 && !mgr->PopUpStack().empty(); ++k) {
            mgr->Close();
            Settle();
        }
    }
    template <class C>
    C* View(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        return o ? o->GetComponent<C>() : nullptr;
    }
    bool GiftPopup() { return mgr->IsSceneActive("RewardGiftPopupScene"); }
    static bool On(const engine::Ref<engine::Object>& o) { return o.Get() && o->activeSelf(); }
};

// Approves every purchase and delivers it through the game's delivery.
class ApprovingStore : public Shop::IStore {
public:
    int purchases = 0;
    std::string Name() const override { return "approving"; }
    bool IsReadyToSell() const override { return true; }
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        ++purchases;
        LocalData::GiftList items = Shop::IAPManager::Instance().SaveIAPData(productId, std::function<void()>{});
        if (done) done(true, items);
    }
};

// The one-bundle pages of the festival and of Valentines: bought once from the page's button,
// then shown bought, and a second press reaches no store.
TEST_F(SeasonalViewsTest, ABundlePageSellsItsBundleOnceAndThenShowsItBought) {
    StartSeasonal(AllSeasonal(kT0));
    auto store = std::make_shared<ApprovingStore>();
    Shop::Store::Set(store);
    struct Case {
        const char* button;
        const char* scene;
        int tab;
        std::function<int()> bought;
    };
    const Case cases[] = {
        {"BtnAutumn", "AutumnFestivalScene", 0, [] { return Autumn::Record().numberBuyRabbitBundle; }},
        {"BtnAutumn", "AutumnFestivalScene", 1, [] { return Autumn::Record().numberBuyMoonBundle; }},
        {"BtnValentines", "Valentines", 0, [] { return Valentines::Record()._numberBuyDarkLoveBundle; }},
        {"BtnValentines", "Valentines", 1, [] { return Valentines::Record()._numberBuyDemonAngelBundle; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " tab " + std::to_string(c.tab));
        OpenTab(c.button, c.scene, c.tab);
        const std::string page = "Canvas/Panel/Contents/Content" + std::to_string(c.tab) + "/Bundle";
        auto* ui = View<SeasonalBundleUI>(c.scene, page);
        ASSERT_TRUE(ui);
        EXPECT_FALSE(ui->giftLb->text().empty());
        EXPECT_TRUE(ui->buyButtonUI->btn->interactable());
        const int purchases = store->purchases;
        ASSERT_TRUE(Press(c.scene, page + "/BuyButtonUI"));
        EXPECT_TRUE(GiftPopup());
        CloseAll();
        EXPECT_EQ(c.bought(), 1);
        EXPECT_EQ(store->purchases, purchases + 1);
        EXPECT_FALSE(ui->buyButtonUI->btn->interactable());
        EXPECT_EQ(ui->buyButtonUI->GetNameLabel(), LocalizeUtils::GetText("button/reward_video_received"));
        EXPECT_FALSE(Press(c.scene, page + "/BuyButtonUI"));
        ui->onBuy();
        EXPECT_EQ(store->purchases, purchases + 1);
        EXPECT_EQ(c.bought(), 1);
        mgr->GoHome();
        Settle();
    }
    // Counted in the saved records.
    Reload();
    EXPECT_EQ(Autumn::Record().numberBuyRabbitBundle, 1);
    EXPECT_EQ(Valentines::Record()._numberBuyDemonAngelBundle, 1);
    Shop::Store::Set(nullptr);
}

TEST_F(SeasonalViewsTest, AValentinesCalendarDayIsClaimedOnceFromItsCellAndOnlyOnceCheckedIn) {
    StartSeasonal(Schedule(43, kT0));
    const std::string scene = "Valentines";
    OpenTab("BtnValentines", scene, 2);
    auto* day0 = View<ValentinesDailyLoginItemView>(scene, "Canvas/Panel/Contents/Content2/Day0");
    auto* day1 = View<ValentinesDailyLoginItemView>(scene, "Canvas/Panel/Contents/Content2/Day1");
    ASSERT_TRUE(day0 && day1);
    EXPECT_EQ(day0->titleLb->text(), LocalizeUtils::GetFormattedText("gameplay/format_day", LocalizeUtils::GetText("default/day_name"), 1));
    EXPECT_TRUE(day0->canReceive) << "the opening of the tab checked in";
    EXPECT_FALSE(day1->canReceive);
    EXPECT_FALSE(day1->claimButtonUI->btn->interactable());
    const int hearts = Valentines::Record().Heart();
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content2/Day0/ClaimButtonUI"));
    EXPECT_TRUE(GiftPopup());
    CloseAll();
    EXPECT_EQ(Valentines::Record().Heart(), hearts + 5);
    EXPECT_TRUE(day0->isReceived);
    EXPECT_FALSE(day0->claimButtonUI->btn->interactable());
    EXPECT_EQ(day0->claimButtonUI->GetNameLabel(), LocalizeUtils::GetText("button/reward_video_received"));
    // A second tap (the cell's own state) and a tap on a day not yet earned pay nothing.
    day0->OnClickClaim();
    day1->OnClickClaim();
    EXPECT_FALSE(GiftPopup());
    EXPECT_EQ(Valentines::Record().Heart(), hearts + 5);
    // Reopened on a later day: one more check-in, and the second day can be claimed.
    mgr->GoHome();
    Settle();
    Advance(2 * kDay);
    OpenTab("BtnValentines", scene, 2);
    day1 = View<ValentinesDailyLoginItemView>(scene, "Canvas/Panel/Contents/Content2/Day1");
    EXPECT_TRUE(day1->canReceive && !day1->isReceived);
    EXPECT_FALSE(View<ValentinesDailyLoginItemView>(scene, "Canvas/Panel/Contents/Content2/Day2")->canReceive);
}

TEST_F(SeasonalViewsTest, AHeartRowBoughtToItsLimitShowsSoldOutAndAnUnlimitedOneStaysOnSale) {
    StartSeasonal(Schedule(43, kT0));
    Give(int(ItemType::VALENTINES_HEART), 100);
    const std::string scene = "Valentines";
    OpenTab("BtnValentines", scene, 3);
    auto cell = [&](int i) {
        auto* v = View<ItemViewUI>(scene, "Canvas/Panel/Contents/Content3/ShopItem" + std::to_string(i));
        return v ? dynamic_cast<ValentinesItemViewShopItemUI*>(v->itemViewUI.Get()) : nullptr;
    };
    ASSERT_TRUE(cell(2) && cell(1));
    EXPECT_TRUE(cell(2)->spentItemUI->gameObject()->activeSelf()) << "the heart price on the buy button";
    EXPECT_EQ(cell(2)->buyButtonUI->GetNameLabel(), "");
    // A button that can be pressed wears a colour; one that cannot stays grey.
    auto coloured = [](ValentinesItemViewShopItemUI* c) {
        const engine::Color f = c->buyButtonUI->gameObject()->GetComponent<engine::ui::Image>()->color();
        return std::abs(f.r - f.g) > 0.1f || std::abs(f.g - f.b) > 0.1f;
    };
    ASSERT_TRUE(cell(2)->buyButtonUI->btn->interactable());
    EXPECT_TRUE(coloured(cell(2))) << "a pressable buy button looks pressable";
    // The row sold for money likewise.
    for (int i = 0; i < 6; ++i)
        if (ValentinesItemViewShopItemUI* c = cell(i); c && c->gameObject()->activeInHierarchy() && c->buyButtonUI->btn->interactable()) {
            EXPECT_TRUE(coloured(c)) << "row " << i;
        }
    EXPECT_FALSE(View<ItemViewUI>(scene, "Canvas/Panel/Contents/Content3/ShopItem5")->gameObject()->activeSelf())
        << "views beyond the rows are hidden";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content3/ShopItem2")) << i;
        CloseAll();
    }
    EXPECT_EQ(Valentines::Record().Heart(), 40);
    ValentinesItemViewShopItemUI* soldOut = cell(2);
    EXPECT_EQ(soldOut->buyButtonUI->GetNameLabel(), LocalizeUtils::GetText("reward/greatwar_soldout"));
    EXPECT_FALSE(soldOut->buyButtonUI->btn->interactable());
    EXPECT_FALSE(coloured(soldOut));
    EXPECT_FALSE(soldOut->spentItemUI->gameObject()->activeSelf());
    // The fourth tap buys nothing.
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content3/ShopItem2"));
    EXPECT_FALSE(GiftPopup());
    EXPECT_EQ(Valentines::Record().Heart(), 40);
    // The 5-heart row has no limit: eight buys later it is still for sale.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content3/ShopItem1")) << i;
        CloseAll();
    }
    EXPECT_EQ(Valentines::Record().Heart(), 0);
    EXPECT_EQ(cell(1)->limitedLb->text(), LocalizeUtils::GetText("event/valentine_unlimited"));
    EXPECT_NE(cell(1)->buyButtonUI->GetNameLabel(), LocalizeUtils::GetText("reward/greatwar_soldout"));
    EXPECT_FALSE(cell(1)->buyButtonUI->btn->interactable()) << "not affordable now";
    EXPECT_FALSE(coloured(cell(1)));
}

TEST_F(SeasonalViewsTest, ALanternBonusIsClaimedFromItsViewOnceAndPreviewedBeforeItIsReached) {
    StartSeasonal(Schedule(21, kT0));
    Autumn::Record().numberLanternOpened = 10;
    const std::string scene = "AutumnFestivalScene";
    OpenTab("BtnAutumn", scene, 2);
    engine::Object* panel = Widget(scene, "Canvas/Panel/Contents/Content2/BonusPanel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf()) << "hidden until its button opens it";
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content2/Cycle/BtnBonus"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Widget(scene, "Canvas/Panel/Contents/Content2/Cycle/BtnBonus/Badge")->activeSelf());
    auto* first = View<AutumnFestivalBonusItemUI>(scene, "Canvas/Panel/Contents/Content2/BonusPanel/Bonus0");
    auto* second = View<AutumnFestivalBonusItemUI>(scene, "Canvas/Panel/Contents/Content2/BonusPanel/Bonus1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->numberLb->text(), "10");
    EXPECT_EQ(second->numberLb->text(), "25");
    EXPECT_TRUE(On(first->marks.canReceive));
    EXPECT_TRUE(On(second->marks.notReceived));
    // Not reached: its gifts are shown, nothing is paid.
    const float gems = Gems();
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content2/BonusPanel/Bonus1"));
    EXPECT_TRUE(GiftPopup());
    CloseAll();
    EXPECT_FALSE(Autumn::Record().IsReceivedBonus(1));
    EXPECT_FLOAT_EQ(Gems(), gems);
    // Reached: claimed once, then shown claimed.
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content2/BonusPanel/Bonus0"));
    CloseAll();
    EXPECT_FLOAT_EQ(Gems(), gems + 100);
    EXPECT_TRUE(On(first->marks.claimed));
    EXPECT_FALSE(On(first->marks.canReceive));
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content2/BonusPanel/Bonus0"));
    CloseAll();
    EXPECT_FLOAT_EQ(Gems(), gems + 100);
    EXPECT_FALSE(Widget(scene, "Canvas/Panel/Contents/Content2/Cycle/BtnBonus/Badge")->activeSelf());
}

TEST_F(SeasonalViewsTest, AFreeShopRowTakenShowsItsCountdownUntilTheDayRollsOver) {
    StartSeasonal(Schedule(21, kT0));
    const std::string scene = "AutumnFestivalScene";
    OpenTab("BtnAutumn", scene, 3);
    auto* free = View<AutumnFestivalShopItemUI>(scene, "Canvas/Panel/Contents/Content3/ShopItem0");
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->canReceive);
    EXPECT_FALSE(On(free->claimedGo));
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content3/ShopItem0"));
    EXPECT_TRUE(GiftPopup());
    CloseAll();
    EXPECT_EQ(Autumn::Record().mooncacke, 3);
    EXPECT_FALSE(free->canReceive);
    EXPECT_TRUE(free->isReceived);
    EXPECT_GT(free->timeRemain, 0) << "a countdown to the end of the day";
    EXPECT_FALSE(On(free->claimedGo)) << "the countdown stands instead of the claimed mark";
    auto* cell = dynamic_cast<ItemViewShopItemUI*>(free->itemViewUI->itemViewUI.Get());
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->timeRemainItemUI->gameObject()->activeSelf());
    // Taken today: the row does not answer a second tap, and its tap pays nothing.
    EXPECT_FALSE(Press(scene, "Canvas/Panel/Contents/Content3/ShopItem0"));
    free->itemViewUI->OnClickBtn();
    EXPECT_FALSE(GiftPopup());
    EXPECT_EQ(Autumn::Record().mooncacke, 3);
    // The mooncake row at 10 is not affordable with 3: its notice, nothing bought.
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content3/ShopItem1"));
    EXPECT_FALSE(GiftPopup());
    CloseAll();
    EXPECT_EQ(Autumn::Record().mooncacke, 3);
    // After the roll-over, back on the world map, it can be taken again.
    mgr->GoHome();
    Settle();
    SetClock(Seasonal::EndOfCalendarDay() + 5);
    Autumn::Record().CheckResetReceiveLanternFree();
    OpenTab("BtnAutumn", scene, 3);
    free = View<AutumnFestivalShopItemUI>(scene, "Canvas/Panel/Contents/Content3/ShopItem0");
    EXPECT_TRUE(free->canReceive);
    EXPECT_EQ(free->timeRemain, 0);
}

// The "next reward in" headings of the Halloween and Valentines calendars tick every second with
// the tab open; once the time has come the tab shows itself again: a new day earned, a new
// countdown.
TEST_F(SeasonalViewsTest, NextRewardCountdownsTickAndTheTabShowsAgainWhenTheyEnd) {
    struct Case {
        const char* name;
        int type;
        const char* button;
        const char* scene;
        int tab;
        const char* key;
        std::function<int64_t()> remain;
        std::function<size_t()> earned;
    };
    const Case cases[] = {
        {"Halloween", 29, "BtnHalloween", "HalloweenEventScene", 1, "event/next_reward_in",
         [] { return Halloween::Record().GetTimeSignInRemain(); }, [] { return size_t(Halloween::Record().numberSignIn); }},
        {"Valentines", 43, "BtnValentines", "Valentines", 2, "event/next_reward_in_green",
         [] { return 86400 - ((Seasonal::Now() % 86400) + 86400) % 86400; }, [] { return Valentines::Record()._dailyLogin.size(); }},
    };
    std::vector<Entry> schedule;
    for (const Case& c : cases) {
        auto one = Schedule(c.type, kT0);
        schedule.insert(schedule.end(), one.begin(), one.end());
    }
    StartSeasonal(schedule);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTab(c.button, c.scene, c.tab);
        engine::ui::Text* header = View<engine::ui::Text>(c.scene, "Canvas/Panel/Header");
        ASSERT_TRUE(header);
        auto shows = [&](int64_t seconds) { return LocalizeUtils::GetFormattedText(c.key, Seasonal::Clock(seconds)); };
        const int64_t start = c.remain();
        ASSERT_GT(start, 10);
        EXPECT_EQ(header->text(), shows(start));
        const size_t earned = c.earned();
        rt->RunFor(2.5);
        const std::string later = header->text();
        EXPECT_TRUE(later == shows(start - 2) || later == shows(start - 3)) << later << " from " << shows(start);
        // The time comes: the tab shows again, the next day earned and a new countdown.
        Advance(c.remain() + 1);
        rt->RunFor(1.5);
        EXPECT_EQ(c.earned(), earned + 1);
        const int64_t next = c.remain();
        EXPECT_GT(next, 10);
        // The label steps on the game clock's seconds, the synced clock runs on beside it.
        const std::string fresh = header->text();
        bool near = false;
        for (int64_t d = -1; d <= 2; ++d) near = near || fresh == shows(next + d);
        EXPECT_TRUE(near) << fresh << " against " << shows(next);
        mgr->GoHome();
        Settle();
    }
}

TEST_F(SeasonalViewsTest, AHalloweenSignInDayIsClaimedFromItsGiftOnceAndOnlyOnceEarned) {
    StartSeasonal(Schedule(29, kT0));
    const std::string scene = "HalloweenEventScene";
    OpenTab("BtnHalloween", scene, 1);
    auto* day0 = View<HalloweenSignInItemUI>(scene, "Canvas/Panel/Contents/Content1/Day0");
    auto* day1 = View<HalloweenSignInItemUI>(scene, "Canvas/Panel/Contents/Content1/Day1");
    ASSERT_TRUE(day0 && day1);
    EXPECT_TRUE(On(day0->marks.canReceive));
    EXPECT_TRUE(On(day1->marks.notReceived));
    const float gems = Gems();
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content1/Day1/GiftItemViewUI"));
    EXPECT_FALSE(GiftPopup()) << "day 2 is not earned yet";
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content1/Day0/GiftItemViewUI"));
    EXPECT_TRUE(GiftPopup());
    CloseAll();
    EXPECT_FLOAT_EQ(Gems(), gems + 30);
    EXPECT_TRUE(On(day0->marks.claimed));
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content1/Day0/GiftItemViewUI"));
    EXPECT_FALSE(GiftPopup());
    EXPECT_FLOAT_EQ(Gems(), gems + 30);
}

TEST_F(SeasonalViewsTest, AHalloweenSaleRowShowsItsPercentAndRegularPriceAndItsWayToPay) {
    StartSeasonal(Schedule(29, kT0));
    const std::string scene = "HalloweenEventScene";
    OpenTab("BtnHalloween", scene, 0);
    auto* store = View<HalloweenShopItemUI>(scene, "Canvas/Panel/Contents/Content0/ShopItem0");
    auto* gems = View<HalloweenShopItemUI>(scene, "Canvas/Panel/Contents/Content0/ShopItem2");
    ASSERT_TRUE(store && gems);
    // 4.99 for 9.99: 50 % off, the regular price the local price's number scaled back.
    EXPECT_EQ(store->saleOffLb->text(), LocalizeUtils::GetFormattedText("event/sale_off", 50));
    EXPECT_EQ(store->regularPriceLb->text(), LocalizeUtils::GetFormattedText("event/halloween_reg_price", "$9.99"));
    EXPECT_TRUE(store->purchaseButtonUI->gameObject()->activeSelf());
    EXPECT_EQ(store->purchaseButtonUI->GetNameLabel(), store->data->GetLocalPrice());
    EXPECT_FALSE(On(store->buyGo));
    EXPECT_FALSE(On(store->ownedGo));
    // The gem row: its price and buy button, no store button; 300 gems buy it once.
    EXPECT_FALSE(gems->purchaseButtonUI->gameObject()->activeSelf());
    EXPECT_TRUE(On(gems->buyGo));
    BaseUser::Instance().MoneyData().SetGem(300);
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content0/ShopItem2/Buy/BuyButtonUI"));
    EXPECT_TRUE(GiftPopup());
    CloseAll();
    EXPECT_FLOAT_EQ(Gems(), 0);
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Contents/Content0/ShopItem2/Buy/BuyButtonUI"));
    EXPECT_FALSE(GiftPopup()) << "not affordable: its notice, nothing bought";
    CloseAll();
    EXPECT_FLOAT_EQ(Gems(), 0);
}

} // namespace
} // namespace seasonaltest
