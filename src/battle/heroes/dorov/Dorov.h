#pragma once
// Dorov: a mage hero who strikes in melee at close range, throws magic balls at range and
// teleports instead of walking far. Her button skill is cast in charges from a casting stance
// that she keeps while the player picks targets. Her kill stacks of damage end with her life.
#include <memory>
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "battle/heroes/core/StackBar.h"
#include "data/skills/DorovSkillData.h"

class BaseEnemy;

namespace Unit {

// Dorov's way of moving: past `LimitMoveFast` (with 0, any move of some length) a move is a
// teleport, which her frame step lands at the destination in one frame; nearer points are walked.
class DorovMovementModule : public BaseHeroMovementModule {
public:
    // False when she cannot move; true while a teleport is under way; else true past the threshold.
    bool CheckCanMoveTeleport(engine::Vec3 position) const;
    void Move(engine::Vec3 position, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete) override;
    void MoveTeleport(engine::Vec3 position);
    void Step(float dt) override;
};

// Her skill lists are the framework's.
class DorovSkillModule : public BaseHeroSkillModule {};

} // namespace Unit

class Dorov : public BaseHero {
public:
    Dorov();
    Unit::DorovMovementModule& Movement() { return static_cast<Unit::DorovMovementModule&>(movementModule); }

    float _teleportTime = 0.9f;
    int myBulletId = 38;          // the magic ball of her ranged attack
    int attackEffectId = 84;      // her melee hit
    int teleportEffectId = 174;   // shown where a teleport starts and ends
    bool CheckUseAllSkillStack = false;
    bool isCanPlayVoice = true;
    engine::Vec3 _firePoint{0, 0.871f, 0};
    engine::Vec3 position;
    int teleports = 0;  // teleports made (for the record of a battle)

    // Besides the hero's: "teleportTime", "bullet", "attackEffect", "teleportEffect".
    void ReadFields(const nlohmann::json& fields) override;
    void Attack() override;
    void Init() override;
    void OnCancelCombat() override;
    void Move(engine::Vec3 position, bool isAI) override;
    void AttackRange() override;
    void Skill(engine::Vec3 position) override;
    void CancelSkill() override;
    void UseAllSkillStack() override;
    void SelectSkillHero() override;
    void CancelSelectSkillHero() override;
    bool CheckCanAutoSelectSkill() override;

    engine::Vec3 FirePoint() const { return _firePoint; }
    void ShowTeleportEffect(engine::Vec3 at, bool isFirst, bool isFlip);
    void PlaySkillVoiceSound();
    void StartInvokeIECanPlayVoice();
    void CancelInvokeIECanPlayVoice();
    void IECanPlayVoice() { isCanPlayVoice = true; }
    bool InStance() const { return animationModule.InfoIsTag("skill0") || stance_; }
    void EndStance();

private:
    void HandleOnFlyFinish() { OnHeroDealDamageAttack.Raise(); }
    void HandleOnStartMoveAnimationComplete();
    void HandleDorovMoveComplete(engine::Vec3 at);
    void HandleOnDorovMoveAnimationComplete();
    bool stance_ = false;  // in the casting stance (without an animator to tag it)
};

namespace Skill {

class DorovSkill0 : public Unit::HeroSkill<DorovSkillData0> {
public:
    int magicPrefab = 39;  // the big magic ball thrown at the point
    float flightTime = 0.7f;
    engine::Vec3 position;
    int balls = 0;  // balls launched

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill0"; }
    Unit::SkillButtonData GetSkillButtonData() const override;
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void ReadySkill0();
    float CalcualteDamage() const;
    void CheckUseAllStack();
    void OnDisable() override;
};

class DorovSkill1 : public Unit::HeroSkill<DorovSkillData1>, public Unit::IInitializable {
public:
    int _magicEffectId = 87;
    int _damageCircleId = 37;
    float releaseDelay = 0.3f;
    float _time = 0.5f;
    int _killStacks = 0;
    engine::Ref<Unit::UI::StackBar> _killStackBar;  // the kill stacks shown over her

    std::vector<Unit::TemplateField> Fields() override;
    void Awake() override;
    const char* ReadyMessage() const override { return "ReadySkill1"; }
    void OnReadyMessage() override;
    void Initialize() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill1();
    float CalculateDamage() const;
    void AddKillEffect();
    void StackKill();
    float GetBonusDamageByKill() const;
    void ChangeDamge(float change);
    void ResetAttackBonusByKill();
    void Update() override;
    void OnDisable() override;

private:
    void OnDealDamage(BaseUnit* enemy);
    void OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { ResetAttackBonusByKill(); }
    UnitHandle _enemy;
    float releaseIn_ = -1;
    float applied_ = 0;  // the damage bonus in force
};

// Every enemy she damages carries her mark (a pooled MagicMarkEffect) for the record's time; one
// that dies marked explodes, hurting the enemies around it.
class DorovSkill2 : public Unit::HeroSkill<DorovSkillData2> {
public:
    int markEffectPrefab = 187;  // the MagicMarkEffect template

    std::vector<Unit::TemplateField> Fields() override;
    void OnLevel(int level) override;
    std::vector<Unit::PoolTemplate> PoolTemplates() const override {
        return {{Unit::PoolTemplate::Kind::EFFECT, markEffectPrefab}};
    }
    // Whether `unit` carries a mark just now.
    static bool IsMarked(const BaseUnit* unit);

private:
    void HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
};

class DorovSkill3 : public Unit::HeroSkill<DorovSkillData3> {
public:
    int slowEffectId = 19;
    int poisonEffectId = 30;
    float ratio = 0;
    bool killEnemy = false;

    std::vector<Unit::TemplateField> Fields() override;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    float CalculateProbabilityIgnite() const;
    void Ignite(BaseUnit* enemy);
    void ExpireSkillEnemy() { killEnemy = false; }
    void OnDestroy() override;

private:
    void HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
};

} // namespace Skill

void RegisterDorovComponents();
