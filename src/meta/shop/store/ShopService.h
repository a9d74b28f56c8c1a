#pragma once
// The one service through which a screen buys a product for real money or asks leave to spend game
// currency. Real-money entries report the button to the analytics and hand the product id to the
// store (Store.h), which delivers through Shop::IAPManager::SaveIAPData; rows of the valentine
// shop and the black market without a product id are paid in game currency here. Keeps no state.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"

class ShopItemData;
class SaleBundleItemData;
class BlackMarketItemData;
class RewardItemData;

class ShopService {
public:
    using FlagCallback = std::function<void(bool)>;
    using ItemsCallback = std::function<void(bool, const LocalData::GiftList&)>;

    static ShopService& Instance();
    // The store behind the shop can take a purchase: the after-battle bundle and the world map's
    // sale popups are offered only then.
    bool IsReadyToSell() const;

    // Real money, flag only.
    void BuyUnlockHero(const ShopItemData* row, FlagCallback cb);
    void BuyUnlockTowerPurple(const ShopItemData* row, FlagCallback cb);
    void BuyGem(const ShopItemData* row, FlagCallback cb);
    void BuyCrystal(const ShopItemData* row, FlagCallback cb);
    void BuyInvest(const ShopItemData* row, FlagCallback cb);
    void BuySkin(const SaleBundleItemData* row, FlagCallback cb);
    // Real money, flag and items.
    void BuySaleBundle(const ShopItemData* row, ItemsCallback cb);
    void BuyFirstIAPBundle(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyPreLaunchZerovor(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyLaunchZerovor(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyBlackFriday(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyChristmasBundle(const ShopItemData* row, ItemsCallback cb);
    void BuyAutumnFestivalMoonBundle(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyAutumnFestivalRabbitBundle(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyAutumnFestivalShop(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyValentinesDarkLoveBundle(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyValentinesDemonAngelBundle(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyValentinesBundle(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyFlashSale(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyBattleOrderEliteBundle(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyBattleOrderSkipBundle(const SaleBundleItemData* row, ItemsCallback cb);
    // `chosen` gets the bundle's choices (a chosen rune) before the purchase starts.
    void BuyGreatWarBundle(const SaleBundleItemData* row, ItemsCallback cb,
                           std::function<void(const LocalData::GiftList&)> chosen = {});
    void BuyNewYearEventIAP(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyNewYearEventGiftIAP(const SaleBundleItemData* row, ItemsCallback cb);
    void BuySevenDayEventIAP(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyHalloweenShop(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyEnhanceSPEventIAP(const SaleBundleItemData* row, ItemsCallback cb);
    void BuyBlackMarketBundle(const BlackMarketItemData* row, ItemsCallback cb);

    // Go-ahead hooks: each answers true at once (the caller has tested the price).
    void BuyPower(int id, float gem, FlagCallback cb);
    void UpLevelHero(int id, float gem, FlagCallback cb);
    void UnlockHero(int id, FlagCallback cb);
    void ResetSkill(int id, float gem, FlagCallback cb);
    void BuyEnergyTournament(float gem, FlagCallback cb);
    void EnhanceRune(const std::vector<std::shared_ptr<RewardItemData>>& spent, FlagCallback cb);
    void BuyRune(const std::string& name, const RewardItemData* spent, FlagCallback cb);
    void ExchangeGem(FlagCallback cb);

    // The analytics of the buttons and item events (installed with the analytics at start-up).
    static std::function<void(const std::string& id, const std::string& name, const std::string& category)>& LogViewItem();
    static std::function<void(const std::string& name)>& LogEvent();

private:
    void Buy(int id, const std::string& buttonName, const std::string& productId, ItemsCallback cb);
    void BuyFlag(const ShopItemData* row, const std::string& buttonName, FlagCallback cb);
    void BuyItems(const ShopItemData* row, const std::string& buttonName, ItemsCallback cb);
};
