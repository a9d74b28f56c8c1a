/*
 * Runs the upgrade grid shared by three trees, one row per kind and one column per item. The base
 * panel holds the logic, while the trees supply the levels, unlock flags, star counters, pictures
 * and texts through virtual methods. Build makes the widgets, and SetData then paints them and
 * selects an item again. A selected toggle reports through its callback to OnClickUpgradeItem,
 * which fills the scene's detail area. One level per kind tells what is bought: items below it are
 * owned and the item at it is next. OnClickUpgrade pays in stars and raises that level,
 * OnClickUnlock opens a locked kind for crystals.
 */
#include "meta/heroroom/upgrades/UpgradePanels.h"

#include "data/hub/BaseData.h"
#include "data/items/ItemType.h"
#include "data/items/PowerUpItemData.h"
#include "data/upgrades/TowerUpgradeData.h"
#include "data/upgrades/UpgradeItemData.h"
#include "data/upgrades/UpgradeStarPurpleData.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "meta/heroroom/upgrades/UpgradeScene.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/BaseItem.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
constexpr float kCell = 84;       // an item's picture
constexpr float kColumn = 104;    // from one item to the next
constexpr float kRow = 104;       // from one kind to the next
// Item i of kind c sits at x = -350 + 104 x i and y = 196 - 104 x c, so item 2 of kind 1 is at
// (-142, 92).
constexpr float kFirstItemX = -350, kFirstRowY = 196, kHeadX = -540;
// The row panel behind a kind: from the head to the last item.
constexpr float kRowX = -242, kRowWidth = 735;
const engine::Color kBoughtMark{0.3f, 0.85f, 0.35f, 1};

Info& InfoRec() { return BaseUser::Instance().InfoData(); }
Money& MoneyRec() { return BaseUser::Instance().MoneyData(); }

void SetShown(engine::Ref<Object>& o, bool on) {
    if (auto* x = o.Get()) x->SetActive(on);
}
} // namespace

// ---- UpgradeItemUI ----

UpgradeItemUI* UpgradeItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                     const std::string& picture, const std::string& star) {
    // The frame, which is the toggle; the highlight under the picture while selected.
    Object* o = ScreenWidgets::Panel(parent, name, {kCell + 8, kCell + 8}, position, {0.16f, 0.13f, 0.1f, 1});
    auto* toggle = o->AddComponent<engine::ui::Toggle>();
    // The glow is made before the picture and so lies under it. It is 92 wide against the
    // picture's 78, which leaves a 7 wide rim at each side.
    auto* glow = ScreenWidgets::Image(o, "HighLight", {kCell + 8, kCell + 8}, {0, 0}, {1.0f, 0.82f, 0.3f, 1});
    glow->SetRaycastTarget(false);
    toggle->SetGraphic(glow);
    auto* pic = ScreenWidgets::Image(o, "Img", {kCell - 6, kCell - 6}, {0, 4}, {1, 1, 1, 1});
    pic->SetSprite(picture);
    pic->SetRaycastTarget(false);
    toggle->SetTargetGraphic(pic);
    // The cost badge along the foot: the tree's star and the number.
    auto* badge = ScreenWidgets::Image(o, "StarGo", {kCell + 4, 26}, {0, -kCell / 2 + 4}, {0.05f, 0.05f, 0.08f, 0.85f});
    badge->SetRaycastTarget(false);
    auto* starImg = ScreenWidgets::Image(badge->gameObject(), "ImgStar", {22, 22}, {-24, 0}, UpgradePanel::StarTint(star));
    starImg->SetSprite(star);
    starImg->SetRaycastTarget(false);
    auto* cost = ScreenWidgets::Label(badge->gameObject(), "LbStar", "", {50, 24}, {12, 0}, 18);
    cost->SetRaycastTarget(false);
    // The bought mark: a tick in the top right corner.
    auto* tick = ScreenWidgets::Image(o, "UnlockGo", {26, 26}, {kCell / 2 - 8, kCell / 2 - 8}, kBoughtMark);
    tick->SetSprite(UiSkin::SelectedIcon());
    tick->SetRaycastTarget(false);
    auto* ui = o->AddComponent<UpgradeItemUI>();
    ui->starGo = badge;
    ui->imgStar = starImg;
    ui->lbStar = cost;
    ui->img = pic;
    ui->highLightAnimation = glow->gameObject();
    ui->unlockGo = tick->gameObject();
    return ui;
}

// Here level is the kind's level, or -1 for a locked kind. With level 2, items 0 and 1 are bought,
// item 2 is in colour if remainingStars covers its cost, and item 3 onward is grey.
void UpgradeItemUI::SetData(int category, int item, int level, int cost, int remainingStars, Callback cb,
                            engine::ui::ToggleGroup* group) {
    if (auto* t = toggle.Get(); t && group && t->group() != group) t->SetGroup(group);
    callback = std::move(cb);
    index = category;
    indexItem = item;
    // A negative cost means that no price was found, and shows as a dash.
    if (auto* t = lbStar.Get()) t->SetText(cost >= 0 ? std::to_string(cost) : "-");
    const bool bought = level >= 0 && item < level;
    // The cost badge and the tick exclude each other: a bought item shows the tick, any other its
    // price.
    if (auto* b = starGo.Get()) b->gameObject()->SetActive(!bought);
    SetShown(unlockGo, bought);
    if (bought) {
        SetGrey(false);
        return;
    }
    // Being next in line is not enough: the price must also be known and affordable. A cost of 3
    // with 3 stars left passes.
    const bool next = level >= 0 && item == level && cost >= 0 && remainingStars >= cost;
    SetGrey(!next);
}

void UpgradeItemUI::SetGrey(bool grey) {
    const std::string material = grey ? matGray : "";
    // Grey and a little dimmed, so the one item that can be bought now stands out.
    if (auto* i = img.Get()) {
        i->SetMaterial(material);
        i->SetColor(grey ? engine::Color{0.7f, 0.7f, 0.7f, 1} : engine::Color{1, 1, 1, 1});
    }
    if (auto* i = imgStar.Get()) i->SetMaterial(material);
    if (auto* i = starGo.Get()) i->SetMaterial(material);
    if (auto* t = lbStar.Get()) t->SetColor(grey ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color{1, 1, 1, 1});
}

void UpgradeItemUI::Lock() {
    if (auto* b = starGo.Get()) b->gameObject()->SetActive(true);
    SetShown(unlockGo, false);
    SetGrey(true);
}

// Reads back the material that SetGrey put on the picture, so the picture's material should be
// changed through SetGrey.
bool UpgradeItemUI::IsGrey() const {
    const auto* i = img.Get();
    return i && i->material() == matGray;
}

bool UpgradeItemUI::IsBought() const {
    const Object* o = unlockGo.Get();
    return o && o->activeSelf();
}

void UpgradeItemUI::OnValueChanged(bool isSelect) {
    // Switching within a group also tells the item that goes off. Leaving here keeps that one from
    // playing its highlight or reporting a choice.
    if (!isSelect) return;
    BaseToggleUI::OnValueChanged(isSelect);
    PlayHighlight();
    if (callback) callback(index, indexItem, img.Get() ? img->sprite() : std::string());
}

// Selects from code, without sound or animation, yet still runs the callback so that the detail
// area is filled.
void UpgradeItemUI::Select() {
    const bool sound = IsSound, anim = IsAnimation;
    IsSound = false;
    IsAnimation = false;
    if (auto* t = toggle.Get()) {
        // Setting a toggle that is already on brings no change event, so the handler is called
        // directly. This is the usual case when SetData repaints the item that was selected
        // before.
        if (t->isOn()) OnValueChanged(true);
        else t->SetIsOn(true);
    }
    // The earlier values go back, not plain true, so an item that was set to be silent stays
    // silent.
    IsSound = sound;
    IsAnimation = anim;
}

void UpgradeItemUI::PlayHighlight() {
    Object* glow = highLightAnimation.Get();
    if (!glow) return;
    // A second tap can come while the punch still runs. Without the kill and the reset to scale 1,
    // the new punch would start from a half-way size.
    engine::Tweens::Kill(glow);
    glow->SetLocalScale({1, 1});
    engine::Tweens::PunchScale(glow, {0.12f, 0.12f}, 0.35f, 4, 0.5f);
}

// ---- UpgradePanel ----

engine::Color UpgradePanel::StarTint(const std::string& starSprite) {
    // The purple tree's star is the laurel in violet, as on the map's challenge stars.
    return starSprite == "Upgrades/star_purple" ? engine::Color{0.8f, 0.45f, 1.0f, 1} : engine::Color{1, 1, 1, 1};
}

// Meant to run once per panel and before SetData: items_ and locks_ are appended to, and lookups
// rely on their order.
void UpgradePanel::Build(UpgradeScene* scene, engine::ui::ToggleGroup* group) {
    upgradeScene = scene;
    Object* o = gameObject();
    engine::Ref<UpgradePanel> self(this);
    for (int c = 0; c < KINDS; ++c) {
        const float y = kFirstRowY - kRow * float(c);
        // The head of the row: the kind's picture and name.
        Object* row = ScreenWidgets::Panel(o, "Row" + std::to_string(c), {kRowWidth, kRow - 6}, {kRowX, y}, {0.1f, 0.09f, 0.08f, 0.7f});
        // Children of the row are placed from the row's centre, so the head's panel position is
        // converted: -540 - (-242) = -298.
        auto* head = ScreenWidgets::Image(row, "KindImg", {64, 64}, {kHeadX - kRowX, 8}, {1, 1, 1, 1});
        head->SetSprite(KindSprite(c));
        head->SetRaycastTarget(false);
        auto* name = ScreenWidgets::Label(row, "KindLb", LocalizeUtils::GetText(KindKey(c)), {150, 28}, {kHeadX - kRowX, -36}, 18);
        name->SetRaycastTarget(false);
        for (int i = 0; i < ITEMS; ++i) {
            // Items hang on the panel itself, not on the row, so they use panel coordinates. They
            // are stored row by row, which is the order Item counts in.
            auto* item = UpgradeItemUI::Create(o, "Item_" + std::to_string(c) + "_" + std::to_string(i),
                                               {kFirstItemX + kColumn * float(i), y}, ItemSprite(c, i), StarSprite());
            if (auto* t = item->toggle.Get()) t->SetGroup(group);
            items_.emplace_back(item);
        }
        // A tree without unlock flags gets no lock marks. With flags there is one per row, so the
        // index in locks_ is the kind.
        if (Flags()) {
            auto* lock = ScreenWidgets::Image(row, "Lock_" + std::to_string(c), {40, 40}, {kHeadX - kRowX + 40, 30}, {1, 1, 1, 1});
            lock->SetSprite(UiSkin::LockIcon());
            lock->SetRaycastTarget(false);
            locks_.emplace_back(lock);
        }
    }
}

UpgradeItemUI* UpgradePanel::Item(int category, int item) const {
    const size_t n = size_t(category * ITEMS + item);
    // The check against ITEMS matters although the list size is checked too: item ITEMS of kind 0
    // would otherwise land on item 0 of kind 1. Null comes back for a pair outside the grid or a
    // widget that is gone.
    return category >= 0 && item >= 0 && item < ITEMS && n < items_.size() ? items_[n].Get() : nullptr;
}

bool UpgradePanel::IsUnlocked(int category) const {
    const std::vector<bool>* flags = Flags();
    // No flag list means that the tree has no locks at all, whereas a kind beyond the end of an
    // existing list counts as locked.
    if (!flags) return true;
    return category >= 0 && size_t(category) < flags->size() && (*flags)[size_t(category)];
}

// Keeps two cases apart: -1 is a locked kind, 0 an open kind with nothing bought. An open kind
// missing from the tree also gives 0.
int UpgradePanel::LevelOf(int category) const {
    if (!IsUnlocked(category)) return -1;
    auto& tree = Tree();
    return category >= 0 && size_t(category) < tree.size() ? tree[size_t(category)].Level : 0;
}

int UpgradePanel::CostOf(int category, int item) const {
    auto& data = BaseData::Instance();
    // The table and the row range are checked before the read, and -1 stands for no price. Callers
    // test for it, since 0 would pass as a real cost.
    if (!data.HasLocalData(CostTable()) || category < 0 || category >= data.GetNumberFromMap(CostTable())) return -1;
    auto row = data.GetLocalData<UpgradeItemData>(CostTable(), category);
    return row ? row->GetStarFromIndex(item) : -1;
}

// Gives 0 when the tree has no flags, the price table is not loaded or the kind lies outside it.
int UpgradePanel::UnlockPrice(int category) const {
    auto& data = BaseData::Instance();
    if (!Flags() || !data.HasLocalData(UnlockPriceTable()) || category < 0 ||
        category >= data.GetNumberFromMap(UnlockPriceTable()))
        return 0;
    return data.GetLocalData<int>(UnlockPriceTable(), category);
}

bool UpgradePanel::IsUpgradeAtLeastOne() const {
    for (auto& u : Tree())
        if (u.Level > 0) return true;
    return false;
}

// Brings the scene's star count, unlock area and reset button, and the panel's lock marks, in line
// with the record. It goes by selectedCategory, so that must be set before the call.
void UpgradePanel::CheckUnlock() {
    UpgradeScene* scene = upgradeScene.Get();
    if (!scene) return;
    scene->UpdateShowStar();
    if (IsUnlocked(selectedCategory)) {
        scene->HideUnlock();
        // Reset clears the whole tree, so its button depends on a level in any kind, not just the
        // selected one.
        if (auto* b = scene->btnReset.Get()) SceneUtils::SetStateButton(b, IsUpgradeAtLeastOne());
    } else {
        scene->ShowUnlock(UnlockPrice(selectedCategory));
    }
    for (size_t k = 0; k < locks_.size(); ++k)
        if (auto* l = locks_[k].Get()) l->gameObject()->SetActive(!IsUnlocked(int(k)));
}

// Repaints the whole panel from the record. The final Select must come after the loop, because it
// runs the callback that the loop has just handed out.
void UpgradePanel::SetData() {
    CheckUnlock();
    UpgradeScene* scene = upgradeScene.Get();
    engine::ui::ToggleGroup* group = scene ? scene->toggleGroup.Get() : nullptr;
    // The callbacks hold this reference instead of a bare pointer, so a toggle event that comes
    // after the panel is gone does nothing.
    engine::Ref<UpgradePanel> self(this);
    // Read once, so all items are judged against the same star count.
    const int remaining = RemainingStars();
    for (int c = 0; c < KINDS; ++c)
        for (int i = 0; i < ITEMS; ++i)
            if (UpgradeItemUI* item = Item(c, i)) {
                item->SetData(c, i, LevelOf(c), CostOf(c, i), remaining,
                              [self](int index, int indexItem, const std::string& sprite) {
                                  if (auto* p = self.Get()) p->OnClickUpgradeItem(index, indexItem, sprite);
                              },
                              group);
                if (LevelOf(c) < 0) item->Lock();
            }
    // Selecting leads to OnClickUpgradeItem, which refreshes the detail area and the upgrade
    // button, so a caller of SetData need not do that itself.
    if (UpgradeItemUI* item = Item(selectedCategory, selectedItem)) item->Select();
}

void UpgradePanel::OnClickUpgradeItem(int c, int i, const std::string& sprite) {
    if (c < 0 || c >= KINDS || i < 0 || i >= ITEMS) return;
    // The selection is stored before CheckUnlock, which reads it to choose between the reset
    // button and the unlock price.
    selectedCategory = c;
    selectedItem = i;
    CheckUnlock();
    UpgradeScene* scene = upgradeScene.Get();
    if (!scene) return;
    // Name and description share this ending: kind 1, item 2 gives "1_2", so the name key is the
    // tree's prefix followed by "upgrade_name_1_2".
    const std::string suffix = std::to_string(c) + "_" + std::to_string(i);
    const int cost = CostOf(c, i);
    if (cost >= 0) {
        if (auto* im = scene->upgradeIcon.Get()) im->SetSprite(sprite);
        if (auto* t = scene->upgradeStarLb.Get()) t->SetText(std::to_string(cost));
    }
    if (auto* t = scene->upgradeNameLb.Get()) t->SetText(LocalizeUtils::GetText(std::string(TextPrefix()) + "upgrade_name_" + suffix));
    if (auto* t = scene->upgradeDetailLb.Get())
        t->SetText(Description(c, i, LocalizeUtils::GetText(std::string(TextPrefix()) + "upgrade_description_" + suffix)));
    const int level = LevelOf(c);
    // Two separate answers: colours says whether the icon is shown in colour, can whether the
    // button works. With level 2, item 1 is in colour but cannot be bought again, item 2 gets both
    // if the stars suffice, and item 3 gets neither.
    bool can = false, colours = false;
    if (level >= 0 && i < level) {
        colours = true;
    } else if (cost >= 0 && level >= 0 && i == level && RemainingStars() >= cost) {
        colours = true;
        can = true;
    }
    if (auto* im = scene->upgradeIcon.Get()) im->SetMaterial(colours ? "" : scene->matGray);
    if (auto* b = scene->btnUpgrade.Get()) SceneUtils::SetStateButton(b, can);
}

// Buys the next item of the selected kind, whichever item was tapped. The two agree when the
// button is enabled, because OnClickUpgradeItem allows it just for the item at the kind's level.
void UpgradePanel::OnClickUpgrade() {
    if (selectedCategory >= KINDS) selectedCategory = KINDS - 1;
    if (!IsUnlocked(selectedCategory)) return;
    auto& tree = Tree();
    if (selectedCategory < 0 || size_t(selectedCategory) >= tree.size()) return;
    // A reference into the player's record, so raising Level below changes the record itself.
    Data::Upgrade& kind = tree[size_t(selectedCategory)];
    const int cost = CostOf(selectedCategory, kind.Level);
    // Catches both the -1 of a missing price and a price of 0.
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
    SpendStars(cost);
    ++kind.Level;
    // Posted after the stars and the level have changed, so listeners read the new state. Nothing
    // is repainted here.
    EventDispatcherExtension::PostEvent(EventDispatcher::Sender(this), PurchaseEvent(), cost);
}

void UpgradePanel::OnClickReset() {
    // Every kind of this tree goes back to level 0, not only the selected one. The other trees
    // keep their levels.
    for (auto& u : Tree()) u.Level = 0;
    MoneyRec().RefreshData();
}

void UpgradePanel::OnClickUnlock() {
    const int price = UnlockPrice(selectedCategory);
    Money& money = MoneyRec();
    // A balance equal to the price is enough: 100 crystals pay a price of 100. With less, the
    // popup offers the shop and the method ends with nothing changed.
    if (money.Crystal() < float(price)) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_crystal"), [](bool yes) {
            if (yes) SceneUtils::GoToShop(1);
        });
        return;
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlayUISound(UI_SOUND::PURCHASE);
    // The flag is set before the spend and the save call below, so the record already holds the
    // unlocked kind when they run.
    if (std::vector<bool>* flags = Flags(); flags && selectedCategory >= 0 && size_t(selectedCategory) < flags->size())
        (*flags)[size_t(selectedCategory)] = true;
    // The crystals go through the reward road, which saves the balance and reports the spend.
    const Data::BaseItem spend(0, -price, int(ItemType::Crystal));
    // The spend is a reward with a negative amount: a price of 50 is handed over as -50 crystals.
    RewardUtils::AddData(spend, true, UnlockSource(), "", false);
    if (HudTextManager* hud = HudTextManager::Instance())
        hud->ShowGiftText(LocalizeUtils::GetText("worldmap/unlock") + " " + LocalizeUtils::GetText("default/success"),
                          {0, 0}, 150, 1);
    InfoRec().AddStackSaveData();
    // The kind's level is no longer -1, so this repaint shows its items by their prices and hides
    // the scene's unlock area.
    SetData();
}

// The plain case returns the localized text as it is; a tree that has values to put into the text
// overrides this.
std::string UpgradePanel::Description(int, int, const std::string& format) const { return format; }

// ---- the tower tree ----

std::vector<Data::Upgrade>& UpgradeTowerPanel::Tree() const { return InfoRec().TowerUpgrades; }
int UpgradeTowerPanel::RemainingStars() const { return MoneyRec().StarUpgrade(); }
int UpgradeTowerPanel::TotalStars() const { return MoneyRec().Star(); }
// Only the spendable counter goes down. The total of TotalStars is a separate value and stays, so
// the two can be shown side by side.
void UpgradeTowerPanel::SpendStars(int cost) { MoneyRec().SetStarUpgrade(MoneyRec().StarUpgrade() - cost); }
std::string UpgradeTowerPanel::StarSprite() const { return "Upgrades/star_silver"; }
std::string UpgradeTowerPanel::ItemSprite(int c, int i) const {
    return "Upgrades/tower_" + std::to_string(c) + "_" + std::to_string(i);
}
std::string UpgradeTowerPanel::KindSprite(int c) const { return PathUtils::GuideTowerIcon(c, 0); }
std::string UpgradeTowerPanel::KindKey(int c) const { return "upgrade/kind_" + std::to_string(c); }
std::string UpgradeTowerPanel::Description(int c, int i, const std::string& format) const {
    // The row number is cast straight to the enum, so the rows must keep the enum's numeric order.
    // Without a record the text is shown unfilled.
    auto rec = BaseData::Instance().GetTowerUpgradeData(static_cast<UpgradeType>(c));
    return rec ? rec->GetDescription(i, format) : format;
}
void UpgradeTowerPanel::OnClickUnlock() { Log::Info("[Upgrade] Not implement"); }

// ---- the power-up tree ----

std::vector<Data::Upgrade>& UpgradePowerUpPanel::Tree() const { return InfoRec().PowerUpUpgrades; }
// Hands out the address of the record's own list, so the flag set in OnClickUnlock lands in the
// player's data and not in a copy.
std::vector<bool>* UpgradePowerUpPanel::Flags() const { return &InfoRec().unlockPowerUpUpgrade; }
int UpgradePowerUpPanel::RemainingStars() const { return MoneyRec().NightmareStarUpgrade(); }
int UpgradePowerUpPanel::TotalStars() const { return MoneyRec().NightmareStar(); }
void UpgradePowerUpPanel::SpendStars(int cost) {
    MoneyRec().SetNightmareStarUpgrade(MoneyRec().NightmareStarUpgrade() - cost);
}
std::string UpgradePowerUpPanel::StarSprite() const { return "Upgrades/star_gold"; }
std::string UpgradePowerUpPanel::ItemSprite(int c, int i) const {
    return "Upgrades/power_" + std::to_string(c) + "_" + std::to_string(i);
}
// This tree has no separate pictures for its kinds: the head of a row reuses the picture of the
// row's first item.
std::string UpgradePowerUpPanel::KindSprite(int c) const { return ItemSprite(c, 0); }
std::string UpgradePowerUpPanel::KindKey(int c) const { return "power_up_upgrade/kind_" + std::to_string(c); }
std::string UpgradePowerUpPanel::Description(int c, int i, const std::string& format) const {
    // The record is looked up by kind and item, and the shared rules then fill the text from it.
    auto rec = BaseData::Instance().GetPowerUpUpgradeData(static_cast<PowerType>(c), i);
    return rec ? PowerUpUpgradeRules::GetDescription(*rec, i, format) : format;
}

// ---- the purple tree ----

std::vector<Data::Upgrade>& UpgradeTowerPurplePanel::Tree() const { return InfoRec().TowerUpgradesStarPurple; }
std::vector<bool>* UpgradeTowerPurplePanel::Flags() const { return &InfoRec().UnlockTowerUpgradeStarPurple; }
int UpgradeTowerPurplePanel::RemainingStars() const { return MoneyRec().HellStarUpgrade(); }
int UpgradeTowerPurplePanel::TotalStars() const { return MoneyRec().HellStar(); }
// Each tree pays from its own counter, so buying here leaves the stars of the other two trees
// untouched.
void UpgradeTowerPurplePanel::SpendStars(int cost) { MoneyRec().SetHellStarUpgrade(MoneyRec().HellStarUpgrade() - cost); }
std::string UpgradeTowerPurplePanel::StarSprite() const { return "Upgrades/star_purple"; }
std::string UpgradeTowerPurplePanel::ItemSprite(int c, int i) const {
    return "Upgrades/purple_" + std::to_string(c) + "_" + std::to_string(i);
}
std::string UpgradeTowerPurplePanel::KindSprite(int c) const { return PathUtils::GuideTowerIcon(c, 5); }
// Same keys as in the tower tree, so both trees share one set of kind names.
std::string UpgradeTowerPurplePanel::KindKey(int c) const { return "upgrade/kind_" + std::to_string(c); }
std::string UpgradeTowerPurplePanel::Description(int c, int i, const std::string& format) const {
    // Unlike the tower tree, which asks for a record by kind alone, this lookup also passes the
    // item.
    auto rec = BaseData::Instance().GetTowerUpgradeData(static_cast<UpgradeType>(c), i);
    return rec ? rec->GetDescription(i, format) : format;
}
