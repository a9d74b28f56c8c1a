/*
 * Runs a hunt as a small state machine fed from two sides: delayed calls time the seizure, pounce
 * and grab, while the per-frame step handles the flights. A trigger contact picks the prey,
 * PrepareJump and StartJump launch the body, and FinishJump hangs the prey on it and switches to
 * FLY. Reaching the exit point leads to FinishFly, which kills the prey and starts the way back to
 * IDLE. The `canAttack` flag is a gate separate from the state: it closes at the seizure and
 * reopens by timer, or at once when the prey is lost before the jump.
 */
#include "battle/interface/environments/Griffin.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/core/ui/HealthBarModule.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseRangedEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

namespace {
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

void Griffin::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "flySpeed", flySpeed, "cooldown", cooldown, "canAttack", canAttack);
    const char* keys[5] = {"body", "preyPoint", "flyOutPoint", "returnPoint1", "returnPoint2"};
    // `keys` here, `parts_` in the header and `slots` in Awake are parallel lists: index 1 is the
    // prey point in all three, so a new part must take the same index in each.
    for (int i = 0; i < 5; ++i) Environments::Read(f, keys[i], parts_[i]);
}

void Griffin::Awake() {
    engine::Ref<engine::Object>* slots[5] = {&myTransform, &preyPoint, &flyOutPoint, &returnPoint1, &returnPoint2};
    // A reference that is already set is kept; the lookup by name fills just the empty ones.
    for (int i = 0; i < 5; ++i)
        if (!*slots[i]) *slots[i] = Environments::FindPart(gameObject(), parts_[i]);
    // Without a body part the griffin moves its own object, so the steps below have something to
    // take the animator and rigidbody from.
    if (!myTransform) myTransform = gameObject();
    if (auto* body = myTransform.Get()) {
        if (!myAnimator) myAnimator = body->GetComponent<engine::Animator>();
        if (!myRigidbody) myRigidbody = body->GetComponent<engine::Rigidbody2D>();
    }
    // Physics stays off except during the pounce, since the other flights set the position
    // directly.
    if (auto* rb = myRigidbody.Get()) rb->SetSimulated(false);
}

void Griffin::Start() {
    float every = float(RandomUtils::Range(5, 10));
    // The first delay and the period are drawn separately, and the period then stays fixed for
    // this griffin, so several griffins do not fidget in step.
    Calls().InvokeRepeating(this, &Griffin::Idle2, float(RandomUtils::Range(5, 10)), every);
}

// Both the frame loop and the delayed calls hold this object, so both must let go of it before it
// is gone.
void Griffin::OnDestroy() {
    ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    Calls().CancelInvoke(Invoke::Caller(this));
}

void Griffin::Fire(const char* trigger) {
    if (auto* a = myAnimator.Get()) a->SetTrigger(trigger);
}

void Griffin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!canAttack) return;
    engine::Object* o = other.gameObject();
    BaseEnemy* enemy = o ? o->GetComponent<BaseEnemy>() : nullptr;
    if (!enemy || enemy->IsDeath() || enemy->IsType(UnitType::BOSS) || enemy->IsType(UnitType::FLY)) return;
    target = enemy;
    // The layer has to be saved before the next line overwrites it, as ReleasePrey puts this value
    // back.
    preyLayer_ = o->layer();
    o->SetLayer(OUT_OF_PLAY_LAYER);
    // -1 means no range was saved. The reset matters because the radius of an earlier ranged prey
    // would otherwise be given to this one.
    preyRange_ = -1;
    if (auto* ranged = dynamic_cast<BaseRangedEnemy*>(enemy); ranged && ranged->myRange)
        if (auto* circle = ranged->myRange->gameObject()->GetComponent<engine::CircleCollider2D>()) {
            preyRange_ = circle->radius();
            circle->SetRadius(0);
        }
    // Old effects go first; clearing them after the stun would strip the stun as well.
    enemy->RemoveAllEffect();
    if (auto* pool = EffectSpawner::Instance()) {
        if (auto* stun = pool->GetEffect<StunEffect>(STUN_MARKER)) {
            stun->SetStunData(0, enemy->EffectHeadPoint(), false, enemy, 1);
            stun->Init();
        }
    }
    if (auto* bar = o->GetComponentInChildren<HealthBarModule>(true)) bar->Hide();
    enemy->SetState(BaseEnemy::AI_STATE::NONE);
    // Closed during the 0.8 s wait too, so a second enemy walking in cannot replace `target`.
    canAttack = false;
    Calls().Invoke(this, &Griffin::PrepareJump, 0.8f);
}

// The prey can die or vanish during the wait. A dead one gets its layer and range back, and the
// hunt reopens at once, without the cooldown.
void Griffin::PrepareJump() {
    BaseEnemy* enemy = target.Get();
    if (!enemy || enemy->IsDeath()) {
        if (enemy) ReleasePrey(enemy);
        canAttack = true;
        target.Reset();
        return;
    }
    StartJump();
}

void Griffin::StartJump() {
    BaseEnemy* enemy = target.Get();
    engine::Object* body = myTransform.Get();
    if (!enemy || !body) return;
    myAIState = AIState::JUMP;
    if (auto* rb = myRigidbody.Get()) {
        // The body must be simulated before it is launched, or the push would not move it.
        rb->SetSimulated(true);
        BulletUtils::AddForceBullet(body, rb, body->position(), enemy->EffectHeadPoint(), 1.5f);
    } else {
        body->SetPosition(enemy->EffectHeadPoint());  // a template without a body lands at once
    }
    Fire("move");
    Calls().Invoke(this, &Griffin::Pound, 1.0f);
    // Both delays count from the launch, so "attack" plays at 1.0 s and the grab follows at 1.5 s.
    // That 1.5 matches the value given to AddForceBullet; change the two together.
    Calls().Invoke(this, &Griffin::FinishJump, 1.5f);
}

void Griffin::Pound() { Fire("attack"); }

void Griffin::FinishJump() {
    if (auto* rb = myRigidbody.Get()) {
        rb->SetSimulated(false);
        rb->SetVelocity({0, 0});
    }
    myAIState = AIState::FLY;
    if (auto* body = myTransform.Get()) body->SetRotation(0);
    Fire("move0");
    BaseEnemy* enemy = target.Get();
    // With the prey gone the griffin still flies its round, just with nothing hanging from it.
    if (!enemy) return;
    engine::Object* o = enemy->gameObject();
    if (auto* hang = preyPoint.Get()) {
        o->SetParent(hang, false);
        engine::Vec3 head = enemy->effectHeadPoint;
        // Shifts the prey so that its head point meets the hanging point: a head at (0, 1.2, 0)
        // gives a local position of (0, -1.2, 0).
        o->SetLocalPosition({-head.x, -head.y, -head.z});
        o->SetLocalRotation(0);
    }
    enemy->RemoveAllEffect();
    enemy->SetEnabled(false);
}

// The prey is enabled, moved from the griffin to the spawner's object and given back its layer and
// range before the killing hit, so it dies as an ordinary enemy and no longer hangs on the body
// that jumps to `returnPoint1`.
void Griffin::FinishFly() {
    BaseEnemy* enemy = target.Get();
    if (enemy) {
        enemy->SetEnabled(true);
        engine::Object* o = enemy->gameObject();
        if (auto* pool = EnemySpawner::Instance()) o->SetParent(pool->gameObject(), true);
        o->SetLocalRotation(0);
        ReleasePrey(enemy);
        enemy->EventTakeDamage(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, enemy);
        ++kills;
    }
    target.Reset();
    if (auto* body = myTransform.Get(); body && returnPoint1) body->SetPosition(returnPoint1->position());
    myAIState = AIState::RETURN;
    // The cooldown runs alongside the flight back, not after it.
    Calls().Invoke(this, &Griffin::ReadyToAttack, cooldown);
}

void Griffin::ReadyToAttack() { canAttack = true; }

// The prey's layer and shooting range as they were, so that its body goes back to the pool as an
// ordinary enemy.
void Griffin::ReleasePrey(BaseEnemy* enemy) {
    enemy->gameObject()->SetLayer(preyLayer_);
    if (preyRange_ >= 0)
        if (auto* ranged = dynamic_cast<BaseRangedEnemy*>(enemy); ranged && ranged->myRange)
            if (auto* circle = ranged->myRange->gameObject()->GetComponent<engine::CircleCollider2D>())
                circle->SetRadius(preyRange_);
}

void Griffin::Idle2() {
    if (myAIState == AIState::IDLE) Fire("idle1");
}

// Returns true on arrival, and also when the body or point is missing, so that the state moves on.
// With `flySpeed` 4 and a frame of 0.02 s the step is 0.08: at a distance of 0.05 it reports
// arrival without moving. The depth z is kept.
bool Griffin::MoveToward(engine::Object* point) {
    engine::Object* body = myTransform.Get();
    if (!body || !point) return true;
    float step = flySpeed * engine::Time::deltaTime();
    engine::Vec3 from = body->position(), to = point->position();
    engine::Vec2 d = to.xy() - from.xy();
    if (d.Length() < step) return true;
    engine::Vec2 next = engine::Vec2::MoveTowards(from.xy(), to.xy(), step);
    body->SetPosition({next.x, next.y, from.z});
    return false;
}

void Griffin::UpdateManually() {
    switch (myAIState) {
    case AIState::JUMP:
        if (auto* rb = myRigidbody.Get(); rb && myTransform) {
            engine::Vec2 v = rb->velocity();
            // The half turn suits a body drawn facing left: a velocity of (-1, 0) gives 180 + 180
            // = 360 degrees, which is no visible tilt.
            myTransform->SetRotation(std::atan2(v.y, v.x) * engine::kRad2Deg + 180.0f);
        }
        break;
    case AIState::FLY:
        if (MoveToward(flyOutPoint.Get())) FinishFly();
        break;
    case AIState::RETURN:
        if (MoveToward(returnPoint2.Get())) {
            Fire("idle");
            myAIState = AIState::IDLE;
        }
        break;
    case AIState::IDLE: break;
    }
}
