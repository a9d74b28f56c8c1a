/*
 * Runs a dragon as a state machine stepped once per update: the egg travels to the rally point,
 * the idle dragon heals and looks for enemies, and the attacking one throws balls or breathes
 * fire, after which it returns to the rally point. SetState makes the changes of state and does
 * the work tied to them, such as layers, dropped targets and ending the breath. Init starts a new
 * life from the egg, while OnUpgrade changes the figures of a living dragon in place. Death starts
 * a short clock that ends with the object switched off.
 */
#include "battle/towers/mage/MageDragon.h"

#include "battle/core/TemplateReads.h"
#include "battle/core/ui/HealthBarModule.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/towers/common/TowerFx.h"
#include "battle/towers/mage/MageTower.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/TimeManager.h"

using ModuleUpdateManager::UpdateManager;

void MageDragon::ReadFields(const nlohmann::json& fields) {
    BaseUnit::ReadFields(fields);
    // The template's regenRate and attackRange go into the maximum fields; the remaining names
    // match their members.
    TemplateReads::Read(fields, "regenRate", maxRegenRate, "attackRange", maxAttackRange, "myMagicBall", myMagicBall,
                        "myDragonFire", myDragonFire, "firePoint", firePoint);
}

void MageDragon::StartBreath() {
    // The stream is kept in fire_ between breaths, so the pool is asked again only when that
    // reference has become empty.
    if (!fire_) {
        auto* pool = BulletSpawner::Instance();
        if (DragonFire* f = pool ? pool->GetBullet<DragonFire>(myDragonFire) : nullptr) fire_ = f;
    }
    DragonFire* fire = fire_.Get();
    if (!fire) {
        Log::Error("[Dragon] no fire stream in the bullet pool");
        return;
    }
    fire->shooter = this;
    fire->gameObject()->SetActive(true);
    // Uses skillPos, which the attack branch must have set before; the stream stays aimed at that
    // point and not at the moving enemy.
    fire->Init(skillDPS, Position() + firePoint, skillPos);
}

void MageDragon::StopBreath() {
    // An inactive or vanished stream is left alone, so this may be called when no breath is
    // running, as OnInactive does.
    if (DragonFire* fire = fire_.Get(); fire && fire->gameObject() && fire->gameObject()->activeSelf()) fire->Stop();
}

void MageDragon::OnEnable() { UpdateManager::Instance().Register(this); }

void MageDragon::OnDisable() { UpdateManager::Instance().Unregister(this); }

const std::string& MageDragon::MyName() const {
    // The returned reference points to one text per thread, shared by all dragons and rewritten at
    // each call; copy it to keep it.
    static thread_local std::string text;
    text = LocalizeUtils::GetText("tower/dragon_name");
    return text;
}

void MageDragon::SetStats(float hp, float damage, float armor, float resist, float speed, float atk, float dps,
                          float time, float cd) {
    // Equal minimum and maximum leave no spread in the damage.
    minRangedDamage = maxRangedDamage = damage;
    maxHealth = hp;
    maxArmor = armor;
    maxResistance = resist;
    maxMoveSpeed = speed;
    maxAttackSpeed = atk;
    skillDPS = dps;
    skillTime = time;
    skillCooldown = cd;
    // An upgrade passes here too, so it makes the breath ready even in the middle of a cooldown.
    isSkillReady = true;
    BaseUnit::Init();
    if (HealthBarModule* bar = HealthBarModule::Ensure(gameObject())) bar->Hide();
}

void MageDragon::Init(float hp, float damage, float armor, float resist, float speed, float atk, float dps,
                      float time, float cd) {
    // A death clock still running from the last life would make UpdateManually return early and
    // then switch the new dragon off.
    pushClock_ = -1;
    SetStats(hp, damage, armor, resist, speed, atk, dps, time, cd);
    target.Reset();
    canRegen = true;
    attackClock_ = 0;
    breathCooldown_ = 0;
    // Slot 3 stands on the flag itself.
    dragonRallyModule.Init(3);
    SetState(AI_STATE::EGG);
}

void MageDragon::OnUpgrade(float hp, float damage, float armor, float resist, float speed, float atk, float dps,
                           float time, float cd) {
    RemoveAllEffect();
    SetStats(hp, damage, armor, resist, speed, atk, dps, time, cd);
}

void MageDragon::Rally(engine::Vec3 point) {
    dragonRallyModule.Rally(point);
    // An egg needs no change of state because it reads the rally point anew each frame, and a dead
    // dragon stays where it is. A breath in progress is cut short, and its cooldown keeps running.
    if (state_ == AI_STATE::IDLE || state_ == AI_STATE::ATTACK || state_ == AI_STATE::SKILL || state_ == AI_STATE::MOVE)
        SetState(AI_STATE::MOVE);
}

void MageDragon::SetState(AI_STATE s) {
    // Every way out of the breath passes here, be it time, silence, a rally or death, so the
    // stream cannot outlast the state.
    if (state_ == AI_STATE::SKILL && s != AI_STATE::SKILL) {
        breathLeft_ = 0;
        StopBreath();
    }
    state_ = s;
    switch (s) {
    case AI_STATE::EGG:
        if (gameObject()) gameObject()->SetLayer(LayerConstants::DEFAULT);
        target.Reset();
        break;
    case AI_STATE::IDLE:
        // The egg and the dead dragon are on the default layer; from the first idle state on it is
        // on the ally layer, which moving, attacking and breathing leave as it is.
        if (gameObject()) gameObject()->SetLayer(LayerConstants::ALLY);
        // Healing needs a full second of idling again after each return to this state.
        regenClock_ = 0;
        break;
    case AI_STATE::MOVE:
    case AI_STATE::SKILL: target.Reset(); break;
    case AI_STATE::DIE:
        if (gameObject()) gameObject()->SetLayer(LayerConstants::DEFAULT);
        target.Reset();
        break;
    case AI_STATE::ATTACK: break;
    }
}

BaseUnit* MageDragon::FindEnemy() const { return TowerFx::FurthestAround(Position(), attackRange); }

bool MageDragon::MoveTo(engine::Vec3 p, float dt) {
    // The floor of 0.5 keeps the dragon moving even when its speed has been brought down to zero.
    float step = std::max(0.5f, moveSpeed) * dt;
    engine::Vec2 me = Position().xy();
    // When less than a step is left it lands exactly on the point instead of overshooting: at
    // speed 2 and 0.05 s the step is 0.1, so from 0.08 away it arrives.
    if ((p.xy() - me).SqrLength() < step * step) {
        gameObject()->SetPosition(p);
        return true;
    }
    me = engine::Vec2::MoveTowards(me, p.xy(), step);
    // Depth follows height on the field: y = 5 gives z = 0.5.
    gameObject()->SetPosition({me.x, me.y, me.y / 10.0f});
    return false;
}

void MageDragon::UpdateManually() {
    if (BattleState::IsEndGame()) return;
    float dt = TimeManager::Instance().GetDeltaTime();
    // A negative clock means no death is pending. While it runs, nothing else is updated.
    if (pushClock_ >= 0) {
        pushClock_ -= dt;
        if (pushClock_ < 0 && gameObject()) gameObject()->SetActive(false);
        return;
    }
    // Counted before the states are looked at, so the breath recovers while the dragon moves,
    // idles or breathes.
    if (breathCooldown_ > 0) breathCooldown_ -= dt;
    if (!isSkillReady && breathCooldown_ <= 0) isSkillReady = true;
    if (regenWait_ > 0 && (regenWait_ -= dt) <= 0) canRegen = true;
    switch (state_) {
    case AI_STATE::EGG:
        if (MoveTo(dragonRallyModule.rallyPoint, dt)) SetState(AI_STATE::IDLE);
        return;
    case AI_STATE::MOVE:
        if (isStun()) return;
        if (MoveTo(dragonRallyModule.rallyPoint, dt)) SetState(AI_STATE::IDLE);
        return;
    case AI_STATE::DIE: return;
    case AI_STATE::SKILL:
        // Silence ends the breath at once and leaves the dragon where it is, free to look for a
        // target; a breath that runs its full time sends it to the rally point.
        if (isSilent()) {
            SetState(AI_STATE::IDLE);
            return;
        }
        // The fire stream burns what stands in it while the breath lasts.
        breathLeft_ -= dt;
        if (breathLeft_ <= 0) SetState(AI_STATE::MOVE);
        return;
    case AI_STATE::IDLE:
        // The clock is the last condition, so it advances only while there is something to heal
        // and healing is allowed. Taking off 1.0 keeps the remainder: 0.98 plus 0.04 heals once
        // and leaves 0.02.
        if (canRegen && health < maxHealth && regenRate > 0 && (regenClock_ += dt) >= 1.0f) {
            regenClock_ -= 1.0f;
            EventGetAttacked(-regenRate, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
        }
        if (BaseUnit* e = FindEnemy()) {
            target = e;
            isTargetFly = e->IsType(UnitType::FLY);
            SetState(AI_STATE::ATTACK);
        }
        return;
    case AI_STATE::ATTACK: break;
    }
    BaseUnit* t = target.Get();
    if (!TowerFx::Alive(t) || (t->Position().xy() - Position().xy()).SqrLength() > attackRange * attackRange) {
        target.Reset();
        // A lost target is replaced in the same frame, without a detour through the idle state.
        if (BaseUnit* next = FindEnemy()) target = next;
        else {
            SetState(AI_STATE::IDLE);
            return;
        }
        t = target.Get();
    }
    if (isStun() || !canAttack) return;
    // The wait shrinks only with a target at hand and no stun. It is tested again after the
    // subtraction, so the shot comes in the frame the wait runs out.
    if (attackClock_ > 0) attackClock_ -= dt;
    if (attackClock_ > 0) return;
    // A skillTime of zero means this dragon has no breath and throws balls only.
    if (isSkillReady && !isTargetFly && !isSilent() && skillTime > 0) {
        // Has to be copied before SetState, which drops the target on entering the breath.
        skillPos = t->Position();
        isSkillReady = false;
        // The cooldown starts with the breath, not after it: with 10 s of cooldown and 3 s of
        // breath, about 7 s remain when the fire ends.
        breathCooldown_ = skillCooldown;
        breathLeft_ = skillTime;
        breathTick_ = 0;
        SetState(AI_STATE::SKILL);
        StartBreath();
        return;
    }
    attackClock_ = attackSpeed > 0 ? attackSpeed : 1.0f;
    ++shots;
    // A magic ball from its mouth: the hit lands when the ball reaches the target.
    auto* pool = BulletSpawner::Instance();
    if (auto* ball = pool ? pool->GetBullet<MagicBall>(myMagicBall) : nullptr) {
        ball->SetPosition(Position() + firePoint);
        ball->Init(minRangedDamage, this, t, nullptr, false, 0);
    } else {
        // Without a ball from the pool the hit is dealt at once, so the attack is not lost.
        EventAttack(minRangedDamage, DamageType::MAGIC, AttackType::RANGED, this, t);
    }
}

void MageDragon::TakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    BaseUnit::TakeDamage(damage, type, attackType, attacker, tgt);
    if (HealthBarModule* bar = HealthBarModule::Ensure(gameObject())) bar->SetMinionHp(health, maxHealth);
    // Healing arrives as negative damage and must not stop itself. Anything else, a hit of zero
    // included, bars healing and restarts the two-second wait.
    if (damage >= 0) {
        canRegen = false;
        regenWait_ = 2.0f;
    }
}

void MageDragon::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* tgt) {
    BaseUnit::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    // A second killing blow ends here, so the temple hears of one death per life and the clock is
    // not set back.
    if (state_ == AI_STATE::DIE) return;
    SetState(AI_STATE::DIE);
    pushClock_ = 0.6f;
    if (myTemple) myTemple->OnDragonKilled();
}

void MageDragon::OnInactive() {
    StopBreath();
    RemoveAllEffect();
    breathLeft_ = 0;
    pushClock_ = -1;
    // The temple is let go of, so no later death is reported to it until it is set again.
    myTemple = nullptr;
    if (gameObject()) gameObject()->SetActive(false);
}
