/*
 * Runs a hero who switches between a human form, with axe throws and melee, and a wolfman form
 * that fights in melee alone. SetState applies a form's animator controller, sounds and ranged
 * detection, while Transform toggles the form and also swaps the attack range and may start a
 * rush. Blows arrive through the "Claw" and "Bite" messages, or straight from StartMeleAttack when
 * there is no animator. A throw uses up `rangedTarget` and leaves the enemy in
 * `_lastRangedTarget`, which the next change to wolfman reads before Transform clears it.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/duvozev/Duvozev.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/MathUtils.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

namespace {
constexpr int LAYER_ENEMY_ONLY = 11;
// A missing key or a value that is not an object leaves `into` as it was, so defaults survive a
// partial template.
void ReadSound(const nlohmann::json& f, const char* k, Unit::HeroSound& into) {
    if (auto it = f.find(k); it != f.end() && it->is_object()) into = Unit::HeroSound::FromJson(*it);
}
void PlayRandom(const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    if (auto* sm = SoundManager::Instance()) sm->PlayRandomSound(clips);
}
void ShowAt(int id, engine::Vec3 at) {
    auto* pool = EffectSpawner::Instance();
    // A negative id means no effect is wanted.
    if (!pool || id < 0) return;
    if (BaseEffect* e = pool->GetEffect(id)) e->Init(at);
}
} // namespace

// ---- set-up

void Duvozev::ReadFields(const nlohmann::json& f) {
    // The base read has to come first: the human sounds are copied out of soundModule below, and
    // UpdateSound later overwrites that module with the sounds of the current form.
    BaseHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"AXE_FLY_TIME", &AXE_FLY_TIME}, {"AXE_REGION", &AXE_REGION},
        {"ROTATION_SPEED", &ROTATION_SPEED}, {"AXE_DISTANCE_TARGET", &AXE_DISTANCE_TARGET},
        {"axeBullet", &axeBullet}, {"hitEffect", &hitEffect}, {"clawEffect", &clawEffect},
        {"biteEffect", &biteEffect}});
    // The template's own sounds are the human's.
    _humanVoice = soundModule.VoiceSounds;
    _humanDie = soundModule.DieSound;
    _humanAttack = soundModule.AttackSound;
    if (auto it = f.find("wereWolfVoice"); it != f.end() && it->is_array()) {
        // Any array replaces the default voices entirely, even an empty one; entries that are not
        // objects are dropped.
        _wereWolfVoice.clear();
        for (auto& v : *it)
            if (v.is_object()) _wereWolfVoice.push_back(Unit::HeroSound::FromJson(v));
    }
    ReadSound(f, "wereWolfDie", _wereWolfDie);
    ReadSound(f, "wereWolfAttack", _wereWolfAttack);
    ReadSound(f, "wereWolfBite", _wereWolfBite);
    TemplateReads::Read(f, "axeImpacts", _axeImpacts);
}

void Duvozev::Awake() {
    BaseHero::Awake();
    OnMessage("Claw", [this] { Claw(); });
    OnMessage("Bite", [this] { Bite(); });
}

void Duvozev::OnDisable() {
    // Leaving the field (back to the pool, a swap): the form and its bonuses end here.
    if (auto* s = Skill0()) s->EndAll();
    BaseHero::OnDisable();
    // Both targets go, so a hero who is enabled again cannot throw or rush at an enemy from his
    // earlier stay.
    rangedTarget = nullptr;
    _lastRangedTarget = nullptr;
}

// Looked up on first use and cached; a failed lookup is repeated on the next call. Null when the
// component is absent, so callers must test the result.
Skill::DuvozevSkill0* Duvozev::Skill0() {
    if (!skill0_) skill0_ = gameObject()->GetComponent<Skill::DuvozevSkill0>();
    return skill0_.Get();
}

Skill::DuvozevSkill2* Duvozev::Skill2() {
    if (!skill2_) skill2_ = gameObject()->GetComponent<Skill::DuvozevSkill2>();
    return skill2_.Get();
}

engine::Object* Duvozev::FirePoint() const { return gameObject() ? gameObject()->FindChild("firePoint") : nullptr; }

void Duvozev::SetAnimator(const std::vector<std::string>& controllers, const std::string& aura) {
    // A skin brings both forms: the human first, then the wolfman.
    if (!controllers.empty()) animators = controllers;
    if (auto* a = myAnim.Get()) {
        // The controller is chosen by the current form, so a skin put on while he is a wolfman
        // shows the wolfman at once.
        std::string c = GetAnimator(_state);
        if (!c.empty()) a->SetController(c);
        animationModule.SetAura(aura);
        return;
    }
    BaseHero::SetAnimator(controllers, aura);
}

// With a single controller both forms share it: index 1 is past the end of a list of one, so the
// front is returned. An empty list gives an empty string, which callers take as "keep the present
// controller".
std::string Duvozev::GetAnimator(DuvozevState form) const {
    size_t i = size_t(form);
    if (i < animators.size()) return animators[i];
    return animators.empty() ? std::string() : animators.front();
}

// ---- life

void Duvozev::InitHero(bool isFirst) {
    BaseHero::InitHero(isFirst);
    // Zero means that no range is saved; Transform then falls back to maxAttackRange.
    rangeTemp = 0;
    IsRun = false;
    rangedTarget = nullptr;
    _lastRangedTarget = nullptr;
    // Sets the human form outright instead of toggling, whatever form he ended in, and before the
    // skills initialise, so they start from a human.
    SetState(DuvozevState::HUMAN);
    InitSkill();
}

void Duvozev::InitSkill() {
    BaseHero::InitSkill();
    for (auto& r : skillModule.listActive)
        if (auto* s = dynamic_cast<Unit::IInitializable*>(r.Get())) s->Initialize();
}

// Safe to repeat for the form he already has, since nothing is toggled here. `attackRange` is left
// alone; Transform handles it.
void Duvozev::SetState(DuvozevState form) {
    _state = form;
    std::string controller = GetAnimator(form);
    if (!controller.empty())
        if (auto* a = myAnim.Get()) a->SetController(controller);
    UpdateSound();
    UpdateAttackAnimationSpeed();
    attackModule.SetActiveRangedDetect(form == DuvozevState::HUMAN && !isDead);
    if (form == DuvozevState::WOLFMAN) {
        // A wolfman throws nothing: the enemies seen at range and a ranged fight under way go.
        attackModule.myDetectRange.Clear(false);
        if (attackModule.AttackTypeUnit == AttackType::RANGED) {
            // The fight is cancelled while the type is still RANGED; the switch to MELEE follows.
            if (target.Get()) OnCancelCombat();
            attackModule.AttackTypeUnit = AttackType::MELEE;
        }
    }
}

void Duvozev::UpdateSound() {
    soundModule.SetVoiceSounds(GetHeroVoices(_state));
    soundModule.SetAttackSound(GetAttackSounds(_state));
    soundModule.SetDieSound(GetDieSounds(_state));
}

void Duvozev::Transform() {
    _state = _state == DuvozevState::HUMAN ? DuvozevState::WOLFMAN : DuvozevState::HUMAN;
    SetState(_state);
    // Must run after SetState, as it tests the new form, and before `_lastRangedTarget` is cleared
    // below.
    CheckAttackRangedTarget();
    if (_state == DuvozevState::WOLFMAN) {
        // With a range of 2.5, turning wolfman saves 2.5 and sets 0; turning back restores 2.5.
        rangeTemp = attackRange;
        attackRange = 0;
    } else {
        attackRange = rangeTemp > 0 ? rangeTemp : maxAttackRange;
    }
    _lastRangedTarget = nullptr;
}

void Duvozev::CheckAttackRangedTarget() {
    // On becoming a wolfman he rushes at the enemy he last threw at.
    auto* enemy = dynamic_cast<BaseEnemy*>(_lastRangedTarget.Get());
    // Flying enemies are left out, as are dead ones; in the human form nothing happens at all.
    if (!enemy || !Alive(enemy) || enemy->IsType(UnitType::FLY) || _state != DuvozevState::WOLFMAN) return;
    auto& m = movementModule;
    m.SetTimeRallyCurrent(0);
    // An enemy already within melee detection takes precedence over the rush.
    if (!m.CheckCanMove() || !attackModule.canAttack || !attackModule.myDetectAttack.list.empty()) return;
    if (MathUtils::CheckLimitPositionMap(enemy->Position(), m.LimitWidth, m.LimitHeight)) return;
    myState = StateUnit::MOVE;
    attackModule.SetCanListenAttack(false);
    m.NextPoint = Unit::BaseHeroMovementModule::Normalise(attackModule.GetPointEnemyAttack(enemy));
    Move(m.NextPoint, false);
    enemy->GetChallenged(this);
}

void Duvozev::TakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    // Hits pass him by while he changes form.
    if (auto* s = Skill0(); s && s->IsTransform()) return;
    BaseHero::TakeDamage(damage, type, attackType, attacker, tgt);
}

void Duvozev::SetFlip(bool isFlip) {
    BaseHero::SetFlip(isFlip);
    if (engine::Object* hand = FirePoint()) {
        engine::Vec3 p = hand->localPosition();
        // Taking the absolute value first makes repeated calls harmless: an x of 0.3 stays 0.3
        // when flipped and becomes -0.3 when not, however often this runs.
        p.x = isFlip ? std::fabs(p.x) : -std::fabs(p.x);
        hand->SetLocalPosition(p);
    }
}

// ---- animation

void Duvozev::SetTriggerAnim(const std::string& id) {
    // While IsRun is set, a request for "move0" plays "run" instead, so callers need not know
    // about running.
    animationModule.SetTriggerAnimation(IsRun && id == "move0" ? std::string("run") : id);
}

void Duvozev::ResetTriggerAnim(const std::string& id) {
    if (id == "move0") {
        // Both triggers are reset because IsRun may have changed since the move was triggered.
        animationModule.ResetTriggerAnimation("run");
        animationModule.ResetTriggerAnimation("move0");
        return;
    }
    animationModule.ResetTriggerAnimation(id);
}

// ---- attacks

void Duvozev::StartMeleAttack() {
    if (BaseUnit* t = target.Get()) movementModule.UpdateDirection(t->Position());
    // The upper bound is exclusive: a human draws 0 or 1, a wolfman 0 to 2. The human must not
    // draw 2, since "attack2" is the trigger of his throw.
    int r = RandomUtils::Range(0, _state == DuvozevState::WOLFMAN ? 3 : 2);
    static const char* triggers[] = {"attack0", "attack1", "attack2"};
    SetTriggerAnim(triggers[r]);
    if (myAnim.Get()) return;
    // Without an animator there is no hit frame: the blow lands at once.
    if (r == 2)
        Bite();
    else
        Claw();
}

void Duvozev::StartRangeAttack() { PlayRangeAttack("attack2"); }

void Duvozev::AttackRange() {
    BaseHero::AttackRange();
    ThrowAxe();
}

void Duvozev::Claw() {
    BaseUnit* t = target.Get();
    // A target that died before the hit frame still gets the claw effect; Attack is called either
    // way.
    if (IsLiveUnit(t) && t->IsDeath()) ShowClawEffect(t->Position());
    Attack();
}

void Duvozev::Bite() {
    BaseUnit* t = target.Get();
    if (!IsLiveUnit(t) || isDead) return;
    if (t->IsDeath()) {
        ShowBiteEffect(t->Position());
        return;
    }
    // The bite deals its own damage instead of going through Attack, with a roll below zero raised
    // to 0.
    EventAttack(std::max(0.0f, RandomUtils::Range(minDamage, maxDamage)), damageType, AttackType::MELEE, this, t);
    PlayRandom(_wereWolfBite.Audios);
    OnHeroDealDamageAttack.Raise();
}

void Duvozev::ThrowAxe() {
    BaseUnit* t = rangedTarget.Get();
    if (!t || isDead) return;
    // Remembered before the axe is fetched, so he can rush at this enemy later even if the pool
    // gave no axe.
    _lastRangedTarget = t;
    rangedTarget = nullptr;
    auto* pool = BulletSpawner::Instance();
    auto* axe = pool ? pool->GetBullet<BumerangBullet>(axeBullet) : nullptr;
    if (!axe) return;
    engine::Object* hand = FirePoint();
    engine::Vec3 h = hand ? hand->position() : Position() + effectPoint;
    // Aims where the target will be after half the flight: 0.5 s ahead for a flight of 1 s.
    engine::Vec3 p = t->GetEffectPointFuturePosition(AXE_FLY_TIME * 0.5f);
    float dx = p.x - h.x, dy = p.y - h.y;
    float len = std::hypot(dx, dy);
    if (len > 0) {
        dx /= len;
        dy /= len;
    } else {
        // Target exactly at the hand: there is no direction to normalise, so he throws the way he
        // faces, flipped being +x as in SetFlip.
        dx = movementModule.IsFlip() ? 1.0f : -1.0f;
        dy = 0;
    }
    // The axe flies a fixed distance, not just to the target. From a hand at (0, 0) towards (3,
    // 4), len is 5 and the direction (0.6, 0.8); a distance of 10 gives (6, 8), with z = 0.8.
    engine::Vec3 d{h.x + dx * AXE_DISTANCE_TARGET, h.y + dy * AXE_DISTANCE_TARGET, 0};
    d.z = d.y / 10.0f;
    engine::Ref<Duvozev> self(this);
    // The axe may still be flying when he is gone, so the callback tests `self` before it touches
    // `this`.
    axe->Init(AXE_REGION, AXE_FLY_TIME, h, [this, self](BaseUnit* u) { if (self) OnHitEnemy(u); }, nullptr,
              LAYER_ENEMY_ONLY);
    axe->InitAnimation(d, hand, AXE_FLY_TIME, ROTATION_SPEED);
    ++axesThrown;
}

void Duvozev::OnHitEnemy(BaseUnit* unit) {
    // Checked at impact, since either side may have died during the flight; an axe that lands
    // after his death does no damage.
    if (!Alive(unit) || isDead) return;
    PlayRandom(_axeImpacts);
    EventAttack(RandomUtils::Range(minRangedDamage, maxRangedDamage), DamageType::PHYSICS, AttackType::RANGED, this,
                unit);
    OnHeroDealDamageAttack.Raise();
    ShowHitEffect(unit);
}

void Duvozev::ShowHitEffect(BaseUnit* unit) {
    if (IsLiveUnit(unit)) ShowAt(hitEffect, unit->Position() + effectPoint);
}

void Duvozev::ShowClawEffect(engine::Vec3 position) { ShowAt(clawEffect, position); }

void Duvozev::ShowBiteEffect(engine::Vec3 position) { ShowAt(biteEffect, position); }

// ---- registration

void RegisterDuvozevComponents() {
    Unit::RegisterHeroWithSkills<Duvozev, Skill::DuvozevSkill0, Skill::DuvozevSkill1, Skill::DuvozevSkill2,
                                 Skill::DuvozevSkill3>("Duvozev");
    engine::ComponentRegistry::Register<WolfcubHero>("WolfcubHero");
}
