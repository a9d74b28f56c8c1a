// The enhance-support window as a player meets it: the event tab's four sub-tabs with their
// badges, the calendar that reorders after a claim, the badge event that refreshes the chosen
// list but never the rune enhancing, an attempt whose result plays before the view shows the
// rune again, the stats that scroll by themselves after a few idle seconds, and the shop tab;
// and the window walked to from the world map in a real window.
#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/RandomUtils.h"
#include "liveops/events/enhance/EnhanceRuneContent.h"
#include "liveops/events/enhance/EnhanceShopContent.h"
#include "liveops/events/enhance/EnhanceSupportContent.h"
#include "liveops/events/enhance/EnhanceSupportScene.h"
#include "liveops/events/hub/EventSubTabbarButtonUI.h"
#include "liveops/events/sevenday/CheckinRewardItem.h"
#include "meta/heroroom/runes/screens/PanelSelectRuneController.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/heroroom/runes/screens/RunePreviewInfo.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "tests/liveops/events/EventWindowRun.h"

namespace eventstest {
namespace {

// One event, open for an hour already and with ten days left, so no test here comes near either
// end of it.
std::vector<Entry> Open(int64_t now) { return {{"e1", 50, now - 3600, now + 10 * kDay}}; }
void AddDust(ItemType kind, int n) { RewardUtils::AddData(LocalData::GiftItem(0, n, kind), true, "test", "", false); }

const std::string kScene = EnhanceSupportEventScene::SCENE_NAME;
// The path of the event tab's content. It ends with a slash so that sub-tab and content names can
// be added directly, and the rune enhancing's path below extends it the same way.
const std::string kHub = "Canvas/Panel/Contents/Content0/";
const std::string kRunes = kHub + "EnhanceRuneContent/";

class EnhanceSupportWindowTest : public EventWindowRun {
public:
    // The large purse keeps an attempt from being refused over its price, so the tests can press
    // the enhance button right after choosing a rune.
    Data::RuneItem* BagRune(int star, int level) {
        // Through the bag's own add, as the game adds a rune (the bag's list is rebuilt).
        Data::RuneItem* rune = BaseUser::Instance().Accessories().RuneData().AddRune(Data::RuneItem(0, 1, star, level));
        BaseUser::Instance().MoneyData().SetGem(100000);
        BaseUser::Instance().MoneyData().SetCrystal(10000000);
        return rune;
    }
    // The badge refresh has to come before the press, as it brings the event's floating button up
    // on the map. The closing wait lets the window finish opening before anything in it is looked
    // up.
    void OpenWindow() {
        StartOnWorldMap(Open(kT0));
        ASSERT_TRUE(EnhanceSupport::IsOpen());
        WorldMapEvents::updateBadges();
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEnhanceSupport"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kScene) && !mgr->IsBusy(); }));
    }
    // Gives null when the window's first content is not there, so a test can assert on it before
    // going on.
    EnhanceSupportContent* Hub() {
        engine::Object* o = Widget(kScene, "Canvas/Panel/Contents/Content0");
        return o ? o->GetComponent<EnhanceSupportContent>() : nullptr;
    }
    // Looks the panel up without a null check, so the window must be open before this is called.
    EnhanceRuneContent* Runes() { return Widget(kScene, kHub + "EnhanceRuneContent")->GetComponent<EnhanceRuneContent>(); }
    // Needs the window open and at least one rune in the bag. Row 0, cell 0 is the picker's first
    // rune, which is the one just added only when the bag holds no other. Choosing the sub-tab
    // starts the panel over, so dust must be added to the attempt after this call and not before.
    void ChooseFirstRune() {
        ASSERT_TRUE(Press(kScene, kHub + "Tabbar/SubTab3"));
        ASSERT_TRUE(Press(kScene, kRunes + "PanelInfoRune/BtnAddRune"));
        ASSERT_TRUE(Press(kScene, kRunes + "PanelSelectRune/Scroller/Content/Row0/Cell0"));
        ASSERT_TRUE(Press(kScene, kRunes + "PanelSelectRune/BtnChoose"));
    }
};

TEST_F(EnhanceSupportWindowTest, TheEventTabOpensOnTheCalendarAndAClaimedDayMovesToTheEnd) {
    OpenWindow();
    EnhanceSupportContent* hub = Hub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->tabIndex, EnhanceSupportContent::TAB_LOGIN) << "the first showing opens the calendar";
    ASSERT_EQ(hub->tabSubs.size(), 4u);
    EXPECT_TRUE(hub->tabSubs[0]->IsActive());
    EXPECT_TRUE(hub->tabSubs[0]->badgeGo->activeSelf()) << "day 1 can be claimed";
    EXPECT_FALSE(hub->tabSubs[3]->badgeGo->activeSelf()) << "the rune enhancing never shows a badge";
    auto* calendar = Widget(kScene, kHub + "SignInContent")->GetComponent<EnhanceSignInConent>();
    ASSERT_TRUE(calendar && calendar->gameObject()->activeSelf());
    const auto rows = EnhanceSupport::SignInRows();
    ASSERT_FALSE(calendar->listGiftSignIn.empty());
    EXPECT_EQ(calendar->listGiftSignIn.front(), rows[0]) << "day 1 first, as claimable";
    // The cells are fixed places and the list decides which day each one shows: cell 0 shows the
    // front of the list, which at this point is day 1.
    CheckinRewardItem* first = calendar->checkinRewardItems[0].Get();
    EXPECT_TRUE(first->claimBtn->interactable());
    EXPECT_EQ(first->detailsLb->text(), LocalizeUtils::GetText("default/day_name") + " 1");
    EXPECT_FALSE(calendar->checkinRewardItems[1]->claimBtn->interactable()) << "day 2 is not reached";
    // Day0 names the first place in the calendar and not the first day. After this claim the list
    // is reordered and the same button belongs to day 2, which is why the last press of the test
    // fails for a day not yet reached.
    ASSERT_TRUE(Press(kScene, kHub + "SignInContent/Scroll/Content/Day0/BtnClaim"));
    mgr->CloseAllPopUp();
    Settle();
    EXPECT_EQ(calendar->listGiftSignIn.back(), rows[0]) << "the claimed day moves to the end";
    // Takes the smaller of the two sizes so that the index stays inside both lists; the last cell
    // in use is where the claimed day must now show its mark.
    const size_t shown = std::min(calendar->listGiftSignIn.size(), calendar->checkinRewardItems.size());
    EXPECT_TRUE(calendar->checkinRewardItems[shown - 1]->receivedGo->activeSelf());
    EXPECT_FALSE(hub->tabSubs[0]->badgeGo->activeSelf()) << "the badge event cleared the calendar's badge";
    EXPECT_FALSE(Press(kScene, kHub + "SignInContent/Scroll/Content/Day0/BtnClaim")) << "day 2 is not reached yet";
}

TEST_F(EnhanceSupportWindowTest, TheBadgeEventLeavesARuneBeingEnhancedAlone) {
    AddDust(ItemType::SILVER_DUST, 3);
    OpenWindow();
    AddDust(ItemType::SILVER_DUST, 3);
    BagRune(2, 3);
    ChooseFirstRune();
    EnhanceRuneContent* runes = Runes();
    ASSERT_TRUE(runes->runeSelect);
    // One dust is added to the attempt, so there is something to lose if the event below were to
    // reload the panel.
    ASSERT_TRUE(Press(kScene, kRunes + "PanelUpgrade/BtnSilver"));
    ASSERT_EQ(runes->numbSilverDustUsed, 1);
    // Posted by hand, without a claim or a grant, so that nothing but the event itself can change
    // the view. Settle gives the window time to react.
    Post(EventID::RELOAD_BADGE_EVENT_ENHANCE_SP);
    Settle();
    EXPECT_TRUE(runes->runeSelect) << "the chosen rune stays";
    EXPECT_EQ(runes->numbSilverDustUsed, 1) << "and the dust added";
    // The daily quests, chosen, are filled again by the same event.
    ASSERT_TRUE(Press(kScene, kHub + "Tabbar/SubTab1"));
    EXPECT_FALSE(runes->gameObject()->activeSelf());
    auto* daily = Widget(kScene, kHub + "DailyQuestContent")->GetComponent<EnhanceDailyQuestContent>();
    ASSERT_TRUE(daily && daily->gameObject()->activeSelf());
    const size_t before = daily->listQuests.size();
    // Emptied on purpose: the refill gives the same number of quests as before, so without this
    // the size check would hold even if the event did nothing.
    daily->listQuests.clear();
    Post(EventID::RELOAD_BADGE_EVENT_ENHANCE_SP);
    Settle();
    EXPECT_EQ(daily->listQuests.size(), before) << "a badge reload fills the chosen quest list again";
    // Back on the rune enhancing its tab load starts it over.
    ASSERT_TRUE(Press(kScene, kHub + "Tabbar/SubTab3"));
    // The opposite of the badge event: choosing the sub-tab is a fresh load, which drops both the
    // rune and the dust added to it.
    EXPECT_FALSE(runes->runeSelect);
    EXPECT_EQ(runes->numbSilverDustUsed, 0);
}

TEST_F(EnhanceSupportWindowTest, AnAttemptPlaysItsResultThenShowsTheRuneAgainWithTheDustSpent) {
    OpenWindow();
    AddDust(ItemType::SILVER_DUST, 3);
    AddDust(ItemType::GOLD_DUST, 2);
    Data::RuneItem* rune = BagRune(2, 8);  // the next level has a base chance of 40
    rune->EnhanceRatioBonus = 1;
    ChooseFirstRune();
    EnhanceRuneContent* runes = Runes();
    ASSERT_EQ(runes->runeSelect, rune);
    // Each tap adds one dust, so this makes two silver and one gold. Nothing is spent yet: the
    // silver counter below reads "2/3", two used of three still held.
    for (const char* b : {"BtnSilver", "BtnSilver", "BtnGolden"}) ASSERT_TRUE(Press(kScene, kRunes + "PanelUpgrade/" + b));
    EXPECT_FLOAT_EQ(runes->chance, 40);
    EXPECT_FLOAT_EQ(runes->enhanceRatioBonus, 9) << "1 + 40 x 0.05 x 2 + 40 x 0.1 x 1";
    // The bar shows base chance and bonus together as a part of one hundred: (40 + 9) / 100 =
    // 0.49.
    EXPECT_NEAR(runes->progress->fillAmount(), 0.49f, 1e-4);
    EXPECT_EQ(runes->rateSuccess->text(), LocalizeUtils::GetFormattedText("rune/rune_enhance_rate", 40.0f, 9.0f));
    EXPECT_EQ(runes->silverDust->text(), "2/3");
    EXPECT_TRUE(runes->minusBtnSilverDust->activeSelf());
    // Kept for the last check, because `rune` points at the bag's own rune and its level may be
    // changed by the attempt.
    const int level = rune->Level;
    int attempts = 0;
    auto count = [&attempts](engine::Component*, const std::any&) { ++attempts; };
    // Counts the attempts that reach the game, so a second one started during the animation would
    // be seen even if the view did not show it.
    EventDispatcher::Instance->RegisterListener(EventID::RUNE_ENHANCE, EventDispatcher::Listener(count));
    RandomUtils::Seed(3);
    ASSERT_TRUE(Press(kScene, kRunes + "PanelUpgrade/BtnEnhance"));
    EXPECT_TRUE(runes->isProcess) << "the result is playing";
    EXPECT_TRUE(runes->skeletonAnimation->gameObject()->activeInHierarchy());
    EXPECT_EQ(runes->numbSilverDustUsed, 2) << "the view shows the attempt's dust until the animation's mark";
    // Calls the handler directly and not through the button, so the check shows that the method
    // itself turns down a second attempt while the first is still playing.
    runes->EnhanceClick();
    EXPECT_EQ(attempts, 1) << "one attempt at a time";
    ASSERT_TRUE(RunUntil([&] { return !runes->isProcess; }, 10));
    EXPECT_FALSE(runes->skeletonAnimation->gameObject()->activeInHierarchy());
    EXPECT_EQ(runes->numbSilverDustUsed, 0);
    EXPECT_EQ(runes->numbGoldenDustUsed, 0);
    EXPECT_EQ(EnhanceSupport::Event().SilverDust(), 1);
    EXPECT_EQ(EnhanceSupport::Event().GoldDust(), 1);
    // Two of the three silver are spent, which leaves one, and the new attempt starts with none
    // chosen: "0/1".
    EXPECT_EQ(runes->silverDust->text(), "0/1");
    EXPECT_EQ(runes->runeSelect, rune) << "the rune stays chosen";
    // Either result of the roll is accepted. The bonus was set to 1 before the attempt, so a
    // failure has to lift it above that, and a success has to raise the level by exactly one.
    EXPECT_TRUE(rune->Level == level + 1 || rune->EnhanceRatioBonus > 1) << "a success raises the level, a failure the bonus";
}

// The picker: the bag six runes to a row (a full last row adds a blank one), a hint until a
// rune is tapped, then the rune's name, level and stats with the confirm button; confirming hands
// the rune to the panel, whose rune cell opens the preview, whose replace button picks again.
TEST_F(EnhanceSupportWindowTest, ThePickerShowsTheTappedRuneAndThePreviewReplacesIt) {
    OpenWindow();
    // Levels run from 0 to 11 and stars from 0 to 3. Twelve is chosen against six cells to a row:
    // 12 / 6 fills two rows exactly, the case in which a blank third row is added.
    for (int i = 0; i < 12; ++i) BagRune(i % 4, i);
    ASSERT_TRUE(Press(kScene, kHub + "Tabbar/SubTab3"));
    ASSERT_TRUE(Press(kScene, kRunes + "PanelInfoRune/BtnAddRune"));
    auto* picker = Widget(kScene, kRunes + "PanelSelectRune")->GetComponent<Rune::PanelSelectRuneController>();
    ASSERT_TRUE(picker && picker->gameObject()->activeInHierarchy());
    ASSERT_EQ(picker->listScrollerData.size(), 3u) << "twelve runes: two full rows and a blank one";
    EXPECT_TRUE(picker->listScrollerData[2].empty());
    EXPECT_FALSE(picker->panelInfoRune->activeSelf());
    EXPECT_TRUE(picker->goNotice->activeSelf());
    EXPECT_FALSE(picker->selectBtn->IsInteractable());
    // Picks a cell outside the first row, so that both parts of the index count: 1 x 6 + 2 = 8.
    ASSERT_TRUE(Press(kScene, kRunes + "PanelSelectRune/Scroller/Content/Row1/Cell2"));
    Data::RuneItem* tapped = picker->runeSelect;
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped, picker->listData[8]) << "row 1, cell 2 of six to a row";
    EXPECT_EQ(picker->dataIndex, 8);
    EXPECT_TRUE(picker->panelInfoRune->activeSelf());
    EXPECT_FALSE(picker->goNotice->activeSelf());
    EXPECT_TRUE(picker->selectBtn->IsInteractable());
    // The closing colour tag is part of the text searched for, so that level 1 cannot be mistaken
    // for level 11: "+1</color>" does not occur in "+11</color>".
    EXPECT_NE(picker->nameRuneLb->text().find("+" + std::to_string(tapped->Level) + "</color>"), std::string::npos);
    EXPECT_FALSE(picker->detailsItem.preValueLb->text().empty());
    EXPECT_EQ(picker->itemUI->GetData(), tapped);
    // Confirming hides the picker and hands over the same rune pointer that was tapped, so the
    // panel works on the bag's rune and not on a copy.
    ASSERT_TRUE(Press(kScene, kRunes + "PanelSelectRune/BtnChoose"));
    EXPECT_FALSE(picker->gameObject()->activeSelf());
    EnhanceRuneContent* runes = Runes();
    EXPECT_EQ(runes->runeSelect, tapped);
    // The chosen rune's cell opens the preview; its replace button opens the picker afresh.
    ASSERT_TRUE(Press(kScene, kRunes + "PanelInfoRune/CurrRuneInfo/CurrRuneUI"));
    auto* preview = Widget(kScene, kRunes + "RunePreviewInfo")->GetComponent<Rune::RunePreviewInfo>();
    ASSERT_TRUE(preview && preview->gameObject()->activeSelf());
    EXPECT_EQ(preview->itemUI->GetData(), tapped);
    EXPECT_NE(preview->nameRuneLb->text().find("+" + std::to_string(tapped->Level)), std::string::npos);
    // Replacing goes from the preview back to the picker, which opens without a chosen rune and
    // with its confirm button off, although the panel still holds the earlier rune.
    ASSERT_TRUE(Press(kScene, kRunes + "RunePreviewInfo/BtnReplace"));
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_TRUE(picker->gameObject()->activeSelf());
    EXPECT_FALSE(picker->runeSelect) << "shown afresh";
    EXPECT_FALSE(picker->selectBtn->IsInteractable());
    // Leaving the picker without a choice must not pass its empty selection on to the panel.
    ASSERT_TRUE(Press(kScene, kRunes + "PanelSelectRune/BtnClose"));
    EXPECT_EQ(runes->runeSelect, tapped) << "closing keeps the rune chosen before";
}

TEST_F(EnhanceSupportWindowTest, ALevelsStatsScrollByThemselvesOnceNobodyTouches) {
    OpenWindow();
    BagRune(2, 3);
    ChooseFirstRune();
    PanelInfoRune* panel = Runes()->panelInfoRune.Get();
    ASSERT_TRUE(panel);
    engine::ui::ScrollRect* area = panel->detailsScroller1.Get();
    // A text taller than its area, then the panel shown again: the scroll starts at the top.
    area->content()->SetSizeDelta({area->content()->sizeDelta().x, 420});
    // Ends the scroll routine the panel started when it was shown. Left running, it would move the
    // same area with an idle wait that began earlier, and the frame counts below would no longer
    // fit.
    panel->StopAllRoutines();
    area->SetVerticalNormalizedPosition(1);
    panel->StartRoutine(PanelInfoRune::IEAutoScroll(engine::Ref<engine::ui::ScrollRect>(area)));
    // Counted at sixty frames a second, this is two idle seconds, then a touch, then two more.
    // Four seconds without the touch would have been enough to start the scroll, so a position
    // still at 1 shows that the wait began again.
    rt->RunFrames(120);
    engine::Input::SimulateMouseDown({640, 360});
    // One frame passes between press and release, so the routine gets to see the mouse down.
    rt->Step();
    engine::Input::SimulateMouseUp({640, 360});
    rt->RunFrames(120);
    EXPECT_FLOAT_EQ(area->verticalNormalizedPosition(), 1) << "a touch starts the idle wait over";
    // Brings the idle time since the touch to about three and a half seconds, so the scroll has
    // begun but is not finished. Position 1 is the top and 0 the bottom, hence a value strictly
    // between them.
    rt->RunFrames(90);
    const float moving = area->verticalNormalizedPosition();
    EXPECT_LT(moving, 1) << "more than three idle seconds: it scrolls";
    EXPECT_GT(moving, 0);
    rt->RunFrames(120);
    EXPECT_FLOAT_EQ(area->verticalNormalizedPosition(), 0) << "down to the bottom, a text height a second";
}

TEST_F(EnhanceSupportWindowTest, TheShopTabShowsEveryBundleWithItsPrice) {
    OpenWindow();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab1"));
    auto* shop = Widget(kScene, "Canvas/Panel/Contents/Content1")->GetComponent<EnhanceShopContent>();
    ASSERT_TRUE(shop);
    const auto rows = EnhanceSupport::ShopRows();
    ASSERT_FALSE(rows.empty());
    // Walks the cells and not the rows, so that cells left over after the last bundle are checked
    // to be hidden. The `continue` keeps the index inside the rows for the checks that follow.
    for (size_t i = 0; i < shop->listItemViewUI.size(); ++i) {
        EnhanceSupportItemShop* v = shop->listItemViewUI[i].Get();
        EXPECT_EQ(v->gameObject()->activeSelf(), i < rows.size()) << i;
        if (i >= rows.size()) continue;
        EXPECT_EQ(v->Data(), rows[i]);
        EXPECT_EQ(v->buyBtn->GetNameLabel(), rows[i]->GetLocalPrice());
        // One gift view for each gift of the bundle: a leftover from another row or a missing one
        // would change the count.
        EXPECT_EQ(v->gifts.size(), rows[i]->GetRawGiftsItemsData().size());
    }
    EXPECT_FALSE(Widget(kScene, "Canvas/Panel/Tabs/Tab1/Badge")->activeSelf()) << "the shop has no badge";
}

TEST_F(EnhanceSupportWindowTest, TheWindowFromTheWorldMapUnderXvfb) {
    const std::vector<std::string> shots = {"es_sign_in.png", "es_daily.png",        "es_advance.png",    "es_runes_empty.png",
                                            "es_rune_picker.png", "es_runes_chosen.png", "es_runes_result.png", "es_rune_preview.png", "es_shop.png"};
    // The parent process only starts the child and checks the outcome; everything below runs in
    // the child. The list must name the same pictures as the Shot calls, and the string must stay
    // this test's full name.
    if (!IsChild()) return RunWindowed("EnhanceSupportWindowTest.TheWindowFromTheWorldMapUnderXvfb", shots);
    ASSERT_TRUE(OpenOnWorldMap(Open(kT0)));
    // Counts the first sign-in day, so the calendar's first picture has a day to claim.
    WorldMapEvents::updateEventData();
    AddDust(ItemType::SILVER_DUST, 4);
    AddDust(ItemType::GOLD_DUST, 2);
    // Two runes go into the bag before the window opens, so the picker has cells to tap when its
    // picture is taken.
    BagRune(3, 4);
    BagRune(1, 2);
    for (int i = 0; i < 2; ++i) EventManager::OnFinishGame(true);
    WorldMapEvents::updateBadges();
    // A few frames let the map take up the refreshed badges before its floating button is used.
    rt->RunFrames(10);
    ASSERT_TRUE(OpenFromMap("BtnEnhanceSupport", kScene));
    Shot("es_sign_in.png");
    ASSERT_TRUE(Press(kScene, kHub + "Tabbar/SubTab1"));
    Shot("es_daily.png");
    ASSERT_TRUE(Press(kScene, kHub + "Tabbar/SubTab2"));
    Shot("es_advance.png");
    ASSERT_TRUE(Press(kScene, kHub + "Tabbar/SubTab3"));
    Shot("es_runes_empty.png");
    ASSERT_TRUE(Press(kScene, kRunes + "PanelInfoRune/BtnAddRune"));
    // The picture is taken between this tap and the confirm button, while the picker shows the
    // tapped rune's name and stats.
    ASSERT_TRUE(Press(kScene, kRunes + "PanelSelectRune/Scroller/Content/Row0/Cell0"));
    Shot("es_rune_picker.png");
    ASSERT_TRUE(Press(kScene, kRunes + "PanelSelectRune/BtnChoose"));
    ASSERT_TRUE(Press(kScene, kRunes + "PanelUpgrade/BtnSilver"));
    ASSERT_TRUE(Press(kScene, kRunes + "PanelUpgrade/BtnGolden"));
    Shot("es_runes_chosen.png");
    ASSERT_TRUE(Press(kScene, kRunes + "PanelUpgrade/BtnEnhance"));
    // Far enough in for the result to be on screen, yet before the animation ends. The wait for
    // the end of the attempt has to come after this picture and not before it.
    rt->RunFrames(20);
    Shot("es_runes_result.png");
    // The rune's cell is tapped only once the attempt is over and the view shows the rune again.
    ASSERT_TRUE(RunUntil([&] { return !Runes()->isProcess; }, 10));
    ASSERT_TRUE(Press(kScene, kRunes + "PanelInfoRune/CurrRuneInfo/CurrRuneUI"));
    Shot("es_rune_preview.png");
    // The preview lies over the panel, so it is closed before the main tabs are used to reach the
    // shop.
    ASSERT_TRUE(Press(kScene, kRunes + "RunePreviewInfo/BtnClose"));
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab1"));
    Shot("es_shop.png");
}

} // namespace
} // namespace eventstest
