/*
 * Turns grants and spends into changes of the player's records. The list overloads of AddData
 * unroll into single items; a rune is added to the accessories at once, while another kind becomes
 * a static row whose type picks, in one switch, the record to change. Special items and random
 * gifts expand into further gifts that re-enter AddData, with a shared depth counter stopping
 * endless nesting. A spend takes the same path with its quantity negated, so the balance checks
 * sit beside the grants. Live-event kinds and tournament energy are passed to handlers, which must
 * be registered before such a grant arrives.
 */
#include "meta/shop/rewards/RewardUtils.h"

#include <algorithm>
#include <array>

#include "data/gifts/GiftData.h"
#include "data/gifts/SpecialItem.h"
#include "data/hub/BaseData.h"
#include "data/hub/LocalDataType.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/scenes/RootScene.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"
#include "state/daily/Daily.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/MineData.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"
#include "state/user/UserInfo.h"
#include "data/shop/ShopItemData.h"

namespace {

// Pairs a kind with the text used for it in logs and analytics; Send also reads the pair backwards
// to get from the text to the kind.
struct KindName {
    ItemType type;
    const char* name;
};
// Doubles as the list of accepted kinds: a row whose type is absent here is refused before the
// grant switch is reached, so a new kind needs an entry here as well as a case. Names must stay
// distinct, because Send finds the kind again by comparing text.
constexpr KindName kNames[] = {
    {ItemType::None, "None"}, {ItemType::Gem, "Gem"}, {ItemType::Power, "Power"}, {ItemType::SaleBundle, "SaleBundle"},
    {ItemType::CrystalMineLevel, "CrystalMineLevel"}, {ItemType::UpLevelHero, "UpLevelHero"}, {ItemType::Enemy, "Enemy"},
    {ItemType::Tower, "Tower"}, {ItemType::Hero, "Hero"}, {ItemType::Quest, "Quest"}, {ItemType::Crystal, "Crystal"},
    {ItemType::TournamentElo, "TournamentElo"}, {ItemType::UnlockEncylopedia, "UnlockEncylopedia"},
    {ItemType::Rune, "Rune"}, {ItemType::TournamentEnergy, "TournamentEnergy"}, {ItemType::RewardVideo, "RewardVideo"},
    {ItemType::UnlockMap, "UnlockMap"}, {ItemType::UnlockMapTo, "UnlockMapTo"}, {ItemType::RuneKeyOpen, "RuneKeyOpen"},
    {ItemType::SpecialItem, "SpecialItem"}, {ItemType::RuneResetTimeFree, "RuneResetTimeFree"},
    {ItemType::RuneClearAll, "RuneClearAll"}, {ItemType::Invest, "Invest"}, {ItemType::Vip, "Vip"},
    {ItemType::VipPoint, "VipPoint"}, {ItemType::ResetNewDay, "ResetNewDay"},
    {ItemType::CrystalMineStorage, "CrystalMineStorage"}, {ItemType::TimeEndSalebundleChampion, "TimeEndSalebundleChampion"},
    {ItemType::ResetBackupRestore, "ResetBackupRestore"}, {ItemType::ClearData, "ClearData"},
    {ItemType::CarnivalHeroSelected, "CarnivalHeroSelected"}, {ItemType::StarNormal, "StarNormal"},
    {ItemType::StarNightmare, "StarNightmare"}, {ItemType::StarHell, "StarHell"},
    {ItemType::UnlockTowerPurple, "UnlockTowerPurple"}, {ItemType::UnlockLog, "UnlockLog"},
    {ItemType::SnowFlakes, "SnowFlakes"}, {ItemType::EventNewYearHeroPiece, "EventNewYearHeroPiece"},
    {ItemType::RandomKey, "RandomKey"}, {ItemType::RandomGem, "RandomGem"}, {ItemType::RandomCrystal, "RandomCrystal"},
    {ItemType::EventNewYearLunarGift, "EventNewYearLunarGift"}, {ItemType::EventNewYearLunarMiniGift, "EventNewYearLunarMiniGift"},
    {ItemType::TournamentHeroBanned, "TournamentHeroBanned"}, {ItemType::TOURNAMENT_HERO_BANNED, "TOURNAMENT_HERO_BANNED"},
    {ItemType::TOURNAMENT_HERO_BUFF, "TOURNAMENT_HERO_BUFF"}, {ItemType::ANCIENT_COIN, "ANCIENT_COIN"},
    {ItemType::SetTimeInDaySeconds, "SetTimeInDaySeconds"}, {ItemType::BlackMarket, "BlackMarket"},
    {ItemType::HeroSelectedSpecial, "HeroSelectedSpecial"}, {ItemType::RoyalBadge, "RoyalBadge"},
    {ItemType::RuneSelected, "RuneSelected"}, {ItemType::BattleOrderBundle, "BattleOrderBundle"},
    {ItemType::BattleOrderSkip, "BattleOrderSkip"}, {ItemType::ZiriSkin, "ZiriSkin"}, {ItemType::ZedadSkin, "ZedadSkin"},
    {ItemType::ZevireSkin, "ZevireSkin"}, {ItemType::ZelosSkin, "ZelosSkin"}, {ItemType::DorovSkin, "DorovSkin"},
    {ItemType::ThraldinSkin, "ThraldinSkin"}, {ItemType::DodaSkin, "DodaSkin"}, {ItemType::VuravodoSkin, "VuravodoSkin"},
    {ItemType::RuveSkin, "RuveSkin"}, {ItemType::ElowynSkin, "ElowynSkin"}, {ItemType::DuvozevSkin, "DuvozevSkin"},
    {ItemType::ZerovorSkin, "ZerovorSkin"}, {ItemType::SemiOrcSkin, "SemiOrcSkin"}, {ItemType::ArcanistSkin, "ArcanistSkin"},
    {ItemType::AutumnFestivalLantern, "AutumnFestivalLantern"}, {ItemType::AutumnFestivalMooncake, "AutumnFestivalMooncake"},
    {ItemType::GiftRandom, "GiftRandom"}, {ItemType::UnlockLogInit, "UnlockLogInit"},
    {ItemType::GreatWarShopBundle, "GreatWarShopBundle"}, {ItemType::HalloweenShopBundle, "HalloweenShopBundle"},
    {ItemType::BlackFridarPersonal, "BlackFridarPersonal"}, {ItemType::BlackFridayLimitedHero, "BlackFridayLimitedHero"},
    {ItemType::BlackFridayLimitedSkin, "BlackFridayLimitedSkin"}, {ItemType::BlackFridayLimitedOther, "BlackFridayLimitedOther"},
    {ItemType::ZerovorPreLaunchBundle, "ZerovorPreLaunchBundle"}, {ItemType::ZerovorLaunchBundle, "ZerovorLaunchBundle"},
    {ItemType::LimitQuantity, "LimitQuantity"}, {ItemType::ChristmasBundle, "ChristmasBundle"},
    {ItemType::NewYearWheelTicket, "NewYearWheelTicket"}, {ItemType::NewYearShopBundle, "NewYearShopBundle"},
    {ItemType::AllHeroNotUnlocked, "AllHeroNotUnlocked"}, {ItemType::AllTowerNotUnlock, "AllTowerNotUnlock"},
    {ItemType::VALENTINES_HEART, "VALENTINES_HEART"}, {ItemType::FLASH_SALE_PERSONAL, "FLASH_SALE_PERSONAL"},
    {ItemType::FLASH_SALE_LIMITED_HERO, "FLASH_SALE_LIMITED_HERO"}, {ItemType::FLASH_SALE_LIMITED_SKIN, "FLASH_SALE_LIMITED_SKIN"},
    {ItemType::FLASH_SALE_LIMITED_OTHER, "FLASH_SALE_LIMITED_OTHER"}, {ItemType::SILVER_DUST, "SILVER_DUST"},
    {ItemType::GOLD_DUST, "GOLD_DUST"},
};

// A function-local static is built on first use, so a handler can be registered during start-up
// without depending on the order in which globals are initialised.
std::map<ItemType, RewardUtils::KindHandler>& Handlers() {
    static std::map<ItemType, RewardUtils::KindHandler> h;
    return h;
}

// How deep special items and random gifts may nest before the expansion is stopped (a table
// that names itself would otherwise never end).
constexpr int kMaxExpansionDepth = 8;
// Counts the expansions now in progress. It lives outside the calls because the recursion runs
// through AddData overloads that have no depth parameter.
int g_depth = 0;

// Ties the count to a scope, so it goes back down on each way out of an expansion, an exception
// included; a missed decrement would shrink the limit for later grants.
struct DepthGuard {
    DepthGuard() { ++g_depth; }
    ~DepthGuard() { --g_depth; }
};

// Ids listed here are refused by the SpecialItem case instead of being expanded. A new special
// item that waits for a player's choice has to be added, or it falls to the default and is
// expanded like the others.
bool IsChoiceSpecial(int id) {
    switch (static_cast<SpecialItemType>(id)) {
    case SpecialItemType::SelectedRune5Star:
    case SpecialItemType::SelectedRune4Star:
    case SpecialItemType::SelectedRune5StarLevel5:
    case SpecialItemType::SelectedRune5StarLevel10:
    case SpecialItemType::SelectedRune5StarLevel15:
    case SpecialItemType::EventNewYearWheelSelected:
    case SpecialItemType::SelectedHeroZerovorLaunch: return true;
    default: return false;
    }
}

// Linear search that returns the first row with the id. A missing table and an unknown id both
// give null, and the caller treats them alike; empty rows are stepped over.
std::shared_ptr<RandomItemLocalData> FindRandomGift(int id) {
    auto all = BaseData::Instance().GetAllLocalData<RandomItemLocalData>(LocalDataType::GIFT_RANDOM);
    if (!all) return nullptr;
    for (const auto& r : *all)
        if (r && r->Id() == id) return r;
    return nullptr;
}

// Whether a balance of `balance` may take the change `q` (a spend never drives it below zero).
bool BalanceTakes(float balance, int q, ItemType kind) {
    // A grant passes whatever the balance is. A spend may reach exactly zero: with a balance of
    // 100, a change of -100 leaves 0 and passes, while -101 is logged and refused.
    if (q >= 0 || balance + float(q) >= 0) return true;
    Log::Error("[Reward] A spend of " + std::to_string(-q) + " " + RewardUtils::ItemTypeName(kind) +
               " is more than the balance " + std::to_string(int(balance)) + "; nothing changed");
    return false;
}

// The array is indexed by the enum's numeric value, so its order has to follow HeroType, and the
// bound of 14 has to change together with the number of names. A value outside the range comes
// back as its number.
std::string HeroTypeName(HeroType t) {
    static const char* names[] = {"Ziri", "Roroz", "Zedad", "Zevire", "Zelos", "Dorov", "Thraldin",
                                  "Doda", "Vuravodo", "Ruve", "Elowyn", "Duvozev", "Zerovor", "None"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < 14 ? names[i] : std::to_string(i);
}

// The two halves are independent: with no LockScene the log object can still be switched on, and
// the reverse.
void UnlockLogDisplay() {
    if (LockScene* lock = LockScene::Instance) {
        lock->ShowFPS = true;
        lock->ShowLog = true;
        lock->IsTest = true;
    }
    if (RootScene* root = RootScene::Instance())
        if (engine::Object* go = root->LogGo.Get()) go->SetActive(true);
}

} // namespace

// Returned by reference so that a caller installs its sink by assignment. While it is empty, Send
// skips it.
std::function<void(const RewardUtils::AnalyticsEntry&)>& RewardUtils::AnalyticsSink() {
    static std::function<void(const AnalyticsEntry&)> s;
    return s;
}
// Receives the new level and the hero's name from the UpLevelHero case, which reports here and not
// through Send.
std::function<void(int, const std::string&)>& RewardUtils::HeroLevelSink() {
    static std::function<void(int, const std::string&)> s;
    return s;
}
// Called at the end of a forced new day, after the daily record is refreshed and the general
// new-day event has gone out.
std::function<void()>& RewardUtils::EventsForcedNewDay() {
    static std::function<void()> s;
    return s;
}
// Replaces an earlier handler of the same kind. Storing an empty function amounts to having none,
// since the lookups test the function as well as the key.
void RewardUtils::SetKindHandler(ItemType kind, KindHandler handler) { Handlers()[kind] = std::move(handler); }
void RewardUtils::ClearKindHandlers() { Handlers().clear(); }
bool RewardUtils::HasKindHandler(ItemType kind) {
    auto it = Handlers().find(kind);
    return it != Handlers().end() && it->second;
}

// Informs two independent listeners, the analytics sink and the itemGranted hook, and either may
// be unset. Most grant cases call it before they change the record, so a listener that reads the
// balance there still sees the old value.
void RewardUtils::Send(const AnalyticsEntry& entry) {
    if (auto& sink = AnalyticsSink()) sink(entry);
    // The player records' own notice of a grant (quest and resource counters listen to it).
    if (auto& granted = StateServices::Hooks().itemGranted) {
        int id = 0;
        Data::ParseInt32(entry.itemId, id);
        // The entry carries the kind only as text, so the number is looked up again from the
        // branch: "Gem" gives ItemType::Gem. A branch that matches no name is reported as None.
        int kind = static_cast<int>(ItemType::None);
        for (const KindName& k : kNames)
            if (entry.branch == k.name) kind = static_cast<int>(k.type);
        granted(Data::BaseItem(id, entry.quantity, kind), entry.source, entry.sourceId);
    }
}

// A kind without an entry gives its number as text, which keeps the error lines usable for types
// the table does not know.
std::string RewardUtils::ItemTypeName(ItemType type) {
    for (const KindName& k : kNames)
        if (k.type == type) return k.name;
    return std::to_string(static_cast<int>(type));
}
// Takes a plain int because item types come from data and may hold values with no enumerator.
bool RewardUtils::IsKnownItemType(int type) {
    for (const KindName& k : kNames)
        if (static_cast<int>(k.type) == type) return true;
    return false;
}

// While unset, the build's macros decide. A stored value overrides them in both directions, so a
// test can act as either sort of build.
std::optional<bool>& RewardUtils::DeveloperBuildForTest() {
    static std::optional<bool> v;
    return v;
}
bool RewardUtils::IsDeveloperBuild() {
    if (DeveloperBuildForTest()) return *DeveloperBuildForTest();
#if defined(GW_DEVELOPER_BUILD) || defined(GW_DEVTOOLS)
    return true;
#else
    return false;
#endif
}
// The row overload of AddData drops these kinds outside developer builds. Vip, which sets the
// level directly, is on the list; VipPoint is not.
bool RewardUtils::IsDeveloperKind(ItemType type) {
    switch (type) {
    case ItemType::ClearData:
    case ItemType::UnlockLog:
    case ItemType::SetTimeInDaySeconds:
    case ItemType::UnlockLogInit:
    case ItemType::ResetNewDay:
    case ItemType::ResetBackupRestore:
    case ItemType::RuneClearAll:
    case ItemType::Vip: return true;
    default: return false;
    }
}

// Relies on the skin kinds being numbered without gaps. The range spans 14 values, as many as
// GetHeroType has skin cases; a skin numbered outside it would end in the unimplemented branch of
// AddData.
bool RewardUtils::IsTypeHeroSkin(ItemType type) { return int(type) >= 57 && int(type) <= 70; }

// HeroType::None means that nothing can be granted: the caller stops there without touching the
// accessories, and the reason is already in the log.
HeroType RewardUtils::GetHeroType(ItemType type) {
    switch (type) {
    case ItemType::ZiriSkin: return HeroType::Ziri;
    case ItemType::ZedadSkin: return HeroType::Zedad;
    case ItemType::ZevireSkin: return HeroType::Zevire;
    case ItemType::ZelosSkin: return HeroType::Zelos;
    case ItemType::DorovSkin: return HeroType::Dorov;
    case ItemType::ThraldinSkin: return HeroType::Thraldin;
    case ItemType::DodaSkin: return HeroType::Doda;
    case ItemType::VuravodoSkin: return HeroType::Vuravodo;
    case ItemType::RuveSkin: return HeroType::Ruve;
    case ItemType::ElowynSkin: return HeroType::Elowyn;
    case ItemType::DuvozevSkin: return HeroType::Duvozev;
    case ItemType::ZerovorSkin:
    case ItemType::SemiOrcSkin:
    case ItemType::ArcanistSkin: Log::Error("[Hero] Not implement: " + ItemTypeName(type)); return HeroType::None;
    default: Log::Error("[Reward] Skin type not found: " + ItemTypeName(type)); return HeroType::None;
    }
}

// Value matters for runes alone, where the category is that number as text. The first parameter is
// unused.
std::string RewardUtils::GetAnalyticsCategory(int, ItemType itemType, int value) {
    switch (itemType) {
    case ItemType::Gem: case ItemType::CrystalMineLevel: case ItemType::Crystal: case ItemType::TournamentElo:
    case ItemType::TournamentEnergy: case ItemType::RuneKeyOpen: case ItemType::Vip: case ItemType::VipPoint:
    case ItemType::SnowFlakes: case ItemType::ANCIENT_COIN: case ItemType::RoyalBadge:
    case ItemType::AutumnFestivalLantern: case ItemType::AutumnFestivalMooncake: case ItemType::VALENTINES_HEART:
        return "money";
    case ItemType::Power: case ItemType::StarNormal: case ItemType::StarNightmare: case ItemType::StarHell:
    case ItemType::UnlockTowerPurple: return "items";
    case ItemType::Hero: return "character";
    case ItemType::Rune: return std::to_string(value);
    default: return IsTypeHeroSkin(itemType) ? "skin" : "other";
    }
}
std::string RewardUtils::GetCategoryBranch(ItemType itemType) { return ItemTypeName(itemType); }

// Compares one price with the current balance and changes nothing. An exact match is enough. A
// battle item with an id outside the list counts as not affordable, and a kind with no balance
// listed here is always answered with true.
bool RewardUtils::CanAfford(const Data::BaseItem& price) {
    auto& user = BaseUser::Instance();
    const Money& m = user.MoneyData();
    const float q = float(price.Quantity);
    switch (static_cast<ItemType>(price.Type)) {
    case ItemType::Gem: return m.Gem() >= q;
    case ItemType::Crystal: return m.Crystal() >= q;
    case ItemType::RuneKeyOpen: return m.RuneKeyNumber() >= q;
    case ItemType::ANCIENT_COIN: return float(m.AncientCoin()) >= q;
    case ItemType::Power: {
        const auto& items = user.InfoData().Items;
        return price.Id >= 0 && price.Id < int(items.size()) && float(items[size_t(price.Id)].Quantity) >= q;
    }
    default: return true;
    }
}

// The copy comes from returning by value, so changing the result leaves the source list alone.
std::vector<Data::BaseItem> RewardUtils::CloneList(const std::vector<Data::BaseItem>& list) { return list; }

// ---- lists ----

void RewardUtils::AddData(const std::vector<Data::BaseItem>* data, bool isSaveData, const std::string& source,
                          const std::string& sourceId, bool isPurchase) {
    if (!data) {
        Log::Error("Reward is null");
        return;
    }
    // The elements are held by value as plain BaseItem, so a rune cannot travel in this list: its
    // star would be sliced off and the single-item overload would refuse it. Runes come as
    // GiftItem or as a pointer to a RuneItem.
    for (const Data::BaseItem& item : *data) AddData(&item, isSaveData, source, sourceId, isPurchase);
}

void RewardUtils::AddData(const std::vector<std::shared_ptr<RewardItemData>>* data, bool isSaveData,
                          const std::string& source, const std::string& sourceId, bool isPurchase) {
    if (!data) {
        Log::Error("Reward is null");
        return;
    }
    // An empty entry is passed on as null; the row overload logs it and the loop goes on with the
    // next row.
    for (const auto& row : *data) AddData(row.get(), isSaveData, source, sourceId, isPurchase);
}

void RewardUtils::AddData(const LocalData::GiftList& data, bool isSaveData, const std::string& source,
                          const std::string& sourceId, bool isPurchase) {
    for (const LocalData::GiftItem& g : data) AddData(g, isSaveData, source, sourceId, isPurchase);
}

void RewardUtils::AddData(const LocalData::GiftItem& g, bool isSaveData, const std::string& source,
                          const std::string& sourceId, bool isPurchase) {
    // The rune must be built as a RuneItem here, because the single-item overload uses a
    // dynamic_cast to reach the star. The temporary only has to outlive the call.
    if (g.IsRune()) {
        Data::RuneItem rune(g);
        AddData(&rune, isSaveData, source, sourceId, isPurchase);
    } else {
        Data::BaseItem item(g.Id, g.Quantity, g.Type);
        AddData(&item, isSaveData, source, sourceId, isPurchase);
    }
}

namespace {
// Whether the balance of the item's kind covers its size (kinds without a balance here: yes).
bool Covered(const Data::BaseItem& i) {
    // The size is taken without its sign, since a negative quantity would pass a "balance at least
    // this much" test on nearly any balance.
    return RewardUtils::CanAfford(Data::BaseItem(i.Id, std::abs(i.Quantity), i.Type));
}
} // namespace

// A spend the balance does not cover still goes to the grant, which refuses it with the line of
// its kind and changes nothing; the answer tells the caller not to grant what it paid for.
bool RewardUtils::AddSpentData(const Data::BaseItem& item, bool isSaveData, const std::string& source,
                               const std::string& sourceId, bool isPurchase) {
    // Must be read before the spend. With 100 gems and a price of 60, asking afterwards would
    // compare the remaining 40 with 60 and wrongly answer no.
    const bool covered = Covered(item);
    Data::BaseItem spent(item.Id, -item.Quantity, item.Type);
    AddData(&spent, isSaveData, source, sourceId, isPurchase);
    return covered;
}
bool RewardUtils::AddSpentData(const std::vector<Data::BaseItem>& items, bool isSaveData, const std::string& source,
                               const std::string& sourceId, bool isPurchase) {
    for (const Data::BaseItem& i : items)
        if (!Covered(i)) {
            // Nothing of the list is taken when one part of it cannot be.
            AddSpentData(i, isSaveData, source, sourceId, isPurchase);
            return false;
        }
    // Reached only after each price has passed its own check. The signs are flipped in a new list,
    // so the caller's prices stay as they were.
    std::vector<Data::BaseItem> spent;
    for (const Data::BaseItem& i : items) spent.emplace_back(i.Id, -i.Quantity, i.Type);
    AddData(&spent, isSaveData, source, sourceId, isPurchase);
    return true;
}

// ---- one player-side item ----

void RewardUtils::AddData(const Data::BaseItem* data, bool isSaveData, const std::string& source,
                          const std::string& sourceId, bool isPurchase) {
    if (!data) {
        Log::Error("Reward is null");
        return;
    }
    engine::Console::Info("id: " + std::to_string(data->Id) + "\tquantity" + std::to_string(data->Quantity) +
                          "\ttype: " + std::to_string(data->Type));
    // A static row is built from id, quantity and type and has no place for a star, so runes stay
    // in this function and the other kinds go on to the row overload.
    if (data->Type != static_cast<int>(ItemType::Rune)) {
        RewardItemData row(data->Id, data->Quantity, data->Type);
        AddData(&row, isSaveData, source, sourceId, isPurchase);
        return;
    }
    // A type number of Rune is not enough; the object itself must be a RuneItem, otherwise its
    // star could not be read.
    const auto* rune = dynamic_cast<const Data::RuneItem*>(data);
    if (!rune) {
        Log::Error("[Data] Info AddData type rune type fail");
        return;
    }
    const int maxStar = StateServices::Limits().LimitMaxStarRune;
    const int runeKinds = BaseData::Instance().configData.MaxNumberRune;
    // An id of -1 is allowed and asks for a random kind. With 12 rune kinds configured, ids -1 to
    // 11 pass and 12 is refused. A maximum star or a kind count of zero switches off that one
    // upper bound. A quantity of 0 passes and adds no rune.
    if (rune->Quantity < 0 || rune->Star < 0 || (maxStar > 0 && rune->Star > maxStar) || rune->Id < -1 ||
        (runeKinds > 0 && rune->Id >= runeKinds)) {
        Log::Error("[Reward] A rune grant with kind " + std::to_string(rune->Id) + ", star " + std::to_string(rune->Star) +
                   " and quantity " + std::to_string(rune->Quantity) + " is not a rune; nothing changed");
        return;
    }
    Accessory& acc = BaseUser::Instance().Accessories();
    // Starts from the requested star so that the report has a value even when the loop does not
    // run.
    int lastStar = rune->Star;
    for (int i = 0; i < rune->Quantity; ++i) {
        // Each unit is a fresh copy, so the -1 in the request survives for the next round: a
        // quantity of 3 makes three separate draws, which may give three different kinds.
        Data::RuneItem copy = Data::RuneItem::CopyOf(*rune);
        if (copy.Id == -1) {
            // An installed hook takes precedence over the built-in random draw.
            auto& draw = StateServices::Hooks().randomRuneType;
            copy.Id = draw ? draw() : RandomUtils::GetRandomRuneType();
        }
        acc.RuneData().AddRune(copy);
        lastStar = copy.Star;
    }
    // Called once after the loop instead of once per rune, and without regard to isSaveData.
    acc.AddStackSaveData();
    // The id reported is the one requested, so a random rune is reported as -1 and not as the
    // kinds drawn. The star takes the category's place.
    Send({std::to_string(lastStar), "Rune", std::to_string(rune->Id), rune->Quantity, source, sourceId, isPurchase});
}

// ---- one static reward row ----

void RewardUtils::AddData(const RewardItemData* data, bool isSaveData, const std::string& source,
                          const std::string& sourceId, bool isPurchase) {
    if (!data) {
        Log::Error("Reward is null");
        return;
    }
    const ItemType kind = data->GetItemType();
    const int q = data->Quantity();
    const int id = data->Id();
    // Stops values without a name before the switch. A named kind that has no case still gets
    // through and is refused in the default branch.
    if (!IsKnownItemType(static_cast<int>(kind))) {
        Log::Error("[Reward] type not implement: " + ItemTypeName(kind));
        return;
    }
    // Gifts unpacked from special items and random gifts come back through this check, so a
    // developer kind nested in a bundle is dropped as well.
    if (IsDeveloperKind(kind) && !IsDeveloperBuild()) {
        Log::Error("[Reward] " + ItemTypeName(kind) + " is a developer switch; dropped in this build (source " + source +
                   ", id " + sourceId + ")");
        return;
    }
    // Carries the quantity exactly as the row has it. Cases that report something else, such as a
    // level difference or a plain 1, build their own entry.
    AnalyticsEntry entry{GetAnalyticsCategory(int(kind), kind, 0), GetCategoryBranch(kind), std::to_string(id), q,
                         source, sourceId, isPurchase};
    auto& user = BaseUser::Instance();
    Money& money = user.MoneyData();
    Info& info = user.InfoData();
    ShopData& shop = user.ShopData();
    auto saveIf = [isSaveData](IChildrenData& r) {
        if (isSaveData) r.AddStackSaveData();
    };
    // A balance of the money record: a spend larger than the balance changes nothing; otherwise
    // the grant is reported, added and saved.
    auto addToBalance = [&](float balance, auto&& add) {
        // The test comes first, so a refused spend is neither reported nor saved.
        if (!BalanceTakes(balance, q, kind)) return;
        Send(entry);
        add();
        saveIf(money);
    };
    // Without a dispatcher the event is skipped and the grant still goes through.
    auto dispatch = [](EventID e, const std::any& p = {}) {
        if (EventDispatcher::Instance) EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(EventDispatcher::Instance), e, p);
    };

    switch (kind) {
    case ItemType::None: return;
    case ItemType::Gem: addToBalance(money.Gem(), [&] { money.SetGem(money.Gem() + float(q)); }); return;
    case ItemType::Crystal: addToBalance(money.Crystal(), [&] { money.SetCrystal(money.Crystal() + float(q)); }); return;
    case ItemType::RuneKeyOpen:
        addToBalance(money.RuneKeyNumber(), [&] { money.SetRuneKeyNumber(money.RuneKeyNumber() + float(q)); });
        return;
    // AddAncientCoin takes the change itself, unlike the setters above, which are given the new
    // total.
    case ItemType::ANCIENT_COIN: addToBalance(float(money.AncientCoin()), [&] { money.AddAncientCoin(float(q)); }); return;
    case ItemType::VipPoint:
        if (q < 0) {
            Log::Error("[Reward] VIP points are never taken away; nothing changed");
            return;
        }
        Send(entry);
        money.SetVipPoint(money.VipPoint() + float(q));
        saveIf(money);
        return;
    case ItemType::Vip: {
        // The quantity is the target level and not an addition. Going from 3 to 5 reports a gain
        // of 2; going from 3 to 2 reports nothing, but the level is still set.
        const int current = int(money.VipCurrent());
        if (q - current >= 1) Send({entry.category, entry.branch, entry.itemId, q - current, source, sourceId, isPurchase});
        money.SetVip(float(q));
        saveIf(money);
        return;
    }
    case ItemType::Power: {
        auto& items = info.Items;
        if (id < 0 || id >= int(items.size())) {
            Log::Error("[Reward] No battle item " + std::to_string(id) + "; nothing changed");
            return;
        }
        // Battle items are counted in Info and not in Money, so this case checks the spend itself:
        // with 3 owned, -3 passes and -4 is refused.
        if (items[size_t(id)].Quantity + q < 0) {
            Log::Error("[Reward] A spend of " + std::to_string(-q) + " battle items " + std::to_string(id) +
                       " is more than the " + std::to_string(items[size_t(id)].Quantity) + " owned; nothing changed");
            return;
        }
        Send(entry);
        items[size_t(id)].Quantity += q;
        // A spend takes this path too, and it must not be announced as a purchase.
        if (q >= 1) EventManager::OnBuyItem(id, q);
        saveIf(info);
        // Quest counters listen to grants, so the quest record is saved along with the items.
        saveIf(user.QuestData());
        return;
    }
    case ItemType::CrystalMineLevel: {
        MineData& mine = user.CrystalMine();
        // As with Vip, the quantity is the target level; the difference is worked out before
        // SetLevel, and only a rise is reported.
        const int before = mine.level;
        if (q - before >= 1) Send({entry.category, entry.branch, entry.itemId, q - before, source, sourceId, isPurchase});
        mine.SetLevel(q);
        return;
    }
    case ItemType::CrystalMineStorage: user.CrystalMine().SetStorage(q); return;
    case ItemType::UpLevelHero: {
        Data::HeroItem* hero = info.GetHeroItem(id);
        if (!hero || q < 1) {
            Log::Error("[Reward] No hero " + std::to_string(id) + " or no level " + std::to_string(q) + "; nothing changed");
            return;
        }
        // Uses the level from before the change, so it has to run before Level is assigned.
        hero->Exp = StatsUtils::GetExpHeroUpLevel(hero->Level);
        int level = q;
        const int limit = StateServices::Limits().LimitMaxLevelHero;
        // A limit of zero or less means no cap; otherwise a higher target is lowered to the limit.
        if (limit > 0) level = std::min(level, limit);
        hero->Level = level;
        // Pulls the experience into the band of the new level. Raising a hero from 4 to 7 starts
        // with the value for 4 and, as the table rises, ends at the value for 6, the bottom of
        // level 7's band. std::clamp needs its lower bound not to exceed the upper one, so the
        // table must not fall from one level to the next.
        hero->Exp = std::clamp(hero->Exp, StatsUtils::GetExpHeroUpLevel(level - 1), StatsUtils::GetExpHeroUpLevel(level));
        if (auto& sink = HeroLevelSink()) sink(level, HeroTypeName(static_cast<HeroType>(id)));
        saveIf(info);
        return;
    }
    case ItemType::Hero: {
        Data::HeroItem* hero = info.GetHeroItem(id);
        if (!hero) {
            Log::Error("[Hero] Hero null: " + std::to_string(id));
            return;
        }
        Send({entry.category, entry.branch, entry.itemId, 1, source, sourceId, isPurchase});
        hero->SetUnlock(true);
        // Sent after the unlock, so listeners find the hero already open. The payload is a
        // std::any holding a Data::HeroItem pointer, and a listener must cast to exactly that
        // type.
        dispatch(EventID::HERO_UNLOCK, hero);
        EventManager::OnBuyHero(id, q);
        saveIf(info);
        saveIf(user.QuestData());
        return;
    }
    case ItemType::UnlockEncylopedia:
        user.GuideData().UnlockAllEnemy();
        user.GuideData().UnlockAllTower();
        user.GuideData().AddStackSaveData();
        return;
    case ItemType::TournamentEnergy: {
        Send(entry);
        auto& hooks = StateServices::Hooks();
        // A missing hook counts as not signed in. The message falls back to its text key when no
        // text lookup is installed.
        if (!hooks.isAuthenticated || !hooks.isAuthenticated()) {
            if (hooks.showNotifyPopup) hooks.showNotifyPopup(hooks.getText ? hooks.getText("social/require_login") : "social/require_login");
            return;
        }
        if (user.UserInfoData().google_name.empty()) return;
        auto it = Handlers().find(kind);
        if (it == Handlers().end() || !it->second) {
            Log::Error("[Reward] No tournament in this build to take " + std::to_string(q) + " energy");
            return;
        }
        // The handler gets the whole row and the save flag, and is responsible for the change from
        // here on.
        it->second(*data, isSaveData);
        return;
    }
    case ItemType::UnlockMap:
    case ItemType::UnlockMapTo: {
        if (id < 0 || id >= int(info.Maps.size())) return;
        Send(entry);
        const int maxStar = 3 * BaseData::Instance().configMap.MaxNumberStarNormal;
        // The star is overwritten, not raised, so a smaller value replaces a larger one. If
        // MaxNumberStarNormal were 5, the cap would be 15: a quantity of 20 becomes 15 and -1
        // becomes 0.
        const int star = std::clamp(q, 0, maxStar);
        if (kind == ItemType::UnlockMap) info.Maps[size_t(id)].Star = star;
        else
            for (int m = 0; m <= id; ++m) info.Maps[size_t(m)].Star = star;
        saveIf(info);
        return;
    }
    case ItemType::SpecialItem: {
        if (IsChoiceSpecial(id)) {
            Log::Error("[Reward] The choice " + SpecialItemTypeName(static_cast<SpecialItemType>(id)) +
                       " is granted only after the player has chosen; nothing granted");
            return;
        }
        // The outermost expansion sees a depth of 0, so eight can be open inside one another and a
        // ninth is refused. Gifts already granted on the way down stay granted.
        if (g_depth >= kMaxExpansionDepth) {
            Log::Error("[Reward] Special item " + std::to_string(id) + " nests too deep; nothing granted");
            return;
        }
        // Must stay alive until the AddData below returns, so that nested gifts see the raised
        // count.
        DepthGuard guard;
        AddData(SpecialItem::GetGifts(id, q, nullptr), isSaveData, source, sourceId, isPurchase);
        return;
    }
    case ItemType::GiftRandom: {
        auto row = FindRandomGift(id);
        if (!row) {
            Log::Error("[Reward] No random gift " + std::to_string(id) + "; nothing granted");
            return;
        }
        // Uses the same counter as special items, so a chain that alternates between the two kinds
        // is stopped as well.
        if (g_depth >= kMaxExpansionDepth) {
            Log::Error("[Reward] Random gift " + std::to_string(id) + " nests too deep; nothing granted");
            return;
        }
        DepthGuard guard;
        AddData(row->GetRandomGift(), isSaveData, source, sourceId, isPurchase);
        return;
    }
    case ItemType::RuneResetTimeFree: shop.ResetTimeFreeOpenRune(); saveIf(shop); return;
    case ItemType::RuneClearAll:
        user.Accessories().RuneData().ClearAllRune();
        saveIf(user.Accessories());
        return;
    case ItemType::Invest:
        // Reports a single purchase, because the quantity here is the number that
        // SetNumberInvestRemain receives and not an amount bought.
        Send({entry.category, entry.branch, entry.itemId, 1, source, sourceId, isPurchase});
        shop.SetNumberInvestRemain(q);
        saveIf(shop);
        return;
    case ItemType::TimeEndSalebundleChampion: shop.SetTimeRemainSalebundleChampion(int64_t(q)); saveIf(shop); return;
    case ItemType::ResetNewDay:
        // The daily record is refreshed before the events go out, so that listeners work with the
        // new day's data.
        user.Daily().RefreshNewDay();
        saveIf(user.Daily());
        EventManager::NewDay();
        if (auto& ev = EventsForcedNewDay()) ev();
        return;
    case ItemType::ResetBackupRestore:
        user.Daily().BackupRestore().InitData();
        user.Daily().AddStackSaveData();
        return;
    case ItemType::ClearData:
        engine::PlayerPrefs::DeleteAll();
        // Asks for the deletion to be written out at once instead of waiting for a later save.
        engine::PlayerPrefs::Save();
        return;
    case ItemType::UnlockTowerPurple: {
        const auto rows = ShopData::GetUnlockTowerRows();
        bool found = false;
        for (const auto& r : rows)
            if (r && r->Id() == id) found = true;
        // The id must appear in the unlock table; an unknown one ends here without a report or a
        // change.
        if (!found) return;
        Send(entry);
        shop.SetUnlockTowerPurple(id);
        shop.AddStackSaveData();
        return;
    }
    case ItemType::UnlockLog: UnlockLogDisplay(); return;
    case ItemType::UnlockLogInit:
        UnlockLogDisplay();
        // Besides showing the log now, keeps the quantity in the preferences, which UnlockLog does
        // not do.
        engine::PlayerPrefs::SetInt(PlayerPrefsConstants::UNLOCK_LOG_INIT, q);
        return;
    case ItemType::SetTimeInDaySeconds:
        // Refuses a day of zero or negative length before any of the three places that hold the
        // value is touched.
        if (q < 1) {
            Log::Error("[Reward] A day of " + std::to_string(q) + " seconds; nothing changed");
            return;
        }
        if (LockScene* lock = LockScene::Instance) lock->SetTimeOfDay(q);
        // The limits and the preferences are updated even when no LockScene exists.
        StateServices::Limits().timeOfDaySeconds = q;
        engine::PlayerPrefs::SetInt(PlayerPrefsConstants::TIME_IN_DAY_SECONDS, q);
        return;
    case ItemType::SnowFlakes:
    case ItemType::EventNewYearHeroPiece:
    case ItemType::EventNewYearLunarGift:
    case ItemType::EventNewYearLunarMiniGift:
    case ItemType::RoyalBadge:
    case ItemType::AutumnFestivalLantern:
    case ItemType::AutumnFestivalMooncake:
    case ItemType::NewYearWheelTicket:
    case ItemType::VALENTINES_HEART:
    case ItemType::SILVER_DUST:
    case ItemType::GOLD_DUST: {
        auto it = Handlers().find(kind);
        // These kinds have no balance in the records used here, so without a handler the grant is
        // refused before it can be reported.
        if (it == Handlers().end() || !it->second) {
            Log::Error("[Reward] No live-event record for " + ItemTypeName(kind) + " in this build; nothing changed");
            return;
        }
        // Three of the kinds are reported here; the others go to their handler without a Send from
        // this function.
        const bool logged = kind == ItemType::SnowFlakes || kind == ItemType::EventNewYearHeroPiece || kind == ItemType::RoyalBadge;
        if (logged) Send(entry);
        it->second(*data, isSaveData);
        return;
    }
    default:
        // Skins are recognised by number range and not by a case of their own. The hero comes from
        // the kind, and the id says which of that hero's skins to add, so a negative id is
        // refused.
        if (IsTypeHeroSkin(kind)) {
            const HeroType hero = GetHeroType(kind);
            if (hero == HeroType::None || id < 0) return;
            user.Accessories().AddHeroSkin(static_cast<int>(hero), id);
            saveIf(user.Accessories());
            return;
        }
        // Kinds that have a name but no case end here, BlackMarket for example.
        Log::Error("[Reward] type not implement: " + ItemTypeName(kind));
        return;
    }
}
