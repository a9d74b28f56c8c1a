/*
 * Fills the hazard records from a table row. Each ParseData runs the base class part first, then
 * passes its own list of column and member pairs to Columns::Read. Each list is a function-local
 * static, built on the first call and shared by later rows.
 */
#include "data/units/EnvironmentData.h"

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"

void PoisonAffectStatData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // Percent cells are stored as shares: a cell of 30 gives 0.3.
    static const auto kColumns = Columns::Table(
        Columns::Hundredths("reduce_movespeed_percent", &PoisonAffectStatData::reduceMoveSpeedPercent),
        Columns::Hundredths("reduce_attackspeed_percent", &PoisonAffectStatData::reduceAttackSpeedPercent));
    Columns::Read(row, kColumns, *this);
}

void BleedAffectStatData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    static const auto kColumns =
        Columns::Table(Columns::Hundredths("reduce_attack_percent", &BleedAffectStatData::reduceAttackPercent));
    Columns::Read(row, kColumns, *this);
}

void PinealExplodeData::ParseData(const DataRow& row) {
    BaseItemData::ParseData(row);
    // These cells are stored as written, without the division by 100.
    static const auto kColumns = Columns::Table(
        Columns::Column("damage", &PinealExplodeData::Damage),
        Columns::Column("damage_type", &PinealExplodeData::damageType),
        Columns::Column("stun_time", &PinealExplodeData::StunTime),
        Columns::Column("region", &PinealExplodeData::Region),
        Columns::Column("cooldown", &PinealExplodeData::Cooldown));
    Columns::Read(row, kColumns, *this);
}
