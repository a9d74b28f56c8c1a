// The views of the quest events' tabs, each in the hub reached from the world map: the quest row
// and its list-cell variant, the day buttons and day tabs, the activity gifts' gift panel, the
// challenge columns, the online widgets, the sub-tab button and the refund rules.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "data/gifts/GiftServices.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "liveops/events/activity/ActivityGiftsController.h"
#include "liveops/events/challenge/ChallengeEventItemUI.h"
#include "liveops/events/hub/EventScene.h"
#include "liveops/events/hub/EventSubTabbarButtonUI.h"
#include "liveops/events/hub/EventTabContents.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemInfoUI.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"
#include "liveops/events/limitedtime/LimitedTimesQuestItemUI.h"
#include "liveops/events/online/OnlineEventViews.h"
#include "liveops/events/refund/EventRefundRuleRewardItemUI.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "tests/liveops/events/EventsFixture.h"

namespace eventstest {
namespace {

// The tests drive the views through the running game: a schedule is served, the game walks to the
// world map, the hub is opened by its button and widgets are found by their paths. Progress comes
// from raising game events, payments from pressing the real claim buttons, and results are read
// from the views' own fields and the gem balance. Pop-ups are closed and the scenes settled before
// most balances are compared. Cells whose inputs all come through SetData are built directly on
// the world map's canvas instead, and destroyed by the test that made them.
constexpr const char* kHub = "EventScene";
const std::string kContents = "Canvas/Panel/Contents/";

class EventViewsTest : public EventsTest {
public:
    // Walks in from the world map only when the hub isn't standing yet, so a test may call it
    // again to change tabs. An ASSERT here leaves this helper but not the calling test, which is
    // why callers check the view they fetch next.
    void OpenTab(int tab) {
        if (!mgr->IsSceneActive(kHub)) {
            ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEvent"));
            ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kHub) && !mgr->IsBusy(); }));
            Settle();
        }
        ASSERT_TRUE(Press(kHub, "Canvas/Panel/Tabs/Tab" + std::to_string(tab) + "/Button"));
    }
    // Gives null when nothing stands at the path, so callers assert the pointer before reading its
    // fields.
    template <class T>
    T* View(const std::string& path) {
        engine::Object* o = Widget(kHub, kContents + path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Asks for activity in the whole hierarchy: a widget that is itself on but sits under a hidden
    // parent counts as not shown. A path with no object also gives false.
    bool Shown(const std::string& path) {
        engine::Object* o = Widget(kHub, kContents + path);
        return o && o->activeInHierarchy();
    }
    // Reports won games straight to the event manager, so quest counts rise without a battle being
    // played.
    static void Wins(int n) {
        for (int i = 0; i < n; ++i) EventManager::OnFinishGame(true);
    }
};

TEST_F(EventViewsTest, TheQuestRowShowsItsStatesAndPaysOnce) {
    StartOnWorldMap(AllQuestEvents(kT0));
    // The wins and the VIP level come before the tab opens, so the row's first fill already has
    // the full count and the raised gift: 10 gems plus 20 % is 12.
    Wins(3);
    BaseUser::Instance().MoneyData().SetVip(1);
    OpenTab(2);
    // Row 0 (three battles, 10 gems): complete and claimable, the gift raised by the VIP bonus.
    auto* row = View<LimitedTimeQuestItemUI>("LimitedTimeQuest/Quest0");
    ASSERT_TRUE(row && row->questData);
    EXPECT_TRUE(row->canReceive);
    EXPECT_EQ(row->processLb->text(), "3/3");
    EXPECT_FLOAT_EQ(row->processImg->fillAmount(), 1.0f);
    EXPECT_TRUE(row->completeGo->activeSelf());
    ASSERT_EQ(row->gifts.size(), 1u);
    EXPECT_EQ(row->gifts[0].Quantity, 12) << "10 gems and 20 % for a VIP";
    EXPECT_TRUE(Shown("LimitedTimeQuest/Quest0/Gift0"));
    EXPECT_FALSE(Shown("LimitedTimeQuest/Quest0/Gift1"));
    EXPECT_EQ(row->sourceId, "quest");
    EXPECT_EQ(row->id, 0) << "the row's id is the day";
    // Row 2 (300 enemies): open, not claimable, its count capped in words and the bar at 0.
    auto* open = View<LimitedTimeQuestItemUI>("LimitedTimeQuest/Quest2");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->canReceive);
    EXPECT_FALSE(open->claimBtn->interactable());
    EXPECT_FALSE(open->completeGo->activeSelf());

    // Offline the claim does nothing.
    const float before = Gems();
    // The reachability hook is global. It is put back to online below for the next claim, and
    // TearDown restores the saved one even if an assertion ends the test in between.
    GlobalFunction::reachability = [] { return false; };
    ASSERT_TRUE(Press(kHub, kContents + "LimitedTimeQuest/Quest0/BtnClaim"));
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_FLOAT_EQ(Gems(), before);
    GlobalFunction::reachability = [] { return true; };
    // Online it pays once: the received mark in the button's place, the item saved received.
    ASSERT_TRUE(Press(kHub, kContents + "LimitedTimeQuest/Quest0/BtnClaim"));
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_FLOAT_EQ(Gems() - before, 12);
    // Looks at the saved record, not the row, so a claim that only changed the view would fail
    // here.
    EXPECT_TRUE(EventRecords::LimitedTimeQuest().GetQuest(0).Get(0)->IsReceived());
    EXPECT_TRUE(row->receivedGo->activeSelf());
    EXPECT_FALSE(row->claimBtn->gameObject()->activeSelf());
    // A second press of a stale row (as if pressed twice in one frame) pays nothing.
    row->canReceive = true;
    row->OnClickBtn();
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_FLOAT_EQ(Gems() - before, 12);

    // Without a saved item the row only turns its claim off and hides the received mark.
    row->SetData(nullptr, true, {}, 0, 3, "", 0, nullptr, "", "");
    EXPECT_FALSE(row->claimBtn->interactable());
    EXPECT_FALSE(row->receivedGo->activeSelf());
    // A row made without a progress text still fills its bar.
    engine::Object::Destroy(row->processLb->gameObject());
    Data::QuestItem half;
    half.Count = 1;
    row->SetData(&half, false, {}, 0, 4, "Two", 0, nullptr, "", "");
    EXPECT_FLOAT_EQ(row->processImg->fillAmount(), 0.25f);
}

TEST_F(EventViewsTest, TheLimitedTimeTabMovesToTheNextDayWhenItsDayEndsWhileShown) {
    // The event starts a minute before kT0, and its days are counted from that start, not from
    // midnight. Its first day therefore ends at kT0 - 60 + kDay.
    StartOnWorldMap({{"lt", 4, kT0 - 60, kT0 + 6 * kDay}});
    // The event's first day ends two seconds after the tab opens.
    SetClock(kT0 - 60 + kDay - 2);
    OpenTab(2);
    auto* tab = Ctrl<EventScene>(kHub) ? View<LimitedTimeQuestController>("LimitedTimeQuest") : nullptr;
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->dayIndex, 0);
    // The label counts days from 1 while dayIndex counts from 0, so index 0 is announced as day 1
    // and, after the change, index 1 as day 2.
    EXPECT_EQ(tab->timeEndInLb->text(), LocalizeUtils::GetFormattedText("quest/day_end_in", 1));
    // 240 frames carry the clock past the two seconds left. Nothing is pressed or refilled by the
    // test meanwhile, so the change of day has to come from the tab itself.
    rt->RunFrames(4 * 60);
    EXPECT_EQ(tab->dayIndex, 1) << "the tab filled itself again at the day's end";
    EXPECT_EQ(tab->timeEndInLb->text(), LocalizeUtils::GetFormattedText("quest/day_end_in", 2));
    EXPECT_TRUE(tab->_infoItemsUI[0]->shieldGo->activeSelf()) << "day 1 is past";
    EXPECT_FALSE(tab->_infoItemsUI[1]->lockDayGo->activeSelf());
}

TEST_F(EventViewsTest, TheListCellShowsItsLimitAndLeavesTheGrantToItsOwner) {
    StartOnWorldMap(AllQuestEvents(kT0));
    engine::Object* holder = Widget("WorldMap", "Canvas");
    ASSERT_TRUE(holder);
    // The cell takes all it shows from SetData, so it needs no event tab around it; the world
    // map's canvas merely holds it until it is destroyed below.
    auto* cell = LimitedTimesQuestItemUI::Create(holder, "CellUnderTest", {0, 0});
    Data::QuestItem item;
    // A count of 7 against a goal of 5, claimed once so far. With a limit of one claim the text is
    // capped at 5/5; with a limit of three the surplus stays visible as 7/5. The second label
    // shows the claims made, 1/1 and then 1/3.
    item.Count = 7;
    item.SetComplete(1);
    struct Case {
        int limit;
        const char* progress;
    } cases[] = {{1, "5/5"}, {3, "7/5"}};
    for (const Case& c : cases) {
        cell->SetData(&item, true, {LocalData::GiftItem(0, 30, ItemType::Gem)}, 0, 5, "Spend", 4, nullptr, 1, c.limit);
        EXPECT_EQ(cell->processLb->text(), c.progress) << "limit " << c.limit;
        EXPECT_EQ(cell->limitedLb->text(), LocalizeUtils::GetFormattedText("worldmap/limit_format_name", "1/" + std::to_string(c.limit)));
    }
    // The callback handed to the cell writes to these locals by reference, so they must live as
    // long as the cell can be pressed.
    Data::QuestItem* got = nullptr;
    LocalData::GiftList paid;
    const float before = Gems();
    cell->SetData(&item, true, {LocalData::GiftItem(0, 30, ItemType::Gem)}, 0, 5, "Spend", 4,
                  [&](Data::QuestItem* q, const LocalData::GiftList& g) {
                      got = q;
                      paid = g;
                  },
                  1, 3);
    // The press must hand the owner the same item pointer and the gift list, and do nothing more:
    // the checks below find the item unreceived and the balance unchanged.
    ASSERT_TRUE(cell->claimBtn->Press());
    EXPECT_EQ(got, &item);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].Quantity, 30);
    EXPECT_FALSE(item.IsReceived()) << "the owner marks";
    EXPECT_FLOAT_EQ(Gems(), before) << "and grants";
    engine::Object::Destroy(cell->gameObject());
}

TEST_F(EventViewsTest, DayButtonsAndDayTabsShowTheirStates) {
    StartOnWorldMap(AllQuestEvents(kT0));
    engine::Object* holder = Widget("WorldMap", "Canvas");
    auto* day = ActivityGiftsItemUI::Create(holder, "DayUnderTest", {0, 0});
    auto* tab = LimitedTimeQuestItemInfoUI::Create(holder, "TabUnderTest", {0, 100});
    // The same two views are filled again for each case, so a state has to be undone as well as
    // set. The third case keeps received and canReceive true but isn't open, and so must switch
    // off the mark and badge that the second case turned on.
    struct Case {
        bool received, canReceive, open;
        bool mark, badge, lock, shield;
    } cases[] = {
        {false, true, true, false, true, false, false},  // today, claimable
        {true, true, true, true, true, false, true},     // a past day: its mark and the shield
        {true, true, false, false, false, true, true},   // not open: only the lock
    };
    int clicked = -1;
    for (const Case& c : cases) {
        day->SetData(3, "Day 4", c.received, c.canReceive, c.open, [&](int d) { clicked = d; });
        tab->SetData(3, "Day 4", c.received, c.canReceive, c.open, nullptr);
        // The limited-time day tab derives from the activity day button, so the states they share
        // are checked in one loop; the shield and lock background belong to the tab alone and
        // follow after it.
        for (ActivityGiftsItemUI* v : {day, static_cast<ActivityGiftsItemUI*>(tab)}) {
            EXPECT_EQ(v->checkReceivedGo->activeSelf(), c.mark);
            EXPECT_EQ(v->badgeCanReceiveGo->activeSelf(), c.badge);
            EXPECT_EQ(v->lockDayGo->activeSelf(), c.lock);
            EXPECT_FLOAT_EQ(v->bgImg->color().a, c.open ? 1.0f : 0.5f);
        }
        EXPECT_EQ(tab->shieldGo->activeSelf(), c.shield);
        EXPECT_EQ(tab->lockBgGo->activeSelf(), !c.open);
    }
    EXPECT_EQ(day->dayLb->text(), "Day 4");
    day->Select();
    EXPECT_TRUE(day->selectGo->activeSelf());
    day->Deselect();
    EXPECT_FALSE(day->selectGo->activeSelf());
    // The last case left this day not open, and its press must still report the index 3 given to
    // SetData. A locked day can thus be chosen for a look.
    ASSERT_TRUE(day->gameObject()->GetComponent<engine::ui::Button>()->Press());
    EXPECT_EQ(clicked, 3);

    auto* sub = EventSubTabbarButtonUI::Create(holder, "SubTabUnderTest", "Shop", {160, 50}, {0, 200});
    EXPECT_FALSE(sub->IsActive());
    sub->SetData(true, true);
    EXPECT_TRUE(sub->IsActive());
    EXPECT_TRUE(sub->badgeGo->activeSelf());
    // The badge and the active state are switched off by separate calls, each undoing one half of
    // what SetData set.
    sub->UpdateBadge(false);
    sub->SetActive(false);
    EXPECT_FALSE(sub->IsActive());
    EXPECT_FALSE(sub->badgeGo->activeSelf());
    for (engine::Component* c : {static_cast<engine::Component*>(day), static_cast<engine::Component*>(tab),
                                 static_cast<engine::Component*>(sub)})
        engine::Object::Destroy(c->gameObject());
}

TEST_F(EventViewsTest, TheGiftPanelShowsLargePicturesAndClaimsTheDay) {
    StartOnWorldMap(AllQuestEvents(kT0));
    OpenTab(1);
    auto* panel = View<ActivityGiftsUI>("ActivityGifts/GiftPanel");
    ASSERT_TRUE(panel);
    using G = LocalData::GiftItem;
    // The rune expectations hang on this limit and not on fixed star counts, so they move with it:
    // a rune at the limit gets picture 5, one star below it 4, two below 3, and three below none.
    const int m = DataLimits::LimitMaxStarRune();  // the rune star limit
    struct Case {
        G gift;
        std::string picture;
    } cases[] = {
        {G(0, 5, ItemType::Gem), panel->Sprites[0]},
        {G(0, 5, ItemType::Crystal), panel->Sprites[1]},
        {G(0, 1, ItemType::RuneKeyOpen), panel->Sprites[2]},
        {G::MakeRune(1, 1, m), panel->Sprites[5]},
        {G::MakeRune(1, 1, m - 1), panel->Sprites[4]},
        {G::MakeRune(1, 1, m - 2), panel->Sprites[3]},
        {G::MakeRune(1, 1, m - 3), ""},
        {G(2, 1, ItemType::SpecialItem), panel->Sprites[4]},
        {G(7, 1, ItemType::SpecialItem), ""},
        {G(0, 1, ItemType::Hero), ActivityGiftsUI::UNKNOWN_ITEM},
    };
    for (const Case& c : cases) EXPECT_EQ(panel->GetLargeIcon(c.gift), c.picture) << int(c.gift.GetItemType()) << " star " << c.gift.star;
    // Two runes of one star show as one of two; any other pair as it is.
    const auto one = ActivityGiftsUI::CheckCanShowOneGift({G::MakeRune(1, 1, 4), G::MakeRune(3, 1, 4)});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].Quantity, 2);
    EXPECT_EQ(one[0].Id, 1);
    EXPECT_EQ(ActivityGiftsUI::CheckCanShowOneGift({G::MakeRune(1, 1, 4), G::MakeRune(3, 1, 5)}).size(), 2u);

    // Day 1's gift (50 gems) under its picture; its conditions not met, the claim is off.
    auto* cell = panel->ItemsUI[0].Get();
    EXPECT_EQ(cell->imgLarge->sprite(), panel->Sprites[0]);
    EXPECT_FALSE(cell->rewardItemUI->image->gameObject()->activeSelf()) << "the picture stands for the cell's icon";
    EXPECT_EQ(cell->rewardItemUI->lbQuantity->text(), "50");
    EXPECT_FALSE(Shown("ActivityGifts/GiftPanel/Gift1"));
    EXPECT_FALSE(panel->claimBtn->interactable());
    auto* conditions = View<ActivityGiftsCheckConditionUI>("ActivityGifts/Conditions");
    ASSERT_TRUE(conditions);
    EXPECT_TRUE(conditions->ItemsUI[1]->gameObject()->activeSelf());
    EXPECT_FALSE(conditions->ItemsUI[2]->gameObject()->activeSelf()) << "day 1 has two conditions";
    EXPECT_EQ(conditions->ItemsUI[0]->processLb->text(), "0/3");

    // Met: claimable, paid once, the claimed mark after.
    EventManager::OnFinishGame(false);
    Wins(2);
    // Refills the tab by hand after the games, so the checks below don't depend on whether it
    // follows the events by itself while open.
    View<ActivityGiftsController>("ActivityGifts")->SetData();
    EXPECT_TRUE(conditions->ItemsUI[0]->completeGo->activeSelf());
    EXPECT_TRUE(panel->claimBtn->interactable());
    EXPECT_TRUE(Shown("ActivityGifts/Day0/Badge"));
    const float before = Gems();
    ASSERT_TRUE(Press(kHub, kContents + "ActivityGifts/GiftPanel/BtnClaim"));
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_FLOAT_EQ(Gems() - before, 50);
    EXPECT_TRUE(panel->claimpGo->activeSelf());
    EXPECT_FALSE(panel->claimBtn->gameObject()->activeSelf());
    EXPECT_TRUE(Shown("ActivityGifts/Day0/Received"));
    EXPECT_FALSE(Shown("ActivityGifts/Day0/Badge"));
    // Calls the handler directly, since the claimed day's button is hidden; the balance must stay
    // at 50 above the start.
    panel->OnClickBtn();
    EXPECT_FLOAT_EQ(Gems() - before, 50) << "once";
    // A later day stays locked; choosing it shows its conditions and gift.
    EXPECT_TRUE(Shown("ActivityGifts/Day3/Lock"));
    // The press is taken although the day is locked, and the selection mark must leave day 0 as it
    // reaches day 3.
    ASSERT_TRUE(Press(kHub, kContents + "ActivityGifts/Day3"));
    EXPECT_EQ(panel->dayIndex, 3);
    EXPECT_TRUE(Shown("ActivityGifts/Day3/Select"));
    EXPECT_FALSE(Shown("ActivityGifts/Day0/Select"));
}

TEST_F(EventViewsTest, AChallengeColumnFollowsTheDaysSpending) {
    StartOnWorldMap(AllQuestEvents(kT0));
    // Spending 120 passes the milestone at 100 but not the one at 300, so the column has one to
    // claim and another in progress. The bar measures against the last milestone: 120 / 500 =
    // 0.24.
    EventManager::InvokeSpentGem(120);
    OpenTab(4);
    auto* gems = View<ChallengeEventItemUI>("ChallengeSevenDay/Column0");
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->textsUI[0]->text(), "100");
    // The blue channel alone tells the label colours apart: 0.2 for a reached milestone, 1.0 for
    // one still ahead.
    EXPECT_EQ(gems->textsUI[0]->color().b, 0.2f) << "the claimable milestone in yellow";
    EXPECT_EQ(gems->textsUI[1]->color().b, 1.0f);
    EXPECT_EQ(gems->processLb->text(), "120/500");
    EXPECT_FLOAT_EQ(gems->fillAmoundImg->fillAmount(), 0.24f);
    EXPECT_EQ(gems->spentItemUI->lbQuantity->text(), "300") << "the current milestone's amount";
    EXPECT_EQ(gems->giftItemUI->lbQuantity->text(), "44") << "its 40 gems raised by 10 %";
    // The quest to claim is the milestone at 100, while the amount and gift shown above belong to
    // the next one, at 300.
    ASSERT_TRUE(gems->baseQuestReceive);
    EXPECT_EQ(gems->baseQuestReceive->Count(), 100);
    EXPECT_TRUE(gems->claimBtn->interactable());
    auto* crystals = View<ChallengeEventItemUI>("ChallengeSevenDay/Column1");
    // Only gems were spent, so the crystal column must have nothing to claim.
    EXPECT_FALSE(crystals->claimBtn->interactable());
    EXPECT_EQ(crystals->baseQuestReceive, nullptr);

    // Everything spent and claimed: the claimed mark, every label yellow, the full bar.
    EventManager::InvokeSpentGem(400);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Press(kHub, kContents + "ChallengeSevenDay/Column0/BtnClaim"));
        mgr->CloseAllPopUp();
        Settle();
    }
    EXPECT_TRUE(gems->claimedGo->activeSelf());
    EXPECT_FALSE(gems->claimBtn->gameObject()->activeSelf());
    EXPECT_EQ(gems->processLb->text(), "500/500");
    EXPECT_FLOAT_EQ(gems->fillAmoundImg->fillAmount(), 1.0f);
    for (auto& l : gems->textsUI) EXPECT_EQ(l->color().b, 0.2f);
    // An empty column (the event closed) reads 0/0, full, claimed, no button.
    gems->SetData({}, "", nullptr);
    EXPECT_EQ(gems->processLb->text(), "0/0");
    EXPECT_TRUE(gems->claimedGo->activeSelf());
    EXPECT_FALSE(gems->claimBtn->gameObject()->activeSelf());
}

TEST_F(EventViewsTest, TheOnlineWidgetsCountTheirTimeAndTheirCheckIns) {
    StartOnWorldMap(AllQuestEvents(kT0));
    OpenTab(5);
    auto* first = View<OnlineEventItemUI>("OnlineEvent/Item0");
    auto* checkIn = View<OnlineCheckInCountUI>("OnlineEvent/CheckInCount");
    ASSERT_TRUE(first && first->_quest && checkIn && checkIn->_quest);
    EXPECT_EQ(first->_contentText->text(), LocalizeUtils::GetText("quest/quest_content_0"));
    EXPECT_EQ(first->_claimTitleText->text(), LocalizeUtils::GetText("quest/claim_state_0"));
    EXPECT_FALSE(first->_claimButton->interactable());
    EXPECT_EQ(checkIn->_progressText->text(), "0/5");
    EXPECT_TRUE(checkIn->_rewardItems[1]->gameObject()->activeSelf()) << "the check-in shows both its gifts";
    // Online time advances by posted events, one for each second, so the test needs no real
    // waiting. The single frame afterwards lets the widget redraw.
    for (int s = 0; s < 75; ++s) Post(EventID::NEXT_ONLINE_SECOND);
    rt->RunFrames(1);
    // Minutes and seconds of the time counted (a second of the game's own clock may have passed).
    EXPECT_EQ(first->_progressText->text(), TimeManager::FormatSecondsToHHMMSS(first->_quest->currentCount()).substr(3));
    // Cutting three characters turns 00:01:15 into 01:15. Only the first four are compared, so
    // anything from 01:10 to 01:19 passes and a second or so added by the game's clock does no
    // harm.
    EXPECT_EQ(first->_progressText->text().substr(0, 4), "01:1");
    // Continues from the 75 seconds already posted up to 1800, the half hour that completes the
    // first quest. The same time also moves the check-in count from 0/5 to 1/5.
    for (int s = 75; s < 1800; ++s) Post(EventID::NEXT_ONLINE_SECOND);
    rt->RunFrames(2);
    EXPECT_TRUE(first->_done);
    EXPECT_TRUE(first->_claimButton->interactable());
    EXPECT_FLOAT_EQ(first->_progressImage->fillAmount(), 1.0f);
    EXPECT_EQ(checkIn->_progressText->text(), "1/5");
    const float before = Gems();
    ASSERT_TRUE(Press(kHub, kContents + "OnlineEvent/Item0/BtnClaim"));
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_FLOAT_EQ(Gems() - before, 20);
    EXPECT_EQ(first->_claimTitleText->text(), LocalizeUtils::GetText("quest/claim_state_1"));
    EXPECT_FALSE(first->_claimButtonImage->enabled()) << "a received quest's button shows no face";
    EXPECT_FALSE(first->_claimButton->interactable());
}

TEST_F(EventViewsTest, TheRefundRulesListEachMilestoneWithItsRewards) {
    StartOnWorldMap(AllQuestEvents(kT0));
    OpenTab(3);
    ASSERT_TRUE(Press(kHub, kContents + "RefundEvent/BtnRules"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(EventRefundRuleScene::SCENE_NAME) && !mgr->IsBusy(); }));
    auto* rules = Ctrl<EventRefundRuleScene>(EventRefundRuleScene::SCENE_NAME);
    ASSERT_TRUE(rules);
    // The scene holds four items whatever the number of milestones; the ones without a milestone
    // are hidden, not removed, so the size alone doesn't tell how many rules are listed.
    ASSERT_EQ(rules->itemsUI.size(), 4u);
    auto* first = rules->itemsUI[0].Get();
    EXPECT_EQ(first->titleLb->text(), LocalizeUtils::GetFormattedText("quest/event_refund_earn", 3));
    EXPECT_TRUE(first->giftsUI[0]->gameObject()->activeSelf());
    EXPECT_FALSE(first->giftsUI[1]->gameObject()->activeSelf());
    EXPECT_TRUE(rules->itemsUI[1]->gameObject()->activeSelf());
    EXPECT_FALSE(rules->itemsUI[2]->gameObject()->activeSelf()) << "two milestones, two items";
}

} // namespace
} // namespace eventstest
