#pragma once
// The event tab of the enhance-support window: a hub of four sub-tabs (sign-in, daily quests,
// advance quests, rune enhancing), each with its button, selected look and badge, and the
// contents of the first three. The hub follows RELOAD_BADGE_EVENT_ENHANCE_SP while shown: the
// badges again, and the chosen sign-in or quest list filled again (never the rune enhancing,
// which may have an attempt in hand).
#include <any>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RecyclingListView.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/quests/quest/QuestManager.h"

class CheckinRewardItem;
class EventSubTabbarButtonUI;
class GiftItemLocalData;
class ShopTabbarWidget;
class TimeRemainUI;

namespace EnhanceViews {
// A horizontal strip of cells just filled: scrolling off until the cells are laid out, then (0.3 s
// later) back at its start, still, and scrolling again.
void SettleStrip(engine::Component& owner, engine::ui::ScrollRect* view);
} // namespace EnhanceViews

class EnhanceSupportContent : public engine::Component {
public:
    static constexpr int TAB_LOGIN = 0, TAB_DAILY_QUEST = 1, TAB_EVENT_QUEST = 2, TAB_ENHANCE_RUNES = 3;
    std::vector<engine::Ref<EventSubTabbarButtonUI>> tabSubs;
    std::vector<engine::Ref<IEventController>> contentTabSubs;
    engine::Ref<ShopTabbarWidget> tabbar;
    int tabIndex = -1;

    // The hub with its four sub-tabs under `parent` (the event tab's content).
    static EnhanceSupportContent* Create(engine::Object* parent);

    // The hub's own show: listens to the badge event and fills itself (the window calls it when
    // the event tab is chosen; hiding the tab stops the listening).
    void Show();
    void OnDisable() override;
    void SetData();
    bool CheckTabIndexActive(int i) const;
    void OnTabbarChanged(int index);
    void UpdateTabbarBtn(bool isReload);
    void OnClickBtnInfo();
    int GetTabIndexActive() const { return 0; }

private:
    void HandleReloadBadge(engine::Component*, const std::any&);
    bool listening_ = false;
};

class EnhanceSignInConent : public IEventController {
public:
    std::vector<engine::Ref<CheckinRewardItem>> checkinRewardItems;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<TimeRemainUI> timeRemainUI;
    std::vector<const GiftItemLocalData*> listGiftSignIn;

    static EnhanceSignInConent* Create(engine::Object* parent, int days);
    void LoadData() override;
    void ShowUI();
    void HandleOnClick(const GiftItemLocalData* row);
    std::string GetDescriptionInfo() override { return ""; }
};

// The daily and the advance quests: the quests of their set in the quest screen's order.
class EnhanceQuestContent : public IEventController, public engine::ui::IListDataSource {
public:
    float cellSize = 118;
    float rowWidth = 860;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<TimeRemainUI> timeRemainUI;
    QuestList listQuests;

    void LoadData() override;
    std::string GetDescriptionInfo() override { return ""; }
    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;

protected:
    virtual EventType Type() const = 0;
    // Scrolling back on once the list settles.
    void SettleScroll();
};

class EnhanceDailyQuestContent : public EnhanceQuestContent {
public:
    static EnhanceDailyQuestContent* Create(engine::Object* parent);
    void LoadData() override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
    void OnReceive(int questId);

protected:
    EventType Type() const override { return EventType::ENHANCE_SUPPORT_DAILY_QUEST; }
};

class EnhanceAdvanceQuestContent : public EnhanceQuestContent {
public:
    static EnhanceAdvanceQuestContent* Create(engine::Object* parent);
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
    void OnReceive(int questId, const LocalData::GiftList& gifts);

protected:
    EventType Type() const override { return EventType::ENHANCE_SUPPORT_ADVANCE_QUEST; }
};
