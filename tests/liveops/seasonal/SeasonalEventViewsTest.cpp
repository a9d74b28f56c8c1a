// The Christmas, Lunar New Year and Great War views reached from the world map: what each shows
// and that its buttons take a price, pay a claim or turn the wheel once.
#include <cmath>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "liveops/seasonal/christmas/ChristmasBundleContent.h"
#include "liveops/seasonal/christmas/ChristmasEventController.h"
#include "liveops/seasonal/christmas/ChristmasEventExchangeScene.h"
#include "liveops/seasonal/christmas/SnowFlakesUI.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"
#include "engine/ui/RecyclingListView.h"
#include "liveops/seasonal/greatwar/GreatWarQuestUI.h"
#include "liveops/seasonal/greatwar/GreatWarShopItemUI.h"
#include "liveops/seasonal/greatwar/OfflineEventScene.h"
#include "liveops/seasonal/newyear/ExchangePieceLunarNewYearItemUI.h"
#include "liveops/seasonal/newyear/GiftLunarNewYearController.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "liveops/seasonal/newyear/NewYearShopItemUI.h"
#include "liveops/seasonal/newyear/WheelNewYearController.h"
#include "meta/quests/quest/QuestManager.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/Store.h"
#include "state/progress/Info.h"
#include "tests/liveops/seasonal/SeasonalFixture.h"

namespace seasonaltest {
namespace {

std::string TextIn(engine::Object* o) {
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text() : std::string("<none>");
}
// Asks for the state in the hierarchy, so a widget under a hidden parent counts as hidden. Null is
// also hidden: an EXPECT_FALSE on it passes for a path that finds nothing, so keep a positive
// check on the same widget where the path matters.
bool Shown(engine::Object* o) { return o && o->activeInHierarchy(); }
// False covers three cases: no object, no Button on it, and a Button that is switched off. The
// true result is the stronger one.
bool Interactable(engine::Object* o) {
    auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
    return b && b->interactable();
}

// A store whose every purchase goes through.
class PayingStore : public Shop::IStore {
public:
    std::string Name() const override { return "paying"; }
    // The callback runs before Purchase returns, with success and whatever SaveIAPData gives for
    // the product id, so no frames are needed for the store's own answer.
    void Purchase(const std::string& productId, Shop::PurchaseCallback done) override {
        done(true, Shop::IAPManager::Instance().SaveIAPData(productId));
    }
};

// Adds the steps the tests below share: walking from the world map to a tab, answering the confirm
// popup, closing gift popups and setting map stars. The clock, the scene manager and the widget
// lookups come from SeasonalTest.
class SeasonalEventViewsTest : public SeasonalTest {
public:
    // The window of the world-map button, on tab `tab`; its content's view controller.
    template <class T>
    T* OpenTab(const std::string& button, const std::string& scene, int tab) {
        // A step that fails gives null, so callers can stop with a single ASSERT_TRUE on the
        // result instead of running on against a window that did not open.
        if (!Press("WorldMap", "Canvas/Menu/" + button)) return nullptr;
        // The scene has to be active and the manager idle before the tab is pressed. Being active
        // alone is not enough while the manager is still busy.
        if (!RunUntil([&] { return mgr->IsSceneActive(scene) && !mgr->IsBusy(); })) return nullptr;
        // The result of this press is not looked at. What decides is whether the content of that
        // tab is active afterwards, which also covers a tab that was open from the start.
        Press(scene, "Canvas/Panel/Tabs/Tab" + std::to_string(tab));
        engine::Object* content = Widget(scene, "Canvas/Panel/Contents/Content" + std::to_string(tab));
        // Null comes back for a missing or inactive content, and also when the content carries no
        // T, so the type given by the test is checked as well.
        return content && content->activeSelf() ? content->GetComponent<T>() : nullptr;
    }
    bool Answer(bool yes) {
        // Gives false when the popup does not come up, so a row that skips the confirmation fails
        // here rather than at the balance check after it.
        if (!RunUntil([&] { return mgr->IsSceneActive("RequirePopupScene") && !mgr->IsBusy(); })) return false;
        return Press("RequirePopupScene", yes ? "Canvas/Panel/BtnYes" : "Canvas/Panel/BtnNo");
    }
    // The gift popup closed, the window under it stays.
    void CloseGifts() {
        // Does nothing when no gift popup is open, so tests can call it after a claim whatever
        // that claim shows. The bound of three handles popups that follow one another and ends the
        // loop if one stays open.
        for (int i = 0; i < 3 && mgr->IsSceneActive("RewardGiftPopupScene"); ++i) {
            mgr->Close();
            // The close has to run its course before the loop asks again whether the popup is
            // active.
            Settle();
        }
    }
    void Stars(int maps, int star) {
        auto& m = BaseUser::Instance().InfoData().Maps;
        // Maps past the first `maps` are set back to 0, so a call replaces the whole state rather
        // than adding to it. Stars(1, 3) gives map 0 three stars and the rest none; Stars(0, 0)
        // clears them.
        for (int i = 0; i < int(m.size()); ++i) m[size_t(i)].Star = i < maps ? star : 0;
    }
};

TEST_F(SeasonalEventViewsTest, TheChristmasExchangeTakesThePriceOnceAndMarksARowSoldOut) {
    StartSeasonal(Schedule(35, kT0));
    ChristmasEventData& r = Christmas::Record();
    // The amount is picked to sit on both sides of a price: 250 buys either row, but 150, what is
    // left after one exchange at 100, no longer buys the keys.
    Give(int(ItemType::SnowFlakes), 250);
    ASSERT_TRUE(OpenTab<ChristmasEventController>("BtnChristmas", "MerryChristmasEventScene", 0));
    ASSERT_TRUE(Press("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/BtnExchange"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive("ChristmasEventExchangeScene") && !mgr->IsBusy(); }));
    const std::string scene = "ChristmasEventExchangeScene";
    auto gems = Seasonal::Row<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, 0);
    auto keys = Seasonal::Row<EventChristmasExchangeData>(LocalDataType::EVENT_CHRISTMAS_EXCHANGE_REWARDS, 3);
    ASSERT_TRUE(gems && keys);
    // The balance of 150 and the text "100" below rest on this price, so the test stops here if
    // the table changes.
    ASSERT_EQ(gems->Price, 100);
    EXPECT_EQ(TextIn(Widget(scene, "Canvas/Panel/SnowFlakes/Quantity")), LocalizeUtils::GetFormattedText("event/christmas_balance", 250))
        << "the balance says what it counts";
    EXPECT_EQ(TextIn(Widget(scene, "Canvas/Panel/Items/Item0/Price")), "100");
    EXPECT_TRUE(Interactable(Widget(scene, "Canvas/Panel/Items/Item3/Btn"))) << "250 buys the keys";
    // A no changes nothing; a yes takes the price once and counts one exchange.
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Items/Item0/Btn"));
    // The balance is read after the refusal and before the second tap, so a price taken at the tap
    // instead of at the yes would show.
    ASSERT_TRUE(Answer(false));
    EXPECT_EQ(r.Snowflakes(), 250);
    ASSERT_TRUE(Press(scene, "Canvas/Panel/Items/Item0/Btn"));
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(r.Snowflakes(), 150);
    // Exchanges are counted by row id, not by the row's place in the list.
    EXPECT_EQ(r.GetLimiteValueExchange(gems->Id()), 1);
    CloseGifts();
    EXPECT_EQ(TextIn(Widget(scene, "Canvas/Panel/SnowFlakes/Quantity")), LocalizeUtils::GetFormattedText("event/christmas_balance", 150))
        << "the balance follows the exchange";
    // The count is searched for inside the label, because the label can carry colour markup around
    // it, as the sold-out check further down shows.
    EXPECT_NE(TextIn(Widget(scene, "Canvas/Panel/Items/Item0/Limit")).find("1/" + std::to_string(gems->LimiteExchange)),
              std::string::npos);
    EXPECT_FALSE(Interactable(Widget(scene, "Canvas/Panel/Items/Item3/Btn"))) << "150 no longer buys the keys";
    // At its limit a row shows sold out in red, and its button is off.
    r.limitExchange[gems->Id()] = gems->LimiteExchange;
    // The count was written straight into the record, past the scene, so the scene has to load
    // again before its row can show it.
    Ctrl<ChristmasEventExchangeScene>(scene)->LoadData();
    EXPECT_TRUE(Shown(Widget(scene, "Canvas/Panel/Items/Item0/SoldOut")));
    EXPECT_FALSE(Shown(Widget(scene, "Canvas/Panel/Items/Item0/Price")));
    EXPECT_NE(TextIn(Widget(scene, "Canvas/Panel/Items/Item0/Limit")).find("#FF1212"), std::string::npos);
    // Press gives false on a button that is off. The balance after it confirms that nothing was
    // taken either.
    EXPECT_FALSE(Press(scene, "Canvas/Panel/Items/Item0/Btn"));
    EXPECT_EQ(r.Snowflakes(), 150);
    // The window's exchange badge is a BadgeUI: the exchange's badge posts reach it.
    const std::string window = "MerryChristmasEventScene", mark = "Canvas/Panel/Contents/Content0/BtnExchange/Badge";
    auto* badge = Widget(window, "Canvas/Panel/Contents/Content0/BtnExchange")->GetComponentInChildren<BadgeUI>();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->Type, BadgeType::EventExChangeSnowFlakes);
    // The order 1, 0, 1 matters: the last post has to light the mark again after it was hidden,
    // which fails if hiding the mark also stops the badge from listening.
    for (int count : {1, 0, 1}) {
        NotificationCenter::DefaultCenter()->PostNotificationBadge(BadgeType::EventExChangeSnowFlakes, count);
        // Reads the mark's own flag and not its state in the hierarchy, so the result does not
        // depend on how the window is kept while the exchange scene is open over it.
        EXPECT_EQ(Widget(window, mark)->activeSelf(), count > 0) << count;
    }
}

TEST_F(SeasonalEventViewsTest, TheChristmasMilestonesLightAsTheCountGrowsAndTheLastDayLeavesTheExchange) {
    StartSeasonal(Schedule(35, kT0));
    ChristmasEventData& r = Christmas::Record();
    auto* tab = OpenTab<ChristmasEventController>("BtnChristmas", "MerryChristmasEventScene", 0);
    ASSERT_TRUE(tab);
    auto* set = EventQuestSets::Get<ChristmasEventQuest>(EventType::NEW_CHRISTMAS);
    ASSERT_TRUE(set);
    QuestList counts = set->GetCountQuest();
    // Two milestones are needed: the first is claimed, and the second has to stay unlit and then
    // take its place.
    ASSERT_GE(counts.size(), 2u);
    ASSERT_EQ(tab->listProcessLb.size(), counts.size()) << "one label a milestone";
    EXPECT_EQ(TextIn(tab->listProcessLb.back()->gameObject()), std::to_string(counts.back()->Count()));
    EXPECT_FALSE(Shown(tab->exchangeOnlyGo.Get())) << "the day's quests are shown";
    EXPECT_TRUE(Shown(tab->_itemsUI[0]->gameObject()));
    // The first milestone reached: its label is lit, its claim pays once.
    counts[0]->currentCount(counts[0]->Count());
    // Progress was set on the quest itself, so the tab is loaded again to pick it up.
    tab->LoadData();
    EXPECT_EQ(tab->listProcessLb[0]->color(), tab->colorTextComplete);
    EXPECT_EQ(tab->listProcessLb[1]->color(), tab->colorTextNotComplete);
    // The size of the prize is not fixed here. The gain of the first claim is kept in `paid`, and
    // a second press must leave the total gain equal to it.
    const float gems = Gems();
    ASSERT_TRUE(Press("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/Count/CountQuest/Btn"));
    EXPECT_TRUE(counts[0]->IsReceived());
    CloseGifts();
    const float paid = Gems() - gems;
    // The claim moves the panel on, so the same button now stands for the second milestone and is
    // off.
    EXPECT_FALSE(Press("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/Count/CountQuest/Btn"))
        << "the next milestone is not reached";
    EXPECT_FLOAT_EQ(Gems() - gems, paid);
    EXPECT_EQ(tab->countQuestUI->id, counts[1]->id) << "the next milestone is shown";
    // A daily claim pays once and counts one point towards the milestones before the reload.
    LimitedTimeQuestItemUI* daily = tab->_itemsUI[0].Get();
    // The quest behind the first row is found by the id the row shows, so the test does not depend
    // on the order in which the view lists the day's quests.
    BaseQuest* quest = nullptr;
    // An empty result becomes an empty list, which leaves `quest` null and stops the test at the
    // assert below. The list is a named local because `quest` is a bare pointer to one of its
    // entries and is used long after the loop.
    const QuestList dailies = set->GetQuests(-1).value_or(QuestList{});
    for (const auto& q : dailies)
        if (q && q->id == daily->id) quest = q.get();
    ASSERT_TRUE(quest);
    quest->currentCount(quest->Count());
    tab->LoadData();
    // Read before the claim, since the claim itself adds the point. The quest count and the label
    // must then both show counted + 1, without a LoadData call from the test.
    const int counted = counts[1]->currentCount();
    const float before = Gems();
    const int flakes = r.Snowflakes();
    ASSERT_TRUE(Press("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/Daily/Item0/BtnClaim"));
    CloseGifts();
    EXPECT_TRUE(quest->IsReceived());
    EXPECT_EQ(counts[1]->currentCount(), counted + 1);
    EXPECT_EQ(TextIn(Widget("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/Count/CountCurrent")),
              std::to_string(counted + 1) + "/" + std::to_string(counts.back()->Count()));
    // The prize may be gems or snowflakes. Both gains are measured and their sum has to be above
    // zero, so either kind passes, and both are compared again after the second press.
    const float paidGems = Gems() - before;
    const int paidFlakes = r.Snowflakes() - flakes;
    EXPECT_GT(paidGems + float(paidFlakes), 0) << "the claim paid";
    EXPECT_FALSE(Press("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/Daily/Item0/BtnClaim"));
    EXPECT_FLOAT_EQ(Gems() - before, paidGems);
    EXPECT_EQ(r.Snowflakes() - flakes, paidFlakes);
    // On the last day the quests are gone, the time is hidden and the exchange stays.
    SetClock(r.TimeEnd - Seasonal::Day() / 2);
    // The clock now stands half a day before the end, which falls within the last day. Loading
    // again lets the tab choose its layout from the new time.
    tab->LoadData();
    EXPECT_TRUE(Shown(tab->exchangeOnlyGo.Get()));
    for (const auto& row : tab->_itemsUI) EXPECT_FALSE(Shown(row->gameObject()));
    EXPECT_FALSE(Shown(tab->timeRemainLb->TimeLb->gameObject()));
    EXPECT_TRUE(Press("MerryChristmasEventScene", "Canvas/Panel/Contents/Content0/BtnExchange"));
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneActive("ChristmasEventExchangeScene"); }));
}

TEST_F(SeasonalEventViewsTest, AChristmasBundleShowsItsSaleAndIsBoughtOnce) {
    StartSeasonal(Schedule(35, kT0));
    auto* tab = OpenTab<ChristmasBundleContent>("BtnChristmas", "MerryChristmasEventScene", 1);
    ASSERT_TRUE(tab);
    auto row = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_CHRISTMAS_HOHOHO_BUNDLE, 0);
    ASSERT_TRUE(row);
    const std::string buy = "Canvas/Panel/Contents/Content1/Bundle/BtnBuy";
    EXPECT_EQ(TextIn(tab->saleOffLb->gameObject()), LocalizeUtils::GetFormattedText("event/sale_off", row->GetSaleOffPercentDisplay()));
    EXPECT_EQ(TextIn(tab->previousPriceLb->gameObject()), row->GetPreviousLocalPrice());
    EXPECT_EQ(tab->stateReceiveButtonUI->GetNameLabel(), row->GetLocalPrice());
    // The store is set through a static call and so is shared beyond this test. It is put in
    // before the purchase and taken out again in the last line.
    Shop::Store::Set(std::make_shared<PayingStore>());
    const float gems = Gems();
    ASSERT_TRUE(Press("MerryChristmasEventScene", buy));
    // Waits for the record to hold the purchase, as the gem total and the button state below
    // depend on it.
    ASSERT_TRUE(RunUntil([&] { return Christmas::Record().IsPurchasedBundle(*row); }));
    CloseGifts();
    EXPECT_FLOAT_EQ(Gems() - gems, 600);
    EXPECT_FALSE(Interactable(Widget("MerryChristmasEventScene", buy))) << "sold once per event";
    // Calls the handler directly, past the button that is now off, so the handler itself has to
    // refuse the second purchase.
    tab->OnClickBuyBtn();
    Settle();
    EXPECT_FLOAT_EQ(Gems() - gems, 600) << "not bought twice";
    EXPECT_EQ(tab->stateReceiveButtonUI->GetNameLabel(), Seasonal::Text("button/reward_video_received"));
    Shop::Store::Set(nullptr);
}

TEST_F(SeasonalEventViewsTest, TheWheelTakesOneTicketTurnsToThePaidSegmentAndIgnoresATapWhileTurning) {
    StartSeasonal(Schedule(38, kT0));
    NewYearEventWheelData& wheel = NewYear::Record().WheelData();
    auto* tab = OpenTab<WheelNewYearController>("BtnNewYear", "NewYearEventScene", 3);
    ASSERT_TRUE(tab);
    const std::string spin = "Canvas/Panel/Contents/Content3/BtnSpin";
    EXPECT_FALSE(Interactable(Widget("NewYearEventScene", spin))) << "no ticket";
    // Two tickets, so that one is left during the turn. The second tap is then refused because the
    // wheel is turning and not for want of a ticket.
    Give(int(ItemType::NewYearWheelTicket), 2);
    tab->LoadData();
    ASSERT_TRUE(Interactable(Widget("NewYearEventScene", spin)));
    const float gems = Gems();
    // Presses the button itself and checks before the test runs another frame: the ticket, the
    // spin count and the turning flag must change within the tap, or a quick second tap could get
    // through.
    ASSERT_TRUE(Widget("NewYearEventScene", spin)->GetComponent<engine::ui::Button>()->Press());
    EXPECT_EQ(wheel.wheelTicket, 1);
    EXPECT_EQ(wheel.numberSpin, 1);
    EXPECT_TRUE(tab->turning);
    rt->RunFrames(30);
    EXPECT_TRUE(tab->turning) << "three seconds of turn";
    // A second tap while it turns spins nothing.
    tab->OnClickSpin();
    EXPECT_EQ(wheel.wheelTicket, 1);
    ASSERT_TRUE(RunUntil([&] { return !tab->turning; }, 6));
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneActive("RewardGiftPopupScene") && !mgr->IsBusy(); }));
    // It stands three full turns on, and the segment under the pointer is the one its angle pays.
    engine::Object* disc = tab->wheelTf.Get();
    const float angle = disc->localRotation();
    // Three full turns are 1080 degrees and the stop lies less than one turn further. An angle of
    // 1170, for example, leaves 90 after fmod, and that remainder picks the segment.
    EXPECT_GE(angle, 3 * 360.0f);
    EXPECT_LT(angle, 4 * 360.0f);
    const int k = NewYear::SegmentOfAngle(std::fmod(angle, 360.0f), 8);
    engine::Object* view = tab->spinsItemUI[size_t(k)]->gameObject();
    const engine::Vec3 d = view->position() - disc->position();
    // Gives the direction from the disc's centre to the segment's view, in degrees counted from
    // the right, so 90 is straight up, where the pointer is.
    const float at = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    // Eight segments take 45 degrees each, so the middle of the paid one can stand up to 22.5
    // degrees from the pointer. The extra 0.1 leaves room for rounding.
    EXPECT_NEAR(at, 90.0f, 22.6f) << "segment " << k << " stands at " << at << " degrees";
    // What the popup shows is that segment's prize, paid once.
    auto* popup = Ctrl<RewardGiftPopupScene>("RewardGiftPopupScene");
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->gifts.size(), 1u);
    auto segment = Seasonal::Row<RandomItemLocalData>(LocalDataType::NEW_YEAR_WHEEL_SPIN, k);
    ASSERT_TRUE(segment && !segment->ItemsData.empty());
    EXPECT_EQ(popup->gifts[0].Type, segment->ItemsData[0]->Type());
    EXPECT_EQ(popup->gifts[0].Quantity, segment->ItemsData[0]->Quantity());
    // The wheel may stop on any prize, so the expected gain depends on it: the shown quantity for
    // gems and 0 for another item.
    const bool gem = popup->gifts[0].GetItemType() == ItemType::Gem;
    EXPECT_FLOAT_EQ(Gems() - gems, gem ? float(popup->gifts[0].Quantity) : 0.0f);
    CloseGifts();
    tab->LoadData();
    // Compared again after the popup is closed and the tab loaded, so a prize paid a second time
    // by either step would show.
    EXPECT_FLOAT_EQ(Gems() - gems, gem ? float(popup->gifts[0].Quantity) : 0.0f);
}

// The ticket counter reads "{0}/{1}" (held, a spin's price) and shows a shortfall in red.
TEST_F(SeasonalEventViewsTest, TheWheelsTicketCounterShowsAShortfallInRed) {
    StartSeasonal(Schedule(38, kT0));
    auto* tab = OpenTab<WheelNewYearController>("BtnNewYear", "NewYearEventScene", 3);
    ASSERT_TRUE(tab);
    NewYearEventWheelData& wheel = NewYear::Record().WheelData();
    struct Case {
        int held;
        const char* text;
        bool red;
    };
    // One spin costs one ticket, so holding exactly one is enough: "1/1" keeps the normal colour
    // and "0/1" alone turns red.
    for (const Case& c : {Case{0, "0/1", true}, Case{1, "1/1", false}, Case{2, "2/1", false}}) {
        wheel.wheelTicket = c.held;
        tab->LoadData();
        EXPECT_EQ(tab->ticketLb->text(), c.text);
        const engine::Color want = c.red ? WheelNewYearController::ticketShortColor : WheelNewYearController::ticketColor;
        EXPECT_EQ(tab->ticketLb->color().r, want.r) << c.held;
        EXPECT_EQ(tab->ticketLb->color().g, want.g) << c.held;
    }
}

// The lucky gift: bought once for money (its first day's gift comes with it), then one daily gift
// a game day through the same button, a countdown between two days, and the received state once
// its days are over. The mini gift is the same page over its own rows.
TEST_F(SeasonalEventViewsTest, TheLunarGiftIsBoughtOnceThenPaysOneDailyGiftADay) {
    StartSeasonal(Schedule(38, kT0, 20));
    auto* tab = OpenTab<GiftLunarNewYearController>("BtnNewYear", "NewYearEventScene", 0);
    ASSERT_TRUE(tab);
    // The mini page derives from this controller, so OpenTab would accept it too. The cast makes
    // sure that tab 0 holds the plain gift page.
    EXPECT_FALSE(dynamic_cast<MiniGiftLunarNewYearController*>(tab));
    // Row 1 is this gift in both tables, the one for the sale and the one for the daily gifts. Row
    // 0 of the sale table belongs to the mini gift checked at the end.
    auto bundle = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE, 1);
    auto daily = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE_DAILY_RECEIVE, 1);
    ASSERT_TRUE(bundle && daily);
    const std::string btn = "Canvas/Panel/Contents/Content0/GiftPanel/ReceiveBtn";
    EXPECT_EQ(tab->priceCurrentLb->text(), bundle->GetLocalPrice());
    EXPECT_TRUE(Shown(tab->pricePreviour->gameObject()));
    EXPECT_EQ(tab->pricePreviour->text(), bundle->GetPreviousLocalPrice());
    EXPECT_EQ(tab->saleOffLb->text(), LocalizeUtils::GetFormattedText("event/sale_off", bundle->GetSaleOffPercentDisplay()));
    // The day of purchase pays a gift as well, so the label counts one day more than
    // DayNumberReceive(): 6 days would read as 7.
    EXPECT_EQ(tab->dailyRewardLb->text(), LocalizeUtils::GetFormattedText("event/new_year_reward_day", bundle->DayNumberReceive() + 1));
    EXPECT_EQ(tab->giftsItemUI->ItemsUI().size() >= bundle->GetRawGiftsItemsData(false).size(), true);
    EXPECT_TRUE(Interactable(Widget("NewYearEventScene", btn)));
    Shop::Store::Set(std::make_shared<PayingStore>());
    ASSERT_TRUE(Press("NewYearEventScene", btn));
    Settle();
    EXPECT_TRUE(mgr->IsSceneActive("RewardGiftPopupScene"));
    CloseGifts();
    NewYearEventLunarGiftData& child = NewYear::Record().GiftData();
    ASSERT_TRUE(child.CheckBought());
    // Read after the purchase, so whatever the purchase did to the count stays out of the later
    // comparison, which measures the daily claim alone.
    const int left = child.dayReceiveRemain;
    EXPECT_FALSE(Shown(tab->pricePreviour->gameObject()));
    EXPECT_FALSE(Interactable(Widget("NewYearEventScene", btn))) << "today's gift came with the purchase";
    EXPECT_TRUE(Shown(tab->timeReceiveRemainUI->gameObject())) << "the countdown to the next day's gift";
    EXPECT_FALSE(Shown(tab->priceCurrentLb->gameObject()));
    EXPECT_FALSE(Press("NewYearEventScene", btn));
    // The next game day: the claim, once.
    Advance(Seasonal::Day());
    tab->LoadData();
    // The label that carried the price, hidden during the countdown, comes back with the claim
    // text. The one button thus buys first and claims later.
    EXPECT_EQ(tab->priceCurrentLb->text(), Seasonal::Text("button/btnclaim"));
    ASSERT_TRUE(Interactable(Widget("NewYearEventScene", btn)));
    ASSERT_TRUE(Press("NewYearEventScene", btn));
    Settle();
    CloseGifts();
    EXPECT_EQ(child.dayReceiveRemain, left - 1);
    EXPECT_FALSE(Interactable(Widget("NewYearEventScene", btn)));
    // The result of the press is not checked; the unchanged day count is what proves that a second
    // claim did nothing.
    Press("NewYearEventScene", btn);
    EXPECT_EQ(child.dayReceiveRemain, left - 1) << "one a day";
    Shop::Store::Set(nullptr);
    // The mini gift: its own rows and description.
    ASSERT_TRUE(Press("NewYearEventScene", "Canvas/Panel/Tabs/Tab1"));
    auto* mini = Widget("NewYearEventScene", "Canvas/Panel/Contents/Content1")->GetComponent<GiftLunarNewYearController>();
    ASSERT_TRUE(mini && dynamic_cast<MiniGiftLunarNewYearController*>(mini));
    auto miniRow = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE, 0);
    ASSERT_TRUE(miniRow);
    EXPECT_EQ(mini->priceCurrentLb->text(), miniRow->GetLocalPrice());
    EXPECT_NE(mini->GetDescriptionInfo(), tab->GetDescriptionInfo());
}

TEST_F(SeasonalEventViewsTest, AWheelMilestoneShowsItsClampedCountAndPaysOnce) {
    StartSeasonal(Schedule(38, kT0));
    NewYearEventWheelData& wheel = NewYear::Record().WheelData();
    auto* tab = OpenTab<WheelNewYearController>("BtnNewYear", "NewYearEventScene", 3);
    ASSERT_TRUE(tab);
    auto milestones = Seasonal::Rows<SaleBundleItemData>(LocalDataType::NEW_YEAR_WHEEL_GIFT_BONUS);
    ASSERT_GE(milestones.size(), 2u);
    const int need = milestones[0]->ItemBuyQuantity();
    // Five spins past the goal, to show the clamp: with a goal of 10 the record would hold 15 and
    // the text still read 10 of 10.
    wheel.numberSpin = need + 5;
    tab->LoadData();
    WheelGiftItemUI* first = tab->giftsItemUI[0].Get();
    EXPECT_EQ(TextIn(first->descriptionLb->gameObject()),
              LocalizeUtils::GetFormattedText("event/new_year_use_wheel", need, need));
    EXPECT_TRUE(Shown(first->canReceiveGo.Get()));
    const float gems = Gems();
    ASSERT_TRUE(Press("NewYearEventScene", "Canvas/Panel/Contents/Content3/Gifts/Gift0/BtnGift"));
    CloseGifts();
    EXPECT_TRUE(Shown(first->claimedGo.Get()));
    EXPECT_FALSE(Press("NewYearEventScene", "Canvas/Panel/Contents/Content3/Gifts/Gift0/BtnGift"));
    // Measured after both presses, so 100 is the gain of the single claim and a second payment
    // would make it larger.
    EXPECT_FLOAT_EQ(Gems() - gems, 100);
    // The selectable milestone shows its tutorial mark until something is picked.
    for (const auto& ref : tab->giftsItemUI) {
        if (ref->Data && NewYear::IsSelectableMilestone(*ref->Data)) {
            EXPECT_TRUE(Shown(ref->tutorialGo.Get()));
        }
    }
}

TEST_F(SeasonalEventViewsTest, TheHeroPieceExchangeTakesOnePieceOfEachHeroAndTellsWhatEachChestHolds) {
    StartSeasonal(Schedule(38, kT0));
    NewYearEventExchangeHeroPieceData& piece = NewYear::Record().PieceData();
    auto* tab = OpenTab<ExchangePieceLunarNewYearController>("BtnNewYear", "NewYearEventScene", 2);
    ASSERT_TRUE(tab);
    auto rows = Seasonal::Rows<ExchangePieceHeroGiftData>(LocalDataType::EVENT_NEW_YEAR_EXCHANGE_PIECE_HERO);
    ASSERT_FALSE(rows.empty());
    const int a = rows[0]->ItemsData[0]->Id(), b = rows[0]->ItemsData[1]->Id();
    // Uneven on purpose: one exchange leaves one piece of the first hero and none of the second,
    // so the row must go off although one of its heroes is still held.
    Give(int(ItemType::EventNewYearHeroPiece), 2, a);
    Give(int(ItemType::EventNewYearHeroPiece), 1, b);
    tab->LoadData();
    const std::string btn = "Canvas/Panel/Contents/Content2/Items/Item0/Btn";
    ASSERT_TRUE(Press("NewYearEventScene", btn));
    EXPECT_EQ(piece.NumberHeroPiece(a), 1);
    EXPECT_EQ(piece.NumberHeroPiece(b), 0);
    CloseGifts();
    EXPECT_FALSE(Interactable(Widget("NewYearEventScene", btn)));
    EXPECT_FALSE(Press("NewYearEventScene", btn));
    // The refused press must not take the first hero's remaining piece before finding the second
    // one short.
    EXPECT_EQ(piece.NumberHeroPiece(a), 1);
    // The chest of each row: special items 9 to 12.
    struct Case {
        int index, special;
    };
    // Index 7 gives 9 and not 12, so it falls back to the first chest instead of wrapping round
    // the four.
    for (Case c : {Case{0, 9}, Case{1, 10}, Case{2, 11}, Case{3, 12}, Case{7, 9}})
        EXPECT_EQ(ExchangePieceLunarNewYearController::RewardInfoId(c.index), c.special) << c.index;
}

TEST_F(SeasonalEventViewsTest, TheLunarShopShowsEachRowsPriceAndLimit) {
    StartSeasonal(Schedule(38, kT0));
    auto* tab = OpenTab<ShopLunarNewYearController>("BtnNewYear", "NewYearEventScene", 4);
    ASSERT_TRUE(tab);
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_IAP);
    ASSERT_GE(rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Adds the row number to a failure inside the loop, since the checks are the same for the
        // four rows.
        SCOPED_TRACE(i);
        NewYearShopItemUI* ui = tab->listItemViewUI[i].Get();
        const SaleBundleItemData& row = *rows[i];
        // The price part shows for a row that can be bought and is not free, the countdown for a
        // free row still waiting. A free row that is ready shows neither.
        EXPECT_EQ(Shown(ui->spentItemUI->gameObject()), row.CanBuyItem(true) && !row.CanBuyFree());
        EXPECT_EQ(Shown(ui->timeRemainSpentUI->gameObject()), row.CanBuyFree() && row.TimeResetNextBuy() > 0);
        if (!row.productID().empty()) {
            EXPECT_EQ(TextIn(ui->onceTextSpentItemUI->gameObject()), row.GetLocalPrice());
        }
        // A limit below 1 has no count to check. Otherwise nothing has been bought yet, so a limit
        // of 5 reads "0/5".
        if (row.LimitTotalNumber() >= 1) {
            EXPECT_NE(TextIn(ui->limitLb->gameObject()).find("0/" + std::to_string(row.LimitTotalNumber())), std::string::npos);
        }
    }
    EXPECT_TRUE(Press("NewYearEventScene", "Canvas/Panel/Contents/Content4/BtnShopInfo"));
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneActive("NotifyRequireLargePopupScene"); }));
}

TEST_F(SeasonalEventViewsTest, AGreatWarMilestoneLeadsToTheMapUntilReachedThenPaysOnce) {
    StartSeasonal({});
    // With no stars on the maps no milestone is reached, so the panel starts in its "go" state.
    Stars(0, 0);
    auto* tab = OpenTab<GreatWarController>("BtnGreatWar", "GreatWarEventScene", 0);
    ASSERT_TRUE(tab);
    ASSERT_TRUE(Ctrl<OfflineEventScene>("GreatWarEventScene"));
    EXPECT_TRUE(Ctrl<OfflineEventScene>("GreatWarEventScene")->isOpen);
    GreatWarQuestUI* panel = tab->greatWarQuestUI.Get();
    ASSERT_FALSE(tab->quests.empty());
    // The list holds a cell a milestone; only those in view are live, each shows its own row.
    ASSERT_EQ(tab->list->numberOfCells(), int(tab->quests.size()));
    // CellAt gives null for a row out of view, so both cells are checked before they are used.
    ASSERT_TRUE(tab->CellAt(0) && tab->CellAt(1));
    EXPECT_EQ(tab->CellAt(1)->Data, tab->quests[1]);
    EXPECT_EQ(panel->Data, tab->quests[0]);
    EXPECT_EQ(panel->claimBtnUI->GetNameLabel(), Seasonal::Text("reward/greatwar_btn_go"));
    // The sprite name tells the two states of the one button apart: button_reset leads to the map,
    // button_start claims.
    EXPECT_EQ(panel->buttonSprite, "button_reset");
    EXPECT_TRUE(Shown(tab->CellAt(0)->selectGo.Get())) << "the cell of the panel's row is lit";
    EXPECT_FALSE(Shown(tab->CellAt(1)->selectGo.Get()));
    // Reached: the claim pays once and the panel moves on to the next row.
    Stars(1, 3);
    // The stars were written straight into the user's maps, so the tab has to read its data again.
    tab->SetData();
    EXPECT_EQ(panel->buttonSprite, "button_start");
    ASSERT_TRUE(Press("GreatWarEventScene", "Canvas/Panel/Contents/Content0/Quest/BtnClaim"));
    GreatWarEventData& r = GreatWar::Record();
    EXPECT_EQ(r.GetNumberReceivedCampaign(0), 1);
    EXPECT_TRUE(Shown(tab->CellAt(0)->claimedGo.Get()));
    EXPECT_EQ(panel->Data, tab->quests[1]);
    // A cell's tap shows its row; the claimed one is not claimed twice.
    ASSERT_TRUE(Press("GreatWarEventScene", "Canvas/Panel/Contents/Content0/List/Content/Item0/BtnGift"));
    EXPECT_EQ(panel->Data, tab->quests[0]);
    EXPECT_TRUE(Shown(panel->receivedGo.Get()));
    EXPECT_FALSE(Press("GreatWarEventScene", "Canvas/Panel/Contents/Content0/Quest/BtnClaim"));
    EXPECT_EQ(r.GetNumberReceivedCampaign(0), 1);
    // The next row is not reached: its button leads to the map and closes the window.
    ASSERT_TRUE(Press("GreatWarEventScene", "Canvas/Panel/Contents/Content0/List/Content/Item1/BtnGift"));
    ASSERT_TRUE(Press("GreatWarEventScene", "Canvas/Panel/Contents/Content0/Quest/BtnClaim"));
    EXPECT_TRUE(RunUntil([&] { return !mgr->IsSceneActive("GreatWarEventScene"); }));
}

// More milestones than the list shows: scrolled to the end, the cells handed out again show the
// last rows, and the one the detail panel shows is lit wherever it lands.
TEST_F(SeasonalEventViewsTest, TheGreatWarListReusesItsCellsAsItScrolls) {
    StartSeasonal({});
    Stars(0, 0);
    auto* tab = OpenTab<GreatWarController>("BtnGreatWar", "GreatWarEventScene", 0);
    ASSERT_TRUE(tab);
    engine::ui::RecyclingListView* l = tab->list.Get();
    const int n = int(tab->quests.size());
    // Without more content than fits the view, nothing would scroll and no cell would be handed
    // out again.
    ASSERT_GT(l->contentSize(), l->viewSize()) << "the table has more milestones than fit";
    const size_t live = l->VisibleIndices().size();
    EXPECT_LT(int(live), n) << "only the cells in view exist";
    // The last row is chosen before the list scrolls to it, so its cell has to take the light when
    // it is given that row.
    tab->LoadQuest(tab->quests[size_t(n - 1)]);
    l->JumpToDataIndex(n - 1);
    rt->RunFrames(3);
    GreatWarQuestItemUI* last = tab->CellAt(n - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Data, tab->quests[size_t(n - 1)]);
    EXPECT_TRUE(Shown(last->selectGo.Get())) << "the panel's row is lit in a cell handed out again";
    EXPECT_FALSE(tab->CellAt(0)) << "the first cell went to a later row";
    // The first row was lit when the window opened. Its cell may now serve another row, so a light
    // left over from the old one would show here.
    for (int i : l->VisibleIndices())
        if (GreatWarQuestItemUI* c = tab->CellAt(i); c && i != n - 1) {
            EXPECT_FALSE(Shown(c->selectGo.Get())) << i;
        }
    // Partly visible rows at the edges can add one cell after the scroll. More than that would
    // mean cells are being added instead of reused.
    EXPECT_LE(l->VisibleIndices().size(), live + 1);
}

TEST_F(SeasonalEventViewsTest, TheGreatWarShopSortsBestBuyFirstAndShowsWhyARowCannotBeBought) {
    StartSeasonal({});
    auto* shop = OpenTab<GreatWarShopController>("BtnGreatWar", "GreatWarEventScene", 3);
    ASSERT_TRUE(shop);
    auto rows = Seasonal::Rows<SaleBundleItemData>(LocalDataType::GREAT_WAR_SHOP);
    ASSERT_FALSE(rows.empty());
    auto free = rows[0];
    ASSERT_TRUE(free->productID().empty());
    GreatWarShopItemUI* first = shop->itemsUI[0].Get();
    EXPECT_EQ(first->Data->Id(), free->Id()) << "the free row leads (1100)";
    EXPECT_EQ(TextIn(first->priceLb->gameObject()), Seasonal::Text("event/free_name"));
    // No store is put in for this test: the free row is taken without a purchase through one.
    ASSERT_TRUE(Press("GreatWarEventScene", "Canvas/Panel/Contents/Content3/Items/Item0/BtnBuy"));
    EXPECT_EQ(GreatWar::Record().GetOrCreateNumberBuyShop(free->Id()), 1);
    CloseGifts();
    // Sold out it scores 100 - 1000 and goes last, with its sold-out text.
    EXPECT_EQ(GreatWarShopController::Points(GreatWar::Record(), *free), -900);
    GreatWarShopItemUI* last = nullptr;
    // Slots without a row are hidden, so the last visible one holds the row sorted to the end. It
    // is looked up again because the slot in `first` may show another row after the sort.
    for (const auto& ref : shop->itemsUI)
        if (Shown(ref->gameObject())) last = ref.Get();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Data->Id(), free->Id());
    EXPECT_EQ(TextIn(last->priceLb->gameObject()), Seasonal::Text("reward/greatwar_soldout"));
    EXPECT_FALSE(Interactable(last->buyBtn->gameObject()));
}

} // namespace
} // namespace seasonaltest
