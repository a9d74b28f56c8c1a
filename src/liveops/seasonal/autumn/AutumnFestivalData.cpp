/*
 * Holds the rules of the autumn festival's record and the actions that change it. Play events
 * reach CheckAndAddLantern, which grants lanterns while the daily limit allows; Light spends the
 * exchange price and advances the opened counts, and the bonuses of ClaimBonus unlock by the
 * number opened. TakeShopRow gives out free rows and sells those with an in-game price. Bonus and
 * shop claims are tested twice, before the gift choice and after it, because the record can change
 * in between. Free shop counts and the drop tally start over once the stored end of day has
 * passed.
 */
#include "liveops/seasonal/autumn/AutumnFestivalData.h"

#include <algorithm>

#include "battle/core/StartGameData.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/seasonal/SeasonalMembers.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

using Seasonal::Rows;

namespace {
// Not a count but the Id of the gift quest row whose Quantity is the daily cap.
constexpr int kMaxNumberClaim = 5;
std::shared_ptr<SaleBundleItemData> ExchangeRow() {
    return Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_EXCHANGE_DATA, 0);
}
// The affordability test and the spending both build their price here, so they agree on type and
// amount.
Data::BaseItem PriceOf(const SaleBundleItemData& row) {
    return Data::BaseItem(0, row.ItemBuyQuantity(), static_cast<int>(row.ItemBuyType()));
}
} // namespace

bool AutumnFestivalData::CanExchangeLantern() const {
    auto row = ExchangeRow();
    if (!row) return false;
    const Data::BaseItem price = PriceOf(*row);
    return BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, false);
}

// Pays on a full cycle: with DayNumberReceive at 7, a count of 7 passes and 6 does not. Testing
// cycle > 0 first keeps the modulo from dividing by zero, and a count of 0 never pays.
bool AutumnFestivalData::CheckReceiveExchangeLantern(const SaleBundleItemData& row) const {
    const int cycle = row.DayNumberReceive();
    return cycle > 0 && indexLanternOpened > 0 && indexLanternOpened % cycle == 0;
}

// ItemBuyQuantity serves as the number of lanterns to have opened, not as a price: at 10, a count
// of 9 fails and 10 passes, until the row's Id is in receivedBonus.
bool AutumnFestivalData::CanReceiveBonus(const SaleBundleItemData& row) const {
    return numberLanternOpened >= row.ItemBuyQuantity() && !IsReceivedBonus(row.Id());
}

bool AutumnFestivalData::CanReceiveBonus() const {
    for (const auto& row : Rows<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_BONUS_DATA))
        if (row && CanReceiveBonus(*row)) return true;
    return false;
}

bool AutumnFestivalData::IsReceivedBonus(int i) const {
    return std::find(receivedBonus.begin(), receivedBonus.end(), i) != receivedBonus.end();
}

void AutumnFestivalData::SetReceivedBonus(int i) {
    if (!IsReceivedBonus(i)) receivedBonus.push_back(i);
}

bool AutumnFestivalData::CanBuyRabbitBundle(const SaleBundleItemData& row) const {
    return numberBuyRabbitBundle < 1 && DataUtils::CanBuyBundle(row);
}
bool AutumnFestivalData::CanBuyMoonBundle(const SaleBundleItemData& row) const {
    return numberBuyMoonBundle < 1 && DataUtils::CanBuyBundle(row);
}

// Both are needed: no store product and a price below 1.
bool AutumnFestivalData::IsFree(const SaleBundleItemData& row) { return row.productID().empty() && row.ItemBuyQuantity() < 1; }
bool AutumnFestivalData::CanReceiveFreeShop(const SaleBundleItemData& row) { return IsFree(row) && GetOrCreateNumberBuy(row.Id()) == 0; }
bool AutumnFestivalData::IsReceivedFreeInShop(const SaleBundleItemData& row) { return IsFree(row) && GetOrCreateNumberBuy(row.Id()) > 0; }

bool AutumnFestivalData::CanReceiveFreeShop() {
    for (const auto& row : Rows<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA))
        if (row && CanReceiveFreeShop(*row)) return true;
    return false;
}

int64_t AutumnFestivalData::GetTimeRemainReceiveFree() const { return Seasonal::EndOfCalendarDay() - Seasonal::Now(); }

// The reset is due strictly after the stored moment: with 1000 stored, 1000 returns, while 1001
// resets and stores the new day end, so further calls that day return early.
void AutumnFestivalData::CheckResetReceiveLanternFree() {
    if (!Seasonal::Synced() || Seasonal::Now() <= nextTimeResetReceive) return;
    nextTimeResetReceive = Seasonal::EndOfCalendarDay();
    // Only free rows go back to 0; the counts of the other rows are kept.
    for (const auto& row : Rows<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA))
        if (row && IsFree(*row)) numberBuyInShop[row->Id()] = 0;
    AddStackSaveData();
}

// Has its own stamp, because claiming a free shop row moves the other one and must not delay the
// drop tally's reset.
void AutumnFestivalData::CheckResetDropLantern() {
    if (!Seasonal::Synced() || Seasonal::Now() <= nextTimeResetDropLantern) return;
    nextTimeResetDropLantern = Seasonal::EndOfCalendarDay();
    dropLantern = 0;
    AddStackSaveData();
}

const EventMembers::List& AutumnFestivalData::Members() const {
    using R = AutumnFestivalData;
    using Seasonal::Member;
    // Built on the first call and shared by all records, which works because the entries name
    // members and not addresses inside one object.
    static const EventMembers::List list{
        Member("00", &R::lantern), Member("01", &R::mooncacke), Member("02", &R::numberBuyRabbitBundle),
        Member("03", &R::numberBuyMoonBundle), Member("04", &R::indexLanternOpened), Member("05", &R::receivedBonus),
        Member("06", &R::numberBuyInShop), Member("07", &R::nextTimeResetReceive), Member("08", &R::dropLantern),
        Member("09", &R::nextTimeResetDropLantern), Member("010", &R::numberLanternOpened),
        Member("011", &R::firstOpenedRule)};
    return list;
}

namespace Autumn {

AutumnFestivalData& Record() { return Seasonal::RecordOf<AutumnFestivalData>(21, "Autumn festival"); }

// type is a row Id: 0 for campaign or challenge, 1 tournament, 2 hero trial, 3 composing a rune, 4
// enhancing one. The whole table is read before deciding, since the cap row may stand after the
// drop row.
bool CheckAndAddLantern(int type) {
    AutumnFestivalData& r = Record();
    auto rows = Rows<BaseItemData>(LocalDataType::AUTUMN_FESTIVAL_GIFT_QUEST);
    int cap = 0;
    std::shared_ptr<BaseItemData> drop;
    for (const auto& row : rows) {
        if (!row) continue;
        if (row->Id() == kMaxNumberClaim) cap = row->Quantity();
        if (row->Id() == type) drop = row;
    }
    if (r.IsLimitDropLantern(cap) || !drop) return false;
    // The tally rises by the row's quantity, not by one: a quantity of 2 moves it from 3 to 5.
    r.dropLantern += drop->Quantity();
    RewardUtils::AddData(Data::BaseItem(*drop), true, "autumn_lantern_campaign", std::to_string(type), false);
    r.AddStackSaveData();
    return true;
}

// A closed event gets no listeners. This runs again whenever a schedule is applied, and each run
// passes the address of the same static key.
void Init() {
    if (!Record().IsOpenEvent()) return;
    static const int key = 0;
    Seasonal::Listen(int(EventID::RUNE_ENHANCE), [](const std::any&) { CheckAndAddLantern(4); }, &key);
    Seasonal::Listen(int(EventID::TOURNAMENT_RESULT), [](const std::any&) { CheckAndAddLantern(1); }, &key);
    Seasonal::Listen(int(EventID::COMPOSE_RUNE), [](const std::any&) { CheckAndAddLantern(3); }, &key);
    Seasonal::Listen(int(EventID::COMPLETE_GAME_PLAY), [](const std::any&) {
        using Gameplay::StartGameData;
        const auto mode = StartGameData::selectedMode;
        // Map 20 counts and map 19 does not; the hero trial has no such limit.
        if ((mode == Data::GameMode::CAMPAIGN || mode == Data::GameMode::CHALLENGE) && StartGameData::selectedMapId >= 20)
            CheckAndAddLantern(0);
        else if (mode == Data::GameMode::HERO_TRIAL)
            CheckAndAddLantern(2);
    }, &key);
}

// Returns false with nothing spent when the exchange row is missing or its price can't be paid.
bool Light(LocalData::GiftList* granted) {
    AutumnFestivalData& r = Record();
    auto row = ExchangeRow();
    if (!row || !r.CanExchangeLantern()) return false;
    RewardUtils::AddSpentData(PriceOf(*row), true, "mid_autumn_exchange", "", false);
    r.AddNumberLanternOpen(1);
    LocalData::GiftList gifts;
    // Has to follow the count above, so that this lantern can complete the cycle; the reset then
    // begins the next one. Between cycles gifts stays empty, and SaveGrant still runs because the
    // price was spent.
    if (r.CheckReceiveExchangeLantern(*row)) {
        r.ResetLanternOpen();
        gifts = row->GetGifts();
        RewardUtils::AddData(gifts, true, "mid_autumn_exchange", "", false);
    }
    Seasonal::SaveGrant(r, gifts, granted);
    Seasonal::Post(3);
    return true;
}

// index is both the row's position and its Id; a row where the two differ is refused.
bool ClaimBonus(int index, Seasonal::Granted then) {
    auto row = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_BONUS_DATA, index);
    if (!row || row->Id() != index || !Record().CanReceiveBonus(*row)) return false;
    return Seasonal::ClaimThrough(row->GetGifts(), [index](const LocalData::GiftList& gifts) {
        // A pick comes after a popup: the row and the record are read again.
        AutumnFestivalData& r = Record();
        auto fresh = Seasonal::Row<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_BONUS_DATA, index);
        if (!fresh || fresh->Id() != index || !r.CanReceiveBonus(*fresh)) return false;
        r.SetReceivedBonus(index);
        RewardUtils::AddData(gifts, true, "mid_autumn_bonus", "", false);
        Seasonal::SaveGrant(r, gifts, nullptr);
        StateServices::Hooks().autoSaveToCloud("[AutumnEvent] Auto save bonus");
        Seasonal::Post(3);
        return true;
    }, std::move(then));
}

bool TakeShopRow(const SaleBundleItemData& row, Seasonal::Granted then) {
    const int id = row.Id();
    // The caller's row may be gone when a claim goes through, so the callbacks keep only its Id
    // and look the row up again.
    auto shopRow = [id] { return Seasonal::RowById<SaleBundleItemData>(LocalDataType::AUTUMN_FESTIVAL_SHOP_DATA, id); };
    if (Record().CanReceiveFreeShop(row)) {
        return Seasonal::ClaimThrough(row.GetGifts(), [id, shopRow](const LocalData::GiftList& gifts) {
            AutumnFestivalData& r = Record();
            auto fresh = shopRow();
            if (!fresh || !r.CanReceiveFreeShop(*fresh)) return false;
            RewardUtils::AddData(gifts, true, "mid_autumn_shop", std::to_string(id), false);
            r.SetReceivedBundle(id);
            // Moves the reset to the end of today, so the claim holds for the rest of the day and
            // the row is free again afterwards.
            r.nextTimeResetReceive = Seasonal::EndOfCalendarDay();
            Seasonal::SaveGrant(r, gifts, nullptr);
            Seasonal::Post(3);
            return true;
        }, std::move(then));
    }
    // A free row already claimed today also ends here, since its price is below 1. Rows with a
    // store product aren't sold by this function.
    if (!row.productID().empty() || row.ItemBuyQuantity() <= 0) return false;
    const Data::BaseItem price = PriceOf(row);
    if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return false;
    return Seasonal::ClaimThrough(row.GetGifts(), [id, shopRow](const LocalData::GiftList& gifts) {
        // The price is read and checked again: the mooncakes may have gone while the popup was open.
        auto fresh = shopRow();
        if (!fresh || !fresh->productID().empty() || fresh->ItemBuyQuantity() <= 0) return false;
        const Data::BaseItem price = PriceOf(*fresh);
        if (!BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, true)) return false;
        AutumnFestivalData& r = Record();
        RewardUtils::AddData(gifts, true, "mid_autumn_shop", std::to_string(id), false);
        RewardUtils::AddSpentData(price, true, "mid_autumn_shop", std::to_string(id), false);
        r.SetReceivedBundle(id);
        Seasonal::SaveGrant(r, gifts, nullptr);
        return true;
    }, std::move(then));
}

// The two kind handlers save only when asked, which lets a caller grant several items and save
// once. Each closure calls Record() when it runs, so no reference is held from registration time.
void Register() {
    EventData::RegisterChild("18", [] { return std::make_unique<AutumnFestivalData>(); });
    RewardUtils::SetKindHandler(ItemType::AutumnFestivalLantern, [](const RewardItemData& item, bool save) {
        Record().AddLantern(item.Quantity());
        if (save) Record().AddStackSaveData();
    });
    RewardUtils::SetKindHandler(ItemType::AutumnFestivalMooncake, [](const RewardItemData& item, bool save) {
        Record().AddMoonCacke(item.Quantity());
        if (save) Record().AddStackSaveData();
    });
    StateHooks& h = StateServices::Hooks();
    h.autumnLantern = [] { return Record().lantern; };
    h.autumnMooncake = [] { return Record().mooncacke; };
}

} // namespace Autumn
