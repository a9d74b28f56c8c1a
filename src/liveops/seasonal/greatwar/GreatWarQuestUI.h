#pragma once
// The star-track tab of the Great War ("GreatWarEventScene"): one cell a star milestone (its gift,
// the stars it needs, claimed or not, the one in the detail panel lit), the detail panel of one
// milestone (what it asks, the progress, its gifts, and its button: claim once reached, else go
// to the campaign map that raises the track), and the track bonus with its claim button.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/widgets/UiForward.h"

class GreatWarEventData;
class RewardItemUI;
class SaleBundleItemData;
class ShopItemData;
class StateReceiveButtonUI;

class GreatWarQuestItemUI : public engine::Component {
public:
    engine::Ref<RewardItemUI> giftItemView;
    engine::Ref<engine::ui::Button> giftBtn;
    engine::Ref<engine::ui::Image> starIcon;
    // One star picture a track (normal, nightmare, challenge), and its tint.
    static inline const std::vector<std::string> stars{"UI/Hud/star", "UI/Hud/star_nightmare", "UI/Hud/star_hell"};
    static inline const std::vector<engine::Color> starTints{{1, 1, 1, 1}, {1, 1, 1, 1}, {0.85f, 0.55f, 1, 1}};
    // Sets `image` to the star of `starType`.
    static void ShowStar(engine::ui::Image* image, int starType);
    engine::Ref<engine::ui::Text> starLb;
    engine::Ref<engine::Object> claimedGo, selectGo, notReceiveGo;
    std::shared_ptr<const ShopItemData> Data;
    std::function<void(std::shared_ptr<const ShopItemData>)> onClick;

    engine::Ref<engine::ui::Text> giftNameLb;

    // A cell of the track's list: a row `size` big (the gift, its name, the stars it needs).
    static GreatWarQuestItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 size);
    void SetData(std::shared_ptr<const ShopItemData> data, int starType, bool canReceive, bool isReceived,
                 std::function<void(std::shared_ptr<const ShopItemData>)> click);
    void OnEnable() override;
    void OnDisable() override;
    // The detail panel shows a row: this cell is lit when it is its row.
    void HandleSelect(engine::Component*, const std::any& row);
    void OnClickGift();
};

class GreatWarQuestUI : public engine::Component {
public:
    static constexpr int GIFTS = 3;
    engine::Ref<engine::Object> completeGo, receivedGo;
    engine::Ref<engine::ui::Text> detailsLb, processLb;
    engine::Ref<engine::ui::Image> processImg;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;
    engine::Ref<StateReceiveButtonUI> claimBtnUI;
    // The button's picture by name ("button_reset" for the way to the map, "button_start" else).
    std::string buttonSprite;
    LocalData::GiftList gifts;
    std::shared_ptr<const ShopItemData> Data;
    std::function<void()> onClick;

    static GreatWarQuestUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(std::shared_ptr<const ShopItemData> data, const std::string& description, int currenCount, int count,
                 bool isComplete, bool isReceived, std::function<void()> click);
};

// One star track's tab content. Its milestones stand in a recycling list: only the cells in view
// exist, handed out again as the list scrolls and filled from their rows.
class GreatWarController : public engine::Component, public engine::ui::IListDataSource {
public:
    static constexpr float cellViewSize = 96;
    int index = 0;
    int starType = 0;
    engine::Ref<engine::ui::RecyclingListView> list;
    // The row the detail panel shows; a cell handed out again is lit when it is its row.
    std::shared_ptr<const ShopItemData> shownRow;
    engine::Ref<engine::ui::Text> starLb, giftDetailsLb;
    engine::Ref<StateReceiveButtonUI> claimBonusBtn;
    engine::Ref<GreatWarQuestUI> greatWarQuestUI;
    std::vector<std::shared_ptr<ShopItemData>> quests;
    std::shared_ptr<SaleBundleItemData> bonusLocalData;
    int starCurrent = 0;
    int totalStar = 0;

    static GreatWarController* Create(engine::Object* content, int index, int starType);
    void SetData();
    // The live cell that shows milestone `dataIndex`, or null when it is out of view.
    GreatWarQuestItemUI* CellAt(int dataIndex) const;
    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
    // Shows the row in the detail panel and lights its cell.
    void LoadQuest(std::shared_ptr<const ShopItemData> row);
    // The detail panel's button: the claim once reached, else the way to the map.
    void HandleOnClickQuest();
    void OnClickClaimBonus();
    // The campaign map, mode and difficulty that raise the track's stars, chosen the way the
    // track counts them; the window closes and the world map opens it.
    static void GoToMap(int starType);
};
