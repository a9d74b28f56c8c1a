// The sale-bundle offer windows of the shop record: whether a bundle of the sale-bundle table is
// on offer for this player, and the timed windows that the world map starts.
#include <algorithm>

#include "data/hub/BaseData.h"
#include "state/framework/PlayerRecords.h"
#include "data/shop/SaleBundleItemData.h"
#include "foundation/core/Log.h"
#include "state/framework/StateClock.h"
#include "state/progress/Info.h"
#include "state/shop/ShopData.h"

namespace {

Info& InfoRecord() { return PlayerRecords::Get<Info>(RecordSlot::Info); }
bool MapHasStar(int index) { return InfoRecord().CheckUnlockMap(index); }
// Takes hero ids as the Info record knows them. The bundle checks below use it to offer a hero
// only to players who do not have that hero yet.
bool HeroLocked(int id) { return !InfoRecord().CheckUnlockHero(id); }

// The bundle's window length in game days (its row's time_reset_next_buy).
int64_t WindowSeconds(const SaleBundleItemData& row) { return StateClock::DayLength() * row.TimeResetNextBuy(); }

} // namespace

std::shared_ptr<SaleBundleItemData> ShopData::GetSaleBundle(int id) {
    const BaseData& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::ShopSaleBundle)) return nullptr;
    // Ids are treated as positions from 0 to count - 1, so a negative id or one equal to the count
    // gives null. Callers must test the result before using the row.
    if (id < 0 || id >= data.GetNumberFromMap(LocalDataType::ShopSaleBundle)) return nullptr;
    return data.GetLocalData<SaleBundleItemData>(LocalDataType::ShopSaleBundle, id);
}

bool ShopData::AllHeroesLocked(const SaleBundleItemData& data) const {
    auto heroes = data.GetHeros();
    if (!heroes) return true;
    // One unlocked hero makes the result false. An empty row counts as locked, and a bundle
    // without a hero list passes above.
    return std::all_of(heroes->begin(), heroes->end(), [](const auto& row) { return !row || HeroLocked(row->Id()); });
}

bool ShopData::CheckOpenSalebundle(const SaleBundleItemData* data) const {
    if (!data) return false;
    // The rule for bundles without a case of their own. Map 2 needs at least one star, and a
    // non-consumable bundle disappears once its product has an entry in the purchase map.
    auto general = [&] {
        const Data::MapItem* map = InfoRecord().GetMap(2);
        if (!map || map->Star < 1) return false;
        if (!data->IsConsumable() && HasEntry(data->productID())) return false;
        if (data->Id() != static_cast<int>(SalebundleType::Zelos)) return true;
        // The Zelos bundle and the champion offer exclude each other: while the champion window is
        // open, this bundle stays hidden. After that it also needs all its heroes to be locked.
        if (CheckOpenSalebundleChampion()) return false;
        return AllHeroesLocked(*data);
    };
    // An id outside the enum is still a valid value of its int base type and falls through to the
    // general rule.
    switch (static_cast<SalebundleType>(data->Id())) {
    case SalebundleType::Zevire: return CheckOpenBeginPack();
    case SalebundleType::DorovUnlimited: return HeroLocked(5);
    case SalebundleType::ThraldinUnlimited: return HeroLocked(6);
    case SalebundleType::DodaUnlimited: return HeroLocked(7);
    case SalebundleType::VuravodoLimited: return HeroLocked(8);
    case SalebundleType::RuveLimited: return HeroLocked(9);
    case SalebundleType::ElowynLimited: return HeroLocked(10);
    case SalebundleType::Challenger: return CheckOpenSalebundleChallenger(data);
    case SalebundleType::Special: return CheckConditionSalebundleSpecial();
    case SalebundleType::DuvozevLimited: return HeroLocked(11);
    case SalebundleType::FourTowerPurple: return CheckOpenSalebundleFourTower();
    case SalebundleType::ZerovorLimited: return HeroLocked(12);
    default: return general();
    }
}

// ---- begin pack ----

bool ShopData::CheckOpenBeginPack() const {
    // The constant is 2 and the map index starts at 0, hence the - 1: map index 1 is tested. An
    // unstarted window has end time 0, so the remaining time is negative and the pack stays closed
    // until CheckResetTimeOpenBeginPack has run.
    return MapHasStar(REQUIRE_UNLOCK_MAP_BEGIN_PACK - 1) && StateClock::IsSynced() &&
           GetTimeRemainOpenBeginPack() >= 1 && HeroLocked(3);
}

int64_t ShopData::GetTimeRemainOpenBeginPack() const { return TimeOpenBeginPack - StateClock::Now(); }

void ShopData::CheckResetTimeOpenBeginPack() {
    // An end time of 0 means never started. Since the value is not put back to 0 when the window
    // ends, the window starts only once per record. Waiting for a synced clock keeps a wrong local
    // time out of the saved end.
    if (!MapHasStar(REQUIRE_UNLOCK_MAP_BEGIN_PACK - 1) || TimeOpenBeginPack != 0 || !StateClock::IsSynced()) return;
    auto row = GetSaleBundle(static_cast<int>(SalebundleType::Zevire));
    if (!row) return;
    // With a day length of 86400 and a row value of 2, the window ends 172800 seconds from now.
    TimeOpenBeginPack = StateClock::Now() + WindowSeconds(*row);
    SaveData();
}

// ---- champion ----

bool ShopData::CheckOpenSalebundleChampion() const {
    // An end time of 0 or less means no limit has been set, so the offer counts as open. With a
    // limit it closes at the very second of the end time.
    return MapHasStar(2) && numberBuySalebundleChampion <= 0 &&
           (timeEndBuySaleBundleChampion <= 0 || timeEndBuySaleBundleChampion > StateClock::Now());
}

// ---- special ----

bool ShopData::CheckConditionSalebundleSpecial() const {
    // Needs some entry in the purchase map, map index 9 and at least two heroes still locked.
    return !_items.empty() && MapHasStar(9) && InfoRecord().GetListHeroNotUnlock({}).size() >= 2;
}

bool ShopData::CheckOpenSpecialBundleTime() const {
    return StateClock::IsSynced() && TimeEndSpecialBundle >= StateClock::Now();
}

bool ShopData::CheckCanBuySpecialBundle() const {
    auto row = GetSaleBundle(static_cast<int>(SalebundleType::Special));
    return row && !HasEntry(row->productID());
}

bool ShopData::CheckOpenSpecialBundle() const {
    auto row = GetSaleBundle(static_cast<int>(SalebundleType::Special));
    return row && CheckOpenSalebundle(row.get()) && CheckOpenSpecialBundleTime() && CheckCanBuySpecialBundle();
}

bool ShopData::CheckCanReOpenSpecialBundleTime() const {
    // The window may start again only after more than three game days have passed since its end.
    // With a day length of 86400 and an end of 1000000, Now must be above 1259200. An end of 0,
    // never started, passes as well.
    return CheckCanBuySpecialBundle() && NumberBuyIAP >= 1 && StateClock::IsSynced() &&
           TimeEndSpecialBundle < StateClock::Now() - 3 * StateClock::DayLength();
}

void ShopData::SetTimeEndSpecialBundle(int64_t time) {
    TimeEndSpecialBundle = time;
    AddStackSaveData();
}

// ---- challenger ----

bool ShopData::CheckOpenSalebundleChallenger(const SaleBundleItemData* data) const {
    return data && AllHeroesLocked(*data);
}

bool ShopData::CheckCanBuyBundleChallenger() const {
    auto row = GetSaleBundle(static_cast<int>(SalebundleType::Challenger));
    return row && !HasEntry(row->productID());
}

bool ShopData::CheckOpenBundleChallengerTime() const {
    // Here the stored value is the time after which the offer may show again, not the end of a
    // window, so the default of 0 means available at once.
    return StateClock::IsSynced() && TimeOpenChallengerBundle < StateClock::Now();
}

bool ShopData::CheckOpenChallengerBundle() const {
    auto row = GetSaleBundle(static_cast<int>(SalebundleType::Challenger));
    return row && CheckOpenSalebundleChallenger(row.get()) && CheckCanBuyBundleChallenger() &&
           CheckOpenBundleChallengerTime();
}

bool ShopData::CheckAndSetTimeOpenChallenger() {
    // A successful call moves the next showing to the end of the game day, so further calls return
    // false until then.
    if (!CheckOpenChallengerBundle()) return false;
    const int64_t now = StateClock::Now();
    // Scales the rest of the day to the length of a game day. With 43200 seconds left, a day
    // length of 86400 keeps 43200, and one of 8640 gives 4320. Subtracting before the cast keeps
    // the number small enough for a float to hold whole seconds exactly.
    const float left = static_cast<float>(StateClock::EndOfDaySeconds() - now) *
                       static_cast<float>(StateClock::DayLength()) / 86400.0f;
    TimeOpenChallengerBundle = now + static_cast<int64_t>(left);
    Log::Info("[Ads] Time seconds next show ads: " + std::to_string(TimeOpenChallengerBundle));
    return true;
}

// ---- four purple towers ----

bool ShopData::CheckOpenSalebundleFourTower() const {
    // One unlocked purple tower is enough to close this offer, because the bundle sells all four
    // together.
    return MapHasStar(REQUIRE_UNLOCK_MAP_FOUR_TOWER) && CheckCanBuySalebundleFourTower() && StateClock::IsSynced() &&
           GetTimeRemainOpenSalebundleFourTower() > 0;
}

int64_t ShopData::GetTimeRemainOpenSalebundleFourTower() const { return TimeOpenFourTowerPurple - StateClock::Now(); }

void ShopData::CheckResetTimeOpenFourTowerPurple() {
    // Follows the same once-only rule as the begin pack: 0 means not started, and a finished
    // window keeps its old end time, which blocks a second start.
    if (!MapHasStar(REQUIRE_UNLOCK_MAP_FOUR_TOWER) || TimeOpenFourTowerPurple != 0 || !StateClock::IsSynced()) return;
    auto row = GetSaleBundle(static_cast<int>(SalebundleType::FourTowerPurple));
    if (!row) return;
    TimeOpenFourTowerPurple = StateClock::Now() + WindowSeconds(*row);
    SaveData();
}

bool ShopData::IsReceivedSablebundleFourTower(const SaleBundleItemData* data) const {
    return data && CheckItemPurchased(data->productID());
}
