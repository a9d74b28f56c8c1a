#include "data/heroes/HeroSkinData.h"

#include "data/table/CSVReader.h"

namespace {
float Share(const DataRow& row, const char* key) {
    float v = 0;
    CSVReader::ParseFloatField(row, key, v);
    return v / 100.0f;
}
} // namespace

void HeroSkinData::ParseData(const DataRow& row) {
    CSVReader::ParseIntField(row, "id", _id);
    CSVReader::ParseIntField(row, "hero_id", _heroId);
    CSVReader::ParseIntField(row, "skin_id", _skinId);
    CSVReader::ParseFloatField(row, "health", _health);
    CSVReader::ParseFloatField(row, "damage", _damage);
    CSVReader::ParseFloatField(row, "armor", _armor);
    CSVReader::ParseFloatField(row, "magic_resistance", _magicResistance);
    _attackSpeed = Share(row, "attack_speed");
    _range = Share(row, "range");
    _critRate = Share(row, "crit_rate");
    _critDamage = Share(row, "crit_damage");
    CSVReader::ParseFloatField(row, "health_regen", _healthRegen);
    _lifeSteal = Share(row, "life_steal");
    _movementSpeed = Share(row, "movement_speed");
    _respawnTime = -Share(row, "respawn_time");
    _skillCooldown = Share(row, "skill_cooldown");
}
