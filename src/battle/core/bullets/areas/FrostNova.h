#pragma once
// Status areas: circles that put a status on the units their trigger reports. The frost nova
// freezes (and, as the battle item, lowers the armour and resistance of the enemies it caught in
// its first 0.1 s and poisons them); the roar
// enrages; the smash throws non-flying, non-immortal units out of the battle.
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BaseBullet.h"
#include "engine/physics/Collider2D.h"

class FrostNova : public WithTemplateFields<FrostNova, BaseBullet>, public engine::TriggerHandler2D {
public:
    int myEffect = 4;  // freeze effect template id
    float slowTime = 2;
    bool isUltiDado = false;
    int poisonEffectPrefab = -1;
    int redureAmorResistancePrefab = -1;  // the armour-cut bullet's template id
    float reduceArmor = 0, reduceResistance = 0, damagePerSec = 0;
    std::vector<UnitHandle> victims;

    auto TemplateFields() {
        return std::forward_as_tuple("myEffect", myEffect, "slowTime", slowTime,
                                     "poisonEffectPrefab", poisonEffectPrefab,
                                     "redureAmorResistancePrefab", redureAmorResistancePrefab);
    }
    void PoolReset() override;
    // The frozen flower's and hero's nova: the firer's slowTime, no lowering, no poison.
    void Init();
    // The battle item's nova.
    void Init(float slowTime, float reduceArmor, float reduceResistance, float damagePerSec, bool isUltiDado);
    void Fade();
    void PushBullet();
    void PushBulletToPool() override { PushBullet(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Start();
};

class BuffDamage : public WithTemplateFields<BuffDamage, BaseBullet>, public engine::TriggerHandler2D {
public:
    int buffEffect = 26;
    float damagePercent = 0, speedPercent = 0, buffTime = 0;
    auto TemplateFields() { return std::forward_as_tuple("buffEffect", buffEffect); }
    void Init(float radius, float damagePercent, float speedPercent, float time);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class BlowUp : public BaseBullet, public engine::TriggerHandler2D {
public:
    int direction = 1;
    void Init(int direction, float radius);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
