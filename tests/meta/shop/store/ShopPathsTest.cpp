// The shop as a player uses it (headless, from the world map's button): a gem pack exchanged for
// crystals in the row's currency, a price the balance no longer covers granting nothing, a battle
// item pack bought after its confirmation with every card of that item updated, the ancient-coin
// shop's explanation, the sale bundles in their own places with the two-hero cell, the all-heroes
// bundle's gift popup listing every entry, the VIP cards in a scroll view, the invest days in a
// recycling list, and the after-battle offer values a remote configuration leaves out.
#include <algorithm>
#include <gtest/gtest.h>

#include "data/hub/BaseData.h"
#include "data/hub/ConfigInfo.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Console.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "meta/quests/features/RollupScene.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/store/SaleBundleUI.h"
#include "meta/shop/store/ShopCells.h"
#include "meta/shop/vip/Offers.h"
#include "meta/shop/vip/VipScene.h"
#include "meta/title/MainMenuScene.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/shop/RandomEventAndBundle.h"
#include "tests/meta/shop/store/ShopFixture.h"

namespace metatest {
namespace {

// Drives the shop headless through the buttons a player presses, then checks balances, grants,
// popups and the saved state. SetUp boots the game to the world map, and TearDown removes the
// store a case may have installed. A purchase runs from OpenShopTab to Content, whose cell yields
// the table row; M() then sets the balance, Press buys, and GiftViews or ReloadFromStore reads the
// outcome. Cell objects are found by index in listItemUI or ListUI and pressed through the path
// "Cell" plus the same index, so the two must stay in step.
class ShopPathsTest : public ShopTest {
public:
    void SetUp() override {
        // BootShop resets the user singleton and builds a new runtime, so player state set before
        // it would be lost. The tutorial is therefore finished last.
        ShopTest::SetUp();
        BootShop();
        FinishFirstTutorial();
    }
    void TearDown() override {
        // The store is set through a static call and so outlasts the fixture. Without this reset,
        // the PayingStore of the all-heroes case would still be installed when the next test buys
        // something.
        Shop::Store::Set(nullptr);
        ShopTest::TearDown();
    }
    // Fetches the money from the singleton on each call instead of keeping a reference, because
    // ReloadFromStore replaces the user. A Money or Info reference taken before a reload must not
    // be used after it.
    Money& M() { return BaseUser::Instance().MoneyData(); }
    // Drops the user in memory and loads it again without saving first. A change that was made
    // only in memory disappears here, so a check after this call proves that the purchase itself
    // saved.
    void ReloadFromStore() {
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
    }
    bool Yes() {
        if (mgr->PopUpStack().empty()) return false;
        // The name is copied, not referenced, because pressing the button can close the popup and
        // change the stack. The second path is tried only if the first press fails, since popups
        // differ in whether their panel lies under a canvas.
        const std::string top = mgr->PopUpStack().back();
        return Press(top, "Canvas/Panel/BtnYes") || Press(top, "Panel/BtnYes");
    }
    // An empty stack gives an empty name, so a comparison with a popup's name fails cleanly
    // instead of calling back() on an empty container.
    std::string TopPopup() { return mgr->PopUpStack().empty() ? std::string() : mgr->PopUpStack().back(); }
    using ShopTest::Top;
    RewardGiftPopupScene* GiftPopup() { return Ctrl<RewardGiftPopupScene>("RewardGiftPopupScene"); }
    // The item views the gift popup shows.
    std::vector<ItemViewUI*> GiftViews() {
        std::vector<ItemViewUI*> out;
        RewardGiftPopupScene* p = GiftPopup();
        // A missing popup or an unset list gives an empty result, which the callers' size checks
        // then report.
        if (!p || !p->listItemViewUI.Get()) return out;
        // Inactive views are skipped, so the result counts what the player sees and not the views
        // the list merely holds.
        for (auto& v : p->listItemViewUI->ItemsUI())
            if (v.Get() && v->gameObject()->activeSelf()) out.push_back(v.Get());
        return out;
    }
};

TEST_F(ShopPathsTest, AGemPackIsExchangedForItsCrystalPriceAndBothAreSaved) {
    OpenShopTab(int(ShopTabType::Gem));
    // Index 0 here and "Cell0" in the presses below are the same pack. The cast gives null if the
    // tab holds another kind of cell, and the next line stops the test on that.
    auto* cell = dynamic_cast<GemItemUI*>(Content(int(ShopTabType::Gem))->listItemUI[0].Get());
    ASSERT_NE(cell, nullptr);
    const auto* row = dynamic_cast<const ShopGemItemData*>(cell->GetData());
    ASSERT_TRUE(row);
    ASSERT_EQ(row->ItemBuyType(), ItemType::Crystal);
    const int price = int(row->price());
    EXPECT_EQ(cell->lbPrice->text(), std::to_string(price)) << "the crystal price, no store price";
    // One crystal short: the question to buy crystals, nothing taken, nothing granted.
    M().SetCrystal(float(price - 1));
    // With gems at 0, the balance after the purchase must equal the row's quantity exactly, so a
    // double grant would show as well as a missing one.
    M().SetGem(0);
    // The press itself succeeds although the player is one crystal short: the button stays usable
    // and the refusal arrives as a popup. At a price of 100, for example, this try has 99 crystals
    // and the next one exactly 100, which tests both sides of the limit.
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(0) + "Cell0/BtnBuy"));
    EXPECT_EQ(TopPopup(), "RequirePopupScene");
    EXPECT_FLOAT_EQ(M().Crystal(), float(price - 1));
    EXPECT_FLOAT_EQ(M().Gem(), 0);
    CloseTopPopup();
    // Exactly the price: exchanged, shown, saved together.
    M().SetCrystal(float(price));
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(0) + "Cell0/BtnBuy"));
    EXPECT_FLOAT_EQ(M().Crystal(), 0);
    EXPECT_FLOAT_EQ(M().Gem(), float(row->Quantity()));
    ASSERT_TRUE(GiftPopupShown());
    const auto views = GiftViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->GetItemViewType(), ItemViewType::BASIC_EVENT_ICON) << "the gem's event icon";
    // Checks made before this line read the live user, those after it the saved one. Both balances
    // are compared again, because a save that held only the payment or only the grant would cost
    // someone. The row comes from the cell, not from the user, so it is still read here.
    ReloadFromStore();
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Crystal(), 0);
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), float(row->Quantity()));
}

TEST_F(ShopPathsTest, APriceTheBalanceNoLongerCoversGrantsNothing) {
    OpenShopTab(int(ShopTabType::AncientCoin));
    auto* cell = dynamic_cast<ShopAncientItemUI*>(Content(int(ShopTabType::AncientCoin))->listItemUI[0].Get());
    ASSERT_NE(cell, nullptr);
    const auto* row = dynamic_cast<const SaleBundleItemData*>(cell->GetData());
    ASSERT_TRUE(row);
    // The offer's price is the quantity of its spent item. Adding exactly that amount lets the
    // question open, and taking it away again later must bring the balance to 0, which also
    // confirms that the player started without coins.
    const int price = row->GetSpentItem().Quantity;
    M().AddAncientCoin(float(price));
    const float gems = M().Gem(), crystals = M().Crystal();
    // Runes are counted next to gems and crystals, so a grant that reaches the rune bag cannot
    // slip past the balance checks.
    const size_t runes = BaseUser::Instance().Accessories().RuneData().Runes().size();
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(5) + "Cell0/SpentItemViewUI"));
    ASSERT_FALSE(mgr->PopUpStack().empty());
    // While the question is open the coins go elsewhere (another screen, a restore).
    M().AddAncientCoin(-float(price));
    ASSERT_EQ(M().AncientCoin(), 0);
    // The answer is still accepted, so the refusal has to come from a second look at the balance
    // when the purchase is carried out. If only the first press checked it, this path would hand
    // out the goods for nothing or push the coins below 0.
    ASSERT_TRUE(Yes());
    Settle();
    EXPECT_FALSE(GiftPopupShown());
    EXPECT_EQ(M().AncientCoin(), 0);
    EXPECT_FLOAT_EQ(M().Gem(), gems);
    EXPECT_FLOAT_EQ(M().Crystal(), crystals);
    EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), runes);
    // Loading again shows that the refused purchase wrote no grant either; the checks above would
    // not notice one that had gone only to the saved copy.
    ReloadFromStore();
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Gem(), gems);
    EXPECT_EQ(BaseUser::Instance().Accessories().RuneData().Runes().size(), runes);
}

TEST_F(ShopPathsTest, ABattleItemPackIsConfirmedAndEveryCardOfTheItemShowsTheNewCount) {
    OpenShopTab(int(ShopTabType::Item));
    ContentShopTab* content = Content(int(ShopTabType::Item));
    // The second pack is the one priced in gems, as the assertion on its row confirms. The same
    // index appears as "Cell1" in the presses below.
    auto* gemPack = dynamic_cast<PowerItemUI*>(content->listItemUI[1].Get());
    ASSERT_NE(gemPack, nullptr);
    const auto* row = dynamic_cast<const ShopItemData*>(gemPack->GetData());
    ASSERT_TRUE(row && row->ItemBuyType() == ItemType::Gem);
    // In spite of its name, priceCrystal holds the amount in the row's own currency: the gem
    // balance is filled from it here and reads 0 once the pack is bought.
    M().SetGem(float(gemPack->priceCrystal));
    Info& info = BaseUser::Instance().InfoData();
    const int before = info.GetItem(row->Id())->Quantity;
    // The question names the price; no spends nothing.
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(3) + "Cell1/BtnBuy"));
    ASSERT_EQ(TopPopup(), "RequireBuyItemScene");
    engine::Object* question = Widget("RequireBuyItemScene", "Canvas/Panel/Text");
    ASSERT_NE(question, nullptr);
    // Only the number is searched for, so the wording and language of the question may change
    // without breaking this check.
    EXPECT_NE(question->GetComponent<engine::ui::Text>()->text().find(std::to_string(gemPack->priceCrystal)), std::string::npos);
    ASSERT_TRUE(Press("RequireBuyItemScene", "Canvas/Panel/BtnNo") || Press("RequireBuyItemScene", "Panel/BtnNo"));
    EXPECT_FLOAT_EQ(M().Gem(), float(gemPack->priceCrystal));
    EXPECT_EQ(info.GetItem(row->Id())->Quantity, before);
    // Yes: spent, granted, shown with the item's own picture.
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(3) + "Cell1/BtnBuy"));
    // Answering no closed the first question, so the pack was pressed again and this yes belongs
    // to a new one. Had the no already taken the gems, the balance could not cover this purchase.
    ASSERT_TRUE(Yes());
    EXPECT_FLOAT_EQ(M().Gem(), 0);
    EXPECT_EQ(info.GetItem(row->Id())->Quantity, before + row->Quantity());
    ASSERT_TRUE(GiftPopupShown());
    const auto views = GiftViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->GetItemViewType(), ItemViewType::BASIC_EVENT_ICON) << "the item's event icon, not the bare icon table";
    // Every pack of the same item counts it again.
    const std::string owned = LocalizeUtils::GetFormattedText("shop/item_owned", before + row->Quantity());
    int cards = 0;
    for (auto& c : content->listItemUI) {
        auto* p = dynamic_cast<PowerItemUI*>(c.Get());
        const auto* r = p ? dynamic_cast<const ShopItemData*>(p->GetData()) : nullptr;
        // Several packs can share one item id and differ in quantity or currency. Cells of another
        // type and rows of another item are passed over, as their count did not change.
        if (!r || r->Id() != row->Id()) continue;
        ++cards;
        EXPECT_EQ(p->lbQuantityCurrent->text(), owned);
    }
    // Needs at least two cards, otherwise the loop would have checked only the pressed one and
    // said nothing about the others being refreshed.
    EXPECT_GE(cards, 2);
}

TEST_F(ShopPathsTest, TheAncientCoinShopExplainsItselfFromItsButton) {
    OpenShopTab(int(ShopTabType::AncientCoin));
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, "Canvas/Panel/Contents/Content5/BtnDescription"));
    ASSERT_FALSE(mgr->PopUpStack().empty());
    engine::Object* root = mgr->GetRoot(TopPopup());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(TopPopup(), "NotifyRequireLargePopupScene");
    std::string texts;
    // The separator keeps the end of one label and the start of the next from forming a match that
    // no single label shows.
    for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false)) texts += t->text() + "|";
    EXPECT_NE(texts.find(LocalizeUtils::GetText("shop/shop_ancient_description")), std::string::npos) << texts;
    EXPECT_NE(texts.find(LocalizeUtils::GetText("popup/title_require")), std::string::npos) << texts;
}

TEST_F(ShopPathsTest, SaleBundlesKeepTheirPlacesAndTheTwoHeroBundleShowsBothHeroes) {
    Info& info = BaseUser::Instance().InfoData();
    info.Maps[2].Star = 3;
    BaseUser::Instance().ShopData().numberBuySalebundleChampion = 1;  // the champion offer is over
    OpenShopTab(int(ShopTabType::SaleBundle));
    auto* sale = dynamic_cast<ContentSale*>(Content(int(ShopTabType::SaleBundle)));
    ASSERT_NE(sale, nullptr);
    std::vector<engine::Vec2> places;
    // Each cell's place is recorded by index, hidden cells included, before anything changes. The
    // loop at the end compares with these values.
    for (auto& c : sale->ListUI) places.push_back(engine::ui::RectTransform::Of(c->gameObject())->anchoredPosition());
    // The two-hero bundle at its place: its second hero's picture, frame and name.
    auto* multi = dynamic_cast<SaleBundleMultiHeroItemUI*>(sale->ListUI[1].Get());
    ASSERT_NE(multi, nullptr);
    ASSERT_TRUE(multi->gameObject()->activeSelf());
    // Fields ending in 1 belong to the second hero, here id 4, while the first hero has a portrait
    // of its own in HeroUI[0].
    EXPECT_EQ(multi->HeroBorderImg1->sprite(), PathUtils::SaleBundleHeroBorder(4));
    EXPECT_EQ(multi->HeroImg1->sprite(), PathUtils::HeroLargeIcon(4, 0));
    EXPECT_EQ(multi->HeroNameLb1->text(), LocalizeUtils::GetHeroName(4));
    ASSERT_TRUE(multi->HeroUI[0]->gameObject()->activeSelf());
    // Zelos has a colour set: the second name takes its gradient.
    auto* gradient = multi->HeroNameLb1->gameObject()->GetComponent<engine::ui::Gradient2>();
    ASSERT_NE(gradient, nullptr);
    const auto color = multi->HeroUI[0]->GetHeroColor(4);
    ASSERT_TRUE(color);
    EXPECT_EQ(gradient->color1(), color->GradientColor);
    // The bundle's own popup shows both heroes the same way.
    auto bundle = std::dynamic_pointer_cast<const SaleBundleItemData>(ShopScene::SaleBundleList()[1]);
    ASSERT_TRUE(bundle);
    mgr->PopUp("ShopSalebundleScene", std::any(bundle));
    Settle();
    auto* popup = Ctrl<ShopSalebundleScene>("ShopSalebundleScene");
    ASSERT_NE(popup, nullptr);
    auto* cell = dynamic_cast<SaleBundleMultiHeroItemUI*>(popup->ItemSaleNotCondition.Get());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    EXPECT_EQ(cell->HeroImg1->sprite(), PathUtils::HeroLargeIcon(4, 0));
    CloseTopPopup();
    // Owning the two heroes takes that bundle off; the others stay where they were.
    for (int hero : {3, 4}) info.GetHeroItem(hero)->Unlock = 1;
    sale->IsReload = true;
    sale->SetData(nullptr);
    // The list is built again after the heroes are unlocked and handed to the open tab directly.
    // The hidden bundle must leave its gap: if the cells closed up, those after index 1 would no
    // longer match their recorded places.
    const ShopRows list = ShopScene::SaleBundleList();
    sale->SetData(&list);
    EXPECT_FALSE(multi->gameObject()->activeSelf());
    for (size_t i = 0; i < sale->ListUI.size(); ++i) {
        EXPECT_EQ(engine::ui::RectTransform::Of(sale->ListUI[i]->gameObject())->anchoredPosition(), places[i]) << "position " << i;
    }
}

TEST_F(ShopPathsTest, TheFirstPurchasePortraitMixesItsOwnColourWithTheHeros) {
    EXPECT_EQ(SaleBundleHeroItemUI::ColorIndex(8), 1);
    EXPECT_EQ(SaleBundleHeroItemUI::ColorIndex(10), 2);
    {
        engine::ConsoleCapture cap;
        // A hero without a colour set gives an empty result and logs its id once. The capture
        // lives in its own block, so it counts just the messages of this call.
        EXPECT_FALSE(SaleBundleHeroItemUI::ColorIndex(13));
        EXPECT_EQ(cap.Count("[Shop] Bundle not implement: 13"), 1);
    }
    engine::Object* canvas = Widget("WorldMap", "Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* plain = SaleBundleHeroItemUI::Create(canvas, "PlainPortrait", {0, 0}, 100);
    auto* first = SaleBundleHeroItemUI::Create<HeroItemUIFirstIAP>(canvas, "FirstPortrait", {0, 0}, 100);
    const auto hero = plain->GetHeroColor(8);
    ASSERT_TRUE(hero);
    auto shadowOf = [](engine::ui::Text* t) -> const engine::ui::Shadow* {
        // Outlines turn up among the Shadow components too, so the first one found could be the
        // outline. Skipping them leaves the real drop shadow, whose colour is checked separately.
        for (auto* e : t->gameObject()->GetComponents<engine::ui::Shadow>())
            if (!dynamic_cast<engine::ui::Outline*>(e)) return e;
        return nullptr;
    };
    // The offer's portrait: the frame, the hero's gradient, outline and shadow.
    plain->SetData(0, 8);
    EXPECT_EQ(plain->HeroBorderImg->sprite(), PathUtils::SaleBundleHeroBorder(8));
    EXPECT_EQ(plain->HeroNameLb->gameObject()->GetComponent<engine::ui::Gradient2>()->color1(), hero->GradientColor);
    EXPECT_EQ(plain->HeroNameLb->gameObject()->GetComponent<engine::ui::Outline>()->effectColor(), hero->OulineColor);
    EXPECT_EQ(shadowOf(plain->HeroNameLb.Get())->effectColor(), hero->ShadowColor);
    EXPECT_EQ(plain->HeroNameAuraImg->color(), hero->OulineColor);
    // The first-purchase variant: no frame, its own gradient keys, the shadow in the hero's
    // outline colour and the aura in its own top colour.
    first->SetData(0, 8);
    EXPECT_TRUE(first->HeroBorderImg->sprite().empty());
    EXPECT_EQ(first->HeroNameLb->gameObject()->GetComponent<engine::ui::GradientKeys>()->keys(), first->_effectGradient);
    EXPECT_EQ(shadowOf(first->HeroNameLb.Get())->effectColor(), hero->OulineColor);
    EXPECT_EQ(first->HeroNameAuraImg->color(), first->_color.GradientColor);
    EXPECT_EQ(first->HeroNameLb->text(), plain->HeroNameLb->text());
    // A hero without a colour set keeps the colours it had; picture and name are still set.
    const engine::Color aura = first->HeroNameAuraImg->color();
    first->SetData(0, 1);
    EXPECT_EQ(first->HeroNameAuraImg->color(), aura);
    EXPECT_EQ(first->HeroImg->sprite(), PathUtils::HeroLargeIcon(1, 0));
}

TEST_F(ShopPathsTest, TheAllHeroesBundleShowsEveryEntryOfItsGifts) {
    // This bundle goes through the store, and PayingStore calls back inside Purchase with the
    // delivered product, so no real payment is needed.
    Shop::Store::Set(std::make_shared<PayingStore>());
    Info& info = BaseUser::Instance().InfoData();
    // Every normal map starred: the bundle's star condition passes.
    for (int m = 0; m < 20 && m < int(info.Maps.size()); ++m) info.Maps[size_t(m)].Star = 3;
    OpenShopTab(int(ShopTabType::SaleBundle));
    auto* sale = dynamic_cast<ContentSale*>(Content(int(ShopTabType::SaleBundle)));
    ASSERT_NE(sale, nullptr);
    int position = -1;
    const ShopRows list = ShopScene::SaleBundleList();
    // Cells are named by their position in the shop's list, not by bundle id, and that list leaves
    // some rows out. The position is looked up for that reason, and -1 means the bundle is not
    // listed.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Id() == 11) position = int(i);
    ASSERT_GE(position, 0);
    std::vector<bool> lockedBefore;
    size_t locked = 0;
    // The heroes the shop sells: those never sold, and ids the game leaves out, are not the bundle's to give.
    auto inGame = [&](int id) {
        for (const Data::HeroItem* g : info.GetListHero())
            if (g->Id == id) return true;
        return false;
    };
    for (const Data::HeroItem& h : info.Heroes) {
        const bool sold = inGame(h.Id) &&
                          std::find(Info::HERO_ID_NOT_BUY().begin(), Info::HERO_ID_NOT_BUY().end(), h.Id) == Info::HERO_ID_NOT_BUY().end();
        // One entry is stored per hero, with false for heroes that are not sold, so index i here
        // still matches info.Heroes[i] after the purchase. Skipping the unsold ones would shift
        // the later comparison.
        lockedBefore.push_back(sold && !h.IsUnlock());
        locked += sold && !h.IsUnlock();
    }
    // Guards the premise of the scroll check at the end: with only a few locked heroes, the gifts
    // might fit in the view without scrolling.
    ASSERT_GT(locked, 6u);
    ASSERT_TRUE(sale->ListUI[size_t(position)]->gameObject()->activeSelf());
    ASSERT_TRUE(Press(ShopScene::SCENE_NAME, Cell(4) + "Cell" + std::to_string(position) + "/BuyBtn"));
    ASSERT_TRUE(RunUntil([&] { return GiftPopupShown(); }, 3));
    RewardGiftPopupScene* popup = GiftPopup();
    ASSERT_NE(popup, nullptr);
    // Every locked hero, the gems and the VIP points: more than one row of the popup holds.
    EXPECT_GE(popup->shown.size(), locked + 2);
    EXPECT_EQ(GiftViews().size(), popup->shown.size()) << "every entry has its view";
    int heroes = 0;
    for (ItemViewUI* v : GiftViews()) heroes += v->GetItemViewType() == ItemViewType::HERO;
    size_t unlocked = 0;
    // Counts heroes that were locked and for sale before and are unlocked now. A hero the player
    // already owned adds nothing, which makes the result comparable with both the locked count and
    // the number of hero cards.
    for (size_t i = 0; i < info.Heroes.size(); ++i) unlocked += lockedBefore[i] && info.Heroes[i].IsUnlock();
    EXPECT_EQ(unlocked, locked) << "every locked hero the shop sells is the player's";
    EXPECT_EQ(size_t(heroes), unlocked) << "and each has its card";
    // The list scrolls: its content is taller than its view.
    auto* scroll = popup->scrollView.Get();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->content()->sizeDelta().y, scroll->viewport()->sizeDelta().y);
}

TEST_F(ShopPathsTest, TheVipCardsScrollAndThePremiumButtonFollowsTheEdition) {
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnVip"));
    ASSERT_TRUE(RunUntil([&] { return Top(VipScene::SCENE_NAME); }));
    auto* vip = Ctrl<VipScene>(VipScene::SCENE_NAME);
    ASSERT_NE(vip, nullptr);
    ASSERT_TRUE(vip->scroller.Get());
    EXPECT_EQ(vip->scroller->content(), engine::ui::RectTransform::Of(vip->contentGo.Get()));
    int shown = 0;
    for (auto& c : vip->listUI) shown += c.Get() && c->gameObject()->activeSelf();
    EXPECT_EQ(shown, int(vip->listUI.size()) - 1) << "every card but level 0's, in the scroll view";
    EXPECT_FALSE(vip->benefitObj->activeSelf()) << "not the premium edition";
    const float before = vip->scroller->horizontalNormalizedPosition();
    ASSERT_TRUE(Press(VipScene::SCENE_NAME, "Canvas/Panel/BtnNext"));
    EXPECT_GT(vip->scroller->horizontalNormalizedPosition(), before);
    ASSERT_TRUE(LockScene::Instance);
    // The flag is shared state and LoadUI reads it when called, hence the explicit reload. The
    // check after it is an EXPECT, which lets the test go on after a failure, so the reset at the
    // end still runs and the premium state does not leak out.
    LockScene::Instance->IsBuy = true;
    vip->LoadUI();
    EXPECT_TRUE(vip->benefitObj->activeSelf());
    LockScene::Instance->IsBuy = false;
}

TEST_F(ShopPathsTest, TheInvestDaysAreARecyclingListWithTheNextDayAboveIt) {
    ShopData& shop = BaseUser::Instance().ShopData();
    // With 18 of 30 days left, 12 have been paid: the current index is 30 - 18 = 12, counted from
    // 0, and the label above the list shows 12 + 1 = day 13.
    shop.SetNumberInvestRemain(18);
    mgr->PopUp(InvestScene::SCENE_NAME);
    Settle();
    auto* invest = Ctrl<InvestScene>(InvestScene::SCENE_NAME);
    ASSERT_NE(invest, nullptr);
    ASSERT_TRUE(invest->scroller.Get());
    EXPECT_EQ(invest->scroller->numberOfCells(), InvestScene::DAYS);
    EXPECT_LT(invest->scroller->VisibleIndices().size(), size_t(InvestScene::DAYS)) << "only the rows in view are made";
    EXPECT_EQ(invest->indexCurrent, 12);
    // The list opens at day 13; the days before it are marked.
    const auto visible = invest->scroller->VisibleIndices();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.front(), 12);
    engine::Object* day = invest->scroller->CellViewAt(12);
    ASSERT_NE(day, nullptr);
    EXPECT_FALSE(day->GetComponent<InvestItemUI>()->checkGo->activeSelf());
    const std::string day13 = LocalizeUtils::GetFormattedText("gameplay/format_day", LocalizeUtils::GetText("default/day_name"), 13);
    EXPECT_EQ(invest->rollupItem->lbDay->text(), day13);
    // A restore of the saved state: the next show subscribes again and reads the new record.
    EventManager::OnRestoreData.Raise();
    // Raising the event only marks the open screen. The flag is cleared at the next show, so the
    // record is changed to 30 days between closing and opening, and the screen must then read
    // index 0 and day 1.
    EXPECT_TRUE(invest->isReload);
    CloseTopPopup();
    shop.SetNumberInvestRemain(30);
    mgr->PopUp(InvestScene::SCENE_NAME);
    Settle();
    EXPECT_FALSE(invest->isReload);
    EXPECT_EQ(invest->indexCurrent, 0);
    const std::string day1 = LocalizeUtils::GetFormattedText("gameplay/format_day", LocalizeUtils::GetText("default/day_name"), 1);
    EXPECT_EQ(invest->rollupItem->lbDay->text(), day1);
}

TEST_F(ShopPathsTest, AConfigurationWithoutTheOfferValuesKeepsTheShippedOnes) {
    RandomEventAndBundle& offers = RandomEventAndBundle::Instance();
    const int rate = offers.rateShowEndGame, level = offers.limitLevelCampaign;
    const int64_t period = offers.PeriodOfTimeSecond();
    // A shipped rate of 0 would make this test blind, since a missing key wrongly read as 0 would
    // look the same as a kept value.
    ASSERT_GT(rate, 0);
    auto without = ConfigInfo::FromJson(R"({"enable_compensation": false})");
    ASSERT_TRUE(without);
    MainMenuScene::ApplyRemoteSettings(true, &*without);
    EXPECT_EQ(offers.rateShowEndGame, rate);
    EXPECT_EQ(offers.limitLevelCampaign, level);
    EXPECT_EQ(offers.PeriodOfTimeSecond(), period);
    auto with = ConfigInfo::FromJson(
        R"({"rate_show_popup_sale_endgame": 3, "limit_level_show_popup_sale": 6, "period_of_time_show_popup_sale": 10})");
    ASSERT_TRUE(with);
    MainMenuScene::ApplyRemoteSettings(true, &*with);
    EXPECT_EQ(offers.rateShowEndGame, 3);
    EXPECT_EQ(offers.limitLevelCampaign, 6);
    // The configuration gives the period in minutes and the getter returns seconds: 10 becomes 10
    // * 60 = 600.
    EXPECT_EQ(offers.PeriodOfTimeSecond(), 600);
    offers.rateShowEndGame = rate;
    offers.limitLevelCampaign = level;
    // The offers object is a singleton, so the three values are put back for whatever runs next.
    // This setter takes minutes, so the seconds are divided by 60 first; passing them directly
    // would make the period sixty times too long.
    offers.SetPeriodOfTimeSecond(int(period / 60));
}

} // namespace
} // namespace metatest
