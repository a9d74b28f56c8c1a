#pragma once
// What the shop, bundle, gift and rune records ask of the subsystems above the static data: the
// player's progress and picks (player state, events), the VIP bonuses (shop), the store's price
// texts and the reward flow's resolution of choices. Each answer has a do-nothing default (no
// progress, no bonus, no store text, gifts passed through unchanged) until the owning subsystem
// installs its implementation with GiftServices::Set.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/GiftItem.h"

class IGiftServices {
public:
    virtual ~IGiftServices() = default;

    // ---- VIP (vipBuffType is a VipBuffType value) ----
    // The base value with the current VIP level's buff of that kind applied.
    virtual float GetValueBonus(float baseValue, int /*vipBuffType*/) const { return baseValue; }
    // Only the extra of a kind not tied to a VIP level.
    virtual float GetValueBonusOther(float /*value*/, int /*vipBuffType*/) const { return 0; }

    // ---- store ----
    // The store's localised price text of a product; empty when the store has none.
    virtual std::string GetStorePriceText(const std::string& /*productId*/) const { return {}; }

    // ---- reward flow ----
    // Resolves composite and selectable gifts, then calls back with the concrete items.
    virtual void CheckGifts(const LocalData::GiftList& gifts,
                            const std::function<void(bool, const LocalData::GiftList&)>& callback) const {
        if (callback) callback(true, gifts);
    }

    // ---- player progress ----
    virtual bool CheckUnlockMap(int /*mapIndex*/) const { return false; }
    virtual bool CheckUnlockHero(int /*heroId*/) const { return false; }
    virtual int VipCurrent() const { return 0; }
    virtual int GetNormalStar() const { return 0; }
    virtual int GetNightmareStar() const { return 0; }
    virtual int GetChallengeStar() const { return 0; }
    // Hero ids the player has not unlocked.
    virtual std::vector<int> GetListHeroNotUnlock() const { return {}; }
    // The unlock gift of every purple tower still locked.
    virtual LocalData::GiftList GetListTowerNotUnlock() const { return {}; }

    // ---- picks made on offer screens ----
    virtual std::vector<int> HeroSelectedSpecial() const { return {}; }
    // Heroes first, then runes.
    virtual LocalData::GiftList ListGiftsSelectedWinning() const { return {}; }
    virtual std::optional<LocalData::GiftItem> RuneBattleOrderSelected() const { return std::nullopt; }
    virtual bool GreatWarHadSelectedRuneShop() const { return false; }
    virtual LocalData::GiftList GreatWarRuneSelectedShop() const { return {}; }
    virtual LocalData::GiftList ZerovorLaunchHeroesIdSelected() const { return {}; }
};

class GiftServices {
public:
    static const IGiftServices& Get();
    // Installs the services (null: back to the defaults).
    static void Set(std::shared_ptr<const IGiftServices> services);
};

// Content limits the records read (the build settings when they exist, else their defaults).
namespace DataLimits {
// Highest rune star (stars count from 0).
int LimitMaxStarRune();
// Rune-bag size of a new player.
int InitialInventory();
} // namespace DataLimits
