/*
 * Runs the four skills of one hero: a pulsing aura, skeletons raised from kills, a blast around
 * him and damage stacks from kills. Animation messages release the aura and the blast, Update
 * drives the aura's pulses and the skeleton skill's range scan, and combat events feed the rest.
 * The aura and each skeleton are separate pooled objects that get their data first, then Init, and
 * later hide themselves through scheduled calls. The skills meet on the hero itself: stacks raise
 * his minDamage and maxDamage, which the blast reads when it rolls its damage.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "foundation/core/BulletIdConstants.h"
#include "foundation/core/Constants.h"
#include "battle/core/bullets/areas/DamageCircle.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/heroes/HeroSpawner.h"
#include "battle/core/ListenOnce.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/core/StackBar.h"
#include "battle/heroes/zelos/Zelos.h"
#include "battle/towers/barrack/Soldier.h"
#include "data/skills/ZelosSkillData.h"
#include "data/table/CSVReader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/Log.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

namespace Skill {

using namespace HeroCalls;

namespace {
// Healing is sent as negative damage, so an amount of 30 arrives as -30 with no attacker. Damage
// handlers therefore have to cope with values below zero.
void Heal(BaseUnit* unit, float amount) {
    unit->EventTakeDamage(-amount, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, unit);
}
} // namespace

// ---- skill 0: the draining aura

void ZelosSkill0::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"auraPrefab", &auraPrefab}});
    id = auraPrefab;
}

void ZelosSkill0::Awake() {
    // The skill-0 clip releases the aura at its blow.
    OnMessage("ReadySkill0", [this] { ShowBorder(); });
    OnMessage("ShowBorder", [this] { ShowBorder(); });
}

// The phase may still be WAIT here, with time_ and window_ left over from an earlier cast. Setting
// them to 0 and 1 makes EndPulses see an unfinished window, so it stops the aura object instead of
// leaving it to its own timer.
void ZelosSkill0::OnDisable() {
    // The hero left the field: the aura ends with him.
    if (phase_ != Phase::NONE) {
        time_ = 0;
        window_ = 1;
        EndPulses();
    }
    StopRefusing();
}

void ZelosSkill0::OnDestroy() {
    phase_ = Phase::NONE;
    StopRefusing();
}

void ZelosSkill0::OnRecord() {
    if (data && !mySkill) Log::Error("[Zelos] skill 0 got a record of another skill");
    if (mySkill) range = mySkill->range();
}

void ZelosSkill0::OnLevel(int /*level*/) {
    if (IsReady) isEndSkill = false;
}

// Starts the clip and the cooldown only. The aura itself waits for the clip's message, which calls
// ShowBorder, and Update does the rest. Until EndPulses sets isEndSkill, new effects that are not
// buffs are refused.
void ZelosSkill0::PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(position, targets);
    if (!myHero || !mySkill) return;
    myHero->OnCancelCombat();
    myHero->SetBoolAnim("b_move", false);
    myHero->SetState(Unit::StateUnit::SKILL);
    myHero->ResetTriggerAnim("skill0_end");
    myHero->SetTriggerAnim("skill0");
    float cooldown = mySkill->cooldown();
    StartCooldown(cooldown);
    // A copy of the time left, counted down in Update, because UpdateCooldown needs the current
    // value to shorten it.
    cooldownRemaining_ = cooldown;
    isEndSkill = false;
    ListenOnce(myHero->OnNewEffectAdded, this, &ZelosSkill0::HandleOnNewEffectAdded);
    refusing_ = true;
    // Upper limit for the refusal. If the clip is broken off before ShowBorder runs, isEndSkill
    // stays false and only this timer removes the handler.
    refusalLeft_ = cooldown;
    listCooldownEnemy.clear();
    damage = 0;
    cooldownReduce = 0;
}

void ZelosSkill0::HandleOnNewEffectAdded(DynamicEffect* effect) {
    if (effect && !effect->IsEffectBuff()) effect->isAcceptable = false;
}

// Can be called from several exits; the flag makes the second call do nothing. The handler is
// removed by binding the same object and method again, so both must match the pair given to
// ListenOnce.
void ZelosSkill0::StopRefusing() {
    if (!refusing_) return;
    refusing_ = false;
    if (myHero) myHero->OnNewEffectAdded.Remove(EffectEvent::Handler::Bind(this, &ZelosSkill0::HandleOnNewEffectAdded));
}

void ZelosSkill0::ShowBorder() {
    if (!myHero || !mySkill || myHero->isDead) return;
    if (auto* pool = Unit::SkillHeroSpawner::Instance())
        if (auto* aura = dynamic_cast<ZelosReadySkill0*>(pool->GetSkill(auraPrefab))) {
            aura->SetDataAllLevel(data, Level);
            // Has to be set before Init, which uses it as the delay between showing the border and
            // showing the aura.
            aura->timeBorder = 0.5f;
            aura->gameObject()->SetPosition(myHero->Position());
            aura->myHero = myHero;
            aura->Init();
            efAura = aura;
        }
    myHero->PlaySkillSound(0, -1);
    phase_ = Phase::WAIT;
    wait_ = SKILL_TIME_INIT;
}

// Moves the cast from WAIT to PULSE to NONE. The cooldown and refusal timers run before the phase
// check, since they must go on when no aura is active.
void ZelosSkill0::Update() {
    float dt = Dt();
    if (cooldownRemaining_ > 0) cooldownRemaining_ = std::max(0.0f, cooldownRemaining_ - dt);
    if (refusing_) {
        refusalLeft_ -= dt;
        if (isEndSkill || refusalLeft_ <= 0 || !myHero) StopRefusing();
    }
    if (!myHero || !mySkill || phase_ == Phase::NONE) return;
    if (phase_ == Phase::WAIT) {
        wait_ -= dt;
        if (wait_ > 0) return;
        damage = 0;
        time_ = 0;
        // Starting with a full interval makes the first pulse fire in this same call rather than
        // one interval later.
        timeCurrent_ = mySkill->time_per_time();
        window_ = mySkill->time() - 1.0f;
        myHero->SetActiveAura(false);
        if (myHero->isDead) return EndPulses();
        phase_ = Phase::PULSE;
    }
    // time_ grows by a whole interval per pulse, not by frame time, so the number of pulses is
    // fixed. With time() 6 and time_per_time() 0.5, window_ is 5 and ten pulses fire, at time_ 0,
    // 0.5 and so on up to 4.5.
    if (time_ < window_) {
        timeCurrent_ += dt;
        if (timeCurrent_ >= mySkill->time_per_time()) Pulse();
    }
    bool ends = time_ >= window_ || myHero->myState != Unit::StateUnit::SKILL || myHero->isDead;
    // Enemies newly hit since the last call are settled together, before EndPulses can close the
    // cast, so the button is updated once and not once per enemy.
    if (!myHero->isDead && cooldownReduce > 0) {
        UpdateCooldown(cooldownReduce);
        cooldownReduce = 0;
    }
    if (ends) EndPulses();
}

// Healing lags one pulse behind the hits. Three hits at value_per_time() 20 make damage 60; with
// ratio() 0.5 the next pulse heals Zelos by 30 and each other living hero by the same 30, not by a
// share of it.
void ZelosSkill0::Pulse() {
    // The hits of earlier pulses turn into healing; this pulse's hits are counted for the next.
    if (!myHero->isDead && damage > 0) {
        float amount = damage * mySkill->ratio();
        Heal(myHero, amount);
        damage = 0;
        HealthAllyHeroes(amount);
    }
    // The pulse: a damage circle on the enemies around Zelos (flying ones too).
    if (auto* bullets = BulletSpawner::Instance())
        if (auto* circle = bullets->GetBullet<DamageCircle>(BulletIdConstants::DAMAGE_CIRCLE)) {
            // The circle may report hits after this skill is gone, so the callback holds a Ref and
            // checks it instead of keeping a bare this.
            engine::Ref<ZelosSkill0> self(this);
            circle->Init(mySkill->value_per_time(), mySkill->region(), DamageType::PHYSICS,
                         AttackType::DAMAGE_OVER_TIME, myHero->Position(), myHero, nullptr,
                         [self](BaseUnit* enemy) {
                             if (ZelosSkill0* s = self.Get()) s->HandleCircleDamage(enemy);
                         },
                         0, false, nullptr, LayerConstants::ENEMY_ONLY, false);
        }
    timeCurrent_ = 0;
    time_ += mySkill->time_per_time();
}

// Counts the nominal value_per_time() per hit, whatever the enemy really lost. An enemy adds to
// the healing with every hit but shortens the cooldown only once per cast, which is what
// listCooldownEnemy remembers until PlaySkill clears it.
void ZelosSkill0::HandleCircleDamage(BaseUnit* enemy) {
    if (!mySkill || !enemy) return;
    damage += mySkill->value_per_time();
    bool known = std::any_of(listCooldownEnemy.begin(), listCooldownEnemy.end(),
                             [&](const engine::Ref<BaseUnit>& r) { return r.Get() == enemy; });
    if (!known) {
        listCooldownEnemy.emplace_back(enemy);
        ++cooldownReduce;
    }
    if (!Alive(enemy)) return;
    if (auto* pool = EffectSpawner::Instance())
        if (auto* slow = pool->GetEffect<SlowEffect>(SLOW)) {
            // ratio1() is a fraction and is passed as a percentage, 0.3 becoming 30. The extra 0.1
            // seconds lets the slow reach past the next pulse, so it does not lapse between two
            // pulses.
            slow->SetSlowData(mySkill->ratio1() * 100, mySkill->time_per_time() + 0.1f, enemy);
            slow->Init();
        }
}

void ZelosSkill0::HealthAllyHeroes(float amount) {
    auto* heroes = HeroSpawner::Instance();
    if (!heroes || !myHero) return;
    for (BaseHero* other : heroes->GetOtherHeroes(myHero)) {
        if (!Alive(other)) continue;
        Heal(other, amount);
        if (auto* pool = EffectSpawner::Instance())
            if (BaseEffect* e = pool->GetEffect(REGEN)) {
                e->liveTime = 1;
                e->SetPosition(other->Position());
                e->Init();
            }
    }
}

// Takes CooldownReductionPerHit() off for each new enemy. With 20 seconds left, 0.5 per hit and 4
// enemies, 18 remain, as long as that is above REDUCE_COOLDOWN_MIN; a full cooldown of 40 then
// gives the button a share of 0.45.
void ZelosSkill0::UpdateCooldown(int count) {
    if (count <= 0 || !mySkill || !myHero) return;
    float remaining = cooldownRemaining_;
    // A remainder already under the minimum must leave here, because the max below would lift it
    // and make the cooldown longer.
    if (remaining < REDUCE_COOLDOWN_MIN || IsReady || myHero->isDead) return;
    remaining = std::max(REDUCE_COOLDOWN_MIN, remaining - mySkill->CooldownReductionPerHit() * float(count));
    cooldownRemaining_ = remaining;
    float cooldown = mySkill->cooldown();
    if (auto* button = myHero->SkillButtonUI())
        button->UpdateTimeCooldownRemain(remaining, cooldown > 0 ? remaining / cooldown : 0);
    StartCooldown(remaining);
}

// Closes the cast for a finished window, an interruption, a death or a disable. A dead hero gets
// no state or animation change, but the phase, the aura reference and isEndSkill are settled in
// every case.
void ZelosSkill0::EndPulses() {
    bool windowUsed = time_ >= window_;
    phase_ = Phase::NONE;
    if (myHero && !myHero->isDead) {
        if (myHero->myState == Unit::StateUnit::SKILL) {
            myHero->SetState(Unit::StateUnit::IDLE);
            myHero->OnCancelCombat();
        } else if (myHero->myState == Unit::StateUnit::MOVE) {
            // PlaySkill switched b_move off. If a move order broke the cast, it has to be switched
            // on again here or he would glide without his walking animation.
            myHero->SetBoolAnim("b_move", true);
        }
        if (!myHero->isStun()) myHero->animationModule.SetTriggerAnimation("skill0_end", nullptr, "idle", 2.0f);
        myHero->SetActiveAura(true);
    }
    // After a full window the aura goes by its own scheduled Hide; only a cast that was cut short
    // has to stop it early.
    if (!windowUsed)
        if (auto* aura = efAura.Get()) aura->Stop();
    efAura = nullptr;
    isEndSkill = true;
}

// ---- the aura object

void ZelosReadySkill0::Init() {
    hiding_ = false;
    Show();
    Scheduler().Invoke(this, &ZelosReadySkill0::Hide, mySkill ? mySkill->time() : 1.0f);
}

void ZelosReadySkill0::Show() {
    gameObject()->SetActive(true);
    auraShown_ = false;
    if (engine::Object* border = gameObject()->FindChild("border")) border->SetActive(true);
    if (engine::Object* aura = gameObject()->FindChild("aura")) aura->SetActive(false);
    Scheduler().Invoke(this, &ZelosReadySkill0::IShowAura, timeBorder);
}

void ZelosReadySkill0::IShowAura() {
    if (engine::Object* border = gameObject()->FindChild("border")) border->SetActive(false);
    if (engine::Object* aura = gameObject()->FindChild("aura")) aura->SetActive(true);
    auraShown_ = true;
}

// Fades out in steps: the border goes now, the aura after 0.4 seconds and the object after 1. The
// pending IShowAura is cancelled so that it cannot switch the aura on again meanwhile, and hiding_
// keeps a second call from restarting the steps.
void ZelosReadySkill0::Hide() {
    if (!gameObject()->activeSelf() || hiding_) return;
    hiding_ = true;
    Scheduler().CancelInvoke(this, &ZelosReadySkill0::IShowAura);
    Scheduler().CancelInvoke(this, &ZelosReadySkill0::Hide);
    if (engine::Object* border = gameObject()->FindChild("border")) border->SetActive(false);
    Scheduler().Invoke(this, &ZelosReadySkill0::StopParticle, 0.4f);
    Scheduler().Invoke(this, &ZelosReadySkill0::Push, 1.0f);
}

void ZelosReadySkill0::StopParticle() {
    if (engine::Object* aura = gameObject()->FindChild("aura")) aura->SetActive(false);
    auraShown_ = false;
}

void ZelosReadySkill0::Push() {
    Scheduler().CancelInvoke(this);
    hiding_ = false;
    // The qualified call is needed: this class's own Hide would only schedule another round of
    // hiding.
    BaseSkillHero::Hide();
}

// ---- skill 1: skeletons

void ZelosSkill1::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"smallSkeletonPrefab", &smallSkeletonPrefab},
        {"largeSkeletonPrefab", &largeSkeletonPrefab}});
    // Entry 0 is the small skeleton's row and entry 1 the large one's, the same order as
    // skeletonData. Entries that are missing or not strings keep their earlier value.
    if (auto it = f.find("textData"); it != f.end() && it->is_array())
        for (size_t i = 0; i < 2 && i < it->size(); ++i)
            if ((*it)[i].is_string()) textData[i] = (*it)[i].get<std::string>();
    id = smallSkeletonPrefab;
}

void ZelosSkill1::OnRecord() {
    if (data && !mySkill) Log::Error("[Zelos] skill 1 got a record of another skill");
}

void ZelosSkill1::OnLevel(int /*level*/) {
    for (int i = 0; i < 2; ++i) {
        skeletonData[i] = {};
        if (!skeletonData[i].ParseData(std::string_view(textData[i])))
            Log::Error(std::string("[Zelos] No ") + (i == 0 ? "small" : "large") + " skeleton row");
    }
    _range.Clear(false);
    if (!IsReady || !mySkill) {
        _range.SetActive(false);
        return;
    }
    _range.SetActive(true);
    _range.SetRange(mySkill->region());
    engine::Ref<ZelosSkill1> self(this);
    _range.EnemyInRange = [self](BaseUnit* u) {
        if (self) self->HandleEnemyInRange(u);
    };
    _range.EnemyOutRange = [self](BaseUnit* u) {
        if (self) self->HandleEnemyOutRange(u);
    };
    numberSkeletonAppear = 0;
    currentSkeletonNumber = 0;
    if (myHero) {
        ListenOnce(myHero->OnGetKilled, this, &ZelosSkill1::HandleOnHeroKilled);
    }
}

void ZelosSkill1::Update() {
    if (myHero && _range.enabled) _range.Scan(myHero->Position(), ActiveEnemies());
}

void ZelosSkill1::OnDisable() {
    _range.Clear(true);
    StopAllSkeletons();
}

// Asks each standing skeleton to stop, then forgets them all. Their objects finish through their
// own delayed Push, which does not need this list.
void ZelosSkill1::StopAllSkeletons() {
    for (auto& r : raised_)
        if (ZelosReadySkill1* one = r.Get(); one && one->Standing()) one->Stop();
    raised_.clear();
}

int ZelosSkill1::LiveSkeletons() const {
    int n = 0;
    for (auto& r : raised_)
        if (ZelosReadySkill1* one = r.Get(); one && one->Standing()) ++n;
    return n;
}

// Subscribes to an enemy's death only while it is in range, so a kill outside the region raises
// nothing. ListenOnce keeps a repeated entry from rolling twice for one death.
void ZelosSkill1::HandleEnemyInRange(BaseUnit* unit) {
    if (!IsLiveUnit(unit)) return;
    ListenOnce(unit->OnGetKilled, this, &ZelosSkill1::HandleOnGetKilled);
}

void ZelosSkill1::HandleEnemyOutRange(BaseUnit* unit) {
    if (IsLiveUnit(unit)) unit->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &ZelosSkill1::HandleOnGetKilled));
}

// Reads the position first, then drops the handler from the victim so that it does not fire again
// for this unit. With ratio() 25, rolls 0 to 24 raise a skeleton and 25 does not.
void ZelosSkill1::HandleOnGetKilled(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
    if (!IsLiveUnit(victim)) return;
    engine::Vec3 at = victim->Position();
    HandleEnemyOutRange(victim);
    int roll = RandomUtils::Range(0, 100);
    if (myHero && !myHero->isDead && mySkill && mySkill->ratio() > float(roll)) ReviveSkeleton(at);
}

void ZelosSkill1::ReviveSkeleton(engine::Vec3 point) {
    if (!mySkill) return;
    int maxValue = int(mySkill->max_value());
    if (currentSkeletonNumber >= maxValue) return;
    // With max_value() 3, the counter values 0, 1 and 2 give small skeletons; at 3 a large one
    // comes and the counter returns to 0, so every fourth is large. Attempts refused by the limit
    // above do not advance it.
    bool small = numberSkeletonAppear <= maxValue - 1;
    if (small)
        ++numberSkeletonAppear;
    else
        numberSkeletonAppear = 0;
    auto* pool = Unit::SkillHeroSpawner::Instance();
    auto* one = pool ? dynamic_cast<ZelosReadySkill1*>(pool->GetSkill(small ? smallSkeletonPrefab : largeSkeletonPrefab))
                     : nullptr;
    if (!one) return;
    one->SetDataAllLevel(data, Level);
    one->myHero = myHero;
    one->SetData(skeletonData[small ? 0 : 1], point);
    engine::Ref<ZelosSkill1> self(this);
    one->OnGetKill = [self](ZelosReadySkill1*) {
        // OnLevel sets the count to 0 while older skeletons may still stand. Their later callbacks
        // would push it below zero without this floor.
        if (self) self->currentSkeletonNumber = std::max(0, self->currentSkeletonNumber - 1);
    };
    one->Init();
    ++currentSkeletonNumber;
    raised_.erase(std::remove_if(raised_.begin(), raised_.end(), [](auto& r) { return !r.Get() || !r->Standing(); }),
                  raised_.end());
    raised_.emplace_back(one);
}

// ---- one skeleton

Soldier* ZelosReadySkill1::Skeleton() {
    if (!skeleton_) skeleton_ = gameObject()->GetComponentInChildren<Soldier>(true);
    if (!skeleton_) skeleton_ = engine::Object::Create("skeleton", gameObject())->AddComponent<Soldier>();
    return skeleton_.Get();
}

// Copies the row into the soldier's stats and places the object. It has to run before Init, which
// hands that position on to the soldier.
void ZelosReadySkill1::SetData(const Unit::HeroData& row, engine::Vec3 point) {
    Soldier* s = Skeleton();
    s->id = SKELETON_ID;  // never queued with a barrack's troops
    s->maxHealth = row.health;
    s->maxMoveSpeed = row.move_speed;
    s->maxAttackSpeed = row.attack_speed;
    s->maxArmor = row.armor;
    s->maxResistance = row.resistance;
    s->minDamage = row.min_damage;
    s->maxDamage = row.max_damage;
    s->maxAttackRange = s->attackRange = row.attack_range;
    s->maxCritChance = int(row.crit_chance);
    s->maxCritDamage = row.crit_damage;
    s->maxRegenRate = row.regent_rate;
    // A row without a positive detect_range keeps the range the soldier already has.
    if (row.detect_range > 0) s->detectRange = row.detect_range;
    gameObject()->SetPosition({point.x, point.y, point.y / 10.0f});
}

void ZelosReadySkill1::Init() {
    standing_ = true;
    gameObject()->SetActive(true);
    Soldier* s = Skeleton();
    s->gameObject()->SetActive(true);
    s->gameObject()->SetLocalPosition({0, 0, 0});
    s->Init(nullptr, gameObject()->position(), -1);
    if (auto* a = s->gameObject()->GetComponent<engine::Animator>()) a->SetTrigger("init");
    Scheduler().Invoke(this, &ZelosReadySkill1::Stop, mySkill ? mySkill->time() : 10.0f);
}

// Ends the skeleton by timer or on the skill's request, whichever comes first; standing_ blocks
// the other. Effects and SetImportal are cleared before the KO blow, and the object stays one more
// second before Push puts it away.
void ZelosReadySkill1::Stop() {
    if (!standing_) return;
    standing_ = false;
    Scheduler().CancelInvoke(this, &ZelosReadySkill1::Stop);
    if (Soldier* s = skeleton_.Get()) {
        s->RemoveAllEffect();
        s->SetImportal(false);
        if (!s->IsDeath())
            s->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::DAMAGE_OVER_TIME, nullptr, s);
    }
    Scheduler().Invoke(this, &ZelosReadySkill1::Push, 1.0f);
}

void ZelosReadySkill1::Push() {
    Scheduler().CancelInvoke(this);
    BaseSkillHero::Hide();
}

void ZelosReadySkill1::OnDisable() {
    standing_ = false;
    if (OnGetKill) {
        // The callback is moved out and the field cleared before the call, so it runs once per
        // raising even if the call leads back here. A moved-from callable may still hold
        // something, hence the explicit nullptr.
        auto cb = std::move(OnGetKill);
        OnGetKill = nullptr;
        cb(this);
    }
}

// ---- skill 2: the blast

void ZelosSkill2::Awake() { OnMessage("ReadySkill2", [this] { ReadySkill2(); }); }

void ZelosSkill2::OnRecord() {
    if (data && !mySkill) Log::Error("[Zelos] skill 2 got a record of another skill");
}

void ZelosSkill2::OnLevel(int /*level*/) {
    if (!myHero) return;
    auto h = CombatEvent::Handler::Bind(this, &ZelosSkill2::HandleOnAttack);
    // Removed before any check, so a repeated level change neither adds the handler twice nor
    // leaves it on a skill that is not ready.
    myHero->OnAttack.Remove(h);
    if (!IsReady || !mySkill) {
        _range.SetActive(false);
        return;
    }
    _range.SetActive(true);
    _range.SetRange(mySkill->region());
    myHero->OnAttack.Add(h);
}

// Each attack rolls for the blast, and a success sets IsReady until ReadySkill2 clears it.
// Successes while it is already set are not saved up.
void ZelosSkill2::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    random = RandomUtils::Range(0, 100);
    if (mySkill && mySkill->ratio() > float(random) && !IsReady) IsReady = true;
}

void ZelosSkill2::PlaySkill() {
    if (!myHero) return;
    myHero->SetTriggerAnim("idle0");
    myHero->SetTriggerAnim("passive1");
    StartEndSkillCoroutine(2.0f);
}

// One roll serves all targets: a weapon roll of 40 plus value() 100 deals 140 to each. Flying
// enemies are left out. Distances are compared as squares, so a region of 2 tests against 4 and
// needs no root.
void ZelosSkill2::ReadySkill2() {
    if (!myHero || !mySkill || Level < 0) return;
    myHero->PlaySkillSound(2, -1);
    float damage = std::max(RandomUtils::Range(myHero->minDamage, myHero->maxDamage), 0.0f) + mySkill->value();
    engine::Vec2 c = myHero->Position().xy();
    float r = mySkill->region();
    for (BaseUnit* u : ActiveEnemies()) {
        if (!Alive(u) || u->IsType(UnitType::FLY) || (u->Position().xy() - c).SqrLength() > r * r) continue;
        u->EventGetAttacked(damage, DamageType::MAGIC, AttackType::DAMAGE_OVER_TIME, myHero, u);
    }
    IsReady = false;
}

// ---- skill 3: kill stacks

void ZelosSkill3::Awake() {
    if (!_killStackBar) _killStackBar = gameObject()->GetComponentInChildren<Unit::UI::StackBar>(true);
}

void ZelosSkill3::OnDisable() {
    // The hero left the field: no stack and no bonus stays on him.
    OnDeath(0, DamageType::DIRECT, AttackType::MELEE, nullptr, nullptr);
}

void ZelosSkill3::OnRecord() {
    if (data && !mySkill) Log::Error("[Zelos] skill 3 got a record of another skill");
}

void ZelosSkill3::OnLevel(int /*level*/) {
    if (!myHero || !IsReady || !mySkill) return;
    ListenOnce(myHero->OnKill, this, &ZelosSkill3::HandleOnKill);
    ListenOnce(myHero->OnGetKilled, this, &ZelosSkill3::OnDeath);
    if (auto* bar = _killStackBar.Get()) {
        bar->_maxStack = mySkill->stacks();
        bar->SetStack(float(_currentStack));
        bar->_isCanStack = true;
    }
}

// The bonus is worked out anew for the whole stack, not added on top. With value() 2,
// attackBonuses() 0.01 and maxHealth 500, one stack is worth 7, and the third kill replaces 14 by
// 21. The first kill beyond the limit locks the bar and plays its sound once.
void ZelosSkill3::HandleOnKill(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    if (!myHero || !mySkill) return;
    const int maxStack = int(mySkill->stacks());
    if (_currentStack < maxStack) {
        myHero->PlaySkillSound(3, 1);
        ++_currentStack;
        if (auto* bar = _killStackBar.Get()) bar->IncrementStack(1);
        float each = mySkill->value() + mySkill->attackBonuses() * myHero->maxHealth;
        ApplyBonus(myHero, each * float(_currentStack));
    } else if (!_checkPlaySoundFull) {
        if (auto* bar = _killStackBar.Get()) bar->_isCanStack = false;
        _checkPlaySoundFull = true;
        myHero->PlaySkillSound(3, 0);
    }
}

void ZelosSkill3::OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    _currentStack = 0;
    if (auto* bar = _killStackBar.Get()) {
        bar->SetStack(0);
        bar->_isCanStack = true;
    }
    _checkPlaySoundFull = false;
    ApplyBonus(myHero, 0);
}

void ZelosSkill3::ApplyBonus(BaseUnit* unit, float bonus) {
    if (!unit) return;
    // The old bonus must come off first. damageBonus holds exactly what was added, so minDamage
    // and maxDamage return to their base before the new amount goes on.
    RemoveBonus(unit);
    unit->minDamage += bonus;
    unit->maxDamage += bonus;
    damageBonus = bonus;
}

void ZelosSkill3::RemoveBonus(BaseUnit* unit) {
    if (!unit) return;
    unit->minDamage -= damageBonus;
    unit->maxDamage -= damageBonus;
    damageBonus = 0;
}

} // namespace Skill
