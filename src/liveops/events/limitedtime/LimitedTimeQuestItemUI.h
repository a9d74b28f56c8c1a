#pragma once
// The quest row of the event tabs: the quest's text, its complete mark, its progress text and bar,
// small cells of its gifts, and a claim button that gives way to the received mark once claimed.
// The limited-time, refund, Christmas and seven-day tabs show their quests in it.
//
// Any of the objects completeGo, detailsLb, processLb, processImg, receivedGo and claimBtn may be
// left empty in a row; each step that uses one skips it then.
//
// The claim (OnClickBtn): online, with a saved item that is still claimable and gifts to pay,
// the gifts are expanded (special items and random gifts made concrete); then the item is marked
// received, the gifts are granted under `source` with the id `sourceId` + `id`, the mark and the
// grant are written in one commit, the gift popup shows the gifts and `onReceive(id, gifts)` runs.
#include <functional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

namespace Data {
class QuestItem;
}
namespace UI {
class ItemType0;
}

class LimitedTimeQuestItemUI : public engine::Component {
public:
    static constexpr int GIFT_CELLS = 3;
    using ReceiveAction = std::function<void(int id, const LocalData::GiftList& gifts)>;

    engine::Ref<engine::Object> completeGo, receivedGo;
    engine::Ref<engine::ui::Text> detailsLb, processLb;
    engine::Ref<engine::ui::Image> processImg;
    std::vector<engine::Ref<UI::ItemType0>> giftsUI;
    engine::Ref<engine::ui::Button> claimBtn;

    LocalData::GiftList gifts;
    Data::QuestItem* questData = nullptr;
    ReceiveAction onReceive;
    int id = 0;
    bool canReceive = false;
    std::string source, sourceId;

    // A row of `width` x 96 under `parent`, named `name`, its claim button wired to OnClickBtn.
    static LimitedTimeQuestItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                          float width = 860);

    // Fills the row from the saved item `questData` (nothing: the claim button off, the received
    // mark hidden, the rest as it was). `Count` is the quest's target; a `vipBonusPercent` above 0
    // raises the gifts of a VIP player by that part (shown and granted alike).
    void SetData(Data::QuestItem* questData, bool canReceive, const LocalData::GiftList& gifts, float vipBonusPercent,
                 int Count, const std::string& description, int id, ReceiveAction onReceive, const std::string& source,
                 const std::string& sourceId);
    // The bar at current / max (0 when max is 0).
    void SetProcess(int currentCount, int maxCount);
    // Every gift raised to round(q x p + q) for a VIP player; the list as it is for anyone else.
    static LocalData::GiftList GetGiftsBonusFromVip(const LocalData::GiftList& gifts, float percent);
    void OnClickBtn();
    void HandleUpdateReceiveData(bool isCanReceive, const LocalData::GiftList& gifts);
};
