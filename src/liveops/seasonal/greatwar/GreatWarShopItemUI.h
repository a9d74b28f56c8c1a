#pragma once
// The Great War shop tab: its four limited bundles, best buy first, each a view with its title and
// background, the VIP points a paid bundle brings, what it holds, and its price or why it cannot
// be bought.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class GreatWarEventData;
class RewardItemUI;
class SaleBundleItemData;

class GreatWarShopItemUI : public engine::Component {
public:
    static constexpr int GIFTS = 3;
    engine::Ref<engine::ui::Text> titleLb, vipLb, priceLb, descriptionLb;
    engine::Ref<engine::ui::Image> bgImg;
    engine::Ref<engine::Object> vipGo;
    engine::Ref<engine::ui::Button> buyBtn;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;
    std::shared_ptr<const SaleBundleItemData> Data;
    std::function<void(const SaleBundleItemData&)> onClick;

    static GreatWarShopItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(std::shared_ptr<const SaleBundleItemData> data, const std::string& title, engine::Color background, bool canBuy,
                 bool isUnlock, std::function<void(const SaleBundleItemData&)> click);
    void OnClickBtn();
};

class GreatWarShopController : public engine::Component {
public:
    int index = 3;
    std::vector<engine::Ref<GreatWarShopItemUI>> itemsUI;
    // One background a row id.
    std::vector<engine::Color> backgroundsImg{
        {0.3f, 0.22f, 0.12f, 1}, {0.22f, 0.16f, 0.3f, 1}, {0.12f, 0.24f, 0.3f, 1}, {0.32f, 0.12f, 0.14f, 1}};

    static GreatWarShopController* Create(engine::Object* content, int index);
    void SetData();
    // Best buy first: buyable +1000, free +100, at its limit -1000.
    static int Points(GreatWarEventData& record, const SaleBundleItemData& row);
    void HandleOnClick(const SaleBundleItemData& row);
};

