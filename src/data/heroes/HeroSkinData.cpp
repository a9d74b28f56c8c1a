/*
 * Turns one row of the skin table into a record: columns taken as written are read through a
 * shared column table, and percent columns go through Share. A cell of 25 becomes 0.25.
 */
#include "data/heroes/HeroSkinData.h"

#include "data/table/CSVReader.h"
#include "data/table/Columns.h"

namespace {
float Share(const DataRow& row, const char* key) {
    // Starts at 0 so that a column the parser leaves untouched still gives a defined result.
    float v = 0;
    CSVReader::ParseFloatField(row, key, v);
    return v / 100.0f;
}
} // namespace

void HeroSkinData::ParseData(const DataRow& row) {
    // Built on the first call and reused for later rows.
    static const auto kColumns = Columns::Table(
        Columns::Column("id", &HeroSkinData::_id),
        Columns::Column("hero_id", &HeroSkinData::_heroId),
        Columns::Column("skin_id", &HeroSkinData::_skinId),
        Columns::Column("health", &HeroSkinData::_health),
        Columns::Column("damage", &HeroSkinData::_damage),
        Columns::Column("armor", &HeroSkinData::_armor),
        Columns::Column("magic_resistance", &HeroSkinData::_magicResistance));
    Columns::Read(row, kColumns, *this);
    _attackSpeed = Share(row, "attack_speed");
    _range = Share(row, "range");
    _critRate = Share(row, "crit_rate");
    _critDamage = Share(row, "crit_damage");
    // Not divided like its neighbours: a cell of 5 stays 5.
    CSVReader::ParseFloatField(row, "health_regen", _healthRegen);
    _lifeSteal = Share(row, "life_steal");
    _movementSpeed = Share(row, "movement_speed");
    _respawnTime = -Share(row, "respawn_time");
    _skillCooldown = Share(row, "skill_cooldown");
}
