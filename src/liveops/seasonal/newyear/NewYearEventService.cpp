/*
 * Carries out the event's actions: dropping hero pieces after battles, claiming daily gifts,
 * spinning the wheel, exchanging pieces and buying in the shop. Each action checks the record
 * first, changes the counters, hands the gifts to RewardUtils::AddData and has the record saved.
 * Register must run before these paths are used, because its handlers are what put granted pieces,
 * tickets and gift days into the record. The service object itself remembers only the last
 * battle's pieces, which a watched video can pay again.
 */
#include "liveops/seasonal/newyear/NewYearEventService.h"

#include <algorithm>
#include <cmath>

#include "battle/core/StartGameData.h"
#include "data/gifts/GiftData.h"
#include "data/gifts/SpecialItem.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/util/RandomUtils.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "liveops/seasonal/newyear/NewYearEventData.h"
#include "meta/shop/ads/AdsManager.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/ShopService.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

using Seasonal::Rows;

NewYearEventService& NewYearEventService::Instance() {
    static NewYearEventService s;
    return s;
}

// Decides whether a battle drops pieces and draws them, but grants nothing: the caller passes the
// result to AddHeroesPiece. No value means no drop; an empty list is possible too, so callers test
// both.
std::optional<std::vector<Data::BaseItem>> NewYearEventService::GetHeroPiece(bool isVictory, int wave, int mapId,
                                                                             int gameMode, int difficultyType) {
    // Forgets the previous battle's pieces even when this one drops none, so that GetBonusAds
    // cannot pay them again.
    gifts.clear();
    NewYearEventData& r = NewYear::Record();
    NewYearEventExchangeHeroPieceData& piece = r.PieceData();
    if (!r.IsOpenEvent() || !isVictory || !piece.CheckModeCanDropHeroPiece(gameMode, mapId, wave) ||
        !piece.CheckTimeCanDropHeroPiece(r.IsOpenEvent(), r.TimeEnd))
        return std::nullopt;
    // Picks the row of the rate table: 0 to 2 for modes 0 and 5 by difficulty, 3 for mode 3, 4 for
    // mode 1. A difficulty other than 1 or 2 uses row 0, and so does an unknown mode after the
    // error is logged.
    int position = 0;
    switch (gameMode) {
    case 0:
    case 5: position = difficultyType == 1 || difficultyType == 2 ? difficultyType : 0; break;
    case 1: position = 4; break;
    case 3: position = 3; break;
    default: Log::Error("[Event] not implement: " + std::to_string(gameMode)); break;
    }
    auto row = Seasonal::Row<RandomItemLocalData>(LocalDataType::EVENT_NEW_YEAR_RATE_DROP_PIECE_HERO_STORY, position);
    if (!row) return std::nullopt;
    // A ratePoint of 0 never drops, since the roll starts at 0 and must be below it.
    if (!(RandomUtils::Range(0, 101) < row->ratePoint)) return std::nullopt;
    row->CalculateRatePercent();
    std::vector<Data::BaseItem> out;
    auto draw = [&] {
        for (const LocalData::GiftItem& g : row->GetRandomGift()) out.emplace_back(g.Id, g.Quantity, g.Type);
    };
    draw();
    // Mode 1 adds one draw for each further 5 waves. Wave 9 gives 9 / 5 - 1 = 0 extra, wave 10
    // gives 1, and wave 27 gives 4, so five draws in all. Waves below 5 were turned away above.
    if (gameMode == 1)
        for (int i = 0; i < wave / 5 - 1; ++i) draw();
    BaseUser::Instance().AddStackSaveData();
    return out;
}

// Raises only the drop counter itself. The held quantity grows through AddData, which reaches the
// EventNewYearHeroPiece handler set in Register; adding it here as well would count each piece
// twice. The callers queue the record's save afterwards.
void NewYearEventService::AddHeroesPiece(const std::vector<Data::BaseItem>& heroesPieces) {
    gifts = heroesPieces;
    NewYear::Record().PieceData().AddHeroPieceDrop(int(heroesPieces.size()));
    RewardUtils::AddData(heroesPieces, true, "lny_chest", GetSourcePiece(), false);
}

// Names the source of the pieces for the grant, by mode and difficulty. A difficulty outside 0 to
// 2 gives an empty name, which also keeps the index inside the array.
std::string NewYearEventService::GetSourcePiece() const {
    using Gameplay::StartGameData;
    const int mode = int(StartGameData::selectedMode);
    const int difficulty = int(StartGameData::selectedDifficulty);
    if (mode == 0 || mode == 5) {
        static const char* names[] = {"story_normal", "story_nightmare", "story_hell"};
        return difficulty >= 0 && difficulty <= 2 ? names[difficulty] : "";
    }
    if (mode == 1) return "tournament_reward";
    if (mode == 3) return "herotrial_play";
    Log::Error("[Event] not implement: " + std::to_string(mode));
    return "";
}

// Returns a copy of the last battle's pieces. The daily limit is asked again because that battle
// has already raised the counter: if it reached 30, the video pays nothing.
std::vector<Data::BaseItem> NewYearEventService::GetBonusAds(int wave, int mapId, int gameMode) {
    if (NewYear::Record().PieceData().CheckModeCanDropHeroPiece(gameMode, mapId, wave)) return gifts;
    return {};
}

void NewYearEventService::Init() {
    // The pieces of a battle are dropped by its reward popup (BattleGifts, VideoGifts).
}

std::vector<Data::BaseItem> NewYearEventService::BattleGifts(bool isVictory, int wave) {
    using Gameplay::StartGameData;
    // The tournament's pieces come with its own result screen.
    if (StartGameData::selectedMode == Data::GameMode::TOURNAMENT) return {};
    auto pieces = GetHeroPiece(isVictory, wave, StartGameData::selectedMapId, int(StartGameData::selectedMode),
                               int(StartGameData::selectedDifficulty));
    if (!pieces || pieces->empty()) return {};
    AddHeroesPiece(*pieces);
    NewYear::Record().AddStackSaveData();
    return *pieces;
}

// Depends on BattleGifts or TournamentGifts having run for the same battle, since it repeats their
// pieces and draws none. The repeated pieces count toward the daily limit as well.
std::vector<Data::BaseItem> NewYearEventService::VideoGifts(int wave) {
    using Gameplay::StartGameData;
    if (!NewYear::Record().IsOpenEvent()) return {};
    std::vector<Data::BaseItem> pieces = GetBonusAds(wave, StartGameData::selectedMapId, int(StartGameData::selectedMode));
    if (pieces.empty()) return {};
    AddHeroesPiece(pieces);
    NewYear::Record().AddStackSaveData();
    return pieces;
}

std::vector<Data::BaseItem> NewYearEventService::TournamentGifts(int wave) {
    using Gameplay::StartGameData;
    // Victory is passed as true, so for mode 1 the wave reached decides whether pieces drop.
    auto pieces = GetHeroPiece(true, wave, StartGameData::selectedMapId, int(StartGameData::selectedMode),
                               int(StartGameData::selectedDifficulty));
    if (!pieces || pieces->empty()) return {};
    AddHeroesPiece(*pieces);
    NewYear::Record().AddStackSaveData();
    Seasonal::Commit();
    return *pieces;
}

namespace NewYear {

NewYearEventData& Record() { return Seasonal::RecordOf<NewYearEventData>(38, "Lunar New Year"); }

// Pays one waiting daily gift and uses up one day. It returns false with the day still unspent
// when no gift is open or the daily row is missing.
bool ClaimGift(bool isMini, LocalData::GiftList* granted) {
    NewYearEventData& r = Record();
    NewYearEventLunarGiftData& child = isMini ? r.MiniGiftData() : r.GiftData();
    // Opens the gift if a new day began since the last check, so the claim does not depend on the
    // page or UpdateDay having run first.
    child.CheckResetDayReceive(r.IsOpenEvent());
    if (!child.CanReceive(r.TimeEnd)) return false;
    const int position = isMini ? 0 : 1;
    auto bundle = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE, position);
    auto daily = Seasonal::Row<SaleBundleItemData>(LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE_DAILY_RECEIVE, position);
    if (!daily) return false;
    LocalData::GiftList gifts = daily->GetGifts();
    // The bundle row only supplies an id for the grant, so its absence does not stop the claim.
    RewardUtils::AddData(gifts, true, "lny_shop_bundle", bundle ? std::to_string(bundle->Id()) : "", false);
    // Takes the day off, closes the gift and moves the next one to the following day boundary. It
    // must come before SaveGrant, or the gift could be claimed again after a reload.
    child.AddDayReceiveRemain(-1);
    Seasonal::SaveGrant(r, gifts, granted);
    Seasonal::Post(3);
    return true;
}

// Each segment spans 45 degrees. For 8 segments 100 gives 2, while 360 gives 8, which is out of
// range and becomes the last one, 7. Since the division cuts toward zero, -10 still gives 0, and
// -50 gives -1 and so 7.
int SegmentOfAngle(float angle, int n) {
    int a = static_cast<int>(angle);
    int index = a / 45;
    if (index < 0 || index >= n) index = n - 1;
    return index;
}

// Plays one spin in full before the wheel is shown turning: the result carries the angle to stop
// at and the gifts already granted. With too few tickets or an empty table it returns no value and
// changes nothing.
std::optional<SpinResult> Spin() {
    NewYearEventData& r = Record();
    NewYearEventWheelData& wheel = r.WheelData();
    auto segments = Rows<RandomItemLocalData>(LocalDataType::NEW_YEAR_WHEEL_SPIN);
    const int n = int(segments.size());
    if (wheel.wheelTicket < TICKET_PER_SPIN || n == 0) return std::nullopt;
    RandomItemLocalData weights;
    weights.SetItemsData(segments);
    weights.CalculateRatePercent();
    const int g = weights.GetRandomGiftIndex();
    // The wheel runs against the table's order, so the drawn index is mirrored: with 8 rows a draw
    // of 2 lands on segment 5.
    int k = n - 1 - g;
    // Until enough spins are counted, a segment holding ancient coins is passed over for the next
    // one. The count is read before this spin is added.
    if (wheel.numberSpin < NUMBER_REQUIRE_RATE_ANCIENT_COIN && k < n && k >= 0 && segments[size_t(k)]) {
        for (const auto& item : segments[size_t(k)]->ItemsData)
            if (item && item->Type() == static_cast<int>(ItemType::ANCIENT_COIN)) {
                k = k + 1;
                break;
            }
    }
    // Stepping on by one may leave the table, and the clamp brings the index back in.
    k = std::clamp(k, 0, n - 1);
    SpinResult result;
    result.angle = RandomUtils::Range(45 * k, 45 * k + 45);
    // The segment is read back from the drawn angle, so the gift comes from the segment the wheel
    // stops on. For k = 5 an angle of 230 gives 230 / 45 = 5.
    result.segment = SegmentOfAngle(float(result.angle), n);
    wheel.numberSpin += TICKET_PER_SPIN;
    wheel.wheelTicket -= TICKET_PER_SPIN;
    if (auto& seg = segments[size_t(result.segment)]) {
        // A segment can hold several gifts; its own rates are worked out before one draw is made
        // from it.
        seg->CalculateRatePercent();
        result.gifts = seg->GetRandomGift();
    }
    RewardUtils::AddData(result.gifts, true, "lny_wheel", "", false);
    r.AddStackSaveData();
    Seasonal::Commit();
    return result;
}

// Pays a milestone once its spins are reached. One with a choice pays the stored pick and is
// refused until PickMilestone has stored one; the others pay their table gifts. It is marked as
// received before the save, so the grant and the mark are kept together.
bool ClaimMilestone(const SaleBundleItemData& milestone, LocalData::GiftList* granted) {
    NewYearEventData& r = Record();
    NewYearEventWheelData& wheel = r.WheelData();
    if (!wheel.CanReceive(milestone)) return false;
    LocalData::GiftList gifts;
    const bool selectable = milestone.CheckExistItem(ItemType::SpecialItem, 22);
    if (selectable) {
        if (wheel.itemsBonusSelected.empty()) return false;
        for (const Data::BaseItem& b : wheel.itemsBonusSelected) gifts.emplace_back(b.Id, b.Quantity, b.Type);
    } else {
        gifts = milestone.GetGifts();
    }
    wheel.AddReceived(milestone);
    RewardUtils::AddData(gifts, true, "lny_wheel_bonus", std::to_string(milestone.Id()), false);
    Seasonal::SaveGrant(r, gifts, granted);
    return true;
}

bool IsSelectableMilestone(const SaleBundleItemData& milestone) {
    return milestone.CheckExistItem(ItemType::SpecialItem, 22);
}

// Drops a stored pick that can no longer be granted in full, so the player can choose again. True
// tells the caller that the pick was cleared.
bool CheckMilestonePick() {
    NewYearEventWheelData& wheel = Record().WheelData();
    if (wheel.itemsBonusSelected.empty() || DataUtils::CanBuyBundle(&wheel.itemsBonusSelected)) return false;
    Log::Info("[Event] Lunar New Year wheel: the picked reward can no longer be granted; picked again");
    wheel.itemsBonusSelected.clear();
    Record().AddStackSaveData();
    return true;
}

void PickMilestone(const SaleBundleItemData& milestone, std::function<void(bool)> done) {
    if (!IsSelectableMilestone(milestone)) {
        if (done) done(false);
        return;
    }
    // The choice may come back later, so the callback fetches the record again and captures only
    // "done", not the milestone reference. An empty choice counts as a failure and keeps the
    // earlier pick.
    RewardUtils::CheckGifts(milestone.GetGiftsWithoutRandom(), [done](bool ok, const LocalData::GiftList& picked) {
        ok = ok && !picked.empty();
        if (ok) {
            NewYearEventData& r = Record();
            std::vector<Data::BaseItem>& pick = r.WheelData().itemsBonusSelected;
            pick.clear();
            for (const LocalData::GiftItem& g : picked) pick.emplace_back(g.Id, g.Quantity, g.Type);
            r.AddStackSaveData();
            Seasonal::Commit();
        }
        if (done) done(ok);
    });
}

// Trades one piece of each hero in the row for a drawn reward. All refusals come before the pieces
// are taken; from there on the exchange always completes, with a fallback reward if the draws give
// nothing usable.
bool Exchange(int index, LocalData::GiftList* granted) {
    NewYearEventData& r = Record();
    NewYearEventExchangeHeroPieceData& piece = r.PieceData();
    auto row = Seasonal::Row<ExchangePieceHeroGiftData>(LocalDataType::EVENT_NEW_YEAR_EXCHANGE_PIECE_HERO, index);
    if (!row || !piece.CanExchange(*row)) return false;
    for (const auto& hero : row->ItemsData)
        if (hero) piece.AddQuantity(hero->Id(), -1);
    // Raised before the draw, so the test below sees this exchange included: the day's first is 1
    // and the 5th is the first to draw freely.
    piece.numberExchangePiece += 1;
    const int maxStar = StateServices::Limits().LimitMaxStarRune;
    auto holdsTopRune = [maxStar](const LocalData::GiftList& g) {
        for (const LocalData::GiftItem& i : g)
            if (i.IsRune() && i.star == maxStar) return true;
        return false;
    };
    // Random runes come as special items: drawn runes are made concrete before they are judged.
    auto draw = [&row] {
        LocalData::GiftList out;
        for (const LocalData::GiftItem& g : row->GetRewardItem()) {
            if (g.GetItemType() == ItemType::SpecialItem) LocalData::Append(out, SpecialItem::GetGifts(g.Id, g.Quantity, nullptr));
            else out.push_back(g);
        }
        return out;
    };
    LocalData::GiftList reward;
    if (piece.numberExchangePiece < NewYearEventExchangeHeroPieceData::NUMBER_RATE_RUNE_5_STAR) {
        bool found = false;
        // Up to five draws look for a reward without a rune of the highest star. If all five hold
        // one, the fallback item is given instead, so the rule holds even with bad luck.
        for (int i = 0; i < 5 && !found; ++i) {
            LocalData::GiftList drawn = draw();
            if (!holdsTopRune(drawn)) {
                reward = drawn;
                found = true;
            }
        }
        if (!found) reward = SpecialItem::GetGifts(1, 1, nullptr);
    } else {
        reward = draw();
    }
    // An empty draw passes the rune test too, so both paths are caught here and the player does
    // not pay pieces for nothing.
    if (reward.empty()) reward = SpecialItem::GetGifts(1, 1, nullptr);
    RewardUtils::AddData(reward, true, "lny_chest", std::to_string(index), false);
    r.AddStackSaveData();
    Seasonal::Commit();
    if (granted) *granted = reward;
    Seasonal::Post(3);
    return true;
}

// Sells a shop row in one of three ways: for a watched ad, for money the player holds, or through
// the store. The limits are checked before any of them, and "done", if given, hears of success or
// failure.
void BuyShopRow(const SaleBundleItemData& row, std::function<void(bool, const LocalData::GiftList&)> done) {
    NewYearEventData& r = Record();
    auto fail = [done] {
        if (done) done(false, {});
    };
    if (!r.ShopData().CheckCanBuyItem(row)) return fail();
    const int id = row.Id();
    if (row.CanBuyFree()) {
        AdsManager* ads = AdsManager::Instance;
        if (!ads || !ads->IsCanShowAds(AdsPlacementType::EVENT_NEW_YEAR)) {
            Seasonal::Notice("popup/no_video");
            return fail();
        }
        // Wait and gifts are copied now because the ad ends later, when the row reference may no
        // longer be valid. The gifts are thus fixed before the ad starts, and nothing is counted
        // unless it succeeds.
        const int64_t wait = row.TimeResetNextBuy();
        LocalData::GiftList gifts = row.GetGifts();
        ads->ShowAds(AdsPlacementType::EVENT_NEW_YEAR, [id, wait, gifts, done](bool ok) {
            if (!ok) {
                if (done) done(false, {});
                return;
            }
            NewYearEventData& rec = Record();
            rec.ShopData().AddQuantityBuyItem(id, 1, wait);
            RewardUtils::AddData(gifts, true, "lny_shop", std::to_string(id), false);
            rec.AddStackSaveData();
            Seasonal::Commit();
            Seasonal::Post(3);
            if (done) done(true, gifts);
        });
        return;
    }
    if (row.CanBuyItem(true)) {
        const Data::BaseItem price(0, row.ItemBuyQuantity(), static_cast<int>(row.ItemBuyType()));
        if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return fail();
        LocalData::GiftList gifts = row.GetGifts();
        // Counted with no wait, unlike the ad path. The price was checked above, so count, payment
        // and gifts change together before the save.
        r.ShopData().AddQuantityBuyItem(id, 1, 0);
        RewardUtils::AddSpentData(price, true, "lny_shop", std::to_string(id), false);
        RewardUtils::AddData(gifts, true, "lny_shop", std::to_string(id), false);
        r.AddStackSaveData();
        Seasonal::Commit();
        Seasonal::Post(3);
        StateServices::Hooks().autoSaveToCloud("[Event] Backup when buy item lunar shop");
        if (done) done(true, gifts);
        return;
    }
    // No count is added here: the NewYearShopBundle delivery in Register does that, and a second
    // one would use up the row's limit twice as fast.
    ShopService::Instance().BuyNewYearEventIAP(&row, [done](bool ok, const LocalData::GiftList& gifts) {
        if (ok) Seasonal::Post(3);
        if (done) done(ok, gifts);
    });
}

// Connects the event to the store, the reward system and the event data. The handlers look the
// record up each time they run and hold no reference to it, so they stay valid if it is replaced.
void Register() {
    // The two gifts differ only in their record child and table position, so "mini" is captured by
    // value for each handler.
    for (bool mini : {false, true})
        Shop::IAPManager::SetKindDelivery(mini ? ItemType::EventNewYearLunarMiniGift : ItemType::EventNewYearLunarGift,
                                          [mini](const ShopItemData* rowPtr) {
                                              const ShopItemData& row = *rowPtr;
                                              NewYearEventData& r = Record();
                                              (mini ? r.MiniGiftData() : r.GiftData()).AddDayReceiveRemain(NewYearEventData::GIFT_DAY_RECEIVE);
                                              r.AddStackSaveData();
                                              LocalData::GiftList gifts = row.GetGifts();
                                              auto daily = Seasonal::Row<SaleBundleItemData>(
                                                  LocalDataType::EVENT_NEW_YEAR_SALE_BUNDLE_DAILY_RECEIVE, mini ? 0 : 1);
                                              // The first daily gift comes with the purchase
                                              // itself. Claims start the next day, so a buyer can
                                              // receive it 7 times: once now and on 6 later days.
                                              if (daily) LocalData::Append(gifts, daily->GetGifts());
                                              RewardUtils::AddData(gifts, true, "lny_shop_bundle", std::to_string(row.Id()), true);
                                              return gifts;
                                          });
    Shop::IAPManager::SetKindDelivery(ItemType::NewYearShopBundle, [](const ShopItemData* rowPtr) {
        const ShopItemData& row = *rowPtr;
        NewYearEventData& r = Record();
        r.ShopData().AddQuantityBuyItem(row.Id(), 1, 0);
        r.AddStackSaveData();
        LocalData::GiftList gifts = row.GetGifts();
        RewardUtils::AddData(gifts, true, "lny_shop", std::to_string(row.Id()), true);
        return gifts;
    });
    EventData::RegisterChild("124", [] { return std::make_unique<NewYearEventData>(); });
    RewardUtils::SetKindHandler(ItemType::EventNewYearHeroPiece, [](const RewardItemData& item, bool save) {
        NewYearEventData& r = Record();
        r.PieceData().AddQuantity(item.Id(), item.Quantity());
        // With save false the caller must queue the record's save, as BattleGifts and Exchange do
        // after their grants.
        if (save) r.AddStackSaveData();
    });
    RewardUtils::SetKindHandler(ItemType::NewYearWheelTicket, [](const RewardItemData& item, bool save) {
        NewYearEventData& r = Record();
        r.WheelData().wheelTicket += item.Quantity();
        if (save) r.AddStackSaveData();
    });
    // Days of the lunar gift and of the mini gift: the record is saved whatever the caller asks,
    // so a granted day is never lost to a later crash.
    for (ItemType kind : {ItemType::EventNewYearLunarGift, ItemType::EventNewYearLunarMiniGift}) {
        RewardUtils::SetKindHandler(kind, [kind](const RewardItemData& item, bool) {
            NewYearEventData& r = Record();
            (kind == ItemType::EventNewYearLunarGift ? r.GiftData() : r.MiniGiftData()).AddDayReceiveRemain(item.Quantity());
            r.AddStackSaveData();
        });
    }
}

} // namespace NewYear
