#pragma once
// The rune bag: every rune the player owns, and on five set pages which hero wears which rune in
// which slot. Saved inside the accessories record. Pages name runes by their unique id; the
// caches hold the bag's own rune objects, so enhancing a bag rune changes what heroes wear.
//
// Only the current page reaches the heroes' stats. The bag charges and pays nothing: the callers
// check prices and room, pay or grant, and queue the accessories record (SetSetsIndex and
// SetUnlockSet queue it themselves).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/heroes/HeroData.h"
#include "state/framework/IChildrenData.h"
#include "state/runes/RuneItem.h"

class RuneHeroItemData {
public:
    RuneHeroItemData() = default;
    RuneHeroItemData(int64_t uid, int32_t slot) : UId(uid), slotIndex(slot) {}
    int64_t UId = 0;       // "0"
    int32_t slotIndex = 0; // "1"

    void ToJson(nlohmann::json& out) const;
    void FromJson(const nlohmann::json& in);
};

// One hero's equipment on one page.
class RuneHeroItem : public Data::BaseItem {
public:
    std::vector<Data::RuneItem> listRuneOld;   // "0": old layout, position = slot
    std::vector<RuneHeroItemData> listRunes;   // "1": in the order they were put on
    std::vector<Data::RuneItem*> listRuneCache; // not saved: the bag runes listRunes names
    bool IsInitCache = false;                   // not saved

    const std::vector<RuneHeroItemData>& RunesUId() const { return listRunes; }
    const std::vector<Data::RuneItem*>& RunesItem() const { return listRuneCache; }

    void AddRune(Data::RuneItem* rune, int slotIndex);
    void RemoveRune(const Data::RuneItem* rune);
    void ClearRune();
    void ClearRuneOld() { listRuneOld.clear(); }
    // The lowest free slot 0..5; -1 when all are taken.
    int GetSlotEmpty() const;
    bool CheckRuneFromUId(int64_t uId) const;
    bool CheckRuneFromSlotIndex(int slotIndex) const;
    // The cached rune in that slot (the caller rebuilds the cache first, see RuneData::GetHeroRune).
    Data::RuneItem* GetRune(int slotIndex) const;
    void CalculatorRuneCache(const std::vector<Data::RuneItem*>* runes);
    int GetNumberRuneEquip(int star) const;

    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};

class RuneData : public IChildrenData {
public:
    static constexpr int MAX_RUNE_EQUIPPED = 6;
    static constexpr int SET_COUNT = 5;
    using Page = std::map<int, RuneHeroItem>;

    RuneData() = default;
    RuneData(const RuneData& other);
    RuneData& operator=(const RuneData&) = delete;

    // Plain members.
    int64_t RuneUId = 0;     // "5"
    int32_t SetsIndex = 0;   // "6"
    int32_t limitNumber = 0; // "2"
    bool IsLoadData = false; // not saved

    int LimitNumber() const { return limitNumber; }
    void SetLimitNumber(int v) { limitNumber = v; }
    std::vector<std::unique_ptr<Data::RuneItem>>& Runes() { return runes; }
    const std::vector<std::unique_ptr<Data::RuneItem>>& Runes() const { return runes; }
    std::map<int, RuneHeroItem>& HeroRunesOld() { return heroRunesOld; }
    std::vector<Data::RuneItem>& RunesOld() { return runesOld; }
    const std::vector<int>& UnlockSet() const { return unlockSet; }
    // The current page (an index outside 0..4 selects page 0).
    Page& HeroRunes() { return Pages(CurrentPage()); }
    const Page& HeroRunes() const { return pages[static_cast<size_t>(CurrentPage())]; }
    Page& Pages(int index) { return pages[static_cast<size_t>(index)]; }
    int NumberBagCurrent() const { return static_cast<int>(runes.size()); }

    // Queries.
    const std::vector<Data::RuneItem*>& GetRunes();
    std::vector<Data::RuneItem*> GetBagRunes();
    const std::vector<Data::RuneItem*>& GetHeroRunes(int heroId);
    Data::RuneItem* GetHeroRune(int heroId, int slotIndex);
    RuneHeroItem* GetHeroRuneCurrentSet(int heroId);
    bool CheckExistsRuneEquip(int heroId, int slotIndex);
    bool CheckExistsRuneEquipUId(int heroId, int64_t uId);
    bool CheckExistRuneEquipSetCurrent(int64_t uId) const;
    static bool CheckExistRuneAnySet(int64_t uId, const Page* page);
    bool CheckExistsRuneEquipAnySet(const Data::RuneItem* rune) const;
    // Nothing when the rune is worn nowhere; else the pages (ascending) that wear it.
    std::optional<std::vector<int>> GetSetsRuneEquip(const Data::RuneItem* rune);
    std::array<Page*, SET_COUNT> GetAllSetHero();
    std::vector<RuneHeroItemData> GetRuneEquipAllSet() const;
    int GetMaxNumberRuneSetCurrent(int star, int heroId) const;
    int GetMaxNumberRunesAllSetAnyHero(int star) const;
    // The rune and up to two matching bag runes worn nowhere; nothing for no rune.
    std::optional<std::vector<Data::RuneItem*>> GetListCompose(Data::RuneItem* rune);
    bool IsSetBonus(const Data::RuneItem* currentRune, int numberRuneOfSet, int heroId);
    // The set bonuses of worn runes: each kind's record once per full set.
    static std::optional<std::vector<std::shared_ptr<IRuneStatsData>>> GetRunesBonus(
        const std::vector<Data::RuneItem*>* runes);
    bool CheckLimitNumber(int requireNumber);
    bool CheckMaxNumber() const;
    bool CheckMaxLimit() const;
    bool CheckUnlockRuneSet(int setIndex) const;
    int GetSetIndexUnlockCurrent() const;

    // Changes.
    Data::RuneItem* AddRune(const Data::RuneItem& rune) { return AddListRune(rune); }
    // Puts a copy of the rune into the bag (new unique id, marked new, reset) and returns it.
    Data::RuneItem* AddListRune(const Data::RuneItem& rune);
    void RemoveRune(const Data::RuneItem* rune) { RemoveListRune(rune); }
    void RemoveListRune(const Data::RuneItem* rune);
    void RemoveRune(const std::vector<Data::RuneItem*>* runes);
    void EquipRune(Data::RuneItem* rune, int heroId, int slotIndex);
    void AddHeroRune(Data::RuneItem* rune, int heroId, int slotIndex);
    void UnEquipRune(int slotIndex, int heroId);
    void UnEquipRune(const Data::RuneItem* rune, int heroId) { RemoveHeroRune(rune, heroId); }
    void RemoveHeroRune(const Data::RuneItem* rune, int heroId);
    void UnEquipRuneAllSet(Data::RuneItem* rune);
    static void RemoveHeroRune(const Data::RuneItem* rune, Page* page);
    void RemoveHeroRuneAnySet(const Data::RuneItem* rune);
    void ClearHeroRunes(int heroId);
    void ClearAllRune();
    Data::RuneItem* ComposeRune(Data::RuneItem* composeRune, const std::vector<Data::RuneItem*>* runes);
    static void ResetRune(Data::RuneItem* rune) {
        if (rune) rune->Reset();
    }
    void SetSetsIndex(int index);
    void SetUnlockSet(int index);
    void CheckAddFreeSet();
    void UpdateCacheHeroRunes();
    int64_t GetAndIncrementRuneUId() { return RuneUId++; }
    void IncrementRuneUId() { ++RuneUId; }

    GW_SAVE_STEPS_WITH_REFRESH;

private:
    int CurrentPage() const { return SetsIndex >= 0 && SetsIndex < SET_COUNT ? SetsIndex : 0; }
    void CheckConvertData();
    void CheckUniqueUId();
    void Changed() { IsLoadData = false; }
    void CopyFrom(const RuneData& other);

    std::map<int, RuneHeroItem> heroRunesOld;          // "0"
    std::vector<Data::RuneItem> runesOld;              // "1"
    std::vector<std::unique_ptr<Data::RuneItem>> runes; // "4": every owned rune, in bag order
    std::array<Page, SET_COUNT> pages;                 // "3", "7", "8", "9", "10"
    std::vector<int> unlockSet;                        // "11"
    std::vector<Data::RuneItem*> runesCache;           // not saved: the bag view
};

// Orders runes by star, then level, then kind, highest first.
bool RuneSortInData(const Data::RuneItem& a, const Data::RuneItem& b);
