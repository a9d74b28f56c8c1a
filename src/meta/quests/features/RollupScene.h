#pragma once
// The daily login calendar ("RollupScene"): 28 days in four weeks of seven, one gift a game day
// taken in order by tapping the day's cell; gems and crystals are raised by the VIP bonus, and
// the gift popup that follows offers to double the gift for a rewarded video.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/gifts/GiftData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;

class RollupItemUI : public BaseButtonUI {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> lbDay;
    engine::Ref<RewardItemUI> reward;
    engine::Ref<engine::Object> BadgeImg, check;
    std::function<void(bool)> OnReceived;
    int index = 0;
    bool canReceive = false, isReceived = false;
    LocalData::GiftItem gift;

    static RollupItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(const DailyGiftLocalData& data, int dayIndex, std::function<void(bool)> onReceived);
    static int GetValueBonusFromVip(int quantity, int itemType);
    void SetStateUI(bool received, bool isShowNotify);
    void OnClickBtn() override;
    // Marks the day taken and grants the gift: the calendar and the gift land in one commit.
    void UpdateReceivedDailyGiftData(LocalData::GiftItem& item);
    void UpdateReceiveDailyGiftUI(const LocalData::GiftItem& item);
    void Update() override;
};

// A week tab of the calendar: its name and its notice mark (today's gift waits in that week).
class DailyGiftTabUI : public BaseButtonUI {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> Namelb;
    engine::Ref<engine::Object> NotifyGo;

    static DailyGiftTabUI* Create(engine::Object* parent, int index);
    void SetTabName(const std::string& name);
    void SetNotify(bool isShow);
};

// The week shown: its four tabs and its seven day cells, filled from the daily-gift table.
class DailyGiftContentUI : public engine::Component {
public:
    std::vector<engine::Ref<DailyGiftTabUI>> Tabs;
    std::vector<engine::Ref<RollupItemUI>> GiftsUI;
    int indexTab = 0;
    std::vector<std::shared_ptr<DailyGiftLocalData>> data;

    void OnEnable() override;
    void OnDisable() override;
    void OnTabbarChanged(int index);
    void SetData(const std::vector<std::shared_ptr<DailyGiftLocalData>>& rows, int startIndex);
    void SetStateTab();
    void HandleOnReceived(bool);
    void HandleRewardVideo(engine::Component* sender, const std::any& param);
};

class CheckWaitConnect;
class ShopTabbarWidget;

class RollupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RollupScene";
    static constexpr int DAYS_PER_WEEK = 7;
    static constexpr int NUMBER_DAY = 28;

    engine::Ref<CheckWaitConnect> checkWait;
    engine::Ref<ShopTabbarWidget> tabbar;
    engine::Ref<DailyGiftContentUI> content;

    void Awake() override;
    void OnShow() override;
    void LoadData();
    // Takes day `index` with its (expanded) gift: the VIP share added, the day marked taken and
    // the gift granted, all written with one commit.
    static void ClaimDay(int index, LocalData::GiftItem& item);
    // The gift popup of a day just taken: with its doubling video only where a network can show
    // one now, else the plain popup.
    static void ShowGiftPopup(const LocalData::GiftList& gifts);
};
