#pragma once
// The Valentines event: hearts spent in its shop (rows with their own limits, a negative limit
// being unlimited), two one-time bundles and a login calendar earned by checking in on
// separate days.
#include <cstdint>
#include <functional>
#include <map>

#include "data/items/GiftItem.h"
#include "liveops/events/framework/BaseEventItemData.h"

class SaleBundleItemData;
class ShopItemData;

// Purchase counts where a negative limit means unlimited.
class ValentinesPurchaseEventData : public PurchaseEventData {
public:
    bool CanPurchase(const ShopItemData& row) const;
    bool IsPurchased(const ShopItemData& row) const;
};

class ValentinesData : public BaseEventItemData {
public:
    static constexpr int64_t secondsInDay = 86400;
    int32_t _heart = 0;                        // "00"
    int32_t _numberBuyDarkLoveBundle = 0;      // "01"
    int32_t _numberBuyDemonAngelBundle = 0;    // "02"
    std::map<int64_t, bool> _dailyLogin;       // "03"
    ValentinesPurchaseEventData _bundleData;   // "04"

    ~ValentinesData() override;
    int Heart() const { return _heart; }
    void AddHeart(int v) { _heart += v; }
    int GetNumberCanReceive() const { return 0; }
    bool CanBuyDarkLoveBundle(const SaleBundleItemData& row) const;
    bool CanBuyDemonAngelBundle(const SaleBundleItemData& row) const;
    bool HasCheckIn(int index) const { return index >= 0 && index < int(_dailyLogin.size()); }
    bool CanClaimDailyLogin(int index) const;
    void ClaimDailyLogin(int index);
    void CheckIn();
    int64_t GetLastCheckInDay() const;
    bool CanPurchaseBundle(const SaleBundleItemData& item) const;
    bool IsEnoughResource(const SaleBundleItemData& item) const;
    bool IsPurchasedBundle(const SaleBundleItemData& item) const;
    int NumberPurchasedBundle(const SaleBundleItemData& item) const;
    void AddPurchasedBundle(const SaleBundleItemData& item);
    void HandleOnNewDay();

    GW_SAVE_STEPS;
    void ResetEvent(const EventDataParse* entry) override;
};

namespace Valentines {
ValentinesData& Record();
bool ClaimDay(int index, LocalData::GiftList* granted = nullptr);
// A shop row: game-currency rows are paid and granted at once (one commit); real-money rows go
// to the store. `done` gets whether it was bought.
void BuyShopRow(const SaleBundleItemData& row, std::function<void(bool, const LocalData::GiftList&)> done);
void Register();
} // namespace Valentines
