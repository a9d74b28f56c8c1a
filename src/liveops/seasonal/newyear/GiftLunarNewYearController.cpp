/*
 * Lays out the two gift tabs and keeps their one button in step with the event record. Build makes
 * the widgets once; LoadData then reads the record and the tab's two table rows and refills the
 * page. A click buys or claims and then loads the page again, and while the player waits for the
 * next day LoadData schedules its own next run. The mini tab shares this code and supplies only
 * its record child, its table position and its description.
 */
#include "liveops/seasonal/newyear/GiftLunarNewYearController.h"

#include <any>
#include <vector>

#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/store/ShopService.h"

using engine::Object;
using Seasonal::Text;

namespace {

ListItemViewUI* ItemList(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
    Object* o = Object::Create(name, parent);
    engine::ui::RectTransform::Of(o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* list = o->AddComponent<ListItemViewUI>();
    list->itemSize = {92, 92};
    list->spacing = 104;
    list->columns = 3;
    list->rowSpacing = 108;
    return list;
}

// Turns the table's gifts into the item type the list widget takes. A list that was never built or
// is already gone is skipped.
void ShowItems(ListItemViewUI* list, const LocalData::GiftList& gifts) {
    if (!list) return;
    std::vector<Data::BaseItem> items;
    for (const auto& g : gifts) items.emplace_back(g.Id, g.Quantity, g.Type);
    list->SyncData(&items, ItemViewType::BASIC_EVENT_ICON, {});
}

} // namespace

void GiftLunarNewYearController::Build() {
    Object* content = gameObject();
    Object* gift = ScreenWidgets::Panel(content, "GiftPanel", {460, 470}, {-80, -20}, {0.35f, 0.08f, 0.07f, 1});
    // RowPosition is virtual, and Create calls Build only after the component is constructed, so
    // the mini tab's override answers here: 0 gives the mini title, 1 the other.
    ScreenWidgets::Label(gift, "Title", Text(RowPosition() == 0 ? "event/tab_new_year_mini_gift" : "event/tab_new_year_gift"), {400, 40},
                         {-20, 200}, 26)
        ->SetColor({1, 0.85f, 0.4f, 1});
    Object* sale = ScreenWidgets::Panel(gift, "SaleOff", {110, 48}, {170, 200}, {0.85f, 0.2f, 0.12f, 1});
    saleOffLb = ScreenWidgets::Label(sale, "SaleOffLb", "", {106, 44}, {0, 0}, 20);
    giftsItemUI = ItemList(gift, "GiftsItemUI", {330, 220}, {0, 50});
    auto* former = ScreenWidgets::Label(gift, "PricePreviour", "", {200, 30}, {0, -120}, 22);
    former->SetColor({0.8f, 0.72f, 0.65f, 1});
    // The strike is a child of the former price, so hiding that label after the purchase hides the
    // line with it.
    ScreenWidgets::Image(former->gameObject(), "Strike", {90, 2}, {0, 0}, {0.9f, 0.3f, 0.25f, 1})->SetRaycastTarget(false);
    pricePreviour = former;
    auto* btn = ScreenWidgets::Button(gift, "ReceiveBtn", "", {260, 70}, {0, -185}, {0.85f, 0.55f, 0.12f, 1});
    ScreenWidgets::OnClick(btn, this, &GiftLunarNewYearController::OnClickBtnBuy);
    receiveBtn = btn;
    // The price or the claim stands on the button; the countdown takes its place between two days.
    if (auto* l = ScreenWidgets::LabelOf(btn->gameObject())) {
        priceCurrentLb = l;
        l->gameObject()->SetName("PriceCurrentLb");
    }
    auto* time = ScreenWidgets::Label(btn->gameObject(), "TimeReceiveRemainUI", "", {250, 60}, {0, 0}, 24);
    // The countdown label lies over most of the button, 250x60 on 260x70, and must let taps
    // through to it.
    time->SetRaycastTarget(false);
    auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
    remain->TimeLb = time;
    timeReceiveRemainUI = remain;

    Object* daily = ScreenWidgets::Panel(content, "DailyPanel", {380, 470}, {360, -20}, {0.2f, 0.1f, 0.08f, 1});
    ScreenWidgets::Label(daily, "Title", Text("worldmap/daily_gift"), {340, 36}, {0, 200}, 22)->SetColor({1, 0.85f, 0.4f, 1});
    dailyRewardLb = ScreenWidgets::Label(daily, "DailyRewardLb", "", {340, 60}, {0, 140}, 20);
    dailyGiftsItemUI = ItemList(daily, "DailyGiftsItemUI", {330, 220}, {0, -10});
}

NewYearEventLunarGiftData& GiftLunarNewYearController::Child() const { return NewYear::Record().GiftData(); }
NewYearEventLunarGiftData& MiniGiftLunarNewYearController::Child() const { return NewYear::Record().MiniGiftData(); }

std::string GiftLunarNewYearController::GetDescriptionInfo() const { return Text("event/new_year_lunar_gift_description"); }
std::string MiniGiftLunarNewYearController::GetDescriptionInfo() const { return Text("event/new_year_lunar_mini_gift_description"); }

// Both tables are read at the same position, 0 for the mini gift and 1 for the other, so their
// rows must stay in the same order. The result is null when the table has no such row.
std::shared_ptr<SaleBundleItemData> GiftLunarNewYearController::BundleRow() const {
    return Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE, RowPosition());
}
std::shared_ptr<SaleBundleItemData> GiftLunarNewYearController::DailyRow() const {
    return Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE_DAILY_RECEIVE, RowPosition());
}

// Drops the reload that LoadData may have scheduled, so it does not run for a hidden tab. Both use
// the same caller key, made from this component.
void GiftLunarNewYearController::OnDisable() { Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this)); }

// Cancels the pending reload first, so that repeated loads leave at most one waiting. It then
// settles the page into one of four states: price, claim, countdown or received.
void GiftLunarNewYearController::LoadData() {
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    NewYearEventData& r = NewYear::Record();
    NewYearEventLunarGiftData& child = Child();
    const auto bundle = BundleRow();
    const auto daily = DailyRow();
    // Must come before the flags below are read: it is what opens a new day's gift, and without it
    // canClaim would still tell yesterday's state.
    child.CheckResetDayReceive(r.IsOpenEvent());
    const int days = NewYearEventData::GIFT_DAY_RECEIVE;
    const bool canBuy = child.CanBuyItem(days, r.TimeEnd);
    const bool canClaim = child.CanReceive(r.TimeEnd);
    const bool bought = child.CheckBought();
    const bool over = child.CheckEndReceiveEvent(r.TimeEnd);
    if (!bundle || !daily) {
        // A table without its rows: nothing to sell or claim.
        SceneUtils::SetStateButton(receiveBtn.Get(), false);
        return;
    }
    if (auto* l = dailyRewardLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("event/new_year_reward_day", bundle->DayNumberReceive() + 1));
    ShowItems(giftsItemUI.Get(), bundle->GetRawGiftsItemsData(false));
    ShowItems(dailyGiftsItemUI.Get(), daily->GetRawGiftsItemsData(false));
    TimeRemainUI* remain = timeReceiveRemainUI.Get();
    bool counting = false;
    // The purchase is tested first because "over" is also true for a gift not bought yet, whose
    // end time of 0 lies before the present.
    if (bought) {
        if (auto* l = pricePreviour.Get()) l->gameObject()->SetActive(false);
        if (canClaim) {
            if (auto* l = priceCurrentLb.Get()) l->SetText(Text("button/btnclaim"));
        } else if (over) {
            if (auto* l = priceCurrentLb.Get()) l->SetText(Text("button/reward_video_received"));
        } else if (remain) {
            counting = true;
            const int64_t time = child.GetTimeRemainNextDayReceive();
            remain->SetTimeRemain(time, "", Text("button/btnclaim"), TimeRemainFormatType::HHMMSS, "");
            // The extra second is needed because a new day counts only once its time lies strictly
            // in the past. With the next gift at 1000 and the clock at 990, time is 10 and the
            // reload runs at 1001, where 1000 < 1001 opens the gift; at 1000 it would still be
            // closed. A time of 0 or less schedules nothing, which keeps the page from reloading
            // itself every second.
            if (time > 0)
                Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this] { InvokeReloadData(); }),
                                                      float(time + 1));
        }
    } else {
        if (auto* l = pricePreviour.Get()) {
            l->gameObject()->SetActive(true);
            l->SetText(bundle->GetPreviousLocalPrice());
        }
        if (auto* l = priceCurrentLb.Get()) l->SetText(bundle->GetLocalPrice());
    }
    // The price label and the countdown share the button's face, so exactly one of them may show.
    // If the countdown widget is gone, counting stays false and the label remains.
    if (auto* l = priceCurrentLb.Get()) l->gameObject()->SetActive(!counting);
    if (remain) {
        remain->gameObject()->SetActive(counting);
        if (!counting) remain->StopUpdateTimeRemain();
    }
    if (auto* l = saleOffLb.Get()) l->SetText(LocalizeUtils::GetFormattedText("event/sale_off", bundle->GetSaleOffPercentDisplay()));
    // The button is live only for a purchase or a claim. It is off during the countdown, after the
    // last day, and when too few days are left to buy, though the price still shows then.
    SceneUtils::SetStateButton(receiveBtn.Get(), canBuy || canClaim);
}

// Asks the record again instead of trusting what the page last showed, since time may have passed.
// The two branches exclude each other: buying needs an end time of 0, claiming needs one above 0.
void GiftLunarNewYearController::OnClickBtnBuy() {
    NewYearEventData& r = NewYear::Record();
    NewYearEventLunarGiftData& child = Child();
    if (child.CanBuyItem(NewYearEventData::GIFT_DAY_RECEIVE, r.TimeEnd)) {
        const auto row = BundleRow();
        if (!row) return;
        // The store answers later, when the tab may be gone, so the callback holds a handle and
        // checks it. The gifts are shown either way. The days themselves are added by the delivery
        // set in NewYear::Register, not here.
        engine::Ref<GiftLunarNewYearController> self(this);
        ShopService::Instance().BuyNewYearEventGiftIAP(row.get(), [self](bool ok, const LocalData::GiftList& gifts) {
            if (!ok) return;
            if (auto* s = self.Get()) s->LoadData();
            Seasonal::ShowGifts(gifts);
            Seasonal::Post(3);
        });
        return;
    }
    if (child.CanReceive(r.TimeEnd)) {
        LocalData::GiftList gifts;
        if (NewYear::ClaimGift(RowPosition() == 0, &gifts)) Seasonal::ShowGifts(gifts);
        // Runs after a refused claim too, so the button falls back to what the record allows.
        LoadData();
        return;
    }
    SceneUtils::SetStateButton(receiveBtn.Get(), false);
}
