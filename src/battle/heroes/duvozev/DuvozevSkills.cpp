// Duvozev's reactions of the pack: the kill slash and the howl.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/ListenOnce.h"
#include "battle/core/bullets/areas/AreaBullets.h"
#include "battle/core/bullets/areas/CircleColliderBullet.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/StunEffect.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/heroes/core/HeroCalls.h"
#include "battle/heroes/duvozev/Duvozev.h"
#include "data/skills/DuvozevSkillData.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/Log.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

namespace Skill {

using namespace HeroCalls;

namespace {
// Layer handed to the hit areas of both the slash and the howl. Their callbacks still test each
// unit themselves.
constexpr int LAYER_ENEMY_ONLY = 11;
// Non-numbers are skipped, and a list without a single number leaves the defaults in place, so a
// bad entry cannot empty the timings.
void ReadFloats(const nlohmann::json& f, const char* k, std::vector<float>& into) {
    auto it = f.find(k);
    if (it == f.end() || !it->is_array()) return;
    std::vector<float> out;
    for (auto& v : *it)
        if (v.is_number()) out.push_back(v.get<float>());
    if (!out.empty()) into = std::move(out);
}
// Without a hero the human entry is used, and an empty list gives 0. A list with one entry serves
// both forms.
float ForForm(const std::vector<float>& perForm, const Duvozev* d) {
    return Unit::PerForm(perForm, d ? d->GetHeroForm() : Unit::DuvozevState::HUMAN, 0.0f);
}
} // namespace

// ---- skill 1: the kill slash

void DuvozevSkill1::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    ReadFloats(f, "animationClips", _animationClips);
    Unit::ReadTemplateFields(f, {{"slashBullet", &slashBullet}, {"hurtEffect", &hurtEffect}});
}

void DuvozevSkill1::Awake() {
    OnMessage("ReadySkill1", [this] { ReadySkill1(); });
}

void DuvozevSkill1::OnRecord() {
    _duvozev = dynamic_cast<Duvozev*>(myHero);
}

DuvozevSkill0* DuvozevSkill1::Skill0() { return myHero ? myHero->gameObject()->GetComponent<DuvozevSkill0>() : nullptr; }
DuvozevSkill2* DuvozevSkill1::Skill2() { return myHero ? myHero->gameObject()->GetComponent<DuvozevSkill2>() : nullptr; }
DuvozevSkill3* DuvozevSkill1::Skill3() { return myHero ? myHero->gameObject()->GetComponent<DuvozevSkill3>() : nullptr; }

// Runs again for each new life, so it first drops a slash armed or begun earlier. Each handler is
// removed before it is added, which keeps one kill from being heard twice. His own kills and those
// forwarded by the pack lead to the same OnKill.
void DuvozevSkill1::Initialize() {
    if (!IsLearned() || !myHero) return;
    _duvozev = dynamic_cast<Duvozev*>(myHero);
    _canSkill = false;
    pending_ = false;
    auto kill = CombatEvent::Handler::Bind(this, &DuvozevSkill1::OnKill);
    auto death = CombatEvent::Handler::Bind(this, &DuvozevSkill1::OnDeath);
    myHero->OnKill.Remove(kill);
    myHero->OnKill.Add(kill);
    if (auto* pack = Skill2()) {
        pack->RemoveEventOnKillOnWolfcub(kill);
        pack->AddEventOnKillOnWolfcub(kill);
    }
    myHero->OnGetKilled.Remove(death);
    myHero->OnGetKilled.Add(death);
}

void DuvozevSkill1::OnDeath(float, DamageType, AttackType, BaseUnit*, BaseUnit*) {
    _canSkill = false;
    // Drops a slash already begun, so an animation message that arrives after his death releases
    // nothing.
    pending_ = false;
    // While he is dead his cubs' kills arm nothing; his revival wires them again.
    if (auto* pack = Skill2()) pack->RemoveEventOnKillOnWolfcub(CombatEvent::Handler::Bind(this, &DuvozevSkill1::OnKill));
}

// A refusal leaves _canSkill set, so an armed slash waits for its moment instead of being lost.
bool DuvozevSkill1::CheckCondition() {
    if (!IsReady || !_canSkill || !myHero || !myHero->CheckIsMeleeAttack()) return false;
    if (auto* s0 = Skill0(); s0 && s0->IsTransform()) return false;
    // The howl goes first: the slash waits while one is building up and also when one is ready to
    // start.
    if (auto* s3 = Skill3(); s3 && (s3->Playing() || s3->CheckCondition())) return false;
    return true;
}

void DuvozevSkill1::PlaySkill() {
    if (!myHero) return;
    // Disarmed at the start and not at the end, so that a kill made by this very slash can arm the
    // next.
    _canSkill = false;
    // Must be set before ReadySkill1 can run, whether by the animation's message or by the direct
    // call below.
    pending_ = true;
    myHero->SetTriggerAnim("skill1");
    myHero->soundModule.PlaySound(Unit::SoundType::SKILL1);
    StartEndSkillCoroutine(ForForm(_animationClips, _duvozev));
    // With no animator there is no clip to send the message, so the slash is released at once.
    if (!myHero->myAnim.Get()) ReadySkill1();
}

// The roll is multiplied by a base factor plus a part that grows with his maximum health. With a
// roll of 50, a base factor of 1.5, a health percent of 0.1, 1000 health and a health base of 500,
// the part is 0.2 and the damage 50 * 1.7 = 85.
float DuvozevSkill1::Damage() const {
    if (!_duvozev || !mySkill) return 0;
    const float r = RandomUtils::Range(_duvozev->minDamage, _duvozev->maxDamage);
    const float base = mySkill->hpBaseForBonusAttack();
    // A base of 0 (a bad row) gives no health part rather than an endless one.
    const float fromHealth = base > 0 ? mySkill->attackPercentBonusBaseOnHp() * _duvozev->maxHealth / base : 0;
    return r * (mySkill->damageBaseOnAttack() + fromHealth);
}

void DuvozevSkill1::ReadySkill1() {
    // One slash for each PlaySkill: a repeated or stray message finds the flag down and stops
    // here.
    if (!pending_) return;
    pending_ = false;
    if (!_duvozev || _duvozev->isDead || !mySkill) return;
    ++slashes;
    auto* pool = BulletSpawner::Instance();
    auto* circle = pool ? pool->GetBullet<CircleColliderBullet>(slashBullet) : nullptr;
    if (!circle) return;
    // The hit area can outlive this skill, so its callback tests the reference before touching any
    // member.
    engine::Ref<DuvozevSkill1> self(this);
    circle->Init(mySkill->region(), 0.1f, _duvozev->Position(), [this, self](BaseUnit* u) { if (self) DealDamage(u); },
                 nullptr, LAYER_ENEMY_ONLY);
}

void DuvozevSkill1::DealDamage(BaseUnit* enemy) {
    // Flyers are passed over, and so is everyone once he has died, even if the hit area is still
    // open.
    if (!Alive(enemy) || enemy->IsType(UnitType::FLY) || !_duvozev || _duvozev->isDead) return;
    // Rolled anew for each enemy, so one slash can deal different damage to its victims.
    const float damage = Damage();
    ++struck;
    _duvozev->EventAttack(damage, DamageType::PHYSICS, AttackType::MELEE, _duvozev, enemy);
    _duvozev->InvokeEventOnHeroDealDamageAttack();
    auto* pool = EffectSpawner::Instance();
    BaseEffect* e = pool ? pool->GetEffect(hurtEffect) : nullptr;
    // The damage is already done by now; a missing effect costs only the picture.
    if (!e) return;
    const bool flip = enemy->myRenderer.Get() ? enemy->myRenderer->flipX() : false;
    e->SetPosition(enemy->EffectPoint());
    // This effect type takes the flip through its own Init; other effects need it set before the
    // plain Init.
    if (auto* hurt = dynamic_cast<DragoonSoldierSkillEffect*>(e))
        hurt->Init(flip);
    else {
        e->SetFlip(flip);
        e->Init();
    }
}

// ---- skill 3: the howl

void DuvozevSkill3::ReadFields(const nlohmann::json& f) {
    BaseSkillHero::ReadFields(f);
    ReadFloats(f, "animationDelays", _animationDelays);
    ReadFloats(f, "animationClips", _animationClips);
    Unit::ReadTemplateFields(f, {{"howlBullet", &howlBullet}, {"stunEffect", &stunEffect},
        {"statEffect", &statEffect}, {"immuneEffect", &immuneEffect}});
}

// Both timers are cancelled so that no howl goes off after he has left the field. The flag has to
// be cleared here too, because ReadySkill3, which normally clears it, will no longer run, and a
// set flag would hold back the slash.
void DuvozevSkill3::OnDisable() {
    Scheduler().CancelInvoke(this, &DuvozevSkill3::ReadySkill3);
    Scheduler().CancelInvoke(this, &DuvozevSkill3::CanMoveAndAttack);
    _playing = false;
}

void DuvozevSkill3::OnRecord() {
    _duvozev = dynamic_cast<Duvozev*>(myHero);
}

DuvozevSkill0* DuvozevSkill3::Skill0() { return myHero ? myHero->gameObject()->GetComponent<DuvozevSkill0>() : nullptr; }
DuvozevSkill2* DuvozevSkill3::Skill2() { return myHero ? myHero->gameObject()->GetComponent<DuvozevSkill2>() : nullptr; }

float DuvozevSkill3::Form(const std::vector<float>& perForm) const { return ForForm(perForm, _duvozev); }

void DuvozevSkill3::Initialize() {
    if (!IsLearned() || !myHero) return;
    _duvozev = dynamic_cast<Duvozev*>(myHero);
    // A cub's death in an earlier life does not arm a howl in this one.
    _hasSkill = false;
    _playing = false;
    if (auto* pack = Skill2()) {
        ListenOnce(pack->onWolfcubDeath, this, &DuvozevSkill3::OnWolfcubDeath);
    }
}

bool DuvozevSkill3::CanSkill() const {
    if (!_hasSkill || !myHero || !myHero->CheckIsMeleeAttack()) return false;
    // Looked up directly because Skill0() is not const and cannot be called from here.
    auto* s0 = myHero->gameObject()->GetComponent<DuvozevSkill0>();
    return !(s0 && s0->IsTransform());
}

bool DuvozevSkill3::CheckCondition() { return IsReady && CanSkill(); }

// Sets two timers from the same start, both chosen by his present form. With the default times the
// howl goes off after 0.4 seconds, and he can attack and move back again after 1.0.
void DuvozevSkill3::PlaySkill() {
    if (!_duvozev || !mySkill) return;
    ++howls;
    _duvozev->SetTriggerAnim("skill3");
    _duvozev->soundModule.PlaySound(Unit::SoundType::SKILL3);
    _duvozev->attackModule.SetCanListenAttack(false);
    _duvozev->movementModule.SetCheckMoveBack(false);
    BuffImmune();
    _playing = true;
    // Cleared as the howl begins, so a cub that dies while he is howling arms another.
    _hasSkill = false;
    StartEndSkillCoroutine(2);
    Scheduler().Invoke(this, &DuvozevSkill3::ReadySkill3, Form(_animationDelays));
    Scheduler().Invoke(this, &DuvozevSkill3::CanMoveAndAttack, Form(_animationClips));
}

void DuvozevSkill3::BuffImmune() {
    auto* pool = EffectSpawner::Instance();
    auto* e = pool ? pool->GetEffect<DynamicEffect>(immuneEffect) : nullptr;
    if (!e) return;
    // The protection covers the whole clip, not just the delay before the howl goes off.
    e->SetData(Form(_animationClips), _duvozev->Position(), _duvozev, 1, false);
    e->Init();
}

void DuvozevSkill3::CanMoveAndAttack() {
    if (!_duvozev) return;
    _duvozev->attackModule.SetCanListenAttack(true);
    _duvozev->movementModule.SetCheckMoveBack(true);
}

void DuvozevSkill3::ReadySkill3() {
    // Playing covers only the build-up. The slash may be chosen again from here on, subject to its
    // other conditions, though the clip can still be running.
    _playing = false;
    // A howl begun before his death still goes off: it strikes and buffs the living pack.
    if (!_duvozev || !mySkill) return;
    // The strike and the buffs are independent: with no bullet to be had, the pack still gets its
    // bonuses. The area is centred on where he stands now, not where he began to howl.
    if (auto* pool = BulletSpawner::Instance())
        if (auto* area = pool->GetBullet<DuvozeVtrBullet>(howlBullet)) {
            engine::Ref<DuvozevSkill3> self(this);
            area->Init(mySkill->region(), EXPLOSION_TIME, _duvozev->Position(),
                       [this, self](BaseUnit* u) { if (self) OnHit(u); }, nullptr, LAYER_ENEMY_ONLY);
        }
    // The pack first, then himself; the dead get nothing.
    std::vector<BaseUnit*> pack;
    if (auto* s2 = Skill2())
        for (WolfcubHero* cub : s2->wolfcubs()) pack.push_back(cub);
    pack.push_back(_duvozev);
    // wolfcubs() also lists cubs that are dying, which is why each unit is tested before it is
    // buffed.
    for (BaseUnit* u : pack)
        if (Alive(u)) {
            BuffCritDamage(u);
            BuffLifeSteal(u);
        }
}

void DuvozevSkill3::OnHit(BaseUnit* enemy) {
    if (!Alive(enemy) || !_duvozev || !mySkill) return;
    // A flat amount plus a share of his own maximum health, with no roll: 100 plus 0.05 of 2000
    // makes 200 for each enemy. Unlike the slash, this callback does not pass over flyers.
    const float damage = mySkill->damageBase() + mySkill->damageBonusBaseOnHp() * _duvozev->maxHealth;
    enemy->EventGetAttacked(damage, DamageType::PHYSICS, AttackType::MELEE, _duvozev, enemy);
    // The hit may have killed the enemy, and the stun is only for those still standing.
    if (!Alive(enemy)) return;
    auto* pool = EffectSpawner::Instance();
    auto* stun = pool ? pool->GetEffect<StunEffect>(stunEffect) : nullptr;
    if (!stun) return;
    stun->SetData(mySkill->stunDuration(), enemy->Position(), enemy, 1, false);
    stun->Init();
}

// The crit bonus goes under the attack damage kind; it is the stat argument that names crit
// damage.
void DuvozevSkill3::BuffCritDamage(BaseUnit* unit) {
    if (mySkill)
        Buff(unit, mySkill->critDamagePercentBonus(), DynamicEffect::EFFECT_TYPE::ATTACK_DAMAGE, StatType::CRIT_DAMAGE);
}

void DuvozevSkill3::BuffLifeSteal(BaseUnit* unit) {
    if (mySkill)
        Buff(unit, mySkill->lifeStealPercentBonus(), DynamicEffect::EFFECT_TYPE::LIFE_STEAL, StatType::LIFE_STEAL);
}

// Both bonuses are drawn from the same effect template and told apart by kind and stat. Duvozev is
// given as the source even when the unit is a cub, and both last for the skill's duration, which
// is separate from the stun's.
void DuvozevSkill3::Buff(BaseUnit* unit, float value, DynamicEffect::EFFECT_TYPE kind, StatType stat) {
    auto* pool = EffectSpawner::Instance();
    auto* e = pool ? pool->GetEffect<AffectStatEffect>(statEffect) : nullptr;
    if (!e || !mySkill) return;
    e->SetAffectData(value, true, _duvozev, unit, kind, stat, true, mySkill->duration());
    e->Init();
}

} // namespace Skill
