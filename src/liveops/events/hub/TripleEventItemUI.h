#pragma once
// One quest view of the triple event: the quest's picture and text, its progress bar and count,
// the small cells of its reward, and its claim button that gives way to the claimed mark.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class BaseQuest;
class RewardItemUI;
namespace Data {
class QuestItem;
}

class TripleEventItemUI : public engine::Component {
public:
    static constexpr int GIFT_CELLS = 3;
    using ClickAction = std::function<void(int type, Data::QuestItem* progress, BaseQuest* quest)>;

    engine::Ref<engine::ui::Image> image, processImg;
    engine::Ref<engine::ui::Text> questLb, giftLb, processLb;
    engine::Ref<engine::ui::Button> claimBtn;
    engine::Ref<engine::Object> claimedGo;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;
    int type = 0;
    BaseQuest* quest = nullptr;
    Data::QuestItem* progress = nullptr;
    ClickAction onClick;

    static TripleEventItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(BaseQuest* quest, Data::QuestItem* progress, const std::string& picture, int type, ClickAction onClick);
    void OnClickBtn();
};
