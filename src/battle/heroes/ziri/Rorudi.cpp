/*
 * Runs a melee hero whose button skill leaps to a point, and whose other three skills strike an
 * area, execute a target and plant a banner. The leap runs on two clocks: the unit's own timer
 * gives control back, while the skill's timer puts him on the target and takes a shockwave object
 * from the pool. That wave gathers enemies through its trigger, hits them once on an animation
 * message, and reports hits and cooldown back through a callback. The area strike and the
 * execution hang on the hero's attack event, and the banner waits for a message or a timer. Pooled
 * objects get their data, position and owner before Init.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/ziri/Rorudi.h"
#include "battle/heroes/ziri/RorudiSkillObjects.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "foundation/core/Constants.h"
#include "engine/core/Routine.h"
#include "engine/anim/Animator.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/core/BattleState.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/core/HeroControlHooks.h"
#include "battle/heroes/core/SkillAreaUtils.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"

using namespace HeroCalls;

// ---- the unit

void Rorudi::SetStun(float time) {
    // A stun during the leap cancels his combat as one during a walk does.
    if (!isDead && myState == StateUnit::SKILL) OnCancelCombat();
    BaseHero::SetStun(time);
}

// Turns the leap into an ordinary non-AI move whose speed is worked out from the distance and the
// flight time. Until the flight timer ends he takes no orders and refuses new effects that are not
// buffs.
void Rorudi::Jump(engine::Vec3 endPos, float time) {
    if (isDead) return;
    OnCancelCombat();
    endPos = Unit::BaseHeroMovementModule::Normalise(endPos);
    attackModule.CanListenAttack = false;
    movementModule.CheckMoveBack = false;
    // The flight takes two thirds of the given time less 0.05, and at least 0.05: a time of 0.9
    // gives 0.55, a time of 0.1 gives the floor. The floor also keeps the division for the speed
    // below away from zero.
    float t = std::max(time * 2.0f / 3.0f - 0.05f, 0.05f);
    ListenOnce(OnNewEffectAdded, this, &Rorudi::HandleOnNewEffectAdded);
    movementModule.CanControl = false;
    controlIn_ = t;
    canAttack = false;
    engine::Vec3 d = endPos - Position();
    float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    engine::Ref<Rorudi> self(this);
    movementModule.StopMoveIgnoreCallback();
    // A leap onto his own spot has distance 0, so the speed is held at 0.01 or more. The callback
    // checks the reference first because the move may outlast the hero.
    movementModule.Move(endPos, std::max(dist / t, 0.01f), HeroMoveType::NOT_AI, [this, self](engine::Vec3 p) {
        if (self) HandleOnJumpComplete(p);
    });
    // SetStun recognises a running leap by this state.
    myState = StateUnit::SKILL;
}

// Where he landed becomes his rally point, replacing the one he had before the leap.
void Rorudi::HandleOnJumpComplete(engine::Vec3) {
    movementModule.SetRallyPoint(Position());
    HandleOnMoveAnimationComplete();
}

// Listens only between Jump and EndFlight; buffs still get through during the flight.
void Rorudi::HandleOnNewEffectAdded(DynamicEffect* e) {
    if (e && !e->IsEffectBuff()) e->isAcceptable = false;
}

// Undoes what Jump locked for the flight. A hero who died in the air does not get control back,
// but the listener is removed either way.
void Rorudi::EndFlight() {
    controlIn_ = 0;
    if (!isDead) movementModule.CanControl = true;
    OnNewEffectAdded.Remove(EffectEvent::Handler::Bind(this, &Rorudi::HandleOnNewEffectAdded));
}

void Rorudi::Update() {
    BaseHero::Update();
    // Zero means no flight is running, so the first test keeps EndFlight from firing every frame.
    if (controlIn_ > 0 && (controlIn_ -= TimeManager::Instance().GetDeltaTime()) <= 0) EndFlight();
}

// ---- skills

namespace Skill {

// skill 0: the leap strike

std::vector<Unit::TemplateField> RorudiSkill0::Fields() {
    return {{"timeJump", &timeJump}, {"readySkill0", &rorudiReadySkill0}};
}

void RorudiSkill0::OnLevel(int level) {
    if (mySkill && level >= 0) range = mySkill->range();
}

void RorudiSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    position = p;
    auto* r = dynamic_cast<Rorudi*>(myHero);
    if (!r || !mySkill || !IsLearned()) return;  // a locked skill stays silent
    r->SetTriggerAnim("skill0");
    r->Jump(position, timeJump);
    r->PlaySkillSound(0, -1);
    // The landing has its own countdown, independent of the flight time computed in Jump. A
    // negative value means nothing is pending.
    landIn_ = TIME_READY_SKILL;
}

// Sets him exactly on the aimed point, however far the move has carried him, and moves NextPoint
// along so that his movement does not pull him elsewhere. Then it launches the wave; if he died in
// the leap there is none.
void RorudiSkill0::DealDamageSkill0() {
    if (!myHero || myHero->isDead) return;
    engine::Vec3 at = Unit::BaseHeroMovementModule::Normalise(position);
    myHero->gameObject()->SetPosition(at);
    myHero->movementModule.NextPoint = at;
    auto* pool = Unit::SkillHeroSpawner::Instance();
    auto* wave = pool ? dynamic_cast<RorudiReplySkill0*>(pool->GetSkill(rorudiReadySkill0)) : nullptr;
    if (!wave) return;
    _enemiesHits = 0;
    wave->SetDataAllLevel(mySkill, Level);
    wave->gameObject()->SetPosition(at);
    wave->myHero = myHero;
    engine::Ref<RorudiSkill0> self(this);
    // The wave may outlive this skill, so it reports through a reference that is checked at the
    // time of the call.
    wave->onDealDamage = [self](RorudiReplySkill0* w) {
        if (RorudiSkill0* s = self.Get()) {
            s->_enemiesHits = w->_enemiesHits;
            s->_coolDownTime = w->_coolDownTime;
        }
    };
    wave->Init();
}

void RorudiSkill0::Update() {
    if (landIn_ >= 0 && (landIn_ -= Dt()) < 0) DealDamageSkill0();
}

// the landing shockwave

std::vector<Unit::TemplateField> RorudiReplySkill0::Fields() { return {{"effect", &effect}}; }

void RorudiReplySkill0::Awake() {
    Unit::HeroSkill<RorudiSkillData0>::Awake();
    // The wave's blow waits for this message; Init only opens the gathering of enemies.
    OnMessage("DealDamage", [this] { DealDamage(); });
}

// Readies a reused wave: flag, list and radius are reset before it is activated, and only then
// does it move to the enemy layer, so contacts there are gathered into clean state.
void RorudiReplySkill0::Init() {
    dealt_ = false;
    list.clear();
    _enemiesHits = 0;
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(mySkill ? mySkill->region() : 0);
    gameObject()->SetLayer(0);
    gameObject()->SetActive(true);
    gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) {
        a->Play("wave");
        a->SetTrigger("idle");
    }
}

void RorudiReplySkill0::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject()->activeInHierarchy() || dealt_) return;
    auto* gc = BattleState::Instance();
    BaseUnit* u = gc ? gc->GetAndUpdateUnit(&other) : other.gameObject()->GetComponent<BaseUnit>();
    if (dynamic_cast<BaseEnemy*>(u)) list.emplace_back(u);
}

// Flat damage plus a share of the hero's maximum attack: base 100, share 0.5 and maxDamage 80 give
// 140.
float RorudiReplySkill0::CalcualteDamage() const {
    return mySkill && myHero ? mySkill->baseDamage() + mySkill->bonusDamageBaseOnAttack() * myHero->maxDamage : 0;
}

// Each enemy hit shortens the cooldown, down to a minimum: with 20 seconds, 2 per hit and 3 hits,
// 14 remain, less JUMP_ANIMATION for the time already spent leaping.
float RorudiReplySkill0::GetCoolDownTime() {
    if (!mySkill) return 0;
    float c = mySkill->cooldown() - mySkill->cooldownReducePerHitUnit() * float(_enemiesHits) - JUMP_ANIMATION;
    if (!(c > mySkill->minCoolDownTime())) c = mySkill->minCoolDownTime();
    _coolDownTime = c;
    return c;
}

// Strikes the gathered enemies once; a repeated message does nothing. Flying units are skipped and
// do not count towards the cooldown, while an enemy killed by the blow does, since it is counted
// before the damage.
void RorudiReplySkill0::DealDamage() {
    if (dealt_) return;
    dealt_ = true;
    _enemiesHits = 0;
    if (myHero && mySkill) {
        float damage = CalcualteDamage();
        // Works on a copy, because damage can set off code that changes the list; handles of units
        // that died meanwhile give null.
        for (const UnitHandle& h : std::vector<UnitHandle>(list)) {
            BaseUnit* e = h.GetAlive();
            if (!e || e->IsType(UnitType::FLY)) continue;
            ++_enemiesHits;
            e->EventGetAttacked(damage, DamageType::PHYSICS, AttackType::MELEE, myHero, e);
            IEStun(e);
        }
        if (!myHero->isDead) {
            float c = GetCoolDownTime();
            // The button's running cooldown is shortened to this when enemies were hit.
            if (_enemiesHits > 0)
                if (auto* sb = myHero->SkillButtonUI())
                    sb->UpdateTimeCooldownRemain(c, mySkill->cooldown() > 0 ? c / mySkill->cooldown() : 0);
        }
        if (auto cb = onDealDamage) cb(this);
    }
    // The wave stays active for the stun time before it returns, since the stun routines started
    // above run on it.
    Scheduler().Invoke(this, &RorudiReplySkill0::Hide, mySkill ? mySkill->stunTime() : 0.0f);
}

void RorudiReplySkill0::IEStun(BaseUnit* enemy) {
    UnitHandle victim(enemy);
    // Self and the victim are passed as parameters, which the coroutine keeps in its own frame;
    // lambda captures would be gone after the first wait. The handle is asked again after that
    // frame because the blow may have killed the enemy.
    StartRoutine([](RorudiReplySkill0* self, UnitHandle victim) -> engine::Routine {
        co_await engine::NextFrame{};
        BaseUnit* u = victim.GetAlive();
        auto* pool = EffectSpawner::Instance();
        if (u && pool && self->mySkill)
            if (auto* s = pool->GetEffect<StunEffect>(self->effect)) {
                s->SetStunData(self->mySkill->stunTime(), u->Position(), false, u, 1);
                s->Init();
            }
    }(this, victim));
}

// Clears the pending timer and the callback so that neither carries over into the next use of this
// pooled wave.
void RorudiReplySkill0::Hide() {
    Scheduler().CancelInvoke(this);
    list.clear();
    onDealDamage = nullptr;
    BaseSkillHero::Hide();
}

// skill 1: the strike at the target

void RorudiSkill1::OnLevel(int /*level*/) {
    id = RorudiReadySkill1;
    if (myHero) ListenWhile(IsReady, myHero->OnAttack, this, &RorudiSkill1::HandleOnAttack);
}

void RorudiSkill1::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    if (IsReady && IsLiveUnit(target)) DealDamage(target->Position());
}

void RorudiSkill1::DealDamage(engine::Vec3 at) {
    if (!myHero || !mySkill) return;
    // The hero's current live target takes precedence over the position passed in, which serves
    // only when he has none.
    if (BaseUnit* t = myHero->target.Get(); IsLiveUnit(t)) at = t->Position();
    auto* pool = Unit::SkillHeroSpawner::Instance();
    auto* area = pool ? dynamic_cast<RorudiReplySkill1*>(pool->GetSkill(RorudiReadySkill1)) : nullptr;
    if (!area) return;
    ++strikes;
    area->SetDataAllLevel(mySkill, Level);
    area->gameObject()->SetPosition(at);
    area->myHero = myHero;
    area->Init();
}

// skill 2: the execute

void RorudiSkill2::OnLevel(int /*level*/) {
    if (myHero) ListenWhile(IsReady, myHero->OnAttack, this, &RorudiSkill2::HandleOnAttack);
}

void RorudiSkill2::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    if (!IsReady || !mySkill) return;
    float r = RandomUtils::Range(0.0f, 1.0f);
    // The roll lies between 0 and 1, so a ratio of 0.2 succeeds about one time in five. Bosses are
    // never executed, and a failed roll gives no healing either.
    if (r <= mySkill->ratio() && IsLiveUnit(target) && !target->IsType(UnitType::BOSS)) {
        DealDamage(target);
        Healing();
    }
}

void RorudiSkill2::DealDamage(BaseUnit* target) {
    // A look only, shown before the blow while the target still stands: the flare of the execution.
    if (auto* pool = EffectSpawner::Instance(); pool && executeEffectId >= 0)
        if (BaseEffect* e = pool->GetEffect(executeEffectId)) e->Init(target->EffectHeadPoint());
    target->EventGetAttacked(BaseUnit::DAMAGE_KO, DamageType::KO, AttackType::MELEE, myHero, target);
}

// Heals a share of the missing health, sent as negative damage: at 600 of 1000 with a share of
// 0.25 he regains 100, at full health nothing.
void RorudiSkill2::Healing() {
    if (!myHero || !mySkill) return;
    float heal = (myHero->maxHealth - myHero->health) * mySkill->healingMissingHealthPercent();
    myHero->TakeDamage(-heal, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, myHero);
}

// skill 3: the war banner

std::vector<Unit::TemplateField> RorudiSkill3::Fields() {
    return {{"releaseDelay", &releaseDelay}, {"readySkill3", &rorudiReadySkill3}};
}

// The message releases the banner before the timer does, but only while a release is pending;
// whichever comes first disarms the other.
void RorudiSkill3::OnReadyMessage() {
    if (releaseIn_ >= 0) ReadySkill3();
}

void RorudiSkill3::OnLevel(int /*level*/) { id = rorudiReadySkill3; }

// The cooldown starts here, not at the release, so it runs even if he dies before the banner
// stands.
void RorudiSkill3::PlaySkill() {
    if (!myHero || !mySkill) return;
    myHero->SetTriggerAnim("passive2");
    StartCooldown(mySkill->cooldown());
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

void RorudiSkill3::ReadySkill3() {
    releaseIn_ = -1;
    if (!myHero || !mySkill || myHero->isDead) return;
    auto* pool = Unit::SkillHeroSpawner::Instance();
    auto* banner = pool ? dynamic_cast<RorudiReplySkill3*>(pool->GetSkill(rorudiReadySkill3)) : nullptr;
    if (!banner) return;
    banner->SetDataAllLevel(mySkill, Level);
    // Two attack distances ahead on the side he faces: a distance of 1.5 puts the banner 3 units
    // away. A direction of exactly 0 counts as left.
    float dx = 2 * myHero->distanceAttack * (myHero->movementModule.direction.x > 0 ? 1.0f : -1.0f);
    banner->gameObject()->SetPosition(Unit::BaseHeroMovementModule::Normalise(myHero->Position() + engine::Vec3{dx, 0, 0}));
    banner->Init();
    banner_ = banner;
}

// A hidden banner can still be referenced here, so one that is no longer active counts as none.
RorudiReplySkill3* RorudiSkill3::Banner() const {
    RorudiReplySkill3* b = banner_.Get();
    return b && b->gameObject()->activeSelf() ? b : nullptr;
}

bool RorudiSkill3::BannerUp() const {
    RorudiReplySkill3* b = Banner();
    return b && b->Raised();
}

size_t RorudiSkill3::Boosted() const {
    RorudiReplySkill3* b = Banner();
    return b ? b->Boosted() : 0;
}

void RorudiSkill3::Update() {
    if (releaseIn_ >= 0 && (releaseIn_ -= Dt()) < 0) ReadySkill3();
}

} // namespace Skill

// The three reply components are registered separately because they sit on pooled objects, not
// among the hero's four skills.
void RegisterRorudiComponents() {
    Unit::RegisterHeroWithSkills<Rorudi, Skill::RorudiSkill0, Skill::RorudiSkill1, Skill::RorudiSkill2, Skill::RorudiSkill3>("Rorudi");
    engine::ComponentRegistry::Register<Skill::RorudiReplySkill0>("RorudiReplySkill0");
    engine::ComponentRegistry::Register<Skill::RorudiReplySkill1>("RorudiReplySkill1");
    engine::ComponentRegistry::Register<Skill::RorudiReplySkill3>("RorudiReplySkill3");
}
