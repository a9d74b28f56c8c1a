#pragma once
// The upgrade screen "UpgradeScene": three tabs over the three star trees (tower tree with silver
// stars, power-up tree with gold stars, purple tree with purple stars), 5 kinds x 5 items each.
// Selecting an item shows its name, description and cost; the upgrade button buys the next item
// of the kind, the reset button gives back every star of the tab, the unlock button opens a
// locked power-up or purple kind for crystals. Leaving the screen after a purchase or reset
// rebuilds the hero stats and applies the trees once.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class UpgradeScene : public NxController {
public:
    static constexpr int KINDS = 5;
    static constexpr int ITEMS = 5;

    int selectedTab = 0;
    int selectedCategory = 0;
    int selectedItem = 0;
    int countClick = 0;
    bool isRefreshData = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnShow() override;

    void SelectTab(int tab);
    void OnClickUpgradeItem(int category, int item);
    void OnCLickBtnUpgrade();
    void OnClickBtnReset();
    void OnClickBtnUnlock();
    void OnClickBtnInfo();
    void UpdateShowStar();
    void HandleOnRestoreData();

    // The kind's level in the selected tab, -1 while the kind is locked.
    int LevelOf(int category) const;
    // The star cost of item `item` of a kind in the selected tab, -1 when there is none.
    int CostOf(int category, int item) const;
    int RemainingStars() const;
    int TotalStars() const;
    bool IsUnlocked(int category) const;
    int UnlockPrice(int category) const;

    engine::ui::Text* totalStarLb() const { return totalStarLb_.Get(); }
    engine::ui::Text* upgradeNameLb() const { return upgradeNameLb_.Get(); }
    engine::ui::Button* btnUpgrade() const { return btnUpgrade_.Get(); }
    engine::ui::Button* btnReset() const { return btnReset_.Get(); }
    engine::ui::Button* btnUnlock() const { return btnUnlock_.Get(); }

private:
    void SetData();
    void CheckUnlock();
    bool IsUpgradeAtLeastOne() const;
    void SetItemView(int category, int item);

    std::vector<engine::Ref<engine::ui::Button>> items_;
    std::vector<engine::Ref<engine::ui::Image>> locks_;
    engine::Ref<engine::ui::Text> totalStarLb_, upgradeNameLb_, upgradeDetailLb_, upgradeStarLb_, unlockPriceLb_,
        crystalLb_;
    engine::Ref<engine::ui::Button> btnUpgrade_, btnReset_, btnUnlock_;
    bool subscribed_ = false;
};
