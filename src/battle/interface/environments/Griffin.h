#pragma once
// The griffin: a hunter on the player's side. From its perch it seizes a living ground enemy
// (no boss) that walks into its hunting area: the enemy is taken out of play and stunned, the
// griffin pounces on it on a ballistic arc, carries it off to `flyOutPoint`, where the enemy dies
// from a hit without an attacker, then shows up at `returnPoint1`, flies back to its perch
// `returnPoint2` and rests `cooldown` seconds before it hunts again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "battle/interface/environments/SteppedWhileEnabled.h"

class BaseEnemy;
namespace engine {
class Animator;
class Rigidbody2D;
} // namespace engine

class Griffin : public SteppedWhileEnabled<engine::Component>, public engine::TriggerHandler2D {
public:
    enum class AIState : int { IDLE = 0, JUMP = 1, FLY = 2, RETURN = 3 };
    static constexpr int STUN_MARKER = 54;
    static constexpr int OUT_OF_PLAY_LAYER = 2;

    engine::Ref<engine::Object> myTransform, preyPoint, flyOutPoint, returnPoint1, returnPoint2;
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::Rigidbody2D> myRigidbody;
    float flySpeed = 4;
    float cooldown = 10;
    engine::Ref<BaseEnemy> target;
    bool canAttack = true;
    AIState myAIState = AIState::IDLE;
    int kills = 0;

    // Template fields: "flySpeed", "cooldown", "canAttack" and the names of the parts "body",
    // "preyPoint", "flyOutPoint", "returnPoint1", "returnPoint2".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void UpdateManually() override;

    void PrepareJump();
    void StartJump();
    void Pound();
    void FinishJump();
    void FinishFly();
    void ReadyToAttack();
    void Idle2();

private:
    void Fire(const char* trigger);
    bool MoveToward(engine::Object* point);
    void ReleasePrey(BaseEnemy* enemy);
    int preyLayer_ = 8;
    float preyRange_ = -1;
    std::string parts_[5] = {"body", "preyPoint", "flyOutPoint", "returnPoint1", "returnPoint2"};
};
