#pragma once
// The Lunar New Year shop tab: one view a row of the shop, with its limit, its gifts (each with its
// details on a tap), its price (nothing for a free row, the waiting time before it can be taken
// again, the game item it costs, or the store price) and its buy button; the time to the daily
// reset and the rules button above them.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;
class SaleBundleItemData;
class TimeRemainUI;

// What a shop row's view shows, built afresh on each load.
struct NewYearShopItemData {
    int NumberBuyCurrent = 0;
    int64_t TimeRemainNextBuild = 0;
    bool CanBuyItem = false;
    std::shared_ptr<const SaleBundleItemData> ShopItemData;
};

class NewYearShopItemUI : public engine::Component {
public:
    static constexpr int GIFTS = 2;
    engine::Ref<engine::ui::Text> limitLb;
    std::vector<engine::Ref<RewardItemUI>> giftItemUI;
    engine::Ref<RewardItemUI> spentItemUI;
    engine::Ref<engine::ui::Text> onceTextSpentItemUI;
    engine::Ref<TimeRemainUI> timeRemainSpentUI;
    engine::Ref<engine::ui::Button> buyBtn;
    LocalData::GiftList gifts;
    std::any data;
    std::function<void(const std::any&)> handleOnClick;

    static NewYearShopItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(std::any value, std::function<void(const std::any&)> onClick);
    void LoadData(const NewYearShopItemData& row);
    void OnClickBtnBuy();
    std::string GetDescription(int index) const;
    void OnClickBtnGiftInfo(int index);
};

class ShopLunarNewYearController : public engine::Component {
public:
    std::vector<engine::Ref<NewYearShopItemUI>> listItemViewUI;
    engine::Ref<TimeRemainUI> timeRemainLb;

    static ShopLunarNewYearController* Create(engine::Object* content);
    void LoadData();
    void OnClickBtnInfo();
    static std::vector<NewYearShopItemData> GetItemData(const std::vector<std::shared_ptr<SaleBundleItemData>>& localData);
    void HandleOnClick(const std::any& obj);
};
