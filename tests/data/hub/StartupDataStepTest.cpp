// The whole start-up data step over the shipped tables: which loader reads which table, which
// keys end up filled, and what a broken table or loader does to the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "data/hub/BaseData.h"
#include "data/hub/ConfigInfo.h"
#include "data/hub/DataStorage.h"
#include "data/shop/IAPManager.h"
#include "data/table/CSVReader.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

namespace {

class StartupDataStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton<BaseData>::Reset();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
    }
    void TearDown() override {
        CSVReader::ReadObserver() = nullptr;
        Singleton<BaseData>::Reset();
    }
};

// Every table shipped under tables/ (and the language table), as resource paths.
std::set<std::string> ShippedTables() {
    std::set<std::string> out;
    const fs::path root = fs::path(GW_ASSETS_DIR);
    for (const auto& e : fs::recursive_directory_iterator(root / "tables"))
        if (e.is_regular_file() && e.path().extension() == ".csv") {
            fs::path rel = fs::relative(e.path(), root);
            rel.replace_extension();
            out.insert(rel.generic_string());
        }
    out.insert("texts/language");
    return out;
}

} // namespace

TEST_F(StartupDataStepTest, EveryShippedTableIsReadByExactlyOneStepAndFillsItsKeys) {
    engine::ConsoleCapture cap;
    DataStorage storage;
    std::map<std::string, std::set<int>> readBy;
    int step = 0;
    CSVReader::ReadObserver() = [&](const std::string& path) { readBy[path].insert(step); };
    for (step = 0; step < storage.StepCount(); ++step) storage.RunStep(step);

    for (const auto& table : ShippedTables()) {
        auto it = readBy.find(table);
        ASSERT_NE(it, readBy.end()) << table << " is shipped but no loader reads it";
        EXPECT_EQ(it->second.size(), 1u) << table << " is read by more than one step";
    }
    for (const auto& [path, steps] : readBy)
        EXPECT_TRUE(ShippedTables().count(path)) << path << " is read but not shipped";

    // Every key a shipped table feeds holds something.
    auto& hub = BaseData::Instance();
    const int neverFed[] = {0, 40, 46, 47, 48, 54, 55, 58, 59};  // no table of their own
    for (int k = 1; k < LOCAL_DATA_TYPE_COUNT; ++k) {
        if (std::find(std::begin(neverFed), std::end(neverFed), k) != std::end(neverFed)) continue;
        auto key = static_cast<LocalDataType>(k);
        // The upgrade tables register under their own keys (18..22, 41..45) once read.
        if (!hub.HasLocalData(key)) {
            ADD_FAILURE() << LocalDataTypeName(key) << " was never registered";
            continue;
        }
        // The map files come with the battle maps; until then the list is empty.
        if (key == LocalDataType::Map) continue;
        EXPECT_GT(hub.GetNumberFromMap(key), 0) << LocalDataTypeName(key) << " is empty";
    }
    for (const auto& line : cap.Lines())
        EXPECT_TRUE(line.text.find("[Data]") == std::string::npos && line.text.find("[ReadData]") == std::string::npos &&
                    line.text.find("[LocalData]") == std::string::npos)
            << line.text;

    // The counts and the quest maxima follow the tables.
    EXPECT_EQ(hub.configHero.MaxNumberHero, hub.GetNumberFromMap(LocalDataType::Hero));
    EXPECT_EQ(hub.configGuide.MaxNumberTower, hub.GetNumberFromMap(LocalDataType::Archer) +
                                                  hub.GetNumberFromMap(LocalDataType::Barrack) +
                                                  hub.GetNumberFromMap(LocalDataType::Mage) +
                                                  hub.GetNumberFromMap(LocalDataType::Golem));
    EXPECT_EQ(hub.configGuide.MaxNumberEnemy, 34);
    EXPECT_EQ(hub.configQuest.MaxNumberRefundQuest, 3);
    EXPECT_EQ(hub.configQuest.MaxNumberChallengeSevenQuest, 6);
    // One slot per activity quest (ids run across the eight days).
    EXPECT_EQ(hub.configQuest.MaxNumberActivityGiftQuest, 16);
    EXPECT_EQ(hub.configQuest.MaxNumberTripleEventQuest, 3);
    EXPECT_EQ(hub.configQuest.maxNumberOnlineQuest, 8);
    EXPECT_EQ(hub.configQuest.MaxNumberLimitedTimeQuest, 4);
    EXPECT_GT(hub.configQuest.MaxNumberDailyQuest, 0);
    // Store products: consumable crystal packs, the sale bundles not; gem packs are exchanged
    // for crystals in the game, no store product.
    const auto* crystal = IAPManager::Instance().Find("gw.crystal_0");
    ASSERT_NE(crystal, nullptr);
    EXPECT_TRUE(crystal->consumable);
    EXPECT_EQ(IAPManager::Instance().Find("gw.gem_0"), nullptr);
    const auto* starter = IAPManager::Instance().Find("gw.bundle_starter");
    ASSERT_NE(starter, nullptr);
    EXPECT_FALSE(starter->consumable);
}

TEST_F(StartupDataStepTest, DamagedTablesAndAFailingLoaderLeaveTheRestLoading) {
    struct Throwing : DataLoader {
        void LoadData() override { throw std::runtime_error("disk on fire"); }
    };
    struct Counting : DataLoader {
        int* runs;
        explicit Counting(int* r) : runs(r) {}
        void LoadData() override { ++*runs; }
    };
    int runs = 0;
    std::vector<std::unique_ptr<DataLoader>> list;
    list.push_back(std::make_unique<Throwing>());
    list.push_back(std::make_unique<Counting>(&runs));
    DataStorage storage(std::move(list), std::make_unique<Counting>(&runs));
    // The premium loader runs last.
    ASSERT_EQ(storage.DataLoaders().size(), 3u);
    EXPECT_NE(dynamic_cast<Counting*>(storage.DataLoaders().back()), nullptr);
    engine::ConsoleCapture cap;
    storage.LoadData();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(cap.Contains("[Data] Data step")) << "the failure is named";
    EXPECT_TRUE(cap.Contains("disk on fire"));
    // The counts still ran after the failure.
    EXPECT_TRUE(BaseData::Instance().configGuide.MaxNumberTower == 0);
}

TEST_F(StartupDataStepTest, ConfigInfoKeepsDefaultsForWhatItCannotRead) {
    EXPECT_FALSE(ConfigInfo::FromJson("not json"));
    EXPECT_FALSE(ConfigInfo::FromJson("[1,2]"));
    auto c = ConfigInfo::FromJson(R"({"rate_show_popup_sale_endgame":"lots","limit_level_show_popup_sale":5,
        "enable_compensation":true,"reward_compensation":[0,100,0,12,1,12,7]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rate_show_popup_sale_endgame, 0);
    EXPECT_EQ(c->limit_level_show_popup_sale, 5);
    EXPECT_TRUE(c->enable_compensation);
    auto rewards = c->CompensationRewards();
    ASSERT_EQ(rewards.size(), 2u);  // the trailing 7 is no whole triple
    EXPECT_EQ(rewards[1].Type, 12);
    EXPECT_FALSE(ConfigInfo::Current().enable_compensation);
}

// The server client's reading of the same reply takes every member or none.
TEST_F(StartupDataStepTest, ConfigInfoParseTakesAllMembersOrNone) {
    for (const char* bad : {"not json", "[1,2]", R"({"rate_show_popup_sale_endgame":"lots"})",
                            R"({"enable_compensation":1})", R"({"reward_compensation":"0,1,2"})"})
        EXPECT_FALSE(ConfigInfo::Parse(bad)) << bad;
    auto c = ConfigInfo::Parse(R"({"rate_show_popup_sale_endgame":30,"period_of_time_show_popup_sale":null,
        "version_compensation":"1.2","platform_compensation":"linux","reward_compensation":[1,2,3]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rate_show_popup_sale_endgame, 30);
    EXPECT_EQ(c->period_of_time_show_popup_sale, 0);
    EXPECT_EQ(c->version_compensation, "1.2");
    EXPECT_EQ(c->platform_compensation, "linux");
    EXPECT_EQ(c->reward_compensation, (std::vector<int>{1, 2, 3}));
}

// The storage whose data step ran last runs one of its loaders again, found by type; a type it
// does not hold runs nothing, and a storage gone is no longer reached.
TEST_F(StartupDataStepTest, TheStorageOfTheLastDataStepRunsOneLoaderAgain) {
    struct Counting : DataLoader {
        int* runs;
        explicit Counting(int* r) : runs(r) {}
        void LoadData() override { ++*runs; }
    };
    struct Other : DataLoader {
        int runs = 0;
        void LoadData() override { ++runs; }
    };
    struct Absent : DataLoader {
        void LoadData() override {}
    };
    int runs = 0;
    {
        std::vector<std::unique_ptr<DataLoader>> list;
        auto other = std::make_unique<Other>();
        Other* otherLoader = other.get();
        list.push_back(std::move(other));
        list.push_back(std::make_unique<Counting>(&runs));
        list.push_back(std::make_unique<Counting>(&runs));
        DataStorage storage(std::move(list));
        storage.LoadData();
        ASSERT_EQ(DataStorage::Current(), &storage);
        runs = 0;
        DataStorage::Current()->ReloadData<Counting>();
        EXPECT_EQ(runs, 1) << "only the first loader of the type";
        DataStorage::Current()->ReloadData<Absent>();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(otherLoader->runs, 1) << "the others ran once, in the data step";
    }
    EXPECT_EQ(DataStorage::Current(), nullptr);
}
