// What a bought product delivers, by the kind of its row, and whether a one-time product is
// already owned.
#include "data/hub/BaseData.h"
#include "data/shop/BlackMarketItemData.h"
#include "data/shop/SaleBundleItemData.h"
#include "data/shop/ShopItemData.h"
#include "data/shop/VipData.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/ShopScene.h"
#include "state/daily/Daily.h"
#include "state/progress/Info.h"
#include "state/quests/Quest.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"

namespace {
std::string IdText(const BaseItemData* d) { return std::to_string(d->Id()); }
} // namespace

// The row becomes one gift built from its own id, quantity and type, so a row of quantity 500
// yields a list with a single gift of 500. A null row books nothing and returns an empty list. The
// same list is handed to AddData and returned, so the caller can show what was booked.
LocalData::GiftList RewardUtils::AddGemDataPurchase(const ShopGemItemData* data) {
    if (!data) return {};
    LocalData::GiftList out{LocalData::GiftItem(data->Id(), data->Quantity(), data->Type())};
    AddData(out, true, "shop_gem", IdText(data), true);
    return out;
}

LocalData::GiftList RewardUtils::AddCrystalDataPurchase(const ShopItemData* data) {
    if (!data) return {};
    // Bonus kinds are gathered first and passed to GetGiftBonusFromVip in one call, so the gift is
    // computed once from one to three kinds. A further bonus has to be pushed before that call to
    // count.
    std::vector<int> buffs{static_cast<int>(VipBuffType::BonusCrystalBuyShop)};
    // While the special offer runs, its bonus comes on top (as the shop's cell shows it).
    if (auto& offer = ShopScene::SpecialOfferOpen(); offer && offer()) buffs.push_back(static_cast<int>(VipBuffType::SpecialOffer));
    if (BaseUser::Instance().ShopData().CheckItemCrystal1StPurchased(data->productID()))
        buffs.push_back(static_cast<int>(VipBuffType::BonusFirstByShop));
    LocalData::GiftList out{data->GetGiftBonusFromVip(buffs)};
    AddData(out, true, "shop_crystal", IdText(data), true);
    return out;
}

LocalData::GiftList RewardUtils::AddSaleBundleDataPurchase(const SaleBundleItemData* data) {
    if (!data) return {};
    LocalData::GiftList gifts = data->GetGifts();
    AddData(gifts, true, "shop_bundle", IdText(data), true);
    auto& user = BaseUser::Instance();
    // The bundle is marked by its productID before AddStackSaveData is called on the same
    // ShopData; keep that order so the save request follows the change.
    user.QuestData().AddStackSaveData();
    user.ShopData().SetSalebundleChampionPurchase(data->productID());
    user.ShopData().AddStackSaveData();
    return gifts;
}

LocalData::GiftList RewardUtils::AddUnlockHeroDataPurchase(const ShopItemData* data) {
    if (!data) return {};
    LocalData::GiftList gifts = data->GetGifts();
    AddData(gifts, true, "hero_unlock", IdText(data), true);
    // Runs after AddData because the hero entry is looked up in InfoData by the gift's Id. A null
    // entry is skipped for the skill points, while the cache update is done for each gift.
    for (const LocalData::GiftItem& g : gifts) {
        BaseData::Instance().UpdateCacheHero(g.Id);
        if (Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(g.Id)) hero->UpdatePointSkill();
    }
    return gifts;
}

LocalData::GiftList RewardUtils::AddInvestDataPurchase() {
    LocalData::GiftList out{LocalData::GiftItem(0, 30, ItemType::Invest)};
    AddData(out, true, "shop_invest", "0", true);
    Daily& daily = BaseUser::Instance().Daily();
    // Both changes to Daily come before its AddStackSaveData call, so the save request follows
    // them.
    daily.RefreshFreeTournamentVip();
    daily.SetCanReceiveInvest(true);
    daily.AddStackSaveData();
    return out;
}

LocalData::GiftList RewardUtils::AddUnlockTowerPurpleData(const ShopItemData* data, bool isPurchase) {
    if (!data) return {};
    // The gifts are booked here, but the caller gets an empty list even on success, so the result
    // can't tell whether anything was delivered.
    AddData(data->GetGifts(), true, "shop_unlock_tower", IdText(data), isPurchase);
    return {};
}

LocalData::GiftList RewardUtils::AddBlackMarketReward(const BlackMarketItemData* data) {
    if (!data) return {};
    // The counting hook is optional and runs before the gifts are booked.
    if (auto& counted = BlackMarketPurchased()) counted(*data);
    LocalData::GiftList gifts = data->GetGifts();
    AddData(gifts, true, "black_market_reward", IdText(data), true);
    BaseUser::Instance().QuestData().AddStackSaveData();
    return gifts;
}

bool RewardUtils::CheckUnlockHero(int id) { return BaseUser::Instance().InfoData().CheckUnlockHero(id); }
bool RewardUtils::CheckUnlockTower(int id) { return BaseUser::Instance().ShopData().CheckUnlockTowerPurple(id); }

// A null row counts as received. When the bundle has heroes, they alone decide: with two of three
// unlocked the answer is false. The purchase record is consulted only when there are no heroes.
bool RewardUtils::CheckReceivedSaleBundle(const SaleBundleItemData* data) {
    if (!data) return true;
    auto heroes = data->GetHeros();
    if (heroes && !heroes->empty()) {
        for (const auto& h : *heroes)
            if (h && !CheckUnlockHero(h->Id())) return false;
        return true;
    }
    return BaseUser::Instance().ShopData().CheckItemPurchased(data->productID());
}

bool RewardUtils::CheckReceivedUnlockHero(const ShopItemData* data) {
    if (!data) return true;
    const LocalData::GiftList gifts = data->GetGifts();
    // Only the first gift is checked, and a row without gifts counts as not received.
    return !gifts.empty() && CheckUnlockHero(gifts.front().Id);
}

bool RewardUtils::CheckReceivedUnlockTowerPurple(const ShopItemData* data) {
    if (!data) return true;
    return CheckUnlockTower(data->Id());
}

// One owned tower or hero is enough here, whereas a sale bundle needs all its heroes. A null row
// gives false, unlike in the checks above.
bool RewardUtils::CheckReceiveBlackMarketBundle(const BlackMarketItemData* data) {
    if (!data) return false;
    for (const auto& r : data->rewardItems) {
        if (!r) continue;
        if (r->GetItemType() == ItemType::UnlockTowerPurple && CheckUnlockTower(r->Id())) return true;
        if (r->GetItemType() == ItemType::Hero && CheckUnlockHero(r->Id())) return true;
    }
    return false;
}
