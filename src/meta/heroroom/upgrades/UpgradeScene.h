#pragma once
// The upgrade screen "UpgradeScene": three tabs over the three star trees (tower tree with silver
// stars, power-up tree with gold stars, purple tree with purple stars), each a panel of 5 kinds x
// 5 items. Selecting an item shows its picture, name, description and star cost in the detail
// pane; the upgrade button buys the next item of the kind, the reset button gives back every star
// of the tab, the unlock button opens a locked power-up or purple kind for crystals. Leaving the
// screen after a purchase or reset rebuilds the hero stats and applies the trees once.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "meta/heroroom/upgrades/UpgradePanels.h"

class UpgradeScene : public NxController {
public:
    static constexpr int KINDS = UpgradePanel::KINDS;
    static constexpr int ITEMS = UpgradePanel::ITEMS;
    static constexpr int TABS = 3;

    // The content areas (the tabs and grid; the detail pane).
    engine::Ref<engine::Object> contentUpgrade, contentInfo;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    engine::Ref<engine::ui::Image> upgradeIcon;
    engine::Ref<engine::ui::Text> upgradeStarLb, upgradeNameLb, upgradeDetailLb, totalStarLb, unlockPriceLb, crystalLb;
    engine::Ref<engine::ui::Button> btnUpgrade, btnReset, btnUnlock;
    std::string matGray = UpgradeItemUI::GRAY_MATERIAL;
    engine::Ref<engine::ui::Image> totalStarIcon, upgradeStarIcon;
    engine::Ref<engine::ui::Image> starPanel, crystalPanel;
    std::string silverStar, goldenStar, purpleStar;
    engine::Ref<UpgradeTowerPanel> upgradeTowerPanel;
    engine::Ref<UpgradePowerUpPanel> upgradePowerUpPanel;
    engine::Ref<UpgradeTowerPurplePanel> upgradeTowerPurplePanel;
    int selectedTab = 0;
    IUpgradePanel* selectedPanel = nullptr;
    int countClick = 0;
    bool isRefreshData = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShow() override;

    void SelectTab(int tab);
    void OnCLickBtnUpgrade();
    void OnClickBtnReset();
    void OnClickBtnUnlock();
    void OnClickBtnInfo();
    void UpdateShowStar();
    void ShowUnlock(int unlockPrice);
    void HideUnlock();
    void HandleOnRestoreData();

    // The panel of a tab (0 tower, 1 power-up, 2 purple); null for any other number.
    UpgradePanel* Panel(int tab) const;
    UpgradePanel* SelectedPanel() const { return Panel(selectedTab); }
    // The selected tab's star sprite.
    const std::string& TabStar() const;
    // The selected panel's numbers, for the screen and for tests.
    int LevelOf(int category) const;
    int CostOf(int category, int item) const;
    int RemainingStars() const;
    int TotalStars() const;
    bool IsUnlocked(int category) const;
    int UnlockPrice(int category) const;
    int selectedCategory() const;
    int selectedItem() const;

private:
    void TakeSelectedPanel();
    void FillSelected();
    void ShowTabs();
    std::vector<engine::Ref<engine::ui::Button>> tabs_;
    std::vector<engine::Ref<engine::Object>> tabMarks_;
    bool started_ = false;
};
