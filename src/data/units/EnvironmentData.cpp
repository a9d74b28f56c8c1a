#include "data/units/EnvironmentData.h"

#include "data/table/CSVReader.h"

namespace {
void ReadShare(const DataRow& row, const char* key, float& field) {
    float v = 0;
    if (CSVReader::ParseFloatField(row, key, v)) field = v / 100.0f;
}
} // namespace

void PoisonAffectStatData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    ReadShare(row, "reduce_movespeed_percent", reduceMoveSpeedPercent);
    ReadShare(row, "reduce_attackspeed_percent", reduceAttackSpeedPercent);
}

void BleedAffectStatData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    ReadShare(row, "reduce_attack_percent", reduceAttackPercent);
}

void PinealExplodeData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    CSVReader::ParseFloatField(row, "damage", Damage);
    CSVReader::ParseIntField(row, "damage_type", damageType);
    CSVReader::ParseFloatField(row, "stun_time", StunTime);
    CSVReader::ParseFloatField(row, "region", Region);
    CSVReader::ParseFloatField(row, "cooldown", Cooldown);
}
