/*
 * Builds the wheel tab in Create, and fills its views from the event record and the two config
 * tables in LoadData. A spin goes through OnClickSpin, which takes its result from NewYear::Spin
 * and then only animates towards the angle it was given, so the picture never decides the prize.
 * The turning flag links the two paths: it blocks another spin and keeps the button off if the tab
 * is reloaded during a turn. Milestone taps come back through the click function handed to the
 * row, and a claim or a successful pick ends in a fresh LoadData. Callbacks hold a Ref and test
 * it, since the tab may be gone when they run.
 */
#include "liveops/seasonal/newyear/WheelNewYearController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/gifts/GiftData.h"
#include "data/hub/PathImageUtils.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalEventParts.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "meta/shop/rewards/RewardScenes.h"

using engine::Object;
using Seasonal::Text;

namespace {
constexpr float kPi = 3.14159265f;
const engine::Color kRim{0.75f, 0.55f, 0.15f, 1};
const engine::Color kDisc{0.6f, 0.12f, 0.1f, 1};
const engine::Color kSpoke{0.95f, 0.8f, 0.35f, 1};

// Turns the stored pick into the list form the milestone view takes. An empty result carries
// meaning: the view reads it as nothing picked yet and shows the tutorial mark.
LocalData::GiftList Picked(const std::vector<Data::BaseItem>& items) {
    LocalData::GiftList out;
    for (const Data::BaseItem& b : items) out.emplace_back(b.Id, b.Quantity, b.Type);
    return out;
}

// A round face: bars through the centre, a tenth of a turn apart, whose ends draw the rim.
void Round(Object* parent, const std::string& name, float size, engine::Color color) {
    // Each bar crosses the centre and so has two ends: 36 bars give 72 ends, 5 degrees apart. At
    // size 430 neighbouring ends lie about 18.8 apart on the rim while a bar is about 43 wide, so
    // they overlap and leave no gaps.
    constexpr int kBars = 36;
    const float width = size * 3.14159265f / float(kBars) * 1.15f;
    for (int i = 0; i < kBars; ++i) {
        engine::ui::Image* img = ScreenWidgets::Image(parent, name + std::to_string(i), {width, size}, {0, 0}, color);
        // Half a turn is shared out, not a whole one, because a bar already covers the opposite
        // side too.
        img->gameObject()->SetLocalRotation(180.0f / float(kBars) * float(i));
        // The bars are decoration and must not take touches meant for the controls.
        img->SetRaycastTarget(false);
    }
}
} // namespace

// ---- segment ----

WheelSpinItemUI* WheelSpinItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position, float rotation) {
    Object* o = ScreenWidgets::Stretch(parent, name);
    o->SetLocalPosition(position);
    o->SetLocalRotation(rotation);
    auto* ui = o->AddComponent<WheelSpinItemUI>();
    ui->iconImg = ScreenWidgets::Image(o, "Icon", {64, 64}, {0, 8}, {1, 1, 1, 1});
    ui->numberLb = ScreenWidgets::Label(o, "Number", "", {90, 28}, {0, -36}, 20);
    return ui;
}

void WheelSpinItemUI::SetData(std::shared_ptr<const RandomItemLocalData> data, const std::string& sprite, int number) {
    Data = std::move(data);
    if (auto* i = iconImg.Get()) {
        // Pictures of any size stand in the segment at the segment's size.
        i->SetSprite(sprite);
    }
    if (auto* l = numberLb.Get()) l->SetText(std::to_string(number));
}

// ---- milestone ----

WheelGiftItemUI* WheelGiftItemUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    Object* row = ScreenWidgets::Panel(parent, name, {430, 104}, position, {0.3f, 0.1f, 0.08f, 1});
    auto* ui = row->AddComponent<WheelGiftItemUI>();
    ui->canReceiveGo = ScreenWidgets::Image(row, "CanReceive", {430, 104}, {0, 0}, {1, 0.8f, 0.2f, 0.35f})->gameObject();
    engine::ui::Button* b = ScreenWidgets::Button(row, "BtnGift", "", {92, 92}, {-160, 0}, {0.45f, 0.18f, 0.12f, 1});
    ui->giftBtn = b;
    ui->giftItemView = SeasonalParts::Cell(b->gameObject(), "Gift", {0, 0}, 0.55f);
    ScreenWidgets::OnClick(b, ui, &WheelGiftItemUI::HandleOnClick);
    ui->descriptionLb = ScreenWidgets::Label(row, "Description", "", {230, 40}, {20, 0}, 20);
    ui->notReceiveGo = ScreenWidgets::Image(row, "NotReceive", {26, 26}, {170, 0}, {0.45f, 0.45f, 0.45f, 1})->gameObject();
    ui->claimedGo = ScreenWidgets::Image(row, "Claimed", {30, 30}, {170, 0}, {0.2f, 0.8f, 0.3f, 1})->gameObject();
    Object* tutorial = ScreenWidgets::Panel(row, "Tutorial", {86, 28}, {-160, 40}, {0.2f, 0.45f, 0.8f, 1});
    ScreenWidgets::Label(tutorial, "Text", Text("event/new_year_wheel_pick"), {84, 26}, {0, 0}, 15);
    ui->tutorialGo = tutorial;
    tutorial->SetActive(false);
    if (auto* i = ui->canReceiveGo->GetComponent<engine::ui::Image>()) i->SetRaycastTarget(false);
    return ui;
}

// Fills the row from the record's state. Data and the click are stored before the null test, so a
// null row still replaces both while the visible parts keep what they showed.
void WheelGiftItemUI::SetData(std::shared_ptr<const SaleBundleItemData> data, bool canReceive, bool isReceived, int number,
                              std::function<void(WheelGiftItemUI&)> click) {
    Data = std::move(data);
    onClick = std::move(click);
    if (!Data) return;
    // The gift is optional: its address is passed on when there is one, and a null pointer when
    // there is none.
    const auto gift = Data->GetRawOneGiftItemData();
    SeasonalParts::Show(giftItemView.Get(), gift ? &*gift : nullptr);
    if (auto* b = giftBtn.Get()) b->SetInteractable(canReceive);
    // The grey mark means neither claimable nor claimed, so it gives way as soon as one of the
    // other two marks applies.
    if (auto* o = notReceiveGo.Get()) o->SetActive(!canReceive && !isReceived);
    if (auto* o = canReceiveGo.Get()) o->SetActive(canReceive);
    if (auto* o = claimedGo.Get()) o->SetActive(isReceived);
    if (auto* o = tutorialGo.Get()) o->SetActive(false);
    // The shown count stops at the goal: with a goal of 30, 45 spins read as 30 of 30. The goal
    // must not be negative, as std::clamp needs its lower bound to be no greater than its upper
    // one.
    const int need = Data->ItemBuyQuantity();
    if (auto* l = descriptionLb.Get())
        l->SetText(LocalizeUtils::GetFormattedText("event/new_year_use_wheel", std::clamp(number, 0, need), need));
}

// Runs the plain fill first and then overrides parts of it. The order matters, because the plain
// fill hides the tutorial mark, shows the row's own gift and locks the button until the row can be
// claimed.
void WheelGiftItemUI::SetData(std::shared_ptr<const SaleBundleItemData> data, bool canReceive, bool isReceived, int number,
                              std::function<void(WheelGiftItemUI&)> click, const LocalData::GiftList& giftsSelected) {
    SetData(std::move(data), canReceive, isReceived, number, std::move(click));
    if (auto* o = tutorialGo.Get()) o->SetActive(giftsSelected.empty() && !isReceived);
    if (!giftsSelected.empty()) SeasonalParts::Show(giftItemView.Get(), &giftsSelected.front());
    // Stays touchable before the goal is reached, since the same button is used to choose or
    // change the pick.
    if (auto* b = giftBtn.Get()) b->SetInteractable(!isReceived);
}

void WheelGiftItemUI::HandleOnClick() {
    if (onClick) onClick(*this);
}

// ---- tab ----

WheelNewYearController* WheelNewYearController::Create(Object* content) {
    auto* c = content->AddComponent<WheelNewYearController>();
    engine::Ref<WheelNewYearController> self(c);
    Object* holder = ScreenWidgets::Stretch(content, "Wheel");
    holder->SetLocalPosition({-95, -16});
    Round(holder, "Rim", 430, kRim);
    Object* disc = ScreenWidgets::Stretch(holder, "Disc");
    Round(disc, "Face", 396, kDisc);
    // Segment k spans the wheel's angles 45k..45k+45 and stands under the pointer (at the top)
    // while the wheel's angle lies in them: its middle sits at 67.5 - 45k degrees.
    for (int k = 0; k < SEGMENTS; ++k) {
        // Spoke k marks the starting edge of segment k. For k = 0 the angle is 90 degrees and the
        // bar's centre is (0, 100), so its length of 200 runs from the hub straight up. For k = 2
        // the centre is (100, 0) and the bar is turned by -90 to lie flat.
        const float spoke = (90.0f - 45.0f * float(k)) * kPi / 180.0f;
        engine::ui::Image* line = ScreenWidgets::Image(disc, "Spoke" + std::to_string(k), {6, 200},
                                                       {100.0f * std::cos(spoke), 100.0f * std::sin(spoke)}, kSpoke);
        line->gameObject()->SetLocalRotation(-45.0f * float(k));
        line->SetRaycastTarget(false);
        // Segment 0 has its middle at 67.5 degrees, so a wheel angle of 22.5 brings it to the top
        // at 90. Segment 3 sits at -67.5 and needs 157.5, the middle of its span 135 to 180.
        // Subtracting 90 below makes the picture's upright direction point outwards.
        const float mid = 67.5f - 45.0f * float(k);
        const float phi = mid * kPi / 180.0f;
        c->spinsItemUI.emplace_back(WheelSpinItemUI::Create(disc, "Segment" + std::to_string(k),
                                                            {135.0f * std::cos(phi), 135.0f * std::sin(phi)}, mid - 90.0f));
    }
    Round(holder, "Hub", 70, kRim);
    ScreenWidgets::Image(holder, "Pointer", {24, 44}, {0, 210}, {1, 0.95f, 0.8f, 1});
    // Only the disc with its spokes and segments is turned. The rim, hub and pointer hang on the
    // holder and stay still.
    c->wheelTf = disc;
    c->ticketLb = ScreenWidgets::Label(content, "TicketLb", "", {120, 34}, {-200, -268}, 24);
    c->stateReceiveButtonUI = EventButtons::StateButton(content, "BtnSpin", {170, 56}, {-60, -268}, [self] {
        if (auto* s = self.Get()) s->OnClickSpin();
    });
    Object* gifts = ScreenWidgets::Stretch(content, "Gifts");
    // Four rows from the top down, at heights 165, 49, -67 and -183.
    for (int i = 0; i < 4; ++i)
        c->giftsItemUI.emplace_back(WheelGiftItemUI::Create(gifts, "Gift" + std::to_string(i), {368, 165.0f - 116.0f * float(i)}));
    return c;
}

void WheelNewYearController::LoadData() {
    NewYearEventWheelData& wheel = NewYear::Record().WheelData();
    auto segments = Seasonal::Rows<RandomItemLocalData>(LocalDataType::NEW_YEAR_WHEEL_SPIN);
    auto milestones = Seasonal::Rows<SaleBundleItemData>(LocalDataType::NEW_YEAR_WHEEL_GIFT_BONUS);
    // The turning test matters when the tab is reloaded in the middle of a spin: enough tickets
    // alone would light the button again.
    if (auto* b = stateReceiveButtonUI.Get())
        b->SetData(wheel.wheelTicket >= NewYear::TICKET_PER_SPIN && !turning, false, Text("event/new_year_wheel_button"), "", true);
    ShowTicket();
    for (size_t i = 0; i < spinsItemUI.size(); ++i) {
        WheelSpinItemUI* ui = spinsItemUI[i].Get();
        if (!ui) continue;
        // The conditional yields a temporary pointer, which the const reference keeps alive to the
        // end of the loop body. A table shorter than the views gives null here, and the spare
        // segment is hidden.
        const auto& row = i < segments.size() ? segments[i] : nullptr;
        ui->gameObject()->SetActive(row && !row->ItemsData.empty() && row->ItemsData.front());
        if (!row || row->ItemsData.empty() || !row->ItemsData.front()) continue;
        // A segment shows just the first item of its row, and that item's quantity is its number.
        const auto& first = row->ItemsData.front();
        auto sprite = PathImageUtils::GetEventNewYearSpinItem(static_cast<ItemType>(first->Type()), first->Id());
        ui->SetData(row, sprite ? sprite->path : "", first->Quantity());
    }
    NewYear::CheckMilestonePick();
    engine::Ref<WheelNewYearController> self(this);
    for (size_t i = 0; i < giftsItemUI.size(); ++i) {
        WheelGiftItemUI* ui = giftsItemUI[i].Get();
        if (!ui) continue;
        const auto& row = i < milestones.size() ? milestones[i] : nullptr;
        ui->gameObject()->SetActive(row != nullptr);
        if (!row) continue;
        const bool can = wheel.CanReceive(*row), received = wheel.IsReceived(*row);
        // The selectable milestone uses the overload that takes the picks, and a handler that can
        // open the choice as well as claim.
        if (NewYear::IsSelectableMilestone(*row)) {
            ui->SetData(row, can, received, wheel.numberSpin, [self](WheelGiftItemUI& v) {
                if (auto* s = self.Get()) s->HandleOnClickSelected(v);
            }, Picked(wheel.itemsBonusSelected));
        } else {
            ui->SetData(row, can, received, wheel.numberSpin, [self](WheelGiftItemUI& v) {
                if (auto* s = self.Get()) s->HandleOnClick(v);
            });
        }
    }
}

// Kept apart from LoadData so that a spin can refresh the count at once without refilling the
// segments and milestones.
void WheelNewYearController::ShowTicket() {
    engine::ui::Text* l = ticketLb.Get();
    if (!l) return;
    const int held = NewYear::Record().WheelData().wheelTicket;
    l->SetText(FormatUtils::Format("{0}/{1}", {held, NewYear::TICKET_PER_SPIN}));
    l->SetColor(held < NewYear::TICKET_PER_SPIN ? ticketShortColor : ticketColor);
}

void WheelNewYearController::OnClickSpin() {
    if (turning) return;
    auto result = NewYear::Spin();
    if (!result) return;
    // Copied out because the end of the turn needs the gifts long after the local result is gone.
    LocalData::GiftList gifts = result->gifts;
    Object* disc = wheelTf.Get();
    // With no disc to turn, the gifts are shown straight away, as the spin has already gone
    // through.
    if (!disc) {
        Seasonal::ShowGifts(gifts);
        Seasonal::Post(3);
        return;
    }
    turning = true;
    ShowTicket();
    if (auto* b = stateReceiveButtonUI.Get()) b->SetData(false, false, Text("event/new_year_wheel_button"), "", true);
    // The shield keeps a second spin (and the window's other buttons) from starting while it turns.
    if (NxSceneManager* m = NxSceneManager::Instance()) m->ShowLoading(0, 0, false);
    // The shield is taken down once, by the end of the turn or by its stop.
    auto shielded = std::make_shared<bool>(true);
    // Both tween callbacks hold their own copy of this lambda, so the flag is shared through a
    // pointer. A plain captured bool would be separate in each copy and the loading shield could
    // be taken down twice.
    auto unshield = [shielded] {
        if (!*shielded) return;
        *shielded = false;
        if (NxSceneManager* m = NxSceneManager::Instance()) m->HideLoading();
    };
    // The tween runs to an end angle, not by an added amount. After a stop at 1080 + 157.5 =
    // 1237.5, a next target of 1080 + 22.5 = 1102.5 would turn the wheel backwards; brought down
    // to 157.5 first, it runs forward by 945 degrees.
    disc->SetLocalRotation(std::fmod(disc->localRotation(), 360.0f));
    engine::Ref<WheelNewYearController> self(this);
    engine::Tweens::LocalRotate(disc, NUMBER_ROTATE * 360.0f + float(result->angle), TIME_ROTATE)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self, gifts, unshield] {
            unshield();
            // Cleared before the post, so a reload it sets off would not find the wheel still
            // turning. The gifts below are shown even when the tab itself is gone.
            if (auto* s = self.Get()) s->turning = false;
            Seasonal::ShowGifts(gifts);
            Seasonal::Post(3);
        })
        // A window closed while the wheel turns stops the turn; the prize was paid already.
        .OnKill([self, unshield] {
            unshield();
            if (auto* s = self.Get()) s->turning = false;
        });
}

void WheelNewYearController::HandleOnClick(WheelGiftItemUI& obj) {
    // The record is asked again at the tap, since the row's look dates from the last load.
    if (!obj.Data || !NewYear::Record().WheelData().CanReceive(*obj.Data)) return;
    LocalData::GiftList gifts;
    if (NewYear::ClaimMilestone(*obj.Data, &gifts)) Seasonal::ShowGifts(gifts);
    // Reloads whether or not the claim went through, so the row matches the record either way.
    LoadData();
}

void WheelNewYearController::HandleOnClickSelected(WheelGiftItemUI& obj) {
    if (!obj.Data) return;
    NewYearEventWheelData& wheel = NewYear::Record().WheelData();
    // Claims only when a pick exists and the goal is reached; otherwise the tap goes to choosing.
    // So a first tap on a reached milestone without a pick chooses the reward, and a later tap
    // claims it, while a tap before the goal can change the pick.
    if (!wheel.itemsBonusSelected.empty() && wheel.CanReceive(*obj.Data)) {
        HandleOnClick(obj);
        return;
    }
    engine::Ref<WheelNewYearController> self(this);
    NewYear::PickMilestone(*obj.Data, [self](bool ok) {
        // A choice that did not succeed leaves the tab as it was and posts nothing.
        if (!ok) return;
        if (auto* s = self.Get()) s->LoadData();
        Seasonal::Post(3);
    });
}
