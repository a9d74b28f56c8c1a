#include "meta/heroroom/HeroRoomWallet.h"

#include <cmath>

#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "state/framework/BaseItem.h"
#include "state/framework/SaveAtOnce.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/progress/Money.h"
#include "state/runes/Accessory.h"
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

std::string CurrencyIcon(ItemType type) {
    switch (type) {
    case ItemType::Crystal: return PathUtils::CrystalIcon();
    case ItemType::RuneKeyOpen: return PathUtils::CrystalKeyOpen();
    case ItemType::ANCIENT_COIN: return PathUtils::AncientCoinIcon();
    default: return PathUtils::GemIcon();
    }
}

bool CanPay(ItemType type, float amount) {
    return IsCurrency(type) && std::isfinite(amount) && amount >= 0 && Balance(type) >= amount;
}

bool Buy(ItemType type, float amount, const std::function<void()>& grant, const std::string& source) {
    if (!CanPay(type, amount)) {
        Log::Info("[Reward] Not enough to pay " + std::to_string(amount) + " of kind " + std::to_string(int(type)) +
                  ", source " + source);
        return false;
    }
    auto& user = BaseUser::Instance();
    Money& m = user.MoneyData();
    if (grant) grant();
    switch (type) {
    case ItemType::Gem: m.SetGem(m.Gem() - amount); break;
    case ItemType::Crystal: m.SetCrystal(m.Crystal() - amount); break;
    case ItemType::RuneKeyOpen: m.SetRuneKeyNumber(m.RuneKeyNumber() - amount); break;
    case ItemType::ANCIENT_COIN: m.AddAncientCoin(-amount); break;
    default: break;
    }
    if (auto& granted = StateServices::Hooks().itemGranted)
        granted(Data::BaseItem(0, -int(std::lround(amount)), int(type)), source, "");
    SaveRecordsAtOnce({&user.InfoData(), &m, &user.Accessories()});
    return true;
}

bool BuyProduct(const std::string& productId, const std::string& source) {
    Log::Info("[Shop] No store on this platform for product " + productId + ", source " + source);
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("shop/store_not_available"));
    return false;
}

} // namespace HeroRoomWallet

namespace HeroRoomLimits {
int MaxSkillLevel() { return LockScene::Instance ? LockScene::Instance->LimitMaxSkillHero : 5; }
int MaxStarRune() { return LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : 4; }
int MaxEnhanceRune() { return LockScene::Instance ? LockScene::Instance->LimitMaxEnhanceRune : 15; }
} // namespace HeroRoomLimits
