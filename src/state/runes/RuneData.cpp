/*
 * Keeps the player's runes, the pages that say which hero wears which rune in which slot, and the
 * caches for looking both up. The runes list owns the objects; pages save rune ids, and the caches
 * hold raw pointers into that list, so a rune must leave pages and caches before it is destroyed.
 * FromJson only fills members, InsertData copies another bag and repairs its ids, and RefreshData
 * converts the old layout, rebuilds the hero caches and applies the limits.
 */
#include "state/runes/RuneData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/hub/BaseData.h"
#include "data/runes/RuneItemData.h"
#include "foundation/core/Log.h"
#include "state/framework/RecordJson.h"
#include "state/framework/SavedMembers.h"
#include "state/framework/StateServices.h"
#include "state/runes/RuneSort.h"

using Data::RuneItem;

namespace {
// The position is the page index: page 0 is stored under "3", page 1 under "7" and page 4 under
// "10". Reordering the keys would load saved equipment into the wrong pages.
constexpr const char* kPageMembers[RuneData::SET_COUNT] = {"3", "7", "8", "9", "10"};
using namespace SavedMembers;
const auto kSlotMembers = List(Member("0", &RuneHeroItemData::UId), Member("1", &RuneHeroItemData::slotIndex));
const auto kHeroMembers = List(Member("0", &RuneHeroItem::listRuneOld), Member("1", &RuneHeroItem::listRunes));
// The bag's plain members; the bag list, the pages and the old layout are written by hand.
const auto kBagMembers = List(Member("2", &RuneData::limitNumber, Stored), Member("5", &RuneData::RuneUId, Stored),
                              Member("6", &RuneData::SetsIndex, Stored));
template <class V, class P>
void EraseIf(V& v, P pred) {
    // remove_if only moves the kept elements to the front; erase then cuts off the rest, which for
    // the owning list also destroys the runes.
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}
} // namespace

bool RuneSortInData(const RuneItem& a, const RuneItem& b) { return Rune::RuneSortInData().Compare(&a, &b) < 0; }

// ---- RuneHeroItemData, RuneHeroItem ----

GW_SAVED_MEMBERS_JSON(RuneHeroItemData, kSlotMembers)

void RuneHeroItem::AddRune(RuneItem* rune, int slotIndex) {
    if (!rune) return;
    // The saved entry and the cached pointer are added together so that they agree. A taken slot
    // is not noticed here; EquipRune empties it beforehand.
    listRunes.emplace_back(rune->UId(), slotIndex);
    listRuneCache.push_back(rune);
}

void RuneHeroItem::RemoveRune(const RuneItem* rune) {
    if (!rune) return;
    // The cache is matched by address and the saved entries by id, so the entry goes even when the
    // cache was never filled.
    EraseIf(listRuneCache, [rune](RuneItem* r) { return r == rune; });
    const int64_t uid = rune->UId();
    EraseIf(listRunes, [uid](const RuneHeroItemData& d) { return d.UId == uid; });
}

void RuneHeroItem::ClearRune() {
    listRunes.clear();
    listRuneCache.clear();
}

// Finds the lowest free slot: with slots 0 and 2 taken the result is 1. When all are taken it is
// -1.
int RuneHeroItem::GetSlotEmpty() const {
    for (int s = 0; s < RuneData::MAX_RUNE_EQUIPPED; ++s)
        if (!CheckRuneFromSlotIndex(s)) return s;
    return -1;
}

bool RuneHeroItem::CheckRuneFromUId(int64_t uId) const {
    return std::any_of(listRunes.begin(), listRunes.end(), [uId](const RuneHeroItemData& d) { return d.UId == uId; });
}

bool RuneHeroItem::CheckRuneFromSlotIndex(int slotIndex) const {
    return std::any_of(listRunes.begin(), listRunes.end(),
                       [slotIndex](const RuneHeroItemData& d) { return d.slotIndex == slotIndex; });
}

// Goes from slot to saved id to cached pointer. Null therefore means either an empty slot or an id
// that the cache does not hold.
RuneItem* RuneHeroItem::GetRune(int slotIndex) const {
    auto e = std::find_if(listRunes.begin(), listRunes.end(),
                          [slotIndex](const RuneHeroItemData& d) { return d.slotIndex == slotIndex; });
    if (e == listRunes.end()) return nullptr;
    for (RuneItem* r : listRuneCache)
        if (r->UId() == e->UId) return r;
    return nullptr;
}

void RuneHeroItem::CalculatorRuneCache(const std::vector<RuneItem*>* runes) {
    // A null list also marks the cache as ready, and leaves its contents as they were.
    IsInitCache = true;
    if (!runes) return;
    listRuneCache.clear();
    // The cache follows the order of listRunes. An id without a matching rune is skipped, so the
    // cache can be shorter than the saved list.
    for (const RuneHeroItemData& d : listRunes)
        for (RuneItem* r : *runes)
            if (r->UId() == d.UId) {
                listRuneCache.push_back(r);
                break;
            }
}

int RuneHeroItem::GetNumberRuneEquip(int star) const {
    // A negative star counts runes of every star. Both counts come from the cache, so it has to be
    // filled before.
    if (star < 0) return static_cast<int>(listRuneCache.size());
    return static_cast<int>(std::count_if(listRuneCache.begin(), listRuneCache.end(),
                                          [star](const RuneItem* r) { return r->Star == star; }));
}

void RuneHeroItem::ToJson(nlohmann::json& out) const {
    SavedMembers::WriteExtending<BaseItem>(*this, kHeroMembers, out);
}

void RuneHeroItem::FromJson(const nlohmann::json& in) {
    SavedMembers::ReadExtending<BaseItem>(in, kHeroMembers, *this);
}

// ---- RuneData ----

RuneData::RuneData(const RuneData& other) : IChildrenData(other) { CopyFrom(other); }

void RuneData::CopyFrom(const RuneData& o) {
    heroRunesOld = o.heroRunesOld;
    runesOld = o.runesOld;
    limitNumber = o.limitNumber;
    RuneUId = o.RuneUId;
    SetsIndex = o.SetsIndex;
    unlockSet = o.unlockSet;
    runes.clear();
    runes.reserve(o.runes.size());
    // Each rune is cloned, giving the two bags separate objects with equal ids. The pages can be
    // copied as they are because they name runes by id.
    for (const auto& r : o.runes) runes.push_back(std::make_unique<RuneItem>(*r));
    pages = o.pages;
    // Caches pointed into the other bag: they are rebuilt from this one on demand.
    for (Page& page : pages)
        for (auto& [hero, entry] : page) {
            entry.listRuneCache.clear();
            entry.IsInitCache = false;
        }
    for (auto& [hero, entry] : heroRunesOld) entry.listRuneCache.clear();
    runesCache.clear();
    // Makes the next GetRunes call refill its list from the cloned runes.
    IsLoadData = false;
}

// Lists the runes not worn on the current page and refreshes every rune's HasEquip flag, which
// covers all pages. A rune worn only on another page is thus in the list with its flag set. The
// work is skipped while IsLoadData is true.
const std::vector<RuneItem*>& RuneData::GetRunes() {
    if (IsLoadData) return runesCache;
    runesCache.clear();
    std::vector<int64_t> current;
    for (const auto& [hero, entry] : HeroRunes())
        for (const RuneHeroItemData& d : entry.listRunes) current.push_back(d.UId);
    std::vector<int64_t> all;
    for (const RuneHeroItemData& d : GetRuneEquipAllSet()) all.push_back(d.UId);
    // binary_search below needs both id lists sorted.
    std::sort(current.begin(), current.end());
    std::sort(all.begin(), all.end());
    for (const auto& r : runes) {
        if (!std::binary_search(current.begin(), current.end(), r->UId())) runesCache.push_back(r.get());
        r->SetHasEquip(std::binary_search(all.begin(), all.end(), r->UId()));
    }
    IsLoadData = true;
    return runesCache;
}

std::vector<RuneItem*> RuneData::GetBagRunes() {
    // Called for its side effect of refreshing the flags. Unlike its result, this list leaves out
    // runes worn on any page.
    GetRunes();
    std::vector<RuneItem*> out;
    for (const auto& r : runes)
        if (!r->HasEquip()) out.push_back(r.get());
    return out;
}

const std::vector<RuneItem*>& RuneData::GetHeroRunes(int heroId) {
    // operator[] adds an empty entry for a hero without one, so asking can grow the page. The
    // rebuild that may follow covers every hero on that page.
    RuneHeroItem& entry = HeroRunes()[heroId];
    if (!entry.IsInitCache) UpdateCacheHeroRunes();
    return HeroRunes()[heroId].listRuneCache;
}

RuneItem* RuneData::GetHeroRune(int heroId, int slotIndex) {
    RuneHeroItem& entry = HeroRunes()[heroId];
    if (!entry.IsInitCache) UpdateCacheHeroRunes();
    return HeroRunes()[heroId].GetRune(slotIndex);
}

// Uses find, so an unknown hero gives null and no entry is added. The pointer is good only until
// the entry is erased.
RuneHeroItem* RuneData::GetHeroRuneCurrentSet(int heroId) {
    auto it = HeroRunes().find(heroId);
    return it == HeroRunes().end() ? nullptr : &it->second;
}

bool RuneData::CheckExistsRuneEquip(int heroId, int slotIndex) { return HeroRunes()[heroId].CheckRuneFromSlotIndex(slotIndex); }

bool RuneData::CheckExistsRuneEquipUId(int heroId, int64_t uId) { return HeroRunes()[heroId].CheckRuneFromUId(uId); }

bool RuneData::CheckExistRuneEquipSetCurrent(int64_t uId) const { return CheckExistRuneAnySet(uId, &HeroRunes()); }

bool RuneData::CheckExistRuneAnySet(int64_t uId, const Page* page) {
    if (!page) return false;
    for (const auto& [hero, entry] : *page)
        if (entry.CheckRuneFromUId(uId)) return true;
    return false;
}

// Searches the pages themselves, so the answer does not depend on the HasEquip flag being up to
// date.
bool RuneData::CheckExistsRuneEquipAnySet(const RuneItem* rune) const {
    if (!rune) return false;
    for (const Page& page : pages)
        if (CheckExistRuneAnySet(rune->UId(), &page)) return true;
    return false;
}

std::optional<std::vector<int>> RuneData::GetSetsRuneEquip(const RuneItem* rune) {
    // The flag tested next may be stale until this call. A null or unworn rune gives nullopt, a
    // worn one the zero-based indexes of its pages.
    GetRunes();
    if (!rune || !rune->HasEquip()) return std::nullopt;
    std::vector<int> out;
    for (int i = 0; i < SET_COUNT; ++i)
        if (CheckExistRuneAnySet(rune->UId(), &pages[static_cast<size_t>(i)])) out.push_back(i);
    return out;
}

// The pointers lead to the bag's own pages, so a change made through them changes the bag.
std::array<RuneData::Page*, RuneData::SET_COUNT> RuneData::GetAllSetHero() {
    std::array<Page*, SET_COUNT> out{};
    for (int i = 0; i < SET_COUNT; ++i) out[static_cast<size_t>(i)] = &pages[static_cast<size_t>(i)];
    return out;
}

// A rune worn on two pages appears twice in the result.
std::vector<RuneHeroItemData> RuneData::GetRuneEquipAllSet() const {
    std::vector<RuneHeroItemData> out;
    for (const Page& page : pages)
        for (const auto& [hero, entry] : page) out.insert(out.end(), entry.listRunes.begin(), entry.listRunes.end());
    return out;
}

int RuneData::GetMaxNumberRuneSetCurrent(int star, int heroId) const {
    auto it = HeroRunes().find(heroId);
    return it == HeroRunes().end() ? 0 : it->second.GetNumberRuneEquip(star);
}

int RuneData::GetMaxNumberRunesAllSetAnyHero(int star) const {
    // The highest count of a single hero on a single page, not a sum: counts of 2, 4 and 3 give 4.
    int best = 0;
    for (const Page& page : pages)
        for (const auto& [hero, entry] : page) best = std::max(best, entry.GetNumberRuneEquip(star));
    return best;
}

std::optional<std::vector<RuneItem*>> RuneData::GetListCompose(RuneItem* rune) {
    if (!rune) return std::nullopt;
    GetRunes(); // the worn flags must be current: a merge never takes a worn rune
    // The chosen rune goes first because ComposeRune upgrades the first and removes the others.
    // The list holds one to three runes, so the caller has to check its size.
    std::vector<RuneItem*> out{rune};
    for (const auto& r : runes) {
        if (out.size() >= 3) break;
        if (r.get() != rune && !r->HasEquip() && r->Id == rune->Id && r->Star == rune->Star) out.push_back(r.get());
    }
    return out;
}

// Tells whether this very rune belongs to a complete group. The hero's runes of the same Id are
// grouped in cache order: with A, B and C worn and two needed, A and B give true, while C is left
// over and gives false.
bool RuneData::IsSetBonus(const RuneItem* currentRune, int numberRuneOfSet, int heroId) {
    if (!currentRune || numberRuneOfSet < 1) return false;
    RuneHeroItem* entry = GetHeroRuneCurrentSet(heroId);
    if (!entry || !entry->CheckRuneFromUId(currentRune->UId())) return false;
    if (!entry->IsInitCache) UpdateCacheHeroRunes();
    std::vector<const RuneItem*> group;
    for (const RuneItem* r : entry->listRuneCache) {
        if (r->Id != currentRune->Id) continue;
        group.push_back(r);
        if (static_cast<int>(group.size()) == numberRuneOfSet) {
            if (std::find(group.begin(), group.end(), currentRune) != group.end()) return true;
            group.clear();
        }
    }
    return false;
}

// Returns one record per complete set, so a kind can appear several times. Five runes of a kind
// that needs 2 give floor(5 / 2) = 2 entries; one rune of it gives none.
std::optional<std::vector<std::shared_ptr<IRuneStatsData>>> RuneData::GetRunesBonus(const std::vector<RuneItem*>* runes) {
    if (!runes) return std::nullopt;
    std::vector<std::pair<int, int>> counts; // kind, count; in order of first appearance
    for (const RuneItem* r : *runes) {
        auto it = std::find_if(counts.begin(), counts.end(), [r](const auto& c) { return c.first == r->Id; });
        if (it == counts.end()) counts.emplace_back(r->Id, 1);
        else ++it->second;
    }
    std::vector<std::shared_ptr<IRuneStatsData>> out;
    const BaseData& data = BaseData::Instance();
    // Without the rune table the result is an empty list; nullopt is kept for a null argument.
    if (!data.HasLocalData(LocalDataType::RuneItem)) return out;
    const int size = data.GetNumberFromMap(LocalDataType::RuneItem);
    for (const auto& [kind, count] : counts) {
        // The kind serves as the row number in the table, so values outside it are skipped.
        if (kind < 0 || kind >= size) continue;
        std::shared_ptr<RuneItemData> record = data.GetLocalData<RuneItemData>(LocalDataType::RuneItem, kind);
        if (!record) continue;
        const float per = record->NumberBonus();
        // Written as a negation so that NaN is skipped as well as zero and negative numbers; the
        // division below needs a positive value.
        if (!(per > 0)) continue; // a kind needs at least one rune per set
        const int sets = static_cast<int>(std::floor(static_cast<float>(count) / per));
        for (int i = 0; i < sets; ++i) out.push_back(record);
    }
    return out;
}

// True means the runes would not fit. With limitNumber 100 and 98 runes listed, asking for 2 gives
// false and asking for 3 gives true. Runes worn on the current page do not count, as GetRunes
// leaves them out.
bool RuneData::CheckLimitNumber(int requireNumber) {
    return static_cast<int64_t>(GetRunes().size()) + requireNumber > limitNumber;
}

bool RuneData::CheckMaxNumber() const { return NumberBagCurrent() >= StateServices::Limits().LimitMaxInventory; }

// Compares the bag's capacity, not the number of runes in it, with the configured maximum.
bool RuneData::CheckMaxLimit() const { return limitNumber >= StateServices::Limits().LimitMaxInventory; }

bool RuneData::CheckUnlockRuneSet(int setIndex) const {
    return std::find(unlockSet.begin(), unlockSet.end(), setIndex) != unlockSet.end();
}

// Gives the highest unlocked index, not how many are unlocked: {0, 1, 3} gives 3. An empty list
// gives 0.
int RuneData::GetSetIndexUnlockCurrent() const {
    return unlockSet.empty() ? 0 : *std::max_element(unlockSet.begin(), unlockSet.end());
}

// Stores a copy under a new id and leaves the argument untouched. The returned pointer survives
// later growth of the list, because the vector moves the owning pointers and not the runes.
RuneItem* RuneData::AddListRune(const RuneItem& rune) {
    auto r = std::make_unique<RuneItem>(rune);
    r->SetShowNewRune(true);
    r->SetUId(GetAndIncrementRuneUId());
    r->SetHasEquip(false);
    r->Reset();
    runes.push_back(std::move(r));
    Changed();
    return runes.back().get();
}

void RuneData::RemoveListRune(const RuneItem* rune) {
    if (!rune) return;
    // The pages and the cache must be cleared before the last erase: that one destroys the rune,
    // while these steps still need its id or address. Afterwards the caller's pointer is dangling.
    RemoveHeroRuneAnySet(rune);
    EraseIf(runesCache, [rune](RuneItem* r) { return r == rune; });
    EraseIf(runes, [rune](const std::unique_ptr<RuneItem>& r) { return r.get() == rune; });
    Changed();
}

void RuneData::RemoveRune(const std::vector<RuneItem*>* list) {
    if (!list) return;
    const std::vector<RuneItem*> copy = *list; // the list may be one of the bag's own views
    for (RuneItem* r : copy) RemoveListRune(r);
}

void RuneData::EquipRune(RuneItem* rune, int heroId, int slotIndex) {
    // The old rune comes off before the new one is checked, so a null rune, or one from outside
    // the bag, leaves the slot empty.
    if (CheckExistsRuneEquip(heroId, slotIndex)) UnEquipRune(slotIndex, heroId);
    AddHeroRune(rune, heroId, slotIndex);
}

void RuneData::AddHeroRune(RuneItem* rune, int heroId, int slotIndex) {
    if (!rune) return;
    // Pages hold the bag's own runes only: a rune from elsewhere would be a dangling entry.
    if (std::none_of(runes.begin(), runes.end(), [rune](const std::unique_ptr<RuneItem>& r) { return r.get() == rune; })) {
        Log::Error("[Rune] Equip of a rune that is not in the bag: uid " + std::to_string(rune->UId()));
        return;
    }
    HeroRunes()[heroId].AddRune(rune, slotIndex);
    rune->SetHasEquip(true);
    Changed();
}

void RuneData::UnEquipRune(int slotIndex, int heroId) {
    RuneHeroItem& entry = HeroRunes()[heroId];
    if (!entry.IsInitCache) UpdateCacheHeroRunes();
    RuneHeroItem& e = HeroRunes()[heroId];
    auto d = std::find_if(e.listRunes.begin(), e.listRunes.end(),
                          [slotIndex](const RuneHeroItemData& x) { return x.slotIndex == slotIndex; });
    if (d == e.listRunes.end()) return;
    // The id is copied first because erasing the entry invalidates d. HasEquip is left alone,
    // since the rune may still be worn on another page.
    const int64_t uid = d->UId;
    e.listRunes.erase(d);
    EraseIf(e.listRuneCache, [uid](RuneItem* r) { return r->UId() == uid; });
    Changed();
}

void RuneData::RemoveHeroRune(const RuneItem* rune, int heroId) {
    auto it = HeroRunes().find(heroId);
    if (it == HeroRunes().end() || !rune) return;
    it->second.RemoveRune(rune);
    Changed();
}

void RuneData::UnEquipRuneAllSet(RuneItem* rune) {
    if (!rune) return;
    RemoveHeroRuneAnySet(rune);
    // The flag can be cleared directly here, as no page names the rune any more.
    rune->SetHasEquip(false);
}

// Does not call Changed; RemoveHeroRuneAnySet does so once after the last page.
void RuneData::RemoveHeroRune(const RuneItem* rune, Page* page) {
    if (!page || !rune) return;
    for (auto& [hero, entry] : *page) entry.RemoveRune(rune);
}

void RuneData::RemoveHeroRuneAnySet(const RuneItem* rune) {
    for (Page& page : pages) RemoveHeroRune(rune, &page);
    Changed();
}

// Takes everything off this hero on the current page only; the runes stay in the bag.
void RuneData::ClearHeroRunes(int heroId) {
    HeroRunes().erase(heroId);
    Changed();
}

void RuneData::ClearAllRune() {
    runes.clear();
    // The cached pointers are dangling once the runes are gone, so the caches and pages are
    // emptied in the same call. RuneUId is kept, and later runes get ids not used before.
    runesCache.clear();
    for (Page& page : pages) page.clear();
    Changed();
}

// Upgrades the first rune in place and destroys the others: three runes of star 2 become one of
// star 3 if the limit allows it. The survivor keeps its id but loses its level and enhance bonus.
RuneItem* RuneData::ComposeRune(RuneItem* composeRune, const std::vector<RuneItem*>* list) {
    if (!list || list->empty() || !composeRune) return composeRune;
    // RemoveListRune can shrink the bag's cached view, which may be the very list passed in.
    const std::vector<RuneItem*> copy = *list;
    RuneItem* first = copy.front();
    if (!first) return composeRune;
    first->Level = 0;
    // The inner max keeps the upper bound at 0 or more, because std::clamp needs its bounds in
    // order.
    first->Star = std::clamp(first->Star + 1, 0, std::max(0, StateServices::Limits().LimitMaxStarRune));
    first->EnhanceRatioBonus = 0;
    // The comparison protects the upgraded rune if the list names it twice.
    for (size_t i = 1; i < copy.size(); ++i)
        if (copy[i] != first) RemoveListRune(copy[i]);
    Changed();
    return first;
}

void RuneData::SetSetsIndex(int index) {
    // The index is stored before the rebuild, so that the caches are filled for the newly chosen
    // page.
    SetsIndex = index;
    UpdateCacheHeroRunes();
    Changed();
    AddStackSaveData();
}

void RuneData::SetUnlockSet(int index) {
    if (!CheckUnlockRuneSet(index)) unlockSet.push_back(index);
    AddStackSaveData();
}

// Sets 0 and 1 are open to everyone. Calling this again adds no duplicates.
void RuneData::CheckAddFreeSet() {
    for (int free : {0, 1})
        if (!CheckUnlockRuneSet(free)) unlockSet.push_back(free);
}

// Collects the runes worn on the current page, then lets each hero pick its own by id. Caches of
// the other pages are not touched.
void RuneData::UpdateCacheHeroRunes() {
    std::vector<RuneItem*> worn;
    for (const auto& r : runes)
        if (CheckExistRuneEquipSetCurrent(r->UId())) worn.push_back(r.get());
    for (auto& [hero, entry] : HeroRunes()) entry.CalculatorRuneCache(&worn);
}

// Moves the two old lists into the present layout and empties them, so a second run only sorts.
// The moved runes get new ids.
void RuneData::CheckConvertData() {
    if (!runesOld.empty()) {
        for (const RuneItem& r : runesOld) AddListRune(r);
        runesOld.clear();
    }
    if (!heroRunesOld.empty()) {
        for (auto& [hero, entry] : heroRunesOld) {
            for (size_t slot = 0; slot < entry.listRuneOld.size(); ++slot) {
                RuneItem* added = AddListRune(entry.listRuneOld[slot]);
                // The position in the old list becomes the slot: the third rune goes to slot 2.
                // The rune has to be in the bag already, or AddHeroRune refuses it.
                AddHeroRune(added, hero, static_cast<int>(slot));
            }
            entry.ClearRuneOld();
        }
        heroRunesOld.clear();
    }
    // Sorting moves the owning pointers and not the runes, so cached addresses stay valid. Runes
    // that compare equal keep their order.
    std::stable_sort(runes.begin(), runes.end(),
                     [](const std::unique_ptr<RuneItem>& a, const std::unique_ptr<RuneItem>& b) {
                         return RuneSortInData(*a, *b);
                     });
    Changed();
}

void RuneData::InitData() {
    // Copying a fresh bag resets the members. The limit and the free sets must come after it,
    // because CopyFrom overwrites both.
    CopyFrom(RuneData());
    limitNumber = StateServices::Limits().InitialInventory;
    CheckAddFreeSet();
}

void RuneData::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const RuneData*>(data);
    if (!l) return;
    CopyFrom(*l);
    // Has to follow the copy, since it repairs this bag's own runes and pages and leaves the
    // source alone.
    CheckUniqueUId();
    if (limitNumber < 1) limitNumber = StateServices::Limits().InitialInventory;
}

void RuneData::CheckUniqueUId() {
    // A stored next id at or below an owned rune's id would hand that id out again; a repeated id
    // (a damaged record) would make the pages name two runes at once. The later rune gets a new id
    // and stays loose in the bag; the pages keep naming the first.
    int64_t top = -1;
    for (const auto& r : runes) top = std::max(top, r->UId());
    if (RuneUId <= top) {
        Log::Error("[Rune] The next rune id " + std::to_string(RuneUId) + " is not above the owned ids; it becomes " +
                   std::to_string(top + 1));
        // Must be done before the loop below, which draws its replacement ids from this counter.
        RuneUId = top + 1;
    }
    std::vector<int64_t> seen;
    for (const auto& r : runes) {
        if (std::find(seen.begin(), seen.end(), r->UId()) != seen.end()) {
            Log::Error("[Rune] Two runes share the id " + std::to_string(r->UId()) + "; the later one gets a new id");
            r->SetUId(GetAndIncrementRuneUId());
        }
        // Records the id the rune has now, which is the new one if it was just replaced.
        seen.push_back(r->UId());
    }
    // A page entry that names no rune of the bag would hold its slot for nothing.
    std::sort(seen.begin(), seen.end());
    for (Page& page : pages)
        for (auto& [hero, entry] : page) {
            const size_t before = entry.listRunes.size();
            // The seen list holds the id of every owned rune and is sorted by now, as
            // binary_search requires.
            EraseIf(entry.listRunes, [&seen](const RuneHeroItemData& d) { return !std::binary_search(seen.begin(), seen.end(), d.UId); });
            if (entry.listRunes.size() != before)
                Log::Error("[Rune] Hero " + std::to_string(hero) + " wore runes that are not in the bag; they are dropped");
        }
}

void RuneData::RefreshData() {
    // The conversion comes first: it adds runes and page entries that the rebuilt caches must
    // include.
    CheckConvertData();
    UpdateCacheHeroRunes();
    // Only lowers the limit, for example when the configured maximum is now below the saved value.
    limitNumber = std::min(limitNumber, StateServices::Limits().LimitMaxInventory);
    CheckAddFreeSet();
}

void RuneData::ToJson(nlohmann::json& out) const {
    out["0"] = RecordJson::WriteIntMap(heroRunesOld);
    out["1"] = StateJson::WriteList(runesOld);
    nlohmann::json list = nlohmann::json::array();
    // The list holds owning pointers, so each rune is written through its pointer by hand.
    for (const auto& r : runes) list.push_back(RecordJson::WriteObject(*r));
    out["4"] = std::move(list);
    SavedMembers::Write(*this, kBagMembers, out);
    for (int i = 0; i < SET_COUNT; ++i) out[kPageMembers[i]] = RecordJson::WriteIntMap(pages[static_cast<size_t>(i)]);
    out["11"] = unlockSet;
}

void RuneData::FromJson(const nlohmann::json& in) {
    RecordJson::ReadIntMap(in, "0", heroRunesOld);
    StateJson::ReadList(in, "1", runesOld);
    SavedMembers::Read(in, kBagMembers, *this);
    std::vector<RuneItem> list;
    StateJson::ReadList(in, "4", list);
    // A missing or null "4" keeps the present runes, while an empty array clears them. The values
    // read are moved into separately owned objects, whose addresses stay fixed as the list grows.
    if (in.contains("4") && !in["4"].is_null()) {
        runes.clear();
        for (RuneItem& r : list) runes.push_back(std::make_unique<RuneItem>(std::move(r)));
    }
    // Uses the same key table as ToJson, so each page returns to the index it was saved from.
    for (int i = 0; i < SET_COUNT; ++i) RecordJson::ReadIntMap(in, kPageMembers[i], pages[static_cast<size_t>(i)]);
    RecordJson::ReadNumberList(in, "11", unlockSet);
    Changed();
}
