#pragma once
// BaseSkillEnemy: one skill of an enemy or boss, a component on the enemy's object beside the
// enemy unit. The enemy gathers its skills when its object is made, hands each its record of the
// battle's difficulty and, whenever it is ready to strike, plays the first ready ACTIVE skill
// whose condition holds. A skill's cooldown runs on the delayed-call scheduler with the skill as
// owner (scaled battle time); its end-of-skill wait is a routine of the skill that hands the enemy
// back to its own behaviour when the skill's animation is over.
//
// Skills never outlive their enemy's life: `OnOwnerStop()` (death, gate, pool) cancels the
// cooldown, the end wait and whatever the concrete skill keeps running.
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/units/BaseUnitData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

class BaseEnemy;

// The steps a skill that keeps columns of its record declares for itself: the columns, what a
// new record sets up, when the skill may play and what playing does.
#define GW_ENEMY_SKILL_STEPS                                                                       \
    std::vector<Skill::RecordField> RecordFields() override;                                       \
    void OnRecord() override;                                                                      \
    bool CheckCondition() override;                                                                \
    void PlaySkill() override

namespace Skill {

enum class SKILL_TYPE : int { ACTIVE = 0, PASSIVE = 1 };

// Typed reads of an enemy skill record (the columns of the skill tables). `Ratio*` turn the
// table's percents into fractions; the plain fields keep the table's number.
struct SkillValues {
    static float Get(const SkillData& d, const char* column);
    static float Cooldown(const SkillData& d) { return Get(d, "cooldown"); }
    static float Value(const SkillData& d) { return Get(d, "value"); }
    static float Value1(const SkillData& d) { return Get(d, "value1"); }
    static float Value2(const SkillData& d) { return Get(d, "value2"); }
    static float MaxValue(const SkillData& d) { return Get(d, "max_value"); }
    static float Range(const SkillData& d) { return Get(d, "range"); }
    static float Time(const SkillData& d) { return Get(d, "time"); }
    static float Time1(const SkillData& d) { return Get(d, "time1"); }
    static float Region(const SkillData& d) { return Get(d, "region"); }
    static float Region1(const SkillData& d) { return Get(d, "region1"); }
    static float Stack(const SkillData& d) { return Get(d, "stack"); }
    static float Ratio(const SkillData& d) { return Get(d, "ratio") * 0.01f; }
    static float Ratio1(const SkillData& d) { return Get(d, "ratio1") * 0.01f; }
    static float Ratio2(const SkillData& d) { return Get(d, "ratio2") * 0.01f; }
    static DamageType GetDamageType(const SkillData& d, const char* column = "damage_type");
};

// One column of a skill's record that the skill keeps in a member, read at every record: a
// number as the table holds it (with `percent`, as a fraction), a whole number (cut toward zero)
// or a damage type (an unknown one reads as PHYSICS).
struct RecordField {
    const char* column;
    std::variant<float*, int*, DamageType*> into;
    bool percent = false;
};

class BaseSkillEnemy : public engine::Component {
public:
    engine::Ref<BaseEnemy> enemy;
    bool isReady = false;
    SKILL_TYPE skillType = SKILL_TYPE::ACTIVE;
    SkillData data;
    int order = 0;

    int Order() const { return order; }
    const SkillData& GetData() const { return data; }
    float Cooldown() const { return SkillValues::Cooldown(data); }

    void ReadFields(const nlohmann::json& fields) override;

    // Keeps the record, makes the skill ready, reads the skill's RecordFields() and calls
    // OnRecord().
    virtual void SetData(const SkillData& record);
    // Ready, and the owner may use skills now (not silenced, stunned or dead, able to attack).
    virtual bool CheckCondition();
    // The base starts the cooldown only.
    virtual void PlaySkill();
    // The owner's life ends (death, gate, pool): cooldowns, waits and running effects stop.
    virtual void OnOwnerStop();

    void StartCooldown();
    void StartCooldown(float cooldown);
    void SetReady();
    void SetReady(bool ready);
    // Stops a running end-of-skill wait and starts a new one.
    void StartEndSkillCoroutine(float timeOut);
    bool IsEndSkillRunning() const { return coroutineSkill.IsRunning(); }

protected:
    // The columns the skill keeps in members, and what it does with a new record once they are read.
    virtual std::vector<RecordField> RecordFields() { return {}; }
    virtual void OnRecord() {}
    engine::Routine IEEndSkill(float timeOut);
    engine::RoutineHandle coroutineSkill;
};

}  // namespace Skill
