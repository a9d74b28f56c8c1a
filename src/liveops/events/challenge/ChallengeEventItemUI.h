#pragma once
// A column of the seven-day challenge: its picture, a label per milestone along the bar, the
// day's spending against the top milestone, the amount to spend for the current milestone and
// its first reward, and the claim button (the first claimable milestone) that gives way to the
// all-claimed mark.
#include <functional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/widgets/UiForward.h"

class BaseQuest;
class RewardItemUI;

class ChallengeEventItemUI : public engine::Component {
public:
    static constexpr int MILESTONE_LABELS = 3;
    engine::Ref<engine::ui::Image> eventImg, fillAmoundImg;
    std::vector<engine::Ref<engine::ui::Text>> textsUI;
    engine::Ref<engine::ui::Text> processLb;
    engine::Ref<RewardItemUI> spentItemUI, giftItemUI;
    engine::Ref<engine::ui::Button> claimBtn;
    engine::Ref<engine::Object> claimedGo;
    std::function<void(BaseQuest*)> onClick;
    BaseQuest* baseQuestReceive = nullptr;

    static ChallengeEventItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                        const std::string& titleKey);

    void SetData(const std::vector<BaseQuest*>& quests, const std::string& eventSprite, std::function<void(BaseQuest*)> onClick);
    // The first milestone not complete; nothing when all are.
    static BaseQuest* GetChallengeSeventQuestCurrent(const std::vector<BaseQuest*>& quests);
    // The amount to spend (gems or crystals) and the milestone's first reward with its bonus.
    void ShowSpentItem(const BaseQuest& quest);
    // A plain copy of the gift, gems and crystals raised by the bonus of the gift row at `id`.
    static LocalData::GiftItem GetBonusFromVip(const LocalData::GiftItem& item, int id);
    void OnClickBtn();
};
