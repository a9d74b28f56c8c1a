/*
 * Builds, queries, loads and saves the player's progress. InitData sizes the lists from the static
 * tables, and InsertData then lays a parsed record over them entry by entry, so it needs lists
 * that are already built. FromJson notes which unlock lists the text carried, and InsertData reads
 * those notes from the loaded record. Lookups by id use the id as a list index and give null, 0 or
 * false when it is out of range. A map keeps one running star count, which the star methods split
 * into normal, nightmare and challenge shares by the thresholds in StateContent.
 */
#include "state/progress/Info.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "state/framework/PlayerRecords.h"
#include "state/framework/SavedMembers.h"
#include "state/progress/StarBudget.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"

namespace {

using namespace SavedMembers;
// The lists and the two unlock lists are taken over by hand (sized by the static tables).
const auto kMembers = List(Member("he", &Info::Heroes, Stored),
                           Member("ma", &Info::Maps, Stored),
                           Member("it", &Info::Items, Stored),
                           Member("up", &Info::TowerUpgrades, Stored),
                           Member("po", &Info::PowerUpUpgrades, Stored),
                           Member("lm", &Info::isUnlockLandMine),
                           Member("ul", &Info::unlockPowerUpUpgrade, Stored),
                           Member("00", &Info::UnlockTowerUpgradeStarPurple, Stored),
                           Member("01", &Info::TowerUpgradesStarPurple, Stored),
                           Member("02", &Info::hadShowAnimationSideMap),
                           Member("0", &Info::hasClaimPremiumReward),
                           Member("1", &Info::hasViewVipNotice));

const StateContent& Content() { return StateServices::Content(); }

// Star sums of saved counts, held within the int range.
int Clamped(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

template <class T>
T* At(std::vector<T>& list, int index) {
    // The negative test must come first: cast to size_t, -1 would turn into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
}

// Index by index over the shorter of the two lists.
template <class T>
void TakeOver(std::vector<T>& live, const std::vector<T>& loaded) {
    // Live entries past the loaded list keep their present values, and loaded entries past the
    // live list are dropped: 12 live and 10 loaded heroes leave heroes 10 and 11 as InitHero made
    // them.
    for (size_t i = 0; i < live.size() && i < loaded.size(); ++i) live[i].InsertData(&loaded[i]);
}

std::vector<Data::Upgrade> FreshTree() {
    std::vector<Data::Upgrade> tree;
    for (int i = 0; i < Info::TREE_SIZE; ++i) tree.emplace_back(i);
    return tree;
}

bool TreeComplete(const std::vector<Data::Upgrade>& tree) {
    // Without this an empty tree would pass the loop and count as complete.
    if (tree.empty()) return false;
    for (const auto& u : tree)
        if (u.Level < Info::MAX_TREE_LEVEL) return false;
    return true;
}

// The upgrade type is the node's index in its tree; a type with no node reads as level 0.
int LevelOf(const std::vector<Data::Upgrade>& tree, Data::UpgradeType type) {
    const Data::Upgrade* u = At(tree, static_cast<int>(type));
    return u ? u->Level : 0;
}

} // namespace

// GetNumberHeroMinimumLevel tests HERO_ID_SKIP instead of this list, so the two have to name the
// same hero.
const std::vector<int>& Info::LIST_HERO_ID_SKIP() {
    static const std::vector<int> list = {1};
    return list;
}

const std::vector<int>& Info::HERO_ID_NOT_BUY() {
    static const std::vector<int> list = {0, 2};
    return list;
}

// Heroes

Data::HeroItem* Info::GetHeroItem(int heroId) { return At(Heroes, heroId); }

bool Info::CheckUnlockHero(int heroId) const {
    const Data::HeroItem* h = At(Heroes, heroId);
    return h && h->Unlock > 0;
}

// One unlocked hero in the list is enough. The type test matters because ids are reused across
// item kinds: a non-hero item with Id 0 must not match hero 0.
bool Info::CheckUnlockHeroes(const std::vector<Data::BaseItem>& list) const {
    for (const auto& item : list)
        if (item.Type == Data::ItemTypeId::Hero && CheckUnlockHero(item.Id)) return true;
    return false;
}

// The pointers lead into Heroes itself, so changes through them reach the record; they dangle once
// InitHero rebuilds the list.
std::vector<Data::HeroItem*> Info::GetListHero() {
    std::vector<Data::HeroItem*> out;
    for (auto& h : Heroes)
        if (!Contains(LIST_HERO_ID_SKIP(), h.Id)) out.push_back(&h);
    return out;
}

// Starts from GetListHero, so with the skipped hero 1 and the not-for-sale heroes 0 and 2, the
// result can only hold ids from 3 up.
std::vector<Data::HeroItem*> Info::GetListHeroNotUnlock(const std::vector<int>& heroesIdIgnore) {
    std::vector<Data::HeroItem*> out;
    for (Data::HeroItem* h : GetListHero())
        if (!h->IsUnlock() && !Contains(HERO_ID_NOT_BUY(), h->Id) && !Contains(heroesIdIgnore, h->Id)) out.push_back(h);
    return out;
}

// Counts by subtraction, which assumes that every skipped id has an entry in Heroes: 12 entries
// give 11 heroes.
int Info::GetNumberHero() const { return static_cast<int>(Heroes.size()) - static_cast<int>(LIST_HERO_ID_SKIP().size()); }

// Compares the list position with the skipped ids, where GetListHero compares the stored Id; both
// agree as long as hero i sits at index i.
int Info::GetNumberUnlockHero() const {
    int n = 0;
    for (size_t i = 0; i < Heroes.size(); ++i)
        if (Heroes[i].IsUnlock() && !Contains(LIST_HERO_ID_SKIP(), static_cast<int>(i))) ++n;
    return n;
}

// The bound is exclusive: minimumLevel 9 counts heroes from level 10 up. The skipped hero is left
// out.
int Info::GetNumberHeroMinimumLevel(int minimumLevel) const {
    int n = 0;
    for (const auto& h : Heroes)
        if (h.Level >= minimumLevel + 1 && h.Id != HERO_ID_SKIP) ++n;
    return n;
}

// Here the bound is inclusive, and the skipped hero takes part too.
bool Info::ExistHeroMinimumLevel(int level) const {
    return std::any_of(Heroes.begin(), Heroes.end(), [&](const Data::HeroItem& h) { return h.Level >= level; });
}

int Info::GetHeroSkinSelectedId(int id) {
    Data::HeroItem* h = GetHeroItem(id);
    return h ? h->GetSkinSelectedId() : 0;
}

// Maps and stars

Data::MapItem* Info::GetMap(int id) { return At(Maps, id); }

// A map counts as unlocked once it has at least one star.
bool Info::CheckUnlockMap(int mapId) const {
    const Data::MapItem* m = At(Maps, mapId);
    return m && m->Star > 0;
}

// Walks from the end, so the highest starred map wins even when earlier ones have gaps: stars on
// maps 0 and 5 give map 5. No stars at all gives -1.
int Info::GetMapIdCurrent() const {
    for (size_t i = Maps.size(); i-- > 0;)
        if (Maps[i].Star > 0) return Maps[i].Id;
    return -1;
}

// The -1 of a player without stars finds no entry and falls back to the first map; the result is
// null only when there is no map 0 either.
Data::MapItem* Info::GetMapCurrent() {
    Data::MapItem* m = GetMap(GetMapIdCurrent());
    return m ? m : GetMap(0);
}

int Info::GetNormalStar() const {
    const int n = Content().MaxNumberStarNormal;
    int64_t total = 0;
    for (const auto& m : Maps) total += std::min(m.Star, n);
    return Clamped(total);
}

// The stars of every map above `floor`, counted up to `cap`.
template <class MapList>
static int StarsAbove(const MapList& maps, int floor, int cap) {
    // Summed in 64 bits, so large saved counts cannot overflow before Clamped brings the total
    // into int range. With floor 3 and cap 6, a map of 5 stars adds 2, one of 8 adds 3 and one of
    // 3 adds nothing.
    int64_t total = 0;
    for (const auto& m : maps)
        if (m.Star > floor) total += static_cast<int64_t>(std::min(m.Star, cap)) - floor;
    return Clamped(total);
}

int Info::GetNightmareStar() const {
    return StarsAbove(Maps, Content().MaxNumberStarNormal, Content().MaxNumberStarNightmare);
}

int Info::GetChallengeStar() const {
    return StarsAbove(Maps, Content().MaxNumberStarNightmare, Content().MaxNumberStarChallenge);
}

int Info::GetNumberStar(Data::StarType starType) const {
    switch (starType) {
    case Data::StarType::NORMAL: return GetNormalStar();
    case Data::StarType::HARD: return GetNightmareStar();
    case Data::StarType::CHALLENGE: return GetChallengeStar();
    }
    return 0;
}

// Splits a single map's count without needing a record. With thresholds 3 and 6, a count of 5
// gives 3 normal stars and 2 nightmare stars.
int Info::GetNumberStar(int star, Data::StarType starType) {
    const int n = Content().MaxNumberStarNormal, m = Content().MaxNumberStarNightmare,
              c = Content().MaxNumberStarChallenge;
    switch (starType) {
    case Data::StarType::NORMAL: return std::min(star, n);
    case Data::StarType::HARD:
        if (star <= n) return 0;
        if (star <= m) return star - n;
        return m - n;
    case Data::StarType::CHALLENGE:
        if (star <= m) return 0;
        if (star <= c) return star - m;
        return 3;
    }
    return 0;
}

int Info::GetLimitNumberStar(Data::StarType starType) const {
    const int count = static_cast<int>(Maps.size());
    switch (starType) {
    case Data::StarType::NORMAL: return Content().MaxNumberStarNormal * count;
    case Data::StarType::HARD:
    case Data::StarType::CHALLENGE: return (Content().MaxNumberStarNightmare - Content().MaxNumberStarNormal) * count;
    }
    return 0;
}

// Uses the build's map limit, whereas GetLimitNumberStar uses the number of map records: 40
// records under a limit of 30, at 3 stars each, give 120 there and 90 here.
int Info::GetMaxStar() const { return StateServices::Limits().LimitNumberMap * Content().MaxNumberStarNormal; }

// Finds the first map that is open but unfinished at the asked difficulty. When there is none, the
// search steps down from challenge to nightmare to normal, so callers must read the difficulty and
// mode from the result and not assume the ones they asked for.
Data::MapPlayData Info::CalculateMapIdCanPlay(Data::StarType starType) const {
    using Data::DifficultyType;
    using Data::GameMode;
    switch (starType) {
    case Data::StarType::CHALLENGE:
        for (const auto& m : Maps)
            if (m.IsCompleteMapNightmareFullStar() && !m.IsCompleteMapChallengeFullStar())
                return {m.Id, DifficultyType::HELL, GameMode::CHALLENGE};
        return CalculateMapIdCanPlay(Data::StarType::HARD);
    case Data::StarType::HARD:
        for (const auto& m : Maps)
            if (m.IsCompleteMapNormalFullStar() && !m.IsCompleteMapNightmareFullStar())
                return {m.Id, DifficultyType::NIGHTMARE, GameMode::CAMPAIGN};
        return CalculateMapIdCanPlay(Data::StarType::NORMAL);
    case Data::StarType::NORMAL:
        for (const auto& m : Maps)
            if (!m.IsCompleteMapNormalFullStar()) return {m.Id, DifficultyType::NORMAL, GameMode::CAMPAIGN};
        // Every map is full on normal, so the last one is offered again; an empty list gives id 0.
        return {Maps.empty() ? 0 : Maps.back().Id, DifficultyType::NORMAL, GameMode::CAMPAIGN};
    }
    return {0, DifficultyType::NORMAL, GameMode::CAMPAIGN};
}

// True only while the count sits exactly on the threshold that opens the difficulty. With a normal
// threshold of 3, nightmare is newly open at 3 stars and no longer at 4.
bool Info::CheckFirstUnlockMap(int mapId, Data::DifficultyType difficultyType) const {
    const Data::MapItem* m = At(Maps, mapId);
    if (!m) return false;
    switch (difficultyType) {
    case Data::DifficultyType::NORMAL: return m->Star == 0;
    case Data::DifficultyType::NIGHTMARE: return m->Star == Content().MaxNumberStarNormal;
    case Data::DifficultyType::HELL: return m->Star == Content().MaxNumberStarNightmare;
    }
    return false;
}

Data::StarType Info::GetStarMode(int star) const {
    // The difficulty a map's count has reached: a full normal run opens the nightmare stars, a
    // full nightmare run the challenge stars.
    if (star >= Content().MaxNumberStarNightmare) return Data::StarType::CHALLENGE;
    // The higher threshold has to be tested first, since a count that reaches it also passes this
    // one. With 3 and 6, counts 3 to 5 land here.
    if (star >= Content().MaxNumberStarNormal) return Data::StarType::HARD;
    return Data::StarType::NORMAL;
}

// Upgrades

int Info::GetTowerUpgradeLevel(Data::UpgradeType type) const { return LevelOf(TowerUpgrades, type); }

int Info::GetTowerUpgradeStarPurpleLevel(Data::UpgradeType type) const { return LevelOf(TowerUpgradesStarPurple, type); }

// Each tree is paid from its own star budget, and the first tree with an affordable next level
// settles the answer as 1.
int Info::CheckCanUpgrade() const {
    // No currency record yet: nothing is left to spend.
    const auto* money = dynamic_cast<const IStarBudgets*>(PlayerRecords::Record(RecordSlot::Money));
    struct Tree { const std::vector<Data::Upgrade>* list; int table; int remaining; };
    const Tree trees[] = {
        {&TowerUpgrades, StateContent::TowerUpgradeStar, money ? money->StarUpgrade() : 0},
        {&PowerUpUpgrades, StateContent::PowerUpUpgradeStar, money ? money->NightmareStarUpgrade() : 0},
        {&TowerUpgradesStarPurple, StateContent::TowerUpgradePurpleStar, money ? money->HellStarUpgrade() : 0},
    };
    for (const Tree& t : trees)
        if (StarBudget::CanBuyNext(*t.list, t.table, t.remaining)) return 1;
    return 0;
}

bool Info::CheckCompleteUpgradeSilverStar() const { return TreeComplete(TowerUpgrades); }
bool Info::CheckCompleteUpgradeGoldStar() const { return TreeComplete(PowerUpUpgrades); }
bool Info::CheckCompleteUpgradePurpleStar() const { return TreeComplete(TowerUpgradesStarPurple); }

// Replaces all three trees with new nodes, so Upgrade pointers taken earlier become invalid. The
// two unlock lists are left alone; InitUpgrade resets those as well.
void Info::ResetUpgrade() {
    TowerUpgrades = FreshTree();
    PowerUpUpgrades = FreshTree();
    TowerUpgradesStarPurple = FreshTree();
}

// Items and flags

Data::PowerItem* Info::GetItem(int itemId) { return At(Items, itemId); }

// Needs a star on map 39 and the animation not yet shown; with fewer maps than that it stays
// false.
bool Info::CanShowAnimationSideMap() const { return !HadShowAnimationSideMap() && CheckUnlockMap(REQUIRE_SIDE_MAP_ID); }

// Record operations

void Info::InitHero() {
    Heroes.clear();
    const int count = Content().MaxNumberHero;
    for (int i = 0; i < count; ++i) {
        Data::HeroItem h(i);
        h.Level = 1;
        h.pointCurrent = -1;
        // Only hero 0 starts unlocked.
        h.Unlock = i == 0 ? 1.0f : 0.0f;
        Heroes.push_back(std::move(h));
    }
    // Runs after the loop because GetHeroItem needs the finished list; the null test covers a
    // table too small to hold the skipped hero.
    for (int id : LIST_HERO_ID_SKIP())
        if (Data::HeroItem* h = GetHeroItem(id)) h->EnableAllSkill();
}

void Info::InitMap(int maxNumberMap) {
    Maps.clear();
    for (int i = 0; i < maxNumberMap; ++i) Maps.emplace_back(i);
}

void Info::InitPowerItem() {
    Items.clear();
    for (int i = 0; i < Content().MaxNumberItem; ++i) Items.emplace_back(i, 2);
}

void Info::InitUpgrade() {
    ResetUpgrade();
    unlockPowerUpUpgrade.assign(TREE_SIZE, false);
    UnlockTowerUpgradeStarPurple.assign(TREE_SIZE, false);
}

// The static table sizes must be in place by now: a size of 0 leaves its list empty, and
// InsertData cannot fill an empty list later.
void Info::InitData() {
    hasClaimPremiumReward = false;
    hasViewVipNotice = false;
    InitHero();
    InitMap(Content().MaxNumberMap);
    InitPowerItem();
    InitUpgrade();
}

void Info::InsertData(const IChildrenData* data) {
    auto* loaded = dynamic_cast<const Info*>(data);
    // A null pointer or a record of another type ends up here and changes nothing.
    if (!loaded) return;
    SavedMembers::Copy(*loaded, kMembers, *this);
    // The live lists keep their length, which comes from the static tables and not from the saved
    // text.
    TakeOver(Heroes, loaded->Heroes);
    TakeOver(Maps, loaded->Maps);
    TakeOver(Items, loaded->Items);
    TakeOver(TowerUpgrades, loaded->TowerUpgrades);
    // Rebuilt first, so nodes the loaded record lacks start fresh instead of keeping what the live
    // tree held.
    PowerUpUpgrades = FreshTree();
    TakeOver(PowerUpUpgrades, loaded->PowerUpUpgrades);
    // Unlike the trees, an unlock list is taken over whole, with the length it was saved with; the
    // TREE_SIZE default applies only when the text had none.
    unlockPowerUpUpgrade = loaded->loadedUnlockPowerUp_ ? loaded->unlockPowerUpUpgrade : std::vector<bool>(TREE_SIZE, false);
    UnlockTowerUpgradeStarPurple =
        loaded->loadedUnlockPurple_ ? loaded->UnlockTowerUpgradeStarPurple : std::vector<bool>(TREE_SIZE, false);
    TowerUpgradesStarPurple = FreshTree();
    TakeOver(TowerUpgradesStarPurple, loaded->TowerUpgradesStarPurple);
}

void Info::ToJson(nlohmann::json& out) const {
    SavedMembers::Write(*this, kMembers, out);
    // The side-map flag also goes out as a bool under its full name. The member table has no such
    // key, so loading takes the flag from "02".
    out["HadShowAnimationSideMap"] = HadShowAnimationSideMap();
}

void Info::FromJson(const nlohmann::json& in) {
    SavedMembers::Read(in, kMembers, *this);
    // Older texts have no unlock lists; InsertData then starts them locked.
    auto has = [&](const char* name) { auto it = in.find(name); return it != in.end() && !it->is_null(); };
    // These notes stay on the parsed record, where InsertData looks them up through its argument.
    // A key holding null counts as absent.
    loadedUnlockPowerUp_ = has("ul");
    loadedUnlockPurple_ = has("00");
}
