/*
 * Builds the upgrade screen in code and passes its input on to one of three star-tree panels.
 * Awake makes the widgets and panels; after that a tab number picks the current panel, whose
 * SetData refills the display whenever the screen is enabled or shown, the tab changes, or upgrade
 * or reset is pressed. Those two presses are also counted, and OnDisable uses the count to apply
 * the trees once on leaving. The tab number and the stored panel pointer describe the same choice
 * and have to change together. Number queries go through the tab number, button presses through
 * the pointer.
 */
#include "meta/heroroom/upgrades/UpgradeScene.h"

#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/UpgradeManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
const engine::Color kTabOn{0.85f, 0.6f, 0.2f, 1};
const engine::Color kTabOff{0.25f, 0.27f, 0.33f, 1};
// Text keys in tab order. The order has to match Panel() and tabStars, since the same index t
// picks the label, the star and the panel.
const char* const kTabKeys[UpgradeScene::TABS] = {"upgrade/tab_tower", "upgrade/tab_power_up", "upgrade/tab_purple"};
} // namespace

// Builds the widgets in dependency order: star names before the tabs that draw them, the toggle
// group and panels before Build, and each container before its children. tabs_ and tabMarks_ get
// one entry per tab here, and ShowTabs later indexes them without a bounds check.
void UpgradeScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1240, 700});
    engine::Ref<UpgradeScene> self(this);
    silverStar = "Upgrades/star_silver";
    goldenStar = "Upgrades/star_gold";
    purpleStar = "Upgrades/star_purple";
    const std::string tabStars[TABS] = {silverStar, goldenStar, purpleStar};
    // The tabs along the top, each with its tree's star; the chosen one raised in gold.
    for (int t = 0; t < TABS; ++t) {
        // Tabs stand 236 units apart: t = 0, 1, 2 gives x = -470, -234, 2. With buttons 220 wide,
        // that leaves a gap of 16.
        const engine::Vec2 at{-470.0f + 236 * float(t), 306};
        // The mark is 232 wide against the button's 220, so it shows as a rim of 6 units on either
        // side. ShowTabs turns it on for the chosen tab only.
        auto* mark = ScreenWidgets::Image(panel, "TabMark" + std::to_string(t), {232, 70}, {at.x, at.y - 2}, {1.0f, 0.85f, 0.35f, 1});
        mark->SetRaycastTarget(false);
        tabMarks_.emplace_back(mark->gameObject());
        auto* tab = ScreenWidgets::Button(panel, "Tab" + std::to_string(t), LocalizeUtils::GetText(kTabKeys[t]), {220, 58}, at,
                                          kTabOff);
        if (auto* l = ScreenWidgets::LabelOf(tab->gameObject())) {
            l->SetFontSize(22);
            l->gameObject()->SetLocalPosition({18, 0});
        }
        auto* star = ScreenWidgets::Image(tab->gameObject(), "Star", {36, 36}, {-80, 0}, UpgradePanel::StarTint(tabStars[t]));
        star->SetSprite(tabStars[t]);
        star->SetRaycastTarget(false);
        // The handler keeps a Ref rather than a bare this and asks it again at each press, so a
        // press does nothing once Get() gives null. t is captured by value because the loop
        // variable changes.
        tab->onClick().AddListener([self, t] {
            if (auto* s = self.Get()) s->SelectTab(t);
        });
        tabs_.emplace_back(tab);
    }
    // The stars of the tab's kind: left to spend / earned.
    auto* starBox = ScreenWidgets::Image(panel, "TotalStar", {230, 52}, {300, 306}, {0.08f, 0.07f, 0.06f, 0.9f});
    // White is only a starting colour; ShowTabs sets the sprite and tint of this icon and of
    // upgradeStarIcon to those of the chosen tree.
    totalStarIcon = ScreenWidgets::Image(starBox->gameObject(), "TotalStarIcon", {38, 38}, {-82, 0}, {1, 1, 1, 1});
    totalStarLb = ScreenWidgets::Label(panel, "TotalStarLb", "", {170, 46}, {320, 306}, 26);
    // The grid of the three trees (one shown at a time) and its single choice.
    Object* upgrade = ScreenWidgets::Stretch(panel, "ContentUpgrade");
    contentUpgrade = upgrade;
    // One group serves all three panels, so it must exist before the Build loop hands it to them.
    // With switching off disallowed, pressing the selected item again doesn't clear the choice.
    toggleGroup = upgrade->AddComponent<engine::ui::ToggleGroup>();
    toggleGroup->SetAllowSwitchOff(false);
    upgradeTowerPanel = ScreenWidgets::Stretch(upgrade, "TowerPanel")->AddComponent<UpgradeTowerPanel>();
    upgradePowerUpPanel = ScreenWidgets::Stretch(upgrade, "PowerUpPanel")->AddComponent<UpgradePowerUpPanel>();
    upgradeTowerPurplePanel = ScreenWidgets::Stretch(upgrade, "PurplePanel")->AddComponent<UpgradeTowerPurplePanel>();
    for (int t = 0; t < TABS; ++t)
        if (UpgradePanel* p = Panel(t)) p->Build(this, toggleGroup.Get());
    // The detail pane on the right: picture, name, description, cost, and the actions.
    Object* info = ScreenWidgets::Panel(panel, "ContentInfo", {450, 560}, {372, -50}, {0.1f, 0.09f, 0.08f, 0.8f});
    contentInfo = info;
    auto* iconFrame = ScreenWidgets::Image(info, "IconFrame", {128, 128}, {0, 190}, {0.16f, 0.13f, 0.1f, 1});
    iconFrame->SetRaycastTarget(false);
    upgradeIcon = ScreenWidgets::Image(info, "UpgradeIcon", {112, 112}, {0, 190}, {1, 1, 1, 1});
    upgradeNameLb = ScreenWidgets::Label(info, "UpgradeNameLb", "", {440, 44}, {0, 100}, 28);
    upgradeDetailLb = ScreenWidgets::Label(info, "UpgradeDetailLb", "", {430, 150}, {0, 0}, 21);
    // The star cost of the item, or (for a locked kind) the crystal price and balance.
    starPanel = ScreenWidgets::Image(info, "StarPanel", {200, 50}, {0, -108}, {0.05f, 0.05f, 0.08f, 0.85f});
    upgradeStarIcon = ScreenWidgets::Image(starPanel->gameObject(), "UpgradeStarIcon", {36, 36}, {-60, 0}, {1, 1, 1, 1});
    upgradeStarLb = ScreenWidgets::Label(starPanel->gameObject(), "UpgradeStarLb", "", {120, 44}, {20, 0}, 26);
    // Takes the same place as starPanel, (0, -108). ShowUnlock and HideUnlock keep just one of the
    // two active.
    crystalPanel = ScreenWidgets::Image(info, "CrystalPanel", {420, 50}, {0, -108}, {0.05f, 0.05f, 0.08f, 0.85f});
    auto* priceIcon = ScreenWidgets::Image(crystalPanel->gameObject(), "PriceIcon", {34, 34}, {-180, 0}, {1, 1, 1, 1});
    priceIcon->SetSprite(PathUtils::CrystalIcon());
    unlockPriceLb = ScreenWidgets::Label(crystalPanel->gameObject(), "UnlockPriceLb", "", {110, 44}, {-110, 0}, 24);
    ScreenWidgets::Label(crystalPanel->gameObject(), "OwnLb", LocalizeUtils::GetText("upgrade/crystal_own"), {120, 40}, {40, 0}, 20);
    auto* ownIcon = ScreenWidgets::Image(crystalPanel->gameObject(), "OwnIcon", {30, 30}, {112, 0}, {1, 1, 1, 1});
    ownIcon->SetSprite(PathUtils::CrystalIcon());
    crystalLb = ScreenWidgets::Label(crystalPanel->gameObject(), "CrystalLb", "", {80, 44}, {170, 0}, 22);
    btnUpgrade = ScreenWidgets::Button(panel, "BtnUpgrade", LocalizeUtils::GetText("upgrade/btn_upgrade"), {200, 64},
                                       {262, -250}, {0.25f, 0.6f, 0.3f, 1});
    ScreenWidgets::OnClick(btnUpgrade.Get(), this, &UpgradeScene::OnCLickBtnUpgrade);
    btnReset = ScreenWidgets::Button(panel, "BtnReset", LocalizeUtils::GetText("upgrade/btn_reset"), {200, 64}, {482, -250},
                                     {0.7f, 0.3f, 0.25f, 1});
    ScreenWidgets::OnClick(btnReset.Get(), this, &UpgradeScene::OnClickBtnReset);
    // Centred between the two buttons it replaces: (262 + 482) / 2 = 372. It is shown only while
    // they are hidden.
    btnUnlock = ScreenWidgets::Button(panel, "BtnUnlock", LocalizeUtils::GetText("worldmap/unlock"), {240, 64}, {372, -250},
                                      {0.25f, 0.6f, 0.3f, 1});
    ScreenWidgets::OnClick(btnUnlock.Get(), this, &UpgradeScene::OnClickBtnUnlock);
    auto* rules = ScreenWidgets::Button(panel, "BtnInfo", "?", {56, 56}, {470, 306});
    ScreenWidgets::OnClick(rules, this, &UpgradeScene::OnClickBtnInfo);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {56, 56}, {560, 306}, {0.6f, 0.2f, 0.2f, 1});
    close->gameObject()->AddComponent<ButtonExit>();
}

UpgradePanel* UpgradeScene::Panel(int tab) const {
    switch (tab) {
    case 0: return upgradeTowerPanel.Get();
    case 1: return upgradePowerUpPanel.Get();
    case 2: return upgradeTowerPurplePanel.Get();
    default: return nullptr;
    }
}

// Tab 1 gives gold, tab 2 purple and any other value silver. The result refers to a member string,
// so it lives no longer than the screen.
const std::string& UpgradeScene::TabStar() const {
    return selectedTab == 1 ? goldenStar : selectedTab == 2 ? purpleStar : silverStar;
}

// Has to follow every change of selectedTab; otherwise the buttons would act on the old panel
// while LevelOf, CostOf and the star counts already read the new one.
void UpgradeScene::TakeSelectedPanel() { selectedPanel = Panel(selectedTab); }

// The guard makes a repeated call harmless: the restore handler is registered on the first one
// only.
void UpgradeScene::Start() {
    if (started_) return;
    started_ = true;
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &UpgradeScene::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h);
    TakeSelectedPanel();
}

// Starts a new visit with no presses counted. After a data restore the panel pointer is taken
// again, and it is also taken here if still null, so filling doesn't depend on Start having run
// first.
void UpgradeScene::OnEnable() {
    if (isRefreshData) {
        isRefreshData = false;
        TakeSelectedPanel();
    }
    countClick = 0;
    if (!selectedPanel) TakeSelectedPanel();
    FillSelected();
}

void UpgradeScene::OnShow() {
    // Before a panel has been taken there is nothing to refill.
    if (selectedPanel) FillSelected();
}

// Applies the visit's changes in one go: five presses of upgrade or reset still lead to one hero
// update and one ApplyUpgrade, and a visit with none skips both. The count is cleared first, so a
// second disable does nothing.
void UpgradeScene::OnDisable() {
    if (countClick <= 0) return;
    countClick = 0;
    UpgradeManager& m = UpgradeManager::Instance();
    m.CanReadTowerData = true;
    BaseData::Instance().UpdateCacheHero(-1);
    m.ApplyUpgrade();
}

void UpgradeScene::OnDestroy() {
    // Binds the same object and method as Start did, so that the removal names the handler
    // registered there.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &UpgradeScene::HandleOnRestoreData));
}

// Drops the presses counted so far, so the next OnDisable won't apply anything for them, and
// leaves the refresh to the next OnEnable. The visible panel isn't redrawn here.
void UpgradeScene::HandleOnRestoreData() {
    countClick = 0;
    isRefreshData = true;
}

void UpgradeScene::ShowTabs() {
    for (int t = 0; t < TABS; ++t) {
        const bool on = t == selectedTab;
        if (UpgradePanel* p = Panel(t)) p->gameObject()->SetActive(on);
        if (auto* b = tabs_[size_t(t)].Get())
            if (auto* i = b->gameObject()->GetComponent<engine::ui::Image>()) i->SetColor(on ? kTabOn : kTabOff);
        if (auto* m = tabMarks_[size_t(t)].Get()) m->SetActive(on);
    }
    // Both star icons follow the tab, so the total and the item cost show the same tree's star.
    for (engine::ui::Image* i : {totalStarIcon.Get(), upgradeStarIcon.Get()})
        if (i) {
            i->SetSprite(TabStar());
            i->SetColor(UpgradePanel::StarTint(TabStar()));
        }
}

// Activates the chosen panel before filling it, and hides the other two.
void UpgradeScene::FillSelected() {
    ShowTabs();
    if (selectedPanel) selectedPanel->SetData();
}

void UpgradeScene::SelectTab(int tab) {
    // Numbers outside 0 to 2 have no panel and leave the current tab as it is; SelectTab(3)
    // changes nothing.
    if (!Panel(tab)) return;
    selectedTab = tab;
    TakeSelectedPanel();
    FillSelected();
}

void UpgradeScene::UpdateShowStar() {
    // Shows stars left, then stars earned: 7 left of 20 reads "7 / 20".
    if (auto* t = totalStarLb.Get()) t->SetText(std::to_string(RemainingStars()) + " / " + std::to_string(TotalStars()));
}

void UpgradeScene::HideUnlock() {
    for (auto* b : {btnUpgrade.Get(), btnReset.Get()})
        if (b) b->gameObject()->SetActive(true);
    if (auto* b = btnUnlock.Get()) b->gameObject()->SetActive(false);
    if (auto* p = crystalPanel.Get()) p->gameObject()->SetActive(false);
    if (auto* p = starPanel.Get()) p->gameObject()->SetActive(true);
}

// Swaps the detail pane to its locked state; HideUnlock is the exact reverse. The crystal balance
// is read at this call, so it has to be called again to show a later balance.
void UpgradeScene::ShowUnlock(int unlockPrice) {
    for (auto* b : {btnUpgrade.Get(), btnReset.Get()})
        if (b) b->gameObject()->SetActive(false);
    if (auto* b = btnUnlock.Get()) b->gameObject()->SetActive(true);
    if (auto* t = unlockPriceLb.Get()) t->SetText(std::to_string(unlockPrice));
    if (auto* p = starPanel.Get()) p->gameObject()->SetActive(false);
    if (auto* p = crystalPanel.Get()) p->gameObject()->SetActive(true);
    if (auto* t = crystalLb.Get()) t->SetText(std::to_string(int(BaseUser::Instance().MoneyData().Crystal())));
}

// The order matters: the panel acts first, then both records are marked for saving, and SetData
// redraws from the changed values. countClick counts presses, whatever the panel did with them.
void UpgradeScene::OnCLickBtnUpgrade() {
    if (!selectedPanel) return;
    selectedPanel->OnClickUpgrade();
    BaseUser::Instance().InfoData().AddStackSaveData();
    BaseUser::Instance().MoneyData().AddStackSaveData();
    selectedPanel->SetData();
    ++countClick;
}

void UpgradeScene::OnClickBtnReset() {
    if (!selectedPanel) return;
    selectedPanel->OnClickReset();
    BaseUser::Instance().InfoData().AddStackSaveData();
    BaseUser::Instance().MoneyData().AddStackSaveData();
    selectedPanel->SetData();
    ++countClick;
}

// Only forwards the press; unlike upgrade and reset, it adds nothing to countClick and so doesn't
// by itself cause the work in OnDisable.
void UpgradeScene::OnClickBtnUnlock() {
    if (selectedPanel) selectedPanel->OnClickUnlock();
}

void UpgradeScene::OnClickBtnInfo() {
    PopUpUtils::ShowNotifyRequireLargePopup(LocalizeUtils::GetText("popup/title_require"),
                                            LocalizeUtils::GetText("upgrade/upgrade_rule"));
}

// These queries look the panel up by selectedTab each time and fall back to a fixed value without
// one. For LevelOf that is 0, which differs from the -1 a panel gives for a locked kind; for
// CostOf it is the same -1 that means no such item.
int UpgradeScene::LevelOf(int c) const { return SelectedPanel() ? SelectedPanel()->LevelOf(c) : 0; }
int UpgradeScene::CostOf(int c, int i) const { return SelectedPanel() ? SelectedPanel()->CostOf(c, i) : -1; }
int UpgradeScene::RemainingStars() const { return SelectedPanel() ? SelectedPanel()->RemainingStars() : 0; }
int UpgradeScene::TotalStars() const { return SelectedPanel() ? SelectedPanel()->TotalStars() : 0; }
bool UpgradeScene::IsUnlocked(int c) const { return SelectedPanel() && SelectedPanel()->IsUnlocked(c); }
int UpgradeScene::UnlockPrice(int c) const { return SelectedPanel() ? SelectedPanel()->UnlockPrice(c) : 0; }
int UpgradeScene::selectedCategory() const { return SelectedPanel() ? SelectedPanel()->selectedCategory : 0; }
int UpgradeScene::selectedItem() const { return SelectedPanel() ? SelectedPanel()->selectedItem : 0; }
