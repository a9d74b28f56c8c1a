#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/ziri/Rorudi.h"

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

void Rorudi::Jump(engine::Vec3 endPos, float time) {
    if (isDead) return;
    OnCancelCombat();
    endPos = Unit::BaseHeroMovementModule::Normalise(endPos);
    attackModule.CanListenAttack = false;
    movementModule.CheckMoveBack = false;
    float t = std::max(time * 2.0f / 3.0f - 0.05f, 0.05f);
    ListenOnce(OnNewEffectAdded, this, &Rorudi::HandleOnNewEffectAdded);
    movementModule.CanControl = false;
    controlIn_ = t;
    canAttack = false;
    engine::Vec3 d = endPos - Position();
    float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    engine::Ref<Rorudi> self(this);
    movementModule.StopMoveIgnoreCallback();
    movementModule.Move(endPos, std::max(dist / t, 0.01f), HeroMoveType::NOT_AI, [this, self](engine::Vec3 p) {
        if (self) HandleOnJumpComplete(p);
    });
    myState = StateUnit::SKILL;
}

void Rorudi::HandleOnJumpComplete(engine::Vec3) {
    movementModule.SetRallyPoint(Position());
    HandleOnMoveAnimationComplete();
}

void Rorudi::HandleOnNewEffectAdded(DynamicEffect* e) {
    if (e && !e->IsEffectBuff()) e->isAcceptable = false;
}

void Rorudi::EndFlight() {
    controlIn_ = 0;
    if (!isDead) movementModule.CanControl = true;
    OnNewEffectAdded.Remove(EffectEvent::Handler::Bind(this, &Rorudi::HandleOnNewEffectAdded));
}

void Rorudi::Update() {
    BaseHero::Update();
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
    landIn_ = TIME_READY_SKILL;
}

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
    OnMessage("DealDamage", [this] { DealDamage(); });
}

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

float RorudiReplySkill0::CalcualteDamage() const {
    return mySkill && myHero ? mySkill->baseDamage() + mySkill->bonusDamageBaseOnAttack() * myHero->maxDamage : 0;
}

float RorudiReplySkill0::GetCoolDownTime() {
    if (!mySkill) return 0;
    float c = mySkill->cooldown() - mySkill->cooldownReducePerHitUnit() * float(_enemiesHits) - JUMP_ANIMATION;
    if (!(c > mySkill->minCoolDownTime())) c = mySkill->minCoolDownTime();
    _coolDownTime = c;
    return c;
}

void RorudiReplySkill0::DealDamage() {
    if (dealt_) return;
    dealt_ = true;
    _enemiesHits = 0;
    if (myHero && mySkill) {
        float damage = CalcualteDamage();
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
    Scheduler().Invoke(this, &RorudiReplySkill0::Hide, mySkill ? mySkill->stunTime() : 0.0f);
}

void RorudiReplySkill0::IEStun(BaseUnit* enemy) {
    UnitHandle victim(enemy);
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

void RorudiReplySkill0::Hide() {
    Scheduler().CancelInvoke(this);
    list.clear();
    onDealDamage = nullptr;
    BaseSkillHero::Hide();
}

// skill 1: the strike at the target

void RorudiSkill1::OnLevel(int /*level*/) {
    if (myHero) ListenWhile(IsReady, myHero->OnAttack, this, &RorudiSkill1::HandleOnAttack);
}

void RorudiSkill1::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    if (IsReady && IsLiveUnit(target)) DealDamage(target->Position());
}

void RorudiSkill1::DealDamage(engine::Vec3 at) {
    if (!myHero || !mySkill) return;
    if (BaseUnit* t = myHero->target.Get(); IsLiveUnit(t)) at = t->Position();
    ++strikes;
    Unit::SkillArea::HitEnemies(at, mySkill->region(), mySkill->value(), DamageType::PHYSICS,
                                AttackType::DAMAGE_OVER_TIME, myHero, false, [](BaseUnit*) {});
    // A look only: the splash shows where it lands.
    if (auto* pool = EffectSpawner::Instance(); pool && splashEffectId >= 0)
        if (BaseEffect* e = pool->GetEffect(splashEffectId)) e->Init(at);
}

// skill 2: the execute

void RorudiSkill2::OnLevel(int /*level*/) {
    if (myHero) ListenWhile(IsReady, myHero->OnAttack, this, &RorudiSkill2::HandleOnAttack);
}

void RorudiSkill2::HandleOnAttack(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    if (!IsReady || !mySkill) return;
    float r = RandomUtils::Range(0.0f, 1.0f);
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

void RorudiSkill2::Healing() {
    if (!myHero || !mySkill) return;
    float heal = (myHero->maxHealth - myHero->health) * mySkill->healingMissingHealthPercent();
    myHero->TakeDamage(-heal, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, myHero);
}

// skill 3: the war banner

std::vector<Unit::TemplateField> RorudiSkill3::Fields() {
    return {{"releaseDelay", &releaseDelay}, {"bannerDelay", &bannerDelay}, {"effect", &effectId}};
}

void RorudiSkill3::OnReadyMessage() {
    if (releaseIn_ >= 0) ReadySkill3();
}

void RorudiSkill3::OnLevel(int /*level*/) {
    if (!IsReady || !myHero) return;
    ListenOnce(myHero->OnGetKilled, this, &RorudiSkill3::HandleOnGetKilled);
}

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
    // A new banner takes the place of one still standing.
    TakeDown();
    float dx = 2 * myHero->distanceAttack * (myHero->movementModule.direction.x > 0 ? 1.0f : -1.0f);
    bannerAt_ = Unit::BaseHeroMovementModule::Normalise(myHero->Position() + engine::Vec3{dx, 0, 0});
    ratio = 1 / (mySkill->value() / 100 + 1);
    planted_ = true;
    blowIn_ = bannerDelay;
}

void RorudiSkill3::CheckAttackSpeedUp(BaseUnit* u) {
    if (!IsLiveUnit(u) || dynamic_cast<BaseEnemy*>(u)) return;
    float s = u->attackSpeed;
    float now = StatsUtils::ClampAttackSpeed(s * ratio);
    mapEnemy[u] = {UnitHandle(u), s - now};
    u->attackSpeed = now;
    // Heroes and dragoons re-time their attack by their own rule.
    if (auto* r = dynamic_cast<IUpdateAttackAnimationSpeed*>(u))
        r->UpdateAttackAnimationSpeed();
    else
        u->SetAttackAnimationSpeed(1 / ratio);
}

void RorudiSkill3::CheckAttackSpeedDown(BaseUnit* u) {
    auto it = mapEnemy.find(u);
    if (it == mapEnemy.end()) return;
    // Only the unit's life that was sped up gets the time back; a pooled one starts anew.
    if (BaseUnit* same = it->second.first.Get()) {
        same->attackSpeed += it->second.second;
        if (auto* h = dynamic_cast<BaseHero*>(same))
            h->UpdateAttackAnimationSpeed();
        else
            same->SetAttackAnimationSpeed(1);
    }
    mapEnemy.erase(it);
}

void RorudiSkill3::TakeDown() {
    while (!mapEnemy.empty()) CheckAttackSpeedDown(mapEnemy.begin()->first);
    planted_ = bannerOn_ = false;
    blowIn_ = hideIn_ = -1;
}

void RorudiSkill3::Update() {
    float dt = Dt();
    if (releaseIn_ >= 0 && (releaseIn_ -= dt) < 0) ReadySkill3();
    if (planted_ && blowIn_ >= 0 && (blowIn_ -= dt) < 0) {
        bannerOn_ = true;
        hideIn_ = mySkill ? mySkill->time() + 1 : 1;
        if (auto* pool = EffectSpawner::Instance(); pool && mySkill)
            if (BaseEffect* e = pool->GetEffect(effectId)) {
                e->SetData(mySkill->time(), bannerAt_, false, mySkill->region());
                e->Init();
            }
    }
    if (!bannerOn_ || !mySkill) return;
    std::vector<BaseUnit*> inside = Unit::SkillArea::Allies(bannerAt_, mySkill->region());
    for (auto it = mapEnemy.begin(); it != mapEnemy.end();) {
        BaseUnit* u = it->first;
        bool in = std::find(inside.begin(), inside.end(), u) != inside.end();
        ++it;
        if (!in) CheckAttackSpeedDown(u);
    }
    for (BaseUnit* u : inside)
        if (!mapEnemy.count(u)) CheckAttackSpeedUp(u);
    if ((hideIn_ -= dt) < 0) TakeDown();
}

void RorudiSkill3::OnDisable() {
    releaseIn_ = -1;
    TakeDown();
}

} // namespace Skill

void RegisterRorudiComponents() {
    Unit::RegisterHeroWithSkills<Rorudi, Skill::RorudiSkill0, Skill::RorudiSkill1, Skill::RorudiSkill2, Skill::RorudiSkill3>("Rorudi");
    engine::ComponentRegistry::Register<Skill::RorudiReplySkill0>("RorudiReplySkill0");
}
