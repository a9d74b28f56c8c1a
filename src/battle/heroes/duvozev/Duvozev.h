#pragma once
// Duvozev: a hero with two forms. As a human he fights in melee and, at range, throws an axe that
// flies out and comes back, striking every enemy it passes. His button skill turns him into a
// wolfman (three melee blows, the third a bite, no ranged attack) and back: the change takes a
// moment in which hits pass him by and debuffs are refused; becoming a wolfman grants a frenzy
// of damage, attack speed and move speed with extra damage from the target's health, then a
// smaller part of it while he stays a wolfman, and he rushes at the enemy he last threw at.
// Wolf cubs keep beside him (DuvozevSkill2); a kill by him or a cub arms a wide slash
// (DuvozevSkill1), a cub's death a stunning howl that raises the pack's crits and life steal
// (DuvozevSkill3).
//
// Nothing outlives him: his death or his leaving the field ends the transformation and every
// bonus it gave (taken back exactly as added), ends the howl, and takes his cubs with him.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/effects/DynamicEffect.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "battle/heroes/core/HeroData.h"
#include "battle/towers/RallyModules.h"
#include "data/skills/DuvozevSkillData.h"

class WolfcubHero;

namespace Unit {
// Indexes his two animator controllers and the per-form arrays of his skills.
enum class DuvozevState : int { HUMAN = 0, WOLFMAN = 1 };
// The entry of a per-form list for `form`, never below 0: the last entry when the list is short,
// `whenEmpty` when it has none.
inline float PerForm(const std::vector<float>& values, DuvozevState form, float whenEmpty) {
    size_t i = size_t(form);
    if (i < values.size()) return std::max(0.0f, values[i]);
    return values.empty() ? whenEmpty : std::max(0.0f, values.back());
}
} // namespace Unit

namespace Skill {
class DuvozevSkill0;
class DuvozevSkill1;
class DuvozevSkill2;
class DuvozevSkill3;
} // namespace Skill

class Duvozev : public BaseHero {
public:
    using DuvozevState = Unit::DuvozevState;

    float AXE_FLY_TIME = 0.4f;         // the axe's whole flight, out and back
    float AXE_REGION = 0.84f;          // scale of its hit circle
    float ROTATION_SPEED = 2000;       // its spin, degrees a second
    float AXE_DISTANCE_TARGET = 5;     // from the hand to the axe's turning point
    int axeBullet = 92;                // the boomerang bullet template
    int hitEffect = 5, clawEffect = 158, biteEffect = 159;
    engine::Ref<BaseUnit> _lastRangedTarget;
    DuvozevState _state = DuvozevState::HUMAN;
    std::vector<Unit::HeroSound> _humanVoice, _wereWolfVoice;
    Unit::HeroSound _humanDie, _wereWolfDie, _humanAttack, _wereWolfAttack, _wereWolfBite;
    std::vector<std::string> _axeImpacts;
    float rangeTemp = 0;  // the human attack range kept while he is a wolfman
    // His two animator controllers (human, wolfman), from the skin.
    std::vector<std::string> animators;
    bool IsRun = false;  // while set, "move0" plays "run"
    int axesThrown = 0;

    // Besides the hero's: "AXE_FLY_TIME", "AXE_REGION", "ROTATION_SPEED", "AXE_DISTANCE_TARGET",
    // "axeBullet", "wereWolfVoice" [...], "wereWolfDie", "wereWolfAttack", "wereWolfBite" {...},
    // "axeImpacts" [...]. The human sounds are the template's "sounds". The hand is the child
    // "firePoint".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDisable() override;

    void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
    void SetFlip(bool isFlip) override;
    void InitSkill() override;
    void InitHero(bool isFirst) override;
    void SetTriggerAnim(const std::string& id) override;
    void ResetTriggerAnim(const std::string& id) override;
    void StartMeleAttack() override;
    void StartRangeAttack() override;
    void AttackRange() override;
    void SetAnimator(const std::vector<std::string>& controllers, const std::string& aura) override;

    DuvozevState GetHeroForm() const { return _state; }
    void SetState(DuvozevState form);
    // Flips the form (the transformation's end).
    void Transform();
    bool IsReadyToAttack() const { return attackModule.ReadyToAttack; }
    void Claw();
    void Bite();
    void ThrowAxe();
    void OnHitEnemy(BaseUnit* unit);
    void ShowHitEffect(BaseUnit* unit);
    void ShowClawEffect(engine::Vec3 position);
    void ShowBiteEffect(engine::Vec3 position);
    void CheckAttackRangedTarget();
    void UpdateSound();
    std::string GetAnimator(DuvozevState form) const;
    const std::vector<Unit::HeroSound>& GetHeroVoices(DuvozevState form) const {
        return form == DuvozevState::WOLFMAN ? _wereWolfVoice : _humanVoice;
    }
    const Unit::HeroSound& GetAttackSounds(DuvozevState form) const {
        return form == DuvozevState::WOLFMAN ? _wereWolfAttack : _humanAttack;
    }
    const Unit::HeroSound& GetDieSounds(DuvozevState form) const {
        return form == DuvozevState::WOLFMAN ? _wereWolfDie : _humanDie;
    }
    engine::Object* FirePoint() const;

    Skill::DuvozevSkill0* Skill0();
    Skill::DuvozevSkill2* Skill2();

private:
    engine::Ref<Skill::DuvozevSkill0> skill0_;
    engine::Ref<Skill::DuvozevSkill2> skill2_;
};

// A wolf cub of Duvozev's pack: a hero-shaped summon with the stat row of its skill, that poisons
// what it bites, never revives, and goes back to its skill's pool two seconds after it dies.
class WolfcubHero : public BaseHero {
public:
    static constexpr float SUMMON_ANIMATION_TIME = 1.0f;
    static constexpr float PUSH_TIME = 2.0f;
    int poisonEffect = 21;
    float _poisonDamagePerSecon = 0;
    float _poisonRatio = 0;
    float _poisonTime = 0;
    Unit::HeroData _data;
    engine::Vec3 _rallyPoint;
    int _index = 0;
    MulticastEvent<WolfcubHero*> onDeath;
    CombatEvent onKill;
    int poisonRolls = 0;  // poison rolls made (each normal melee hit on a standing target)

    void ReadFields(const nlohmann::json& fields) override;
    void OnDisable() override;
    const std::string& MyName() const override;
    void SetMyName(const std::string& name) override { myName = name; }
    std::string GetUnitTagKey() const override { return "hero/wolfcub_tag"; }
    bool IsRealHero() const override { return false; }

    using BaseHero::Init;
    void Init(const Unit::HeroData& data, float poisonDamagePerSecon, float poisonRatio, float poisonTime,
              engine::Vec3 rallyPoint, int index);
    void Init(const Unit::HeroData& data);
    void DelayRally(engine::Vec3 rallyPoint);
    void Rally();
    void SetNewRallyPoint(engine::Vec3 point) { HandleOnSelectPosition(point); }
    void UpdateRallyPoint(engine::Vec3 point) { _rallyPoint = point; }
    void SetAnimation(const std::string& id);
    int GetIndex() const { return _index; }
    bool Rallied() const { return rallied_; }

    void StartMeleAttack() override;
    void Attack() override;
    void UpdateManually() override;
    void Dead() override;
    void Revive() override {}
    void PushHero();
    void PoisoningTarget();

protected:
    void HandleOnKill(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                      BaseUnit* target) override;

private:
    bool rallied_ = false;
};

namespace Skill {

// Button skill: the shape-shift.
class DuvozevSkill0 : public Unit::HeroSkill<DuvozevSkillData0, Unit::SkillRecordCopy::SHARED>,
    public Unit::IInitializable {
public:
    std::vector<std::string> _skillIcons;          // [0] shown while a wolfman, [1] while a human
    std::vector<float> _animationTimes{1.0f, 1.0f};  // transformation time, by the form he leaves
    std::string _skillSound, _humanSound, _wereWolfSound;
    int immuneEffect = 161, transformEffect = 160;
    float _attackMinBonus = 0, _attackMaxBonus = 0, _attackSpeedBonus = 0, _movementSpeedBonus = 0;
    float _statePercent = 0;
    Duvozev* _duvozev = nullptr;
    bool _isBonusDamageBaseOnHp = false;

    // "skillIcons", "animationTimes", "skillSound", "humanSound", "wereWolfSound", "immuneEffect",
    // "transformEffect" besides the skill's.
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDisable() override;
    void OnLevel(int level) override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    bool CheckCondition() override;
    Unit::SkillButtonData GetSkillButtonData() const override;
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    using Unit::BaseSkillHero::PlaySkill;
    void Initialize() override;

    bool IsTransform() const { return _isTransform; }
    void ShowTransformEffect();
    void Transform();
    void BuffTransformState();
    void EndTransformStateBuff();
    void BonusPassive();
    void ApplyBonus();
    void Refund();
    // Ends a transformation under way and every bonus (his death, his leaving the field).
    void EndAll();

private:
    void OnAttack(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    void OnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void BonusAttack(float bMin, float bMax);
    void BonusAttackSpeed(float b);
    void BonusMovementSpeed(float b);
    void SetButtonImage(size_t index);
    bool _isTransform = false;
};

// Automatic: the kill slash, armed by a kill of his or of a cub.
class DuvozevSkill1 : public Unit::HeroSkill<DuvozevSkillData1, Unit::SkillRecordCopy::SHARED>,
    public Unit::IInitializable {
public:
    std::vector<float> _animationClips{0.8f, 0.8f};  // the slash clip of each form
    int slashBullet = 53, hurtEffect = 162;
    Duvozev* _duvozev = nullptr;
    bool _canSkill = false;
    int slashes = 0, struck = 0;  // slashes released, enemies they struck

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void Initialize() override;

    void ReadySkill1();
    float Damage() const;  // the slash's damage before the attack road, one roll
    void DealDamage(BaseUnit* enemy);
    DuvozevSkill0* Skill0();
    DuvozevSkill2* Skill2();
    DuvozevSkill3* Skill3();

private:
    void OnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) { _canSkill = true; }
    void OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    bool pending_ = false;
};

// Automatic: keeps the pack of wolf cubs beside him.
class DuvozevSkill2 : public Unit::HeroSkill<DuvozevSkillData2, Unit::SkillRecordCopy::SHARED>,
                      public Unit::IInitializable,
                      public ModuleUpdateManager::IUpdatable {
public:
    static constexpr int SLOTS = 4;
    std::vector<engine::Vec3> _rallyPoints;
    float minX = -0.6f, maxX = 0.6f, minY = -0.5f, maxY = 0.1f;
    TowerRallyModule _rallyModule;
    Duvozev* _duvozev = nullptr;
    Unit::HeroData _wolfcubData;
    std::string _wolfcubTextAsset = "summons/hero_11_wolfcub.csv";
    std::string _wolfcubPfb = "Heros/wolfcub";
    engine::Vec3 _summonPoint{0, -0.3f, 0};  // where the rally centre lies from him
    MulticastEvent<> onWolfcubDeath;
    CombatEvent onKill;
    int summons = 0;

    // "minX", "maxX", "minY", "maxY", "wolfcubTable", "wolfcubPfb", "summonPoint" [x, y].
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void Initialize() override;
    void UpdateManually() override;

    void ReadySkill2();
    void Rally(engine::Vec3 position);
    void AddEventOnKillOnWolfcub(const CombatEvent::Handler& action);
    void RemoveEventOnKillOnWolfcub(const CombatEvent::Handler& action);
    // The cubs now out, alive or dying.
    std::vector<WolfcubHero*> wolfcubs() const;
    size_t PooledCount() const { return _inactiveWoflCub.size(); }
    int MaxWolfcub() const;
    bool CanSummonWolfcub();
    bool CanUseAnyOtherSkill();
    std::vector<engine::Vec3> RandomRallyPoints() const;
    bool InitWolfcubData();
    void SummonWoflcub();
    int GetNewIndexPoint() const;

private:
    WolfcubHero* GetWolfcub();
    void OnWolfcubDeath(WolfcubHero* cub);
    void ForwardKill(float d, DamageType t, AttackType a, BaseUnit* killer, BaseUnit* victim) {
        onKill.Raise(d, t, a, killer, victim);
    }
    void ReleaseAll();
    std::vector<engine::Ref<WolfcubHero>> _activeWoflcub;
    std::vector<engine::Ref<WolfcubHero>> _inactiveWoflCub;
    bool pending_ = false;
    bool registered_ = false;
};

// Automatic: the howl, armed by a cub's death.
class DuvozevSkill3 : public Unit::HeroSkill<DuvozevSkillData3, Unit::SkillRecordCopy::SHARED>,
    public Unit::IInitializable {
public:
    static constexpr float EXPLOSION_TIME = 0.6f;
    std::vector<float> _animationDelays{0.4f, 0.4f};
    std::vector<float> _animationClips{1.0f, 1.0f};
    int howlBullet = 81, stunEffect = 12, statEffect = 113, immuneEffect = 161;
    Duvozev* _duvozev = nullptr;
    bool _hasSkill = false;
    int howls = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void OnDisable() override;
    void OnRecord() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    bool CheckCondition() override;
    void PlaySkill() override;
    using Unit::BaseSkillHero::PlaySkill;
    void Initialize() override;

    bool Playing() const { return _playing; }
    bool CanSkill() const;
    void ReadySkill3();
    void CanMoveAndAttack();
    void OnHit(BaseUnit* enemy);
    void BuffCritDamage(BaseUnit* unit);
    void BuffLifeSteal(BaseUnit* unit);
    DuvozevSkill0* Skill0();
    DuvozevSkill2* Skill2();

private:
    void OnWolfcubDeath() { _hasSkill = true; }
    void BuffImmune();
    // A timed stat bonus of the howl on one unit of the pack.
    void Buff(BaseUnit* unit, float value, DynamicEffect::EFFECT_TYPE kind, StatType stat);
    float Form(const std::vector<float>& perForm) const;
    bool _playing = false;
};

} // namespace Skill

void RegisterDuvozevComponents();
