// The item widget and its cells in the running game (headless, on the world map): each kind of
// cell is its own class, a cell is kept while the kind stays and replaced when it changes, a list
// of battle items shows as their pack, the shop row shows its free, currency and store ways and
// its limit, a free row's countdown runs down, and the list of widgets grows and hides.
#include <gtest/gtest.h>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Console.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/vip/VipScene.h"
#include "tests/meta/shop/store/ShopFixture.h"

namespace metatest {
namespace {

class ItemViewCellsTest : public ShopTest {
public:
    void SetUp() override {
        ShopTest::SetUp();
        BootShop();
        FinishFirstTutorial();
        canvas = Widget("WorldMap", "Canvas");
        ASSERT_NE(canvas, nullptr);
    }
    ItemViewUI* NewView(engine::Vec2 size = {200, 260}) {
        return ItemViewUI::Create(canvas, "TestView" + std::to_string(++made), size, {0, 0});
    }
    // A sale-bundle row with one gift (200 gems) and the given way of getting it.
    static std::shared_ptr<SaleBundleItemData> Row(const std::string& productId, int buyQuantity, int limit = 5) {
        auto row = std::make_shared<SaleBundleItemData>();
        row->SetData(7, 1, ItemType::SaleBundle);
        row->_productID = productId;
        row->_price = 4.99f;
        row->itemBuyQuantity = buyQuantity;
        row->itemBuyType = int(ItemType::ANCIENT_COIN);
        row->_limitTotalNumber = limit;
        ShopItemData gems;
        gems.SetData(0, 200, ItemType::Gem);
        row->AddData(gems);
        ShopItemData vip;
        vip.SetData(0, 30, ItemType::VipPoint);
        row->AddData(vip);
        return row;
    }
    static std::string TextOf(engine::ui::Text* t) { return t ? t->text() : "<none>"; }
    engine::Object* canvas = nullptr;
    int made = 0;
};

template <class C>
bool Is(IItemView* v) {
    return dynamic_cast<C*>(v) != nullptr;
}

TEST_F(ItemViewCellsTest, EveryKindHasItsOwnCellAndACellIsKeptWhileTheKindStays) {
    Data::RuneItem rune(3, 1, 4, 0);
    const ItemViewShopItemData row(Row("", 0), 0, true, false, {0.4f, 0.4f, 0.4f, 1});
    struct Case {
        ItemViewType kind;
        std::any data;
        bool (*expected)(IItemView*);
    };
    const Case cases[] = {
        {ItemViewType::BASIC_EVENT_ICON, Data::BaseItem(0, 10, int(ItemType::Gem)), &Is<ItemTypeBaseItemUI>},
        {ItemViewType::HERO, Data::BaseItem(3, 1, int(ItemType::Hero)), &Is<ItemTypeHeroItemUI>},
        {ItemViewType::RUNE, rune, &Is<ItemTypeRuneItemUI>},
        {ItemViewType::SHOP_ITEM, row, &Is<ItemViewShopItemUI>},
        {ItemViewType::TIME_REMAIN, int64_t(90), &Is<ItemTypeTimeRemainUI>},
        {ItemViewType::BASE_IMAGE_QUANTITY_MINI, Data::BaseItem(0, 50, int(ItemType::ANCIENT_COIN)), &Is<ItemTypeBaseMiniItemUI>},
        {ItemViewType::ONCE_TEXT, std::string("hello"), &Is<ItemTypeOnceTextItemUI>},
        {ItemViewType::NEW_YEAR_HERO_PIECE, Data::BaseItem(4, 2, int(ItemType::EventNewYearHeroPiece)), &Is<ItemTypeHeroPieceItemUI>},
        {ItemViewType::HERO_BANNED, Data::BaseItem(5, 1, int(ItemType::TournamentHeroBanned)), &Is<ItemTypeHeroBannedItemUI>},
        // The purple tower and the skins are drawn with their event pictures, a bundle's gift
        // line with its description beside its event gift picture.
        {ItemViewType::BASIC_ICON_1, Data::BaseItem(1, 1, int(ItemType::UnlockTowerPurple)), &Is<ItemTypeBaseItemUI>},
        {ItemViewType::SKIN_ICON, Data::BaseItem(1, 1, 60), &Is<ItemTypeBaseItemUI>},
        {ItemViewType::BASIC_MINI_ICON_2, Data::BaseItem(0, 300, int(ItemType::Gem)), &Is<ItemTypeEventMiniItemUI>},
    };
    for (const Case& c : cases) {
        ItemViewUI* v = NewView();
        v->SyncData(c.data, c.kind, {});
        EXPECT_EQ(v->GetItemViewType(), c.kind) << ItemViewTypeName(c.kind);
        EXPECT_TRUE(c.expected(v->itemViewUI.Get())) << ItemViewTypeName(c.kind);
    }
    // A gem, then a hero, then another hero: the hero cell is made once and kept.
    ItemViewUI* v = NewView();
    v->SetData(std::any(Data::BaseItem(0, 10, int(ItemType::Gem))), {});
    IItemView* gem = v->itemViewUI.Get();
    v->SetData(std::any(Data::BaseItem(3, 1, int(ItemType::Hero))), {});
    IItemView* hero = v->itemViewUI.Get();
    EXPECT_NE(gem, hero);
    EXPECT_EQ(v->GetItemViewType(), ItemViewType::HERO);
    v->SetData(std::any(Data::BaseItem(4, 1, int(ItemType::Hero))), {});
    EXPECT_EQ(v->itemViewUI.Get(), hero) << "the same kind keeps its cell";
    auto* card = dynamic_cast<ItemTypeHeroItemUI*>(hero);
    ASSERT_TRUE(card && card->heroItemUI.Get());
    EXPECT_EQ(card->heroItemUI->data, &card->hero);
    EXPECT_EQ(card->hero.Id, 4);
}

TEST_F(ItemViewCellsTest, DataACellCannotShowIsLoggedAndLeavesNoCell) {
    ItemViewUI* v = NewView();
    {
        engine::ConsoleCapture cap;
        v->SetData(std::any(Data::BaseItem(0, 1, int(ItemType::ClearData))), {});
        EXPECT_EQ(v->GetItemViewType(), ItemViewType::BASIC_EVENT_ICON);
        EXPECT_EQ(cap.Count("[ItemView] Item view type not found: ClearData"), 1);
    }
    {
        engine::ConsoleCapture cap;
        v->SetData(std::any(std::string("a text")), {});
        EXPECT_EQ(v->GetItemViewType(), ItemViewType::NONE) << "a text needs its kind given";
        EXPECT_EQ(cap.Count("[ItemView] Data not implement: "), 1);
    }
    v->SyncData(std::any(std::string("a text")), ItemViewType::ONCE_TEXT, {});
    auto* text = dynamic_cast<ItemTypeOnceTextItemUI*>(v->itemViewUI.Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(TextOf(text->quantityLb.Get()), "a text");
    {
        engine::ConsoleCapture cap;
        v->SyncData(std::any(), ItemViewType::NONE, {});
        EXPECT_EQ(v->GetItemViewType(), ItemViewType::NONE);
        EXPECT_EQ(cap.Count("[ItemView] Item view create prefab type: NONE"), 1);
        EXPECT_EQ(cap.Count("[ItemView] can not get item view by type: NONE"), 1);
    }
}

TEST_F(ItemViewCellsTest, AListOfBattleItemsShowsTheirPackAndAMixedListNothingNew) {
    ItemViewUI* v = NewView({110, 110});
    const std::vector<Data::BaseItem> power{Data::BaseItem(0, 2, int(ItemType::Power)), Data::BaseItem(1, 1, int(ItemType::Power)),
                                            Data::BaseItem(2, 5, int(ItemType::Power))};
    v->SyncData(std::any(power), ItemViewType::BASIC_EVENT_ICON, {});
    auto* cell = dynamic_cast<ItemTypeBaseItemUI*>(v->itemViewUI.Get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(TextOf(cell->quantityLb.Get()), "1");
    const std::string pack = cell->img->sprite();
    EXPECT_EQ(ItemTypeBaseItemUI::GetCombineGift(power)->Type, int(ItemType::SpecialItem));
    EXPECT_EQ(ItemTypeBaseItemUI::GetCombineGift(power)->Id, 6);
    engine::ConsoleCapture cap;
    v->SyncData(std::any(std::vector<Data::BaseItem>{Data::BaseItem(0, 9, int(ItemType::Gem)), power[0]}),
                ItemViewType::BASIC_EVENT_ICON, {});
    EXPECT_EQ(cap.Count("[Item] not implement: "), 1);
    EXPECT_EQ(cell->img->sprite(), pack) << "the cell is left as it was";
    EXPECT_EQ(TextOf(cell->quantityLb.Get()), "1");
}

TEST_F(ItemViewCellsTest, TheShopRowShowsItsWayToBeTakenAndItsLimit) {
    const engine::Color grey{0.4f, 0.4f, 0.4f, 1};
    ItemViewUI* v = NewView();
    auto show = [&](const ItemViewShopItemData& d) {
        v->SyncData(std::any(d), ItemViewType::SHOP_ITEM, {});
        return dynamic_cast<ItemViewShopItemUI*>(v->itemViewUI.Get());
    };
    // Free, taken again in an hour: a countdown that runs, the tint, a dead button.
    ItemViewShopItemUI* row = show(ItemViewShopItemData(Row("", 0), 3600, true, false, grey, 2, ""));
    ASSERT_NE(row, nullptr);
    rt->RunFrames(2);
    const engine::Color initial = row->colorInit;
    ASSERT_TRUE(row->timeRemainItemUI.Get());
    EXPECT_TRUE(row->timeRemainItemUI->gameObject()->activeSelf());
    EXPECT_FALSE(row->oneTextItemUI->gameObject()->activeSelf());
    engine::ui::Text* clock = row->timeRemainItemUI->timeRemainUI->TimeLb.Get();
    EXPECT_EQ(TextOf(clock), "01:00:00");
    rt->RunFrames(2 * 60 + 10);
    EXPECT_EQ(TextOf(clock), "00:59:58") << "the countdown runs";
    EXPECT_EQ(row->imgBg->color(), grey);
    EXPECT_FALSE(row->btn->interactable());
    EXPECT_NE(TextOf(row->limitedLb.Get()).find("2/5"), std::string::npos);
    // Free now, not yet taken: the claim text and a live button in the cell's own colour.
    row = show(ItemViewShopItemData(Row("", 0), 0, true, false, grey));
    EXPECT_FALSE(row->timeRemainItemUI->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(row->oneTextItemUI->quantityLb.Get()), LocalizeUtils::GetText("button/btnclaim"));
    EXPECT_TRUE(row->btn->interactable());
    EXPECT_EQ(row->imgBg->color(), initial);
    // Free and taken: the free text, tinted and dead.
    row = show(ItemViewShopItemData(Row("", 0), 0, true, true, grey));
    EXPECT_EQ(TextOf(row->oneTextItemUI->quantityLb.Get()), LocalizeUtils::GetText("event/free_name"));
    EXPECT_FALSE(row->btn->interactable());
    // For a currency: the price icon and amount.
    row = show(ItemViewShopItemData(Row("", 40), 0, true, false, grey));
    EXPECT_TRUE(row->spentItemUI->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(row->spentItemUI->quantityLb.Get()), "40");
    EXPECT_FALSE(row->buyButtonUI->gameObject()->activeSelf());
    // In the store: the price on the buy button, the VIP points of the bundle; when it cannot be
    // bought, the label it is given.
    row = show(ItemViewShopItemData(Row("gw.test", 0), 0, true, false, grey, 0, "sold"));
    const std::string price = Row("gw.test", 0)->GetLocalPrice();
    EXPECT_TRUE(row->buyButtonUI->gameObject()->activeSelf());
    EXPECT_EQ(row->buyButtonUI->GetNameLabel(), price);
    EXPECT_TRUE(row->buyButtonUI->btn->interactable());
    EXPECT_NE(TextOf(row->vipPoint->bonusLb.Get()).find("30"), std::string::npos);
    row = show(ItemViewShopItemData(Row("gw.test", 0), 0, false, true, grey, 1, "sold"));
    EXPECT_EQ(row->buyButtonUI->GetNameLabel(), "sold");
    EXPECT_FALSE(row->buyButtonUI->btn->interactable());
    // The gift shows in the row's own item view: the first gift of the bundle.
    ASSERT_TRUE(row->giftItemViewUI.Get());
    EXPECT_EQ(row->giftItemViewUI->GetItemViewType(), ItemViewType::BASIC_EVENT_ICON);
    // A tap on the store's button is the widget's tap.
    int taps = 0;
    v->SyncData(std::any(ItemViewShopItemData(Row("gw.test", 0), 0, true, false, grey)), ItemViewType::SHOP_ITEM,
                [&](const std::any&) { ++taps; });
    row = dynamic_cast<ItemViewShopItemUI*>(v->itemViewUI.Get());
    ASSERT_TRUE(row->buyButtonUI->btn->Press());
    EXPECT_EQ(taps, 1);
}

// A seasonal shop's row: a cell derived from the shop row, built with its parts, that adds to
// the currency way.
class HeartRowUI : public ItemViewShopItemUI {
public:
    int currencyRows = 0;
    void ShowBuyItem(const SaleBundleItemData& row) override {
        ++currencyRows;
        ItemViewShopItemUI::ShowBuyItem(row);
    }
};

TEST_F(ItemViewCellsTest, ACellDerivedFromTheShopRowTakesItsPartsAndItsWays) {
    ItemViewUI::Template& shopRow = ItemViewUI::TemplateOf(ItemViewType::SHOP_ITEM);
    const ItemViewUI::Template shipped = shopRow;
    shopRow = [](engine::Object* widget, engine::Vec2 size) -> IItemView* {
        auto* c = ItemViewUI::MakeCell<HeartRowUI>(widget, ItemViewType::SHOP_ITEM);
        ItemViewShopItemUI::BuildParts(c, size);
        return c;
    };
    ItemViewUI* v = NewView();
    v->SyncData(std::any(ItemViewShopItemData(Row("", 25), 0, true, false, {0.4f, 0.4f, 0.4f, 1})), ItemViewType::SHOP_ITEM, {});
    shopRow = shipped;
    auto* row = dynamic_cast<HeartRowUI*>(v->itemViewUI.Get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->currencyRows, 1);
    EXPECT_EQ(TextOf(row->spentItemUI->quantityLb.Get()), "25");
    EXPECT_EQ(row->btn.Get(), v->gameObject()->GetComponent<engine::ui::Button>()) << "the widget's button is the row's";
}

TEST_F(ItemViewCellsTest, TheListGrowsToItsItemsAndHidesTheRest) {
    engine::Object* o = engine::Object::Create("TestList", canvas);
    auto* list = o->AddComponent<ListItemViewUI>();
    auto shown = [&] {
        int n = 0;
        for (auto& v : list->ItemsUI())
            if (v.Get() && v->gameObject()->activeSelf()) ++n;
        return n;
    };
    std::vector<Data::BaseItem> five(5, Data::BaseItem(0, 1, int(ItemType::Gem)));
    list->SetData(&five, {});
    ASSERT_EQ(list->ItemsUI().size(), 5u);
    std::vector<Data::BaseItem> two(2, Data::BaseItem(0, 1, int(ItemType::Crystal)));
    list->SetData(&two, {});
    EXPECT_EQ(list->ItemsUI().size(), 5u) << "the list never shrinks";
    EXPECT_EQ(shown(), 2);
    std::vector<Data::BaseItem> seven(7, Data::BaseItem(0, 1, int(ItemType::Gem)));
    list->SetData(&seven, {});
    EXPECT_EQ(list->ItemsUI().size(), 7u);
    EXPECT_EQ(shown(), 7);
    list->SetData(static_cast<const std::vector<Data::BaseItem>*>(nullptr), {});
    EXPECT_FALSE(o->activeSelf());
    o->SetActive(true);
    list->itemsUI.clear();
    list->SetReference();
    EXPECT_EQ(list->ItemsUI().size(), 7u) << "every widget below the list, hidden ones too";
}

} // namespace
} // namespace metatest
