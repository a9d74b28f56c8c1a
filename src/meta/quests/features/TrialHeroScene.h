#pragma once
// The hero trial's screen ("TrialHeroScene"): the coming seven days of the 14-day cycle, the
// current day's lent hero, map rule and reward, and a start button or the time left until the
// next trial. The first victory of a day grants its reward (the end-of-battle bookkeeping).
#include <memory>
#include <vector>

#include "data/quests/SmallQuestData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;

class TrialHeroItemUI : public BaseButtonUI {
public:
    engine::Ref<engine::ui::Text> dayLb;
    engine::Ref<engine::ui::Image> heroImg;
    engine::Ref<RewardItemUI> rewardUI;
    std::shared_ptr<TrialHeroData> data;

    static TrialHeroItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
    void SetData(const std::shared_ptr<TrialHeroData>& record, int cellIndex);
    void SetDataCurrent(const std::shared_ptr<TrialHeroData>& record, int cellIndex);
    void OnClickBtn() override;
    void OnClick();
};

class TrialHeroScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "TrialHeroScene";
    static constexpr int CELLS = 7;

    std::vector<engine::Ref<TrialHeroItemUI>> listUI;
    engine::Ref<TrialHeroItemUI> currentItemUI;
    engine::Ref<engine::ui::Text> conditionLb, timeRemainUI;
    engine::Ref<engine::ui::Button> startBtn;

    void Awake() override;
    void OnShow() override { LoadUI(); }
    void Update() override;
    void LoadUI();
    void SetStateBtn();
    void PlayGame(const TrialHeroData& record);
    void OnClickBtn();
    void OnClickBtnComment();
    // The record index shown by a cell for the current day.
    static int RecordForCell(int cell, int day);
    static std::string GetConditionDetails(TrialHeroConditionType type, float value);
    static std::vector<std::shared_ptr<TrialHeroData>> Records();

private:
    int64_t countdownEnd_ = 0;
};
