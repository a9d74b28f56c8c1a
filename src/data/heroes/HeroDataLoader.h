#pragma once
// The heroes' tables into their records (key Hero 11): per hero a base table, a level-up table
// and up to four skill tables, one row per skill level. The list index is the hero type.
#include <memory>
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"
#include "data/heroes/HeroData.h"

// One hero's tables (resource paths).
struct HeroAssetStorage {
    std::string heroBase;
    std::string heroUpgrade;
    std::vector<std::string> heroSkills;
};

class HeroDataLoader : public DataLoader {
public:
    // The shipped tables of the thirteen heroes, by hero type.
    HeroDataLoader();
    explicit HeroDataLoader(std::vector<HeroAssetStorage> assets) : heroes(std::move(assets)) {}

    std::vector<HeroAssetStorage> heroes;
    // The hero room's shop lists: experience packs (ShopExpHero 16) and hero unlocks (ShopUnlockHero 17).
    std::string heroExp = "tables/heroes/shop_exp_hero";
    std::string heroUnlock = "tables/heroes/shop_unlock_hero";

    void LoadData() override {
        ReadHeroLocalData();
        ReadHeroRoomLocalData();
    }
    // At most LockScene::LimitNumberHero heroes; a hero whose base table has no row is logged and
    // kept as an all-zero record so the list index stays the hero type.
    void ReadHeroLocalData();
    // Every row of each list, with the item type of the list (UpLevelHero 4, Hero 7).
    void ReadHeroRoomLocalData();
    // A new, unparsed skill record for a hero type and skill index, or null.
    static std::shared_ptr<ISkillData> GetSkillHero(int heroType, int index);
};

// The hero skin table (key HERO_SKIN 126).
class HeroSkinDataLoader : public DataLoader {
public:
    std::string _heroSkinDataCSV = "tables/heroes/hero_skin";
    // The skin bundles, grouped by "item_id" (UNLOCK_HERO_SKIN 127).
    std::string _heroSkinUnlockCSV = "tables/heroes/hero_skin_unlock";
    void LoadData() override {
        LoadHeroSkinData();
        LoadHeroSkinUnlockData();
    }
    void LoadHeroSkinData();
    void LoadHeroSkinUnlockData();
};

// The golem minion table (key GOLEM_MINION 70), one row per golem skill level.
class UnitDataLoader : public DataLoader {
public:
    std::string golemMinionData = "tables/golem_minion";
    void LoadData() override;
};
