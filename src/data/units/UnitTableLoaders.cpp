/*
 * Turns the battle-side tables and map folders into records and path lists in the BaseData hub.
 * The enemy and map loaders scan the asset folders in their constructors, so LoadData works from
 * the names found then. The enemy loader joins stat rows with skill tables by number, while the
 * hazard and battle item loaders use the first row of a table and fall back to default records
 * when there is none.
 */
#include "data/units/UnitTableLoaders.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "data/hub/BaseData.h"
#include "data/hub/LoaderReading.h"
#include "data/items/PowerUpItemData.h"
#include "data/units/BaseUnitData.h"
#include "data/units/EnvironmentData.h"
#include "engine/core/Resources.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"

namespace {
namespace fs = std::filesystem;
// The names (without ".csv") of the tables in a folder of the assets, sorted.
std::vector<std::string> TableNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code overloads a missing or unreadable folder ends the loop instead of
    // throwing, which leaves the list empty or short. Directory order is unspecified, hence the
    // sort below.
    for (fs::directory_iterator it(fs::path(engine::Resources::Root()) / folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".csv") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

EnemyDataLoader::EnemyDataLoader() {
    // The whole name has to match, so the stat tables in the same folder, such as enemy_normal,
    // are left out.
    static const std::regex kSkill("enemy[0-9]+_skill[0-9]+");
    for (auto& name : TableNames(enemySkillFolder))
        if (std::regex_match(name, kSkill)) enemySkills.push_back(name);
}

int EnemyDataLoader::GetEnemySkillIndex(const std::string& enemySkillName) const {
    for (size_t i = 0; i < enemySkills.size(); ++i)
        if (enemySkills[i] == enemySkillName) return static_cast<int>(i);
    return -1;
}

void EnemyDataLoader::LoadData() {
    auto normal = CSVReader::ReadAsset(enemy);
    auto hard = CSVReader::ReadAsset(enemyHard);
    auto challenge = CSVReader::ReadAsset(enemyChallenge);
    auto tournament = CSVReader::ReadAsset(enemyTournament);
    // Only the first two tables must agree in length. The return comes before any registration, so
    // a mismatch leaves the hub's enemy lists as they were.
    if (normal.size() != hard.size()) {
        Log::Error("[ReadEnemy] Error enemy and enemy hard match count mismatch");
        return;
    }
    // Filled in the order of enemySkills, so an index from GetEnemySkillIndex is valid here too.
    // Changing enemySkills between the two steps would break that link.
    std::vector<std::shared_ptr<SkillAllLevelData>> library;
    for (const auto& name : enemySkills) {
        auto table = std::make_shared<SkillAllLevelData>();
        table->ParseData(CSVReader::ReadAsset(enemySkillFolder + "/" + name));
        library.push_back(std::move(table));
    }
    std::vector<std::shared_ptr<BaseEnemyData>> lists[4];
    const std::vector<DataRow>* tables[4] = {&normal, &hard, &challenge, &tournament};
    // The tournament record reads the challenge row of its skill tables.
    const EnemyDataType variants[4] = {EnemyDataType::NORMAL, EnemyDataType::NIGHMARE, EnemyDataType::CHALLENGE,
                                       EnemyDataType::CHALLENGE};
    for (size_t i = 0; i < normal.size(); ++i) {
        // Stays null for an enemy without skill tables. Otherwise the four variants of the enemy
        // share this one list, and each picks its own row by its variant.
        std::shared_ptr<std::vector<std::shared_ptr<SkillAllLevelData>>> skills;
        for (int j = 0; j < Constants::MAX_NUMBER_ENEMY_SKILL; ++j) {
            // Skill tables are matched by the row number i, while the display name below uses the
            // Id read from the row.
            int index = GetEnemySkillIndex("enemy" + std::to_string(i) + "_skill" + std::to_string(j));
            // A missing number leaves no hole: with only skill0 and skill2 present, skill2 ends up
            // at position 1.
            if (index < 0) continue;
            if (!skills) skills = std::make_shared<std::vector<std::shared_ptr<SkillAllLevelData>>>();
            skills->push_back(library[static_cast<size_t>(index)]);
        }
        for (int v = 0; v < 4; ++v) {
            auto record = std::make_shared<BaseEnemyData>(variants[v]);
            // A shorter challenge or tournament table: that variant copies the normal row.
            const auto& rows = *tables[v];
            if (i < rows.size()) {
                record->ParseData(rows[i]);
            } else {
                // Logged once per short table, at its first missing row: with 60 normal rows and
                // 50 challenge rows, the line appears at i = 50 and rows 50 to 59 are copied
                // silently.
                if (i == rows.size()) Log::Error("[ReadEnemy] Enemy table of variant " + std::to_string(v) +
                                                 " is shorter than the normal one; the normal rows stand in");
                record->ParseData(normal[i]);
            }
            record->SetSkills(skills);
            record->MyName = LocalizeUtils::GetText("enemy/enemy_name" + std::to_string(record->Id));
            lists[v].push_back(std::move(record));
        }
    }
    auto& hub = BaseData::Instance();
    hub.SetLocalData(std::move(lists[0]), LocalDataType::EnemyNormal);
    hub.SetLocalData(std::move(lists[1]), LocalDataType::EnemyHard);
    hub.SetLocalData(std::move(lists[2]), LocalDataType::EnemyChallenge);
    hub.SetLocalData(std::move(lists[3]), LocalDataType::EnemyTournament);
}

void EnvironmentDataLoader::LoadData() {
    auto first = [](const std::string& path) -> std::optional<DataRow> {
        auto rows = CSVReader::ReadAsset(path);
        if (rows.empty()) {
            Log::Error("[Data] " + path + " has no data row; the hazard keeps its defaults");
            return std::nullopt;
        }
        return rows.front();
    };
    auto& hub = BaseData::Instance();
    auto pineal = first(pinealExplodeData);
    // Either branch makes a record, so the three item pointers are set once LoadData has run, even
    // if a table is empty.
    PinealExplodeItem = pineal ? std::make_shared<PinealExplodeData>(*pineal) : std::make_shared<PinealExplodeData>();
    auto poison = first(posionData);
    PoisonAffectStatDataItem = poison ? std::make_shared<PoisonAffectStatData>(*poison) : std::make_shared<PoisonAffectStatData>();
    // The hub takes lists, so the single record is wrapped in a list of one; the loader's member
    // points to the same object.
    hub.SetLocalData(std::vector<std::shared_ptr<PoisonAffectStatData>>{PoisonAffectStatDataItem},
                     LocalDataType::POISON_AFFECT_STAT_DATA);
    auto bleed = first(bleedData);
    BleedAffectStatDataItem = bleed ? std::make_shared<BleedAffectStatData>(*bleed) : std::make_shared<BleedAffectStatData>();
    hub.SetLocalData(std::vector<std::shared_ptr<BleedAffectStatData>>{BleedAffectStatDataItem},
                     LocalDataType::BLEED_AFFECT_STAT_DATA);
}

PowerUpDataLoader::PowerUpDataLoader() : powerUpItem(TablePaths::POWER_UP_ITEMS.begin(), TablePaths::POWER_UP_ITEMS.end()) {}

void PowerUpDataLoader::LoadData() {
    std::vector<std::shared_ptr<PowerUpItemData>> list;
    for (size_t i = 0; i < powerUpItem.size(); ++i) {
        std::shared_ptr<PowerUpItemData> record;
        // The position in powerUpItem alone picks the record type, so reordering the paths would
        // parse a row into the wrong kind of item.
        switch (i) {
        case 0: record = std::make_shared<MeteorItemData>(); break;
        case 1: record = std::make_shared<FrozenItemData>(); break;
        case 2: record = std::make_shared<HealingWardItemData>(); break;
        case 3: record = std::make_shared<RorozItemData>(); break;
        case 4: record = std::make_shared<LandMineItemData>(); break;
        default: record = std::make_shared<PowerUpItemData>(); break;
        }
        auto rows = CSVReader::ReadAsset(powerUpItem[i]);
        // Only the five typed items read a row. A failed read still adds the record, which keeps
        // list positions equal to item numbers.
        if (i < 5) {
            if (rows.empty()) Log::Error("[Data] " + powerUpItem[i] + " has no data row; the item keeps its defaults");
            else record->ParseData(rows.front());
        }
        record->MyName = LocalizeUtils::GetPowerUpName(static_cast<int>(i));
        list.push_back(std::move(record));
    }
    BaseData::Instance().SetLocalData(std::move(list), LocalDataType::Item);
}

MapDataLoader::MapDataLoader()
    : maps(NumberedFiles("maps/campaign")), tournamentMaps(NumberedFiles("maps/tournament")),
      trialHeroMaps(NumberedFiles("maps/trial_hero")), challengeMaps(NumberedFiles("maps/challenge")) {}

std::vector<std::string> MapDataLoader::NumberedFiles(const std::string& folder) {
    auto names = TableNames(folder);
    std::vector<std::string> files;
    // Looks each number up by name, because the sorted names are in text order, where 10 comes
    // before 2. Files 0, 1 and 3 give just 0 and 1, and a folder without 0 gives an empty list.
    for (int i = 0; std::find(names.begin(), names.end(), std::to_string(i)) != names.end(); ++i)
        files.push_back(folder + "/" + std::to_string(i));
    return files;
}

void MapDataLoader::LoadData() {
    auto& hub = BaseData::Instance();
    hub.ClearMap();
    hub.map_data = maps;
    // The campaign list is stored twice, in map_data and under Map; the other modes only fill
    // their hub fields. The lists are not moved from, so LoadData can run again without a new
    // folder scan.
    hub.SetLocalData(maps, LocalDataType::Map);
    hub.tournament_map_data = tournamentMaps;
    hub.trialhero_map_data = trialHeroMaps;
    hub.chanllenge_map_data = challengeMaps;
}
