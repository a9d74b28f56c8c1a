/*
 * Holds the player's shop record in memory and converts it to and from JSON, next to two item
 * types that add a next-buy time or a price to the base item. Purchase methods fill counters and
 * lists that the tower and bundle checks read later. Chest runes enter _openRuneReward through
 * SetOpenRuneReward and leave it in ClaimOpenRuneChestReward, which RefreshData also calls, so
 * this record and the rune bag must be loaded before a refresh. Some methods save by themselves
 * while others only change memory. Simple saved fields travel through kMembers; the purchase map
 * and the optional picks are handled separately in InsertData, ToJson and FromJson.
 */
#include "state/shop/ShopData.h"
#include "state/framework/PlayerRecords.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Log.h"
#include "state/daily/Daily.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/SavedMembers.h"
#include "state/framework/StateClock.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"

namespace Data {

void ShopBuyItem::InsertData(const BaseItem* data) {
    BaseItem::InsertData(data);
    // A source that is not a ShopBuyItem fails the cast and leaves TimeNextBuy as it was, with
    // only the base part taken over.
    if (auto* s = dynamic_cast<const ShopBuyItem*>(data)) TimeNextBuy = s->TimeNextBuy;
}

void ShopBuyItem::ToJson(nlohmann::json& out) const {
    BaseItem::ToJson(out);
    out["10"] = TimeNextBuy;
}

void ShopBuyItem::FromJson(const nlohmann::json& in) {
    BaseItem::FromJson(in);
    // ToJson writes the same key. Changing it in one place only would lose the stored time of
    // existing saves.
    StateJson::Read(in, "10", TimeNextBuy);
}

void ShopItem::ParseData(const TableRow& data) {
    BaseItem::ParseData(data);
    // A column that is missing or does not parse keeps the field's earlier value, so one bad price
    // does not stop the other columns from being read. std::stof also throws when the number is
    // outside the float range, which ends in the same log line.
    auto number = [&](const char* column, float& field) {
        auto it = data.find(column);
        if (it == data.end()) return;
        try {
            size_t used = 0;
            const float v = std::stof(it->second, &used);
            field = v;
        } catch (const std::exception&) {
            Log::Exception(std::string("[BaseItem] Parse item failed: \"") + column + "\" is not a number");
        }
    };
    number("price", price);
    number("price_previous", price_previous);
    if (auto it = data.find("product_id"); it != data.end()) {
        const std::string& t = it->second;
        const size_t b = t.find_first_not_of(" \t\r\n");
        // Cuts white space at both ends. For two spaces, "pack1" and one more space, b is 2 and
        // the last kept position is 6, so 6 - 2 + 1 = 5 characters remain. Text of white space
        // only becomes empty, because b is then npos and must not reach substr.
        product_id = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(" \t\r\n") - b + 1);
    }
}

} // namespace Data

namespace {
using namespace SavedMembers;
using S = ShopData;
// The purchase map and the optional picks are written and read by hand.
const auto kMembers = List(
    Member("1", &S::numberBuySalebundleChampion), Member("2", &S::timeEndBuySaleBundleChampion),
    Member("3", &S::timeFreeOpenRune), Member("4", &S::numberInvestRemain), Member("5", &S::salebundleChampionType),
    Member("01", &S::TimeEndSpecialBundle), Member("02", &S::TimeOpenChallengerBundle),
    Member("03", &S::unlockTowerPurpleArcher), Member("04", &S::unlockTowerPurpleBarrack),
    Member("05", &S::unlockTowerPurpleMage), Member("06", &S::unlockTowerPurpleGolem), Member("07", &S::NumberBuyIAP),
    Member("08", &S::TimeOpenFourTowerPurple), Member("012", &S::_openRuneReward),
    Member("013", &S::_hasBuyFirstIAPBundle), Member("lstFirstPurchaseCrystalShop", &S::lstFirstPurchaseCrystalShop),
    Member("014", &S::TimeOpenBeginPack), Member("rcp", &S::deliveredReceipts));
} // namespace

// Creates an empty list on first use. Even a mere read through this getter therefore turns an
// absent pick into an empty one, and ToJson then writes [] instead of null.
std::vector<int32_t>& ShopData::HeroSelectedSpecial() {
    if (!heroIdSelectedSpecial) heroIdSelectedSpecial.emplace();
    return *heroIdSelectedSpecial;
}

// ---- purchases ----

void ShopData::AddItemPurchase(const std::string& productId) {
    if (productId.empty()) return;
    // The first purchase creates the entry at 0 and raises it to 1. The count stops at 2147483647,
    // because one more step would overflow the signed integer.
    int32_t& count = _items[productId];
    if (count < 2147483647) ++count;
}

bool ShopData::CheckItemPurchased(const std::string& productId) const {
    if (productId.empty()) return false;
    auto it = _items.find(productId);
    // An entry alone is not enough: a loaded count of 0 gives false here, while HasEntry, which
    // the bundle checks use, accepts it.
    return it != _items.end() && it->second > 0;
}

void ShopData::AddItemCrystal1StPurchase(const std::string& productId) {
    if (productId.empty()) return;
    auto& l = lstFirstPurchaseCrystalShop;
    if (std::find(l.begin(), l.end(), productId) == l.end()) l.push_back(productId);
}

bool ShopData::IsReceiptDelivered(const std::string& receiptId) const {
    return std::find(deliveredReceipts.begin(), deliveredReceipts.end(), receiptId) != deliveredReceipts.end();
}

void ShopData::AddDeliveredReceipt(const std::string& receiptId) {
    // Repeating the call for one receipt changes nothing, and an empty id is dropped. There is no
    // save call here, so the new entry exists only in memory when this returns.
    if (!receiptId.empty() && !IsReceiptDelivered(receiptId)) deliveredReceipts.push_back(receiptId);
}

bool ShopData::CheckItemCrystal1StPurchased(const std::string& productId) const {
    if (productId.empty()) return false;
    const auto& l = lstFirstPurchaseCrystalShop;
    // The result is true while the product is not in the list, and turns false once
    // AddItemCrystal1StPurchase has added it.
    return std::find(l.begin(), l.end(), productId) == l.end();
}

void ShopData::AddNumberBuyIAP(int number) {
    NumberBuyIAP += number;
    SaveData();
}

void ShopData::SetSalebundleChampionPurchase(const std::string& productId) {
    // Call this before AddItemPurchase for the same product. Once the product has a count, this
    // line returns and the champion counter is not raised.
    if (CheckItemPurchased(productId)) return;
    const BaseData& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::ShopSaleBundle)) return;
    auto rows = data.GetAllLocalData<SaleBundleItemData>(LocalDataType::ShopSaleBundle);
    if (!rows) return;
    // Returning at the first match makes one purchase add exactly 1, even if several champion rows
    // share the product id.
    for (const auto& row : *rows)
        if (row && row->isChampion && row->productID() == productId) {
            ++numberBuySalebundleChampion;
            return;
        }
}

// ---- free rune chest ----

void ShopData::SetTimeFreeOpenRune(int64_t time) {
    timeFreeOpenRune = time;
    // Marks the app's running time next to the saved time. The mark is not saved, and
    // CheckCanFreeOpenRune wants both waits to be over, so a jump of the state clock alone does
    // not open the chest during this run.
    timeSinceFreeOpenRune = std::max(0.0f, StateServices::Hooks().realtimeSinceStartup());
}

// CheckCanFreeOpenRune refuses while the stored time equals Now, so the chest stays closed until
// the clock has moved past this value. The running-time mark is not touched, so a wait begun in
// this run still has to finish.
void ShopData::ResetTimeFreeOpenRune() { timeFreeOpenRune = StateClock::Now(); }

bool ShopData::CheckCanFreeOpenRune() const {
    if (timeFreeOpenRune >= StateClock::Now()) return false;
    // A mark of 0 is the starting value and counts as a finished wait. With a mark of 100, a
    // running time of 14499 gives 14399 and false, and 14500 gives 14400 and true.
    const float elapsed = timeSinceFreeOpenRune == 0
                              ? static_cast<float>(FREE_OPEN_RUNE_SECONDS)
                              : StateServices::Hooks().realtimeSinceStartup() - timeSinceFreeOpenRune;
    return elapsed >= static_cast<float>(FREE_OPEN_RUNE_SECONDS);
}

// Replaces a chest that is still pending instead of adding to it, so claim the earlier one first.
void ShopData::SetOpenRuneReward(std::vector<Data::RuneItem> runes) {
    _openRuneReward = std::move(runes);
    SaveData();
}

void ShopData::ClaimOpenRuneChestReward() {
    // Each refresh comes through here, so with nothing pending it returns before the rune bag is
    // fetched or written.
    if (_openRuneReward.empty()) return;
    Accessory& accessory = PlayerRecords::Get<Accessory>(RecordSlot::Accessory);
    if (accessory.HoldsUnreadableText()) {
        // The saved bag could not be read: the chest waits rather than land in an empty bag.
        Log::Error("[Rune] Rune chest claim waits: the saved rune bag is unreadable");
        return;
    }
    // The pending list is emptied before the first grant and the loop runs over the moved-out
    // runes, so a nested call finds nothing to claim. The explicit clear is needed because a
    // moved-from vector has no guaranteed content.
    std::vector<Data::RuneItem> runes = std::move(_openRuneReward);
    _openRuneReward.clear();
    RuneData& bag = accessory.RuneData();
    StateHooks& h = StateServices::Hooks();
    for (const Data::RuneItem& rune : runes) {
        for (int32_t i = 0; i < rune.Quantity; ++i) {
            // Works on a copy so that the -1 in the source entry survives and each round draws its
            // own type. An entry with Id -1 and Quantity 3 leads to three draws and three AddRune
            // calls.
            Data::RuneItem copy = rune;
            if (copy.Id == -1) copy.Id = h.randomRuneType();
            bag.AddRune(copy);
        }
        // Reported once per entry, not once per rune, and with the stored Id, so a random entry is
        // reported as -1.
        h.itemGranted(rune, "rune_summon", std::to_string(rune.Id));
    }
    SaveRecordsAtOnce({this, &accessory});
    h.autoSaveToCloud("[Rune] Back up when claim rune chest");
}

// ---- invest ----

void ShopData::SetNumberInvestRemain(int number) { numberInvestRemain = std::max(0, number); }

bool ShopData::CheckCanReceiveInvest() {
    return PlayerRecords::Get<::Daily>(RecordSlot::Daily).IsCanReceiveInvest() && numberInvestRemain > 0;
}

// ---- purple towers ----

int32_t* ShopData::TowerCount(int type) {
    // Row ids of the purple-tower table are passed in as this type, so the cases must match that
    // table. A further tower needs a case here, its own field, a kMembers entry and a reset in
    // InitData. An unlisted type gives null, which reads as not unlocked and makes
    // SetUnlockTowerPurple do nothing.
    switch (type) {
    case 0: return &unlockTowerPurpleArcher;
    case 1: return &unlockTowerPurpleBarrack;
    case 2: return &unlockTowerPurpleMage;
    case 3: return &unlockTowerPurpleGolem;
    default: return nullptr;
    }
}

bool ShopData::CheckUnlockTowerPurple(int type) const {
    // The cast only lets this const method share the lookup; nothing is written through the
    // pointer.
    const int32_t* c = const_cast<ShopData*>(this)->TowerCount(type);
    return c && *c > 0;
}

void ShopData::SetUnlockTowerPurple(int type) {
    if (int32_t* c = TowerCount(type); c && *c < 2147483647) ++*c;
}

std::vector<std::shared_ptr<ShopUnlockHeroItemData>> ShopData::GetUnlockTowerRows() {
    return BaseData::Instance().RecordsPresent<ShopUnlockHeroItemData>(LocalDataType::ShopUnlockPurpleTower);
}

std::vector<Data::BaseItem> ShopData::GetListTowerNotUnlock() const {
    std::vector<Data::BaseItem> out;
    for (const auto& row : GetUnlockTowerRows())
        if (!CheckUnlockTowerPurple(row->Id())) {
            const LocalData::GiftItem g = row->GetGiftItem();
            out.emplace_back(g.Id, g.Quantity, g.Type);
        }
    return out;
}

bool ShopData::CheckCanUnlockNewTowerPurple() const {
    Money& money = PlayerRecords::Get<Money>(RecordSlot::Money);
    for (const auto& row : GetUnlockTowerRows()) {
        // Skips rows whose own condition fails and towers already unlocked, so the price is
        // checked only for towers the player could still get. One affordable tower is enough for
        // the badge.
        if (!row->CheckUnlockTowerPurple() || CheckUnlockTowerPurple(row->Id())) continue;
        const LocalData::GiftItem spent = row->GetSpentItem();
        const Data::BaseItem price(spent.Id, spent.Quantity, spent.Type);
        if (money.CheckCanBuyItem(&price, false, {}, std::string())) return true;
    }
    return false;
}

bool ShopData::CheckCanBuySalebundleFourTower() const {
    const auto rows = GetUnlockTowerRows();
    // With no rows the loop below would find no unlocked tower and end in true, so an empty table
    // is refused first.
    if (rows.empty()) return false;
    for (const auto& row : rows)
        if (CheckUnlockTowerPurple(row->Id())) return false;
    return true;
}

int ShopData::GetCountNotifyBadge() const {
    return (CheckCanFreeOpenRune() ? 1 : 0) + (CheckCanUnlockNewTowerPurple() ? 1 : 0);
}

// ---- picks ----

void ShopData::SetGiftsWinning(std::vector<Data::BaseItem> heroes, std::vector<Data::RuneItem> runes) {
    // Both picks become present here, even with empty lists. ClearCacheGiftSelectedWinning makes
    // them absent again, which ToJson writes as null.
    heroSelectedWinning = std::move(heroes);
    runeSelectedWinning = std::move(runes);
}

void ShopData::ClearCacheGiftSelectedWinning() {
    heroSelectedWinning.reset();
    runeSelectedWinning.reset();
}

std::vector<std::unique_ptr<Data::BaseItem>> ShopData::ListGiftsSelectedWinning() const {
    std::vector<std::unique_ptr<Data::BaseItem>> out;
    // Heroes come before runes. The caller owns the clones, so changing them leaves the stored
    // picks alone.
    if (heroSelectedWinning)
        for (const auto& h : *heroSelectedWinning) out.push_back(h.Clone());
    if (runeSelectedWinning)
        for (const auto& r : *runeSelectedWinning) out.push_back(r.Clone());
    return out;
}

// ---- record ----

void ShopData::InitData() {
    _items.clear();
    lstFirstPurchaseCrystalShop.clear();
    numberBuySalebundleChampion = 0;
    timeEndBuySaleBundleChampion = 0;
    numberInvestRemain = 0;
    // A reload starts from the record's initial values too, so that nothing of an earlier load
    // (or of a restored copy's absent members) remains.
    timeFreeOpenRune = 0;
    salebundleChampionType = 0;
    heroIdSelectedSpecial.reset();
    TimeEndSpecialBundle = TimeOpenChallengerBundle = TimeOpenFourTowerPurple = TimeOpenBeginPack = 0;
    unlockTowerPurpleArcher = unlockTowerPurpleBarrack = unlockTowerPurpleMage = unlockTowerPurpleGolem = 0;
    NumberBuyIAP = 0;
    heroSelectedWinning.reset();
    runeSelectedWinning.reset();
    runeBattleOrderSelected.reset();
    _openRuneReward.clear();
    _hasBuyFirstIAPBundle = false;
    deliveredReceipts.clear();
}

void ShopData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const ShopData*>(data);
    if (!l) return;
    SavedMembers::Copy(*l, kMembers, *this);
    _items = l->_items;
    // Runs after the copy because kMembers takes the source's value over unchecked. The optional
    // picks below are assigned whole, so an absent pick in the source also clears the one held
    // here.
    numberInvestRemain = std::max(0, numberInvestRemain);
    heroIdSelectedSpecial = l->heroIdSelectedSpecial;
    heroSelectedWinning = l->heroSelectedWinning;
    runeSelectedWinning = l->runeSelectedWinning;
    runeBattleOrderSelected = l->runeBattleOrderSelected;
}

// Grants a chest that was opened but not claimed, for example when the app ended in between.
void ShopData::RefreshData() { ClaimOpenRuneChestReward(); }

void ShopData::ToJson(nlohmann::json& out) const {
    SavedMembers::Write(*this, kMembers, out);
    out["0"] = _items;
    out["00"] = heroIdSelectedSpecial ? nlohmann::json(*heroIdSelectedSpecial) : nlohmann::json();
    out["09"] = heroSelectedWinning ? StateJson::WriteList(*heroSelectedWinning) : nlohmann::json();
    out["010"] = runeSelectedWinning ? StateJson::WriteList(*runeSelectedWinning) : nlohmann::json();
    out["011"] = runeBattleOrderSelected ? RecordJson::WriteObject(*runeBattleOrderSelected) : nlohmann::json();
}

void ShopData::FromJson(const nlohmann::json& in) {
    SavedMembers::Read(in, kMembers, *this);
    RecordJson::ReadTextNumberMap(in, "0", _items);
    // The null test must come before the list is created. Otherwise a saved null would load as an
    // empty pick and be written back as []. A null or absent member leaves the pick as it is, so
    // clearing an older one is InitData's job.
    if (in.contains("00") && !in["00"].is_null()) RecordJson::ReadNumberList(in, "00", HeroSelectedSpecial());
    if (in.contains("09") && !in["09"].is_null()) StateJson::ReadList(in, "09", heroSelectedWinning.emplace());
    if (in.contains("010") && !in["010"].is_null()) StateJson::ReadList(in, "010", runeSelectedWinning.emplace());
    if (in.contains("011") && !in["011"].is_null()) RecordJson::ReadObject(in, "011", runeBattleOrderSelected.emplace());
}
