#pragma once
// The start-up data step: every table loader once, in list order, then what the first scene
// sets directly: the tower-skill tables, the purchase products, the sprites, the sale-bundle
// colours and the content counts. Loaders whose keys another loader reads come first (the
// upgrade loader after the hero and tower loaders; the premium-reward loader last).
//
// The step runs whole (LoadData) or one step at a time (StepCount / RunStep), so that a loading
// bar can move between steps. A step that fails (an exception out of a loader) is logged with
// the loader's name and the data step goes on: that loader's keys stay as far as it got, and
// every other table still loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/hub/DataLoader.h"
#include "engine/core/Math.h"

// A tower-skill component with its own table (the towers provide them).
class ITowerSkillTable {
public:
    virtual ~ITowerSkillTable() = default;
    // Parses its table (at least three prices and cooldowns).
    virtual void ReadSkillData() = 0;
    // Keeps, on the first call, a copy of the table prices.
    virtual void ReadPriceCached() = 0;
};

// The two colours of a sale-bundle card (table sale_bundle_color, one row per look).
struct SaleBundleColor {
    engine::Color background{1, 1, 1, 1};
    engine::Color text{1, 1, 1, 1};
};

class DataStorage {
public:
    // The shipped run list. Add a new loader here, with one line, in dependency order.
    static std::vector<std::unique_ptr<DataLoader>> DefaultLoaders();

    DataStorage();
    explicit DataStorage(std::vector<std::unique_ptr<DataLoader>> loaders,
                         std::unique_ptr<DataLoader> rewardPremiumDataLoader = nullptr);
    ~DataStorage();
    DataStorage(const DataStorage&) = delete;
    DataStorage& operator=(const DataStorage&) = delete;

    // The storage whose data step ran last and is still alive (the game's, kept by the first
    // scene), through which one loader runs again; none before the first data step.
    static DataStorage* Current();

    // The editor list, then the premium-reward loader when one is set.
    const std::vector<DataLoader*>& DataLoaders();
    DataLoader* RewardPremiumDataLoader() const { return rewardPremiumDataLoader_.get(); }

    // Every step in order, in one call.
    void LoadData();
    // The loaders, then skills, products, sprites, colours and counts.
    int StepCount();
    void RunStep(int index);
    std::string StepName(int index);

    std::vector<std::shared_ptr<ITowerSkillTable>> skillData;
    // Resource paths of the pictures the shop, items, quests and tournament show: the battle items
    // by their id, the gem by its id (0); the shop's packs and the quests draw pictures of their own.
    std::vector<std::string> gemSprites, questSprites;
    std::vector<std::string> powerUpSprites = {"UI/PowerItems/power_item_0", "UI/PowerItems/power_item_1",
                                               "UI/PowerItems/power_item_2", "UI/PowerItems/power_item_3",
                                               "UI/PowerItems/power_item_4"};
    std::vector<std::string> gemSpriteNames = {"EventsIcons/gem"};
    std::string eloSprite = "Icons/tournament_elo";
    std::string rewardVideoSprite = "Icons/reward_video";
    std::string saleBundleColorTable = "tables/sale_bundle_color";

    void ReadSkillData();
    void ReadIAPData();
    void ReadSpriteData();
    void ReadColorData();
    // Fills the counts of the configuration records from the registry.
    void ConfigData();
    // A diagnostic: the graphics interface and the texture formats it takes, as error lines.
    static void LogGraphic();

    template <class T>
    T* GetDataLoader() {
        for (DataLoader* l : DataLoaders())
            if (auto* t = dynamic_cast<T*>(l)) return t;
        return nullptr;
    }
    template <class T>
    void ReloadData() {
        if (auto* t = GetDataLoader<T>()) t->LoadData();
    }

private:
    std::vector<std::unique_ptr<DataLoader>> dataLoaders_;
    std::unique_ptr<DataLoader> rewardPremiumDataLoader_;
    std::vector<DataLoader*> dataCaches_;
};
