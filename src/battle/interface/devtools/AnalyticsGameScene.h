#pragma once
// The battle analysis popup ("AnalyticsGameScene"): the recorder's records as rows with three
// bars (damage dealt, healing done, damage taken), largest damage first, with filters for heroes,
// towers and enemies. It pauses the battle while open and gives the time scale back when it goes.
// Test builds open it with the A key when the build switch allows (AnalyticsPopupKey).
#include <string>
#include <vector>

#include "battle/game/AnalyticsGamePlay.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "foundation/scenes/NxController.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Gameplay {

class AnalyticsGamePlayItemUI : public engine::ui::ListCellView {
public:
    engine::Ref<engine::ui::Text> nameLb, damageLb, dealHealthLb, takeHealthLb;
    engine::Ref<engine::ui::Image> spriteImg, processImg, processDealHealthImg, processTakeHealthImg;
    // One row: the figures as text, each bar filled to figure / bar length (empty for length 0).
    void SetData(const AnalyticsUnitData& data, float compareTotal, float dealHealthCompareTotal,
                 float takeHealthCompareTotal);
    static float Fill(float value, float length) { return length > 0 ? value / length : 0.0f; }
};

class AnalyticsGameScene : public NxController, public engine::ui::IListDataSource {
public:
    static constexpr float ROW_HEIGHT = 100;
    static void RegisterScene();

    engine::Ref<engine::ui::RecyclingListView> scroller;
    std::vector<AnalyticsUnitData> list;
    float compareTotal = 0, dealHealthCompareTotal = 0, takeHealthCompareTotal = 0;
    float timeScale = 1;

    void Awake() override;
    void OnShow() override;
    void OnDisable() override;
    // The first view: every record with an id of 0 or more.
    void ShowFirstView();
    void SetData(const std::vector<AnalyticsUnitData>& records);
    void OnClickBtnOnlyHero() { Filter(ItemType::Hero); }
    void OnClickBtnOnlyTower() { Filter(ItemType::Tower); }
    void OnClickBtnOnlyEnemy() { Filter(ItemType::Enemy); }

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    void Filter(ItemType type);
    bool paused_ = false;
};

// Opens the analysis popup on the A key in test builds whose settings allow it.
class AnalyticsPopupKey : public engine::Component {
public:
    void Update() override;
    static bool CanOpen();
};

} // namespace Gameplay
