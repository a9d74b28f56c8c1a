#pragma once
// The quest row as a cell of a recycling list: the row of LimitedTimeQuestItemUI with a limit
// label ("claimed n of m"). Its claim only checks and expands: online, with a saved item, gifts
// and canReceive, the expanded gifts go to `onReceive(questData, gifts)`, and the owner marks,
// grants and shows them.
#include <functional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/widgets/UiForward.h"

namespace Data {
class QuestItem;
}
namespace UI {
class ItemType0;
}

class LimitedTimesQuestItemUI : public engine::ui::ListCellView {
public:
    static constexpr int GIFT_CELLS = 3;
    using ReceiveAction = std::function<void(Data::QuestItem* questData, const LocalData::GiftList& gifts)>;

    engine::Ref<engine::Object> completeGo, receivedGo;
    engine::Ref<engine::ui::Text> detailsLb, processLb, limitedLb;
    engine::Ref<engine::ui::Image> processImg;
    std::vector<engine::Ref<UI::ItemType0>> giftsUI;
    engine::Ref<engine::ui::Button> claimBtn;

    LocalData::GiftList gifts;
    Data::QuestItem* questData = nullptr;
    ReceiveAction onReceive;
    int id = 0;
    bool canReceive = false;
    int currNumbReceive = 0, limitedNumbReceive = 0;

    // A cell of `width` x 96 under `parent` (a list's content), its claim button wired.
    static LimitedTimesQuestItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                           float width = 860);

    // As the quest row's fill; the progress text is capped at the target only while the limit is
    // below 2, and the limit label shows currNumbReceive of limitedNumbReceive.
    void SetData(Data::QuestItem* questData, bool canReceive, const LocalData::GiftList& gifts, float vipBonusPercent,
                 int Count, const std::string& description, int id, ReceiveAction onReceive, int currNumbReceive,
                 int limitedNumbReceive);
    void SetProcess(int currentCount, int maxCount);
    void OnClickBtn();
    void HandleUpdateReceiveData(bool isCanReceive, const LocalData::GiftList& gifts);
};
