#pragma once
// Fixed battle numbers of three one-row tables: how much a poison slows its victim, how much a
// bleed weakens its victim's attack, and what the tappable exploding map hazard does.
#include "data/items/BaseItemData.h"
#include "data/table/DataRow.h"

class PoisonAffectStatData : public BaseItemData {
public:
    float reduceMoveSpeedPercent = 0;    // "reduce_movespeed_percent" / 100
    float reduceAttackSpeedPercent = 0;  // "reduce_attackspeed_percent" / 100

    PoisonAffectStatData() = default;
    explicit PoisonAffectStatData(const DataRow& row) { ParseData(row); }
    void ParseData(const DataRow& row) override;
    float ReduceMoveSpeedPercent() const { return reduceMoveSpeedPercent; }
    float ReduceAttackSpeedPercent() const { return reduceAttackSpeedPercent; }
};

class BleedAffectStatData : public BaseItemData {
public:
    float reduceAttackPercent = 0;  // "reduce_attack_percent" / 100

    BleedAffectStatData() = default;
    explicit BleedAffectStatData(const DataRow& row) { ParseData(row); }
    void ParseData(const DataRow& row) override;
    float ReduceAttackPercent() const { return reduceAttackPercent; }
};

class PinealExplodeData : public BaseItemData {
public:
    float Damage = 0;
    float StunTime = 0;
    float Region = 0;
    float Cooldown = 0;

    PinealExplodeData() = default;
    explicit PinealExplodeData(const DataRow& row) { ParseData(row); }
    void ParseData(const DataRow& row) override;
    int DamageType() const { return damageType; }

private:
    int damageType = 0;
};
