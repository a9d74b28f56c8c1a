/*
 * Carries a shot from the tower's order to its release. BeginAttack stores the enemy and starts a
 * clip through Play; the clip's event, or Play itself when the clip cannot run, ends in Release,
 * which hands the stored enemy to the tower as FigureHost. The damage hooks then route the hit
 * through the tower's rules. InitFromTower has to run for a new life of the tower, since it resets
 * the target, flip and counters.
 */
#include "battle/towers/common/ShotFigure.h"

#include <algorithm>
#include <unordered_set>

#include "battle/core/TemplateReads.h"
#include "battle/towers/common/ShooterTower.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"

void ShotFigure::ReadFields(const nlohmann::json& fields) {
    BaseUnit::ReadFields(fields);
    TemplateReads::Read(fields, "firePoint", firePoint);
}

void ShotFigure::Awake() {
    // Each handler differs just in the kind it passes on, so a clip picks the shot by the name of
    // its event.
    BaseUnit::Awake();
    // The clips' release events.
    OnMessage("Attack", [this] { Release(Shot::NORMAL); });
    OnMessage("SleepAttack", [this] { Release(Shot::SLEEP); });
    OnMessage("DeadAttack", [this] { Release(Shot::DEAD); });
    OnMessage("QuickAttack", [this] { Release(Shot::QUICK); });
    OnMessage("ExplodeAttack", [this] { Release(Shot::EXPLODE); });
    // A tower that was set earlier is kept; otherwise the parent object's tower is taken.
    if (!myTower)
        if (auto* o = gameObject(); o && o->parent()) myTower = o->parent()->GetComponent<BaseTower>();
}

ShooterTower* ShotFigure::Tower() const { return dynamic_cast<ShooterTower*>(myTower.Get()); }

void ShotFigure::InitFromTower(BaseTower* tower) {
    myTower = tower;
    // With a null tower the figure keeps its own numbers and is still initialised, but Release
    // then finds no host and sends nothing.
    if (tower) {
        minRangedDamage = tower->minRangedDamage;
        maxRangedDamage = tower->maxRangedDamage;
        maxAttackRange = tower->maxAttackRange;
        maxCritChance = tower->maxCritChance;
        maxCritDamage = tower->maxCritDamage;
        maxAttackSpeed = tower->maxAttackSpeed;
        damageRangeType = tower->damageRangeType;
    }
    Init();
    tempTarget.Reset();
    flipped_ = false;
    begun = releases = 0;
    if (auto* a = myAnim.Get(); a && a->runtimeAnimatorController()) a->Rebind();
}

void ShotFigure::BeginAttack(BaseUnit* t) {
    // The target is stored before Play, because Play may release within this same call.
    tempTarget = t;
    Play(ATTACK, Shot::NORMAL);
}

void ShotFigure::SetFlip(bool flip) {
    flipped_ = flip;
    BaseUnit::SetFlip(flip);
}

engine::Vec3 ShotFigure::FirePosition() const {
    engine::Vec3 p = firePoint;
    // The offset is mirrored with the picture: a firePoint x of 0.2 becomes -0.2 when flipped.
    if (flipped_) p.x = -p.x;
    return Position() + p;
}

void ShotFigure::SetAnimBool(const char* name, bool value) {
    if (auto* a = myAnim.Get(); a && a->HasParameter(engine::Animator::StringToHash(name))) a->SetBool(name, value);
}

float ShotFigure::OwnPause() const {
    // A BaseTower need not be a FigureHost, hence the cast; without a host the figure's own
    // attackSpeed counts.
    if (auto* host = dynamic_cast<const FigureHost*>(myTower.Get())) return host->FigurePause(this);
    return attackSpeed;
}

float ShotFigure::ClipSpeed(const std::string& trigger) const {
    const engine::Animator* a = myAnim.Get();
    const float pause = OwnPause();
    if (!a || pause <= 0) return 1;
    float length = 0;
    for (const auto& [state, seconds] : a->clips())
        if (state.rfind(trigger, 0) == 0) length = std::max(length, seconds);
    return length > pause ? length / pause : 1.0f;
}

void ShotFigure::Play(const std::string& trigger, Shot release) {
    ++begun;
    engine::Animator* a = myAnim.Get();
    const int hash = engine::Animator::StringToHash(trigger);
    if (a && a->isActiveAndEnabled() && a->HasParameter(hash)) {
        // The speed is set ahead of the trigger, so the clip starts at the current pace.
        if (a->HasParameter(engine::Animator::StringToHash(ATTACK_SPEED))) a->SetFloat(ATTACK_SPEED, ClipSpeed(trigger));
        a->SetTrigger(hash);
        return;
    }
    static std::unordered_set<std::string> told;
    const std::string name = gameObject() ? gameObject()->name() : std::string("?");
    // Logged once per figure name and trigger, however many shots take this path.
    if (told.insert(name + "/" + trigger).second)
        Log::Error("[TowerFigure] " + name + " has no \"" + trigger + "\" clip: the shot leaves at once");
    Release(release);
}

void ShotFigure::Release(Shot kind) {
    auto* tower = dynamic_cast<FigureHost*>(myTower.Get());
    if (!tower) return;
    ++releases;
    tower->ReleaseFrom(this, tempTarget.Get(), kind);
}

void ShotFigure::HandleOnAttack(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                BaseUnit* tgt) {
    // Read again at each attack, so a chance raised since InitFromTower counts.
    if (BaseTower* tower = myTower.Get()) {
        critChance = tower->critChance;
        critDamage = tower->critDamage;
    }
    BaseUnit::HandleOnAttack(damage, type, attackType, attacker, tgt);
}

float ShotFigure::GetModifyDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                      BaseUnit* tgt) {
    // The tower's result replaces the base one; applying both would modify the damage twice.
    if (BaseTower* tower = myTower.Get(); tower && IsLiveUnit(tower))
        return tower->GetModifyDealDamage(damage, type, attackType, attacker, tgt);
    return BaseUnit::GetModifyDealDamage(damage, type, attackType, attacker, tgt);
}

void ShotFigure::HandleOnDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                    BaseUnit* tgt) {
    // Here both run, the figure's own handling first and then the tower's.
    BaseUnit::HandleOnDealDamage(damage, type, attackType, attacker, tgt);
    if (BaseTower* tower = myTower.Get(); tower && IsLiveUnit(tower))
        tower->HandleOnDealDamage(damage, type, attackType, attacker, tgt);
}
