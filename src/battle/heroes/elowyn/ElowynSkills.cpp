/*
 * Runs four hero skills: a blade throw that opens a timed shadow state, a mark burst, a counter
 * step and a bonus that stacks with kills. They feed each other: the step of skill 2 raises skill
 * 1's numberStack, which gates the burst, and a kill reported through skill 1's OnKillByMark
 * raises the stacks of skill 3. Delayed work runs on timers counted down in Update or on Scheduler
 * invokes, so skill 0 clears both on death and on disable. Bonuses that have to be given back are
 * remembered in fields, so the same amount can be subtracted later.
 */
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/ListenOnce.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/dot/DotEffects.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/elowyn/Elowyn.h"
#include "data/skills/ElowynSkillData.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"

namespace Skill {

using namespace HeroCalls;

namespace {
bool Contains(const std::vector<engine::Ref<BaseUnit>>& list, const BaseUnit* u) {
    return std::any_of(list.begin(), list.end(), [&](const engine::Ref<BaseUnit>& r) { return r.Get() == u; });
}
// Builds a separate list, so a caller can hurt or kill enemies while walking it even if the
// spawner's own list changes. It is empty when there is no spawner.
std::vector<BaseUnit*> LiveEnemies() {
    std::vector<BaseUnit*> out;
    if (auto* s = EnemySpawner::Instance())
        for (BaseEnemy* e : s->ActiveEnemies())
            if (Alive(e)) out.push_back(e);
    return out;
}
// Quietly does nothing when the pool or the effect is absent, so callers need no check. SetData
// has to come before Init, which starts the effect with those values.
void ShowEffect(int id, float time, engine::Vec3 at, bool flip, float size) {
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (BaseEffect* e = pool->GetEffect(id)) {
        e->SetData(time, at, flip, size);
        e->Init();
    }
}
constexpr int SMOKE = 137, MARK = 138, FLASH = 139;
} // namespace

// ---- skill 0: the shadow strike

void ElowynSkill0::ReadFields(const nlohmann::json& f) {
    // A key that is absent or of the wrong type leaves the field at its present value.
    // NUMBER_SMOKE_EFFECT needs a JSON integer, so 3.0 is ignored.
    BaseSkillHero::ReadFields(f);
    if (auto it = f.find("NUMBER_SMOKE_EFFECT"); it != f.end() && it->is_number_integer()) NUMBER_SMOKE_EFFECT = *it;
    if (auto it = f.find("SHADOW_SPEED"); it != f.end() && it->is_number()) SHADOW_SPEED = *it;
    if (auto it = f.find("TIME_SHADOW_FADE"); it != f.end() && it->is_number()) TIME_SHADOW_FADE = *it;
    if (auto it = f.find("Sprites"); it != f.end() && it->is_array() && it->size() >= 3) {
        std::vector<std::string> sprites;
        for (auto& x : *it)
            if (x.is_string()) sprites.push_back(x.get<std::string>());
        // Non-string entries were skipped above, so the count is tested again: ["a", 1, "b"] has
        // size 3 but gives two strings, and the old list stays. GetSprite indexes 0 to 2 without a
        // check and depends on this.
        if (sprites.size() >= 3) Sprites = std::move(sprites);
    }
}

// Hooks her death here because the shadow state, the pending cast and the gained health all have
// to be unwound when she dies.
void ElowynSkill0::OnLevel(int /*level*/) {
    if (!IsReady || !mySkill || !myHero) return;
    range = mySkill->range();
    ListenOnce(myHero->OnGetKilled, this, &ElowynSkill0::HandleOnGetKilled);
}

bool ElowynSkill0::CheckCondition() { return IsReady && myHero && myHero->CheckCanUseSkill(); }

// Only starts the cast. Smoke, shadow state and blades follow from Update as castWait_ runs out.
// Both arguments are ignored, since the blades go out around the hero herself.
void ElowynSkill0::PlaySkill(engine::Vec3, const std::vector<BaseUnit*>&) {
    if (!myHero || !mySkill) return;
    EventManager::OnHeroSkill(myHero->id);
    StartCooldown(mySkill->cooldown());
    myHero->SetTriggerAnim("skill0");
    myHero->soundModule.PlaySound(Unit::SoundType::VOICE_SKILL0);
    cast_ = Cast::SMOKE;
    castWait_ = TIME_DEFAY_CAST_SKILL;
    // A return to the normal look may still be waiting from the previous cast; dropping it keeps
    // it from firing during this one.
    expiring_ = false;
    StartEndSkillCoroutine(2);
    myHero->soundModule.PlaySound(Unit::SoundType::SKILL0);
    // HandleCollision skips units in this list, so it must be empty for this cast to hit them
    // again.
    targets.clear();
}

// Handles two separate things: the wait for the normal look, and the cast, which goes SMOKE,
// SHADOW, NONE. The wait comes before the early return because it normally runs when no cast is
// active.
void ElowynSkill0::Update() {
    float dt = Dt();
    if (expiring_ && myHero) {
        // Back to the normal look once she stands idle again.
        if (myHero->isDead) {
            expiring_ = false;
        } else if (myHero->animationModule.InfoIsTag("idle")) {
            expiring_ = false;
            if (auto* e = dynamic_cast<Elowyn*>(myHero)) {
                e->SetElowynState(Elowyn::ElowynStateType::NORMAL);
                e->SetAnimator(Elowyn::ElowynStateType::NORMAL);
            }
            myHero->SetTriggerAnim("idle0");
        }
    }
    if (cast_ == Cast::NONE || !myHero) return;
    castWait_ -= dt;
    if (castWait_ > 0) return;
    if (cast_ == Cast::SMOKE) {
        Smoke();
        cast_ = Cast::SHADOW;
        // Assigned, not added, so a long frame that overshoots the smoke wait does not shorten the
        // wait for the shadow.
        castWait_ = TIME_CAST_SHADOW;
        return;
    }
    cast_ = Cast::NONE;
    if (!myHero->isDead) {
        if (auto* e = dynamic_cast<Elowyn*>(myHero)) {
            e->SetElowynState(Elowyn::ElowynStateType::SHADOW);
            e->SetAnimator(Elowyn::ElowynStateType::SHADOW);
        }
        AntiDebuff(mySkill->shadow_time());
    }
    ThrowBlades();
}

// The x and y offsets are drawn separately, so the puffs scatter over a square around her effect
// point, not a circle.
void ElowynSkill0::Smoke() {
    engine::Vec3 at = myHero->Position() + myHero->effectPoint;
    for (int i = 0; i < NUMBER_SMOKE_EFFECT; ++i) {
        engine::Vec3 p{at.x + RandomUtils::Range(-RANDOM_SMOKE_POINT_OFFSET, RANDOM_SMOKE_POINT_OFFSET),
                       at.y + RandomUtils::Range(-RANDOM_SMOKE_POINT_OFFSET, RANDOM_SMOKE_POINT_OFFSET), at.z};
        ShowEffect(SMOKE, 2, p, RandomUtils::Range(0, 2) > 0, RandomUtils::Range(1.5f, 2.0f));
    }
}

// Gives one landing point per stack on a ring around the hero, in steps of 60 degrees. A stack of
// 8 gives 0, 60, 120, 180, 240, 300 and then 0 and 60 again, so the seventh blade shares the first
// one's point. The stack is a float: 2.5 gives three points, and zero or less gives none.
std::vector<engine::Vec3> ElowynSkill0::GetPointsShadow() const {
    std::vector<engine::Vec3> points;
    if (!myHero || !mySkill) return points;
    const float stack = mySkill->stack();
    for (int i = 0; float(i) < stack; ++i) {
        float a = float(i % 6) * 60.0f * 3.14159265f / 180.0f;
        points.push_back(myHero->Position() + engine::Vec3{BLADE_REACH * std::cos(a), BLADE_REACH * std::sin(a), 0});
    }
    return points;
}

// Steep directions get their own sprite, and the sign of y picks which. On the ring of
// GetPointsShadow, 60 and 120 degrees use sprite 2, 240 and 300 use sprite 1, and 0 and 180 use
// sprite 0. The result refers into Sprites, so it is valid only until that list is replaced.
const std::string& ElowynSkill0::GetSprite(engine::Vec3 direction) const {
    float a = std::atan2(std::abs(direction.y), direction.x) * 57.29578f;  // 0 to 180 from +x
    if (a > 50 && a < 130) return Sprites[direction.y >= 0 ? 2 : 1];
    return Sprites[0];
}

void ElowynSkill0::ThrowBlades() {
    effectPoint = myHero->Position();
    blades_.clear();
    auto* pool = BulletSpawner::Instance();
    if (!pool) return;
    // The callbacks hold this Ref and look the skill up on each call, because a blade can land or
    // touch something after the skill is gone.
    engine::Ref<ElowynSkill0> self(this);
    for (engine::Vec3 p : GetPointsShadow()) {
        auto* blade = pool->GetBullet<FallFreeTrailBullet>(SHADOW_BLADE);
        if (!blade) {
            Log::Error("[Elowyn] no shadow blade " + std::to_string(SHADOW_BLADE));
            // One missing blade ends the whole throw; those already launched fly on.
            return;
        }
        blade->Init(myHero->Position(), p, GetSprite(p - myHero->Position()), SHADOW_SPEED,
                    [self](BaseBullet* b) { if (ElowynSkill0* s = self.Get()) s->HandleFlyFinish(b); },
                    [self](BaseUnit* u) { if (ElowynSkill0* s = self.Get()) s->HandleCollision(u); }, 1.0f, false);
        // The layer is what limits the blade to enemies while it flies. HandleFlyFinish sets it
        // back to DEFAULT on landing.
        blade->gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
        blades_.emplace_back(blade);
    }
}

void ElowynSkill0::HandleFlyFinish(BaseBullet* bullet) {
    auto* blade = dynamic_cast<FallFreeTrailBullet*>(bullet);
    // A blade already back in the pool may belong to someone else's throw, so its layer and fade
    // are left alone.
    if (!blade || blade->isPooled) return;
    // Landed: it meets nobody any more and fades away.
    blade->gameObject()->SetLayer(LayerConstants::DEFAULT);
    blade->FadeSpriteRenderer(0, TIME_SHADOW_FADE);
}

// Pooled blades are not counted, since blades_ keeps its references until the next throw, a death
// or a disable.
bool ElowynSkill0::BladesFlying() const {
    for (auto& r : blades_)
        if (auto* b = dynamic_cast<FallFreeBullet*>(r.Get()); b && !b->isPooled && b->isFlying) return true;
    return false;
}

// The targets list is shared by all blades, so a unit crossed by several of them is hit once until
// the list is cleared. Flying units are passed over. Damage is a flat part plus a share of the
// victim's maximum health: 50 flat and 0.04 of 1000 make 90.
void ElowynSkill0::HandleCollision(BaseUnit* unit) {
    if (!myHero || !mySkill || !Alive(unit) || unit->IsType(UnitType::FLY) || Contains(targets, unit)) return;
    // Recorded before the damage, so anything the hit sets off already finds the unit in the list.
    targets.emplace_back(unit);
    float value = mySkill->damage_per_shadow() + unit->maxHealth * mySkill->hp_percent_per_shadow();
    unit->EventGetAttacked(value, mySkill->damage_shadow_type(), AttackType::MELEE, myHero,
                           unit);
    ShowEffect(FLASH, 0.5f, unit->Position() + unit->effectPoint, myHero->movementModule.IsFlip(), 2);
}

// Clears the debuffs she has, then refuses new ones through an event hook for the given time.
// Whatever is added here has to be undone in InvokeExpireAntiDebuff.
void ElowynSkill0::AntiDebuff(float time) {
    myHero->RemoveAllEffectDebuff();
    AddReduceDamagePercent(-mySkill->damage_reduce_percent());
    ListenOnce(myHero->OnKill, this, &ElowynSkill0::HandleOnKill);
    ListenOnce(myHero->OnNewEffectAdded, this, &ElowynSkill0::HandleOnNewEffectAdd);
    shadowOn_ = true;
    Scheduler().Invoke(this, &ElowynSkill0::InvokeExpireAntiDebuff, time);
}

// Replaces the current percentage instead of adding to it. With -30 in force, a call with -40
// first adds 30 back and then applies -40, and a call with 0 leaves nothing of it.
void ElowynSkill0::AddReduceDamagePercent(float percent) {
    if (!myHero) return;
    myHero->AddChangeTakeDamageAttack(-reduceDamagePercent, DamageChangeType::ANY);
    reduceDamagePercent = percent;
    myHero->AddChangeTakeDamageAttack(percent, DamageChangeType::ANY);
}

void ElowynSkill0::HandleOnNewEffectAdd(DynamicEffect* effect) {
    if (effect && !effect->IsEffectBuff()) effect->isAcceptable = false;
}

// Hooked only while the shadow state lasts, so kills outside it give no health.
void ElowynSkill0::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (mySkill) ChangeHp(mySkill->hp_increase_by_skill());
}

// Maximum and current health rise together, so the missing amount stays the same: 300 of 500 with
// a gain of 20 becomes 320 of 520. The sum in healthGained is what TakeBackHealth later removes.
void ElowynSkill0::ChangeHp(float value) {
    if (!myHero || myHero->isDead) return;
    myHero->maxHealth += value;
    myHero->health += value;
    healthGained += value;
    myHero->SetHealth(myHero->health, 0);
}

// Runs from the timer, but also straight from death and disable, where no shadow may be active.
// Every step therefore has to tolerate being run with nothing to undo.
void ElowynSkill0::InvokeExpireAntiDebuff() {
    if (myHero) {
        myHero->OnKill.Remove(CombatEvent::Handler::Bind(this, &ElowynSkill0::HandleOnKill));
        myHero->OnNewEffectAdded.Remove(EffectEvent::Handler::Bind(this, &ElowynSkill0::HandleOnNewEffectAdd));
    }
    AddReduceDamagePercent(0);
    // Only asks for the normal look; Update makes the switch once she is idle. The shadowOn_ test
    // keeps a call outside the state from asking for it.
    if (shadowOn_) expiring_ = true;
    shadowOn_ = false;
    // After an early end the scheduled call is still pending and would cut short the shadow of a
    // later cast.
    Scheduler().CancelInvoke(this, &ElowynSkill0::InvokeExpireAntiDebuff);
    targets.clear();
}

void ElowynSkill0::TakeBackHealth() {
    // The health her kills gave her belongs to the life that earned it.
    if (!myHero || healthGained == 0) return;
    myHero->maxHealth -= healthGained;
    // Current health is capped, not lowered by the whole gain. With 20 gained, 320 of 520 becomes
    // 320 of 500, while 515 drops to 500.
    myHero->health = std::min(myHero->health, myHero->maxHealth);
    healthGained = 0;
}

// Stopping the cast first means a hero killed during the wait throws no blades. Clearing blades_
// only forgets the blades; those in flight are not called back.
void ElowynSkill0::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    cast_ = Cast::NONE;
    blades_.clear();
    InvokeExpireAntiDebuff();
    TakeBackHealth();
}

void ElowynSkill0::OnDisable() {
    cast_ = Cast::NONE;
    blades_.clear();
    InvokeExpireAntiDebuff();
    // Has to follow InvokeExpireAntiDebuff, which may just have set it.
    expiring_ = false;
    TakeBackHealth();
}

// ---- skill 1: the mark burst

void ElowynSkill1::Awake() { OnMessage("ReadySkill1", [this] { EventReadySkill1(); }); }

void ElowynSkill1::OnLevel(int /*level*/) {
    numberStack = 0;
    if (!IsReady || !myHero) return;
    ListenOnce(myHero->OnHeroBeginAttack, this, &ElowynSkill1::HandleOnHeroBeginAttack);
}

// Each quick step in ElowynSkill2::PlaySkill adds one to numberStack. The count may run past the
// needed stack, hence the comparison with >=.
bool ElowynSkill1::CheckCondition() {
    return IsReady && mySkill && myHero && float(numberStack) >= mySkill->stack() &&
           myHero->attackModule.AttackTypeUnit == AttackType::MELEE;
}

// Spends the stacks and starts the animation. The burst itself waits for the ReadySkill1 message,
// which calls EventReadySkill1.
void ElowynSkill1::PlaySkill() {
    numberStack = 0;
    if (!myHero) return;
    myHero->SetTriggerAnim("skill1");
    myHero->PlaySkillSound(1, -1);
    StartEndSkillCoroutine(1.0f);
}

void ElowynSkill1::EventReadySkill1() {
    if (!myHero || !mySkill || myHero->isDead) return;
    // The burst circle is live for 0.2 s; every enemy it reaches is marked, then struck.
    burstLeft_ = BURST_TIME;
    // The centre is fixed here, so the circle stays put if she moves while it is live.
    burstAt_ = myHero->Position();
    reached_.clear();
    myHero->InvokeEventOnHeroDealDamageAttack();
}

// Strikes are handled before the search, so an enemy found in one frame is struck in the next,
// when its mark is already on it.
void ElowynSkill1::Update() {
    if (!toStrike_.empty()) {
        std::vector<engine::Ref<BaseUnit>> strike;
        // Swapped into a local list so that units queued during the strikes wait for the next
        // frame and do not disturb the loop.
        strike.swap(toStrike_);
        for (auto& r : strike) {
            BaseUnit* t = r.Get();
            if (!Alive(t) || !myHero || !mySkill) continue;
            // The percentage is of her own maximum health, not the target's: 100 plus 0.05 of 2000
            // makes 200.
            float damage = mySkill->damage() + mySkill->bonus_hp_percent() * myHero->maxHealth;
            myHero->EventAttack(damage, mySkill->damage_type(), AttackType::AOE, myHero, t);
        }
    }
    if (burstLeft_ <= 0 || !mySkill) return;
    // Taken off before the search, so the frame that uses up the remaining time still looks for
    // enemies once.
    burstLeft_ -= Dt();
    // Distances are compared squared and on x and y only. A region of 3 reaches an enemy at offset
    // (1, 2), since 5 is not above 9.
    const float r = mySkill->region();
    for (BaseUnit* u : LiveEnemies())
        if (!Contains(reached_, u) && (u->Position() - burstAt_).xy().SqrLength() <= r * r) {
            reached_.emplace_back(u);
            HandleInRangeCollider(u);
        }
}

// Queues the strike even when the pool has no mark to give, so the damage does not depend on the
// effect.
void ElowynSkill1::HandleInRangeCollider(BaseUnit* target) {
    if (!Alive(target) || !mySkill) return;
    if (auto* pool = EffectSpawner::Instance())
        if (auto* mark = pool->GetEffect<ElowynMarkEffect>(MARK)) {
            mark->SetData(mySkill->time_mark(), target->Position(), target, 1, false);
            engine::Ref<ElowynSkill1> self(this);
            mark->ElowynMarkSetData(mySkill->poison_per_time(), mySkill->damage_bonus_target_percent(), DamageType::PHYSICS,
                                    true, [self](BaseUnit* u) {
                                        if (self) self->HandleMarkExpire(u);
                                    });
            mark->Init();
        }
    toStrike_.emplace_back(target);  // struck at the end of the frame, if it still lives
}

// The mark can outlast its unit, so the pointer is checked with IsLiveUnit before it is used.
// OnKillByMark may be empty: ElowynSkill3 sets it in Initialize and clears it when she dies.
void ElowynSkill1::HandleMarkExpire(BaseUnit* unit) {
    if (IsLiveUnit(unit) && unit->IsDeath() && OnKillByMark) OnKillByMark(unit);
}

// ---- skill 2: the quick step

void ElowynSkill2::Awake() { OnMessage("ReadySkill2", [this] { OnSkill2Hit(); }); }

// IsReady has two meanings here. On entry it tells whether the skill may be set up, and from the
// last line on it tells whether a counter is armed. The subscribed_ flag keeps a later level from
// pushing a second hook onto the hero.
void ElowynSkill2::OnLevel(int /*level*/) {
    Elowyn* e = Hero();
    if (!e) return;
    if (!subscribed_ && IsReady) {
        engine::Ref<ElowynSkill2> self(this);
        e->onTakeMeleDamage.push_back([self](float damage, AttackType type) {
            return self ? self->OnTakeDamage(damage, type) : false;
        });
        subscribed_ = true;
    }
    IsReady = false;  // not armed
}

bool ElowynSkill2::CanIgnorDamage(float damage, AttackType attackType) const {
    return (attackType == AttackType::MELEE || attackType == AttackType::RANGED) && damage > 0 && IsReady;
}

// A positive melee or ranged hit makes the roll that arms the counter. Once armed, further hits
// return true without a new roll until PlaySkill uses it up. With Level below 0 nothing is armed.
bool ElowynSkill2::OnTakeDamage(float damage, AttackType attackType) {
    if (Level < 0) return false;
    if (IsReady) return true;
    if (damage > 0 && (attackType == AttackType::MELEE || attackType == AttackType::RANGED))
        IsReady = CanQuickStep();
    else
        IsReady = false;
    return IsReady;
}

// The roll comes last, so it is drawn only when the hero could really step and has a living
// target.
bool ElowynSkill2::CanQuickStep() {
    if (!myHero || !mySkill || !myHero->CheckCanUseSkill() || !myHero->CheckIsMeleeAttack()) return false;
    if (!Alive(myHero->target.Get())) return false;
    return RandomUtils::GetBool(mySkill->rate());
}

// Being armed is not enough: CanQuickStep rolls again here, so an armed counter can fail one check
// and start on a later one.
bool ElowynSkill2::CheckCondition() {
    if (!IsReady || !myHero || stepping_) return false;
    if (myHero->animationModule.InfoIsTag("skill")) return false;
    return CanQuickStep();
}

void ElowynSkill2::PlaySkill() {
    if (!myHero) return;
    if (auto* s1 = skill1()) ++s1->numberStack;
    // The target is pinned now, because the hero's own target may change before the hit lands.
    _targetSkill = myHero->target.Get();
    if (BaseUnit* t = _targetSkill.Get()) myHero->movementModule.UpdateDirection(t->Position());
    myHero->SetTriggerAnim("skill2");
    myHero->PlaySkillSound(2, -1);
    myHero->SetLayerHero(false);
    ListenOnce(myHero->OnNewEffectAdded, this, &ElowynSkill2::IgnorDebuff);
    IsReady = false;
    stepping_ = true;
    // This call ends the step. Without it stepping_ would stay set and CheckCondition would refuse
    // later steps.
    Scheduler().Invoke(this, &ElowynSkill2::OnSkill2Done, ANIMATION_DURATION);
    // Without a clip to call it, the counter lands half-way through the step.
    if (!myHero->myAnim.Get()) Scheduler().Invoke(this, &ElowynSkill2::OnSkill2Hit, ANIMATION_DURATION / 2);
}

void ElowynSkill2::OnSkill2Hit() {
    if (!myHero || !mySkill) return;
    // Only the size of _effectPoint.x counts, the facing gives the side: an x of -0.4 becomes 0.4
    // when flipped and stays -0.4 otherwise.
    float s = myHero->movementModule.IsFlip() ? 1.0f : -1.0f;
    engine::Vec3 at = gameObject()->position() + engine::Vec3{s * std::abs(_effectPoint.x), _effectPoint.y, 0};
    ShowEffect(FLASH, 0.5f, at, myHero->movementModule.IsFlip(), 2);
    BaseUnit* t = _targetSkill.Get();
    if (!Alive(t)) return;
    float damage = CalculateDamage();
    DamageType type = mySkill->damageType();
    myHero->EventOnCrit(damage, type, AttackType::MELEE, myHero, t);
    t->EventGetAttacked(damage, type, AttackType::MELEE, myHero, t);
    // Life steal is passed as negative damage: a hit of 120 with a lifeSteal of 0.1 sends -12 to
    // the hero.
    myHero->TakeDamage(-(damage * myHero->lifeSteal), DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, myHero);
}

float ElowynSkill2::CalculateDamage() {
    float base = RandomUtils::Range(myHero->minDamage, myHero->maxDamage) * mySkill->damageBaseOnAttack();
    bool crit = RandomUtils::GetBool(mySkill->rate() + float(myHero->critChance) / 100.0f);
    float multiplier = crit ? 1.0f + myHero->critDamage / 100.0f : 2.0f;
    return base * multiplier;
}

// Undoes what PlaySkill set up, whether the timer ran out or the skill was disabled. With the
// target dropped and the scheduled hit cancelled, a step cut short lands no late counter.
void ElowynSkill2::OnSkill2Done() {
    stepping_ = false;
    _targetSkill = nullptr;
    Scheduler().CancelInvoke(this, &ElowynSkill2::OnSkill2Hit);
    if (!myHero) return;
    myHero->OnNewEffectAdded.Remove(EffectEvent::Handler::Bind(this, &ElowynSkill2::IgnorDebuff));
    myHero->ReadyToAttack();
    if (!myHero->isDead) myHero->SetLayerHero(true);
}

void ElowynSkill2::OnDisable() {
    if (stepping_) OnSkill2Done();
}

void ElowynSkill2::IgnorDebuff(DynamicEffect* effect) {
    if (effect && !effect->IsEffectBuff()) effect->isAcceptable = false;
}

ElowynSkill1* ElowynSkill2::skill1() const {
    return myHero ? myHero->gameObject()->GetComponent<ElowynSkill1>() : nullptr;
}

// ---- skill 3: kill stacks

void ElowynSkill3::Awake() {
    if (!_killStackBar) _killStackBar = gameObject()->GetComponentInChildren<Unit::UI::StackBar>(true);
}

ElowynSkill1* ElowynSkill3::skill1() const {
    return myHero ? myHero->gameObject()->GetComponent<ElowynSkill1>() : nullptr;
}

void ElowynSkill3::Initialize() {
    if (!IsReady || !mySkill || !myHero) return;
    if (auto* s1 = skill1()) {
        engine::Ref<ElowynSkill3> self(this);
        s1->OnKillByMark = [self](BaseUnit*) {
            if (self) self->StackKill();
        };
    }
    if (!dynamic_cast<Elowyn*>(myHero)) return;
    ListenOnce(myHero->OnGetKilled, this, &ElowynSkill3::OnDead);
    _numberStack = 0;
    bonusAttackSpeed = 0;
    bonusCritChance = 0;
    if (auto* bar = _killStackBar.Get()) {
        bar->_maxStack = mySkill->stack();
        bar->SetStack(0);
        bar->_isCanStack = true;
    }
}

// Both bonuses are taken off first and then worked out afresh for the new count, so they never
// build on themselves. At the cap the count stays and the same bonuses are put back.
void ElowynSkill3::StackKill() {
    if (!myHero || !mySkill) return;
    RefundAttackSpeed();
    RefundCritChance();
    _numberStack = std::min(_numberStack + 1, mySkill->stack());
    // The attack speed is a time between attacks, so the bonus is negative: 2 stacks of 0.1 with a
    // maxAttackSpeed of 1.0 ask for -0.2. The clamp may alter that, so its result is what gets
    // stored for the refund.
    float change = StatsUtils::GetClampBonusAttackSpeed(
        -(_numberStack * mySkill->attackSpeedBonus() * myHero->maxAttackSpeed), myHero->attackSpeed);
    bonusAttackSpeed = change;
    myHero->attackSpeed += change;
    myHero->UpdateAttackAnimationSpeed();
    // Turns a fraction into whole percent and cuts off the rest: one stack of 0.125 gives 12. The
    // cut value is stored, so the refund matches it.
    bonusCritChance = int(_numberStack * mySkill->critChanceBonus() * 100.0f);
    myHero->critChance += bonusCritChance;
    if (auto* bar = _killStackBar.Get()) bar->SetStack(_numberStack);
}

// Zeroing the stored bonus makes a second refund take nothing, which matters because death and
// disable can both call LoseStacks.
void ElowynSkill3::RefundAttackSpeed() {
    if (!myHero) return;
    myHero->attackSpeed -= bonusAttackSpeed;
    bonusAttackSpeed = 0;
    myHero->UpdateAttackAnimationSpeed();
}

void ElowynSkill3::RefundCritChance() {
    if (!myHero) return;
    myHero->critChance -= bonusCritChance;
    bonusCritChance = 0;
}

void ElowynSkill3::LoseStacks() {
    RefundAttackSpeed();
    RefundCritChance();
    _numberStack = 0;
    if (auto* bar = _killStackBar.Get()) {
        bar->SetStack(0);
        bar->_isCanStack = true;
    }
}

void ElowynSkill3::OnDead(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    // Marks on enemies can expire after her death; with the callback gone they add no stacks.
    // Initialize connects it again.
    if (auto* s1 = skill1()) s1->OnKillByMark = nullptr;
    if (myHero) myHero->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &ElowynSkill3::OnDead));
    LoseStacks();
}

void ElowynSkill3::OnDisable() { LoseStacks(); }

} // namespace Skill
