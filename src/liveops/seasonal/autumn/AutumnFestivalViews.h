#pragma once
// The autumn festival's own views: a bonus of the running total of lightings, and a row of the
// festival shop.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/seasonal/SeasonalViews.h"

class SaleBundleItemData;
class ItemViewUI;

// One bonus row: its reward, the lightings it needs, and whether it was claimed or can be now.
// A tap claims it when it can be claimed and shows its gifts otherwise.
class AutumnFestivalBonusItemUI : public engine::Component {
public:
    engine::Ref<ItemViewUI> giftItemViewUI;
    engine::Ref<engine::ui::Text> numberLb;
    engine::Ref<engine::ui::Button> btn;
    SeasonalViews::Marks marks;
    std::shared_ptr<const SaleBundleItemData> data;
    bool canReceive = false, isReceived = false;
    std::function<void(AutumnFestivalBonusItemUI&)> onClick;

    static AutumnFestivalBonusItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);
    void SetData(std::shared_ptr<const SaleBundleItemData> row, bool canReceive, bool isReceived,
                 std::function<void(AutumnFestivalBonusItemUI&)> click);
};

// One row of the festival shop as the shop's row view draws it (free with its countdown, for
// mooncakes, or in the store), with the claimed mark of a free row taken.
class AutumnFestivalShopItemUI : public engine::Component {
public:
    engine::Ref<ItemViewUI> itemViewUI;
    engine::Ref<engine::Object> claimedGo;
    std::shared_ptr<const SaleBundleItemData> data;
    int64_t timeRemain = 0;
    bool canReceive = false, isReceived = false;

    static AutumnFestivalShopItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);
    // countdown: the time until a free row that cannot be taken now can be taken, else 0.
    void SetData(std::shared_ptr<const SaleBundleItemData> row, int64_t countdown, bool canReceive, bool isReceived,
                 std::function<void(const SaleBundleItemData&)> click);
};
