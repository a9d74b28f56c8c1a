#pragma once
// EnemyElora: a boss in two forms on the ranged-enemy base. She spawns in her first form with half
// of her stats, shooting magic balls and striking in melee, with her first-form skills (capture,
// heal). Killed in that form she falls for 3.917 s and rises on the spot in her second form with
// her full stats, another look and other sounds, no ranged attack, and her second-form skills
// (ropes, tentacle rings). Only the second fall counts as her death.
#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseRangedEnemy.h"

class EnemyElora : public WithTemplateFields<EnemyElora, BaseRangedEnemy> {
public:
    enum class EloraFormType : int { FORM0 = 0, FORM1 = 1 };
    static constexpr float REDUCE_DATA_PERCENT = 0.5f, TIME_DELAY_DEALDAMAGE = 0.333f, TIME_DEAD_FORM0 = 3.917f;
    static constexpr float TIME_PUSH_DEAD = 5.0f;
    static constexpr int MAGIC_BALL_BULLET = 59, INVOKE_METHOD_BULLET = 60;
    static constexpr float TIME_MELEE_SLASH = 0.667f;  // the slash bullet's life

    EnemySounds _form2AtkSounds, _form2SkillSounds, _form2DeadSounds;
    float minDamagePrevious = 0, maxDamagePrevious = 0, maxHealthPrevious = 0;
    std::string _animationForm0, _animationForm1;
    EloraFormType FormType = EloraFormType::FORM0;

    auto TemplateFields() {
        return std::forward_as_tuple("form2AtkSounds", _form2AtkSounds, "form2SkillSounds", _form2SkillSounds,
                                     "form2DeadSounds", _form2DeadSounds, "animationForm0", _animationForm0,
                                     "animationForm1", _animationForm1);
    }
    void Awake() override;
    void OnDisable() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void ShowHealthBar() override;
    void SetDirection(engine::Vec3 d) override;
    void UpdateManually() override;
    bool GetChallenged(BaseUnit* challenger) override;
    void ReadyToAttack() override { readyToAttack = true; }
    engine::Vec3 GetFirePoint() const override;
    engine::Vec3 PositionMeleeAttackEffect() const;
    void AttackRange() override;
    void StartAttack();
    bool CheckCancelSkill() const { return CheckStopSkill(); }
    void SetDataTransform();
    void SetAnimationRuneTime();
    void UpdateDeadTransform();
    void SetForm(EloraFormType type) { FormType = type; }
    void PlayAttackSound() override;
    void PlayDieSound() override;
    void PlaySkillSound(int index) override;
    void StopLife() override;
    bool IsFalling() const { return FormType == EloraFormType::FORM0 && AIState == AI_STATE::DIE; }

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;

private:
    void CancelRise();
};
