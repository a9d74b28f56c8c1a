#pragma once
// One row of a battle item's power-up tree: "type" says which upgrade of the tree the row is,
// "value" its amount; some items carry one or three extra values.
#include "data/items/BaseItemData.h"

class PowerUpUpgradeData : public BaseItemData {
public:
    int type = 0;
    float value = 0;
    // "type" is required (a row without it is logged and keeps 0); "value" is optional.
    void ParseData(const DataRow& row) override;
};

class MeteorUpgradeData : public PowerUpUpgradeData {
public:
    float burn_percent = 0;
    void ParseData(const DataRow& row) override;
};
class FrozenUpgradeData : public PowerUpUpgradeData {};
class HealingUpgradeData : public PowerUpUpgradeData {};
class RorozUpgradeData : public PowerUpUpgradeData {
public:
    float increase_armor_resistance = 0, increase_attack_speed = 0, stun_duration = 0;
    void ParseData(const DataRow& row) override;
};
class LandMineUpgradeData : public PowerUpUpgradeData {
public:
    float instant_kill = 0;
    void ParseData(const DataRow& row) override;
};
