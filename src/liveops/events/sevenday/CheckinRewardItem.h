#pragma once
// A sign-in day of a calendar list: its day text, its gifts as small cells, the claim button and
// the claimed mark. Its click reports the gift row.
#include <functional>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class GiftItemLocalData;
namespace UI {
class ItemType0;
}

class CheckinRewardItem : public engine::Component {
public:
    static constexpr int GIFT_CELLS = 3;
    engine::Ref<engine::ui::Text> detailsLb;
    std::vector<engine::Ref<UI::ItemType0>> giftsUI;
    engine::Ref<engine::Object> receivedGo;
    engine::Ref<engine::ui::Button> claimBtn;
    std::function<void(const GiftItemLocalData*)> onClick;
    const GiftItemLocalData* data = nullptr;
    LocalData::GiftList gifts;
    float cellStep = 76;

    static CheckinRewardItem* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
    void SetData(const GiftItemLocalData* row, bool isCanReceive, bool isClaimed, int day,
                 std::function<void(const GiftItemLocalData*)> onClick);
    void LoadUI(bool isCanReceive, bool isClaimed, int day);
    void HandleOnClick();
};
