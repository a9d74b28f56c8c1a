/*
 * Runs the spiders' fights and hurt sounds, the pause of a freshly hatched spider, the bleed that
 * follows a dealt hit, and the miniboss's own update loop. A hatched spider is held by one flag:
 * DelayMove raises it, UpdateManually skips the walk while it is up, and SetControl, by timer or
 * at once, lowers it. The miniboss walks until a skill is ready, puts itself into the attack
 * state, and there either casts or turns to its blocker.
 */
#include "battle/enemies/ordinary/Spiders.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/ui/HealthBarModule.h"
#include "battle/enemies/EnemySkillHooks.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "battle/towers/barrack/Soldier.h"
#include "engine/core/Object.h"
#include "foundation/core/SoundManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"

namespace {
void Play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}
// The cast gives null both for no target and for a target that is not a Soldier, so in either case
// the hurt sound stays silent.
bool HeldBySoldier(const BaseEnemy& e) { return dynamic_cast<Soldier*>(e.target.Get()) != nullptr; }
void SortByHeight(BaseEnemy& e) {
    if (!e.gameObject()) return;
    engine::Vec3 p = e.Position();
    // A spider at y = 2.2 gets z = 0.2 and one at y = 1.1 gets z = 0.1.
    e.gameObject()->SetPosition({p.x, p.y, p.y / 11.0f});
}
}  // namespace

// ---------------------------------------------------------------- red and green spiders

void SpiderBody::SetPosition() { SortByHeight(*this); }

void SpiderBody::Attack() {
    SetPosition();
    BaseEnemy::Attack();
}

void SpiderBody::PlayTakeDamageSound() {
    if (HeldBySoldier(*this)) Play(TakeDamageSound.GetClip(-1));
}

void SpiderEnemy::DelayMove(float time) {
    SetTrigger("idle");
    ResetAnimMove();
    // Raised before the branch below, because with no invoker or a time of 0 or less SetControl
    // runs right here and must be the last to write the flag.
    holdUntilControl_ = true;
    auto* inv = Invoke::InvokeCallbackUtils::Instance;
    if (inv && time > 0) inv->Invoke<SpiderEnemy>(this, &SpiderEnemy::SetControl, time);
    else SetControl();
}

void SpiderEnemy::SetControl() {
    holdUntilControl_ = false;
    // A spider that left MOVE during the hold keeps the clip of its new state.
    if (AIState == AI_STATE::MOVE) SetTrigger("move");
}

void SpiderEnemy::UpdateManually() {
    // Held after hatching: the walk clip has not started, so it stands (without an animator the
    // hold itself keeps it still).
    if (holdUntilControl_ && AIState == AI_STATE::MOVE) return;
    BaseEnemy::UpdateManually();
}

void SpiderEnemy::StopLife() {
    BaseEnemy::StopLife();
    // A timer left running would call SetControl after this life has ended and could cut short a
    // later hold.
    if (auto* inv = Invoke::InvokeCallbackUtils::Instance) inv->CancelInvoke<SpiderEnemy>(this, &SpiderEnemy::SetControl);
    holdUntilControl_ = false;
}

void EnemyBabySpider::PlayTakeDamageSound() {
    if (HeldBySoldier(*this)) Play(TakeDamageSound.GetClip(-1));
}

// ---------------------------------------------------------------- the red spider's bleed

void EnemyRedSpiderSkill0::OnRecord() {
    FollowOwnerEvent(subscribed_, enemy, &BaseUnit::OnDealDamage,
                     CombatEvent::Handler::Bind(this, &EnemyRedSpiderSkill0::HandleOnDealDamage));
}

void EnemyRedSpiderSkill0::OnOwnerStop() { BaseSkillEnemy::OnOwnerStop(); }

void EnemyRedSpiderSkill0::HandleOnDealDamage(float, DamageType, AttackType, BaseUnit*, BaseUnit* target) {
    BaseEnemy* e = enemy.Get();
    if (!isReady || !e || !e->CheckCanSkill()) return;
    // The cooldown is spent before the bleed is tried and the result is not looked at, so a target
    // that refuses the effect still uses up the skill.
    StartCooldown();
    enemyfx::Bleed(BLEED_EFFECT_ID, e, target, Skill::SkillValues::Time(data),
                   Skill::SkillValues::Get(data, "value_per_time"));
}

// ---------------------------------------------------------------- the spider miniboss

void EnemyMinibossSpider::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    if (gameObject())
        if (auto* bar = gameObject()->GetComponentInChildren<HealthBarModule>(true)) bar->Show();
    ShowHealthBar();
}

void EnemyMinibossSpider::ShowHealthBar() {
    if (!gameObject()) return;
    if (auto* bar = gameObject()->GetComponentInChildren<HealthBarModule>(true)) bar->SetBossHp(health, maxHealth);
}

void EnemyMinibossSpider::PlaySkillSpawnEggSound() { Play(eggSound.GetClip(-1)); }
void EnemyMinibossSpider::PlayEggExplodeSound() { Play(eggExplodeSound.GetClip(-1)); }

void EnemyMinibossSpider::UpdateManually() {
    float dt = TimeManager::Instance().GetDeltaTime();
    if (AIState == AI_STATE::ATTACK) {
        if (!canAttack || !readyToAttack || IsStunned() || isAnim || IsDeath()) return;
        Skill::BaseSkillEnemy* skill = GetSkillActiveReady();
        // Restarted for a cast as well as for a strike, so both share one rhythm.
        SetReadyAttack(attackSpeed);
        // Silence outranks a ready skill: the turn then goes to the blocker helper, just as when
        // no skill is ready.
        if (IsSilenced() || !skill) {
            StrikeBlockerOrLeave(*this);
            return;
        }
        UpdateDirection();
        skill->PlaySkill();
        return;
    }
    if (AIState != AI_STATE::MOVE || IsStunned()) return;
    if (ArriveStep(dt)) return;
    if (GetSkillActiveReady()) {
        // It stops by itself to cast, without a blocker.
        ResetTrigger("move");
        // No blocker started this fight, so canAttack is set by hand; the ATTACK branch above
        // returns at once while it is false.
        canAttack = true;
        AIState = AI_STATE::ATTACK;
    }
    WalkStep(dt);
}
