// The shop screen in the running game (headless): the world map's button opens it, every tab
// lists its table's rows, buying with game currency spends and grants in one commit and shows
// the gift popup, a row the player cannot pay changes nothing and says why; rune summoning with
// its pending result and free timer; the star and kind shares of 10,000 summoned runes; the
// purple-tower and ancient-coin tabs; the VIP screen and the invest payouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "data/hub/BaseData.h"
#include "data/runes/RuneSummonData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "engine/anim/SkeletonAnimation.h"
#include "meta/shop/store/ContentRune.h"
#include "meta/shop/store/PurpleTowerUI.h"
#include "meta/shop/store/SaleBundleUI.h"
#include "meta/shop/store/ShopCells.h"
#include "meta/shop/vip/Offers.h"
#include "meta/shop/vip/VipScene.h"
#include "meta/shop/vip/VipService.h"
#include "state/daily/Daily.h"
#include "state/records/NotificationConfig.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "tests/meta/shop/store/ShopFixture.h"

namespace metatest {
namespace {

// Walks through the tabs, the rune summons, the VIP screen and the invest offer in a booted game,
// and compares what the screen shows with the tables and the player's state. Balances and timers
// are set directly on the user, and the press then goes through the real scene, so the button, the
// rule and the save are tested together. Summoned runes pass through two stores: they wait in
// ShopData's OpenRuneReward and reach the rune bag on a claim, on a later summon or on
// RefreshData. Summon tests therefore control the free timer and the keys first, as both decide
// how the next summon is paid.
class ShopScreenTest : public ShopTest {
public:
    void SetUp() override {
        ShopTest::SetUp();
        BootShop();
        FinishFirstTutorial();
    }
    Money& M() { return BaseUser::Instance().MoneyData(); }
    // The yes of the question on top.
    bool Yes() {
        if (mgr->PopUpStack().empty()) return false;
        const std::string top = mgr->PopUpStack().back();
        return Press(top, "Canvas/Panel/BtnYes") || Press(top, "Panel/BtnYes");
    }
    // The saved state as a new run of the game reads it.
    void ReloadFromStore() {
        // Nothing is saved here, so the state that comes back is what the action under test wrote
        // by itself. References to the user's data taken earlier belong to the dropped instance
        // and must be fetched again.
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
    }
};

TEST_F(ShopScreenTest, EveryTabListsTheRowsOfItsTable) {
    // A player on offer for the hero deals: map 3 starred, heroes locked.
    BaseUser::Instance().InfoData().Maps[2].Star = 3;
    struct Case {
        ShopTabType tab;
        LocalDataType table;
        int expected;  // -1: the table's row count
    };
    const Case cases[] = {
        {ShopTabType::Gem, LocalDataType::ShopGem, -1},
        {ShopTabType::Crystal, LocalDataType::ShopCrystal, -1},
        {ShopTabType::Rune, LocalDataType::RuneSummon, -1},
        {ShopTabType::Item, LocalDataType::ShopItem, -1},
        {ShopTabType::AncientCoin, LocalDataType::SHOP_ANCIENT_COIN, -1},
        {ShopTabType::UnlockTowerPurple, LocalDataType::ShopUnlockPurpleTower, -1},
    };
    for (const Case& c : cases) {
        OpenShopTab(int(c.tab));
        const int rows = BaseData::Instance().GetNumberFromMap(c.table);
        // ShownCells counts the active direct children of the tab's content, so a helper object
        // placed among the cells would raise this number and break the match with the table.
        EXPECT_EQ(ShownCells(int(c.tab)), c.expected < 0 ? rows : c.expected) << "tab " << int(c.tab);
        EXPECT_EQ(Shop()->activeIndex, int(c.tab));
    }
    // The currency bar follows the tab.
    OpenShopTab(int(ShopTabType::Rune));
    EXPECT_FALSE(Shop()->tabGemObj->activeSelf());
    EXPECT_TRUE(Shop()->tabRuneKeyObj->activeSelf());
    OpenShopTab(int(ShopTabType::Item));
    EXPECT_TRUE(Shop()->tabGemObj->activeSelf());
    // The sale-bundle tab: the bundles of the shop's list that are on offer, each at its position.
    OpenShopTab(int(ShopTabType::SaleBundle));
    auto* sale = dynamic_cast<ContentSale*>(Content(int(ShopTabType::SaleBundle)));
    ASSERT_NE(sale, nullptr);
    const ShopRows list = ShopScene::SaleBundleList();
    int onOffer = 0;
    // The loop stops at the shorter of the two lists. A cell's index is its place in the shop's
    // list, and a bundle that is not on offer hides its cell instead of moving the next one up.
    for (size_t i = 0; i < list.size() && i < sale->ListUI.size(); ++i) {
        const bool open = BaseUser::Instance().ShopData().CheckOpenSalebundle(dynamic_cast<const SaleBundleItemData*>(list[i].get()));
        onOffer += open;
        EXPECT_EQ(sale->ListUI[i]->gameObject()->activeSelf(), open) << "position " << i;
    }
    // Without this, a tab that hid every bundle would pass the loop above, since hidden cells and
    // closed offers would agree.
    EXPECT_GT(onOffer, 0);
    EXPECT_EQ(sale->_contents, onOffer);
    // The shop's list leaves out the positions the shop never shows.
    const auto all = BaseData::Instance().GetNumberFromMap(LocalDataType::ShopSaleBundle);
    // Seven table rows are missing from the shop's list, the same seven positions the next line
    // names. These are positions in the full table, so they do not index the shorter list.
    EXPECT_EQ(int(list.size()), all - 7);
    for (int p : {2, 3, 4, 5, 12, 13, 15}) EXPECT_FALSE(ShopScene::IsCanShowSaleBunleInShop(p));
}

// The tab buttons are shop tabs: a tap punches the tab inwards and back to its scale; every tab
// but the chosen one shows its dimmed overlay in the bar's inactive colour.
TEST_F(ShopScreenTest, TabsPunchInwardsAndTheUnchosenOnesAreDimmed) {
    OpenShopTab(2);
    auto overlay = [&](int tab) {
        engine::Object* o = Widget(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab" + std::to_string(tab) + "/Inactive");
        return o ? o->GetComponent<Shop::TabInactiveItemUI>() : nullptr;
    };
    for (int tab = 0; tab < ShopScene::TAB_COUNT; ++tab) {
        engine::Object* b = Widget(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab" + std::to_string(tab));
        ASSERT_TRUE(b && b->GetComponent<UI::ShopTab>()) << tab;
        Shop::TabInactiveItemUI* dim = overlay(tab);
        ASSERT_TRUE(dim) << tab;
        // A tab can be hidden altogether, and its overlay then says nothing about the selection.
        // The overlay must still exist, which is checked before this point.
        if (!b->activeSelf()) continue;  // a hidden tab (no bundle to show)
        EXPECT_EQ(dim->gameObject()->activeSelf(), tab != 2) << tab;
    }
    engine::Object* tab3 = Widget(ShopScene::SCENE_NAME, "Canvas/Panel/Tabs/Tab3");
    ASSERT_TRUE(tab3->GetComponent<engine::ui::Button>()->Press());
    // The smallest scale over 15 single steps is kept, because the punch shrinks the tab and
    // brings it back, and one look at a fixed frame could miss the low point.
    float smallest = tab3->localScale().x;
    for (int f = 0; f < 15; ++f) {
        rt->Step();
        smallest = std::min(smallest, tab3->localScale().x);
    }
    EXPECT_LT(smallest, 0.97f) << "the tab shrinks as it punches";
    // Another 20 frames let the punch finish. The scale must be 1 again, or repeated taps would
    // leave the tab smaller each time.
    rt->RunFrames(20);
    EXPECT_FLOAT_EQ(tab3->localScale().x, 1.0f) << "and ends at its own scale";
    EXPECT_FALSE(overlay(3)->gameObject()->activeSelf());
    EXPECT_TRUE(overlay(2)->gameObject()->activeSelf());
}

TEST_F(ShopScreenTest, APowerPackSpendsAndGrantsInOneCommitAndShowsTheGiftPopup) {
    OpenShopTab(int(ShopTabType::Item));
    auto* content = Content(int(ShopTabType::Item));
    ASSERT_NE(content, nullptr);
    auto* cell = dynamic_cast<PowerItemUI*>(content->listItemUI[0].Get());
    ASSERT_NE(cell, nullptr);
    const auto* row = dynamic_cast<const ShopItemData*>(cell->GetData());
    ASSERT_TRUE(row && row->ItemBuyType() == ItemType::Crystal);
    // No VIP level: the pack costs its table price.
    EXPECT_EQ(cell->priceCrystal, int(row->price()));
    // The balance is exactly the price, so 0 afterwards means that the full price was taken once,
    // and any other amount would show.
    M().SetCrystal(float(cell->priceCrystal));
    // Read as a plain number and not held as a pointer, since the user object is replaced by the
    // reload further down and this value is still compared after it.
    const int before = BaseUser::Instance().InfoData().GetItem(row->Id())->Quantity;
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(3) + "Cell0/BtnBuy"));
    // The pack and its price are shown first; nothing is taken before the answer.
    ASSERT_FALSE(mgr->PopUpStack().empty());
    EXPECT_EQ(mgr->PopUpStack().back(), "RequireBuyItemScene");
    EXPECT_FLOAT_EQ(M().Crystal(), float(cell->priceCrystal));
    ASSERT_TRUE(Yes());
    EXPECT_FLOAT_EQ(M().Crystal(), 0);
    EXPECT_EQ(BaseUser::Instance().InfoData().GetItem(row->Id())->Quantity, before + row->Quantity());
    EXPECT_TRUE(GiftPopupShown());
    // Saved at once, together: a new run reads both.
    ReloadFromStore();
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Crystal(), 0);
    EXPECT_EQ(BaseUser::Instance().InfoData().GetItem(row->Id())->Quantity, before + row->Quantity());
}

TEST_F(ShopScreenTest, AnUnaffordableRowChangesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        ShopTabType tab;
        // The path below the tab's cell root. Tabs differ here: a pack has a buy button, a summon
        // an open button, and an ancient-coin offer is bought by pressing its price.
        std::string button;
        std::function<void()> poor;
        std::string popup;  // the popup that says why
    };
    const Case cases[] = {
        {"a power pack without crystals", ShopTabType::Item, "Cell0/BtnBuy", [&] { M().SetCrystal(0); }, "RequirePopupScene"},
        {"a power pack priced in gems, with crystals but no gems", ShopTabType::Item, "Cell1/BtnBuy", [&] {
             // Plenty of crystals and no gems proves that the pack checks its own currency and
             // does not fall back on the other one.
             M().SetCrystal(100000);
             M().SetGem(0);
         },
         "RequirePopupScene"},
        {"a rune summon without gems or keys", ShopTabType::Rune, "Cell1/BtnOpen",
         [&] {
             M().SetGem(0);
             // Keys are cleared along with gems because either one can pay for a summon, and a
             // single leftover key might make the row affordable.
             M().SetRuneKeyNumberValue(0);
         },
         "RequirePopupScene"},
        {"an ancient-coin offer without coins", ShopTabType::AncientCoin, "Cell0/SpentItemViewUI", [&] {}, "NotifyPopupScene"},
    };
    for (const Case& c : cases) {
        // Runs before the tab is opened, so the cells are shown with the poor balance already in
        // place. The ancient-coin case has nothing to empty and relies on a new player having no
        // coins.
        c.poor();
        OpenShopTab(int(c.tab));
        const float gems = M().Gem(), crystals = M().Crystal();
        const int coins = M().AncientCoin();
        const size_t runes = BaseUser::Instance().Accessories().RuneData().Runes().size();
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(int(c.tab)) + c.button)) << c.what;
        EXPECT_FALSE(mgr->PopUpStack().empty()) << c.what;
        if (!mgr->PopUpStack().empty()) {
            EXPECT_EQ(mgr->PopUpStack().back(), c.popup) << c.what;
        }
        EXPECT_FALSE(GiftPopupShown()) << c.what;
        EXPECT_FLOAT_EQ(M().Gem(), gems) << c.what;
        EXPECT_FLOAT_EQ(M().Crystal(), crystals) << c.what;
        EXPECT_EQ(M().AncientCoin(), coins) << c.what;
        EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), runes) << c.what;
        // A summon that went through would leave its runes here and not in the bag, so the bag's
        // count alone would not reveal it.
        EXPECT_TRUE(BaseUser::Instance().ShopData().OpenRuneReward().empty()) << c.what;
        // The cases share one boot. A popup left open would stay on top and spoil the popup check
        // of the next case.
        CloseTopPopup();
    }
}

TEST_F(ShopScreenTest, ASummonKeepsItsRunesPendingUntilTheClaimAndPaysOnce) {
    ShopData& shop = BaseUser::Instance().ShopData();
    // The free summon is not due: a paid multi summon with gems.
    shop.SetTimeFreeOpenRune(TimeManager::Instance().NowInSeconds() + 1000);
    OpenShopTab(int(ShopTabType::Rune));
    auto row = BaseData::Instance().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 1);
    ASSERT_TRUE(row);
    M().SetRuneKeyNumberValue(0);
    M().SetGem(row->price() + 5);
    const size_t bag = BaseUser::Instance().Accessories().RuneData().Runes().size();
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(2) + "Cell1/BtnOpen"));
    ASSERT_EQ(int(shop.OpenRuneReward().size()), row->Quantity());
    // Stars count from 0, so the value 2 stands for three stars.
    EXPECT_EQ(shop.OpenRuneReward().front().Star, 2) << "the first rune of a multi summon has three stars";
    EXPECT_FLOAT_EQ(M().Gem(), 5);
    EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), bag) << "not in the bag before the claim";
    // The pending result and the price are saved together at once.
    {
        // The result is copied before the reload because `shop` refers to the user that is about
        // to be dropped; from there on, the data is fetched through Instance() again.
        const std::vector<Data::RuneItem> pending = shop.OpenRuneReward();
        ReloadFromStore();
        EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), 5);
        // The next run finds the result still pending; its start-up refresh grants it.
        EXPECT_EQ(BaseUser::Instance().ShopData().OpenRuneReward().size(), pending.size());
        // Stands in for the start of the next run. Runes paid for but not claimed before the game
        // closed move to the bag here, and the pending list is emptied, so a second refresh would
        // find nothing left to grant.
        BaseUser::Instance().ShopData().RefreshData();
        EXPECT_TRUE(BaseUser::Instance().ShopData().OpenRuneReward().empty());
        EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), bag + pending.size());
    }
}

// A summon paid with keys takes them, and the key counter over the tab shows what is left: after
// the last key it reads 0 and the next summon is priced in the other currency.
TEST_F(ShopScreenTest, AKeySummonTakesTheKeysAndTheCounterFollows) {
    WireCurrencies();  // the bar reads the player's money, as the game's start-up wires it
    ShopData& shop = BaseUser::Instance().ShopData();
    shop.SetTimeFreeOpenRune(TimeManager::Instance().NowInSeconds() + 1000);
    auto row = BaseData::Instance().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 0);
    ASSERT_TRUE(row && row->ItemChange());
    // The key price is stored as a change in the player's items and may carry a minus sign, so its
    // size is taken with abs.
    const int price = std::abs(row->ItemChange()->Quantity());
    ASSERT_GT(price, 0);
    auto closeShop = [&] {
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
        // Waits until the shop is gone and the scene manager is idle. OpenShopTab uses the world
        // map's button only when the shop is not active, so going on too early would test the old
        // screen instead of one opened afresh.
        ASSERT_TRUE(RunUntil([&] { return !mgr->IsSceneActive(ShopScene::SCENE_NAME) && !mgr->IsBusy(); }));
    };
    struct Case {
        // Covers nothing left, one key left and exactly one more summon left. At a price of 3
        // these are 3, 4 and 6 keys, leaving 0, 1 and 3, so the next summon is paid with currency,
        // currency and keys.
        int keys;
    } cases[] = {{price}, {price + 1}, {2 * price}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys");
        M().SetRuneKeyNumber(float(c.keys));
        OpenShopTab(int(ShopTabType::Rune));
        auto* content = dynamic_cast<ContentRune*>(Content(int(ShopTabType::Rune)));
        ASSERT_NE(content, nullptr);
        ASSERT_TRUE(Shop()->runeKeyLb.Get());
        EXPECT_EQ(Shop()->runeKeyLb->text(), std::to_string(c.keys));
        ASSERT_EQ(content->Items[0]->runeOpenType, Shop::RuneOpenType::Key);
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(2) + "Cell0/BtnOpen"));
        ASSERT_EQ(shop.OpenRuneReward().size(), 1u) << "the summon happened";
        // A few frames pass so that the label over the tab can follow the new key count before it
        // is read.
        rt->RunFrames(5);
        const int left = c.keys - price;
        EXPECT_FLOAT_EQ(M().RuneKeyNumber(), float(left));
        EXPECT_EQ(Shop()->runeKeyLb->text(), std::to_string(left)) << "the counter over the tab";
        EXPECT_EQ(content->Items[0]->runeOpenType, left >= price ? Shop::RuneOpenType::Key : Shop::RuneOpenType::Crystal)
            << "the next summon's price";
        // The result is claimed; the counter still reads what is left, and so it does once the
        // shop is opened again.
        ASSERT_TRUE(RunUntil([&] { return content->_claimPopupOptions->activeSelf(); }, 5));
        ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content2/Shield/Options/BtnClaim"));
        EXPECT_EQ(Shop()->runeKeyLb->text(), std::to_string(left));
        closeShop();
        OpenShopTab(int(ShopTabType::Rune));
        EXPECT_EQ(Shop()->runeKeyLb->text(), std::to_string(left)) << "the counter of the shop opened again";
        EXPECT_FLOAT_EQ(M().RuneKeyNumber(), float(left));
        closeShop();
    }
}

TEST_F(ShopScreenTest, TheClaimButtonGrantsTheRunesAndTheFreeSummonWaitsFourHours) {
    ShopData& shop = BaseUser::Instance().ShopData();
    shop.ResetTimeFreeOpenRune();
    // Puts the due time 10 seconds in the past. The second field is cleared as well, because the
    // free summon depends on more than the due time, as the end of this test shows.
    shop.timeFreeOpenRune -= 10;
    shop.timeSinceFreeOpenRune = 0;
    OpenShopTab(int(ShopTabType::Rune));
    auto* content = dynamic_cast<ContentRune*>(Content(int(ShopTabType::Rune)));
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->Items[0]->runeOpenType, Shop::RuneOpenType::Free);
    const float gems = M().Gem();
    const size_t bag = BaseUser::Instance().Accessories().RuneData().Runes().size();
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(2) + "Cell0/BtnOpen"));
    ASSERT_EQ(shop.OpenRuneReward().size(), 1u);
    EXPECT_FLOAT_EQ(M().Gem(), gems) << "a free summon takes nothing";
    // The next free time counts from the moment of the press, which lies slightly before this
    // reading of the clock. The 5 seconds allow for that delay.
    EXPECT_GE(shop.TimeFreeOpenRune(), TimeManager::Instance().NowInSeconds() + ShopData::FREE_OPEN_RUNE_SECONDS - 5);
    EXPECT_TRUE(content->shield->isOpen);
    // The chest opens first: the rune shows at its animation's event, the choices at its end.
    EXPECT_TRUE(content->skeletonGrapphic->enabled());
    EXPECT_EQ(content->skeletonGrapphic->skin(), "hom_bac");
    EXPECT_FALSE(content->rune->gameObject()->activeSelf());
    EXPECT_FALSE(content->_claimPopupOptions->activeSelf());
    // The order matters here: the rune appears while the choices are still hidden, and the choices
    // follow when the animation ends. Waiting for the choices first would miss a rune that showed
    // too late.
    ASSERT_TRUE(RunUntil([&] { return content->rune->gameObject()->activeSelf(); }, 3));
    EXPECT_FALSE(content->_claimPopupOptions->activeSelf()) << "the runes show before the chest has finished";
    EXPECT_FALSE(content->rune->img->sprite().empty()) << "the drawn rune is shown";
    ASSERT_TRUE(RunUntil([&] { return content->_claimPopupOptions->activeSelf(); }, 3));
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content2/Shield/Options/BtnClaim"));
    EXPECT_FALSE(content->skeletonGrapphic->enabled());
    EXPECT_TRUE(shop.OpenRuneReward().empty());
    EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), bag + 1);
    EXPECT_FALSE(content->shield->isOpen);
    // Within the same run the next free summon is not due, even if the clock jumps past the time.
    shop.timeFreeOpenRune = TimeManager::Instance().NowInSeconds() - 1;
    EXPECT_FALSE(shop.CheckCanFreeOpenRune());
    EXPECT_TRUE(ContentRune::SummonFree().empty());
}

TEST_F(ShopScreenTest, VipLevelsLowerTheShownAndTakenPrices) {
    // VIP 8 of the shipped tables: power items and runes both 10 % cheaper.
    M().SetVipPoint(VipService::Instance().GetVipPoint(8));
    ASSERT_EQ(VipService::Instance().CurrentLevel(), 8);
    BaseUser::Instance().ShopData().SetTimeFreeOpenRune(TimeManager::Instance().NowInSeconds() + 1000);
    M().SetRuneKeyNumberValue(0);
    OpenShopTab(int(ShopTabType::Item));
    auto* power = dynamic_cast<PowerItemUI*>(Content(int(ShopTabType::Item))->listItemUI[0].Get());
    ASSERT_NE(power, nullptr);
    // The discount of 10 % turns a table price of 1000 into 900.
    EXPECT_EQ(power->priceCrystal, 900);
    OpenShopTab(int(ShopTabType::Rune));
    auto* rune = dynamic_cast<ContentRune*>(Content(int(ShopTabType::Rune)));
    ASSERT_NE(rune, nullptr);
    RuneShopItemUI* single = rune->Items[0].Get();
    // This type covers the summon paid with currency, and the amount comes out of the gem balance:
    // the price is 300 less 10 %, so 270, and 300 - 270 leaves 30.
    EXPECT_EQ(single->runeOpenType, Shop::RuneOpenType::Crystal);
    EXPECT_FLOAT_EQ(single->price, 270);
    M().SetGem(300);
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(2) + "Cell0/BtnOpen"));
    EXPECT_EQ(BaseUser::Instance().ShopData().OpenRuneReward().size(), 1u);
    EXPECT_FLOAT_EQ(M().Gem(), 30);
}

TEST_F(ShopScreenTest, ANewSummonGrantsAnUnclaimedResultFirst) {
    ShopData& shop = BaseUser::Instance().ShopData();
    RuneData& bag = BaseUser::Instance().Accessories().RuneData();
    const size_t before = bag.Runes().size();
    const auto first = ContentRune::Summon(true, nullptr);
    ASSERT_FALSE(first.empty());
    // No claim comes between the two summons. The second must first move the waiting runes to the
    // bag, because the pending list holds one result and overwriting it would lose runes already
    // drawn.
    const auto second = ContentRune::Summon(false, nullptr);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(bag.Runes().size(), before + first.size()) << "the first result reached the bag";
    ASSERT_EQ(shop.OpenRuneReward().size(), 1u);
    ContentRune::Claim();
    // The claim adds the single rune of the second summon. The total is the old bag, the whole
    // first result and one more, so nothing was lost or granted twice.
    EXPECT_EQ(bag.Runes().size(), before + first.size() + 1);
}

TEST_F(ShopScreenTest, TheRuneTabsCheckBoxSwitchesTheFreeSummonNotice) {
    OpenShopTab(int(ShopTabType::Rune));
    auto* rune = dynamic_cast<ContentRune*>(Content(int(ShopTabType::Rune)));
    ASSERT_TRUE(rune && rune->checkboxShowNotice);
    NotificationConfig& config = BaseUser::Instance().NotificationConfigData();
    ASSERT_TRUE(config.EnableNotifiRuneChest());
    EXPECT_TRUE(rune->checkboxShowNotice->isOn());
    // Pressed twice, off and on again, so the switch is shown to work both ways and the setting
    // ends as it began.
    ASSERT_TRUE(rune->checkboxShowNotice->Press());
    EXPECT_FALSE(config.EnableNotifiRuneChest());
    ASSERT_TRUE(rune->checkboxShowNotice->Press());
    EXPECT_TRUE(config.EnableNotifiRuneChest());
}

TEST_F(ShopScreenTest, TenThousandRunesFollowTheTablesStarAndKindRates) {
    auto single = BaseData::Instance().GetLocalData<RuneSummomItemData>(LocalDataType::RuneSummon, 0);
    auto kinds = BaseData::Instance().GetLocalData<RuneRateTypeItemData>(LocalDataType::RUNE_RATE_TYPE_DATA, 0);
    ASSERT_TRUE(single && kinds);
    const int maxStar = LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : 5;
    const std::vector<float>& rates = single->Rates();
    // The rates are aligned to the top star, not to star 0. With a top star of 5 and four rates,
    // the offset is 5 + 1 - 4 = 2, so the rates belong to stars 2 to 5.
    const int offset = maxStar + 1 - int(rates.size());  // the last rate is the top star
    for (uint64_t seed : {11u, 2024u, 90210u}) {
        // Fixed seeds make each run draw the same runes, so a failure can be repeated. Three of
        // them keep the result from resting on a single lucky sequence.
        RandomUtils::Seed(seed);
        constexpr int N = 10000;
        std::map<int, int> stars, kind;
        for (int i = 0; i < N; ++i) {
            auto r = RuneUtils::SummonRune(1);
            ASSERT_EQ(r.size(), 1u);
            ++stars[r[0].Star];
            ++kind[r[0].Id];
        }
        // Allows four standard deviations of a share over N draws, plus 0.002 so that very small
        // rates keep some room. For p = 0.5 that is 4 * 0.005 + 0.002 = 0.022.
        auto tolerance = [](double p) { return 4 * std::sqrt(p * (1 - p) / N) + 0.002; };
        double sumRates = 0;
        // The star rates are weights and are divided by their sum, so the table may hold fractions
        // or percentages.
        for (float r : rates) sumRates += r;
        for (size_t i = 0; i < rates.size(); ++i) {
            const double p = rates[i] / sumRates;
            EXPECT_NEAR(stars[int(i) + offset] / double(N), p, tolerance(p)) << "star " << int(i) + offset << " seed " << seed;
        }
        const std::vector<float>& cumulative = kinds->Rate();
        float previous = 0;
        for (size_t k = 0; k < cumulative.size(); ++k) {
            // The kind rates are running totals, unlike the star rates, so a kind's share is the
            // step from the total before it. Totals of 0.2 and 0.5 mean shares of 0.2 and 0.3.
            const double p = cumulative[k] - previous;
            previous = cumulative[k];
            EXPECT_NEAR(kind[int(k)] / double(N), p, tolerance(p)) << "kind " << k << " seed " << seed;
        }
    }
}

TEST_F(ShopScreenTest, PurpleTowersUnlockAtTheirHellStarsForFree) {
    OpenShopTab(int(ShopTabType::UnlockTowerPurple));
    auto* content = dynamic_cast<ContentUnlockTower*>(Content(int(ShopTabType::UnlockTowerPurple)));
    ASSERT_NE(content, nullptr);
    // Available towers come first, highest kind first; the one coming soon comes last.
    std::vector<UnlockTowerPurpleType> order;
    // The order is read from the cards as laid out, since the card index used in the presses below
    // follows the display and not the tower type.
    for (auto& c : content->itemUI) order.push_back(c->Data.unlockTowerPurpleType);
    EXPECT_EQ(order, (std::vector<UnlockTowerPurpleType>{UnlockTowerPurpleType::Mage, UnlockTowerPurpleType::Barrack,
                                                         UnlockTowerPurpleType::Archer, UnlockTowerPurpleType::Golem}));
    UnlockTowerPurpleUI* mage = content->itemUI[0].Get();
    const int need = mage->Data.Data->ItemBuyQuantity();
    ASSERT_GT(need, 0);
    // One star short must be refused with a popup, and exactly enough must unlock, so both sides
    // of the limit are tested with the same button.
    M().SetHellStar(need - 1);
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(6) + "Card0/BuyFreeGo/BtnUnlockFree"));
    EXPECT_FALSE(BaseUser::Instance().ShopData().CheckUnlockTowerPurple(int(UnlockTowerPurpleType::Mage)));
    ASSERT_FALSE(mgr->PopUpStack().empty());
    // The refusal has to be closed before the second press, as the card lies beneath it.
    CloseTopPopup();
    M().SetHellStar(need);
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(6) + "Card0/BuyFreeGo/BtnUnlockFree"));
    EXPECT_TRUE(BaseUser::Instance().ShopData().CheckUnlockTowerPurple(int(UnlockTowerPurpleType::Mage)));
    EXPECT_EQ(M().HellStar(), need) << "the stars are a threshold, not a price";
    EXPECT_FALSE(mage->buyFreeGo->activeSelf());
    EXPECT_EQ(mage->stateLb->text(), LocalizeUtils::GetText("shop/owned"));
}

// The popup of a purple tower shows every skill with its values of all three levels, read from
// the skill's own table through the tower's template.
TEST_F(ShopScreenTest, APurpleTowersPopupShowsItsSkillsValuesOfEveryLevel) {
    OpenShopTab(int(ShopTabType::UnlockTowerPurple));
    auto* content = dynamic_cast<ContentUnlockTower*>(Content(int(ShopTabType::UnlockTowerPurple)));
    ASSERT_NE(content, nullptr);
    int card = -1;
    // The card is searched by tower type because the display order differs from the type order. If
    // the tower is not there, card stays -1 and the test stops.
    for (size_t i = 0; i < content->itemUI.size(); ++i)
        if (content->itemUI[i]->Data.unlockTowerPurpleType == UnlockTowerPurpleType::Archer) card = int(i);
    ASSERT_GE(card, 0);
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(6) + "Card" + std::to_string(card) + "/BtnDescription"));
    ASSERT_TRUE(RunUntil([&] { return mgr->IsSceneActive(NotifyUnlockTowerPurpleScene::SCENE_NAME); }, 3));
    auto* popup = Ctrl<NotifyUnlockTowerPurpleScene>(NotifyUnlockTowerPurpleScene::SCENE_NAME);
    ASSERT_TRUE(popup && popup->towerDescriptionLb);
    const std::string text = popup->towerDescriptionLb->text();
    // The hunter's tables: chance 10/13/16 %, +2/3/4 % a tower, burst 50/75/100 %; the second
    // archer 40/55/70 %.
    EXPECT_NE(text.find("10/13/16%"), std::string::npos) << text;
    EXPECT_NE(text.find("+2/3/4%"), std::string::npos) << text;
    EXPECT_NE(text.find("50/75/100%"), std::string::npos) << text;
    EXPECT_NE(text.find("40/55/70%"), std::string::npos) << text;
    // An opening brace left in the text means that a placeholder got no value, which the searches
    // above would not notice in other parts of the text.
    EXPECT_EQ(text.find('{'), std::string::npos) << "every placeholder filled: " << text;
    // Each skill's name comes before its text.
    const std::string name0 = LocalizeUtils::GetText("tower/tower_skill_name_0_5_0");
    EXPECT_NE(text.find(name0 + ":"), std::string::npos) << text;
    // Compares positions in one string: the name must start before the first skill's values. It
    // counts only because both strings were already looked for above; a missing one would give the
    // largest possible position.
    EXPECT_LT(text.find(name0), text.find("10/13/16%"));
    CloseTopPopup();
}

TEST_F(ShopScreenTest, AnAncientCoinOfferAsksThenSpendsAndGrants) {
    OpenShopTab(int(ShopTabType::AncientCoin));
    auto* content = Content(int(ShopTabType::AncientCoin));
    ASSERT_NE(content, nullptr);
    auto* cell = dynamic_cast<ShopAncientItemUI*>(content->listItemUI[0].Get());
    ASSERT_NE(cell, nullptr);
    const auto* row = dynamic_cast<const SaleBundleItemData*>(cell->GetData());
    ASSERT_TRUE(row);
    const int price = row->GetSpentItem().Quantity;
    M().AddAncientCoin(float(price));
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(5) + "Cell0/SpentItemViewUI"));
    ASSERT_FALSE(mgr->PopUpStack().empty());
    EXPECT_EQ(M().AncientCoin(), price) << "nothing is taken before the answer";
    ASSERT_TRUE(Yes());
    // The result of the wait is not checked here, so a popup that never comes still lets the coin
    // balance be reported before the last line fails.
    RunUntil([&] { return GiftPopupShown(); }, 2);
    EXPECT_EQ(M().AncientCoin(), 0);
    EXPECT_TRUE(GiftPopupShown());
}

TEST_F(ShopScreenTest, TheVipScreenShowsTheNextLevelAndTheShopOpensItAndComesBack) {
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnVip"));
    ASSERT_TRUE(RunUntil([&] { return Top(VipScene::SCENE_NAME); }));
    auto* vip = Ctrl<VipScene>(VipScene::SCENE_NAME);
    ASSERT_NE(vip, nullptr);
    const float target = VipService::Instance().GetVipPoint(1);
    // A new player has 0 points, so the label shows 0 against the first level's threshold,
    // formatted by the same VipNumber the expectation uses.
    EXPECT_EQ(vip->progressLb->text(), "0/" + VipNumber(target));
    EXPECT_NE(vip->chargeLb->text().find("VIP1"), std::string::npos);
    EXPECT_FALSE(vip->listUI[0]->gameObject()->activeSelf()) << "no card for level 0";
    // The bar is filled by scaling the image in x, so an empty bar is a scale of 0 and not a fill
    // property.
    EXPECT_FLOAT_EQ(vip->fillAmountImg->gameObject()->localScale().x, 0);
    // The fill: a quarter, full at a target of 0 or less, never beyond full.
    EXPECT_FLOAT_EQ(VipScene::FillOf(150, 600), 0.25f);
    // A target of 0 must not be divided by, so the bar counts as full. The next line covers the
    // other end: 900 / 600 = 1.5 is held at 1.
    EXPECT_FLOAT_EQ(VipScene::FillOf(5, 0), 1.0f);
    EXPECT_FLOAT_EQ(VipScene::FillOf(900, 600), 1.0f);
    // The VIP screen's shop button, then the shop's VIP bar back to the VIP screen.
    ASSERT_TRUE(Press(VipScene::SCENE_NAME, "Canvas/Panel/BtnShop"));
    ASSERT_TRUE(RunUntil([&] { return Top(ShopScene::SCENE_NAME); }));
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Vip/BtnVip"));
    ASSERT_TRUE(RunUntil([&] { return Top(VipScene::SCENE_NAME); }));
}

TEST_F(ShopScreenTest, TheInvestOfferPaysOneDayAtATimeAndKeepsAMissedDay) {
    ShopData& shop = BaseUser::Instance().ShopData();
    // No offer and a fresh offer of 30 days both give index 0, so the index alone does not tell
    // whether the player has bought it.
    EXPECT_EQ(InvestScene::IndexCurrent(0), 0);
    EXPECT_EQ(InvestScene::IndexCurrent(30), 0);
    EXPECT_EQ(InvestScene::IndexCurrent(18), 12);
    // Bought: 30 days, today's payout due.
    shop.SetNumberInvestRemain(30);
    // A payout needs both days remaining and this daily flag. Receiving it clears the flag, which
    // is why the second call on the same day returns an empty list.
    BaseUser::Instance().Daily().SetCanReceiveInvest(true);
    const float gems = M().Gem();
    const LocalData::GiftList day1 = Offers::ReceiveInvestToday();
    ASSERT_FALSE(day1.empty());
    EXPECT_EQ(shop.NumberInvestRemain(), 29);
    EXPECT_GT(M().Gem(), gems);
    EXPECT_TRUE(Offers::ReceiveInvestToday().empty()) << "one payout a day";
    // Days without a visit pay nothing by themselves: the next visit pays the next day, day 2.
    BaseUser::Instance().Daily().SetCanReceiveInvest(true);
    ASSERT_FALSE(Offers::ReceiveInvestToday().empty());
    EXPECT_EQ(InvestScene::IndexCurrent(shop.NumberInvestRemain()), 2);
    // Both the remaining days and the used flag must be saved with the payout. If the flag were
    // lost, restarting the game on the same day would pay again.
    ReloadFromStore();
    EXPECT_EQ(BaseUser::Instance().ShopData().NumberInvestRemain(), 28);
    EXPECT_FALSE(BaseUser::Instance().Daily().IsCanReceiveInvest());
}

TEST_F(ShopScreenTest, AHeroOwnerConditionIsHiddenAndTheShownOnesDecideTheDeal) {
    // The condition rows are built by hand and not taken from a bundle, so the result depends only
    // on the two conditions given below.
    engine::Object* host = engine::Object::Create("ConditionHost", mgr->GetRoot("WorldMap"));
    auto* ui = host->AddComponent<SaleBundleConditionUI>();
    for (int i = 0; i < 2; ++i) {
        engine::Object* line = engine::Object::Create("Condition" + std::to_string(i), host);
        auto* row = line->AddComponent<SaleBundleConditionItemUI>();
        row->checkGo = engine::Object::Create("Check", line);
        row->detailsLb = engine::Object::Create("Text", line)->AddComponent<engine::ui::Text>();
        // Rows and conditions are matched by index: row 0 gets the hero condition and row 1 the
        // VIP condition.
        ui->conditionsUI.emplace_back(row);
    }
    auto make = [](SaleBundleConditionType t, int v) {
        auto c = std::make_shared<SaleBundleConditionData>();
        c->conditionType = t;
        c->ConditionValue = v;
        return c;
    };
    const std::vector<std::shared_ptr<SaleBundleConditionData>> conditions{make(SaleBundleConditionType::HeroOwner, 3),
                                                                           make(SaleBundleConditionType::RequireVip, 3)};
    struct Case {
        int vip;
        bool passes;
    };
    // The same widget is filled twice, so the second pass also shows that the check mark from the
    // first is updated. VIP 0 is below the required 3 and VIP 3 meets it exactly.
    for (const Case c : {Case{0, false}, Case{3, true}}) {
        M().SetVipPoint(VipService::Instance().GetVipPoint(float(c.vip)));
        EXPECT_EQ(ui->SetData(&conditions), c.passes) << "VIP " << c.vip;
        // The hero row stays hidden in both passes while the result follows the VIP level alone.
        EXPECT_FALSE(ui->conditionsUI[0]->gameObject()->activeSelf()) << "the hero condition is not shown";
        EXPECT_TRUE(ui->conditionsUI[1]->gameObject()->activeSelf());
        EXPECT_EQ(ui->conditionsUI[1]->checkGo->activeSelf(), c.passes);
        EXPECT_EQ(ui->conditionsUI[1]->detailsLb->text(), SaleBundleItemData::GetConditionDetails(*conditions[1]));
    }
    EXPECT_TRUE(ui->SetData(nullptr)) << "a bundle without conditions can be bought";
}

// Runs without the shop fixture, because the mapping is a static function of the item's type and
// needs no booted game or player.
TEST(ItemViewTest, TheKindFollowsTheItemTypeAndACellIsReusedForTheSameKind) {
    struct Case {
        ItemType type;
        ItemViewType kind;
    };
    const Case cases[] = {{ItemType::Hero, ItemViewType::HERO},
                          {ItemType::Rune, ItemViewType::RUNE},
                          {ItemType::UnlockTowerPurple, ItemViewType::BASIC_ICON_1},
                          {ItemType::Gem, ItemViewType::BASIC_EVENT_ICON},
                          {ItemType::ANCIENT_COIN, ItemViewType::BASIC_EVENT_ICON},
                          {static_cast<ItemType>(60), ItemViewType::SKIN_ICON},
                          {ItemType::ClearData, ItemViewType::BASIC_EVENT_ICON}};
    for (const Case& c : cases) {
        // Only the type differs between the items; id and quantity stay the same, so the view kind
        // can follow from nothing else.
        const Data::BaseItem item(0, 1, int(c.type));
        EXPECT_EQ(ItemViewUI::GetItemViewFromType(&item), c.kind) << int(c.type);
    }
    EXPECT_EQ(ItemViewUI::GetItemViewFromType(nullptr), ItemViewType::NONE);
}

// The quests' count of bought power items moves once per pack, by the pack's quantity.
TEST_F(ShopScreenTest, APowerPackMovesTheBoughtItemCountOnce) {
    OpenShopTab(int(ShopTabType::Item));
    auto* cell = dynamic_cast<PowerItemUI*>(Content(int(ShopTabType::Item))->listItemUI[0].Get());
    ASSERT_NE(cell, nullptr);
    const auto* row = dynamic_cast<const ShopItemData*>(cell->GetData());
    ASSERT_TRUE(row);
    M().SetCrystal(float(cell->priceCrystal));
    int raised = 0, counted = 0;
    // The handler captures local counters by reference, so it must be removed before the test
    // returns; a later purchase would otherwise write to variables that are gone.
    EventManager::EventQuest1::Handler onBuy([&](int id, int quantity) {
        EXPECT_EQ(id, row->Id());
        ++raised;
        counted += quantity;
    });
    EventManager::BuyItem.Add(onBuy);
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(3) + "Cell0/BtnBuy"));
    ASSERT_TRUE(Yes()) << "the pack is bought once its price is confirmed";
    EventManager::BuyItem.Remove(onBuy);
    // Two separate checks: the event came once, and it carried the full quantity. A pack of 5 that
    // raised five events of 1 would reach the same total but fail here.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(counted, row->Quantity());
}

} // namespace
} // namespace metatest
