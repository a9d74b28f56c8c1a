#pragma once
// The bundle views of the seven-day programme: a mini gift's row (its gifts, former price,
// opening countdown and buy button) and a hero cell of the winning-start choice.
#include <functional>
#include <string>

#include "liveops/events/hub/EventHubWidgets.h"
#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class ListItemViewUI;
class SaleBundleItemData;
class StateReceiveButtonUI;
class TimeRemainUI;

// The look of the programme's buy buttons: the green face (gone once bought), its name on it.
EventButtons::Look SevenDayBuyLook(int fontSize = 0);

class SevenDayShopItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> limitLb, pricePreviouslb;
    engine::Ref<TimeRemainUI> timeOpenUI;
    engine::Ref<ListItemViewUI> giftItemUI;
    engine::Ref<StateReceiveButtonUI> buyBtn;
    std::function<void(SevenDayShopItemUI*)> handleOnClick;
    const SaleBundleItemData* data = nullptr;
    LocalData::GiftList gifts;

    static SevenDayShopItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float width);
    const SaleBundleItemData* Data() const { return data; }
    void SetData(const SaleBundleItemData* row, bool canBuy, bool received, int numberBuyCurrent, int64_t timeOpenIn,
                 const std::string& textTimeWhenOpen, std::function<void(SevenDayShopItemUI*)> handleOnClick);
    void OnClickBtnBuy();
    // The small notice with the details of gift `index` (nothing for a gift without details).
    void OnClickBtnGiftInfo(int index);
    // "event/details_item_{type}_{id}" of gift `index`; empty outside the gifts.
    std::string GetDescription(int index) const;
};

class SevenDaySelectHeroItemUI : public BaseButtonUI {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::Object> selectGo;
    std::function<void(SevenDaySelectHeroItemUI*)> onClick;
    int HeroId = -1;
    int HeroIdSelected = -1;

    static SevenDaySelectHeroItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
    void SetData(int heroId, int heroIdSelected, std::function<void(SevenDaySelectHeroItemUI*)> onClick);
    // Moves only the selected mark.
    void ReloadData(int heroIdSelected);
    void OnClickBtn() override;
};
