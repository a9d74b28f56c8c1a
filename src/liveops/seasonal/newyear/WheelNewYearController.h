#pragma once
// The Lunar New Year wheel tab: the wheel (eight segments, each a view with its prize's picture
// and number) that turns three full turns and lands on the segment it paid, the pointer, the
// tickets and the spin button; beside it the milestones of the spin count, one of which lets the
// player pick its reward in advance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class RandomItemLocalData;
class RewardItemUI;
class SaleBundleItemData;
class StateReceiveButtonUI;

class WheelSpinItemUI : public engine::Component {
public:
    std::shared_ptr<const RandomItemLocalData> Data;
    engine::Ref<engine::ui::Image> iconImg;
    engine::Ref<engine::ui::Text> numberLb;

    static WheelSpinItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float rotation);
    void SetData(std::shared_ptr<const RandomItemLocalData> data, const std::string& sprite, int number);
};

class WheelGiftItemUI : public engine::Component {
public:
    std::shared_ptr<const SaleBundleItemData> Data;
    engine::Ref<RewardItemUI> giftItemView;
    engine::Ref<engine::ui::Button> giftBtn;
    engine::Ref<engine::Object> claimedGo, notReceiveGo, canReceiveGo, tutorialGo;
    engine::Ref<engine::ui::Text> descriptionLb;
    std::function<void(WheelGiftItemUI&)> onClick;

    static WheelGiftItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(std::shared_ptr<const SaleBundleItemData> data, bool canReceive, bool isReceived, int number,
                 std::function<void(WheelGiftItemUI&)> click);
    // The selectable milestone: the pick shown instead of its gift, the tutorial mark while
    // nothing is picked, touchable until it is claimed.
    void SetData(std::shared_ptr<const SaleBundleItemData> data, bool canReceive, bool isReceived, int number,
                 std::function<void(WheelGiftItemUI&)> click, const LocalData::GiftList& giftsSelected);
    void HandleOnClick();
};

class WheelNewYearController : public engine::Component {
public:
    static constexpr float NUMBER_ROTATE = 3;
    static constexpr float TIME_ROTATE = 3;
    static constexpr int SEGMENTS = 8;
    engine::Ref<engine::ui::Text> ticketLb;
    std::vector<engine::Ref<WheelSpinItemUI>> spinsItemUI;
    std::vector<engine::Ref<WheelGiftItemUI>> giftsItemUI;
    engine::Ref<engine::Object> wheelTf;
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
    bool turning = false;

    static WheelNewYearController* Create(engine::Object* content);
    void LoadData();
    // One spin: the ticket spent and the prize paid in one commit, then the wheel turns to the
    // segment that paid it and the prize is shown.
    void OnClickSpin();
    void HandleOnClick(WheelGiftItemUI& obj);
    void HandleOnClickSelected(WheelGiftItemUI& obj);
    // "{0}/{1}": the tickets held and the tickets a spin takes; the count is red while short.
    void ShowTicket();
    static inline const engine::Color ticketColor{1, 0.95f, 0.8f, 1};
    static inline const engine::Color ticketShortColor{1, 0.3f, 0.25f, 1};
};
