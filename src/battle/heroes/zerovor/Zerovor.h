#pragma once
// Zerovor: a hero who fights in melee with three blows and throws a spear at range. Every attack
// he begins adds a rage stack (a shorter attack interval, more life steal) up to a maximum; with
// the bar full his next attack moment becomes the rage: for a while he strikes with three other
// blows, may dodge melee and ranged hits, and dragoon souls (troops of the purple barrack's kind)
// rise to block the enemies near him for the rage's time. When the rage ends, or he dies or
// leaves the field, the stacks and their bonuses are taken back; the souls go with him only when
// he leaves the field.
//
// His slam (the button skill), the avenge aura and the lightning spear are in ZerovorSkills.cpp.
#include <memory>
#include <vector>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "battle/heroes/core/HeroData.h"
#include "battle/heroes/core/HeroDetectRange.h"
#include "data/skills/ZerovorSkillData.h"

class Soldier;
class DragoonSoul;
class DynamicEffect;
namespace Unit::UI {
class StackBar;
}
namespace Skill {
class ZerovorSkill1;
}

class Zerovor : public BaseHero {
public:
    float RANGED_BULLET_FLY_DURATION = 0.5f;
    int spearBullet = 91;
    engine::Vec3 _firePoint{0.3f, 0.4f, 0};
    int _attackAnimIndex = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void InitHero(bool isFirst) override;
    void InitSkill() override;
    void StartMeleAttack() override;
    void StartRangeAttack() override;
    void AttackRange() override;
    void PlayAttackSound() override { soundModule.PlaySound(Unit::SoundType::ATTACK, _attackAnimIndex); }
    void OnHitEnemy(BaseUnit* unit);
    engine::Vec3 GetFirePoint() const;
    Skill::ZerovorSkill1* skill1();

protected:
    void HandleOnTakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

private:
    engine::Ref<Skill::ZerovorSkill1> skill1_;
};

namespace Skill {

// The rage: stacks from begun attacks, then a rage with dodging and dragoon souls.
class ZerovorSkill1 : public Unit::HeroSkill<ZerovorSkillData1, Unit::SkillRecordCopy::SHARED>,
    public Unit::IInitializable {
public:
    static constexpr float ANIMATION_TIME = 0.5f;
    bool _isRage = false;
    int _skillEffectPfb = 140, _buffEffectPfb = -1;  // -1: no aura effect
    static constexpr int PURPLE_BARRACK_ROW = 5;  // the barrack record the souls fight with
    int dragoonSoulPfb = 7;  // the soul's troop template
    Unit::HeroDetectRange _range;
    engine::Ref<Unit::UI::StackBar> _rageBar;
    int _attackCount = 0;
    float _spdBonus = 0, _lifeStealBonus = 0, _rage = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Initialize() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void Update() override;
    void OnDisable() override;

    bool IsRage() const { return _isRage; }
    bool CanDodge(float damage, AttackType attackType);
    void RageExits();
    void ResetRage();
    int LiveSouls() const;

private:
    void OnBeginAttack();
    void OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void UpdateStats();
    void TakeBackStats();
    void SummonDragoonSouls();
    void SummonDragoonSoul(BaseEnemy* enemy, int index);
    void StopSouls();
    void RemoveImmune();
    std::vector<engine::Ref<DragoonSoul>> souls_;
};

// Button skill: the slam. He slams the ground where he stands; after a short delay the area
// around him is struck and the survivors slowed; each kill shortens the running cooldown.
class ZerovorSkill0 : public Unit::HeroSkill<ZerovorSkillData0, Unit::SkillRecordCopy::SHARED> {
public:
    static constexpr float MIN_COOLDOWN = 0.2f;
    static constexpr float AREA_SCALE = 1.4f;  // the struck circle's radius per unit of region
    float _delaySkill = 0.8333333f;
    int _skillPfb = 88;          // the slam's area (a ZerovorSkill0Bullet template)
    float _animationClip = 1.0f;  // the slam clip's length, seconds

    void Awake() override;
    std::vector<Unit::TemplateField> Fields() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    Unit::SkillButtonData GetSkillButtonData() const override { return CooldownButton(mySkill && Level >= 0 ? mySkill->Cooldown() : 0); }
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    using Unit::BaseSkillHero::PlaySkill;
    void Update() override;
    void OnDisable() override;

    void ReadySkill0();
    void ReduceCooldown();
    float CooldownRemaining() const { return IsReady ? 0 : cooldownLeft_; }
    bool Slamming() const { return slamming_; }

private:
    void StopToSkill();
    float cooldownLeft_ = 0;
    bool slamming_ = false;
};

// The avenge aura: dragoons near him are shielded (troops also get longer-lasting souls), other
// heroes near him raise his damage, and every allied hero that dies arms a cast that gives him a
// pair of lasting extra-damage effects and the avenge aura; each revival takes a pair back.
class ZerovorSkill2 : public Unit::HeroSkill<ZerovorSkillData2, Unit::SkillRecordCopy::SHARED>,
    public Unit::IInitializable {
public:
    static constexpr float SCAN_INTERVAL = 0.1f;
    Unit::HeroDetectRange _detectRange;  // allies: dragoon troops, souls and other heroes
    int _immuneEffectPfb = 230, _extendExitsEffectPfb = 231, _damageBonusEffectPfb = 232;
    int _damageBaseOnTargetHpEachAttacksEffectPfb = 233, _damageBonusEachAttacksEffectPfb = 234;
    int _buffEffectPfb = 140, _auraEffectPfb = 235;
    float _animationClip = 1.0f;
    int _deathHeroes = 0;

    std::vector<Unit::TemplateField> Fields() override;
    void Start() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Initialize() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void Update() override;
    void OnDisable() override;

    bool CanCastSkill() const;
    void ListenOnHeroDeath();
    void AddBuffEffect(BaseUnit* unit);
    void RemoveBuffEffect(BaseUnit* unit);
    void RefreshHeroBuffEffect();
    void OnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void OnHeroRevive(BaseHero* hero);
    int AvengePairs() const;

private:
    void AddHeroBuffEffect();
    void AddEffectBonusDamageEachAttacks();
    void OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void OnEffectAdded(DynamicEffect* effect);
    void OnEffectRemoved(BaseUnit* unit, DynamicEffect* effect);
    void TakeBackEverything();
    void StopListening();
    std::vector<BaseUnit*> Allies() const;
    std::vector<engine::Ref<BaseHero>> listened_;
    float scanIn_ = 0;
    bool refreshing_ = false, started_ = false, listening_ = false;
};

// The lightning spear: at an attack moment, with a chance growing with his attack range (or for
// sure after the last spear killed its target), he throws it at an enemy attacking him or at his
// own target.
class ZerovorSkill3 : public Unit::HeroSkill<ZerovorSkillData3, Unit::SkillRecordCopy::SHARED>,
    public Unit::IInitializable {
public:
    int _skillBulletPfb = 89, _shootEffect = 139;
    float _skillAnimationSkill = 0.8f;  // the throw clip's length
    float _throwAt = 0.35f;             // the clip's throw moment
    engine::Vec3 _skilPoint{0.3f, 0.45f, 0};
    float _lightingSpearSpeed = 12;
    std::string _impactAudioClip = "heroes/zerovor_skill3";
    engine::Ref<BaseUnit> _skillTarget;
    engine::Vec3 _targetPoint;
    float _flyTime = 0;
    bool _canSkill = false;
    int spearsHit = 0;  // spears that struck their target (for the battle report and tests)

    void Awake() override;
    void ReadFields(const nlohmann::json& fields) override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Initialize() override;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void OnDisable() override;

    bool CanSkill();
    float Chance() const;
    BaseUnit* FindTarget();
    void ThrowSpear();
    void OnDealDamage();
    void OnKillTarget() { _canSkill = true; }
    engine::Vec3 GetFirePoint() const;

private:
    bool throwPending_ = false;
};

} // namespace Skill
