#pragma once
// The quest screen "QuestScene": the daily quests, the weekly quests and the achievements in
// three tabs, one list each. Each tab button carries a badge (something to claim) and the time
// left until its quests start over; each tab's content asks its container for the quests, sorts
// the claimable ones first and fills one row per quest. The row widget and the sort are shared
// with the quest tabs of the live events.
#include <functional>
#include <memory>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"
#include "meta/quests/quest/QuestManager.h"

class RewardItemUI;
class ShopTabbarWidget;
class TimeRemainUI;

// Orders quests: claimable first, then open ones, then received ones; a higher order first, then
// a lower id.
class QuestSortOrder {
public:
    static int GetScore(const BaseQuest& quest);
    // -1 when x scores higher, 1 when lower, 0 when equal.
    static int Compare(const BaseQuest& x, const BaseQuest& y);
};

// One row: a quest's text, progress and gifts, and its claim button.
class QuestItemUI : public engine::ui::ListCellView {
public:
    static constexpr int GIFT_CELLS = 3;
    // The drawn size of a reward's picture in its cell (the cell's face is 86 wide).
    static constexpr float GIFT_PICTURE = 120;
    engine::Ref<engine::Object> completeGo, receivedGo;
    engine::Ref<engine::ui::Text> detailsLb, processLb;
    engine::Ref<engine::ui::Image> processImg;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;
    engine::Ref<engine::ui::Button> claimBtn;
    LocalData::GiftList gifts;
    Data::QuestItem* questData = nullptr;
    std::function<void(QuestItemUI*)> onReceive;
    int id = 0;
    bool canReceive = false;

    // Builds a row's widgets under `parent`, `width` wide.
    static QuestItemUI* Create(engine::Object* parent, const std::string& name, float width);

    const LocalData::GiftList& Gifts() const { return gifts; }
    Data::QuestItem* QuestData() const { return questData; }
    void SetData(Data::QuestItem* record, bool canReceive, const LocalData::GiftList& gifts, float vipBonusPercent,
                 int count, const std::string& description, int id, std::function<void(QuestItemUI*)> onReceive);
    void SetProcess(int currentCount, int maxCount);
    void OnClickBtn();
    // The gifts with a VIP's share added (rounded half to even); the list itself for a non-VIP.
    static LocalData::GiftList GetGiftsBonusFromVip(const LocalData::GiftList& gifts, float vipBonusPercent);
    void ShowOneGiftUI(const LocalData::GiftItem& gift);
    void HandleOnClickOneGift(int index);
};

class QuestTabbarButtonUI : public BaseButtonUI {
public:
    engine::Ref<engine::Object> badgeGo, tabGo;
    engine::Ref<TimeRemainUI> timeRemainUI;
    QuestType questType = QuestType::Daily;

    bool IsActive() const;
    QuestType EventType() const { return questType; }
    void SetData(bool canReceive, bool isActive, long long timeRemain, bool isShowTime, const std::string& detailsFormat);
    void SetActive(bool isActive);
    void UpdateBadge(bool isActive);
};

// The content of one tab: the data source of its list.
class QuestContentUI : public engine::Component, public engine::ui::IListDataSource {
public:
    int index = 0;
    float cellSize = 118;
    QuestType questType = QuestType::Daily;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<engine::Object> requireInternetGo;
    QuestList listQuests;
    float rowWidth = 1140;

    void OnTabbarChanged(int index);
    void SetData();
    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
    // The claim of a row.
    void OnReceive(QuestItemUI* row);

protected:
    virtual bool NeedsSyncedClock() const { return questType != QuestType::Achievement; }
};

class DailyQuestContentUI : public QuestContentUI {
public:
    DailyQuestContentUI() { questType = QuestType::Daily; index = 0; }
};
class WeeklyQuestContentUI : public QuestContentUI {
public:
    WeeklyQuestContentUI() { questType = QuestType::Weekly; index = 1; }
};
class AchievementQuestContentUI : public QuestContentUI {
public:
    AchievementQuestContentUI() { questType = QuestType::Achievement; index = 2; }
};

class QuestScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "QuestScene";
    engine::Ref<ShopTabbarWidget> tabbar;
    std::vector<engine::Ref<QuestTabbarButtonUI>> tabbarsUI;
    std::vector<engine::Ref<QuestContentUI>> contents;

    void Awake() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

    static QuestList SortListQuest(const QuestList& quests);
    static bool CanReceive(QuestType type);
    static long long GetTimeRemainReset(QuestType type);
    // Brings the daily and weekly records up to the clock: a due reset happens before they show.
    static void CalculateResettingQuests();
    static int GetIndexTab();
    void UpdateTabbarUI();
    QuestContentUI* Content(QuestType type) const;

private:
    void OnReloadQuest(engine::Component* sender, const std::any& param);
    bool listening_ = false;
};
