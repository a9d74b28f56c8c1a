/*
 * Drives one hero in battle: choosing between walking and flying, shooting, taking damage and
 * running four skills. A move order plays a start animation, whose callback hands the path to the
 * movement module, and the module's completion callback plays the landing. Incoming damage passes
 * through one handler, which lets skill 2 undo a death before the kill event is raised. Skills 1
 * and 2 read and change the unit's own stats, so the order of saving, adding and refunding them
 * matters. Delayed skill steps are countdowns: a negative value means nothing is pending, and
 * Update fires the step when it drops below zero.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/vuravodo/Vuravodo.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/StartGameData.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/bullets/skills/HeroSkillBullets.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "battle/heroes/core/SkillAreaUtils.h"
#include "battle/heroes/zedad/Dado.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

namespace {
// A negative id turns the effect off. A missing pool, or an id that yields no effect, is skipped
// silently, so callers need no checks.
void ShowEffect(int id, engine::Vec3 at, float time, float size) {
    auto* pool = EffectSpawner::Instance();
    if (BaseEffect* e = pool && id >= 0 ? pool->GetEffect(id) : nullptr) {
        e->SetData(time, at, false, size);
        e->Init();
    }
}
// Squared distance in the x-y plane, z ignored. Compare it with a squared limit, never a plain
// one.
float Dist2(engine::Vec3 a, engine::Vec3 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
} // namespace

// ---- the movement module

namespace Unit {

// With a limit of 3, a point 4 away gives 16 > 9 and is flown to, while one exactly 3 away is
// walked to. A limit of 0 or less rules flight out.
bool VuravodoMovementModule::CheckCanMoveFly(engine::Vec3 p) const {
    if (!CheckCanMove()) return false;
    return LimitMoveFast > 0 && Dist2(p, myHero->Position()) > LimitMoveFast * LimitMoveFast;
}

// The mode is measured before the base call, from where he stands when the order comes. The marks
// are set after it, so they override whatever the base call leaves in them.
void VuravodoMovementModule::Move(engine::Vec3 p, float moveSpeed, HeroMoveType type, MoveComplete_t onComplete) {
    if (!CheckCanMove()) return;
    bool fly = CheckCanMoveFly(p);
    BaseHeroMovementModule::Move(p, moveSpeed, type, std::move(onComplete));
    moveType = fly ? MoveType::FLY : MoveType::NORMAL;
    IsMove = true;
}

} // namespace Unit

// ---- the unit

Vuravodo::Vuravodo() : BaseHero(std::make_unique<Unit::VuravodoMovementModule>(), nullptr) {}

void Vuravodo::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"bullet", &bulletId}, {"shootEffect", &shootEffectId},
        {"attackEffect", &attackEffectId}});
}

void Vuravodo::Init() {
    BaseHero::Init();
    // No damage bonus of an earlier life survives a new one.
    maxDamage = maxDamageInit;
    minDamage = minDamageInit;
    maxRangedDamage = maxRangedDamageInit;
    minRangedDamage = minRangedDamageInit;
    InitSkill();
    // The distance test reads the module's limit, not the unit's, so a later change of
    // limitMoveFast needs this copy made again.
    movementModule.LimitMoveFast = limitMoveFast;
}

// The muzzle is mirrored with the sprite: at x = 5 the default offsets give 5.2 when flipped and
// 4.8 otherwise.
engine::Vec3 Vuravodo::FirePoint() const {
    return Position() + (movementModule.IsFlip() ? rightFirePoint : leftFirePoint);
}

void Vuravodo::AttackRange() {
    // The muzzle effect depends on a ball really having been shot.
    if (ShootBallAtRangedTarget(bulletId, FirePoint())) ShowEffect(shootEffectId, FirePoint(), 0.5f, 1);
}

void Vuravodo::Attack() {
    BaseHero::Attack();
    // The target is read after the base attack, so one that is no longer live by then gets no
    // effect.
    if (BaseUnit* t = target.Get(); IsLiveUnit(t)) ShowEffect(attackEffectId, t->EffectPoint(), 0.5f, 1);
}

// The events carry the health really lost, not the damage asked for: if a hit of 50 lowers health
// from 200 to 165, both report 35. The loss is taken before skill 2 can restore health, so a
// rescue does not distort it. Hits on a dead hero are dropped, which keeps a kill from being
// reported twice.
void Vuravodo::HandleOnTakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                  BaseUnit* tgt) {
    if (IsDeath()) return;
    float h0 = health;
    TakeDamage(damage, type, attackType, attacker, tgt);
    float removed = h0 - health;
    if (IsLiveUnit(attacker)) attacker->OnDealDamage.Raise(removed, type, attackType, attacker, this);
    // The death-cheat comes before the kill is reported.
    if (IsDeath())
        if (auto* s2 = dynamic_cast<Skill::VuravodoSkill2*>(skillModule.GetSkill(2)); s2 && s2->IsReady) s2->PlaySkill();
    // Death is tested again because skill 2 may just have revived him; only a death that stands is
    // announced.
    if (IsDeath()) OnGetKilled.Raise(removed, type, attackType, attacker, this);
}

void Vuravodo::Move(engine::Vec3 p, bool isAI) {
    heroMoveType = isAI ? HeroMoveType::AI : HeroMoveType::NOT_AI;
    position = p;
    // The old path ends without its callback, otherwise the landing animation would play in the
    // middle of the new order.
    movementModule.StopMoveIgnoreCallback();
    movementModule.timeRallyCurrent = 0;
    bool fly = Movement().CheckCanMoveFly(p);
    // Without a fast speed set, a flight falls back to the walking speed.
    moveSpeedCurrent = fly && moveSpeedFast > 0 ? moveSpeedFast : moveSpeed;
    // Under way in the same mode, the move is redirected without a new start.
    bool flyingNow = movementModule.moveType == Unit::MoveType::FLY;
    if (myState == StateUnit::MOVE && fly == flyingNow) {
        StartMoving();
        return;
    }
    // The callback may come after the unit is gone, so it goes through a reference that can be
    // tested first.
    engine::Ref<Vuravodo> self(this);
    animationModule.SetTriggerAnimation(fly ? "move1" : "move0", [this, self] { if (self) StartMoving(); }, "move", 2.0f);
    myState = StateUnit::MOVE;
}

// Destination, speed and move type are read from members at this moment, not captured when the
// order was given. An order that arrives during the start animation is therefore the one followed.
void Vuravodo::StartMoving() {
    engine::Ref<Vuravodo> self(this);
    movementModule.Move(position, moveSpeedCurrent, heroMoveType, [this, self](engine::Vec3 at) {
        if (self) HandleOnVuravodoMoveComplete(at);
    });
    // The module can refuse a move, hence the IsMove test. Redirecting a flight under way counts
    // as another flight.
    if (movementModule.IsMove && movementModule.moveType == Unit::MoveType::FLY) ++flights;
}

void Vuravodo::HandleOnVuravodoMoveComplete(engine::Vec3) {
    engine::Ref<Vuravodo> self(this);
    // The module still holds the mode of the move just finished, and that picks the matching
    // landing.
    const char* landing = movementModule.moveType == Unit::MoveType::FLY ? "move1_end" : "move0_end";
    animationModule.ResetTriggerAnimation("move0");
    animationModule.SetTriggerAnimation(landing, [this, self] { if (self) HandleOnMoveAnimationComplete(); }, "idle",
                                        2.0f);
}

// Cancelling a readied skill on the move stops him where he stands. The rally point is moved there
// too, and the landing is started by hand because the stop suppresses the completion callback.
void Vuravodo::CancelSkill() {
    if (skillModule.skillActiveReady && myState == StateUnit::MOVE) {
        skillModule.skillActiveReady = false;
        movementModule.RallyPoint = Position();
        movementModule.StopMoveIgnoreCallback();
        HandleOnVuravodoMoveComplete(Position());
        return;
    }
    BaseHero::CancelSkill();
}

// ---- skills

namespace Skill {

// skill 0: the magic area

std::vector<Unit::TemplateField> VuravodoSkill0::Fields() {
    return {{"delayAnim", &_delayAnim}, {"skillPfb", &_skillPfb}};
}

void VuravodoSkill0::OnLevel(int level) {
    if (mySkill && level >= 0) range = mySkill->Range();
}

void VuravodoSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    if (!myHero || !mySkill) return;
    position = p;
    myHero->SetTriggerAnim("skill0");
    myHero->soundModule.PlaySound(Unit::SoundType::VOICE_SKILL0, -1);
    myHero->soundModule.PlaySound(Unit::SoundType::SKILL0, -1);
    // The cooldown runs from the cast, not from the area's appearance. remaining_ is the skill's
    // own copy of it, which hits later shorten.
    remaining_ = mySkill->Cooldown();
    StartCooldown(remaining_);
    readyIn_ = _delayAnim;
    myHero->ImmuneToSkill();
    immuneIn_ = _delayAnim;
}

void VuravodoSkill0::ReadySkill0() {
    readyIn_ = -1;
    if (myHero && mySkill && !myHero->isDead) {
        // The area deals its damage in waves of its own and slows each enemy once; after each wave
        // it tells how many it hit for the first time.
        auto* pool = BulletSpawner::Instance();
        auto* area = pool ? pool->GetBullet<VuravodoSkill0Bullet>(_skillPfb) : nullptr;
        if (area) {
            // With damage 100, a bonus of 0.5 and resistance 40, the area deals 120. Resistance is
            // read at release, not at the cast.
            float damage = mySkill->Damage() + mySkill->DamageBonusPercent() * myHero->resistance;
            // The area can report hits after this skill is gone, so the callback checks the
            // reference.
            engine::Ref<VuravodoSkill0> self(this);
            area->Init(damage, mySkill->Region(), mySkill->DamageType(), mySkill->SlowAmount(), mySkill->SlowDuration(),
                       TIME_DELAY, position, myHero, [self](int hits) {
                           if (VuravodoSkill0* s = self.Get()) s->HandleOnDealDamage(hits);
                       });
        } else {
            Log::Error("[Vuravodo] no magic area " + std::to_string(_skillPfb));
        }
    }
    // Runs even when no area was laid, so a hero who died during the delay still leaves the skill
    // state.
    StartEndSkillCoroutine(2);
}

// Each hit takes a fixed time off: with 10 s left, 0.5 s per hit and 3 hits, 8.5 s remain. The
// result never goes below 0.2 s.
void VuravodoSkill0::HandleOnDealDamage(int hits) {
    hitsReported += hits;
    if (hits < 1 || !mySkill || !myHero) return;
    float c = RemainingCooldown();
    // At 0.2 s or less nothing is changed, since the lower bound would lengthen the wait: 0.1 s
    // would become 0.2 s.
    if (c <= 0.2f || IsReady || myHero->isDead) return;
    float next = std::max(0.2f, c - mySkill->CooldownReductionPerHit() * float(hits));
    remaining_ = next;
    StartCooldown(next);
    float full = mySkill->Cooldown();
    if (auto* sb = myHero->SkillButtonUI()) sb->UpdateTimeCooldownRemain(next, full > 0 ? next / full : 0);
}

void VuravodoSkill0::Update() {
    float dt = Dt();
    if (remaining_ > 0) remaining_ = std::max(remaining_ - dt, 0.0f);
    if (immuneIn_ >= 0 && (immuneIn_ -= dt) < 0 && myHero) myHero->RemoveImmuneToSkill();
    if (readyIn_ >= 0 && (readyIn_ -= dt) < 0) ReadySkill0();
}

void VuravodoSkill0::OnDisable() {
    readyIn_ = -1;
    // Update no longer runs once disabled, so an immunity still pending is lifted here or it would
    // stay on the hero.
    if (immuneIn_ >= 0 && myHero) myHero->RemoveImmuneToSkill();
    immuneIn_ = -1;
}

// skill 1: stats from resistance and ranged attack

void VuravodoSkill1::OnRecord() {
    // Skill 1 changes its own data during battle; this untouched copy is what a new life starts
    // from.
    first_ = mySkill ? std::dynamic_pointer_cast<VuravodoSkillData1>(mySkill->Clone()) : nullptr;
}

void VuravodoSkill1::Initialize() {
    // Cleared first, so each early return below leaves Update idle.
    running_ = false;
    if (!IsLearned() || !mySkill || !myHero) return;
    if (!Gameplay::StartGameData::CheckCanCalculateHeroStatInGame()) return;
    // A new life starts from the composed stats: the remembered changes start over from theirs.
    if (first_) *mySkill = *first_;
    // Level and change record are set after the copy above, which would overwrite them.
    mySkill->level = Level;
    mySkill->ResetChange();
    running_ = true;
    timer_ = 0;
    // Zeroes make the first check see a change, unless both stats are really 0, and so apply the
    // bonus.
    resistanceOld_ = attackOld_ = 0;
}

bool VuravodoSkill1::CheckStatChanged(float resistanceOld, float attackDamageOld) const {
    return myHero && !myHero->isDead &&
           (myHero->resistance != resistanceOld || myHero->minRangedDamage != attackDamageOld);
}

void VuravodoSkill1::BonusStats() {
    if (!mySkill || !myHero) return;
    HeroBattleStats stats(*myHero);
    // Level counts from 0 while the calculation is given a count from 1.
    mySkill->CalculateStatsChange(stats, Level + 1);
}

// Stats are polled a little over once a second instead of every frame.
void VuravodoSkill1::Update() {
    if (!running_ || !myHero) return;
    timer_ += Dt();
    if (timer_ <= 1) return;
    timer_ = 0;
    if (!CheckStatChanged(resistanceOld_, attackOld_)) return;
    BonusStats();
    // Remembered after the bonus is applied, so changes the bonus itself makes to these stats do
    // not trigger another round.
    resistanceOld_ = myHero->resistance;
    attackOld_ = myHero->minRangedDamage;
}

// skill 2: cheating death

void VuravodoSkill2::OnLevel(int /*level*/) {
    _active = false;
    if (!IsReady || !myHero) return;
    // A death that stands makes a learned skill ready again for the next life.
    ListenOnce(myHero->OnGetKilled, this, &VuravodoSkill2::OnDead);
}

// The first call opens the window with its bonus, cleansing and timer. IsReady is not cleared
// here, so further lethal hits within the window come back and only restore health, without
// stacking the bonus.
void VuravodoSkill2::PlaySkill() {
    if (!myHero || !mySkill) return;
    if (!_active) {
        // One amount, taken from the maximum ranged damage, goes to all four stats: 80 at 0.25
        // adds 20 to each. It is stored because the refund must not recompute it from raised
        // stats.
        _atkBonus = myHero->maxRangedDamage * mySkill->DamageBonusPercent();
        myHero->maxDamage += _atkBonus;
        myHero->minDamage += _atkBonus;
        myHero->maxRangedDamage += _atkBonus;
        myHero->minRangedDamage += _atkBonus;
        myHero->RemoveAllEffectDebuff();
        if (auto* pool = EffectSpawner::Instance())
            if (auto* e = dynamic_cast<DynamicEffect*>(pool->GetEffect(immortalEffectId))) {
                e->SetData(mySkill->ImmortalDuration(), myHero->Position(), myHero, 1.25f, false);
                e->Init();
            }
        _active = true;
        endIn_ = mySkill->ImmortalDuration();
    }
    ++saves;
    Immortal();
    myHero->PlaySkillSound(2, -1);
}

// Does nothing for a hero who is alive with health left, so it can be called at both ends of the
// window.
void VuravodoSkill2::Immortal() {
    if (!myHero || !mySkill || (!myHero->isDead && myHero->health > 0)) return;
    myHero->health = mySkill->MinHp();
    myHero->isDead = false;
    myHero->SetHealth(myHero->health, 0);
}

// Stats stop at 0 if something else lowered them meanwhile: 15 less a bonus of 20 gives 0.
// Clearing the bonus makes a second refund harmless.
void VuravodoSkill2::RefundAtk() {
    if (!myHero) return;
    for (float* s : {&myHero->maxDamage, &myHero->minDamage, &myHero->maxRangedDamage, &myHero->minRangedDamage})
        *s = std::max(*s - _atkBonus, 0.0f);
    _atkBonus = 0;
}

void VuravodoSkill2::EndEffect() {
    endIn_ = -1;
    Immortal();
    RefundAtk();
    _active = false;
    // The cooldown counts from the end of the window, not from the rescue.
    if (mySkill) StartCooldown(mySkill->Cooldown());
}

void VuravodoSkill2::Update() {
    if (endIn_ >= 0 && (endIn_ -= Dt()) < 0) EndEffect();
}

void VuravodoSkill2::OnDisable() {
    // Off the field: the window closes and its bonus goes.
    if (_active) {
        RefundAtk();
        _active = false;
    }
    endIn_ = -1;
}

// skill 3: the armed blast

std::vector<Unit::TemplateField> VuravodoSkill3::Fields() {
    return {{"releaseDelay", &releaseDelay}, {"effect", &effectId}};
}

void VuravodoSkill3::OnReadyMessage() {
    // The ready message and the countdown in Update can both release the blast. Whichever comes
    // first sets the countdown negative, so the other does nothing.
    if (releaseIn_ >= 0) ReadySkill3();
}

void VuravodoSkill3::OnLevel(int /*level*/) {
    if (!IsReady || !myHero) return;
    ListenOnce(myHero->OnHeroBeginAttack, this, &VuravodoSkill3::HandleOnHeroBeginAttack);
}

// Rolls a ranged hit, which raises the chance and is kept for the blast. With a base chance of
// 0.1, a hit of 50, a divisor of 20 and 0.03 per step, the chance is 0.175, so rolls up to 17 arm
// the skill. Once armed, it is not rolled again.
void VuravodoSkill3::HandleOnHeroBeginAttack() {
    if (IsReady || !mySkill || !myHero || Level < 0) return;
    int roll = RandomUtils::Range(0, 100);
    damage = RandomUtils::Range(myHero->minRangedDamage, myHero->maxRangedDamage);
    // Keeps the division below from meeting a zero.
    float n = std::max(mySkill->NumberAtkForDamageBonus(), 1.0f);
    float chance = mySkill->DamageBonusChance() + damage / n * mySkill->NumberAtkForDamageBonusChance();
    if (chance * 100 > float(roll)) IsReady = true;
}

bool VuravodoSkill3::CheckCondition() { return IsReady && myHero && myHero->target.Get(); }

void VuravodoSkill3::PlaySkill() {
    if (!myHero || !mySkill) return;
    if (BaseUnit* t = myHero->target.Get(); IsLiveUnit(t)) {
        position = t->GetFuturePosition(1);
        // A share of maximum, not current, health: 1000 at 0.05 adds 50.
        health = t->maxHealth * mySkill->NumberTargetHpPercentForDamageBonus();
    }
    myHero->SetTriggerAnim("skill3");
    myHero->PlaySkillSound(3, -1);
    IsReady = false;
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

void VuravodoSkill3::ReadySkill3() {
    releaseIn_ = -1;
    if (!myHero || myHero->isDead) return;
    ShowEffect(effectId, position, 3, 2);
    // Place and damage are copied because an attack begun during the delay may roll a new damage
    // value, which must not alter this blast.
    dealAt_ = position;
    dealDamage_ = damage + health;
    dealIn_ = TIME_DELAY_DEALDAMAGE;
}

void VuravodoSkill3::Update() {
    float dt = Dt();
    if (releaseIn_ >= 0 && (releaseIn_ -= dt) < 0) ReadySkill3();
    // Only the release checks for death, so a blast already released still lands if he dies during
    // the delay, unless the skill is disabled first.
    if (dealIn_ >= 0 && (dealIn_ -= dt) < 0 && myHero && mySkill)
        // The blast: a damage circle that may crit, flying enemies included.
        if (auto* pool = BulletSpawner::Instance())
            if (auto* circle = pool->GetBullet<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE))
                circle->Init(dealDamage_, mySkill->Regions(), mySkill->DamageTypes(), AttackType::AOE, dealAt_, myHero,
                             nullptr, nullptr, 0, true, nullptr, LayerConstants::ENEMY_ONLY, false);
}

} // namespace Skill

void RegisterVuravodoComponents() {
    // Skills are listed in number order. The damage handler looks for VuravodoSkill2 at index 2
    // and skips the rescue if another type is there.
    Unit::RegisterHeroWithSkills<Vuravodo, Skill::VuravodoSkill0, Skill::VuravodoSkill1, Skill::VuravodoSkill2, Skill::VuravodoSkill3>("Vuravodo");
}
