#pragma once
// The autumn festival: lanterns earned in play (up to a daily cap) and spent lighting lanterns,
// whose cycles and running total pay rewards; mooncakes spent in its shop with daily free rows.
#include <cstdint>
#include <map>
#include <vector>

#include "data/items/GiftItem.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/seasonal/SeasonalCommon.h"

class SaleBundleItemData;

class AutumnFestivalData : public EventRecordWith<> {
public:
    int32_t lantern = 0;                 // "00"
    int32_t mooncacke = 0;               // "01"
    int32_t numberBuyRabbitBundle = 0;   // "02"
    int32_t numberBuyMoonBundle = 0;     // "03"
    int32_t indexLanternOpened = 0;      // "04"
    std::vector<int> receivedBonus;      // "05"
    std::map<int, int> numberBuyInShop;  // "06"
    int64_t nextTimeResetReceive = 0;    // "07"
    int32_t dropLantern = 0;             // "08"
    int64_t nextTimeResetDropLantern = 0; // "09"
    int32_t numberLanternOpened = 0;     // "010"
    int32_t firstOpenedRule = 0;         // "011"

    void AddLantern(int v) { lantern += v; }
    void AddMoonCacke(int v) { mooncacke += v; }
    void AddNumberLanternOpen(int n) {
        indexLanternOpened += n;
        numberLanternOpened += n;
    }
    void ResetLanternOpen() { indexLanternOpened = 0; }
    bool CanExchangeLantern() const;
    bool CheckReceiveExchangeLantern(const SaleBundleItemData& row) const;
    bool CanReceiveBonus(const SaleBundleItemData& row) const;
    bool CanReceiveBonus() const;
    bool IsReceivedBonus(int i) const;
    void SetReceivedBonus(int i);
    bool CanBuyRabbitBundle(const SaleBundleItemData& row) const;
    bool CanBuyMoonBundle(const SaleBundleItemData& row) const;
    int GetOrCreateNumberBuy(int id) { return numberBuyInShop[id]; }
    void SetReceivedBundle(int id) { numberBuyInShop[id] += 1; }
    static bool IsFree(const SaleBundleItemData& row);
    bool CanReceiveFreeShop(const SaleBundleItemData& row);
    bool IsReceivedFreeInShop(const SaleBundleItemData& row);
    bool CanReceiveFreeShop();
    int64_t GetTimeRemainReceiveFree() const;
    bool IsLimitDropLantern(int limit) const { return dropLantern >= limit; }
    // The two daily roll-overs (the world map runs them when it is shown).
    void CheckResetReceiveLanternFree();
    void CheckResetDropLantern();

protected:
    const EventMembers::List& Members() const override;
};

namespace Autumn {
AutumnFestivalData& Record();
// One lantern drop of a kind (PlayCampaign 0 .. EnhanceRune 4); false when capped or missing.
bool CheckAndAddLantern(int type);
// While open: the battle-end and rune listeners.
void Init();
// One lighting: the price spent, counted, the cycle reward when it completes, one commit.
bool Light(LocalData::GiftList* granted = nullptr);
// The claim of a bonus row; `then` hears the gifts, after the pick when a gift is a choice.
bool ClaimBonus(int index, Seasonal::Granted then = nullptr);
// A free row taken or a mooncake row bought (real-money rows go to the shop service).
bool TakeShopRow(const SaleBundleItemData& row, Seasonal::Granted then = nullptr);
void Register();
} // namespace Autumn
