#pragma once
// Grando summoning on deaths: with a chance per qualifying death, a summoning mark shows where the
// unit fell and, 2.4 s after the death, a grando (enemy 26, 27 or 28) comes out there with its
// boss's wave scaling and walks on along a random lane of the boss's gate. King Julius's skill 5
// answers the units he kills himself (never Roroz nor a fire golem minion); the Narazal Mother's
// skill 2 the dead units that leave her circle and can give a soul. A summoning whose boss dies (or whose battle ends) in the meantime does not happen.
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/enemies/BaseSkillEnemy.h"
#include "engine/core/Routine.h"

class RangeUnit;

// What the summoning asks of its boss: whether summoning is open now.
class IGrandoSummoner {
public:
    virtual ~IGrandoSummoner() = default;
    virtual bool IsSummonGrandoReady() const = 0;
};

class GrandoSummonSkill : public Skill::BaseSkillEnemy {
public:
    static inline const std::vector<int> grandoIds{26, 27, 28};
    static constexpr float TIME_DELAY_SUMMON = 2.0f;
    static constexpr float TIME_DELAY_EFFECT_SUMMON = 0.4f;
    static constexpr int SUMMON_GRANDO_EFFECT_ID = 131;
    float ratio = 0;

    std::vector<Skill::RecordField> RecordFields() override;
    bool CheckCondition() override;
    void OnOwnerStop() override;
    static int GetGrandoId();
    // Rolls the chance for a dead unit at its position and starts the summoning.
    void Summon(BaseUnit* unit);
    int Started() const { return started_; }

protected:
    engine::Routine IESummonGrando(engine::Vec3 position, unsigned life);
    int started_ = 0;
};

class EnemyKingJuliusSkill5 : public GrandoSummonSkill {
public:
    void SetData(const SkillData& record) override;
    void HandleOnKill(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                      BaseUnit* target);
    void HandleUnitOutRange(BaseUnit* unit, BaseUnit* killer);

private:
    engine::Ref<BaseEnemy> subscribed_;
};

class EnemyNarazalMotherSkill2 : public WithTemplateFields<EnemyNarazalMotherSkill2, GrandoSummonSkill> {
public:
    engine::Ref<RangeUnit> rangeUnit;
    float range = 0;
    std::string rangeName = "soul_range";  // the child that carries her circle (template "range")

    auto TemplateFields() { return std::forward_as_tuple("range", rangeName); }

    void SetData(const SkillData& record) override;
    void HandleUnitOutRange(BaseUnit* unit);
    RangeUnit* Range();
};
