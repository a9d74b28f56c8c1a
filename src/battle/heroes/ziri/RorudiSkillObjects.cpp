/*
 * Runs two pooled trigger circles, a short strike against enemies and a banner that speeds up
 * allies. Init sizes the collider from the skill data and calls Show, which starts a timer or an
 * animation; a flag then decides whether entering units count. The strike damages enemies until
 * DeadDamage closes it, while the banner lowers attack intervals and records each amount in
 * mapEnemy. Both end in Hide, which drops pending timers before the base class's Hide, and the
 * banner empties its map there too.
 */
#include "battle/heroes/ziri/RorudiSkillObjects.h"

#include <nlohmann/json.hpp>

#include "battle/core/BattleState.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/units/UnitTypes.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroCalls.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "foundation/core/Constants.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/StatsUtils.h"

using namespace HeroCalls;

namespace Skill {

namespace {
// Asks the battle for the unit, or the collider's own object when there is no battle state. The
// result can be null.
BaseUnit* UnitBehind(engine::Collider2D& other) {
    auto* gc = BattleState::Instance();
    return gc ? gc->GetAndUpdateUnit(&other) : other.gameObject()->GetComponent<BaseUnit>();
}
}  // namespace

// ---- the strike area

void RorudiReplySkill1::Init() {
    // A reused object still has its old count, and its collider was switched off by DeadDamage, so
    // both are reset before Show.
    hits = 0;
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) {
        c->SetEnabled(true);
        c->SetRadius(mySkill ? mySkill->region() : 0);
    }
    Show();
}

void RorudiReplySkill1::Show() {
    // Must be set before the layer changes below, because OnTriggerEnter2D ignores enemies
    // reported while it is false.
    striking_ = true;
    // Off and on the enemies' layer, so that the enemies already standing in it are reported.
    gameObject()->SetLayer(LayerConstants::DEFAULT);
    gameObject()->SetActive(true);
    gameObject()->SetLayer(LayerConstants::ENEMY_ONLY);
    // Drops timers of an earlier use; a leftover Hide would cut this strike short.
    Scheduler().CancelInvoke(this);
    Scheduler().Invoke(this, &RorudiReplySkill1::DeadDamage, HIT_TIME);
}

void RorudiReplySkill1::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!striking_ || !mySkill || !gameObject()->activeInHierarchy()) return;
    auto* enemy = dynamic_cast<BaseEnemy*>(UnitBehind(other));
    if (!IsLiveUnit(enemy) || enemy->IsType(UnitType::FLY)) return;
    ++hits;
    enemy->EventGetAttacked(mySkill->value(), DamageType::PHYSICS, AttackType::DAMAGE_OVER_TIME, myHero, enemy);
}

void RorudiReplySkill1::DeadDamage() {
    // Closes the strike first, so later contacts do nothing. The object then lingers for the
    // splash: 0.1 s + 2 s = 2.1 s from Show to Hide.
    striking_ = false;
    if (auto* pool = EffectSpawner::Instance(); pool && effectPrefab >= 0)
        if (BaseEffect* e = pool->GetEffect(effectPrefab)) {
            e->SetData(EFFECT_TIME, gameObject()->position(), false, mySkill ? mySkill->region() : 1);
            e->Init();
        }
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
    Scheduler().Invoke(this, &RorudiReplySkill1::Hide, EFFECT_TIME);
}

void RorudiReplySkill1::Hide() {
    Scheduler().CancelInvoke(this);
    striking_ = false;
    BaseSkillHero::Hide();
}

// ---- the war banner

void RorudiReplySkill3::ReadFields(const nlohmann::json& f) {
    Unit::HeroSkill<RorudiSkillData3>::ReadFields(f);
    if (auto it = f.find("sound"); it != f.end()) sound = Unit::HeroSound::FromJson(*it);
}

void RorudiReplySkill3::Awake() {
    Unit::HeroSkill<RorudiSkillData3>::Awake();
    // The animation's cue arrives as this message and raises the banner.
    OnMessage("DealDamage", [this] { DealDamage(); });
}

void RorudiReplySkill3::Init() {
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(mySkill ? mySkill->region() : 0);
    // Turns a percentage of extra speed into an interval factor: 25 gives 1 / (0.25 + 1) = 0.8.
    // Without skill data the factor is 1 and intervals stay as they are.
    ratio = mySkill ? 1 / (mySkill->value() / 100 + 1) : 1;
    Show();
}

void RorudiReplySkill3::Show() {
    raised_ = false;
    // It sees nobody until its cue.
    gameObject()->SetLayer(LayerConstants::DEFAULT);
    gameObject()->SetActive(true);
    Scheduler().CancelInvoke(this);
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) {
        a->Play("banner");
        a->SetTrigger("idle");
    } else {
        DealDamage();  // a banner without its animation goes up at once
    }
}

void RorudiReplySkill3::DealDamage() {
    // A repeated cue, or one that comes after the banner was hidden, has no effect.
    if (raised_ || !gameObject()->activeInHierarchy()) return;
    // Raised before the switch to the allies' layer, or the units reported by that switch would be
    // ignored.
    raised_ = true;
    if (const std::string* clip = sound.GetClip(-1))
        if (auto* s = SoundManager::Instance()) s->PlaySound(*clip);
    // From now on it reports the allied units inside.
    gameObject()->SetLayer(LayerConstants::ALLY_ONLY);
    ShowEffect();
    // The banner stands one second longer than its glow: with a time of 5, the glow is given 5 s
    // and Hide comes after 6 s. The speed-up lasts until Hide.
    Scheduler().Invoke(this, &RorudiReplySkill3::Hide, (mySkill ? mySkill->time() : 0) + 1);
}

void RorudiReplySkill3::ShowEffect() {
    auto* pool = EffectSpawner::Instance();
    BaseEffect* e = pool && effectPrefab >= 0 ? pool->GetEffect(effectPrefab) : nullptr;
    if (!e || !mySkill) return;
    e->SetData(mySkill->time(), gameObject()->position(), false, mySkill->region());
    e->Init();
}

BaseUnit* RorudiReplySkill3::UnitOf(engine::Collider2D& other) const {
    // Whatever unit is not a BaseEnemy counts as allied.
    BaseUnit* u = UnitBehind(other);
    return u && !dynamic_cast<BaseEnemy*>(u) ? u : nullptr;
}

void RorudiReplySkill3::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!raised_) return;
    BaseUnit* u = UnitOf(other);
    if (!u) return;
    // Reported twice without leaving: restored first, so it is sped up once.
    CheckAttackSpeedDown(u);
    CheckAttackSpeedUp(u);
}

void RorudiReplySkill3::OnTriggerExit2D(engine::Collider2D& other) {
    if (BaseUnit* u = UnitOf(other)) CheckAttackSpeedDown(u);
}

void RorudiReplySkill3::CheckAttackSpeedUp(BaseUnit* u) {
    if (!IsLiveUnit(u) || dynamic_cast<BaseEnemy*>(u)) return;
    const float s = u->attackSpeed;
    const float now = StatsUtils::ClampAttackSpeed(s * ratio);
    // Keeps the difference after clamping, not the one the ratio alone would give, so the later
    // refund matches what was really taken. An interval of 1.0 at ratio 0.8 becomes 0.8 and 0.2 is
    // stored.
    mapEnemy[u] = {UnitHandle(u), s - now};
    u->attackSpeed = now;
    // Heroes and dragoons re-time their attack by their own rule.
    if (auto* r = dynamic_cast<IUpdateAttackAnimationSpeed*>(u))
        r->UpdateAttackAnimationSpeed();
    else
        u->SetAttackAnimationSpeed(1 / ratio);
}

// Adds the stored amount instead of restoring an old value, so changes made by others meanwhile
// survive: 0.8 lowered to 0.7 elsewhere returns to 0.9 with 0.2 stored. A unit without an entry is
// left alone, which makes repeated calls harmless.
void RorudiReplySkill3::CheckAttackSpeedDown(BaseUnit* u) {
    auto it = mapEnemy.find(u);
    if (it == mapEnemy.end()) return;
    // Only the life that was sped up gets the time back; a pooled unit starts anew.
    if (BaseUnit* same = it->second.first.Get()) {
        same->attackSpeed += it->second.second;
        if (auto* h = dynamic_cast<BaseHero*>(same))
            h->UpdateAttackAnimationSpeed();
        else
            same->SetAttackAnimationSpeed(1);
    }
    // Erased even if the unit's life has ended, which also lets the loop in GiveAllBack finish.
    mapEnemy.erase(it);
}

void RorudiReplySkill3::GiveAllBack() {
    while (!mapEnemy.empty()) CheckAttackSpeedDown(mapEnemy.begin()->first);
}

void RorudiReplySkill3::OnDisable() {
    // Whoever is still inside when it goes gets its interval back.
    GiveAllBack();
    raised_ = false;
}

void RorudiReplySkill3::Hide() {
    Scheduler().CancelInvoke(this);
    // Done before the base class hides the object; if OnDisable follows, it finds the map empty
    // and refunds nothing twice.
    GiveAllBack();
    raised_ = false;
    BaseSkillHero::Hide();
}

} // namespace Skill
