#pragma once
// The shop tab of the enhance-support window: the event's bundles, bought with real money and
// buyable again every time; each bundle shows its gifts and its store price.
#include <functional>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class ListItemViewUI;
class SaleBundleItemData;
class StateReceiveButtonUI;

class EnhanceSupportItemShop : public engine::Component {
public:
    engine::Ref<ListItemViewUI> giftItemUI;
    engine::Ref<StateReceiveButtonUI> buyBtn;
    engine::Ref<engine::ui::Text> titleLb;  // the bundle's first gift in words
    const SaleBundleItemData* data = nullptr;
    LocalData::GiftList gifts;
    std::function<void(const SaleBundleItemData*)> onClick;

    static EnhanceSupportItemShop* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
    const SaleBundleItemData* Data() const { return data; }
    void SetData(const SaleBundleItemData* row, std::function<void(const SaleBundleItemData*)> action);
    void OnClickBtnBuy();
};

class EnhanceShopContent : public engine::Component {
public:
    std::vector<engine::Ref<EnhanceSupportItemShop>> listItemViewUI;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    std::vector<const SaleBundleItemData*> listItemShopData;

    static EnhanceShopContent* Create(engine::Object* parent, int views);
    // Runs whenever the page is shown.
    void SetData();
    void HandleOnClick(const SaleBundleItemData* row);
    void OnClickBtnInfo() {}
};
