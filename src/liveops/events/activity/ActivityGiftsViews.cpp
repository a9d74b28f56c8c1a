/*
 * Builds and fills the two lower views of the activity gifts' tab. The condition list turns each
 * quest it has a row for into a mark, a text and a progress bar. The gift panel takes the day's
 * gifts, merges a pair of like runes for display, picks a large picture for each and shows either
 * the claim button or the claimed mark. A click on the button checks the claim again, receives the
 * gifts, tells the owner through onReceive and then opens the popup. Each view is laid out once in
 * Create and refilled by SetData.
 */
#include "liveops/events/activity/ActivityGiftsViews.h"

#include <algorithm>

#include "data/gifts/GiftServices.h"
#include "data/items/ItemType.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/GameUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/events/quest/EventClaims.h"
#include "meta/quests/quest/BaseQuest.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;

// ---- Conditions ----

ActivityGiftsConditionItemUI* ActivityGiftsConditionItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                                                   float width) {
    Object* row = ScreenWidgets::Panel(parent, name, {width, 62}, position, {0.16f, 0.14f, 0.12f, 0.95f});
    auto* ui = row->AddComponent<ActivityGiftsConditionItemUI>();
    const float left = -width / 2;
    ScreenWidgets::Image(row, "CheckBox", {30, 30}, {left + 26, 0}, {0.08f, 0.08f, 0.08f, 1})->SetRaycastTarget(false);
    auto* done = ScreenWidgets::Image(row, "Complete", {24, 24}, {left + 26, 0}, {0.3f, 0.8f, 0.3f, 1});
    done->SetRaycastTarget(false);
    ui->completeGo = done->gameObject();
    ui->detailsLb = ScreenWidgets::Label(row, "Details", "", {width * 0.5f, 36}, {left + 52 + width * 0.25f, 0}, 20);
    // The bar takes 40% of the row and ends 24 units before its right edge. For a width of 860 it
    // is 344 wide, centred at 234, and runs from 62 to 406; the text to its left ends at 52.
    const float barX = width / 2 - width * 0.2f - 24, barW = width * 0.4f;
    ScreenWidgets::Image(row, "ProcessBack", {barW, 20}, {barX, 0}, {0.05f, 0.05f, 0.05f, 1});
    auto* fill = ScreenWidgets::Image(row, "Process", {barW, 20}, {barX, 0}, {0.85f, 0.62f, 0.2f, 1});
    // SetData shows progress through the fill amount, so the image must be of the filled type; it
    // starts empty.
    fill->SetType(engine::ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    ui->processImg = fill;
    ui->processLb = ScreenWidgets::Label(row, "ProcessText", "", {barW, 24}, {barX, 0}, 16);
    return ui;
}

// The number is capped but the bar's value is not: a count of 7 for a target of 5 reads "5/5" and
// passes 1.4 as the fill. A target of 0 gives an empty bar instead of a division by zero.
void ActivityGiftsConditionItemUI::SetData(const BaseQuest& quest) {
    const int count = quest.currentCount(), target = quest.Count();
    if (auto* c = completeGo.Get()) c->SetActive(quest.IsComplete());
    if (auto* d = detailsLb.Get()) d->SetText(EventHubText::Description(quest.description));
    if (auto* p = processLb.Get()) p->SetText(std::to_string(std::min(count, target)) + "/" + std::to_string(target));
    if (auto* i = processImg.Get()) i->SetFillAmount(target > 0 ? float(count) / float(target) : 0.0f);
}

ActivityGiftsCheckConditionUI* ActivityGiftsCheckConditionUI::Create(Object* parent, const std::string& name, engine::Vec2 position,
                                                                     float width, int rows) {
    Object* list = ScreenWidgets::Panel(parent, name, {width, 72.0f * float(rows) + 8}, position, {0, 0, 0, 0});
    auto* ui = list->AddComponent<ActivityGiftsCheckConditionUI>();
    // Rows are 62 high and placed 72 apart, which leaves a gap of 10. With 3 rows the panel is 224
    // high and the rows sit at 76, 4 and -68.
    const float top = 36.0f * float(rows) - 32;
    for (int i = 0; i < rows; ++i)
        ui->ItemsUI.emplace_back(ActivityGiftsConditionItemUI::Create(list, "Condition" + std::to_string(i), {0, top - 72.0f * float(i)}, width));
    return ui;
}

// The rows are fixed by Create, so a shorter list hides the rest and quests past the last row are
// not shown.
void ActivityGiftsCheckConditionUI::SetData(const std::vector<BaseQuest*>& quests) {
    for (size_t i = 0; i < ItemsUI.size(); ++i) {
        ActivityGiftsConditionItemUI* row = ItemsUI[i].Get();
        if (!row) continue;
        row->gameObject()->SetActive(i < quests.size());
        if (i < quests.size() && quests[i]) row->SetData(*quests[i]);
    }
}

// ---- Gifts ----

ActivityGiftsGiftItemUI* ActivityGiftsGiftItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* cell = ScreenWidgets::Panel(parent, name, {150, 176}, position, {0.1f, 0.1f, 0.14f, 0.9f});
    auto* ui = cell->AddComponent<ActivityGiftsGiftItemUI>();
    ScreenWidgets::Image(cell, "Glow", {136, 136}, {0, 16}, {0.95f, 0.8f, 0.35f, 0.18f})->SetRaycastTarget(false);
    ui->imgLarge = ScreenWidgets::Image(cell, "ImgLarge", {170, 170}, {0, 16}, {1, 1, 1, 1});
    ui->imgLarge.Get()->SetRaycastTarget(false);
    // The reward cell: its own icon (hidden under the large picture) and the quantity.
    Object* rewardGo = ScreenWidgets::Panel(cell, "Reward", {150, 34}, {0, -68}, {0, 0, 0, 0});
    auto* reward = rewardGo->AddComponent<RewardItemUI>();
    reward->image = ScreenWidgets::Image(rewardGo, "Icon", {30, 30}, {-50, 0}, {1, 1, 1, 1});
    reward->lbQuantity = ScreenWidgets::Label(rewardGo, "Quantity", "", {146, 32}, {0, 0}, 22);
    ui->rewardItemUI = reward;
    return ui;
}

void ActivityGiftsGiftItemUI::SetData(const std::string& spriteLarge, const LocalData::GiftItem& gift) {
    if (auto* i = imgLarge.Get()) {
        // An empty path means the gift has no large picture, and the image is hidden rather than
        // drawn blank.
        i->SetSprite(spriteLarge);
        i->gameObject()->SetActive(!spriteLarge.empty());
    }
    RewardItemUI* cell = rewardItemUI.Get();
    if (!cell) return;
    cell->SetData(gift);
    cell->DisplayRewardWithQuantity(true);
    // These two switches come after the reward cell has filled itself, so they have the last word:
    // the small icon gives way to the large picture and the quantity stays visible.
    if (auto* icon = cell->image.Get()) icon->gameObject()->SetActive(false);
    if (auto* q = cell->lbQuantity.Get()) q->gameObject()->SetActive(true);
}

ActivityGiftsUI* ActivityGiftsUI::Create(Object* parent, const std::string& name, engine::Vec2 position, int cells) {
    Object* panel = ScreenWidgets::Panel(parent, name, {860, 200}, position, {0.18f, 0.15f, 0.11f, 0.95f});
    auto* ui = panel->AddComponent<ActivityGiftsUI>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("event/day_gift"), {150, 70}, {-345, 0}, 22);
    for (int i = 0; i < cells; ++i)
        ui->ItemsUI.emplace_back(ActivityGiftsGiftItemUI::Create(panel, "Gift" + std::to_string(i), {-170.0f + 160.0f * float(i), 0}));
    // The order must match the Picture enum, whose values GetLargeIcon uses as indexes into this
    // list.
    ui->Sprites = {"UI/Events/activity_gift_gem",      "UI/Events/activity_gift_crystal",  "UI/Events/activity_gift_rune_key",
                   "UI/Events/activity_gift_rune_low", "UI/Events/activity_gift_rune_mid", "UI/Events/activity_gift_rune_top"};
    auto* claim = ScreenWidgets::Button(panel, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {180, 64}, {320, -10},
                                        {0.25f, 0.6f, 0.25f, 1});
    ScreenWidgets::OnClick(claim, ui, &ActivityGiftsUI::OnClickBtn);
    ui->claimBtn = claim;
    // The claimed mark has the same place as the claim button; SetData shows one and hides the
    // other by isClaimed.
    ui->claimpGo = ScreenWidgets::Label(panel, "Claimed", LocalizeUtils::GetText("event/claimed"), {180, 40}, {320, -10}, 26)->gameObject();
    return ui;
}

// For display only. Two runes of 5 stars become one cell with quantity 2, built from the first;
// runes of different stars, or any other list, come back unchanged. The claim reads the list
// afresh, so both runes are still received.
LocalData::GiftList ActivityGiftsUI::CheckCanShowOneGift(const LocalData::GiftList& gifts) {
    if (gifts.size() == 2 && gifts[0].GetItemType() == ItemType::Rune && gifts[1].GetItemType() == ItemType::Rune &&
        gifts[0].star == gifts[1].star) {
        LocalData::GiftItem one = gifts[0];
        one.Quantity = 2;
        return {one};
    }
    return gifts;
}

std::string ActivityGiftsUI::GetLargeIcon(const LocalData::GiftItem& gift) const {
    // An index outside Sprites gives an empty path, which the gift cell takes as no picture.
    auto entry = [this](int i) { return i >= 0 && i < int(Sprites.size()) ? Sprites[size_t(i)] : std::string(); };
    switch (gift.GetItemType()) {
    case ItemType::Gem: return entry(GEM);
    case ItemType::Crystal: return entry(CRYSTAL);
    case ItemType::RuneKeyOpen: return entry(RUNE_KEY);
    case ItemType::Rune: {
        // The rune pictures follow the highest star the limits allow, not fixed stars. If the
        // limit were 6, stars 6, 5 and 4 would get the top, middle and low picture, and star 3
        // none.
        const int m = DataLimits::LimitMaxStarRune();
        if (gift.star == m) return entry(RUNE_TOP);
        if (gift.star == m - 1) return entry(RUNE_MID);
        if (gift.star == m - 2) return entry(RUNE_LOW);
        return {};
    }
    case ItemType::SpecialItem:
        // Special items borrow the rune pictures by their Id, 3 being the top one; other Ids have
        // no picture.
        switch (gift.Id) {
        case 3: return entry(RUNE_TOP);
        case 2: return entry(RUNE_MID);
        case 1: return entry(RUNE_LOW);
        default: return {};
        }
    default: return UNKNOWN_ITEM;
    }
}

// Stores the day and the callback for a later click, then refills the cells. Gifts beyond the
// cells built by Create are not shown here, though the claim still receives them.
void ActivityGiftsUI::SetData(int day, bool canClaim, bool isClaimed, std::function<void()> receive) {
    dayIndex = day;
    onReceive = std::move(receive);
    const LocalData::GiftList gifts = CheckCanShowOneGift(EventClaims::ActivityDayGifts(day));
    for (size_t i = 0; i < ItemsUI.size(); ++i) {
        ActivityGiftsGiftItemUI* cell = ItemsUI[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i < gifts.size());
        if (i < gifts.size()) cell->SetData(GetLargeIcon(gifts[i]), gifts[i]);
    }
    if (auto* b = claimBtn.Get()) {
        SceneUtils::SetStateButton(b, canClaim);
        b->gameObject()->SetActive(!isClaimed);
    }
    if (auto* c = claimpGo.Get()) c->SetActive(isClaimed);
}

void ActivityGiftsUI::OnClickBtn() {
    // Asked again at the click, because the button's state dates from the last SetData.
    if (!EventClaims::CanClaimActivityDay(dayIndex)) return;
    // One unmerged list serves both the claim and the popup, so the popup lists what was passed to
    // the claim. The claim goes first, and the owner has refreshed the tab by the time the popup
    // opens.
    const LocalData::GiftList gifts = EventClaims::ActivityDayGifts(dayIndex);
    UpdateReceiveData(dayIndex, gifts);
    PopUpUtils::ShowGiftPopup(gifts);
}

// The gifts are received before the owner is told, since its refresh reads the received state
// again.
void ActivityGiftsUI::UpdateReceiveData(int day, const LocalData::GiftList& gifts) {
    EventClaims::ReceiveActivityDay(day, gifts);
    if (onReceive) onReceive();
}
