// The battle-order window as a player meets it: the badge label that follows every badge, the
// track rows with their captions and claimed marks, the elite row that offers the order, the
// upgrade button that turns to the elite tab, the advance rows' skip buttons; and the window
// walked to from the world map in a real window, its tabs kept as screenshots.
#include "data/shop/SaleBundleItemData.h"
#include "engine/ui/Selectable.h"
#include "foundation/events/EventManager.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/battleorder/BattleOrderEliteOrderController.h"
#include "liveops/events/battleorder/BattleOrderScene.h"
#include "liveops/events/battleorder/BattleOrderViews.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "tests/liveops/events/EventWindowRun.h"

namespace eventstest {
namespace {

// Builds one season from four entries with ids s1-17 to s1-20, one for each number in the list.
// All four opened an hour before `now` and end twenty days after it, so a test whose clock stands
// at `now` finds the season already running and far from its end.
std::vector<Entry> Season(int64_t now) {
    std::vector<Entry> v;
    for (int t : {17, 18, 19, 20}) v.push_back({"s1-" + std::to_string(t), t, now - 3600, now + 20 * kDay});
    return v;
}

// Badges arrive as a granted item instead of being written into the count, so the grant also
// raises the badge event that the label in the open window listens to.
void AddBadges(int n) { RewardUtils::AddData(LocalData::GiftItem(0, n, ItemType::RoyalBadge), true, "test", "", false); }

const std::string kScene = BattleOrderEventScene::SCENE_NAME;
// A prefix with neither a digit nor a slash at its end: the content's number is appended directly,
// so `kContent + "0/"` gives ".../Content0/" for the track tab and `kContent + "3"` the elite
// tab's content object.
const std::string kContent = "Canvas/Panel/Contents/Content";

class BattleOrderViewsTest : public EventWindowRun {
public:
    // Has to return void, since a failing ASSERT_ macro leaves the function with a bare return.
    // The last wait matters for what follows: the tests look widgets up by path straight after it,
    // so the scene must be active and the manager idle by then.
    void Open() {
        StartOnWorldMap(Season(kT0));
        ASSERT_TRUE(BattleOrder::Exchange().IsOpenEvent());
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnBattleOrder"));
        ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(kScene) && !mgr->IsBusy(); }));
    }
    // Finds the row by its place in the scroller, 0 being the first, and gives null when no such
    // object exists. Tests call it again after a claim instead of trusting a pointer taken before
    // the rows were refreshed.
    BattleOrderExchangeShopItemUI* Row(const std::string& track, int i) {
        engine::Object* o = Widget(kScene, kContent + "0/" + track + "/Scroller/Content/Row" + std::to_string(i));
        return o ? o->GetComponent<BattleOrderExchangeShopItemUI>() : nullptr;
    }
    // Accepts a null row or a row without its button and answers with an empty string, so a
    // missing row shows up as a caption mismatch and not as a crash.
    std::string Caption(BattleOrderExchangeShopItemUI* row) {
        auto* b = row ? row->claimBtn.Get() : nullptr;
        return b ? b->GetNameLabel() : "";
    }
};

// The order of the cases shows which rule wins. A received row shows its mark even with 250 badges
// of 100, a threshold of 0 reads as free instead of "0/0", and otherwise the badges are held
// between 0 and the threshold, so -5 of 100 reads "0/100".
TEST_F(BattleOrderViewsTest, ARowsCaptionIsItsProgressFreeOrClaimed) {
    struct Case {
        bool received;
        int badges, threshold;
        std::string caption;
    } cases[] = {
        {false, 30, 100, "30/100"},
        {false, 250, 100, "100/100"},  // above the threshold: threshold/threshold
        {false, -5, 100, "0/100"},
        {false, 0, 0, LocalizeUtils::GetText("event/free_name")},
        {true, 250, 100, LocalizeUtils::GetText("button/reward_video_received")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BattleOrderExchangeShopItemUI::Caption(c.received, c.badges, c.threshold), c.caption)
            << c.badges << " of " << c.threshold << (c.received ? " received" : "");
}

TEST_F(BattleOrderViewsTest, TheTrackClaimsARowAndTheBadgeLabelFollowsTheBadges) {
    Open();
    auto* label = Widget(kScene, kContent + "0/BattleOrderGameDataUI")->GetComponent<BattleOrderGameDataUI>();
    ASSERT_TRUE(label);
    const auto rows = BattleOrder::TrackRows(BattleOrderExchangeType::Normal);
    ASSERT_GE(rows.size(), 2u);
    // The row's spent item holds the number of badges to reach, not a price: the claim further
    // down must leave the badge count unchanged. Adding exactly this many is enough to unlock row
    // 1 even when the player starts with none.
    const int need = rows[1]->GetSpentItem().Quantity;
    AddBadges(need);
    EXPECT_NE(label->valueLb->text().find(std::to_string(need)), std::string::npos) << "the label follows the badge event";
    // The window's content was filled before the badges came: a tab choice fills it again.
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab0"));
    BattleOrderExchangeShopItemUI* row1 = Row("NormalTrack", 1);
    ASSERT_TRUE(row1);
    EXPECT_TRUE(row1->canReceive);
    EXPECT_EQ(Caption(row1), std::to_string(need) + "/" + std::to_string(need));
    // Read after the grant and before the claim, so the later comparison measures the claim alone.
    const int badges = BattleOrder::Exchange().RoyalBadge();
    ASSERT_TRUE(Press(kScene, kContent + "0/NormalTrack/Scroller/Content/Row1/BtnClaim"));
    mgr->CloseAllPopUp();
    Settle();
    // The row is looked up again because the checks below are about what the refresh put on screen
    // after the claim.
    row1 = Row("NormalTrack", 1);
    ASSERT_TRUE(row1);
    EXPECT_TRUE(BattleOrder::Exchange().IsReceivedNormalReward(rows[1]->Id()));
    EXPECT_TRUE(row1->isReceived) << "the claimed row is refreshed";
    EXPECT_TRUE(row1->claimedGo->activeSelf());
    EXPECT_EQ(Caption(row1), LocalizeUtils::GetText("button/reward_video_received"));
    EXPECT_EQ(BattleOrder::Exchange().RoyalBadge(), badges) << "a claim spends no badge";
    // Press answers false when the button cannot be used, which is how a second claim of the same
    // row is shown to be impossible for the player.
    EXPECT_FALSE(Press(kScene, kContent + "0/NormalTrack/Scroller/Content/Row1/BtnClaim")) << "once";
}

TEST_F(BattleOrderViewsTest, AnEliteRowOffersTheOrderAndTheUpgradeTurnsToItsTab) {
    Open();
    AddBadges(1000);
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab0"));
    ASSERT_TRUE(Widget(kScene, kContent + "0/EliteTrack/BtnUpgrade")->activeSelf()) << "shown while the order can be bought";
    // The badges are there but the order is not bought, so this tap must lead to the order's own
    // scene and leave the row's reward unclaimed. Holding badges alone does not open the elite
    // track.
    ASSERT_TRUE(Press(kScene, kContent + "0/EliteTrack/Scroller/Content/Row0/BtnClaim"));
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneActive(BattleOrderEliteBundleScene::SCENE_NAME) && !mgr->IsBusy(); }))
        << "an elite row before the order offers the order";
    EXPECT_FALSE(BattleOrder::Exchange().IsReceivedEliteReward(BattleOrder::TrackRows(BattleOrderExchangeType::Elite)[0]->Id()));
    // The offer lies over the window, so it is closed and given time to go before the upgrade
    // button beneath it is pressed.
    mgr->CloseAllPopUp();
    Settle();
    ASSERT_TRUE(Press(kScene, kContent + "0/EliteTrack/BtnUpgrade"));
    // Both the scene's recorded tab and the content object are checked: an index that changed
    // without its content being shown, or the reverse, would fail one of the two.
    EXPECT_EQ(Ctrl<BattleOrderEventScene>(kScene)->tabIndex, int(BattleOrderEventScene::TAB_ELITE));
    EXPECT_TRUE(Widget(kScene, kContent + "3")->activeSelf());
}

// The elite tab and the elite popup show the same controller: the gifts as text and as cells, the
// store price on the buy button until the order is bought, the received state after.
TEST_F(BattleOrderViewsTest, TheEliteOrderShowsItsGiftsAndPriceUntilBought) {
    Open();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab3"));
    auto* c = Widget(kScene, kContent + "3/EliteOrder")->GetComponent<BattleOrderEliteOrderController>();
    ASSERT_TRUE(c);
    // The scene's own reference must be the very component found by its path, so that what is
    // checked below is the controller the scene works with.
    EXPECT_EQ(Ctrl<BattleOrderEventScene>(kScene)->eliteController.Get(), c);
    const SaleBundleItemData* row = BattleOrder::EliteBundleRow();
    ASSERT_TRUE(row);
    const LocalData::GiftList gifts = row->GetRawGiftsItemsData();
    ASSERT_FALSE(gifts.empty());
    // The list of cells may hold empty or hidden entries, so only those switched on are counted.
    // That number has to equal the number of gifts in the bundle's row.
    int cells = 0;
    for (auto& cell : c->giftItemUI->ItemsUI())
        if (cell && cell->gameObject()->activeSelf()) ++cells;
    EXPECT_EQ(cells, int(gifts.size()));
    EXPECT_NE(c->giftLb->text().find("\n- "), std::string::npos) << "one gift a line";
    EXPECT_EQ(c->stateReceiveButtonUI->GetNameLabel(), row->GetLocalPrice());
    EXPECT_TRUE(c->stateReceiveButtonUI->btn->interactable());

    // Raises the purchase count directly, without a store. The elite tab is then left and chosen
    // again, because choosing a tab fills its content from the current state; `c` is the same
    // component before and after.
    BattleOrder::Elite().AddNumberBuyEliteBundle(1);
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab0"));
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab3"));
    EXPECT_EQ(c->stateReceiveButtonUI->GetNameLabel(), LocalizeUtils::GetText("button/reward_video_received"));
    EXPECT_FALSE(c->stateReceiveButtonUI->btn->interactable()) << "bought once a season";
}

TEST_F(BattleOrderViewsTest, AnAdvanceRowOffersItsSkipOnlyWhileUnfinished) {
    Open();
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab2"));
    engine::Object* row = Widget(kScene, kContent + "2/Scroller/Content/Row0");
    ASSERT_TRUE(row);
    auto* view = row->GetComponent<BattleOrderQuestItemUI>();
    ASSERT_TRUE(view && view->skipBtn.Get() && view->questItemUI.Get());
    EXPECT_TRUE(view->skipBtn->btn->interactable()) << "an open quest can be skipped";
    EXPECT_EQ(view->skipBtn->GetNameLabel(), LocalizeUtils::GetText("button/btnskip"));
    // Completing the quest takes the offer away.
    const int id = view->questId;
    // Completes the quest in the data by lifting its current count to the count it asks for. The
    // quest is matched by the id read from the row, so the other advance quests keep their
    // progress.
    for (auto& q : QuestManager::Instance().GetEventQuests(EventType::BATTLE_ORDER_ADVANCE_QUEST, -1))
        if (q->id == id) q->currentCount(q->Count());
    // Going to another tab and back fills the advance rows again, which is when the skip button
    // takes up the quest's new state.
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab1"));
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab2"));
    // Guards the loop below: without it the test would pass with no check made if the quest had
    // vanished from the list.
    bool found = false;
    // The completed quest need not be in row 0 after the refill, so the first eight rows are
    // searched by quest id. A row that does not exist comes back null and is passed over.
    for (int i = 0; i < 8; ++i)
        if (engine::Object* o = Widget(kScene, kContent + "2/Scroller/Content/Row" + std::to_string(i)))
            if (auto* v = o->GetComponent<BattleOrderQuestItemUI>(); v && v->questId == id) {
                found = true;
                EXPECT_FALSE(v->skipBtn->btn->interactable()) << "a complete quest is not offered a skip";
            }
    EXPECT_TRUE(found);
}

TEST_F(BattleOrderViewsTest, TheWindowFromTheWorldMapUnderXvfb) {
    const std::vector<std::string> shots = {"bo_reward.png", "bo_reward_claimed.png", "bo_daily.png", "bo_advance.png", "bo_elite.png",
                                            "bo_elite_popup.png"};
    // The body below runs only in the child process; the parent starts it through RunWindowed and
    // returns its result. The string is this test's full name and the list holds the names given
    // to Shot, so a renamed test or picture has to be changed in both places.
    if (!IsChild()) return RunWindowed("BattleOrderViewsTest.TheWindowFromTheWorldMapUnderXvfb", shots);
    ASSERT_TRUE(OpenOnWorldMap(Season(kT0)));
    // The finished games and the badges come before the window is opened, so its tabs are filled
    // with them from the start. The map's badges are refreshed afterwards, while the map is still
    // the scene on show.
    for (int i = 0; i < 3; ++i) EventManager::OnFinishGame(true);
    AddBadges(350);
    WorldMapEvents::updateBadges();
    ASSERT_TRUE(OpenFromMap("BtnBattleOrder", kScene));
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab0"));
    Shot("bo_reward.png");
    // The claim is made between the two pictures of the same tab, and popups are closed before the
    // second so that it shows the row's claimed mark uncovered.
    ASSERT_TRUE(Press(kScene, kContent + "0/NormalTrack/Scroller/Content/Row0/BtnClaim"));
    mgr->CloseAllPopUp();
    Settle();
    Shot("bo_reward_claimed.png");
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab1"));
    Shot("bo_daily.png");
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab2"));
    Shot("bo_advance.png");
    // The upgrade button belongs to the track tab, so that tab has to be chosen first. The elite
    // picture is reached through the button here and not through the elite tab itself.
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab0"));
    ASSERT_TRUE(Press(kScene, kContent + "0/EliteTrack/BtnUpgrade"));
    Shot("bo_elite.png");
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Tabs/Tab0"));
    ASSERT_TRUE(Press(kScene, kContent + "0/EliteTrack/Scroller/Content/Row0/BtnClaim"));
    // The popup must be active and the manager idle before the picture, or it could catch the
    // window halfway through the change.
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(BattleOrderEliteBundleScene::SCENE_NAME) && !mgr->IsBusy(); }));
    Shot("bo_elite_popup.png");
}

} // namespace
} // namespace eventstest
