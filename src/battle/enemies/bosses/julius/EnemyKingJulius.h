#pragma once
// EnemyKingJulius: the walking King Julius, a melee boss with three alternating sword strikes and
// six skills. His teleport skill (EnemyKingJuliusSkill4) carries him to the teleport points of his
// template, placed along the map's lanes; each landing raises OnTeleport, through which the map's
// throne scene starts the next wave. He refuses every status effect that is not a buff, except
// stat changes.
#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/skills/GrandoSummonSkills.h"
#include "foundation/events/MulticastEvent.h"

namespace Skill {
class EnemyKingJuliusSkill4;
}

// One teleport destination: a share of a lane's length (`process`, percent) on a gate's first lane.
struct EnemyJuliusTeleportPoint {
    float process = 0;
    int gate = 0;
    float Process() const { return process / 100.0f; }
    int Gate() const { return gate; }
};

class EnemyKingJulius : public BaseEnemy, public IGrandoSummoner {
public:
    static constexpr int ENEMY_ID = 33;
    static constexpr int JULIUS_DEAD_EFFECT = 177;

    std::vector<EnemyJuliusTeleportPoint> teleportPoint;
    engine::Vec3 effectTf;  // where effects are shown on him (local offset)
    EnemySounds Lightning, Skill0, Skill1, Skill2, Skill3, Skill4, DeadScream;
    MulticastEvent<int, engine::Vec3> OnTeleport;
    bool isSummonGrandoReady = true;

    bool IsSummonGrandoReady() const override { return isSummonGrandoReady; }

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    // His skills take their records in template order: the order his last life sorted them in
    // is undone first, so a reused body gets each skill its own record.
    void SetData(const BaseUnitData* data) override;
    using BaseEnemy::SetData;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void UpdateManually() override;
    void ShowHealthBar() override;
    bool GetChallenged(BaseUnit* challenger) override;
    engine::Vec3 GetEffectPosition() const override { return Position() + effectTf; }
    engine::Vec3 BladeEffectPosition() const;
    void JuliusAttack();
    void ShowEffectDead();
    void SetShow(bool isShow);
    bool IsShown() const { return shown_; }
    void SetInitTeleportPosition(engine::Vec3 position);
    const EnemyJuliusTeleportPoint* GetTeleportPoint(int numberTeleport) const;
    engine::Vec3 GetTeleportPosition(int numberTeleport) const;
    int CalculateCurrentPointTeleport(int numberTeleport) const;
    void TeleportToPoint(int numberTeleport, engine::Vec3 position);
    Skill::EnemyKingJuliusSkill4* GetTeleportSkill() const;
    void InvokeTeleport(int numberTeleport, engine::Vec3 position);
    void HandleOnNeweffectAdded(DynamicEffect* effect);
    // The total length of the lane he walks now.
    float CurrentLaneLength() const;

private:
    bool shown_ = true;
};
