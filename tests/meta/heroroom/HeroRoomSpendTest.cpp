// What the hero screen books and shows around a purchase: a level, an unlock and a skill reset go
// through the reward road under their analytics sources, a level priced in another currency than
// gems is paid in that currency or not at all, the max-level button takes the level-up button's
// place at the limit, and the buy-hero popup shows the row's price, its currency and VIP points.
#include <cstdio>
#include <functional>
#include <set>

#include "tests/meta/MetaFixture.h"

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "data/shop/ShopItemData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/StandardPopups.h"
#include "foundation/util/StatsUtils.h"
#include "meta/heroroom/HeroPanels.h"
#include "meta/heroroom/HeroScene.h"
#include "meta/heroroom/LevelUpScene.h"
#include "meta/heroroom/SummonScene.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/vip/VipScene.h"
#include "state/user/TutorialData.h"

namespace metatest {
namespace {

// Each test calls Arrive() first and then opens what it needs from the world map. The tests drive
// the real screens by pressing widgets by path, and read the outcome from the user's data, the
// widgets and the two recorders at the bottom.
class HeroRoomSpendTest : public MetaTest {
public:
    // Both sinks are static hooks that outlive the fixture and capture this, so they are installed
    // once the base is set up and must be cleared again in TearDown.
    void SetUp() override {
        MetaTest::SetUp();
        RewardUtils::AnalyticsSink() = [this](const RewardUtils::AnalyticsEntry& e) { entries.push_back(e); };
        RewardUtils::HeroLevelSink() = [this](int level, const std::string&) { heroLevels.push_back(level); };
    }
    // Clears the hooks before the base is torn down; a lambda left behind would write into the
    // vectors of a destroyed fixture during the next test.
    void TearDown() override {
        RewardUtils::AnalyticsSink() = nullptr;
        RewardUtils::HeroLevelSink() = nullptr;
        MetaTest::TearDown();
    }
    // The data step has to be replaced before Boot, and it sets skipMap0 before calling done(), so
    // whatever continues after the step already sees the flag. An ASSERT in here leaves only this
    // helper, so the test itself runs on; the null check after OpenHeroScreen is what stops it.
    void Arrive() {
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        Boot();
        ToWorldMap();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Callers must
    // check the result for null.
    HeroScene* OpenHeroScreen() {
        EXPECT_TRUE(Press("WorldMap", "Canvas/Menu/BtnHero"));
        rt->RunFrames(3);
        return Ctrl<HeroScene>("HeroScene");
    }
    // The id must have a hero record, as the pointer is dereferenced unchecked. The reference is
    // to the live record, so tests can set levels and locks directly.
    Data::HeroItem& Hero(int id) { return *BaseUser::Instance().InfoData().GetHeroItem(id); }
    Money& Wallet() { return BaseUser::Instance().MoneyData(); }
    // The entries booked under a source.
    std::vector<RewardUtils::AnalyticsEntry> Booked(const std::string& source) const {
        // Copies keep the order of booking, so a test may rely on index 0 being the earlier entry.
        std::vector<RewardUtils::AnalyticsEntry> out;
        for (const auto& e : entries)
            if (e.source == source) out.push_back(e);
        return out;
    }
    // Empty when the popup or its label is missing, so a comparison with the expected notice fails
    // instead of crashing.
    std::string NoticeText() {
        auto* n = Ctrl<NotifyPopupScene>("NotifyPopupScene");
        return n && n->lbText.Get() ? n->lbText->text() : std::string();
    }
    // Filled from SetUp on and not cleared within a test, so tests filter it by source or compare
    // its size before and after a step.
    std::vector<RewardUtils::AnalyticsEntry> entries;
    std::vector<int> heroLevels;
};

TEST_F(HeroRoomSpendTest, PurchasesAreBookedUnderTheirSources) {
    Arrive();
    Wallet().SetGem(100000);
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    rt->RunFrames(2);

    // A level: the grant reports the hero's new level, the price is one gem spend.
    const int price = s->levelUpPrice;
    // With a price of zero the check on -price below would prove nothing.
    ASSERT_GT(price, 0);
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/BtnLevelUp"));
    EXPECT_EQ(Hero(0).Level, 2);
    // Comparing the whole vector also proves that the level was reported exactly once, and as the
    // level reached, not the one left.
    EXPECT_EQ(heroLevels, std::vector<int>{2});
    auto level = Booked(HeroScene::SOURCE_UP_LEVEL);
    ASSERT_EQ(level.size(), 1u);
    // Spending is booked as a negative quantity: a price of 300 would appear as -300.
    EXPECT_EQ(level[0].quantity, -price);
    EXPECT_EQ(level[0].branch, RewardUtils::ItemTypeName(ItemType::Gem));

    // An unlock: the hero granted and its price spent, both under "hero_unlock".
    auto row = BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 2);
    ASSERT_TRUE(row && row->ItemBuyQuantity() > 0);
    // The star goes on the map the row names, and before OnSelect(2), so that the panel is filled
    // from a state where that map has been won.
    BaseUser::Instance().InfoData().Maps[size_t(row->MapUnlockId())].Star = 1;
    s->OnSelect(2);
    const float gems = Wallet().Gem();
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/Unlock/OnlyBuyGo/BtnUnlock"));
    // The tap on the unlock button only asks; the hero is granted and the gems are taken after
    // BtnYes.
    ASSERT_TRUE(mgr->IsSceneActive("RequirePopupScene"));
    ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnYes"));
    EXPECT_TRUE(Hero(2).IsUnlock());
    EXPECT_FLOAT_EQ(Wallet().Gem(), gems - float(row->ItemBuyQuantity()));
    auto unlock = Booked(HeroScene::SOURCE_UNLOCK);
    // Exactly two entries, the grant first and the spend second; the index checks below depend on
    // that order.
    ASSERT_EQ(unlock.size(), 2u);
    EXPECT_EQ(unlock[0].category, RewardUtils::GetAnalyticsCategory(int(ItemType::Hero), ItemType::Hero, 0));
    EXPECT_EQ(unlock[1].quantity, -row->ItemBuyQuantity());

    // A skill reset: 50 gems under "hero_reset_skill".
    s->OnSelect(0);
    // Gives the skill a level by hand so the reset has something to take back. The points are
    // recomputed and the panel is handed the hero again before its handler is called directly.
    Hero(0).GetSkill(1)->level = 1;
    Hero(0).UpdatePointSkill();
    s->contentSkillHero()->SetData(&Hero(0));
    s->contentSkillHero()->OnClickBtnResetSkill();
    EXPECT_EQ(Hero(0).GetSkill(1)->level, 0);
    auto reset = Booked("hero_reset_skill");
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].quantity, -50);
}

// The row's currency is what a level costs: gems enough do not pay a level priced in crystals.
TEST_F(HeroRoomSpendTest, ALevelPricedInCrystalsIsPaidInCrystals) {
    Arrive();
    auto row = BaseData::Instance().GetLocalData<ShopItemData>(LocalDataType::ShopExpHero, 2);
    ASSERT_TRUE(row);
    // The row is the table's shared record, not a copy, so changing its currency reaches the
    // screen. The old value is kept to put back at the end.
    const int kind = row->itemBuyType;
    row->itemBuyType = int(ItemType::Crystal);
    // The refused case must come first: it leaves the hero at level 1, which the second case needs
    // to end at level 2.
    struct Case {
        const char* what;
        float crystals;
        bool bought;
    } cases[] = {{"no crystals", 0, false}, {"crystals enough", 100000, true}};
    Wallet().SetGem(100000);
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    rt->RunFrames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wallet().SetCrystal(c.crystals);
        // Read before the tap, so the crystals left are checked against the price in force at the
        // purchase: 100000 - price when bought, and 0 - 0 when refused.
        const int price = s->levelUpPrice;
        ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/BtnLevelUp"));
        EXPECT_EQ(Hero(0).Level, c.bought ? 2 : 1);
        EXPECT_FLOAT_EQ(Wallet().Gem(), 100000.0f) << "gems are never taken for it";
        EXPECT_FLOAT_EQ(Wallet().Crystal(), c.crystals - (c.bought ? float(price) : 0.0f));
        // The refusal leaves a popup over the hero screen; it is answered with No so that the next
        // case can press the level-up button again.
        if (!c.bought) {
            ASSERT_TRUE(mgr->IsSceneActive("RequirePopupScene")) << "the way to the shop is offered";
            ASSERT_TRUE(Press("RequirePopupScene", "Canvas/Panel/BtnNo"));
        }
    }
    // The table outlives this test, so later tests would otherwise find the level priced in
    // crystals.
    row->itemBuyType = kind;
}

TEST_F(HeroRoomSpendTest, TheMaxLevelButtonStandsInForTheLevelUpButtonAtTheLimit) {
    Arrive();
    const int limit = StateServices::Limits().LimitMaxLevelHero;
    Wallet().SetGem(100000);
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    // An owned hero shows exactly one of the two buttons: level-up for 1 and limit - 1, max-level
    // from limit upwards. A locked hero shows neither.
    struct Case {
        int level;
        bool owned, maxShown, levelUpShown;
    } cases[] = {{1, true, false, true},
                 {limit - 1, true, false, true},
                 {limit, true, true, false},
                 {limit + 3, true, true, false},  // a saved level above the limit
                 {1, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.owned ? "" : ", locked"));
        Data::HeroItem& h = Hero(10);
        h.Level = c.level;
        // Keeps the experience in step with the level set by hand; level 1 asks for the value at
        // 0.
        h.Exp = StatsUtils::GetExpHeroUpLevel(c.level - 1);
        h.SetUnlock(c.owned);
        s->Select(10);
        rt->RunFrames(2);
        ASSERT_TRUE(s->maxLevelUp());
        // activeInHierarchy is also false when a parent is hidden, so the check holds whichever
        // object of the chain is switched off.
        EXPECT_EQ(s->maxLevelUp()->gameObject()->activeInHierarchy(), c.maxShown);
        EXPECT_EQ(s->levelUp().button->gameObject()->activeInHierarchy(), c.levelUpShown);
    }
    // At the limit a tap on it only says so; nothing is spent.
    Hero(10).Level = limit;
    // The last case left this hero locked at level 1, so both level and ownership are set again
    // before the tap.
    Hero(10).SetUnlock(true);
    s->Select(10);
    rt->RunFrames(2);
    const size_t booked = entries.size();
    ASSERT_TRUE(Press("HeroScene", "Canvas/Panel/Header/MaxLevelElement/BtnMaxLevel"));
    EXPECT_TRUE(mgr->IsSceneActive("NotifyPopupScene"));
    EXPECT_EQ(NoticeText(), LocalizeUtils::GetText("popup/notify_maxlevelhero"));
    EXPECT_FLOAT_EQ(Wallet().Gem(), 100000.0f);
    EXPECT_EQ(entries.size(), booked);
}

// A hero with both prices shows each in its place: the money price on the purchase button, the
// resource price with its currency on the unlock button.
TEST_F(HeroRoomSpendTest, TheUnlockPanelShowsEachPriceInItsPlace) {
    Arrive();
    HeroScene* s = OpenHeroScreen();
    ASSERT_NE(s, nullptr);
    auto row = BaseData::Instance().GetLocalData<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockHero, 10);
    // The two prices must differ, or labels filled with each other's price would still pass.
    ASSERT_TRUE(row && row->PurchasePrice() > 0 && row->price() > 0 && row->PurchasePrice() != row->price());
    s->OnSelect(10);
    char money[32];
    // %g rounds to six significant digits and drops trailing zeros, so a float 4.99, held as about
    // 4.9899998, prints as "$4.99" and 300 prints as "300".
    std::snprintf(money, sizeof money, "$%g", double(row->PurchasePrice()));
    EXPECT_EQ(s->unlock().purchasePriceLb->text(), money);
    char resource[32];
    std::snprintf(resource, sizeof resource, "%g", double(row->price()));
    EXPECT_EQ(s->unlock().priceLb->text(), resource);
}

TEST_F(HeroRoomSpendTest, TheBuyHeroPopupShowsThePriceItsCurrencyAndTheVipPoints) {
    Arrive();
    // The rows are built by hand, so the shop table stays untouched. A spent quantity of 0 means
    // there is no resource price: the left button must be hidden and only the money side remains.
    struct Case {
        const char* what;
        int spentType, spent;
        float purchase, vip;
        bool left, leftTappable, right;
        const char* moneyText;
    } cases[] = {
        {"gems or money", int(ItemType::Gem), 300, 4.99f, 5, true, true, true, "$4.99"},
        {"ancient coins or money", int(ItemType::ANCIENT_COIN), 40, 9.99f, 10, true, true, true, "$9.99"},
        {"money only", int(ItemType::Gem), 0, 4.99f, 5, false, false, true, "$4.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = std::make_shared<ShopUnlockHeroItemData>();
        row->purchase_price = c.purchase;
        row->_price = float(c.spent);
        row->itemBuyType = c.spentType;
        row->itemBuyQuantity = c.spent;
        row->vipPoint = c.vip;
        BuyHeroPopupData d;
        d.unlockData = row;
        d.message = "Unlock the hero";
        mgr->PopUp("BuyHeroPopupScene", d);
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("BuyHeroPopupScene"));
        auto* popup = Ctrl<BuyHeroPopupScene>("BuyHeroPopupScene");
        EXPECT_EQ(popup->leftButton()->gameObject()->activeSelf(), c.left);
        // Whether it can be tapped matters only while the button is shown.
        if (c.left) EXPECT_EQ(popup->leftButton()->IsInteractable(), c.leftTappable);
        EXPECT_EQ(popup->rightButton()->gameObject()->activeSelf(), c.right);
        // The left cell is the row's spent item: its currency's icon and the quantity.
        auto* cell = Widget("BuyHeroPopupScene", "Canvas/Panel/LeftResource")->GetComponent<RewardItemUI>();
        ASSERT_TRUE(cell);
        auto icon = PathImageUtils::GetIcon(ItemType(c.spentType), 0);
        ASSERT_TRUE(icon);
        EXPECT_EQ(cell->image->sprite(), icon->path);
        // Checked in every case, so for "money only" the cell still has to read "0" although its
        // button is hidden.
        EXPECT_EQ(cell->lbQuantity->text(), std::to_string(c.spent));
        auto* vip = Widget("BuyHeroPopupScene", "Canvas/Panel/RightResource")->GetComponent<VipBonusUI>();
        ASSERT_TRUE(vip);
        // Only the number is looked for, whatever words surround it. The cast to int makes 5.0f
        // search for "5" rather than "5.000000".
        EXPECT_NE(vip->bonusLb->text().find(std::to_string(int(c.vip))), std::string::npos);
        // The money side shows the money price, never the resource price, and can be tapped.
        EXPECT_EQ(Widget("BuyHeroPopupScene", "Canvas/Panel/RightText")->GetComponent<engine::ui::Text>()->text(),
                  c.moneyText);
        EXPECT_TRUE(popup->rightButton()->IsInteractable());
        EXPECT_EQ(Widget("BuyHeroPopupScene", "Canvas/Panel/Content")->GetComponent<engine::ui::Text>()->text(),
                  "Unlock the hero");
        // Each case must start without the previous popup, or the lookups by scene name could find
        // the old one.
        mgr->CloseAllPopUp();
        Settle();
    }
}

TEST_F(HeroRoomSpendTest, TheSummonScreenOpensByNameAndCloses) {
    Arrive();
    // The screen is opened with an empty argument, so it has to manage without any data passed to
    // it.
    mgr->AddScreen(SummonScene::SCENE_NAME, std::any());
    Settle();
    ASSERT_TRUE(Top(SummonScene::SCENE_NAME));
    ASSERT_TRUE(Press(SummonScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
    // Waits until the world map is on top again rather than counting on a fixed number of frames
    // for the close.
    ASSERT_TRUE(RunUntil([&] { return Top("WorldMap"); }));
}

} // namespace
} // namespace metatest
