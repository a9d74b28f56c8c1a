#include "liveops/seasonal/newyear/NewYearScreens.h"

#include <cmath>

#include "data/gifts/GiftData.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/SeasonalScene.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "liveops/seasonal/newyear/NewYearEventService.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/store/ShopService.h"

using Seasonal::Text;
using Seasonal::Clock;

namespace NewYearScreens {

namespace {

constexpr float kNumberRotate = 3;
constexpr float kTimeRotate = 3;


bool Open() { return NewYear::Record().IsOpenEvent(); }
int64_t Remain() { return NewYear::Record().TimeRemain(); }

std::vector<SeasonalRow> GiftRows(bool isMini) {
    std::vector<SeasonalRow> rows;
    NewYearEventData& r = NewYear::Record();
    NewYearEventLunarGiftData& child = isMini ? r.MiniGiftData() : r.GiftData();
    child.CheckResetDayReceive(r.IsOpenEvent());
    const int position = isMini ? 0 : 1;
    auto bundle = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE, position);
    auto daily = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE_DAILY_RECEIVE, position);
    if (!bundle || !daily) return rows;
    const int days = NewYearEventData::GIFT_DAY_RECEIVE;
    const bool canBuy = child.CanBuyItem(days, r.TimeEnd);
    const bool canClaim = child.CanReceive(r.TimeEnd);
    const bool bought = child.CheckBought();
    const bool over = child.CheckEndReceiveEvent(r.TimeEnd);
    SeasonalRow b;
    b.title = LocalizeUtils::GetFormattedText("event/sale_off", bundle->GetSaleOffPercentDisplay());
    b.gifts = bundle->GetRawGiftsItemsData(false);
    if (bought) {
        b.status = LocalizeUtils::GetFormattedText("event/new_year_days_left", child.dayReceiveRemain);
        b.button = canClaim ? Text("button/btnclaim") : over ? Text("button/reward_video_received")
                                                             : Clock(child.GetTimeRemainNextDayReceive());
    } else {
        b.status = bundle->GetPreviousLocalPrice();
        b.button = bundle->GetLocalPrice();
    }
    b.done = bought && over;
    b.enabled = canBuy || canClaim;
    b.onClick = [isMini, position] {
        NewYearEventData& rec = NewYear::Record();
        NewYearEventLunarGiftData& c = isMini ? rec.MiniGiftData() : rec.GiftData();
        if (c.CanBuyItem(NewYearEventData::GIFT_DAY_RECEIVE, rec.TimeEnd)) {
            auto row = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE, position);
            if (!row) return;
            ShopService::Instance().BuyNewYearEventGiftIAP(row.get(), Seasonal::ShowWhenBought());
            return;
        }
        LocalData::GiftList gifts;
        if (NewYear::ClaimGift(isMini, &gifts)) Seasonal::ShowGifts(gifts);
    };
    rows.push_back(b);
    SeasonalRow d;
    d.title = LocalizeUtils::GetFormattedText("event/new_year_reward_day", bundle->DayNumberReceive() + 1);
    d.gifts = daily->GetRawGiftsItemsData(false);
    rows.push_back(d);
    return rows;
}

std::vector<SeasonalRow> ExchangeRows() {
    NewYearEventExchangeHeroPieceData& piece = NewYear::Record().PieceData();
    auto fill = [&piece](const ExchangePieceHeroGiftData& data, int index, SeasonalRow& row) {
        row.title = Text("event/new_year_exchange_row");
        for (const auto& hero : data.ItemsData)
            if (hero) row.gifts.emplace_back(hero->Id(), piece.NumberHeroPiece(hero->Id()), ItemType::EventNewYearHeroPiece);
        const int pack = data.rewardId;
        row.status = Text(pack == 3 ? "event/new_year_pack_ticket" : "event/new_year_pack_rune");
        row.button = Text("event/new_year_exchange_button");
        row.enabled = piece.CanExchange(data);
        row.onClick = [index] {
            LocalData::GiftList gifts;
            if (NewYear::Exchange(index, &gifts)) Seasonal::ShowGifts(gifts);
        };
    };
    return TableRows<ExchangePieceHeroGiftData>(LocalDataType::EVENT_NEW_YEAR_EXCHANGE_PIECE_HERO, fill);
}

// The wheel: segment k stands under the pointer while the wheel's angle is 45k..45k+45.
engine::Ref<engine::Object> wheel_;
bool turning_ = false;

void BuildWheel(engine::Object* content) {
    engine::Object* holder = ScreenWidgets::Panel(content, "Wheel", {420, 420}, {-95, -40}, {0.3f, 0.12f, 0.1f, 1});
    engine::Object* disc = ScreenWidgets::Panel(holder, "Disc", {380, 380}, {0, 0}, {0.55f, 0.2f, 0.15f, 1});
    auto segments = Seasonal::Rows<RandomItemLocalData>(LocalDataType::NEW_YEAR_WHEEL_SPIN);
    for (size_t k = 0; k < segments.size() && k < 8; ++k) {
        const float phi = (67.5f - 45.0f * float(k)) * 3.14159265f / 180.0f;
        const engine::Vec2 at{140.0f * std::cos(phi), 140.0f * std::sin(phi)};
        RewardItemUI* cell = RewardItemUI::Create(disc, "Segment" + std::to_string(k), at, false);
        cell->gameObject()->SetLocalScale({0.45f, 0.45f});
        if (segments[k] && !segments[k]->ItemsData.empty() && segments[k]->ItemsData.front()) {
            const auto& first = segments[k]->ItemsData.front();
            SeasonalShowGift(*cell, LocalData::GiftItem(first->Id(), first->Quantity(), first->Type()));
        }
    }
    ScreenWidgets::Panel(holder, "Pointer", {24, 40}, {0, 205}, {0.95f, 0.85f, 0.3f, 1});
    wheel_ = disc;
}

void SpinWheel() {
    if (turning_) return;
    auto result = NewYear::Spin();
    if (!result) return;
    engine::Object* disc = wheel_.Get();
    LocalData::GiftList gifts = result->gifts;
    if (!disc) {
        Seasonal::ShowGifts(gifts);
        return;
    }
    // The prize is already paid and saved; the turn shows where it came from.
    turning_ = true;
    disc->SetLocalRotation(std::fmod(disc->localRotation(), 360.0f));
    engine::Tweens::LocalRotate(disc, kNumberRotate * 360.0f + float(result->angle), kTimeRotate)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([gifts] {
            turning_ = false;
            Seasonal::ShowGifts(gifts);
            Seasonal::Post(3);
        })
        // A window closed while the wheel turns stops the turn; the prize was paid already.
        .OnKill([] { turning_ = false; });
}

std::vector<SeasonalRow> WheelRows() {
    std::vector<SeasonalRow> rows;
    NewYearEventWheelData& wheel = NewYear::Record().WheelData();
    SeasonalRow spin;
    spin.title = Text("event/new_year_wheel_spin");
    spin.gifts = {LocalData::GiftItem(0, wheel.wheelTicket, ItemType::NewYearWheelTicket)};
    spin.status = std::to_string(wheel.wheelTicket) + "/" + std::to_string(NewYear::TICKET_PER_SPIN);
    spin.button = Text("event/new_year_wheel_button");
    spin.enabled = wheel.wheelTicket >= NewYear::TICKET_PER_SPIN && !turning_;
    spin.onClick = SpinWheel;
    rows.push_back(spin);
    NewYear::CheckMilestonePick();
    for (const auto& m : Seasonal::Rows<SaleBundleItemData>(LocalDataType::NEW_YEAR_WHEEL_GIFT_BONUS)) {
        if (!m) continue;
        SeasonalRow row;
        const int need = m->ItemBuyQuantity();
        row.title = LocalizeUtils::GetFormattedText("event/new_year_use_wheel", std::clamp(wheel.numberSpin, 0, need), need);
        row.gifts = m->GetRawGiftsItemsData(false);
        const bool received = wheel.IsReceived(*m);
        SetClaimRow(row, received, wheel.CanReceive(*m), nullptr);
        const int id = m->Id();
        const bool selectable = NewYear::IsSelectableMilestone(*m);
        if (selectable) {
            // The pick shows on the row; it can be picked (and picked again) until it is claimed.
            const bool picked = !wheel.itemsBonusSelected.empty();
            if (picked) {
                row.gifts.clear();
                for (const Data::BaseItem& b : wheel.itemsBonusSelected) row.gifts.emplace_back(b.Id, b.Quantity, b.Type);
            }
            if (!received && !(picked && row.enabled)) row.button = Text("event/new_year_wheel_pick");
            row.enabled = !received;
        }
        row.onClick = [id, selectable] {
            for (const auto& mm : Seasonal::Rows<SaleBundleItemData>(LocalDataType::NEW_YEAR_WHEEL_GIFT_BONUS))
                if (mm && mm->Id() == id) {
                    NewYearEventWheelData& w = NewYear::Record().WheelData();
                    LocalData::GiftList gifts;
                    if (selectable && (w.itemsBonusSelected.empty() || !w.CanReceive(*mm))) {
                        NewYear::PickMilestone(*mm, [](bool ok) {
                            if (ok) Seasonal::Post(3);
                        });
                        return;
                    }
                    if (NewYear::ClaimMilestone(*mm, &gifts)) Seasonal::ShowGifts(gifts);
                    return;
                }
        };
        rows.push_back(row);
    }
    return rows;
}

std::vector<SeasonalRow> ShopRows() {
    NewYearEventShopData& shop = NewYear::Record().ShopData();
    auto fill = [&shop](const SaleBundleItemData& data, int position, SeasonalRow& row) {
        const int bought = shop.GetNumberBuyCurrent(data.Id());
        if (data.LimitTotalNumber() >= 1)
            row.title = LocalizeUtils::GetFormattedText("worldmap/limit_format_name",
                                                        std::to_string(bought) + "/" + std::to_string(data.LimitTotalNumber()));
        else if (data.LimitNumberInDay() >= 1)
            row.title = LocalizeUtils::GetFormattedText("worldmap/limit_format_name",
                                                        std::to_string(bought) + "/" + std::to_string(data.LimitNumberInDay()));
        row.gifts = data.GetRawGiftsItemsData(true);
        const bool can = shop.CheckCanBuyItem(data);
        if (data.CanBuyFree()) {
            const int64_t wait = shop.GetTimeRemainNextBuyCurrent(data.Id());
            row.button = wait > 0 && data.TimeResetNextBuy() > 0 ? Clock(wait) : Text("button/reward_video_claim");
        } else if (data.CanBuyItem(true)) {
            row.status = LocalizeUtils::GetFormattedText("event/price_item", data.ItemBuyQuantity());
            row.gifts.insert(row.gifts.begin(), LocalData::GiftItem(0, data.ItemBuyQuantity(), data.ItemBuyType()));
            row.button = Text("event/buy");
        } else {
            row.button = data.GetLocalPrice();
        }
        row.done = !can;
        row.enabled = can;
        row.onClick = [position] {
            auto r = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_IAP, position);
            if (!r) return;
            NewYear::BuyShopRow(*r, [](bool ok, const LocalData::GiftList& gifts) {
                if (ok) Seasonal::ShowGifts(gifts);
            });
        };
    };
    return TableRows<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_IAP, fill);
}

} // namespace

void Register() {
    SeasonalWindowDef w{"NewYearEventScene", "event/new_year_title", {}};
    for (int mini = 0; mini < 2; ++mini) {
        const bool isMini = mini == 1;
        w.tabs.push_back(MakeTab(
            isMini ? 39 : 38, isMini ? "event/tab_new_year_mini_gift" : "event/tab_new_year_gift",
            Seasonal::TextOf(isMini ? "event/new_year_lunar_mini_gift_description" : "event/new_year_lunar_gift_description"),
            [isMini] { return GiftRows(isMini); },
            [isMini] {
                NewYearEventData& r = NewYear::Record();
                return (isMini ? r.MiniGiftData() : r.GiftData()).GetTabActive(NewYearEventData::GIFT_DAY_RECEIVE, r.TimeEnd, r.IsOpenEvent());
            },
            [isMini] {
                NewYearEventData& r = NewYear::Record();
                NewYearEventLunarGiftData& c = isMini ? r.MiniGiftData() : r.GiftData();
                return c.CheckBought() ? c.GetTotalTimeRemainReceiveItem() : c.GetTimeRemainBuyItem(NewYearEventData::GIFT_DAY_RECEIVE, r.TimeEnd);
            },
            [isMini] {
                NewYearEventData& r = NewYear::Record();
                return (isMini ? r.MiniGiftData() : r.GiftData()).GetNumberCanReceive(r.TimeEnd) > 0;
            }));
    }
    w.tabs.push_back(MakeTab(40, "event/tab_new_year_exchange", Seasonal::TextOf("event/new_year_exchange_hero_piece_info"),
                             ExchangeRows, Open, Remain, [] { return NewYear::Record().PieceData().GetNumberCanReceive() > 0; }));
    SeasonalTab wheel = MakeTab(
        41, "event/tab_new_year_wheel",
        [] { return LocalizeUtils::GetFormattedText("event/new_year_wheel_header", NewYear::Record().WheelData().numberSpin); },
        WheelRows, Open, Remain);
    wheel.rightColumnOnly = true;
    wheel.build = BuildWheel;
    w.tabs.push_back(wheel);
    w.tabs.push_back(MakeTab(
        42, "event/tab_new_year_shop",
        [] { return LocalizeUtils::GetFormattedText("event/reset_left_format", Clock(NewYear::Record().ShopData().GetTimeRemainReset())); },
        ShopRows, Open, Remain, [] { return NewYear::Record().ShopData().GetNumberCanReceive() > 0; }));
    SeasonalScene::Register(std::move(w));
}

} // namespace NewYearScreens
