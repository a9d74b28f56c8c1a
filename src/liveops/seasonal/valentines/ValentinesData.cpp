/*
 * Keeps the state of the Valentines event and carries out its claims and purchases. The record
 * holds the heart balance, the bundle counters, the check-in calendar and the shop counts; its
 * methods answer what may be bought or claimed and mark it done. The functions in the Valentines
 * namespace combine those checks with granting gifts and saving. Register has to run before hearts
 * can be granted through RewardUtils, as it installs their handler.
 */
#include "liveops/seasonal/valentines/ValentinesData.h"

#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopService.h"
#include "state/framework/RecordJson.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/records/EventData.h"
#include "state/shop/DataUtils.h"
#include "state/user/BaseUser.h"

// A negative limit returns before both the bundle check and the count. With a limit of 3, a count
// of 2 still allows a purchase and 3 doesn't; a limit of 0 allows none.
bool ValentinesPurchaseEventData::CanPurchase(const ShopItemData& row) const {
    if (row.LimitTotalNumber() < 0) return true;
    return DataUtils::CanBuyBundle(row) && TryGetValue(row.Id()) < row.LimitTotalNumber();
}

bool ValentinesPurchaseEventData::IsPurchased(const ShopItemData& row) const {
    if (row.LimitTotalNumber() < 0) return false;
    return TryGetValue(row.Id()) >= row.LimitTotalNumber();
}

bool ValentinesData::CanBuyDarkLoveBundle(const SaleBundleItemData& row) const {
    return _numberBuyDarkLoveBundle < 1 && DataUtils::CanBuyBundle(row);
}
bool ValentinesData::CanBuyDemonAngelBundle(const SaleBundleItemData& row) const {
    return _numberBuyDemonAngelBundle < 1 && DataUtils::CanBuyBundle(row);
}

// `index` is a position in the time-ordered map, not a date: 0 is the earliest check-in. The
// bounds check must come first, because advancing an iterator past the end is undefined.
bool ValentinesData::CanClaimDailyLogin(int index) const {
    if (!HasCheckIn(index)) return false;
    auto it = _dailyLogin.begin();
    std::advance(it, index);
    return !it->second;
}

void ValentinesData::ClaimDailyLogin(int index) {
    if (!CanClaimDailyLogin(index)) return;
    auto it = _dailyLogin.begin();
    std::advance(it, index);
    it->second = true;
}

// Rounds down for negative times too, which the new-day shift can produce: a time of -1 gives day
// -1, where plain division would give 0. An empty calendar also gives -1, so callers that must
// tell the two apart test for emptiness.
int64_t ValentinesData::GetLastCheckInDay() const {
    if (_dailyLogin.empty()) return -1;
    const int64_t last = _dailyLogin.rbegin()->first;
    return last >= 0 ? last / secondsInDay : (last - secondsInDay + 1) / secondsInDay;
}

// Adds at most one unclaimed entry per day of 86400 seconds. After a check-in at 172799 (day 1),
// one at 172800 (day 2) is accepted. A clock set back to an earlier day adds nothing, which keeps
// new entries at the end of the map.
void ValentinesData::CheckIn() {
    const int64_t now = Seasonal::Now();
    if (!_dailyLogin.empty() && GetLastCheckInDay() >= now / secondsInDay) return;
    _dailyLogin.emplace(now, false);
}

// Rows with a product id are paid in the store, and a price below 1 costs nothing, so neither
// looks at the balance.
bool ValentinesData::IsEnoughResource(const SaleBundleItemData& item) const {
    if (!item.productID().empty() || item.ItemBuyQuantity() < 1) return true;
    const Data::BaseItem price(0, item.ItemBuyQuantity(), static_cast<int>(item.ItemBuyType()));
    return BaseUser::Instance().MoneyData().CheckCanBuyItem(&price, false);
}

bool ValentinesData::CanPurchaseBundle(const SaleBundleItemData& item) const {
    return _bundleData.CanPurchase(item) && IsEnoughResource(item);
}

bool ValentinesData::IsPurchasedBundle(const SaleBundleItemData& item) const {
    return _bundleData.IsPurchased(item) || !DataUtils::CanBuyBundle(item);
}

int ValentinesData::NumberPurchasedBundle(const SaleBundleItemData& item) const { return _bundleData.TryGetValue(item.Id()); }
void ValentinesData::AddPurchasedBundle(const SaleBundleItemData& item) { _bundleData.AddPurchased(item.Id()); }

// Moves the whole calendar back a day, keeping order, count and claimed flags, so that CheckIn
// accepts a new entry even if the new day comes within the same 86400-second day. A check-in at
// 100000 (day 1) becomes 13600 (day 0), and another at 110000 then counts.
void ValentinesData::HandleOnNewDay() {
    std::map<int64_t, bool> shifted;
    for (const auto& [t, claimed] : _dailyLogin) shifted.emplace(t - secondsInDay, claimed);
    _dailyLogin = std::move(shifted);
    AddStackSaveData();
}

// The handler is bound to this object's address, so it must be removed before the object goes
// away.
ValentinesData::~ValentinesData() {
    EventManager::OnNewDay.Remove(EventManager::NoParamEvent::Handler::Bind(this, &ValentinesData::HandleOnNewDay));
}

// A new saved field has to be added here and in InsertData, ResetEvent, ToJson and FromJson, or it
// will survive a reset or be lost on copy or save.
void ValentinesData::InitData() {
    BaseEventItemData::InitData();
    _heart = _numberBuyDarkLoveBundle = _numberBuyDemonAngelBundle = 0;
    _dailyLogin.clear();
    _bundleData.Clear();
}

void ValentinesData::InsertData(const IChildrenData* data) {
    BaseEventItemData::InsertData(data);
    if (auto* l = dynamic_cast<const ValentinesData*>(data)) {
        _heart = l->_heart;
        _numberBuyDarkLoveBundle = l->_numberBuyDarkLoveBundle;
        _numberBuyDemonAngelBundle = l->_numberBuyDemonAngelBundle;
        _dailyLogin = l->_dailyLogin;
        _bundleData = l->_bundleData;
    }
    // The new-day shift, once per record loaded.
    auto handler = EventManager::NoParamEvent::Handler::Bind(this, &ValentinesData::HandleOnNewDay);
    // Removing first keeps a repeated InsertData from registering twice, which would shift the
    // calendar two days at each new day.
    EventManager::OnNewDay.Remove(handler);
    EventManager::OnNewDay.Add(handler);
}

void ValentinesData::ResetEvent(const EventDataParse* entry) {
    BaseEventItemData::ResetEvent(entry);
    _heart = _numberBuyDarkLoveBundle = _numberBuyDemonAngelBundle = 0;
    _dailyLogin.clear();
    _bundleData.Clear();
}

void ValentinesData::ToJson(nlohmann::json& out) const {
    BaseEventItemData::ToJson(out);
    out["00"] = _heart;
    out["01"] = _numberBuyDarkLoveBundle;
    out["02"] = _numberBuyDemonAngelBundle;
    nlohmann::json m = nlohmann::json::object();
    // JSON object keys are strings, so times are written as decimal text and parsed back in
    // FromJson.
    for (const auto& [t, c] : _dailyLogin) m[std::to_string(t)] = c;
    out["03"] = std::move(m);
    out["04"] = RecordJson::WriteObject(static_cast<const PurchaseEventData&>(_bundleData));
}

void ValentinesData::FromJson(const nlohmann::json& in) {
    BaseEventItemData::FromJson(in);
    _heart = int32_t(Seasonal::ReadInt(in, "00"));
    _numberBuyDarkLoveBundle = int32_t(Seasonal::ReadInt(in, "01"));
    _numberBuyDemonAngelBundle = int32_t(Seasonal::ReadInt(in, "02"));
    _dailyLogin.clear();
    if (auto it = in.find("03"); it != in.end() && it->is_object())
        for (const auto& [k, v] : it->items()) {
            // std::stoll throws on text that isn't a number or is out of range; catching per entry
            // loses that one check-in and keeps the others.
            try {
                if (v.is_boolean()) _dailyLogin[std::stoll(k)] = v.get<bool>();
            } catch (const std::exception&) {
                Log::Error("[Event] Saved check-in \"" + k + "\" is not a time; dropped");
            }
        }
    _bundleData.Clear();
    RecordJson::ReadObject(in, "04", static_cast<PurchaseEventData&>(_bundleData));
}

namespace Valentines {

ValentinesData& Record() { return Seasonal::RecordOf<ValentinesData>(43, "Valentines"); }

bool ClaimDay(int index, LocalData::GiftList* granted) {
    ValentinesData& r = Record();
    if (!r.CanClaimDailyLogin(index)) return false;
    // The row is looked up before the day is marked, so a missing row leaves the day claimable.
    // The same index selects the calendar position and the row.
    auto row = Seasonal::Row<SaleBundleItemData>(LocalDataType::VALENTINES_DAILY_LOGIN, index);
    if (!row) return false;
    r.ClaimDailyLogin(index);
    LocalData::GiftList gifts = row->GetGifts();
    RewardUtils::AddData(gifts, true, "valentine_daily", "", false);
    Seasonal::SaveGrant(r, gifts, granted);
    return true;
}

void BuyShopRow(const SaleBundleItemData& row, std::function<void(bool, const LocalData::GiftList&)> done) {
    ValentinesData& r = Record();
    if (!r.CanPurchaseBundle(row)) {
        if (done) done(false, {});
        return;
    }
    if (row.productID().empty()) {
        // Paid in game currency here, so that the spend, the gifts and the count land in one
        // commit (a killed process can neither keep the gifts without the count nor the reverse).
        const Data::BaseItem price(0, row.ItemBuyQuantity(), static_cast<int>(row.ItemBuyType()));
        // A free row skips the spending step, in line with IsEnoughResource, which treats a
        // quantity below 1 as affordable.
        if (row.ItemBuyQuantity() > 0)
            RewardUtils::AddSpentData(price, true, "valentine_shop", RewardUtils::ItemTypeName(row.ItemBuyType()), false);
        LocalData::GiftList gifts = row.GetGifts();
        RewardUtils::AddData(gifts, true, "valentine_shop", "", false);
        r.AddPurchasedBundle(row);
        r.AddStackSaveData();
        Seasonal::Commit();
        if (done) done(true, gifts);
        return;
    }
    // The store may answer after `row` is gone, so the id is captured by value and the row found
    // again in the callback.
    const int id = row.Id();
    ShopService::Instance().BuyValentinesBundle(&row, [id, done](bool ok, const LocalData::GiftList& gifts) {
        if (ok) {
            for (const auto& b : Seasonal::Rows<SaleBundleItemData>(LocalDataType::VALENTINES_SHOP))
                if (b && b->Id() == id) {
                    Record().AddPurchasedBundle(*b);
                    break;
                }
            Record().AddStackSaveData();
            Seasonal::Commit();
        }
        if (done) done(ok, gifts);
    });
}

void Register() {
    EventData::RegisterChild("125", [] { return std::make_unique<ValentinesData>(); });
    RewardUtils::SetKindHandler(ItemType::VALENTINES_HEART, [](const RewardItemData& item, bool save) {
        Record().AddHeart(item.Quantity());
        // When `save` is false the hearts are added but not queued for saving, which is left to
        // the caller, as BuyShopRow does with its single commit.
        if (save) Record().AddStackSaveData();
    });
    StateServices::Hooks().valentinesHeart = [] { return Record().Heart(); };
}

} // namespace Valentines
