#pragma once
// The Valentines views: the heart-shop row (the shop's row view, whose buy button shows the price
// and turns to the sold-out text once the row is bought out), its price icon, and a day of the
// daily login calendar.
#include <functional>
#include <string>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"
#include "meta/shop/rewards/ItemTypeCells.h"

class ListItemViewUI;
class StateReceiveButtonUI;

// The price icon of a heart-shop row; it sits on the row's buy button, so its own button is
// switched off once it shows its item.
class ValentineItemTypeBaseMiniItemUI : public ItemTypeBaseMiniItemUI {
public:
    engine::Ref<engine::ui::Button> buyBtn;
    void LoadData(const Data::BaseItem& item) override;
};

class ValentinesItemViewShopItemUI : public ItemViewShopItemUI {
public:
    // A shop-row cell of this kind on the item widget, built and bound to it.
    static ValentinesItemViewShopItemUI* Create(ItemViewUI* widget);
    // The row as the shop shows it; a buy button that can be pressed then wears the buy colour
    // (the state button tints its face white, which reads as the grey of one that cannot).
    void SetData(const std::any& data) override;
    void ShowBuyItem(const SaleBundleItemData& row) override;
};

// One day of the calendar: its title, its gifts and its claim button.
class ValentinesDailyLoginItemView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> titleLb;
    engine::Ref<ListItemViewUI> listItemViewUI;
    engine::Ref<StateReceiveButtonUI> claimButtonUI;
    int index = -1;
    bool canReceive = false, isReceived = false;
    LocalData::GiftList gifts;
    // The tab's claim of this day (by index).
    std::function<void(int)> onClaim;

    static ValentinesDailyLoginItemView* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);
    void SetData(int index, const LocalData::GiftList& gifts, bool canReceive, bool isReceived, std::function<void(int)> claim);
    void OnClickClaim();
    void SetButton();
};
