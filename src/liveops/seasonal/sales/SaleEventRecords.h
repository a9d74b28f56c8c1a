#pragma once
// The saved records of the smaller sales: Black Friday and the flash sale (the purchase counts of
// one run, behind both tabs of each sale), the two hero-launch sales (the heroes picked for the
// launch bundle's hero-choice gift), the special offer (the server's bonus ratio) and the
// crystal sale, whose popups keep the player's choice not to see them again that day.
#include <optional>
#include <vector>

#include "data/shop/SaleBundleItemData.h"
#include "liveops/events/framework/EventRecordMembers.h"
#include "state/framework/BaseItem.h"

class BlackFridayEventData : public BaseEventItemData {
public:
    // "10": bundle row id -> times bought in this run.
    PurchaseEventData& bundleData() { return bundleData_; }
    const PurchaseEventData& bundleData() const { return bundleData_; }

    bool CanPurchaseBundle(const SaleBundleItemData& item) const;
    bool IsPurchasedBundle(const SaleBundleItemData& item) const;
    int NumberPurchasedBundle(const SaleBundleItemData& item) const;
    void AddPurchasedBundle(const SaleBundleItemData& item);

    GW_SAVE_STEPS;
    void ResetEvent(const EventDataParse* entry) override;

private:
    PurchaseEventData bundleData_;
};

// The flash sale: the same record under its own member and types.
class FlashSaleEventData : public BlackFridayEventData {};

class ZerovorPreLaunchEventData : public BaseEventItemData {
public:
    static bool CanPurchaseBundle(const SaleBundleItemData& bundle);
};

class ZerovorLaunchEventData : public EventRecordWith<> {
public:
    static bool CanPurchaseBundle(const SaleBundleItemData& bundle);
    // "10": the heroes picked for the hero-choice gift (created empty on first use).
    std::vector<Data::BaseItem>& HeroesIdSelected() { return heroesSelected; }
    void AddHeroSelected(int heroId);
    void ClearHeroSelected() { heroesSelected.clear(); }

protected:
    const EventMembers::List& Members() const override;

private:
    std::vector<Data::BaseItem> heroesSelected;
};

// The server's payload of the special offer ({"ratio": 50}).
struct DataSpecialOffer {
    int ratio = 0;
};

// Shared by the special offer and the crystal sale: the popup's per-day "not today" flag.
class SkipTodayEventData : public BaseEventItemData {
public:
    bool skipShowToDay = false;  // "10"
    bool SkipShowToDay() const { return skipShowToDay; }
    void SetSkipShowToDay(bool v) { skipShowToDay = v; }
    // Both flags back to false at the new day (not saved here).
    void OnNewDay();
    void SetFirstOpened(bool value) { FirstOpened = value; }

    GW_SAVE_STEPS;
};

class SpecialOfferData : public SkipTodayEventData {
public:
    // Not saved: replaced at every server update of the record.
    std::optional<DataSpecialOffer> dataSpecialOffer;
    void SetData(const EventDataParse* entry) override;
    void InsertData(const IChildrenData* data) override;
    // The payload read from the server's event data; nothing (logged) when it is not readable.
    static std::optional<DataSpecialOffer> ParsePayload(const std::string& eventData);
};

class CrystalSaleEventData : public SkipTodayEventData {};
