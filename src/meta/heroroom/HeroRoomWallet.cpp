/*
 * Reads balances, icons and limits for the hero room's screens without changing any of them;
 * CanPay builds on Balance.
 */
#include "meta/heroroom/HeroRoomWallet.h"

#include <cmath>

#include "foundation/core/LockScene.h"
#include "foundation/util/PrefabPathUtils.h"
#include "state/progress/Money.h"
#include "state/user/BaseUser.h"

namespace HeroRoomWallet {

namespace {
bool IsCurrency(ItemType t) {
    return t == ItemType::Gem || t == ItemType::Crystal || t == ItemType::RuneKeyOpen || t == ItemType::ANCIENT_COIN;
}
} // namespace

float Balance(ItemType type) {
    const Money& m = BaseUser::Instance().MoneyData();
    switch (type) {
    case ItemType::Gem: return m.Gem();
    case ItemType::Crystal: return m.Crystal();
    case ItemType::RuneKeyOpen: return m.RuneKeyNumber();
    case ItemType::ANCIENT_COIN: return float(m.AncientCoin());
    default: return 0;
    }
}

// Gems and kinds that are no currency share the default, so the gem icon stands in for an unknown
// kind.
std::string CurrencyIcon(ItemType type) {
    switch (type) {
    case ItemType::Crystal: return PathUtils::CrystalIcon();
    case ItemType::RuneKeyOpen: return PathUtils::CrystalKeyOpen();
    case ItemType::ANCIENT_COIN: return PathUtils::AncientCoinIcon();
    default: return PathUtils::GemIcon();
    }
}

// Balance gives 0 for a kind that is no currency, so without the IsCurrency test such a kind would
// cover a price of 0. Negative, infinite and NaN amounts are refused.
bool CanPay(ItemType type, float amount) {
    return IsCurrency(type) && std::isfinite(amount) && amount >= 0 && Balance(type) >= amount;
}

} // namespace HeroRoomWallet

namespace HeroRoomLimits {
// The instance is tested on each call, so the fallback of 5 gives way once a LockScene exists.
int MaxSkillLevel() { return LockScene::Instance ? LockScene::Instance->LimitMaxSkillHero : 5; }
int MaxStarRune() { return LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : 4; }
int MaxEnhanceRune() { return LockScene::Instance ? LockScene::Instance->LimitMaxEnhanceRune : 15; }
} // namespace HeroRoomLimits
