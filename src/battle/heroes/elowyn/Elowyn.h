#pragma once
// Elowyn: a hero who fights in melee and throws knives when enemies are farther off. Her button
// skill turns her into her shadow form for a while (debuffs cleansed and refused, less damage
// taken, kills raise her health) and throws shadow blades in a star around her. Her attacks and
// dodges charge a burst that marks the enemies around her; a hit in melee may arm a quick step
// that dodges the next hit with a counter strike; marked enemies that die give her kill stacks
// of attack speed and critical chance until she dies.
//
// Everything a skill adds to her (the damage-taken change, the health from kills in shadow form,
// the stacks' attack speed and crit) is taken back when it ends, when she dies or leaves the field.
#include <functional>
#include <memory>
#include <vector>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "data/skills/ElowynSkillData.h"

class BaseBullet;

namespace Unit::UI {
class StackBar;
}
namespace Skill {
class ElowynSkill2;
}

class Elowyn : public BaseHero {
public:
    enum class ElowynStateType : int { NORMAL = 0, SHADOW = 1 };
    // Run before a hit lands; the last subscriber's answer is the result.
    using CanIgnorDamage = std::function<bool(float damage, AttackType attackType)>;

    static constexpr float KNIFE_FLY_TIME = 0.4f;
    static constexpr int KNIFE_BULLET = 69;
    engine::Vec3 _firePoint{0.25f, 0.35f, 0};
    std::vector<CanIgnorDamage> onTakeMeleDamage;
    ElowynStateType elowynStateType = ElowynStateType::NORMAL;
    // The two controllers of her looks (template "animators"); the skin's first one when empty.
    std::vector<std::string> animators;

    void ReadFields(const nlohmann::json& fields) override;
    void Init() override;
    void InitHero(bool isFirst) override;
    void StartRangeAttack() override;
    void AttackRange() override;
    void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
    void SetAnimator(const std::vector<std::string>& controllers, const std::string& aura) override;

    void SetAnimator(ElowynStateType type);
    std::string GetAnimator(ElowynStateType type) const;
    void SetElowynState(ElowynStateType type) { elowynStateType = type; }
    ElowynStateType GetElowynStateType() const { return elowynStateType; }
    void HandleOnFlyFinish(BaseUnit* unit);
    engine::Vec3 FirePosition() const;
    Skill::ElowynSkill2* skill2();

private:
    engine::Ref<Skill::ElowynSkill2> skill2_;
};

namespace Skill {

// Button skill: the shadow strike.
class ElowynSkill0 : public Unit::HeroSkill<ElowynSkillData0, Unit::SkillRecordCopy::SHARED> {
public:
    static constexpr float TIME_DEFAY_CAST_SKILL = 0.25f;
    static constexpr float TIME_CAST_SHADOW = 0.2f;
    static constexpr float RANDOM_SMOKE_POINT_OFFSET = 0.2f;
    static constexpr float BLADE_REACH = 3.0f;
    static constexpr int SHADOW_BLADE = 70;  // the blade's bullet id
    int NUMBER_SMOKE_EFFECT = 10;
    float SHADOW_SPEED = 12;
    float TIME_SHADOW_FADE = 0.3f;
    // Blade sprites: sideways, downwards, upwards.
    std::vector<std::string> Sprites{"Bullets/bullet_70", "Bullets/bullet_70", "Bullets/bullet_70"};
    engine::Vec3 effectPoint;
    std::vector<engine::Ref<BaseUnit>> targets;
    float reduceDamagePercent = 0;
    float healthGained = 0;  // maximum health added by kills in the shadow form

    void ReadFields(const nlohmann::json& fields) override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    Unit::SkillButtonData GetSkillButtonData() const override { return CooldownButton(mySkill && Level >= 0 ? mySkill->cooldown() : 0); }
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    using Unit::BaseSkillHero::PlaySkill;
    void Update() override;
    void OnDisable() override;

    void AntiDebuff(float time);
    void InvokeExpireAntiDebuff();
    void AddReduceDamagePercent(float percent);
    void ChangeHp(float value);
    void HandleCollision(BaseUnit* unit);
    std::vector<engine::Vec3> GetPointsShadow() const;
    const std::string& GetSprite(engine::Vec3 direction) const;
    std::vector<Unit::PoolTemplate> PoolTemplates() const override {
        return {{Unit::PoolTemplate::Kind::BULLET, SHADOW_BLADE}, {Unit::PoolTemplate::Kind::EFFECT, 137}, {Unit::PoolTemplate::Kind::EFFECT, 139}};
    }
    void HandleFlyFinish(BaseBullet* bullet);
    bool InShadow() const { return shadowOn_; }
    bool BladesFlying() const;

private:
    enum class Cast { NONE, SMOKE, SHADOW };
    void HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void HandleOnNewEffectAdd(DynamicEffect* effect);
    void Smoke();
    void ThrowBlades();
    void TakeBackHealth();
    Cast cast_ = Cast::NONE;
    float castWait_ = 0;
    bool shadowOn_ = false, expiring_ = false;
    std::vector<engine::Ref<BaseBullet>> blades_;  // the blades thrown by the last cast
};

// Automatic: the mark burst, after enough begun attacks and quick steps.
class ElowynSkill1 : public Unit::HeroSkill<ElowynSkillData1, Unit::SkillRecordCopy::SHARED> {
public:
    static constexpr float BURST_TIME = 0.2f;
    std::function<void(BaseUnit*)> OnKillByMark;
    int numberStack = 0;

    void Awake() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void Update() override;
    void EventReadySkill1();
    void HandleMarkExpire(BaseUnit* unit);

private:
    void HandleOnHeroBeginAttack() { ++numberStack; }
    void HandleInRangeCollider(BaseUnit* target);
    float burstLeft_ = 0;
    engine::Vec3 burstAt_;
    std::vector<engine::Ref<BaseUnit>> reached_, toStrike_;
};

// Automatic: the quick step, armed by a melee hit, dodging the next one with a counter strike.
class ElowynSkill2 : public Unit::HeroSkill<ElowynSkillData2, Unit::SkillRecordCopy::SHARED> {
public:
    float ANIMATION_DURATION = 1;
    engine::Vec3 _effectPoint{0.3f, 0.3f, 0};
    engine::Ref<BaseUnit> _targetSkill;

    void Awake() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void OnDisable() override;

    bool CanIgnorDamage(float damage, AttackType attackType) const;
    bool OnTakeDamage(float damage, AttackType attackType);
    bool CanQuickStep();
    void OnSkill2Hit();
    void OnSkill2Done();
    float CalculateDamage();
    bool Stepping() const { return stepping_; }

private:
    Elowyn* Hero() const { return dynamic_cast<Elowyn*>(myHero); }
    ElowynSkill1* skill1() const;
    void IgnorDebuff(DynamicEffect* effect);
    bool subscribed_ = false, stepping_ = false;
};

// Kill stacks of attack speed and critical chance from marked enemies that die.
class ElowynSkill3 : public Unit::HeroSkill<ElowynSkillData3, Unit::SkillRecordCopy::SHARED>,
    public Unit::IInitializable {
public:
    engine::Ref<Unit::UI::StackBar> _killStackBar;
    float _numberStack = 0;
    float bonusAttackSpeed = 0;
    int bonusCritChance = 0;

    void Awake() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Initialize() override;
    void OnDisable() override;
    void StackKill();

private:
    ElowynSkill1* skill1() const;
    void OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void LoseStacks();
    void RefundAttackSpeed();
    void RefundCritChance();
};

} // namespace Skill
