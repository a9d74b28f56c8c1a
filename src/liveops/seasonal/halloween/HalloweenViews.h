#pragma once
// The Halloween views: a sale row of the shop (its sale percent, its gifts, the store's purchase
// button with the regular price beside it, or its in-game price and buy button, and the owned
// mark), and a day of the sign-in calendar.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/seasonal/SeasonalViews.h"

class SaleBundleItemData;
class GiftItemLocalData;
class ItemViewUI;
class ListItemViewUI;
class StateReceiveButtonUI;

class HalloweenShopItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> saleOffLb, regularPriceLb;
    engine::Ref<ListItemViewUI> listItemViewUI;
    engine::Ref<ItemViewUI> spentItemUI;  // the in-game price
    engine::Ref<StateReceiveButtonUI> purchaseButtonUI, buyButtonUI;
    engine::Ref<engine::Object> ownedGo, buyGo;
    std::shared_ptr<const SaleBundleItemData> data;
    bool canBuy = false, isReceived = false;
    std::function<void(const SaleBundleItemData&)> onPurchase, onBuy;

    static HalloweenShopItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);
    void SetData(std::shared_ptr<const SaleBundleItemData> row, bool canBuy, bool isReceived, bool canBuyWithItem);
};

class HalloweenSignInItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> dayLb;
    engine::Ref<ItemViewUI> giftItemViewUI;  // a tap on it is the claim
    SeasonalViews::Marks marks;
    int index = -1;
    bool canReceive = false, isReceived = false;
    std::function<void(int)> onClaim;

    static HalloweenSignInItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);
    void SetData(int index, const GiftItemLocalData& row, bool canReceive, bool isReceived, std::function<void(int)> claim);
};
