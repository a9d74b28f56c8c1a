#pragma once
// The views of the battle-order window: the badge label, the two reward tracks (a recycling list
// of threshold rows each), the quest row with its skip button, and the three list contents of the
// reward, daily and advance tabs.
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/events/battleorder/BattleOrderEvent.h"
#include "liveops/events/battleorder/QuestRows.h"
#include "meta/quests/quest/QuestManager.h"

class ItemViewUI;
class QuestItemUI;
class SaleBundleItemData;
class StateReceiveButtonUI;
class TimeRemainUI;

// The season's badge total; it follows every UPDATE_ROYAL_BADGE_BATTLE_ORDER while shown.
class BattleOrderGameDataUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> valueLb;

    static BattleOrderGameDataUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData();
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleUpdate(engine::Component*, const std::any&);
};

// One row of a track: the badges it needs (a click claims the row), its gift, the claim button
// with its progress or "claimed" caption, and the claimed mark.
class BattleOrderExchangeShopItemUI : public engine::ui::ListCellView {
public:
    static constexpr float HEIGHT = 104;
    engine::Ref<ItemViewUI> spentItemUI, giftItemUI;
    engine::Ref<StateReceiveButtonUI> claimBtn;
    engine::Ref<engine::Object> claimedGo;
    const SaleBundleItemData* data = nullptr;
    int index = -1;
    bool canReceive = false, isReceived = false;
    std::function<void(int)> onClick;

    static BattleOrderExchangeShopItemUI* Create(engine::Object* parent, float width);
    void SetData(const SaleBundleItemData* row, int rowIndex, bool canReceive, bool isReceived, int royalBadge,
                 std::function<void(int)> onClick);
    void OnClickBtn();
    // The claim button's caption: claimed, "free", or the badges held out of the threshold.
    static std::string Caption(bool isReceived, int royalBadge, int threshold);
};

// One track: its rows in a recycling list, its type, and the elite track's upgrade button.
class BattleOrderExchangeItemUI : public engine::Component, public engine::ui::IListDataSource {
public:
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<engine::Object> upgradeButtonGo;
    float cellSize = BattleOrderExchangeShopItemUI::HEIGHT;
    float rowWidth = 420;
    BattleOrderExchangeType type = BattleOrderExchangeType::Normal;
    std::vector<const SaleBundleItemData*> rows;
    std::function<void(int)> onClickBuy;
    std::function<void()> onClickUpgrade;

    // A track of `size` at `position` with its title; the elite track gets the upgrade button.
    static BattleOrderExchangeItemUI* Create(engine::Object* parent, const std::string& name, BattleOrderExchangeType type,
                                             engine::Vec2 size, engine::Vec2 position);
    void SetData(std::vector<const SaleBundleItemData*> rows, BattleOrderExchangeType type, bool canUpgrade,
                 std::function<void(int)> onClickBuy, std::function<void()> onClickUpgrade);
    // Refreshes the one visible cell that shows `row`.
    void ReloadData(const SaleBundleItemData* row);
    BattleOrderExchangeShopItemUI* CellOf(const SaleBundleItemData* row) const;

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    void Bind(BattleOrderExchangeShopItemUI* cell, int dataIndex);
};

// An advance quest's row: the quest row of the quest screen and its skip button.
class BattleOrderQuestItemUI : public engine::ui::ListCellView {
public:
    engine::Ref<QuestItemUI> questItemUI;
    engine::Ref<StateReceiveButtonUI> skipBtn;
    int questId = -1;
    std::function<void(BattleOrderQuestItemUI*)> onSkip;

    static BattleOrderQuestItemUI* Create(engine::Object* parent, const std::string& name, float width);
    // Offered while the quest is neither received nor complete.
    void SetSkip(int questId, bool canSkip, std::function<void(BattleOrderQuestItemUI*)> onSkip);
};

// The reward tab: the badge label and the two tracks.
class BattleOrderExchangeRewardController : public engine::Component {
public:
    int index = 0;
    engine::Ref<BattleOrderGameDataUI> gameDataUI;
    engine::Ref<BattleOrderExchangeItemUI> normalUI, eliteUI;
    // Opens the elite order's popup; `closed` runs when it closes.
    std::function<void(std::function<void()> closed)> openEliteOrder;

    static BattleOrderExchangeRewardController* Create(engine::Object* parent);
    void OnTabbarChanged(int chosen);
    void SetData();
    void OnClickNormal(int rowIndex);
    void OnClickElite(int rowIndex);
    void OnClickUpgrade();
};

// The daily and advance tabs: the quests of the piece in the quest screen's order, a row each.
class BattleOrderQuestController : public engine::Component, public engine::ui::IListDataSource {
public:
    int index = 0;
    bool daily = true;
    float cellSize = 118;
    float rowWidth = 860;
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<engine::Object> requireInternetGo;
    engine::Ref<TimeRemainUI> timeRemainLb;
    QuestList listQuests;

    void OnTabbarChanged(int chosen);
    void SetData();
    void OnReceive(int questId);
    void OnSkip(int questId);

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
};
class BattleOrderDailyQuestController : public BattleOrderQuestController {
public:
    BattleOrderDailyQuestController() { daily = true; index = 1; }
    static BattleOrderDailyQuestController* Create(engine::Object* parent);
};
class BattleOrderAdvanceQuestController : public BattleOrderQuestController {
public:
    BattleOrderAdvanceQuestController() { daily = false; index = 2; }
    static BattleOrderAdvanceQuestController* Create(engine::Object* parent);
};
