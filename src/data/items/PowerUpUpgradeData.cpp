#include "data/items/PowerUpUpgradeData.h"

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"

void PowerUpUpgradeData::ParseData(const DataRow& row) {
    if (!row.Has("type")) CSVReader::LogBadCell(row, "type", "missing column, 0 used");
    static const auto kColumns = Columns::Table(
        Columns::Column("type", &PowerUpUpgradeData::type),
        Columns::Column("value", &PowerUpUpgradeData::value));
    Columns::Read(row, kColumns, *this);
}

void MeteorUpgradeData::ParseData(const DataRow& row) {
    PowerUpUpgradeData::ParseData(row);
    CSVReader::ParseFloatField(row, "burn_percent", burn_percent);
}

void RorozUpgradeData::ParseData(const DataRow& row) {
    PowerUpUpgradeData::ParseData(row);
    static const auto kColumns = Columns::Table(
        Columns::Column("increase_armor_resistance", &RorozUpgradeData::increase_armor_resistance),
        Columns::Column("increase_attack_speed", &RorozUpgradeData::increase_attack_speed),
        Columns::Column("stun_duration", &RorozUpgradeData::stun_duration));
    Columns::Read(row, kColumns, *this);
}

void LandMineUpgradeData::ParseData(const DataRow& row) {
    PowerUpUpgradeData::ParseData(row);
    CSVReader::ParseFloatField(row, "instant_kill", instant_kill);
}
