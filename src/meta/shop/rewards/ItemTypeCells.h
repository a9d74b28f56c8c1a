#pragma once
// The cells an item widget (ItemViewUI) can hold, one class per kind of cell: an event icon with
// its quantity (a list of battle items shown as their pack), a small price icon with its amount,
// an event gift line, a banned hero, a hero card, a hero piece, a line of text, a rune card, a
// countdown, and the row of an event shop or sale bundle (ItemViewShopItemUI) with its gift, its
// purchase limit and one of three ways to get it: free (with a countdown), for a currency, or in
// the store. Each cell builds its own parts under the widget; a missing part is skipped.
//
// The seasonal shops derive their cells from ItemTypeBaseMiniItemUI (LoadData) and from
// ItemViewShopItemUI (ShowBuyItem).
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/GameData.h"
#include "foundation/widgets/UiForward.h"
#include "state/framework/BaseItem.h"
#include "state/progress/ProgressItems.h"
#include "state/runes/RuneItem.h"

class ShopItemData;
class SaleBundleItemData;
class HeroItemUI;
namespace Rune {
class RuneItemUI;
}
class TimeRemainUI;
class StateReceiveButtonUI;
class VipBonusUI;
class ItemViewUI;

// An event icon and the quantity; a list of items is first combined into one.
class ItemTypeBaseItemUI : public IItemView {
public:
    engine::Ref<engine::ui::Text> quantityLb;
    engine::Ref<engine::ui::Image> img;

    void SetData(const std::any& data) override;
    virtual void LoadData(const Data::BaseItem& item);
    void LoadData(const std::vector<Data::BaseItem>& items);
    // One item as it is, several battle items as their pack (SpecialItem 6, quantity 1); none
    // for an empty list or any other mix.
    static std::optional<Data::BaseItem> GetCombineGift(const std::vector<Data::BaseItem>& items);
    static bool CheckItemPack(const std::vector<Data::BaseItem>& items);
};

// The icon of an item's kind and id with its amount: the price of a row.
class ItemTypeBaseMiniItemUI : public IItemView {
public:
    engine::Ref<engine::ui::Text> quantityLb;
    engine::Ref<engine::ui::Image> img;

    void SetData(const std::any& data) override;
    virtual void LoadData(const Data::BaseItem& item);
    // Makes the icon and the amount on the cell's object at `size` (for cells derived from it too).
    static void BuildParts(ItemTypeBaseMiniItemUI* cell, engine::Vec2 size);
};

// An event gift: its description as text beside its event gift picture (the gift lines of the
// event bundles, kind BASIC_MINI_ICON_2).
class ItemTypeEventMiniItemUI : public IItemView {
public:
    engine::Ref<engine::ui::Text> quantityLb;
    engine::Ref<engine::ui::Image> img;

    void SetData(const std::any& data) override;
    void LoadData(const Data::BaseItem& item);
};

// A hero's icon in the skin the player chose for it.
class ItemTypeHeroBannedItemUI : public IItemView {
public:
    engine::Ref<engine::ui::Image> heroImg;

    void SetData(const std::any& data) override;
    void LoadData(const Data::BaseItem& item);
};

// The hero room's hero card for a hero given as a gift.
class ItemTypeHeroItemUI : public IItemView {
public:
    engine::Ref<HeroItemUI> heroItemUI;
    Data::HeroItem hero;  // the card's hero (the card keeps a pointer to it)

    void SetData(const std::any& data) override;
    void LoadData(const LocalData::GiftItem& gift);
    void LoadData(const Data::BaseItem& item);
};

// A hero piece: the hero's icon in its chosen skin with the number of pieces.
class ItemTypeHeroPieceItemUI : public IItemView {
public:
    engine::Ref<UI::ItemType0> itemTypeUI;

    void SetData(const std::any& data) override;
    void LoadData(const Data::BaseItem& item);
};

// A line of text.
class ItemTypeOnceTextItemUI : public IItemView {
public:
    engine::Ref<engine::ui::Text> quantityLb;

    void SetData(const std::any& data) override;
    void LoadData(const std::string& text);
};

// The rune card with the number of runes.
class ItemTypeRuneItemUI : public IItemView {
public:
    engine::Ref<Rune::RuneItemUI> runeItemUI;
    engine::Ref<engine::ui::Text> quantityLb;
    Data::RuneItem rune;  // the card's rune (the card keeps a pointer to it)

    void SetData(const std::any& data) override;
    void LoadData(const Data::RuneItem& item);
};

// What a countdown cell is given: the seconds left, the text at the end and the sentence around
// the time ("{0}" for the time).
class ItemTypeTimeRemainData {
public:
    ItemTypeTimeRemainData(int64_t timeRemain, std::string detailsWhenEndTime, std::string detailsFormatText)
        : TimeRemain(timeRemain), DetailsWhenEndTime(std::move(detailsWhenEndTime)), TimeRemainFormat(std::move(detailsFormatText)) {}
    int64_t TimeRemain = 0;
    std::string DetailsWhenEndTime;
    std::string TimeRemainFormat;
};

// A countdown in hours, minutes and seconds that runs down by itself.
class ItemTypeTimeRemainUI : public IItemView {
public:
    engine::Ref<TimeRemainUI> timeRemainUI;

    void SetData(const std::any& data) override;
    void LoadData(const ItemTypeTimeRemainData& data);
    void LoadData(int64_t seconds);
};

// A marker on the price parts of a cell; it does nothing.
class ItemTypeSpentItemUI : public engine::Component {};

// What the shop-row cell is given: the row, the time until a free row can be taken again, whether
// it can be bought or was received, the tint while it cannot be taken, how many were bought and
// the button's label when it cannot be bought.
class ItemViewShopItemData {
public:
    ItemViewShopItemData(std::shared_ptr<const ShopItemData> shopData, int64_t timeRemainReceiveFree, bool canBuy,
                         bool isReceived, engine::Color colorWhenNotReceive)
        : shopItemData(std::move(shopData)), timeRemainReceiveFree(timeRemainReceiveFree),
          colorWhenNotReceive(colorWhenNotReceive), CanBuy(canBuy), IsReceived(isReceived) {}
    ItemViewShopItemData(std::shared_ptr<const ShopItemData> shopData, int64_t timeRemainReceiveFree, bool canBuy,
                         bool isReceived, engine::Color colorWhenNotReceive, int numberBuyCurrent,
                         std::string nameButtonWhenCanNotBuy)
        : shopItemData(std::move(shopData)), timeRemainReceiveFree(timeRemainReceiveFree),
          colorWhenNotReceive(colorWhenNotReceive), numberBuyCurrent(numberBuyCurrent), CanBuy(canBuy),
          IsReceived(isReceived), NameButtonCanNotBuy(std::move(nameButtonWhenCanNotBuy)) {}

    const ShopItemData* ShopItemDataRow() const { return shopItemData.get(); }
    int64_t TimeRemainReceiveFree() const { return timeRemainReceiveFree; }
    engine::Color ColorWhenNotReceive() const { return colorWhenNotReceive; }
    int NumberBuyCurrent() const { return numberBuyCurrent; }

    std::shared_ptr<const ShopItemData> shopItemData;
    int64_t timeRemainReceiveFree = 0;
    engine::Color colorWhenNotReceive{0.5f, 0.5f, 0.5f, 1};
    int numberBuyCurrent = 0;
    bool CanBuy = false;
    bool IsReceived = false;
    std::string NameButtonCanNotBuy;
};

// The row of an event shop or a sale bundle. A store row's price stands on its store button (the
// text part stays hidden beside it), and its VIP points, where the row grants some, in the
// row's top right corner.
class ItemViewShopItemUI : public IItemView {
public:
    engine::Ref<ItemViewUI> giftItemViewUI;
    engine::Ref<ItemTypeBaseItemUI> giftItemUI;
    engine::Ref<ItemTypeBaseMiniItemUI> spentItemUI;
    engine::Ref<ItemTypeOnceTextItemUI> oneTextItemUI;
    engine::Ref<ItemTypeTimeRemainUI> timeRemainItemUI;
    engine::Ref<engine::ui::Image> imgBg;
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Text> limitedLb;
    engine::Ref<StateReceiveButtonUI> buyButtonUI;
    engine::Ref<VipBonusUI> vipPoint;

    std::optional<ItemViewShopItemData> _shopData;
    std::shared_ptr<const SaleBundleItemData> _saleBundleItemData;
    engine::Color colorInit{1, 1, 1, 1};

    // Makes the row's parts on the cell's object at `size`; the cell's object is a child of its
    // item widget, whose button is the row's `btn` and whose tap the store's button makes.
    static void BuildParts(ItemViewShopItemUI* cell, engine::Vec2 size);
    // Remembers the background's colour as the cell was built.
    void Start() override;
    void SetData(const std::any& data) override;
    void LoadData(const ItemViewShopItemData& data);
    void ResetItem();
    void ShowGift(const SaleBundleItemData& row);
    void ShowFreeItem();
    virtual void ShowBuyItem(const SaleBundleItemData& row);
    void ShowIAPItem(const SaleBundleItemData& row);

private:
    bool colorKept_ = false;
    void KeepColor();
    void Tint(engine::Color c);
};
