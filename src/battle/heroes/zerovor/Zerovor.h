#pragma once
// Zerovor: a hero who fights in melee with three blows and throws a spear at range. Every attack
// he begins adds a rage stack (a shorter attack interval, more life steal) up to a maximum; with
// the bar full his next attack moment becomes the rage: for a while he strikes with three other
// blows, may dodge melee and ranged hits, and dragoon souls rise to block the enemies near him.
// When the rage ends, or he dies or leaves the field, the stacks and their bonuses are taken back
// and the souls go.
#include <memory>
#include <vector>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroData.h"
#include "battle/heroes/core/HeroDetectRange.h"

class Soldier;
class ZerovorSkillData1;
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
    engine::Ref<BaseUnit> _targetRange;
    int _attackAnimIndex = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void InitHero(bool isFirst) override;
    void InitSkill() override;
    void HeroAttack() override;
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
    void SpearLands();
    engine::Ref<BaseUnit> spearTarget_;
    float spearDamage_ = 0;
    engine::Ref<Skill::ZerovorSkill1> skill1_;
};

namespace Skill {

class ZerovorSoul;

// The rage: stacks from begun attacks, then a rage with dodging and dragoon souls.
class ZerovorSkill1 : public Unit::BaseSkillHero, public Unit::IInitializable {
public:
    static constexpr float ANIMATION_TIME = 0.5f;
    std::shared_ptr<ZerovorSkillData1> _data;
    bool _isRage = false;
    int _skillEffectPfb = 140, _buffEffectPfb = -1;  // -1: no aura effect
    int dragoonSoulPfb = 121;  // the soul's skill object
    Unit::HeroDetectRange _range;
    engine::Ref<Unit::UI::StackBar> _rageBar;
    int _attackCount = 0;
    float _spdBonus = 0, _lifeStealBonus = 0, _rage = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void SetDataAllLevel(std::shared_ptr<ISkillData> record) override;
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
    void StopSouls();
    void RemoveImmune();
    std::vector<engine::Ref<ZerovorSoul>> souls_;
};

// One dragoon soul, pooled: it blocks an enemy for the rage's length and then goes.
class ZerovorSoul : public Unit::BaseSkillHero {
public:
    static constexpr int SOUL_ID = -112;
    std::string textData;  // the soul's stat table (template "textData")
    Unit::HeroData row;

    void ReadFields(const nlohmann::json& fields) override;
    void Summon(engine::Vec3 point, BaseEnemy* enemy, float lifeTime);
    void Stop() override;
    bool Standing() const { return standing_; }
    Soldier* Soul();

private:
    void Push();
    engine::Ref<Soldier> soul_;
    bool standing_ = false;
};

} // namespace Skill
