/*
 * Reads the four enemy tables and builds one record per row and table, so that the four lists stay
 * parallel and position i is the same enemy in each. Each record gets its difficulty at
 * construction, its stats from the row and its name last. The lists reach the hub only after the
 * whole loop has finished.
 */
#include "data/units/BattleEnemyTableLoader.h"

#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/units/BaseUnitData.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"

void BattleEnemyTableLoader::LoadData() {
    auto normal = CSVReader::ReadAsset(enemy);
    auto hard = CSVReader::ReadAsset(enemyHard);
    auto challenge = CSVReader::ReadAsset(enemyChallenge);
    auto tournament = CSVReader::ReadAsset(enemyTournament);
    // Comparing the sizes first lets the loop below index all four tables with a row number taken
    // from the normal one.
    if (normal.size() != hard.size() || normal.size() != challenge.size() || normal.size() != tournament.size()) {
        Log::Error("[ReadEnemy] Error enemy and enemy hard match count mismatch");
        return;
    }
    std::vector<std::shared_ptr<BaseEnemyData>> lists[4];
    const std::vector<DataRow>* tables[4] = {&normal, &hard, &challenge, &tournament};
    // The tournament records read the challenge row of each enemy skill table.
    const EnemyDataType kinds[4] = {EnemyDataType::NORMAL, EnemyDataType::NIGHMARE, EnemyDataType::CHALLENGE,
                                    EnemyDataType::CHALLENGE};
    for (size_t i = 0; i < normal.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            auto record = std::make_shared<BaseEnemyData>(kinds[k]);
            record->ParseData((*tables[k])[i]);
            // Must follow ParseData, which fills the Id used for the lookup.
            record->MyName = LocalizeUtils::GetEnemyName(record->Id);
            lists[k].push_back(record);
        }
    }
    auto& data = BaseData::Instance();
    data.SetLocalData(lists[0], LocalDataType::EnemyNormal);
    data.SetLocalData(lists[1], LocalDataType::EnemyHard);
    data.SetLocalData(lists[2], LocalDataType::EnemyChallenge);
    data.SetLocalData(lists[3], LocalDataType::EnemyTournament);
}
