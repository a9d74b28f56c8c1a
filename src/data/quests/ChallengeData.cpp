/*
 * Turns challenge table rows into one record per map and tests what a battle used against each
 * stored rule. ReadChallengeData walks the rows in order: the first row of a map goes through
 * ParseData, which reads the record's own columns and its first rule, and later rows of that map
 * go through AddData, which reads a rule only. A rule keeps its type as a plain number, and IsPass
 * interprets it on each call.
 */
#include "data/quests/ChallengeData.h"

#include "data/table/CSVReader.h"

ChallengeCondition::ChallengeCondition(const DataRow& condition) {
    CSVReader::ParseIntField(condition, "condition_type", conditionType);
    CSVReader::ParseIntField(condition, "condition_value", ConditionValue);
}

bool ChallengeCondition::IsPass(const MapDataUse& u) const {
    switch (ConditionType()) {
    case ChallengeConditionType::BARRACK: return u.Barrack <= ConditionValue;
    case ChallengeConditionType::ARCHER: return u.Archer <= ConditionValue;
    case ChallengeConditionType::GOLEM: return u.Golem <= ConditionValue;
    case ChallengeConditionType::MAGE: return u.Mage <= ConditionValue;
    case ChallengeConditionType::POWER_UP: return u.PowerUp <= ConditionValue;
    case ChallengeConditionType::HERO_USE: return u.HeroUse <= ConditionValue;
    // Hearts are a minimum, while the counts above are maximums: with a value of 10, ten hearts
    // pass and nine fail.
    case ChallengeConditionType::HEART: return u.Heart >= ConditionValue;
    case ChallengeConditionType::ONLY_BARRACK: return u.Archer <= 0 && u.Golem <= 0 && u.Mage <= 0;
    case ChallengeConditionType::ONLY_ARCHER: return u.Barrack <= 0 && u.Golem <= 0 && u.Mage <= 0;
    case ChallengeConditionType::ONLY_GOLEM: return u.Barrack <= 0 && u.Archer <= 0 && u.Mage <= 0;
    case ChallengeConditionType::ONLY_MAGE: return u.Barrack <= 0 && u.Archer <= 0 && u.Golem <= 0;
    // NONE and any number outside the enum restrict nothing.
    default: return true;
    }
}

void ChallengeData::ParseData(const DataRow& condition) {
    BaseItemData::ParseData(condition);
    CSVReader::ParseIntField(condition, "map_id", mapId);
    _conditions.emplace_back(condition);
}

void ChallengeData::AddData(const DataRow& data) { _conditions.emplace_back(data); }

std::vector<std::shared_ptr<ChallengeData>> ChallengeData::ReadChallengeData(const std::vector<DataRow>& rows) {
    std::vector<std::shared_ptr<ChallengeData>> list;
    for (const auto& row : rows) {
        int mapId = 0;
        CSVReader::ParseIntField(row, "map_id", mapId);
        bool found = false;
        for (auto& record : list)
            if (record->mapId == mapId) {
                record->AddData(row);
                found = true;
                break;
            }
        // ParseData below already stores its row's rule, so going on for a known map would create
        // a second record for it.
        if (found) continue;
        auto record = std::make_shared<ChallengeData>();
        record->ParseData(row);
        list.push_back(std::move(record));
    }
    return list;
}
