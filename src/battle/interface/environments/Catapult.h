#pragma once
// The map's catapult: a war machine on the player's side. It keeps the earliest ground enemy
// that entered its range as its target (a newer entrant never takes over; flying enemies are not
// seen) and throws a rock at it every `attackSpeed` seconds; the throw animation's release frame
// calls Attack, which launches rock bullet 2 on an arc to where the target will be. Tuning comes
// from its per-difficulty table: "cooldown", "min_damage", "max_damage", "radius".
#include <string>

#include "battle/core/units/BaseUnit.h"
#include "engine/core/Handle.h"
#include "battle/interface/environments/SteppedWhileEnabled.h"

class Catapult : public SteppedWhileEnabled<BaseUnit>, public HasRangeUnit {
public:
    enum class AI_STATE : int { NONE = 0, ATTACK = 1 };
    static constexpr int ROCK_BULLET = 2;
    static constexpr float FLY_TIME = 1.0f;

    engine::Ref<engine::Object> firePoint;
    std::string text;
    AI_STATE AIState = AI_STATE::NONE;
    bool readyToAttack = true;
    engine::Ref<BaseUnit> tempTarget;
    float radius = 1;
    int throws = 0;  // rocks thrown (for tests and tools)

    // Template fields: those of a unit and "text", "firePoint" (a child's name), "readyToAttack",
    // "attackSpeed", "minDamage", "maxDamage", "radius", "critChance", "critDamage".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Attack() override;
    void OnDetectEnemyInRange(BaseUnit* enemy) override;
    void OnEnemyGetOutRange(BaseUnit* enemy) override;
    void UpdateManually() override;
    void ReadyToAttack();
    BaseUnit* FindTarget() const;
    // Where a rock leaves the catapult.
    engine::Vec3 FirePosition() const;
    // The damage of one rock: a draw between the two bounds, never below 0 (with the minimum above
    // the maximum, the minimum).
    float RollDamage() const;

private:
    std::string firePointName_;
};
