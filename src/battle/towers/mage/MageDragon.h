#pragma once
// MageDragon: the druid temple's summoned dragon. It hatches from an egg that flies from the
// temple to the dragon flag, guards that point as an allied unit that enemies can hit, shoots
// magic at the first enemy in its range and, when its breath is ready and its target walks,
// breathes fire at the target's place for `skillTime` seconds, burning every ground enemy there.
// It regenerates while idle (not within 2 s of a hit), dies, and is summoned again by its temple.
#include "battle/core/units/BaseUnit.h"
#include "battle/towers/RallyModules.h"
#include "foundation/time/UpdateManager.h"

class DruidTemple;
class DragonFire;

class MageDragon : public BaseUnit, public ModuleUpdateManager::IUpdatable {
public:
    enum class AI_STATE : int { EGG = 0, IDLE = 1, MOVE = 2, ATTACK = 3, SKILL = 4, DIE = 5 };
    static constexpr float BREATH_TICK = 0.25f;
    static constexpr float BREATH_RADIUS = 0.8f;

    float skillDPS = 0, skillTime = 0, skillCooldown = 0;
    SoldierRallyModule dragonRallyModule;
    engine::Vec3 skillPos;
    bool isSkillReady = true;
    bool isTargetFly = false;
    bool canRegen = true;
    int shots = 0;
    DruidTemple* myTemple = nullptr;
    // Its shot, a magic ball, and its breath, a fire stream, by pool id (template "myMagicBall",
    // "myDragonFire"); the fire point is where both leave its mouth (template "firePoint").
    int myMagicBall = 1, myDragonFire = 84;
    engine::Vec3 firePoint{0, 0.4f, 0};
    DragonFire* Fire() const { return fire_.Get(); }

    // "regenRate": health healed each second while idle (not within 2 s of a hit).
    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;
    std::string GetUnitTagKey() const override { return "tower/dragon_tag_" + std::to_string(id); }
    bool CheckCanTakeDamage() const override { return !IsDeath(); }
    const std::string& MyName() const override;

    void Init(float hp, float damage, float armor, float resist, float moveSpeed, float attackSpeed, float dps,
              float time, float cooldown);
    using BaseUnit::Init;
    void OnUpgrade(float hp, float damage, float armor, float resist, float moveSpeed, float attackSpeed, float dps,
                   float time, float cooldown);
    void Rally(engine::Vec3 point);
    AI_STATE myAIState() const { return state_; }
    void SetState(AI_STATE s);
    void OnInactive();
    void TakeDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                    BaseUnit* target) override;

protected:
    void HandleOnGetKilled(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                           BaseUnit* target) override;

private:
    void SetStats(float hp, float damage, float armor, float resist, float moveSpeed, float attackSpeed, float dps,
                  float time, float cooldown);
    BaseUnit* FindEnemy() const;
    bool MoveTo(engine::Vec3 p, float dt);
    AI_STATE state_ = AI_STATE::EGG;
    float attackClock_ = 0, breathCooldown_ = 0, breathLeft_ = 0, breathTick_ = 0, regenWait_ = 0, regenClock_ = 0,
          pushClock_ = -1;
    std::string name_;
    // The fire stream, taken once and kept for the battle.
    engine::Ref<DragonFire> fire_;
    void StartBreath();
    void StopBreath();
};
