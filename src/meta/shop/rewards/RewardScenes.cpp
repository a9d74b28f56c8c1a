/*
 * Builds the reward cell, the gift popup and the choose-items popup in code, fills them from
 * type-erased data and registers the popups under their scene names. Each popup makes its widgets
 * once in Awake; OnSet then loads new data into them, and handlers test each widget handle before
 * use. The gift popup turns every accepted payload into one gift list and shows a merged copy of
 * it. The choose-items popup keeps its picks by slot number, redraws after each change and reports
 * them only when it is hidden after a claim.
 */
#include "meta/shop/rewards/RewardScenes.h"

#include <cstdlib>

#include "data/hub/PathImageUtils.h"
#include "data/items/BaseItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "engine/ui/ScrollRect.h"
#include "meta/shop/rewards/CompensationScenes.h"
#include "meta/shop/rewards/ItemPictures.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/BaseItem.h"

using engine::Object;

namespace {

// The position in the table is the hero id, so the order must not change. Ids 0 to 12 give a name;
// any other id is shown as its number, so 13 reads "13".
std::string HeroName(int id) {
    static const char* names[] = {"Ziri", "Roroz", "Zedad", "Zevire", "Zelos", "Dorov", "Thraldin",
                                  "Doda", "Vuravodo", "Ruve", "Elowyn", "Duvozev", "Zerovor"};
    return id >= 0 && id < 13 ? names[id] : std::to_string(id);
}

std::string T(std::string_view key) { return LocalizeUtils::GetText(key); }

} // namespace

// ---- reward cell ----

RewardItemUI* RewardItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, bool withDescription) {
    Object* cell = ScreenWidgets::Panel(parent, name, {150, 170}, position, {0.15f, 0.13f, 0.1f, 0.9f});
    auto* ui = cell->AddComponent<RewardItemUI>();
    ui->image = ScreenWidgets::Image(cell, "Icon", {110, 110}, {0, 20}, {1, 1, 1, 1});
    ui->lbQuantity = ScreenWidgets::Label(cell, "Quantity", "", {140, 40}, {0, -60}, 24);
    // The description label lies over the same area as the icon and quantity. Without the flag its
    // handle stays empty, and DisplayReward then uses the icon for every kind.
    if (withDescription) ui->description = ScreenWidgets::Label(cell, "Description", "", {140, 150}, {0, 0}, 18);
    return ui;
}

// Gives a line of text for kinds that are explained in words. An empty result is a signal to
// DisplayReward to show the icon and quantity instead, so a new kind without a case here falls
// back to its icon.
std::string RewardItemUI::DescriptionText(ItemType t, int id, int q) {
    const std::string n = std::to_string(q);
    switch (t) {
    case ItemType::SaleBundle: return T("reward/unlock_bundle") + " " + std::to_string(id);
    case ItemType::CrystalMineLevel: return T("reward/level_up_crystal_mine_to") + " " + n;
    case ItemType::UpLevelHero: return T("reawrd/level_up") + " " + HeroName(id);
    case ItemType::Hero: return T("reward/unlock") + " " + HeroName(id);
    case ItemType::UnlockEncylopedia: return T("reward/unlock_encyclopedia");
    case ItemType::Rune: return LocalizeUtils::GetFormattedText("reward/add_rune_format", q);
    case ItemType::TournamentEnergy: return LocalizeUtils::GetFormattedText("reward/add_energy_format", q);
    // Map ids count from zero while players see them from one: id 4 reads as map 5.
    case ItemType::UnlockMap: return T("reward/unlock_map") + " " + std::to_string(id + 1);
    case ItemType::UnlockMapTo: return T("reward/unlock_to_map") + " " + std::to_string(id + 1);
    case ItemType::RuneResetTimeFree: return T("reward/reset_free_rune");
    case ItemType::RuneClearAll: return T("reward/clear_all_rune");
    case ItemType::Invest: return T("reward/unlock_zedad's_gift");
    case ItemType::Vip: return T("reward/unlock_vip") + " " + n;
    case ItemType::ResetNewDay: return T("reward/reset_new_day");
    case ItemType::CrystalMineStorage: return T("reward/fill_crystal_mine") + " " + n;
    case ItemType::ResetBackupRestore: return T("reward/reset_backup_restore_limit");
    case ItemType::ClearData: return T("reward/clear_data");
    case ItemType::UnlockTowerPurple: return T("reward/unlock_tower");
    case ItemType::UnlockLog: return "unlock log";
    default: return {};
    }
}

// Icon and quantity are shown together, and the description is shown only when they are not. Each
// part is tested since the description is optional.
void RewardItemUI::DisplayRewardWithQuantity(bool isDisplay) {
    if (auto* i = image.Get()) i->gameObject()->SetActive(isDisplay);
    if (auto* q = lbQuantity.Get()) q->gameObject()->SetActive(isDisplay);
    if (auto* d = description.Get()) d->gameObject()->SetActive(!isDisplay);
}

void RewardItemUI::DisplayReward(ItemType itemType, int id, int quantity) {
    // The text is asked for only when the label exists, so a non-empty line also proves that the
    // label can be used below without another test.
    const std::string line = description.Get() ? DescriptionText(itemType, id, quantity) : std::string();
    if (!line.empty()) {
        DisplayRewardWithQuantity(false);
        description.Get()->SetText(line);
        return;
    }
    DisplayRewardWithQuantity(true);
    if (auto* i = image.Get()) {
        i->SetSprite(ItemPictures::Icon(itemType, id));
    }
    // The sign is dropped for display: a quantity of -50 shows as "50".
    if (auto* q = lbQuantity.Get()) q->SetText(std::to_string(std::abs(quantity)));
}

// A single row shows itself. Any other count, including an empty list, shows the unknown-item
// picture with the number 1, whatever the rows hold.
void RewardItemUI::SetData(const std::vector<LocalData::GiftItem>& rows) {
    if (rows.size() == 1) {
        DisplayReward(rows.front());
        return;
    }
    DisplayRewardWithQuantity(true);
    if (auto* i = image.Get()) i->SetSprite("SpentsIcons/power_item_unknown");
    if (auto* q = lbQuantity.Get()) q->SetText("1");
}

// ---- gift popup ----

void RewardGiftPopupScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {900, 560});
    titleLb = ScreenWidgets::Label(panel, "Title", "", {820, 60}, {0, 235}, 34);
    descriptionLb = ScreenWidgets::Label(panel, "Description", "", {820, 50}, {0, 180}, 24);
    // Every merged entry, in rows that scroll when they are more than the panel holds.
    Object* viewport = Object::Create("Scroll", panel);
    // The viewport is a fixed 840 by 340 window that clips the list; only the list inside it
    // grows.
    engine::ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {840, 340});
    viewport->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.01f});
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ui::MovementType::Clamped);
    Object* list = Object::Create("ListItemViewUI", viewport);
    // Anchors and pivot sit on the top edge, so when the list grows taller it extends downward and
    // the first row stays at the top of the viewport.
    engine::ui::RectTransform::Of(list)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {840, 340});
    scroll->SetContent(engine::ui::RectTransform::Of(list));
    scroll->SetViewport(engine::ui::RectTransform::Of(viewport));
    scrollView = scroll;
    auto* items = list->AddComponent<ListItemViewUI>();
    // The spacings are distances between cell centres: cells of 150 at 165 leave a gap of 15
    // across, and rows at 170 leave 20 between them.
    items->itemSize = {150, 150};
    items->spacing = 165;
    items->columns = COLUMNS;
    items->rowSpacing = 170;
    listItemViewUI = items;
    auto* ok = ScreenWidgets::Button(panel, "BtnOk", T("button/btnok"), {220, 70}, {0, -235});
    btnOk = ok;
    ScreenWidgets::OnClick(ok, this, &RewardGiftPopupScene::OnClickClose);
    // Built at x 130 to mirror the OK button's -130 in the two-button layout, and hidden until
    // OnSet is called with the video option.
    btnWatchAds = ScreenWidgets::Button(panel, "BtnWatchAds", T("button/watch_video"), {220, 70}, {130, -235});
    ScreenWidgets::OnClick(btnWatchAds.Get(), this, &RewardGiftPopupScene::WatchAdsClick);
    titleRatio = ScreenWidgets::Label(btnWatchAds.Get()->gameObject(), "Ratio", "", {60, 40}, {90, 30}, 22);
    btnWatchAds.Get()->gameObject()->SetActive(false);
}

// Works out which type the payload holds and converts it to gifts. A pointer any_cast matches the
// exact type only and gives null otherwise, so a new payload type needs its own branch. An unknown
// or empty payload is logged, and the popup still loads with no items. Fields are cleared first so
// nothing from the last showing remains.
void RewardGiftPopupScene::Take(const std::any& data) {
    gifts.clear();
    details.clear();
    title.clear();
    if (const auto* g = std::any_cast<LocalData::GiftItem>(&data)) gifts.push_back(*g);
    else if (const auto* l = std::any_cast<LocalData::GiftList>(&data)) gifts = *l;
    else if (const auto* b = std::any_cast<Data::BaseItem>(&data)) gifts.emplace_back(b->Id, b->Quantity, b->Type);
    else if (const auto* bl = std::any_cast<std::vector<Data::BaseItem>>(&data))
        for (const auto& b2 : *bl) gifts.emplace_back(b2.Id, b2.Quantity, b2.Type);
    else if (const auto* r = std::any_cast<RewardItemData>(&data)) gifts.emplace_back(r->Id(), r->Quantity(), r->Type());
    else if (const auto* rd = std::any_cast<RewardGiftPopupData>(&data)) {
        gifts = rd->Gifts;
        details = rd->Details;
        title = rd->Title;
    } else {
        Log::Error(std::string("[Gift] not implement: ") + (data.has_value() ? data.type().name() : "null"));
    }
    // Only RewardGiftPopupData can bring its own texts; the defaults fill whichever of the two is
    // still empty.
    if (title.empty()) title = T("button/rewards");
    if (details.empty()) details = T("social/you_receive");
    LoadUI(gifts, details, title);
}

// With the video button shown, OK moves left to x -130; alone it returns to the centre.
void RewardGiftPopupScene::PlaceButtons(bool withVideo) {
    if (auto* b = btnOk.Get()) engine::ui::RectTransform::Of(b->gameObject())->SetAnchoredPosition({withVideo ? -130.0f : 0.0f, -235});
}

// Puts the popup into its plain form before loading, since the same instance may last have been
// shown with the video button.
void RewardGiftPopupScene::OnSet(const std::any& data) {
    ratioReward = 0;
    if (auto* b = btnWatchAds.Get()) b->gameObject()->SetActive(false);
    PlaceButtons(false);
    Take(data);
}

void RewardGiftPopupScene::OnSet(const std::any& data, bool isWatchAds, int ratio) {
    if (!isWatchAds) {
        OnSet(data);
        return;
    }
    // The ratio is kept for WatchAdsClick, which needs it after the popup has been filled.
    ratioReward = ratio;
    Take(data);
    if (auto* t = titleRatio.Get()) t->SetText(std::to_string(ratio));
    if (auto* b = btnWatchAds.Get()) b->gameObject()->SetActive(true);
    PlaceButtons(true);
}

// The merged list goes to shown and the widgets, while gifts keeps the entries as received;
// WatchAdsClick works from gifts, not from what is displayed.
void RewardGiftPopupScene::LoadUI(const LocalData::GiftList& list, const std::string& d, const std::string& t) {
    shown = RewardUtils::CompactGift(list);
    std::vector<std::any> views(shown.begin(), shown.end());
    if (auto* l = listItemViewUI.Get()) l->SetData(&views, {});
    // Done after the list is filled, because its height depends on the number of rows. The value 1
    // is the top of the scroll range.
    if (auto* s = scrollView.Get()) s->SetVerticalNormalizedPosition(1);
    if (auto* l = descriptionLb.Get()) l->SetText(d);
    if (auto* l = titleLb.Get()) l->SetText(t);
}

void RewardGiftPopupScene::WatchAdsClick() {
    // Copied before Close because OnDisable clears gifts and resets the ratio. Quantities are
    // multiplied by the ratio less one: ratio 3 turns 50 into 100, while ratio 2 or lower leaves
    // 50 as it is.
    LocalData::GiftList more = gifts;
    if (ratioReward > 2)
        for (auto& g : more) g.Quantity *= (ratioReward - 1);
    if (auto* b = btnWatchAds.Get()) b->gameObject()->SetActive(false);
    if (auto* m = NxSceneManager::Instance()) m->Close(true);
    if (EventDispatcher::Instance)
        EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(this), EventID::WATCH_ADS_CHECKIN, more);
}

void RewardGiftPopupScene::OnClickClose() {
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

// Empties the per-showing state, so anything needed after closing must be copied out beforehand.
void RewardGiftPopupScene::OnDisable() {
    details.clear();
    title.clear();
    ratioReward = 0;
    if (auto* b = btnWatchAds.Get()) b->gameObject()->SetActive(false);
    gifts.clear();
}

// ---- choose-items popup ----

void SelectedItemScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {1000, 620});
    selectedDescriptionLb = ScreenWidgets::Label(panel, "Description", "", {900, 50}, {0, 260}, 24);
    // A cell: its frame is the button; the item view inside it shows the item.
    auto cell = [](Object* parent, const std::string& name, engine::Vec2 at) {
        Object* frame = ScreenWidgets::Panel(parent, name, {140, 140}, at, {0.16f, 0.18f, 0.24f, 1});
        auto* b = frame->AddComponent<engine::ui::Button>();
        b->SetTargetGraphic(frame->GetComponent<engine::ui::Image>());
        auto* c = frame->AddComponent<SelectItemUI>();
        // The item view is 128 wide in a frame of 140, which leaves a visible border of 6 on each
        // side. The frame, not the view, carries the button.
        c->itemViewUI = ItemViewUI::Create(frame, "ItemView", {128, 128}, {0, 0})->gameObject();
        return c;
    };
    Object* slots = ScreenWidgets::Stretch(panel, "Slots");
    // All slot cells are made once, 180 apart from x -360, so slot 2 stands at 0. The limit in the
    // data decides how many of them can be filled.
    for (int i = 0; i < SLOT_CELLS; ++i) selectItemsUI.emplace_back(cell(slots, "Slot" + std::to_string(i), {-360.0f + 180.0f * float(i), 120}));
    Object* offer = ScreenWidgets::Stretch(panel, "Offer");
    for (int i = 0; i < OFFER_CELLS; ++i) itemsUI.emplace_back(cell(offer, "Item" + std::to_string(i), {-400.0f + 160.0f * float(i), -90}));
    auto* claim = ScreenWidgets::Button(panel, "BtnClaim", T("button/btnclaim"), {240, 70}, {0, -260});
    auto* state = claim->gameObject()->AddComponent<StateReceiveButtonUI>();
    state->nameLb = ScreenWidgets::LabelOf(claim->gameObject());
    buttonUI = state;
    ScreenWidgets::OnClick(claim, this, &SelectedItemScene::OnClickClaimBtn);
    auto* exit = ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {460, 270});
    ScreenWidgets::OnClick(exit, this, &SelectedItemScene::OnClickExitBtn);
    exit->gameObject()->AddComponent<ButtonExit>();
}

// A payload of another type leaves selectData empty; the draw calls then hide the offer, empty the
// slots and keep the claim condition false. Picks are cleared before drawing so that old ones
// don't reappear.
void SelectedItemScene::OnSet(const std::any& data) {
    selectData.reset();
    if (const auto* d = std::any_cast<SelectItemData>(&data)) selectData = *d;
    isClaim = false;
    itemsSelected.clear();
    DrawOffer();
    DrawSlots();
}

// Returns the lowest free slot: with a limit of 3 and slots 0 and 2 taken, it is 1. The limit is
// capped by the number of cells built, and -1 means full or no data.
int SelectedItemScene::GetEmptySlot() const {
    const int limit = std::min<int>(int(selectItemsUI.size()), selectData ? selectData->NumberLimit : 0);
    for (int k = 0; k < limit; ++k)
        if (!itemsSelected.count(k)) return k;
    return -1;
}

void SelectedItemScene::DrawSlots() {
    const int limit = selectData ? selectData->NumberLimit : 0;
    // The click callback holds a handle instead of a bare pointer and tests it on each click, so
    // it does nothing once the handle gives null.
    engine::Ref<SelectedItemScene> self(this);
    auto onSlot = [self](const std::any&, int k) {
        if (auto* s = self.Get()) s->OnClickSlot(k);
    };
    for (size_t k = 0; k < selectItemsUI.size(); ++k) {
        SelectItemUI* cell = selectItemsUI[k].Get();
        if (!cell) continue;
        auto it = itemsSelected.find(int(k));
        // A slot that is free or lies at or past the limit receives an empty value, which also
        // wipes what it showed before.
        cell->SetData(it != itemsSelected.end() && int(k) < limit ? it->second : std::any(), onSlot, int(k));
    }
    if (auto* l = selectedDescriptionLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("popup/selected_item_info", GetNumberItemsSelected(), limit));
    const std::string claim = T("button/btnclaim");
    // The first argument is true only when the number of picks equals the limit exactly, so 2 of 3
    // is not enough.
    if (auto* b = buttonUI.Get()) b->SetData(selectData && GetNumberItemsSelected() == limit, false, claim, claim, false);
}

void SelectedItemScene::DrawOffer() {
    const size_t n = selectData ? selectData->DataSelect.size() : 0;
    engine::Ref<SelectedItemScene> self(this);
    auto onOffer = [self](const std::any&, int i) {
        if (auto* s = self.Get()) s->OnClickOffer(i);
    };
    for (size_t i = 0; i < itemsUI.size(); ++i) {
        SelectItemUI* cell = itemsUI[i].Get();
        if (!cell) continue;
        // Cells beyond the offered items are hidden and get no new data, so a shorter offer
        // doesn't show items of the previous one.
        cell->gameObject()->SetActive(i < n);
        if (i < n) cell->SetData(selectData->DataSelect[i], onOffer, int(i));
    }
}

// Puts a copy of the offered item into the first free slot. The offer isn't used up, so the same
// item can be picked again into another slot; with no free slot the click is ignored.
void SelectedItemScene::OnClickOffer(int index) {
    if (!selectData || index < 0 || index >= int(selectData->DataSelect.size())) return;
    const int slot = GetEmptySlot();
    if (slot < 0) return;
    itemsSelected[slot] = selectData->DataSelect[size_t(index)];
    DrawSlots();
}

// Erasing leaves the other picks in their slots, and the next pick fills the gap. Clicking an
// empty slot changes nothing.
void SelectedItemScene::OnClickSlot(int index) {
    itemsSelected.erase(index);
    DrawSlots();
}

void SelectedItemScene::OnClickClaimBtn() {
    // Set before Close because OnHide reads this flag to tell a claim from a plain close.
    isClaim = true;
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

// Drops the picks and leaves isClaim false, so OnHide takes its clearing branch. This handler
// makes no Close call itself.
void SelectedItemScene::OnClickExitBtn() { itemsSelected.clear(); }

// Picks are delivered here and not in the claim handler, so the callback runs when the popup
// hides. It receives the chosen values without their slot numbers, and needs the claim flag, the
// data and a callback to be present; otherwise the picks are discarded.
void SelectedItemScene::OnHide() {
    if (isClaim && selectData && selectData->OnSelected) {
        std::vector<std::any> picked;
        for (const auto& [k, v] : itemsSelected) picked.push_back(v);
        selectData->OnSelected(picked);
    } else {
        itemsSelected.clear();
    }
}

namespace RewardScenes {
// Ties each scene name to its controller class. A new popup needs its own entry here; the
// compensation popup registers itself through its own function.
void Register() {
    NxApplication::RegisterController<RewardGiftPopupScene>(SceneNameConstants::REWARD_GIFT_POPUP);
    NxApplication::RegisterController<SelectedItemScene>(SceneNameConstants::SELECTED_ITEM_SCENE);
    RewardCompensationPopupScene::Register();
}
} // namespace RewardScenes
