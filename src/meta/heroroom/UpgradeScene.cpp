/*
 * Builds one grid of 5 kinds by 5 items that three tabs share, and sells the items for stars.
 * selectedTab picks the cost table, the progress tree, the unlock flags and the star counters, so
 * the same methods serve each tab. Changing the tab, buying, resetting and unlocking all end in
 * SetData, which redraws the screen from the progress and money records. Purchases and resets
 * change those records at once, while countClick remembers them until OnDisable applies the trees.
 */
#include "meta/heroroom/UpgradeScene.h"

#include "data/hub/BaseData.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/UpgradeManager.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
// What differs between the tabs as plain data; the methods reach it through kTabs[selectedTab].
struct TabSpec {
    LocalDataType costTable;
    LocalDataType unlockPriceTable;  // Item when the tab has no unlock
    bool hasUnlock;
    EventID purchaseEvent;
    const char* textPrefix;
    const char* unlockSource;
};
// The row order is the tab number: 0 tower, 1 power-up, 2 purple. Tree, Flags, RemainingStars and
// TotalStars branch on the same numbers, so a moved row would mix one tab's prices with another
// tab's stars.
const TabSpec kTabs[3] = {
    {LocalDataType::TowerUpgradeStar, LocalDataType::Item, false, EventID::UPGRADE_STAR_SILVER, "upgrade/", ""},
    {LocalDataType::PowerUpUpgradeStar, LocalDataType::PowerUpUnlockPrice, true, EventID::UPGRADE_STAR_GOLD,
     "power_up_upgrade/", "upgrade_power_up"},
    {LocalDataType::TowerUpgradePurpleStar, LocalDataType::TowerUpgradeStarPupleUnlockPrice, true,
     EventID::UPGRADE_STAR_PURPLE, "tower_upgrade_purple/", "upgrade_purple"},
};
const engine::Color kGrey{0.45f, 0.45f, 0.45f, 1};
const engine::Color kOpen{0.25f, 0.5f, 0.85f, 1};
const engine::Color kBought{0.85f, 0.7f, 0.2f, 1};

// Returns the progress record itself by reference, so a level written through it changes the
// player's progress directly. Tabs other than 1 and 2 fall to the tower tree.
std::vector<Data::Upgrade>& Tree(int tab) {
    Info& info = BaseUser::Instance().InfoData();
    return tab == 1 ? info.PowerUpUpgrades : tab == 2 ? info.TowerUpgradesStarPurple : info.TowerUpgrades;
}
// Null means that the tab has no locks, which IsUnlocked reads as every kind being open.
std::vector<bool>* Flags(int tab) {
    Info& info = BaseUser::Instance().InfoData();
    return tab == 1 ? &info.unlockPowerUpUpgrade : tab == 2 ? &info.UnlockTowerUpgradeStarPurple : nullptr;
}
} // namespace

void UpgradeScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1240, 700});
    // The listeners hold a handle and look the screen up at each tap, so a tap that finds no
    // screen does nothing.
    engine::Ref<UpgradeScene> self(this);
    const char* tabNames[3] = {"upgrade/tab_tower", "upgrade/tab_power_up", "upgrade/tab_purple"};
    for (int t = 0; t < 3; ++t) {
        auto* tab = ScreenWidgets::Button(panel, "Tab" + std::to_string(t), LocalizeUtils::GetText(tabNames[t]),
                                          {220, 60}, {-480.0f + 230 * t, 300});
        tab->onClick().AddListener([self, t] {
            if (auto* s = self.Get()) s->SelectTab(t);
        });
    }
    totalStarLb_ = ScreenWidgets::Label(panel, "TotalStarLb", "", {300, 50}, {420, 300});
    Object* grid = ScreenWidgets::Stretch(panel, "Grid");
    // Cells are stored row by row, and SetItemView relies on it when it indexes c * ITEMS + i:
    // kind 2, item 3 is cell 13, placed at x = -560 + 330 = -230 and y = 200 - 200 = 0.
    for (int c = 0; c < KINDS; ++c) {
        for (int i = 0; i < ITEMS; ++i) {
            auto* b = ScreenWidgets::Button(grid, "Item_" + std::to_string(c) + "_" + std::to_string(i), "",
                                            {96, 80}, {-560.0f + 110 * i, 200.0f - 100 * c});
            b->onClick().AddListener([self, c, i] {
                if (auto* s = self.Get()) s->OnClickUpgradeItem(c, i);
            });
            items_.emplace_back(b);
        }
        locks_.emplace_back(ScreenWidgets::Image(grid, "Lock_" + std::to_string(c), {40, 40},
                                                 {-610.0f, 200.0f - 100 * c}, {0.9f, 0.2f, 0.2f, 1}));
    }
    upgradeNameLb_ = ScreenWidgets::Label(panel, "UpgradeNameLb", "", {560, 50}, {300, 200});
    upgradeDetailLb_ = ScreenWidgets::Label(panel, "UpgradeDetailLb", "", {560, 200}, {300, 60}, 22);
    upgradeStarLb_ = ScreenWidgets::Label(panel, "UpgradeStarLb", "", {200, 50}, {300, -80});
    // Shares its position with the star cost label above; CheckUnlock shows one of the two,
    // depending on whether the selected kind is unlocked.
    unlockPriceLb_ = ScreenWidgets::Label(panel, "UnlockPriceLb", "", {200, 50}, {300, -80});
    crystalLb_ = ScreenWidgets::Label(panel, "CrystalLb", "", {200, 50}, {500, -80});
    btnUpgrade_ = ScreenWidgets::Button(panel, "BtnUpgrade", LocalizeUtils::GetText("upgrade/btn_upgrade"), {200, 70},
                                        {200, -180});
    ScreenWidgets::OnClick(btnUpgrade_.Get(), this, &UpgradeScene::OnCLickBtnUpgrade);
    btnReset_ = ScreenWidgets::Button(panel, "BtnReset", LocalizeUtils::GetText("upgrade/btn_reset"), {200, 70},
                                      {420, -180});
    ScreenWidgets::OnClick(btnReset_.Get(), this, &UpgradeScene::OnClickBtnReset);
    btnUnlock_ = ScreenWidgets::Button(panel, "BtnUnlock", LocalizeUtils::GetText("worldmap/unlock"), {200, 70},
                                       {300, -180});
    ScreenWidgets::OnClick(btnUnlock_.Get(), this, &UpgradeScene::OnClickBtnUnlock);
    auto* info = ScreenWidgets::Button(panel, "BtnInfo", "?", {60, 60}, {580, 300});
    ScreenWidgets::OnClick(info, this, &UpgradeScene::OnClickBtnInfo);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {200, 60},
                                        {480, -300});
    close->gameObject()->AddComponent<ButtonExit>();
}

// The restore handler is attached on the first enable only, guarded by subscribed_, and stays
// attached while the screen is disabled, until OnDestroy. The click count starts at zero for each
// visit.
void UpgradeScene::OnEnable() {
    if (!subscribed_) {
        subscribed_ = true;
        auto h = EventManager::NoParamEvent::Handler::Bind(this, &UpgradeScene::HandleOnRestoreData);
        AddOnce(EventManager::OnRestoreData, h);
    }
    if (isRefreshData) isRefreshData = false;
    countClick = 0;
    SetData();
}

void UpgradeScene::OnShow() { SetData(); }

// Applies the purchases and resets of a visit in one pass, and does nothing when there were none.
// The gate has to be opened before ApplyUpgrade, which returns at once while CanReadTowerData is
// false and closes it again after a run.
void UpgradeScene::OnDisable() {
    if (countClick <= 0) return;
    countClick = 0;
    UpgradeManager& m = UpgradeManager::Instance();
    m.CanReadTowerData = true;
    BaseData::Instance().UpdateCacheHero(-1);
    m.ApplyUpgrade();
}

void UpgradeScene::OnDestroy() {
    // The handler is bound afresh here, so it must name the same object and method as the one
    // added in OnEnable to be matched.
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &UpgradeScene::HandleOnRestoreData));
}

// Clicks counted before the restore no longer matter, so OnDisable will not apply the trees on
// their account.
void UpgradeScene::HandleOnRestoreData() {
    countClick = 0;
    isRefreshData = true;
}

// A kind outside the flag list counts as locked, so a list shorter than KINDS leaves the remaining
// kinds closed.
bool UpgradeScene::IsUnlocked(int category) const {
    const std::vector<bool>* flags = Flags(selectedTab);
    if (!flags) return true;
    return category >= 0 && size_t(category) < flags->size() && (*flags)[size_t(category)];
}

// A level is also the index of the next item to buy: level 2 means that items 0 and 1 are owned
// and item 2 is next. An unlocked kind with no entry in the tree reads as level 0.
int UpgradeScene::LevelOf(int category) const {
    if (!IsUnlocked(category)) return -1;
    auto& tree = Tree(selectedTab);
    return category >= 0 && size_t(category) < tree.size() ? tree[size_t(category)].Level : 0;
}

// The table, the kind's range and the row are checked in turn, and a miss gives -1 rather than 0,
// so that callers can tell a missing price from a number.
int UpgradeScene::CostOf(int category, int item) const {
    auto& data = BaseData::Instance();
    const TabSpec& spec = kTabs[selectedTab];
    if (!data.HasLocalData(spec.costTable) || category < 0 || category >= data.GetNumberFromMap(spec.costTable))
        return -1;
    auto row = data.GetLocalData<UpgradeItemData>(spec.costTable, category);
    return row ? row->GetStarFromIndex(item) : -1;
}

// Returns 0 when the tab has no unlock or its table has no such kind. Testing hasUnlock first
// keeps the tower tab from reading its filler table as prices.
int UpgradeScene::UnlockPrice(int category) const {
    auto& data = BaseData::Instance();
    const TabSpec& spec = kTabs[selectedTab];
    if (!spec.hasUnlock || !data.HasLocalData(spec.unlockPriceTable) || category < 0 ||
        category >= data.GetNumberFromMap(spec.unlockPriceTable))
        return 0;
    return data.GetLocalData<int>(spec.unlockPriceTable, category);
}

// Stars still free to spend in the selected tab; TotalStars reads the matching total, and the
// branches of both must stay in step.
int UpgradeScene::RemainingStars() const {
    Money& m = BaseUser::Instance().MoneyData();
    return selectedTab == 1 ? m.NightmareStarUpgrade() : selectedTab == 2 ? m.HellStarUpgrade() : m.StarUpgrade();
}

int UpgradeScene::TotalStars() const {
    Money& m = BaseUser::Instance().MoneyData();
    return selectedTab == 1 ? m.NightmareStar() : selectedTab == 2 ? m.HellStar() : m.Star();
}

// The selected kind and item are kept, so the new tab opens on the same cell of its own tree.
void UpgradeScene::SelectTab(int tab) {
    if (tab < 0 || tab > 2) return;
    selectedTab = tab;
    SetData();
}

void UpgradeScene::UpdateShowStar() {
    if (auto* t = totalStarLb_.Get()) t->SetText(std::to_string(RemainingStars()) + " / " + std::to_string(TotalStars()));
}

// Decides whether the reset button is enabled: one level above zero in any kind of the tab is
// enough.
bool UpgradeScene::IsUpgradeAtLeastOne() const {
    for (auto& u : Tree(selectedTab))
        if (u.Level > 0) return true;
    return false;
}

// Switches the controls between buying and unlocking for the selected kind. Upgrade, reset and the
// star cost show when it is open; the unlock button, its price and the crystal count show when it
// is locked.
void UpgradeScene::CheckUnlock() {
    UpdateShowStar();
    const bool unlocked = IsUnlocked(selectedCategory);
    auto show = [](engine::Ref<engine::ui::Button>& b, bool on) {
        if (auto* x = b.Get()) x->gameObject()->SetActive(on);
    };
    show(btnUpgrade_, unlocked);
    show(btnReset_, unlocked);
    show(btnUnlock_, !unlocked);
    if (auto* t = unlockPriceLb_.Get()) {
        t->gameObject()->SetActive(!unlocked);
        t->SetText(std::to_string(UnlockPrice(selectedCategory)));
    }
    if (auto* t = crystalLb_.Get()) {
        t->gameObject()->SetActive(!unlocked);
        // The cast drops the fraction, so 99.9 crystals show as 99 and the label never promises
        // more than the player has.
        t->SetText(std::to_string(int(BaseUser::Instance().MoneyData().Crystal())));
    }
    if (auto* t = upgradeStarLb_.Get()) t->gameObject()->SetActive(unlocked);
    if (unlocked) {
        if (auto* b = btnReset_.Get()) SceneUtils::SetStateButton(b, IsUpgradeAtLeastOne());
    }
    // The lock marks cover all the kinds of the tab, not just the selected one. locks_ is indexed
    // directly, so Awake must have filled it before this runs.
    for (int k = 0; k < KINDS; ++k)
        if (auto* l = locks_[size_t(k)].Get()) l->gameObject()->SetActive(!IsUnlocked(k));
}

void UpgradeScene::SetItemView(int c, int i) {
    auto* b = items_[size_t(c * ITEMS + i)].Get();
    if (!b) return;
    const int level = LevelOf(c);
    const int cost = CostOf(c, i);
    if (auto* label = ScreenWidgets::LabelOf(b->gameObject())) label->SetText(cost >= 0 ? std::to_string(cost) : "-");
    engine::Color color = kGrey;
    // With level 2, items 0 and 1 are bought, item 2 is open if the free stars cover its cost, and
    // items 3 and 4 stay grey. A locked kind has level -1, so its whole row is grey.
    if (level >= 0 && i < level) color = kBought;
    else if (level >= 0 && i == level && cost >= 0 && RemainingStars() >= cost) color = kOpen;
    if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>()) img->SetColor(color);
}

// Returns early while the grid is not built yet, since the steps below index the cells and locks
// that Awake creates.
void UpgradeScene::SetData() {
    if (items_.empty()) return;
    CheckUnlock();
    for (int c = 0; c < KINDS; ++c)
        for (int i = 0; i < ITEMS; ++i) SetItemView(c, i);
    // Selecting the current item again refreshes its texts and the upgrade button, which the loop
    // above does not touch.
    OnClickUpgradeItem(selectedCategory, selectedItem);
}

// Out-of-range taps leave the old selection in place. The selection is stored before CheckUnlock,
// which reads selectedCategory to choose the controls to show.
void UpgradeScene::OnClickUpgradeItem(int c, int i) {
    if (c < 0 || c >= KINDS || i < 0 || i >= ITEMS) return;
    selectedCategory = c;
    selectedItem = i;
    CheckUnlock();
    const TabSpec& spec = kTabs[selectedTab];
    const std::string suffix = std::to_string(c) + "_" + std::to_string(i);
    const int cost = CostOf(c, i);
    if (auto* t = upgradeStarLb_.Get()) t->SetText(cost >= 0 ? std::to_string(cost) : "");
    if (auto* t = upgradeNameLb_.Get())
        t->SetText(LocalizeUtils::GetText(std::string(spec.textPrefix) + "upgrade_name_" + suffix));
    if (auto* t = upgradeDetailLb_.Get()) {
        std::string text = LocalizeUtils::GetText(std::string(spec.textPrefix) + "upgrade_description_" + suffix);
        // Only tower texts pass through the kind's record, which gets the localized text and the
        // item index; without a record the localized text is shown as it is.
        if (selectedTab == 0) {
            auto& data = BaseData::Instance();
            if (data.HasLocalData(LocalDataType::TowerUpgrade) && c < data.GetNumberFromMap(LocalDataType::TowerUpgrade))
                if (auto rec = data.GetLocalData<TowerUpgradeData>(LocalDataType::TowerUpgrade, c))
                    text = rec->GetDescription(i, text);
        }
        t->SetText(text);
    }
    const int level = LevelOf(c);
    // The button is enabled only on the next item in order. At level 2, selecting item 1 or item 3
    // disables it however many stars are free.
    const bool can = level >= 0 && i == level && cost >= 0 && RemainingStars() >= cost;
    if (auto* b = btnUpgrade_.Get()) SceneUtils::SetStateButton(b, can);
}

void UpgradeScene::OnCLickBtnUpgrade() {
    if (selectedCategory >= KINDS) selectedCategory = KINDS - 1;
    if (!IsUnlocked(selectedCategory)) return;
    auto& tree = Tree(selectedTab);
    if (size_t(selectedCategory) >= tree.size()) return;
    Data::Upgrade& kind = tree[size_t(selectedCategory)];
    // The price follows the kind's level, not selectedItem: at level 2 the cost of item 2 is
    // charged whichever cell is selected. A missing price of -1 is refused by the test below.
    const int cost = CostOf(selectedCategory, kind.Level);
    if (cost < 1) {
        Log::Warning("Star Invalid!");
        return;
    }
    // The button is enabled only for an affordable next item; a call past that is refused here
    // too, so that a remaining count never goes below zero.
    if (RemainingStars() < cost) {
        Log::Warning("[Upgrade] Not enough stars for the next item");
        return;
    }
    Money& money = BaseUser::Instance().MoneyData();
    // Stars are taken and the level raised before SetData, so the redraw sees both. With 7 free
    // stars and a cost of 3 at level 2, the player ends with 4 stars at level 3.
    if (selectedTab == 0) money.SetStarUpgrade(money.StarUpgrade() - cost);
    else if (selectedTab == 1) money.SetNightmareStarUpgrade(money.NightmareStarUpgrade() - cost);
    else money.SetHellStarUpgrade(money.HellStarUpgrade() - cost);
    ++kind.Level;
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), kTabs[selectedTab].purchaseEvent, cost);
    BaseUser::Instance().InfoData().AddStackSaveData();
    money.AddStackSaveData();
    SetData();
    ++countClick;
}

// Clears every kind of the selected tab, not just the selected one; the other two trees keep their
// levels.
void UpgradeScene::OnClickBtnReset() {
    for (auto& u : Tree(selectedTab)) u.Level = 0;
    Money& money = BaseUser::Instance().MoneyData();
    // No star count is written here: the refund is left to RefreshData, so it has to come after
    // the levels are set to zero and before SetData shows the counts.
    money.RefreshData();
    BaseUser::Instance().InfoData().AddStackSaveData();
    money.AddStackSaveData();
    SetData();
    ++countClick;
}

// Pays with crystals, not stars, and leaves the kind's level alone. The tower tab has no unlock,
// so it stops at the log line.
void UpgradeScene::OnClickBtnUnlock() {
    const TabSpec& spec = kTabs[selectedTab];
    if (!spec.hasUnlock) {
        Log::Info("[Upgrade] Not implement");
        return;
    }
    const int price = UnlockPrice(selectedCategory);
    Money& money = BaseUser::Instance().MoneyData();
    // Holding exactly the price is enough: 50 crystals for a price of 50 leave 0. With fewer,
    // nothing is changed, and the shop opens only if the player says yes.
    if (money.Crystal() < float(price)) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_crystal"), [](bool yes) {
            if (yes) SceneUtils::GoToShop(1);
        });
        return;
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::PURCHASE);
    std::vector<bool>* flags = Flags(selectedTab);
    if (flags && size_t(selectedCategory) < flags->size()) (*flags)[size_t(selectedCategory)] = true;
    money.SetCrystal(money.Crystal() - float(price));
    money.AddStackSaveData();
    BaseUser::Instance().InfoData().AddStackSaveData();
    Log::Info(std::string("[Reward] Spent ") + std::to_string(price) + " crystals, source " + spec.unlockSource);
    SetData();
}

void UpgradeScene::OnClickBtnInfo() {
    PopUpUtils::ShowNotifyRequireLargePopup(LocalizeUtils::GetText("popup/title_require"),
                                            LocalizeUtils::GetText("upgrade/upgrade_rule"));
}
