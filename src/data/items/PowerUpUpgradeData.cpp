/*
 * Reads one upgrade step per row, the shared type and value first and then the extra columns of
 * the item's kind.
 */
#include "data/items/PowerUpUpgradeData.h"

#include "data/table/CSVReader.h"

// Does not call the BaseItemData version, so Id, Quantity and Type() are not filled from the row;
// the step's kind is in the separate field `type`.
void PowerUpUpgradeData::ParseData(const DataRow& row) {
    // Logged here because 0 is itself a valid upgrade type, so the default would otherwise pass
    // for real data.
    if (!row.Has("type")) CSVReader::LogBadCell(row, "type", "missing column, 0 used");
    CSVReader::ParseIntField(row, "type", type);
    CSVReader::ParseFloatField(row, "value", value);
}

void MeteorUpgradeData::ParseData(const DataRow& row) {
    PowerUpUpgradeData::ParseData(row);
    CSVReader::ParseFloatField(row, "burn_percent", burn_percent);
}

void RorozUpgradeData::ParseData(const DataRow& row) {
    PowerUpUpgradeData::ParseData(row);
    CSVReader::ParseFloatField(row, "increase_armor_resistance", increase_armor_resistance);
    CSVReader::ParseFloatField(row, "increase_attack_speed", increase_attack_speed);
    CSVReader::ParseFloatField(row, "stun_duration", stun_duration);
}

void LandMineUpgradeData::ParseData(const DataRow& row) {
    PowerUpUpgradeData::ParseData(row);
    CSVReader::ParseFloatField(row, "instant_kill", instant_kill);
}
