#pragma once
// The crystal mine's screen ("CrystalMinePopUp"): the crystals ready with the bar of the level's
// storage, the level's and the next level's rate and storage, collect (doubled for a video),
// upgrade for gems (sped up 15 minutes a video) and the switch of the full-mine notice.
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class CrystalMineScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "CrystalMinePopUp";
    static constexpr double REWARD_VIDEO_CRYSTAL_MINE_DECREASE_TIME = 900.0;

    engine::Ref<engine::ui::Text> currentStorage, currentProductionRate, currentMaxStorage, nextProductionRate,
        nextMaxStorage, upgradePrice, level, remainingUpgradeTime, timeToFullMineStorage, vipBonus, noticeLb;
    engine::Ref<engine::ui::Image> currentStorageProgress;
    engine::Ref<engine::Object> nextMineStatPanel;
    engine::Ref<engine::ui::Button> collectButton, collectDoubleButton, upgradeButton, decreaseTimeButton, checkboxShowNotice;

    void Awake() override;
    void OnShow() override;
    void Update() override;
    void Refresh();
    void OnClickCollectButton();
    void OnClickCollectDoubleButton();
    void OnClickUpgradeButton();
    void OnClickUpgradeDecreaseTimeButton();
    void UpdateStateCheckBox();
    bool TryCollectCrystal();
    void CollectCrystal();
    void CollectDoubleCrystal();
    // Grants the crystals ready (with the VIP share, doubled after a video) and empties the mine:
    // the crystals and the emptied mine are written with one commit.
    void ShowPopUpAndSaveReward(bool isDouble);
    void UpgradeCrystalMine();
    // The collection itself: grants the crystals and empties the mine, both written with one
    // commit; the crystals granted.
    static int CollectAndSave(bool isDouble);
    // The VIP crystal-mine share in percent (0 without a VIP level or a row).
    static float VipBonusPercent();
    // The crystals a collection of `ready` grants.
    static int CollectAmount(int ready, bool isDouble);
};
