#pragma once
// Vuravodo: a ranged hero who shoots magic balls and flies, instead of walking, to far points.
// His button skill lays a magic area whose hits shorten its cooldown; skill 1 keeps his attack
// (from magic resistance) and crit chance (from ranged attack) bonuses up to date; skill 2 cheats
// death once per cooldown; skill 3 is armed by chance at attack starts and replaces an attack by
// a blast worth a ranged hit plus a share of the target's maximum health.
#include <memory>
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "data/skills/VuravodoSkillData.h"

namespace Unit {

// Vuravodo's way of moving: a move past `LimitMoveFast` is a flight (never with a threshold of 0),
// covered as the base module covers a walk; the module marks each move's mode.
class VuravodoMovementModule : public BaseHeroMovementModule {
public:
    bool CheckCanMoveFly(engine::Vec3 position) const;
    void Move(engine::Vec3 position, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete) override;
};

} // namespace Unit

class Vuravodo : public BaseHero {
public:
    Vuravodo();
    Unit::VuravodoMovementModule& Movement() { return static_cast<Unit::VuravodoMovementModule&>(movementModule); }

    engine::Vec3 position;
    float moveSpeedCurrent = 0;
    int bulletId = 54;
    int shootEffectId = 107;
    int attackEffectId = 140;
    engine::Vec3 leftFirePoint{-0.2f, 0.7f, 0}, rightFirePoint{0.2f, 0.7f, 0};
    int flights = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Init() override;
    void AttackRange() override;
    void Attack() override;
    void Move(engine::Vec3 position, bool isAI) override;
    void CancelSkill() override;
    engine::Vec3 FirePoint() const;

protected:
    void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

private:
    void HandleOnFlyFinish() { OnHeroDealDamageAttack.Raise(); }
    void StartMoving();
    void HandleOnVuravodoMoveComplete(engine::Vec3 at);
};

namespace Skill {

class VuravodoSkill0 : public Unit::CooldownHeroSkill<VuravodoSkillData0> {
public:
    static constexpr float TIME_DELAY = 0;  // the area's own start delay
    float _delayAnim = 0.3f;
    int _skillPfb = 51;  // the magic area (a VuravodoSkill0Bullet template)
    engine::Vec3 position;
    int hitsReported = 0;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill0"; }
    void OnLevel(int level) override;
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void ReadySkill0();
    void HandleOnDealDamage(int hits);
    float RemainingCooldown() const { return IsReady ? 0 : remaining_; }
    void Update() override;
    void OnDisable() override;

private:
    float readyIn_ = -1, immuneIn_ = -1;
    float remaining_ = 0;
};

class VuravodoSkill1 : public Unit::HeroSkill<VuravodoSkillData1>, public Unit::IInitializable {
public:

    void OnRecord() override;
    void Initialize() override;
    void BonusStats();
    bool CheckStatChanged(float resistanceOld, float attackDamageOld) const;
    void Update() override;
    void OnDisable() override { running_ = false; }

private:
    std::shared_ptr<VuravodoSkillData1> first_;
    bool running_ = false;
    float timer_ = 0, resistanceOld_ = 0, attackOld_ = 0;
};

class VuravodoSkill2 : public Unit::HeroSkill<VuravodoSkillData2> {
public:
    int immortalEffectId = 109;
    bool _active = false;
    float _atkBonus = 0;
    int saves = 0;

    void OnLevel(int level) override;
    void PlaySkill() override;
    void EndEffect();
    void Update() override;
    void OnDisable() override;

private:
    void Immortal();
    void RefundAtk();
    void OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { IsReady = Level >= 0; }
    float endIn_ = -1;
};

class VuravodoSkill3 : public Unit::HeroSkill<VuravodoSkillData3> {
public:
    static constexpr float TIME_DELAY_DEALDAMAGE = 0.5f;
    float releaseDelay = 0.3f;
    int effectId = 108;
    float damage = 0, health = 0;
    engine::Vec3 position;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill3"; }
    void OnReadyMessage() override;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill3();
    void Update() override;
    void OnDisable() override { releaseIn_ = dealIn_ = -1; }

private:
    void HandleOnHeroBeginAttack();
    float releaseIn_ = -1, dealIn_ = -1;
    float dealDamage_ = 0;
    engine::Vec3 dealAt_;
};

} // namespace Skill

void RegisterVuravodoComponents();
