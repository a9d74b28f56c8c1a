#pragma once
// The views of the activity gifts' tab: the condition list of the chosen day, and the gift panel
// with a large picture over each gift and the day's claim button.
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

// One condition of a day: the complete mark, the quest's text, its count and bar.
class ActivityGiftsConditionItemUI : public engine::Component {
public:
    engine::Ref<engine::Object> completeGo;
    engine::Ref<engine::ui::Text> detailsLb, processLb;
    engine::Ref<engine::ui::Image> processImg;

    static ActivityGiftsConditionItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                                float width);
    // min(count, target)/target and a bar at count / target (not capped).
    void SetData(const BaseQuest& quest);
};

// The conditions of the chosen day, one row each; rows past the day's quests are hidden.
class ActivityGiftsCheckConditionUI : public engine::Component {
public:
    std::vector<engine::Ref<ActivityGiftsConditionItemUI>> ItemsUI;

    static ActivityGiftsCheckConditionUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                                 float width, int rows);
    void SetData(const std::vector<BaseQuest*>& quests);
};

// One gift of the panel: its large picture and a reward cell showing only the quantity.
class ActivityGiftsGiftItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgLarge;
    engine::Ref<RewardItemUI> rewardItemUI;

    static ActivityGiftsGiftItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(const std::string& spriteLarge, const LocalData::GiftItem& gift);
};

// The gift panel of the chosen day.
class ActivityGiftsUI : public engine::Component {
public:
    // The large pictures: gems, crystals, rune keys, then runes (and special items) of the three
    // top stars, lowest first.
    enum Picture { GEM = 0, CRYSTAL = 1, RUNE_KEY = 2, RUNE_LOW = 3, RUNE_MID = 4, RUNE_TOP = 5 };
    static constexpr const char* UNKNOWN_ITEM = "SpentsIcons/item_unknown";

    std::vector<engine::Ref<ActivityGiftsGiftItemUI>> ItemsUI;
    std::vector<std::string> Sprites;
    engine::Ref<engine::ui::Button> claimBtn;
    engine::Ref<engine::Object> claimpGo;
    int dayIndex = 0;
    std::function<void()> onReceive;

    static ActivityGiftsUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, int cells);

    // The gifts of gift row `dayIndex` (two runes of one star as one of two), the claim button
    // enabled by `canClaim` and shown until claimed, the claimed mark after.
    void SetData(int dayIndex, bool canClaim, bool isClaimed, std::function<void()> onReceive);
    static LocalData::GiftList CheckCanShowOneGift(const LocalData::GiftList& gifts);
    // The large picture of a gift: an entry of Sprites, nothing (empty), or the unknown item's.
    std::string GetLargeIcon(const LocalData::GiftItem& gift) const;
    // The claim: online and claimable, the day's full gift list is received (UpdateReceiveData),
    // then the gift popup shows it.
    void OnClickBtn();
    void UpdateReceiveData(int dayIndex, const LocalData::GiftList& gifts);
};
