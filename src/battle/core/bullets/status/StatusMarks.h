#pragma once
// Two status effects that bullets and skills put on enemies: a stacking armour and resistance
// reduction, and a mark that explodes into a damage circle when the unit dies while marked.
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/units/UnitTypes.h"
#include "data/table/DataTypes.h"
#include "engine/core/Handle.h"

// Armor and resistance minus `armorReduce` per stack. A stackable template keeps one effect per
// unit: later ones of the same id add a stack (up to `maxStack`) instead, without renewing the
// live time; expiry gives back exactly what the stacks took.
class ArmorReduceEffect : public DynamicEffect {
public:
    float armorReduce = 0;
    int maxStack = 1;
    int stack = 0;

    void PoolReset() override;
    using DynamicEffect::Init;
    void Init(BaseUnit* target, float armorReduce, int maxStack);
    void AddStack();
    void Expire() override;
    void HandleOnNewEffectAdded(DynamicEffect* e) override;

private:
    engine::Ref<BaseUnit> applied_;  // the unit the stacks were taken from
};

// A hero's mark: when the marked unit dies within the mark's time, a damage circle of `region`
// goes off at it 0.18 s later. A mark that lives out its time on a living unit does nothing.
class MagicMarkEffect : public WithTemplateFields<MagicMarkEffect, DynamicEffect> {
public:
    int damageEffect = 37;  // the DamageCircle template id
    float damage = 0, region = 0, time = 0, timeExplode = 0;
    DamageType damageType = DamageType::MAGIC;
    AttackType attackType = AttackType::AOE;
    engine::Ref<BaseUnit> shooter;
    double timePrevious = 0;
    std::vector<std::string> explodeSound;

    auto TemplateFields() { return std::forward_as_tuple("damageEffect", damageEffect, "explodeSound", explodeSound); }
    void PoolReset() override;
    void SetData(float damage, float region, float time, float timeExplode, DamageType damageType,
                 AttackType attackType, BaseUnit* shooter, BaseUnit* enemy);
    void Init() override;
    using DynamicEffect::Init;
    void UpdateManually() override;
    void Expire() override;
};
