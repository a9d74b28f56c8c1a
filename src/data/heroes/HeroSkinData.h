#pragma once
// One row of the hero skin table: which skin of which hero, and the stat bonuses it adds.
// Amounts are stored as written; shares are the table's percent / 100; the respawn value is
// negated and divided by 100 (a cell of 10 gives -0.1). A missing or empty cell gives 0.
#include "data/table/IParseData.h"

class HeroSkinData : public IParseData {
public:
    int id() const { return _id; }
    int heroId() const { return _heroId; }
    int skinId() const { return _skinId; }
    float health() const { return _health; }
    float damage() const { return _damage; }
    float armor() const { return _armor; }
    float magicResistance() const { return _magicResistance; }
    float attackSpeed() const { return _attackSpeed; }
    float range() const { return _range; }
    float critRate() const { return _critRate; }
    float critDamage() const { return _critDamage; }
    float healthRegen() const { return _healthRegen; }
    float lifeSteal() const { return _lifeSteal; }
    float movementSpeed() const { return _movementSpeed; }
    float respawnTime() const { return _respawnTime; }
    float skillCooldown() const { return _skillCooldown; }

    void ParseData(const DataRow& csvData) override;

private:
    int _id = 0, _heroId = 0, _skinId = 0;
    float _health = 0, _damage = 0, _armor = 0, _magicResistance = 0, _attackSpeed = 0, _range = 0, _critRate = 0,
          _critDamage = 0, _healthRegen = 0, _lifeSteal = 0, _movementSpeed = 0, _respawnTime = 0, _skillCooldown = 0;
};
