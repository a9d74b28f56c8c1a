// The seven-day bundles as a player meets them: the mini gifts' rows with their opening
// countdown, buy button and received state; the winning-start choice with its two hero portraits
// and six rune slots; and the screen walked to from the world map in a real window.
#include "data/shop/SaleBundleItemData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "state/shop/DataUtils.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/sevenday/SevenDayBundleControllers.h"
#include "liveops/events/sevenday/SevenDayScene.h"
#include "liveops/events/sevenday/SevenDayTabControllers.h"
#include "liveops/events/sevenday/SevenDayViews.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/Store.h"
#include "state/shop/ShopData.h"
#include "tests/liveops/events/EventWindowRun.h"

namespace eventstest {
namespace {

// A store that approves at once: it counts the request, lets IAPManager deliver the product, then
// reports success, all before Purchase returns. A test can therefore check the outcome without
// waiting for a store's answer.
class ApprovingStore : public Shop::IStore {
public:
    // Counts requests that reach the store, so a tap refused earlier by the screen leaves it
    // unchanged.
    int purchases = 0;
    std::string Name() const override { return "approving"; }
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        ++purchases;
        // Delivery comes before the callback, so whatever the screen redraws in its callback is
        // read after SaveIAPData has run.
        LocalData::GiftList items = Shop::IAPManager::Instance().SaveIAPData(productId);
        // The callback may be empty, and calling an empty std::function would throw.
        if (done) done(true, items);
    }
};

const std::string kScene = SevenDayEventScene::SCENE_NAME;
const std::string kPopup = SelectGiftWinningBundleScene::SCENE_NAME;

// Fixture that plays the screen through its widgets. It owns the store by shared pointer, so the
// purchase count stays readable for the whole test.
class SevenDayViewsTest : public EventWindowRun {
public:
    std::shared_ptr<ApprovingStore> store = std::make_shared<ApprovingStore>();
    // The store is set globally; it is taken out before the base tears down, so the next test does
    // not inherit it.
    void TearDown() override {
        Shop::Store::Set(nullptr);
        EventWindowRun::TearDown();
    }
    // Goes from a fresh start to the open seven-day screen through the world map's own button. It
    // returns void because the ASSERT macros need that.
    void OpenScreen() {
        StartOnWorldMap({});
        Shop::Store::Set(store);
        ASSERT_TRUE(SevenDay::IsOpen());
        WorldMapEvents::updateBadges();
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnSevenDay"));
        // Being active is not enough: the manager must also be idle, or the next press could fall
        // into the scene change.
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kScene) && !mgr->IsBusy(); }));
    }
    // Finds mini row k by its path on each call and gives null when the widget or its component is
    // missing, so callers check the result before use.
    SevenDayShopItemUI* Mini(int k) {
        engine::Object* o = Widget(kScene, "Canvas/Panel/Contents/Content2/Bundle" + std::to_string(k));
        return o ? o->GetComponent<SevenDayShopItemUI>() : nullptr;
    }
};

// The sign-in tab is its controller: a claimed day fills the progress bar by a seventh, the labels
// along the bar name their days; the quest tab is its own controller with a button a day.
TEST_F(SevenDayViewsTest, TheSignInBarFillsByTheDaysClaimedAndEachTabIsItsController) {
    OpenScreen();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab0"));
    auto* signIn = Widget(kScene, "Canvas/Panel/Contents/Content0")->GetComponent<SevenDaySignInController>();
    ASSERT_TRUE(signIn);
    // The loop below indexes the labels by the position of the day, so both lists must have the
    // same length first.
    ASSERT_EQ(signIn->_dayTexts.size(), signIn->_days.size());
    for (size_t k = 0; k < signIn->_days.size(); ++k)
        EXPECT_EQ(signIn->_dayTexts[k]->text(),
                  LocalizeUtils::GetFormattedText("gameplay/format_day", LocalizeUtils::GetText("default/day_name"), signIn->_days[k]));
    EXPECT_FLOAT_EQ(signIn->processValueUI->fillAmount(), 0.0f);
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Contents/Content0/Day0/BtnClaim"));
    // Closes any popup the claim raised, then lets frames run, so the checks read the screen after
    // its refresh.
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_EQ(SevenDay::SignIn().GetNumberReceived(), 1);
    // One claimed day of seven: 1 / 7, about 0.143, up from 0 before the claim.
    EXPECT_FLOAT_EQ(signIn->processValueUI->fillAmount(), 1.0f / 7.0f);
    EXPECT_FALSE(Widget(kScene, "Canvas/Panel/Contents/Content0/Day0/BtnClaim")->activeSelf()) << "claimed once";

    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab1"));
    auto* quests = Widget(kScene, "Canvas/Panel/Contents/Content1")->GetComponent<SevenDayQuestController>();
    ASSERT_TRUE(quests);
    // The scene's own reference and the widget found by path must be one and the same controller.
    EXPECT_EQ(Ctrl<SevenDayEventScene>(kScene)->quests.Get(), quests);
    EXPECT_EQ(quests->buttonsUI.size(), size_t(7));
}

TEST_F(SevenDayViewsTest, AMiniGiftOpensOnItsDayAndShowsItsReceivedStateOnceBought) {
    OpenScreen();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab2"));
    SevenDayMiniBundleEventData& bundles = SevenDay::Bundles();
    const auto rows = SevenDay::MiniGiftRows();
    ASSERT_GE(rows.size(), 2u);
    // Picks the first row open on day 0 and the first that opens later; -1 means not found yet.
    // With opening days 0, 2 and 3, today becomes 0 and later becomes 1.
    int today = -1, later = -1;
    for (int k = 0; k < int(rows.size()) && k < SevenDayEventScene::MINI_ROWS; ++k) {
        // The field holds a programme day here, not a time: 0 is the start day.
        const int open = int(rows[size_t(k)]->TimeResetNextBuy());
        if (open == 0 && today < 0) today = k;
        if (open > 0 && later < 0) later = k;
    }
    ASSERT_GE(today, 0);
    ASSERT_GE(later, 0);
    SevenDayShopItemUI* soon = Mini(later);
    // Compares addresses: widget k must show table row k itself, which lets the test use one index
    // for both.
    ASSERT_TRUE(soon && soon->Data() == rows[size_t(later)]);
    EXPECT_FALSE(soon->buyBtn->btn->interactable()) << "not before its day";
    EXPECT_TRUE(soon->timeOpenUI->gameObject()->activeSelf());
    EXPECT_EQ(soon->timeOpenUI->timeRemain, bundles.TimeWillOpen(rows[size_t(later)]->TimeResetNextBuy())) << "the countdown to its day";
    EXPECT_GT(soon->timeOpenUI->timeRemain, 0);
    EXPECT_EQ(soon->pricePreviouslb->text(), DataUtils::ChangeNumberInPriceLocal(*rows[size_t(later)]));
    SevenDayShopItemUI* now = Mini(today);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->buyBtn->btn->interactable());
    EXPECT_EQ(now->buyBtn->GetNameLabel(), rows[size_t(today)]->GetLocalPrice());
    EXPECT_EQ(now->gifts.size(), rows[size_t(today)]->GetRawGiftsItemsData().size());
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Contents/Content2/Bundle" + std::to_string(today) + "/BtnBuy"));
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_EQ(store->purchases, 1);
    // Looked up again, so the checks do not rest on a row widget from before the purchase.
    now = Mini(today);
    EXPECT_TRUE(bundles.CheckReceived(rows[size_t(today)]->Id()));
    EXPECT_FALSE(now->buyBtn->btn->interactable()) << "bought up to its limit";
    EXPECT_EQ(now->buyBtn->GetNameLabel(), LocalizeUtils::GetText("button/reward_video_received"));
    EXPECT_FALSE(now->timeOpenUI->gameObject()->activeSelf()) << "a received gift has no countdown";
    // A gift's details: the text of its kind, nothing outside the gifts.
    EXPECT_EQ(now->GetDescription(99), "");
    const LocalData::GiftItem& g = now->gifts.front();
    // The text key is built from the gift's type and id: type 2 with id 5 would give
    // event/details_item_2_5.
    EXPECT_EQ(now->GetDescription(0),
              LocalizeUtils::GetText("event/details_item_" + std::to_string(g.Type) + "_" + std::to_string(g.Id)));
}

// Walks one choice through its states: a hero switched, five runes refused, the popup closed and
// reopened, a sixth rune added, a slot emptied and refilled, then the purchase spread over two
// frames.
TEST_F(SevenDayViewsTest, TheWinningChoiceNeedsAHeroAndEverySlotBeforeItBuys) {
    OpenScreen();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab3"));
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Contents/Content3/BtnBuy"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kPopup) && !mgr->IsBusy(); }));
    auto* popup = Ctrl<SelectGiftWinningBundleScene>(kPopup);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->heroSelectItemsUI.size(), 2u);
    SevenDaySelectHeroItemUI* first = popup->heroSelectItemsUI[0].Get();
    SevenDaySelectHeroItemUI* second = popup->heroSelectItemsUI[1].Get();
    EXPECT_EQ(first->HeroId, 9);
    EXPECT_EQ(second->HeroId, 10);
    EXPECT_TRUE(first->selectGo->activeSelf()) << "the first hero is chosen when the popup opens";
    EXPECT_FALSE(second->selectGo->activeSelf());
    EXPECT_EQ(first->img->sprite(), PathUtils::HeroLargeIcon(9, 0));
    ASSERT_TRUE(Press(kPopup, "Canvas/Panel/Heroes/Hero1"));
    EXPECT_EQ(popup->heroId, 10);
    EXPECT_TRUE(second->selectGo->activeSelf()) << "the mark moves";
    EXPECT_FALSE(first->selectGo->activeSelf());
    // Offers 0 to 4 fill five slots in turn, leaving the last one, index 5, empty.
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(Press(kPopup, "Canvas/Panel/Offers/Offer" + std::to_string(k)));
    ASSERT_TRUE(Press(kPopup, "Canvas/Panel/BtnBuy"));
    EXPECT_EQ(store->purchases, 0) << "five of six runes: the instruction instead";
    mgr->CloseAllPopUp();
    Settle();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Contents/Content3/BtnBuy"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kPopup) && !mgr->IsBusy(); }));
    // Fetched again because the popup was closed and reopened; the earlier pointer may belong to
    // the closed one.
    popup = Ctrl<SelectGiftWinningBundleScene>(kPopup);
    // The five picks made before closing are still there after reopening.
    ASSERT_EQ(popup->runeSelected.size(), 5u) << "the choice lives in the popup";
    ASSERT_TRUE(Press(kPopup, "Canvas/Panel/Offers/Offer0")) << "a rune already chosen fills the last slot";
    // -1 means that no slot is empty.
    ASSERT_EQ(popup->GetEmptySlot(), -1);
    const auto before = popup->runeSelected;
    // The result of the press is ignored on purpose: what matters is that the selection stays
    // equal to the copy taken before it.
    Press(kPopup, "Canvas/Panel/Offers/Offer3");
    EXPECT_EQ(popup->runeSelected, before) << "all slots full: nothing happens";
    ASSERT_TRUE(Press(kPopup, "Canvas/Panel/Slots/Slot2"));
    // The other runes keep their places: had they moved up to close the gap, the empty slot would
    // be 5 and not 2.
    EXPECT_EQ(popup->GetEmptySlot(), 2) << "a chosen slot, tapped, is emptied";
    ASSERT_TRUE(Press(kPopup, "Canvas/Panel/Offers/Offer6"));
    // The tap's frame saves the choice; the store is asked on the next frame, once.
    popup->OnClickBtnBuy();
    EXPECT_EQ(store->purchases, 0);
    // One hero and six runes make 7 stored gifts, written before the store is asked.
    EXPECT_EQ(BaseUser::Instance().ShopData().ListGiftsSelectedWinning().size(), 7u);
    // The second tap comes before any frame has run, while the first purchase is still pending.
    popup->OnClickBtnBuy();
    rt->Step();
    EXPECT_EQ(store->purchases, 1) << "a second tap while buying starts no second purchase";
    Settle();
    // Further frames must not bring a late second purchase either.
    EXPECT_EQ(store->purchases, 1);
    EXPECT_TRUE(SevenDay::Bundles().CheckReceivedWinningBundle());
}

// The two large-bundle tabs are contents of their own: each fills itself when its tab is chosen,
// marks its bundle seen, shows its contents, former price and VIP points, and the Endia sword,
// once bought up to its limit, shows its received state.
TEST_F(SevenDayViewsTest, TheLargeBundleTabsShowTheirContentsAndTheEndiaSwordBuysOnce) {
    OpenScreen();
    SevenDayMiniBundleEventData& bundles = SevenDay::Bundles();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab3"));
    auto* winning = Widget(kScene, "Canvas/Panel/Contents/Content3")->GetComponent<SevenDayWinningStartController>();
    ASSERT_TRUE(winning);
    const SaleBundleItemData* row = SevenDay::LargeBundle(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(winning->localData, row);
    EXPECT_EQ(winning->index, int(SevenDayEventScene::TAB_WINNING));
    EXPECT_TRUE(winning->buttonUI->btn->interactable());
    EXPECT_EQ(winning->buttonUI->GetNameLabel(), row->GetLocalPrice());
    EXPECT_EQ(winning->textPreviousLb->text(), DataUtils::ChangeNumberInPriceLocal(*row));
    const std::string contents = winning->giftDescriptionLb->text();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with a dash and a space.
    EXPECT_EQ(contents.rfind("- ", 0), 0u) << contents;
    // The text names hero 10 before hero 9, the reverse of the portraits' order in the choice
    // popup.
    EXPECT_NE(contents.find(LocalizeUtils::GetHeroName(10) + "/" + LocalizeUtils::GetHeroName(9)), std::string::npos) << contents;
    EXPECT_EQ(bundles.GetNumberNotifyWinningBundle(), 0) << "seen once shown";
    EXPECT_EQ(winning->vipBonusUI->activeSelf(), row->GetVipPoint().has_value());

    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab4"));
    auto* endia = Widget(kScene, "Canvas/Panel/Contents/Content4")->GetComponent<SevenDayEndiaSwordController>();
    ASSERT_TRUE(endia);
    const SaleBundleItemData* sword = SevenDay::LargeBundle(1);
    ASSERT_TRUE(sword && endia->localData == sword);
    // Keeps the low 32 bits as the day, so anything held above them is dropped: 4294967299, which
    // is 2^32 + 3, gives day 3.
    const int openDay = int(sword->TimeResetNextBuy() & 0xffffffff);
    EXPECT_EQ(endia->buttonUI->GetNameLabel(), sword->GetLocalPrice());
    // The clock still stands on day 0, so the button is live only for a bundle that opens on that
    // day.
    EXPECT_EQ(endia->buttonUI->btn->interactable(), openDay == 0) << "on sale from its programme day";
    // Its programme day: on sale.
    SetClock(SevenDay::SignIn().TimeStart + openDay * kDay + 60);
    // The content fills itself when its tab is chosen, so leaving and coming back makes the button
    // follow the new clock.
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab3"));
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab4"));
    ASSERT_TRUE(endia->CanBuy());
    EXPECT_TRUE(endia->buttonUI->btn->interactable());
    EXPECT_FALSE(endia->giftDescriptionLb->text().empty());
    // Buys exactly up to the row's limit, closing popups after each purchase so that the next
    // press reaches the button.
    for (int k = 0; k < sword->LimitTotalNumber(); ++k) {
        ASSERT_TRUE(Press(kScene, "Canvas/Panel/Contents/Content4/BtnBuy"));
        mgr->CloseAllPopUp();
        Settle();
    }
    EXPECT_EQ(store->purchases, sword->LimitTotalNumber());
    EXPECT_EQ(bundles.GetNumberBuyCurrent(sword->Id()), sword->LimitTotalNumber()) << "counted once a purchase";
    EXPECT_FALSE(endia->CanBuy());
    EXPECT_FALSE(endia->buttonUI->btn->interactable());
    EXPECT_EQ(endia->buttonUI->GetNameLabel(), LocalizeUtils::GetText("button/reward_video_received"));
    // The press may be refused by the disabled button, so its result is not checked; only the
    // unchanged count matters.
    Press(kScene, "Canvas/Panel/Contents/Content4/BtnBuy");
    EXPECT_EQ(store->purchases, sword->LimitTotalNumber()) << "no purchase past the limit";
}

// Runs in two roles: outside the child it hands its own name and the expected pictures to
// RunWindowed and returns; in the child it walks the screen and takes them.
TEST_F(SevenDayViewsTest, TheScreenFromTheWorldMapUnderXvfb) {
    // Each name here matches one Shot call below; add or rename them together.
    const std::vector<std::string> shots = {"sd_mini.png", "sd_mini_bought.png", "sd_winning.png", "sd_choice.png", "sd_endia.png"};
    // The string must be this test's full name, so a rename of the test has to be repeated here.
    if (!IsChild()) return RunWindowed("SevenDayViewsTest.TheScreenFromTheWorldMapUnderXvfb", shots);
    ASSERT_TRUE(OpenOnWorldMap({}));
    Shop::Store::Set(store);
    // -1 is the state of a player seen without a starred map, from which the programme can start;
    // a stored map number such as 1 would keep it closed. It must be set before updateEventData.
    SevenDay::SignIn().numberMapCurrent = -1;
    WorldMapEvents::updateEventData();
    WorldMapEvents::updateBadges();
    rt->RunFrames(10);
    ASSERT_TRUE(OpenFromMap("BtnSevenDay", kScene));
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab2"));
    Shot("sd_mini.png");
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Contents/Content2/Bundle0/BtnBuy"));
    mgr->CloseAllPopUp();
    Settle();
    Shot("sd_mini_bought.png");
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab3"));
    Shot("sd_winning.png");
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Contents/Content3/BtnBuy"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kPopup) && !mgr->IsBusy(); }));
    ASSERT_TRUE(Press(kPopup, "Canvas/Panel/Heroes/Hero1"));
    // Four picks, offer 4 twice, leave two of the six slots empty, so the picture shows both
    // filled and empty slots and a repeated rune.
    for (int k : {2, 4, 4, 7}) ASSERT_TRUE(Press(kPopup, "Canvas/Panel/Offers/Offer" + std::to_string(k)));
    Shot("sd_choice.png");
    // The choice is dropped without buying, and the popup must be gone before the tab behind it is
    // pressed.
    mgr->CloseAllPopUp();
    Settle();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab4"));
    Shot("sd_endia.png");
}

} // namespace
} // namespace eventstest
