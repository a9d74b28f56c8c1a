#pragma once
// Zevire: a melee hero who flies over long distances and whose button skill summons weaker
// copies of himself. A clone is a Zevire made from the same template, marked with the hero id
// -100: it fights on its own with his automatic skills, follows him, cannot be commanded and dies
// when its lifetime runs out. His clones end with him: when he dies or leaves the field, so do
// they, and every clone goes back to the hero pool before its revival could come.
#include <memory>
#include <vector>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroSkill.h"
#include "battle/heroes/core/HeroDetectRange.h"
#include "data/skills/ZevireSkillData.h"

namespace Unit {

// Zevire's way of moving: past `LimitMoveFast` a move is a flight, straight or guided by the
// path-finding agent, drawn on the "bullet" sorting layer above the units until it lands.
class ZevireMovementModule : public BaseHeroMovementModule {
public:
    // False when he cannot move; true while a flight runs; else true past `LimitMoveFast` (never
    // with a threshold of 0 or below).
    bool CheckCanMoveFly(engine::Vec3 position) const;
    void Move(engine::Vec3 position, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete) override;
    // A straight flight, stepped by the module's frame; and a flight the agent carries.
    void MoveFly(engine::Vec3 position);
    void MoveFlyAI(engine::Vec3 position);

protected:
    void MoveStraightInstead() override;
};

// His skill lists are the framework's.
class ZevireSkillModule : public BaseHeroSkillModule {};

} // namespace Unit

class Zevire : public BaseHero {
public:
    static constexpr int CLONE_ID = -100;

    Zevire();
    Unit::ZevireMovementModule& Movement() { return static_cast<Unit::ZevireMovementModule&>(movementModule); }

    float reduceDamage = 0;  // share of every positive hit removed before the damage road
    // Renderer materials by name: a clone's look, and the normal look ("" draws as painted).
    std::string material = "clone";
    std::string materialDefault;
    std::string currentMaterial;
    engine::Vec3 skillPoint{0.3f, 0, 0};
    engine::Ref<Zevire> owner;
    Unit::HeroSound VoiceSound;
    engine::Vec3 previousPositionOwner;
    engine::Vec3 position;
    bool followRunning = false;
    float followDistance = 0;

    // Besides the hero's: "voiceSound" {...}.
    void ReadFields(const nlohmann::json& fields) override;
    void OnDisable() override;
    void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;
    const std::string& GetMaterialName() const { return id == CLONE_ID ? material : materialDefault; }
    void InitHero(bool isFirst) override;
    void Move(engine::Vec3 position, bool isAI) override;
    void Dead() override;
    void HeroAttack() override;
    void Skill(engine::Vec3 position) override;
    void CancelSkill() override;
    void PlaySkillActive(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    bool IsRealHero() const override { return id != CLONE_ID; }
    void Update() override;

    void PlayAttackVoice();
    void SetCloneHero();
    void SetReduceData(float ratioReduce);
    void SetLiveTime(float liveTime);
    void SetMoveToOwner(float distanceToOwner);
    void SetPreviousPosition(Zevire* owner);
    void DeadClone();
    void PushHero();
    // The clones this Zevire made that still stand.
    std::vector<Zevire*> LiveClones() const;
    void AddClone(Zevire* clone) {
        for (auto& r : clones_)
            if (r.Get() == clone) return;
        clones_.emplace_back(clone);
    }
    // Clones of his that went back to the pool (taken before a new one is made).
    int pooledClones = 0;

private:
    void HandleStartFlyAnimationComplete();
    void HandleOnZevireMoveComplete(engine::Vec3 position);
    void EndClones(bool push);
    void StepFollow(float dt);
    float followTimer_ = 0;
    std::vector<engine::Ref<Zevire>> clones_;
};

namespace Skill {

class ZevireSkill0 : public Unit::AimedHeroSkill<ZevireSkillData0> {
public:
    int effectId = 37;  // shown where each clone appears
    int effectDustId = 162;
    engine::Vec3 position;

    std::vector<Unit::TemplateField> Fields() override;
    const char* ReadyMessage() const override { return "ReadySkill0"; }
    void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) override;
    void ReadySkill0();
    void IReadySkill();
    void OnDisable() override;
};

class ZevireSkill3;

class ZevireSkill1 : public Unit::HeroSkill<ZevireSkillData1> {
public:
    Unit::HeroDetectRange myRange;
    float releaseDelay = 0.3f;

    std::vector<Unit::TemplateField> Fields() override;
    void Awake() override;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void ReadySkill1();
    float CalculateDamage() const;
    ZevireSkill3* GetZevireSkill3() const;
    void Update() override;
    void OnDisable() override { releaseIn_ = -1; }

private:
    void HandleOnTakeDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    float releaseIn_ = -1;
};

class ZevireSkill2 : public Unit::HeroSkill<ZevireSkillData2>, public Unit::IInitializable {
public:
    Unit::HeroDetectRange rangeUnit;
    int _nearbyEnemies = 0;

    void Awake() override;
    void Initialize() override;
    float CalculateReduceDamage() const;
    void Update() override;
    void OnDisable() override;
    float Applied() const { return applied_; }

private:
    void ChangeReduceDamage(float change);
    void OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void Disarm();
    bool armed_ = false;
    float applied_ = 0;  // what this skill added to his reduction, taken back exactly
};

class ZevireSkill3 : public Unit::HeroSkill<ZevireSkillData3> {
public:
    static constexpr int START_EFFECT_FRAME = 4;
    static constexpr int END_EFFECT_FRAME = 6;
    static constexpr float ANIAMTION_LENGHT = 0.583f;
    static constexpr float ANIAMTION_FRAMES = 7.0f;
    Unit::HeroDetectRange _detectRange;  // the smash area in front of him
    float areaOffset = 0.5f;             // its centre ahead of him
    int _effectId = 192;  // the smash, a ZevireSkill3Effect
    int _normalAttackCount = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnLevel(int level) override;
    bool CheckCondition() override;
    void PlaySkill() override;
    void StartEffect();
    void EndEffect();
    // The clip's speed: the hero animator's float "attack_speed".
    float AnimatorAttackSpeed() const;
    float StartIn() const { return startIn_; }
    void RemoveDetect();
    bool CanTrigger(BaseUnit* unit) const;
    float CalculateDamage() const;
    void IncreamentNormalAttack() { ++_normalAttackCount; }
    void Update() override;
    void OnDisable() override { RemoveDetect(); }
    bool Open() const { return open_; }

private:
    void HandleOnHeroDealDamageAttack() { ++_normalAttackCount; }
    void OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*);
    void Strike(BaseUnit* unit);
    bool open_ = false;
    float startIn_ = -1, endIn_ = -1;
    float side_ = 1;
};

} // namespace Skill

void RegisterZevireComponents();
