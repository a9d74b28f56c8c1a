/*
 * Casts here don't act at once: a skill stores its target or point and sets a countdown, and its
 * Update releases the shot when the countdown drops below zero. The volley then starts a second
 * countdown, after which a pooled impact area is opened to do the damage. Skills 1 and 2 have no
 * cast; they recompute a stat change when an effect they react to is added or removed. Objects
 * from the pools are checked for null before use, and they are filled with hero, record and level
 * before their Init.
 */
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/zedad/Dado.h"
#include "battle/heroes/zedad/DadoFrostArrow.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "foundation/core/Constants.h"
#include "battle/heroes/core/BaseSkillHero.h"
#include "battle/core/map/WayPoint.h"
#include "battle/core/BattleState.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/Arrow.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/enemies/BaseEnemy.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

using namespace HeroCalls;

// ---- the unit

void Dado::ReadFields(const nlohmann::json& f) {
    BaseHero::ReadFields(f);
    Unit::ReadTemplateFields(f, {{"arrow", &myArrowId}});
}

void Dado::Init() {
    BaseHero::Init();
    effectsShown = true;
    InitSkill();
}

void Dado::InitSkill() { BaseHero::InitSkill(); }

// Returns an offset to add to Position(), not a world point. Its x mirrors with the facing, while
// y and z stay as the field holds them.
engine::Vec3 Dado::firePoint() {
    _firePoint.x = movementModule.IsFlip() ? 0.121f : -0.121f;
    return _firePoint;
}

void Dado::AttackRange() {
    BaseUnit* t = rangedTarget.Get();
    // The target is used up by this call even when no arrow leaves, so a dead target is not kept
    // for the next attack.
    rangedTarget = nullptr;
    if (!Alive(t) || isDead) return;
    float damage = std::max(0.0f, RandomUtils::Range(minRangedDamage, maxRangedDamage));
    auto* pool = BulletSpawner::Instance();
    if (auto* arrow = pool ? pool->GetBullet<Arrow>(myArrowId) : nullptr) {
        arrow->gameObject()->SetPosition(Position() + firePoint());
        // The callback runs when the arrow lands, and the hero may be gone by then, so it tests
        // self before calling through this.
        engine::Ref<Dado> self(this);
        arrow->Init(damage, 0.4f, this, t, [this, self](BaseUnit* u) { if (self) HandleOnFlyFinish(u); }, 2.0f);
    }
}

// ---- skills

namespace Skill {

// skill 0: the frost arrow

std::vector<Unit::TemplateField> DadoSkill0::Fields() {
    return {{"releaseTime", &releaseTime}, {"flyTime", &flyTime}, {"skillReadyPrefab", &skillReadyPrefab}};
}

// With base damage 50, an attack factor of 1.5 and a maximum ranged damage of 40 this gives 50 +
// 1.5 * 40 = 110. It is called at release, so a damage change between cast and release counts.
float DadoSkill0::CalcualteDamage() const {
    if (!mySkill || !myHero) return 0;
    return std::max(0.0f, mySkill->baseDamage() + mySkill->baseOnAttack() * myHero->maxRangedDamage);
}

void DadoSkill0::PlaySkill(engine::Vec3 p, const std::vector<BaseUnit*>& targets) {
    BaseSkillHero::PlaySkill(p, targets);
    if (!myHero || !mySkill || !IsLearned()) return;  // a locked skill stays silent
    // Kept because the arrow leaves only after releaseTime, when the cast's argument is no longer
    // at hand.
    position = p;
    myHero->SetTriggerAnim("skill0");
    myHero->PlaySkillSound(0, -1);
    releaseIn_ = releaseTime;
}

// A hero who died during the release delay throws nothing and logs nothing; the error is for a
// living hero whose pool gave no usable arrow.
void DadoSkill0::ReadyPlaySkill0() {
    auto* pool = Unit::SkillHeroSpawner::Instance();
    auto* arrow = pool && myHero && mySkill && !myHero->isDead
                      ? dynamic_cast<DadoReadySkill0*>(pool->GetSkill(skillReadyPrefab))
                      : nullptr;
    if (arrow) {
        // Thrown on a high arc from the bow to the chosen point.
        arrow->myHero = myHero;
        arrow->SetDataAllLevel(mySkill, Level);
        auto* dado = dynamic_cast<Dado*>(myHero);
        const engine::Vec3 from = myHero->Position() + (dado ? dado->firePoint() : engine::Vec3{});
        arrow->Init(flyTime, from, position, CalcualteDamage(), mySkill->region(), mySkill->time());
        ++frostAreas;
    } else if (pool && myHero && !myHero->isDead) {
        Log::Error("[Zedad] no frost arrow " + std::to_string(skillReadyPrefab));
    }
    // Reached with or without an arrow, so a failed throw still ends the skill.
    StartEndSkillCoroutine(2);
}

void DadoSkill0::Update() {
    float dt = Dt();
    // A negative countdown means idle. With 0.01 s left and a frame of 0.016 s it falls to -0.006
    // and fires; from the next frame on the first test fails, so one cast releases once.
    if (releaseIn_ >= 0 && (releaseIn_ -= dt) < 0) ReadyPlaySkill0();
}

// skills 1 and 2: the passive refreshers

void DadoStatSkill::SetDataAllLevel(std::shared_ptr<ISkillData> record) {
    BaseSkillHero::SetDataAllLevel(record);
    // Two separate copies: mine_ is the one BonusStats works with, first_ stays untouched so that
    // Initialize can start again from it.
    mine_ = record ? record->Clone() : nullptr;
    first_ = mine_ ? mine_->Clone() : nullptr;
}

void DadoStatSkill::SetData(int level) {
    BaseSkillHero::SetData(level);
    if (mine_) mine_->level = level;
}

void DadoStatSkill::Initialize() {
    if (!IsReady || !myHero || !mine_) return;
    // A new life starts from the composed stats: the record's change starts over from theirs.
    if (first_) mine_ = first_->Clone();
    // The fresh clone carries the level first_ had when it was copied, so the current one is
    // written again.
    mine_->level = Level;
    applied_ = false;
    ListenOnce(myHero->OnNewEffectAdded, this, &DadoStatSkill::OnStatsChange);
    ListenOnce(myHero->OnEffectRemoved, this, &DadoStatSkill::OnStatsRemoved);
    BonusStats();
}

// Serves both additions and removals, since OnStatsRemoved forwards here. The null test comes
// first because Reacts dereferences the effect.
void DadoStatSkill::OnStatsChange(DynamicEffect* effect) {
    if (effect && Reacts(effect)) BonusStats();
}

// HeroBattleStats holds a reference to the hero, so what the record changes through it lands
// directly in the hero's own fields. A record that is not an IChangeStats leaves the hero as he
// is.
void DadoStatSkill::BonusStats() {
    auto* change = dynamic_cast<IChangeStats*>(mine_.get());
    if (!change || !myHero || !IsReady) return;
    HeroBattleStats stats(*myHero);
    // The record is given a level one higher than the stored one: Level 0 is passed as 1.
    change->CalculateStatsChange(stats, Level + 1);
    // Must follow the stat change, which may have altered the attack speed.
    myHero->UpdateAttackAnimationSpeed();
    applied_ = true;
}

void DadoStatSkill::OnDisable() {
    // The next life starts from the composed stats again (Initialize), so nothing is carried over.
    applied_ = false;
}

bool DadoSkill1::Reacts(const DynamicEffect* e) const { return e->myType == DynamicEffect::EFFECT_TYPE::ATTACK_DAMAGE; }

bool DadoSkill2::Reacts(const DynamicEffect* e) const {
    return e->myType == DynamicEffect::EFFECT_TYPE::ATTACK_DAMAGE ||
           e->myType == DynamicEffect::EFFECT_TYPE::ATTACK_SPEED ||
           e->myType == DynamicEffect::EFFECT_TYPE::REDUCE_ATTACK_SPEED;
}

// skill 3: the volley

std::vector<Unit::TemplateField> DadoSkill3::Fields() {
    return {{"arrow", &arrowId},
            {"slowEffect", &slowEffectId},
            {"releaseDelay", &releaseDelay},
            {"readySkill3", &dadoReadySkill3}};
}

// The animation's message can release the volley ahead of the timer. Whichever comes first wins,
// because ReadySkill3 sets the countdown back to idle and the other then finds nothing to do.
void DadoSkill3::OnReadyMessage() {
    if (releaseIn_ >= 0) ReadySkill3();
}

bool DadoSkill3::CheckCondition() {
    return myHero && myHero->attackModule.AttackTypeUnit == AttackType::RANGED && IsReady;
}

void DadoSkill3::PlaySkill() {
    if (!myHero || !mySkill) return;
    myHero->SetTriggerAnim("passive2");
    StartCooldown(mySkill->cooldown());
    BaseUnit* t = myHero->target.Get();
    // A null target or one that is not an enemy leaves the handle empty, and ReadySkill3 then
    // fires no volley.
    enemy_ = dynamic_cast<BaseEnemy*>(t) ? t : nullptr;
    myHero->PlaySkillSound(3, -1);
    releaseIn_ = releaseDelay;
    StartEndSkillCoroutine(2);
}

void DadoSkill3::ReadySkill3() {
    releaseIn_ = -1;
    BaseUnit* e = enemy_.GetAlive();
    auto* dado = dynamic_cast<Dado*>(myHero);
    if (!e || !dado || !mySkill) return;
    // Half the region is the scatter's half-width: a region of 1.2 spreads arrows up to 0.6 from
    // the centre on each axis.
    AoE = mySkill->region() * 0.5f;
    // Looks ahead by the arrows' mean flight time, so they come down where the enemy is expected
    // to be.
    engine::Vec3 p = e->GetFuturePosition(time);
    posTarget = {p.x, p.y, 0};
    // On a side lane the volley is pulled towards the lane's middle: across the enemy's way,
    // turned a quarter clockwise from where it walks.
    float side = 0;
    if (auto* be = dynamic_cast<BaseEnemy*>(e); be && be->Path()) {
        // With AoE 0.6 the right lane gives side = -0.4. For an enemy walking along +x, d is (1,
        // 0) and y grows by 0.4, to its left; the left lane shifts it the other way, and other
        // lanes keep side 0.
        if (be->Path()->myLane == Map::WayPoint::LANE::RIGHT) side = 0.2f - AoE;
        else if (be->Path()->myLane == Map::WayPoint::LANE::LEFT) side = AoE - 0.2f;
        engine::Vec3 d = be->Direction();
        posTarget.x += d.y * side;
        posTarget.y += -d.x * side;
    }
    // Turns before the loop, since firePoint() depends on the facing.
    dado->movementModule.UpdateDirection(p);
    if (auto* pool = BulletSpawner::Instance())
        for (int i = 0; i < 10; ++i)
            if (auto* a = pool->GetBullet<Arrow>(arrowId)) {
                a->gameObject()->SetPosition(dado->Position() + dado->firePoint());
                // Each arrow rolls both axes on its own, so the impacts fill a square, not a
                // circle.
                engine::Vec3 to{posTarget.x + RandomUtils::Range(-AoE, AoE), posTarget.y + RandomUtils::Range(-AoE, AoE), 0};
                to.z = to.y / 10;
                // With the default time of 0.5 the flights last 0.4 to 0.6 s. No damage or target
                // is passed here; the harm comes from DealDamage.
                a->Init(RandomUtils::Range(time - 0.1f, time + 0.1f), to);
            }
    dealIn_ = time;
    enemy_.Reset();
}

// Strikes at the stored point, so the volley still lands if the enemy it was aimed at has died
// meanwhile.
void DadoSkill3::DealDamage() {
    if (!myHero || !mySkill) return;
    auto* pool = Unit::SkillHeroSpawner::Instance();
    auto* area = pool ? dynamic_cast<DadoReadySkill3*>(pool->GetSkill(dadoReadySkill3)) : nullptr;
    if (!area) return;
    area->gameObject()->SetPosition({posTarget.x, posTarget.y, posTarget.y / 10.0f});
    area->SetDataAllLevel(mySkill, Level);
    area->myHero = myHero;
    area->Init();
}

// the volley's impact area

std::vector<Unit::TemplateField> DadoReadySkill3::Fields() { return {{"slowPrefab", &slowPrefab}}; }

void DadoReadySkill3::Init() {
    gameObject()->SetActive(true);
    float region = mySkill ? mySkill->region() : 0;
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(region);
    // Cleared before Show, whose layer switch has enemies reported into this list; clearing it
    // afterwards could lose them.
    list.clear();
    hits = 0;
    Show();
}

void DadoReadySkill3::Show() {
    struck_ = false;
    // Off and on again, so that the enemies already standing in the circle are reported.
    gameObject()->SetLayer(0);
    gameObject()->SetActive(true);
    gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
    // Drops calls left from an earlier showing, so that an old Hide cannot close this one early.
    Scheduler().CancelInvoke(this);
    Scheduler().Invoke(this, &DadoReadySkill3::IShow, HIT_DELAY);
}

void DadoReadySkill3::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject()->activeInHierarchy()) return;
    auto* gc = BattleState::Instance();
    BaseUnit* u = gc ? gc->GetAndUpdateUnit(&other) : other.gameObject()->GetComponent<BaseUnit>();
    if (!dynamic_cast<BaseEnemy*>(u)) return;
    // An enemy that is reported again is not listed twice, which keeps it to one strike.
    for (const UnitHandle& h : list)
        if (h.Get() == u) return;
    list.emplace_back(u);
}

// Enemies that enter after this moment are still listed but are neither struck nor slowed by this
// showing.
void DadoReadySkill3::IShow() {
    if (struck_) return;
    struck_ = true;
    auto* effects = EffectSpawner::Instance();
    if (mySkill)
        for (const UnitHandle& h : std::vector<UnitHandle>(list)) {
            BaseUnit* u = h.GetAlive();
            if (!u) continue;
            u->EventGetAttacked(mySkill->value(), DamageType::PHYSICS, AttackType::MELEE, myHero, u);
            ++hits;
            // Tested again after the hit, so an enemy it killed gets no slow.
            if (!Alive(u) || !effects) continue;
            if (auto* slow = effects->GetEffect<SlowEffect>(slowPrefab)) {
                // The record holds a fraction and the effect is given a percentage: 0.3 becomes
                // 30.
                slow->SetSlowData(mySkill->ratio() * 100, mySkill->time(), u);
                slow->Init();
            }
        }
    Scheduler().Invoke(this, &DadoReadySkill3::Hide, mySkill ? mySkill->time() : 0.0f);
}

void DadoReadySkill3::Hide() {
    Scheduler().CancelInvoke(this);
    list.clear();
    BaseSkillHero::Hide();
}

void DadoSkill3::Update() {
    float dt = Dt();
    if (releaseIn_ >= 0 && (releaseIn_ -= dt) < 0) ReadySkill3();
    // Runs after the release check, so a volley released by that line already loses this frame's
    // dt: 0.5 s becomes 0.48 s at a 0.02 s frame.
    if (dealIn_ >= 0 && (dealIn_ -= dt) < 0) DealDamage();
}

} // namespace Skill

void RegisterDadoComponents() {
    Unit::RegisterHeroWithSkills<Dado, Skill::DadoSkill0, Skill::DadoSkill1, Skill::DadoSkill2, Skill::DadoSkill3>("Dado");
    // The pooled objects are registered by name on their own, as they are not among the hero's
    // skills listed above.
    engine::ComponentRegistry::Register<Skill::DadoReadySkill0>("DadoReadySkill0");
    engine::ComponentRegistry::Register<Skill::DadoReadySkill3>("DadoReadySkill3");
}
