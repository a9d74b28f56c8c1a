/*
 * Turns a product id into granted content: the product's row is looked up, its kind picks a reward
 * helper or a delivery that another module has registered, and the list of grants goes back to the
 * caller for display. The helpers change the shared user records in memory, and a single save at
 * the end of SaveIAPData writes them together, so whatever belongs to the purchase has to happen
 * before that save. Registered deliveries are consulted at purchase time and must be installed by
 * then. CheckReceived answers separately, from the row and the reward helpers, whether the content
 * is already owned.
 */
#include "meta/shop/store/IAPDelivery.h"

#include <map>
#include <vector>

#include "data/shop/BlackMarketItemData.h"
#include "data/shop/IAPManager.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "foundation/core/Log.h"
#include "state/framework/StateServices.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/SaveAtOnce.h"
#include "state/user/BaseUser.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/runes/Accessory.h"
#include "state/shop/ShopData.h"
#include "state/user/Guide.h"

namespace Shop {

namespace {
// The map and the list below live inside functions, so they are built on first use and can take
// registrations made during static initialisation elsewhere.
std::map<ItemType, IAPManager::KindDelivery>& KindDeliveries() {
    static std::map<ItemType, IAPManager::KindDelivery> m;
    return m;
}
std::vector<IAPManager::ProductDelivery>& ProductDeliveries() {
    static std::vector<IAPManager::ProductDelivery> v;
    return v;
}
} // namespace

// A second delivery for the same kind replaces the first, whereas AddProductDelivery keeps adding
// to its list.
void IAPManager::SetKindDelivery(ItemType kind, KindDelivery delivery) { KindDeliveries()[kind] = std::move(delivery); }
bool IAPManager::HasKindDelivery(ItemType kind) {
    // Looked up with find, because indexing the map would insert an empty entry for the kind. An
    // entry holding an empty function counts as absent, here and in SaveIAPData.
    auto it = KindDeliveries().find(kind);
    return it != KindDeliveries().end() && it->second;
}
void IAPManager::AddProductDelivery(ProductDelivery delivery) { ProductDeliveries().push_back(std::move(delivery)); }

IAPManager& IAPManager::Instance() {
    static IAPManager m;
    return m;
}

LocalData::GiftList IAPManager::SaveIAPData(const std::string& productId, const std::string&, bool) {
    // The function type is spelled out to pick the other overload; a bare {} would fit the string
    // parameter as well.
    return SaveIAPData(productId, std::function<void()>{});
}

LocalData::GiftList IAPManager::SaveIAPData(const std::string& productId, const std::function<void()>& beforeCommit) {
    LocalData::GiftList result;
    const ::IAPManager::Product* product = ::IAPManager::Instance().Find(productId);
    // An unknown product leaves before anything is changed: the list is empty, beforeCommit is not
    // run and nothing is saved, so a receipt mark made in that step is not set.
    if (!product || !product->row) {
        Log::Error("[IAP] No product " + productId + "; nothing delivered");
        return result;
    }
    const ShopItemData* row = product->row.get();
    // Decides whether the row's VIP points are credited further down. It does not hold back the
    // purchase count, beforeCommit or the save.
    bool complete = true;
    switch (row->GetItemType()) {
    case ItemType::Gem:
        if (const auto* gem = dynamic_cast<const ShopGemItemData*>(row)) result = RewardUtils::AddGemDataPurchase(gem);
        else {
            // A gem row without the special gem type is granted as one plain gift built from its
            // id, quantity and type.
            result = {LocalData::GiftItem(row->Id(), row->Quantity(), row->Type())};
            RewardUtils::AddData(result, true, "shop_gem", std::to_string(row->Id()), true);
        }
        break;
    case ItemType::SaleBundle:
        if (const auto* b = dynamic_cast<const SaleBundleItemData*>(row)) result = RewardUtils::AddSaleBundleDataPurchase(b);
        else complete = false;
        break;
    case ItemType::Hero: result = RewardUtils::AddUnlockHeroDataPurchase(row); break;
    case ItemType::Crystal: result = RewardUtils::AddCrystalDataPurchase(row); break;
    case ItemType::Invest: result = RewardUtils::AddInvestDataPurchase(); break;
    case ItemType::UnlockTowerPurple: result = RewardUtils::AddUnlockTowerPurpleData(row, true); break;
    case ItemType::BlackMarket:
        if (const auto* bm = dynamic_cast<const BlackMarketItemData*>(row)) result = RewardUtils::AddBlackMarketReward(bm);
        complete = false;
        break;
    case ItemType::BlackFridarPersonal:
    case ItemType::BlackFridayLimitedHero:
    case ItemType::BlackFridayLimitedSkin:
    case ItemType::BlackFridayLimitedOther:
    case ItemType::ZerovorPreLaunchBundle:
    case ItemType::ZerovorLaunchBundle:
    case ItemType::FLASH_SALE_PERSONAL:
    case ItemType::FLASH_SALE_LIMITED_HERO:
    case ItemType::FLASH_SALE_LIMITED_SKIN:
    case ItemType::FLASH_SALE_LIMITED_OTHER:
        if (const auto* b = dynamic_cast<const SaleBundleItemData*>(row)) result = RewardUtils::AddEventBundle(b);
        else complete = false;
        break;
    default: {
        // Kinds without a case of their own try the delivery registered for the kind first.
        // Failing that, the product deliveries run in the order they were added until one returns
        // true, so an earlier one can take a row from a later one.
        auto kind = KindDeliveries().find(row->GetItemType());
        if (kind != KindDeliveries().end() && kind->second) {
            result = kind->second(row);
            break;
        }
        bool delivered = false;
        for (const auto& d : ProductDeliveries())
            if (d && (delivered = d(row, result))) break;
        if (delivered) break;
        Log::Error("[IAP] Save IAP not implement: " + productId + " (" + RewardUtils::ItemTypeName(row->GetItemType()) + ")");
        complete = false;
        break;
    }
    }
    auto& user = BaseUser::Instance();
    ShopData& shop = user.ShopData();
    shop.AddItemPurchase(productId);
    // Every completed store purchase counts (it opens the special bundle); written with the
    // grant in the one commit below, so neither lands without the other.
    shop.NumberBuyIAP += 1;
    if (row->GetItemType() == ItemType::Crystal) shop.AddItemCrystal1StPurchase(productId);
    if (row->IsPromoIAP()) {
        if (dynamic_cast<const SaleBundleItemData*>(row)) {
            Log::Info("[IAP] Show gifts purchased promo: " + productId);
            complete = true;
        } else {
            Log::Error("[IAP Promo] Not implement data: " + productId);
        }
    }
    if (complete && row->vipPoint > 0) {
        Money& money = user.MoneyData();
        // Points add to the balance, so 40 held and 10 on the row give 50. The entry pushed
        // afterwards is for the caller's display; the credit is this line.
        money.SetVipPoint(money.VipPoint() + row->vipPoint);
        if (auto vip = row->GetVipPoint()) result.push_back(*vip);
    }
    // Runs after the grants and before the save, so the caller's change joins them. A record it
    // touches has to be in the list below to be part of that save, and the same holds for a newly
    // registered delivery.
    if (beforeCommit) beforeCommit();
    // The grant, the purchase count (the shop's and an event's), the VIP points and the caller's
    // mark: one commit.
    SaveRecordsAtOnce({&shop, &user.MoneyData(), &user.InfoData(), &user.Accessories(), &user.QuestData(), &user.Daily(),
                       &user.GuideData(), &user.EventData(), &user.OfflineEventData()});
    // A completed purchase is worth a cloud copy (throttled like every automatic backup).
    if (auto& backup = StateServices::Hooks().autoSaveToCloud) backup("[IAP] Back up when purchase " + productId);
    return result;
}

bool IAPManager::CheckReceived(const ShopItemData* row) const {
    // A missing row counts as received, so a caller that offers what is not yet received will not
    // offer it.
    if (!row) {
        Log::Error("[IAP] Data null, isReceived = true");
        return true;
    }
    // Tested before the kind, so a consumable row of any kind can be bought again.
    if (row->IsConsumable()) return false;
    switch (row->GetItemType()) {
    case ItemType::Gem:
    case ItemType::Crystal:
    case ItemType::Invest: return false;
    case ItemType::SaleBundle: return RewardUtils::CheckReceivedSaleBundle(dynamic_cast<const SaleBundleItemData*>(row));
    case ItemType::Hero: return RewardUtils::CheckReceivedUnlockHero(row);
    case ItemType::UnlockTowerPurple: return RewardUtils::CheckReceivedUnlockTowerPurple(row);
    case ItemType::BlackMarket: return RewardUtils::CheckReceiveBlackMarketBundle(dynamic_cast<const BlackMarketItemData*>(row));
    default:
        Log::Error("[IAP] Item type not implement :" + RewardUtils::ItemTypeName(row->GetItemType()));
        return false;
    }
}

} // namespace Shop
