#pragma once
// The Great War: a permanent event over the three campaign star tracks (normal, nightmare,
// challenge), each with star milestones and one track bonus, and a shop of four bundles. Its
// record lives in the offline event root and opens while something is left to earn.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/hub/LocalDataType.h"
#include "data/items/GiftItem.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "state/runes/RuneItem.h"

class ShopItemData;
class SaleBundleItemData;

class GreatWarEventData : public EventRecordWith<> {
public:
    std::vector<int> claimsId;                  // "10"
    std::map<int, int> numberBuys;              // "11"
    int32_t normalIdStart = 0;                  // "12"
    int32_t nightmareIdStart = 0;               // "13"
    int32_t challengeIdStart = 0;               // "14"
    std::map<int, int> normalCampaignClaimed;   // "15"
    std::map<int, int> nightmareCampaignClaimed; // "16"
    std::map<int, int> challengeCampaignClaimed; // "17"
    int32_t isConvertQuestFromCampaign = 0;     // "18"
    std::vector<Data::RuneItem> runeSelectedShop; // "19"

    GreatWarEventData();

    bool CanReceiveCampaignMap(int type, const ShopItemData& data, int starCurrent);
    bool CanReceiveCampaignMap(int starType);
    bool IsReceivedCampaignMap(int type, const ShopItemData& data) const;
    void SetReceiveCampaigmMap(int type, const ShopItemData& data);
    std::map<int, int>& GetCampaignClaimed(int starType);
    static LocalDataType GetLocalDataType(int starType);
    static std::vector<std::shared_ptr<ShopItemData>> GetLocalData(int starType);
    int GetIdStart(int starType) const;
    void SetIdStart(int starType, int star);
    int GetNumberReceivedCampaign(int starType);
    int GetProgress(int starType);
    static int StarCurrent(int starType);
    static int StarLimit(int starType);

    bool CanReceiveBonus(int starType);
    bool CanReceiveBonus(int starType, const SaleBundleItemData* bonusData) const;
    bool IsReceivedBonus(int starType) const;
    void SetClaimBonus(int starType) { claimsId.push_back(starType); }

    int GetOrCreateNumberBuyShop(int id) { return numberBuys[id]; }
    void AddBuyBundle(int id) { numberBuys[id] += 1; }
    bool IsLimitBuyBundle(const SaleBundleItemData& bundle);
    bool IsUnlockBundle(const SaleBundleItemData& bundle) const;
    bool CanBuyBundle(const SaleBundleItemData& bundle);
    bool CanReceiveShop();
    void CheckAndClearRuneSelected(const ShopItemData& data);
    void SetDataShopSelected(const std::vector<Data::RuneItem>& runes) { runeSelectedShop = runes; }
    bool HadSelectedRuneShop() const { return !runeSelectedShop.empty(); }

    bool CanReceive();
    bool CanAutoShowPopup();
    // The open rule, and the one take-over of the campaign map achievements.
    void UpdateOpenEvent(bool canReceive);
    void SetConvertQuest(bool v) { isConvertQuestFromCampaign = v ? 1 : 0; }

    GW_SAVE_STEPS;

protected:
    const EventMembers::List& Members() const override;
};

namespace GreatWar {
GreatWarEventData& Record();
// A milestone claim of a track (its gifts, the claim, one commit); `then` hears the gifts, after
// the pick when a gift is a choice.
bool ClaimMilestone(int starType, const ShopItemData& row, Seasonal::Granted then = nullptr);
bool ClaimBonus(int starType, Seasonal::Granted then = nullptr);
// A free shop row (real-money rows go to the shop service).
bool TakeFreeShopRow(const SaleBundleItemData& row, Seasonal::Granted then = nullptr);
// The rune-choice bundle: the runes chosen before its purchase are kept (saved) until the
// purchase completes, which pays them, or fails, which drops them.
void KeepRuneChoice(const LocalData::GiftList& chosen);
void DropRuneChoice(const ShopItemData& row);
// A bought row's gifts, the rune choice replaced by the kept runes.
LocalData::GiftList PaidGifts(const ShopItemData& row);
void Register();
} // namespace GreatWar
