#pragma once
// The grando: the archer shoots arrows and has a heavy arrow that leaves its victim taking more
// damage of every kind; the druid throws magic balls and lobs a ball that explodes on its target's
// spot (a held ball is lost when the druid is interrupted); the general's heavy blow. Their
// templates carry EnemyGrandoDeathBehaviour: a death voice and a death picture after which the
// body leaves the field at once.
#include <functional>

#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class GrandoDruidBallBullet;

// The heavy shot of a Grando of kind `Owner`: the skill keeps its owner and aims at the owner's
// blocker, else its ranged target; it may play while ready and that target lives.
template <class Owner>
class GrandoShotSkill : public Skill::BaseSkillEnemy {
public:
    engine::Ref<Owner> shooter;
    engine::Ref<BaseUnit> target;
    engine::Vec3 targetPosition, targetEffectPoint;

    void OnRecord() override { shooter = dynamic_cast<Owner*>(enemy.Get()); }
    bool CheckCondition() override {
        Owner* o = shooter.Get();
        if (!o) return false;
        target = o->target ? o->target : o->rangeTarget;
        BaseUnit* t = target.Get();
        return isReady && IsLiveUnit(t) && !t->IsDeath();
    }
};

class EnemyGrandoArcher : public BaseRangedEnemy {
public:
    static constexpr float FLY_DURATION = 0.4f;
    int arrowId = 0;
    // Release points (offsets from the archer): normal arrow and skill arrow, facing left / right.
    engine::Vec3 shootLeft{-0.2f, 0.4f, 0}, shootRight{0.2f, 0.4f, 0};
    engine::Vec3 skillLeft{-0.25f, 0.45f, 0}, skillRight{0.25f, 0.45f, 0};

    void ReadFields(const nlohmann::json& fields) override;
    void AttackRange() override;
    engine::Vec3 GetFirePoint() const override;
    engine::Vec3 GetShootPoint() const;
    void UpdateRangeDirection();
};

class EnemyGrandoArcherSkill0 : public GrandoShotSkill<EnemyGrandoArcher> {
public:
    static constexpr float TIME_FLY = 0.55f, ANIMATION_LENGTH = 1.5f;
    static constexpr int SKILL_ARROW_ID = 68, GRANDO_ARCHER_RESISTANCE_BREAK_EFFECT = 135;

    void PlaySkill() override;
    void ReadySkill0();
    void OnHit(BaseUnit* unit);
    void Awake() override;
};

class EnemyGrandoDruid : public BaseRangedEnemy {
public:
    int magicId = 38;
    engine::Vec3 _normalSkillDir{0.3f, 0.5f, 0};  // the fire point (skill ball), facing right
    engine::Vec3 _normalShootDir{0.25f, 0.45f, 0};  // the shoot point (magic ball), facing right
    std::function<void()> onCancelSkill;
    std::function<void()> onTeleport;
    bool IsSkill = false;

    void ReadFields(const nlohmann::json& fields) override;
    void Attack() override;
    void OnCancelCombat() override;
    void OnStunned() override;
    bool GetChallenged(BaseUnit* challenger) override;
    void UpdateManually() override;
    void OnTargetComeClose(BaseUnit* unit) override;
    void TelePort() override;
    void TelePortChangeAI() override;
    void AttackRange() override;
    engine::Vec3 GetFirePoint() const override;
    engine::Vec3 GetShootPoint() const;
    bool CheckIsSkill() const;
    void StopLife() override;

private:
    void CancelHeldBall();
};

class EnemyGrandoDruidSkill0 : public GrandoShotSkill<EnemyGrandoDruid> {
public:
    static constexpr float TIME_FLY = 0.55f, ANIMATION_LENGTH = 1.5f;
    static constexpr int BALL_ID = 61, AREA_ID = 65, GRANDO_DRUID_SKILL_EXPLOSIONS = 132;
    engine::Ref<GrandoDruidBallBullet> _bulletBall;

    void PlaySkill() override;
    void OnOwnerStop() override;
    void ReadySkill0();
    void UpdateTargetPosition();
    void Awake() override;
    void InitSkillBall();
    void ShootBullet();
    void ResetSkillBall();
    void CancelSkill();
    void Explosive(engine::Ref<BaseUnit> aimed, bool aimedFlies);
    void CreateCircleBullet(bool aimedFlies);
    void ShowEffect(bool aimedFlies);
    void DealDamageCallback(BaseUnit* unit, bool aimedFlies);
    void OnDeath(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
};

class EnemyGrandoGeneral : public BaseEnemy {
public:
    static constexpr float EFFECT_SCALE = 0.8f;
    static constexpr int HIT_EFFECT_ID = 77;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void CreateEffect(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                      BaseUnit* target);
};

class EnemyGrandoGeneralSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr float EFFECT_SCALE = 1.3f;
    void Awake() override;
    engine::Ref<BaseUnit> target;

    bool CheckCondition() override;
    void PlaySkill() override;
    void OnOwnerStop() override;
    void ReadySkill0();
};

class EnemyGrandoDeathBehaviour : public engine::Component, public IEnemySpawnListener {
public:
    static constexpr int DIE_EFFECT_ID = 125;
    EnemySounds _dieVoiceOverSounds;
    engine::Ref<BaseEnemy> _enemy;
    engine::Vec3 _deathPoint{0, 0.2f, 0};
    float _deathScale = 1;
    void Awake() override;

    void ReadFields(const nlohmann::json& fields) override;
    void OnEnemySpawn(BaseEnemy& enemy) override;
    void OnDeath(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker, BaseUnit* target);
    void ShowDieEffect();
};
