#pragma once
// The player's progress: heroes, maps with their stars, battle-item stock, the three star
// upgrade trees and a few one-time flags. Stored under "info"; its lists are sized by the static
// tables, so a version with more heroes or maps extends a player's lists on load.
#include <vector>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/progress/ProgressItems.h"

class Info : public DataRecord<Info> {
public:
    // Fixed lists of the game.
    static constexpr int HERO_ID_SKIP = 1;
    static const std::vector<int>& LIST_HERO_ID_SKIP();
    static const std::vector<int>& HERO_ID_NOT_BUY();
    static constexpr int REQUIRE_SIDE_MAP_ID = 39;
    static constexpr int TREE_SIZE = 5;
    static constexpr int MAX_TREE_LEVEL = 5;

    Info() : DataRecord(std::string(PlayerPrefsConstants::INFO)) {}

    std::vector<Data::HeroItem> Heroes;
    std::vector<Data::MapItem> Maps;
    std::vector<Data::PowerItem> Items;
    std::vector<Data::Upgrade> TowerUpgrades;            // silver-star tree
    std::vector<Data::Upgrade> PowerUpUpgrades;          // gold-star tree
    bool isUnlockLandMine = false;
    std::vector<bool> unlockPowerUpUpgrade;
    std::vector<bool> UnlockTowerUpgradeStarPurple;
    std::vector<Data::Upgrade> TowerUpgradesStarPurple;  // purple-star tree
    int32_t hadShowAnimationSideMap = 0;
    bool hasClaimPremiumReward = false;
    bool hasViewVipNotice = false;
    // Heroes.
    Data::HeroItem* GetHeroItem(int heroId);
    bool CheckUnlockHero(int heroId) const;
    bool CheckUnlockHeroes(const std::vector<Data::BaseItem>& list) const;
    std::vector<Data::HeroItem*> GetListHero();
    std::vector<Data::HeroItem*> GetListHeroNotUnlock(const std::vector<int>& heroesIdIgnore);
    int GetNumberHero() const;
    int GetNumberUnlockHero() const;
    int GetNumberHeroMinimumLevel(int minimumLevel) const;
    bool ExistHeroMinimumLevel(int level) const;
    int GetHeroSkinSelectedId(int id);

    // Maps and stars.
    Data::MapItem* GetMap(int id);
    bool CheckUnlockMap(int mapId) const;
    int GetMapIdCurrent() const;
    Data::MapItem* GetMapCurrent();
    int GetNormalStar() const;
    int GetNightmareStar() const;
    int GetChallengeStar() const;
    int GetNumberStar(Data::StarType starType) const;
    static int GetNumberStar(int star, Data::StarType starType);
    int GetLimitNumberStar(Data::StarType starType) const;
    int GetMaxStar() const;
    Data::MapPlayData CalculateMapIdCanPlay(Data::StarType starType) const;
    bool CheckFirstUnlockMap(int mapId, Data::DifficultyType difficultyType) const;
    Data::StarType GetStarMode(int star) const;

    // Upgrades.
    int GetTowerUpgradeLevel(Data::UpgradeType type) const;
    int GetTowerUpgradeStarPurpleLevel(Data::UpgradeType type) const;
    int CheckCanUpgrade() const;
    bool CheckCompleteUpgradeSilverStar() const;
    bool CheckCompleteUpgradeGoldStar() const;
    bool CheckCompleteUpgradePurpleStar() const;
    void ResetUpgrade();

    // Items and flags.
    Data::PowerItem* GetItem(int itemId);
    void UnlockLandMine() { isUnlockLandMine = true; }
    void ClaimPremiumReward() { hasClaimPremiumReward = true; }
    void ViewVipNotice() { hasViewVipNotice = true; }
    bool CanShowAnimationSideMap() const;
    void SetHadShowAnimationSideMap(bool shown) { hadShowAnimationSideMap = shown ? 1 : 0; }
    bool HadShowAnimationSideMap() const { return hadShowAnimationSideMap > 0; }

    // Record operations.
    GW_SAVE_STEPS;

    void InitHero();
    void InitMap(int maxNumberMap);
    void InitPowerItem();
    void InitUpgrade();

private:
    bool loadedUnlockPowerUp_ = false;   // the parsed text carried "ul"
    bool loadedUnlockPurple_ = false;    // the parsed text carried "00"
};
