#pragma once
// The reward-video ladder ("RewardVideoScene"): three rewards a day for watched videos (1, 1 and
// 2 videos), each step open once the one before it was rewarded and granted as soon as its last
// video finishes. The day's allowance and progress live in the daily record, an earned step not
// yet granted in the ads record.
#include <vector>

#include "data/gifts/RewardTableData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;

// A step cell; it answers the clicks of its reward button.
class RewardVideoItemUI : public BaseButtonUI {
public:
    static constexpr int GIFT_CELLS = 3;
    engine::Ref<engine::ui::Text> detailsLb, watchText, lbCount;
    engine::Ref<engine::ui::Button> rewardBtn;
    engine::Ref<engine::Object> waitGo, effectCanWatch;
    engine::Ref<engine::ui::Image> progress;
    std::vector<engine::Ref<RewardItemUI>> giftsUI;
    std::function<void(int)> onClick;
    std::vector<RewardItemData> giftsData;
    bool isCanUpdate = false;
    bool highlighted = false;
    int itemIndex = 0;

    static RewardVideoItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(int indexItem, int numberRewardRemain, const std::vector<RewardItemData>& gifts,
                 std::function<void(int)> click);
    static bool CheckIsCanReward(int indexItem);
    static bool CheckIsReceived(int indexItem);
    void SetStateBtn(bool isCanReward, bool isReceived);
    void SetStateProgress(int indexItem);
    void SetFullProgress(int indexItem);
    void OnClickBtn() override;
    void Update() override;

private:
    static constexpr engine::Color kClaimColor{0.2f, 0.65f, 0.3f, 1};
    // Whether the network has a video to play now (a desktop never has one).
    static bool VideoReady();
    // The claim's face: green with "Claim" while a video can be played, grey with "No video" while not.
    void ShowVideoReady(bool ready);
};

class RewardVideoScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RewardVideoScene";
    static constexpr int NUMBER_VIDEO_REQ[3] = {1, 1, 2};

    std::vector<engine::Ref<RewardVideoItemUI>> ItemsUI;
    int currIndexItem = 0;
    std::vector<std::shared_ptr<RewardVideoData>> gifts;

    void Awake() override;
    void OnShow() override { LoadUI(); }
    void LoadUI();
    bool ShowChallengerPromotion();
    void HandleOnClick(int index);
    void HandleRewardVideo(bool resultShowAds);
    void UpdateReceivedData();
    void CheckRewardVideo(int indexItem);
    // The world map's badge count: the pending step, and whether videos are left today.
    static int BadgeCount();
};
