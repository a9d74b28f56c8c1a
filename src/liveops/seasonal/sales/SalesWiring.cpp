/*
 * Connects the sales to the rest of the game at start-up by handing out factories, screen
 * registrations and callbacks. Install only registers; the work happens later, when the shop asks
 * whether a sale is open, a bundle is delivered or a new day begins. The callbacks look their
 * records up at the moment they run, so they hold no pointer that could go stale and each copes
 * with a missing record.
 */
#include "liveops/seasonal/sales/SalesWiring.h"

#include <memory>

#include "foundation/events/EventManager.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/seasonal/sales/BlackMarketScene.h"
#include "liveops/seasonal/sales/OfferScenes.h"
#include "liveops/seasonal/sales/SaleEventRecords.h"
#include "liveops/seasonal/sales/SaleEventScenes.h"
#include "liveops/seasonal/sales/SalesWorldMap.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopScene.h"
#include "state/records/EventData.h"

namespace SalesWiring {

namespace {
void NewDay() { SalesWorldMap::HandleNewDay(); }

// A sale's bundle bought: counted in the sale's record (queued), its gifts granted.
LocalData::GiftList CountInSale(int type, const SaleBundleItemData& bundle) {
    // The flash sale's record derives from this class, so one cast serves both sales. A missing
    // record skips the counting but the gifts are still returned, as the bundle has been bought.
    if (auto* r = dynamic_cast<BlackFridayEventData*>(EventRecords::Get(type))) {
        r->AddPurchasedBundle(bundle);
        r->AddStackSaveData();
    }
    return bundle.GetGifts();
}
} // namespace

// The quoted numbers are the records' child keys and differ from the event types used for lookups:
// Black Friday is child "120" but event type 31. Changing a key would separate a record from the
// data stored under it.
void Install() {
    ::EventData::RegisterChild("13", [] { return std::make_unique<BlackMarketData>(); });
    ::EventData::RegisterChild("120", [] { return std::make_unique<BlackFridayEventData>(); });
    ::EventData::RegisterChild("121", [] { return std::make_unique<ZerovorPreLaunchEventData>(); });
    ::EventData::RegisterChild("122", [] { return std::make_unique<ZerovorLaunchEventData>(); });
    ::EventData::RegisterChild("126", [] { return std::make_unique<FlashSaleEventData>(); });
    ::EventData::RegisterChild("127", [] { return std::make_unique<SpecialOfferData>(); });
    ::EventData::RegisterChild("131", [] { return std::make_unique<CrystalSaleEventData>(); });

    BlackMarketScene::Register();
    SaleEventScenes::Register();
    OfferScenes::Register();

    // Asked anew at each call, so the shop follows the sale as it opens and closes; no record
    // counts as closed.
    ShopScene::CrystalSaleOpen() = [] {
        CrystalSaleEventData* r = CrystalSaleRecord();
        return r && r->IsOpenEvent();
    };
    ShopScene::SpecialOfferOpen() = [] {
        SpecialOfferData* r = SpecialOfferRecord();
        return r && r->IsOpenEvent();
    };

    // The personal bundle and the three limited kinds all count in the record of type 31, the one
    // behind both tabs.
    for (ItemType kind : {ItemType::BlackFridarPersonal, ItemType::BlackFridayLimitedHero, ItemType::BlackFridayLimitedSkin,
                          ItemType::BlackFridayLimitedOther})
        RewardUtils::SetEventBundleHandler(kind, "black_friday", [](const SaleBundleItemData& b) { return CountInSale(31, b); });
    // The same handling as above, but counted under type 47, so buying in one sale does not use up
    // the other's limits.
    for (ItemType kind : {ItemType::FLASH_SALE_PERSONAL, ItemType::FLASH_SALE_LIMITED_HERO, ItemType::FLASH_SALE_LIMITED_SKIN,
                          ItemType::FLASH_SALE_LIMITED_OTHER})
        RewardUtils::SetEventBundleHandler(kind, "flash_sale", [](const SaleBundleItemData& b) { return CountInSale(47, b); });
    RewardUtils::SetEventBundleHandler(ItemType::ZerovorPreLaunchBundle, "zerovor_pre_launch", [](const SaleBundleItemData& b) {
        LocalData::GiftList gifts = b.GetGifts();
        // Nothing is counted for this bundle; the record is only queued for saving.
        if (auto* r = ZerovorPreLaunchRecord()) r->AddStackSaveData();
        return gifts;
    });
    RewardUtils::SetEventBundleHandler(ItemType::ZerovorLaunchBundle, "zerovor_launch", [](const SaleBundleItemData& b) {
        ZerovorLaunchEventData* r = ZerovorLaunchRecord();
        // The record supplies the heroes picked for the hero-choice gift, so they must still be in
        // it when the bundle is delivered. The record may be null here.
        LocalData::GiftList gifts = SaleEventScenes::LaunchBundleGifts(b, r);
        if (r) r->AddStackSaveData();
        return gifts;
    });
    RewardUtils::BlackMarketPurchased() = [](const BlackMarketItemData& row) { BlackMarketScene::OnPackagePurchased(row); };

    const EventManager::NoParamEvent::Handler newDay(&NewDay);
    // Taken off before it is added, so that running Install again does not make the new-day work
    // run twice.
    EventManager::OnNewDay.Remove(newDay);
    EventManager::OnNewDay.Add(newDay);
}

} // namespace SalesWiring
