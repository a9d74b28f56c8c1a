/*
 * Sends each purchase down one of two paths and reports the outcome through a callback. Rows with
 * a store product go through BuyFlag or BuyItems to Buy, which asks the current Store; rows priced
 * in game currency go through PayAndGrant, which spends, grants and saves on the spot. The methods
 * named after an offer mostly add just the button name for the log. A last group, from BuyPower
 * on, answers true at once without touching the player's records.
 */
#include "meta/shop/store/ShopService.h"

#include <cmath>

#include "data/shop/BlackMarketItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/Store.h"
#include "state/framework/SaveAtOnce.h"
#include "state/progress/Info.h"
#include "state/quests/Quest.h"
#include "state/records/EventData.h"
#include "state/runes/Accessory.h"
#include "state/progress/Money.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace {
constexpr const char* kButtonCategory = "button_iap";
}

ShopService& ShopService::Instance() {
    static ShopService s;
    return s;
}

bool ShopService::IsReadyToSell() const { return Shop::Store::Current().IsReadyToSell(); }

// Empty until a function is assigned through the returned reference, so logging is optional and
// each use tests the hook first.
std::function<void(const std::string&, const std::string&, const std::string&)>& ShopService::LogViewItem() {
    static std::function<void(const std::string&, const std::string&, const std::string&)> f;
    return f;
}
std::function<void(const std::string&)>& ShopService::LogEvent() {
    static std::function<void(const std::string&)> f;
    return f;
}

// The view is logged before the store is asked, so it is recorded whatever the outcome. Nothing is
// granted or saved in this method itself.
void ShopService::Buy(int, const std::string& buttonName, const std::string& productId, ItemsCallback cb) {
    if (auto& log = LogViewItem()) log(buttonName, buttonName, kButtonCategory);
    Shop::Store::Current().Purchase(productId, [cb](bool ok, const LocalData::GiftList& items) {
        // A failed purchase reports an empty list even if the store passed items along, so a
        // caller cannot show gifts that were not bought.
        if (cb) cb(ok, ok ? items : LocalData::GiftList{});
    });
}

// Adapts a caller that needs only success or failure by dropping the gift list. A null row answers
// false without reaching the store. The row is read before the purchase starts and is not
// captured, so it need not outlive this call.
void ShopService::BuyFlag(const ShopItemData* row, const std::string& buttonName, FlagCallback cb) {
    if (!row) {
        if (cb) cb(false);
        return;
    }
    Buy(row->Id(), buttonName, row->productID(), [cb](bool ok, const LocalData::GiftList&) {
        if (cb) cb(ok);
    });
}

void ShopService::BuyItems(const ShopItemData* row, const std::string& buttonName, ItemsCallback cb) {
    if (!row) {
        if (cb) cb(false, {});
        return;
    }
    Buy(row->Id(), buttonName, row->productID(), std::move(cb));
}

// In these wrappers the row decides what is bought, and the text goes only to the log. Some offers
// share a text on purpose of one event, such as mid_autumn_shop, so the log alone does not tell
// them apart.
void ShopService::BuyUnlockHero(const ShopItemData* r, FlagCallback cb) { BuyFlag(r, "unlock_hero", std::move(cb)); }
void ShopService::BuyUnlockTowerPurple(const ShopItemData* r, FlagCallback cb) { BuyFlag(r, "unlock_tower_purple", std::move(cb)); }
void ShopService::BuyGem(const ShopItemData* r, FlagCallback cb) { BuyFlag(r, "buy_gem", std::move(cb)); }
void ShopService::BuyCrystal(const ShopItemData* r, FlagCallback cb) { BuyFlag(r, "buy_crystal", std::move(cb)); }
void ShopService::BuyInvest(const ShopItemData* r, FlagCallback cb) { BuyFlag(r, "buy_invest", std::move(cb)); }
void ShopService::BuySkin(const SaleBundleItemData* r, FlagCallback cb) { BuyFlag(r, "buy_skin", std::move(cb)); }
void ShopService::BuySaleBundle(const ShopItemData* r, ItemsCallback cb) { BuyItems(r, "buy_sale_bundle", std::move(cb)); }
void ShopService::BuyFirstIAPBundle(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "first_iap", std::move(cb)); }
void ShopService::BuyPreLaunchZerovor(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "zerovor_pre_launch", std::move(cb)); }
void ShopService::BuyLaunchZerovor(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "zerovor_launch", std::move(cb)); }
void ShopService::BuyBlackFriday(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "black_friday", std::move(cb)); }
void ShopService::BuyChristmasBundle(const ShopItemData* r, ItemsCallback cb) { BuyItems(r, "christmas_event", std::move(cb)); }
void ShopService::BuyAutumnFestivalMoonBundle(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "mid_autumn_shop", std::move(cb)); }
void ShopService::BuyAutumnFestivalRabbitBundle(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "mid_autumn_shop", std::move(cb)); }
void ShopService::BuyAutumnFestivalShop(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "mid_autumn_shop", std::move(cb)); }
void ShopService::BuyValentinesDarkLoveBundle(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "valentine_dark_love", std::move(cb)); }
void ShopService::BuyValentinesDemonAngelBundle(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "valentine_demon_angel", std::move(cb)); }
void ShopService::BuyFlashSale(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "flash_sale", std::move(cb)); }
void ShopService::BuyBattleOrderEliteBundle(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "event_bo_buy_elite", std::move(cb)); }
void ShopService::BuyBattleOrderSkipBundle(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "event_bo_buy_skip", std::move(cb)); }
void ShopService::BuyNewYearEventIAP(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "event_new_year_iap", std::move(cb)); }
void ShopService::BuyNewYearEventGiftIAP(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "event_new_year_iap", std::move(cb)); }
void ShopService::BuySevenDayEventIAP(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "event_seven_day_iap", std::move(cb)); }
void ShopService::BuyHalloweenShop(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "halloween_shop", std::move(cb)); }
void ShopService::BuyEnhanceSPEventIAP(const SaleBundleItemData* r, ItemsCallback cb) { BuyItems(r, "event_enhance_support_iap", std::move(cb)); }

void ShopService::BuyGreatWarBundle(const SaleBundleItemData* r, ItemsCallback cb,
                                    std::function<void(const LocalData::GiftList&)> chosen) {
    // A null row also takes this branch, where BuyItems answers it with false.
    if (!r || r->GetItemType() != ItemType::GreatWarShopBundle) {
        BuyItems(r, "great_war_shop", std::move(cb));
        return;
    }
    // The bundle's choices are made first; a choice left open buys nothing.
    const std::string productId = r->productID();
    // The id and product are copied because the choice may be made later, when the row need no
    // longer exist. Capturing this is fine, as the service is a static that lasts as long as the
    // program.
    const int id = r->Id();
    RewardUtils::CheckGifts(r->GetGiftsWithoutRandom(), [this, id, productId, cb, chosen](bool ok, const LocalData::GiftList& picked) {
        // Leaving the choice calls neither chosen nor cb.
        if (!ok) return;
        // The picks are handed over before the purchase starts, so the caller already knows them
        // when cb reports the result.
        if (chosen) chosen(picked);
        Buy(id, "great_war_shop", productId, cb);
    });
}

namespace {
// A row paid in game currency: the spend and the grant, then one commit.
void PayAndGrant(const Data::BaseItem& price, const std::string& source, const std::string& spendId,
                 const std::function<LocalData::GiftList()>& grant, const ShopService::ItemsCallback& cb) {
    // The callers test the price; a balance that no longer covers it buys nothing (never a grant
    // without its price).
    if (!RewardUtils::CanAfford(price)) {
        if (cb) cb(false, {});
        return;
    }
    // The price is taken before grant runs, and both happen before the save, so one commit holds
    // the spend together with what it bought.
    RewardUtils::AddSpentData(price, true, source, spendId, false);
    LocalData::GiftList gifts = grant();
    auto& user = BaseUser::Instance();
    SaveRecordsAtOnce({&user.MoneyData(), &user.InfoData(), &user.Accessories(), &user.ShopData(), &user.QuestData(),
                       &user.EventData()});
    // The callback comes last, so the caller sees balances and records that have already been
    // handed to the save.
    if (cb) cb(true, gifts);
}
} // namespace

// The row itself chooses the path: one with a product id is sold through the store, one without is
// paid from the player's balance in the currency of ItemBuyType.
void ShopService::BuyValentinesBundle(const SaleBundleItemData* r, ItemsCallback cb) {
    if (!r) {
        if (cb) cb(false, {});
        return;
    }
    if (!r->productID().empty()) {
        BuyItems(r, "valentine_shop", std::move(cb));
        return;
    }
    const Data::BaseItem price(0, r->ItemBuyQuantity(), static_cast<int>(r->ItemBuyType()));
    // Capturing the bare row is enough because PayAndGrant runs this before it returns. The gifts
    // are taken once, so the list that is added is the very list the callback reports.
    PayAndGrant(price, "valentine_shop", RewardUtils::ItemTypeName(r->ItemBuyType()), [r] {
        LocalData::GiftList gifts = r->GetGifts();
        RewardUtils::AddData(gifts, true, "valentine_shop", "", false);
        return gifts;
    }, cb);
}

// CanBuyIAP decides between the store and game currency. On the second path the row's Id, as text,
// identifies the spend, where the Valentine's bundle uses the name of its currency.
void ShopService::BuyBlackMarketBundle(const BlackMarketItemData* r, ItemsCallback cb) {
    if (!r) {
        if (cb) cb(false, {});
        return;
    }
    if (r->CanBuyIAP()) {
        BuyItems(r, "buy_sale_bundle", std::move(cb));
        return;
    }
    // The price is rounded to a whole amount, where a bare cast would cut it off: 299.9999 becomes
    // 300, not 299. In the default rounding mode a half goes to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4.
    const int amount = static_cast<int>(std::nearbyint(r->price()));
    const Data::BaseItem price(0, amount, static_cast<int>(r->ItemBuyType()));
    PayAndGrant(price, "black_market_reward", std::to_string(r->Id()), [r] { return RewardUtils::AddBlackMarketReward(r); }, cb);
}

// The callback runs before the method returns, here and in the methods below, so a caller must be
// ready for the answer within its own call.
void ShopService::BuyPower(int, float, FlagCallback cb) { if (cb) cb(true); }
void ShopService::UpLevelHero(int, float, FlagCallback cb) { if (cb) cb(true); }
void ShopService::UnlockHero(int, FlagCallback cb) { if (cb) cb(true); }
void ShopService::ResetSkill(int, float, FlagCallback cb) { if (cb) cb(true); }
void ShopService::BuyEnergyTournament(float, FlagCallback cb) { if (cb) cb(true); }
void ShopService::EnhanceRune(const std::vector<std::shared_ptr<RewardItemData>>&, FlagCallback cb) { if (cb) cb(true); }
// Logs the name behind a fixed prefix, so a name of "x" is recorded as buy_item_x. The reward row
// is not read, and null is therefore accepted.
void ShopService::BuyRune(const std::string& name, const RewardItemData*, FlagCallback cb) {
    if (auto& log = LogEvent()) log("buy_item_" + name);
    if (cb) cb(true);
}
void ShopService::ExchangeGem(FlagCallback cb) {
    if (auto& log = LogEvent()) log("exchange_gem");
    if (cb) cb(true);
}
