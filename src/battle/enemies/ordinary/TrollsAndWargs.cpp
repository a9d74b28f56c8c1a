/*
 * Puts stuns, freezes and bleeds on top of melee fighting. The troll's cast switches its range
 * circle on, and the clip's messages, or a short timer when there is no animator, lead to the
 * impact that stuns the ground units. The ice troll copies its freeze chance and time from its
 * first skill at Init, then rolls the chance for each swing in its own update loop. The warg's
 * skill listens to its owner's dealt damage and answers melee hits that come while it is ready.
 */
#include "battle/enemies/ordinary/TrollsAndWargs.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/control/IceEffects.h"
#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/EnemySkillHooks.h"
#include "battle/enemies/TemplateFields.h"
#include "battle/enemies/skills/EnemyEffects.h"
#include "engine/core/Object.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/util/RandomUtils.h"

// ---------------------------------------------------------------- troll

RangeUnit* EnemyTrollSkill0::Range() { return SkillRangeOf(*this, range); }

void EnemyTrollSkill0::OnRecord() {
    if (RangeUnit* r = Range()) {
        r->SetRange(Skill::SkillValues::Region(data));
        // The circle has its radius from here on but stays switched off until the first cast turns
        // it on.
        r->gameObject()->SetActive(false);
    }
}

void EnemyTrollSkill0::PlaySkill() {
    BaseSkillEnemy::PlaySkill();
    list.clear();
    BaseEnemy* troll = enemy.Get();
    if (!troll) return;
    troll->SetTrigger("skill0");
    if (RangeUnit* r = Range()) r->gameObject()->SetActive(true);
    if (!troll->Anim()) {  // no slam clip: the slam lands a moment later, once the circle has looked
        PlayEffect();
        // Marks the troll as busy in place of a clip; ReadySkill clears it 0.1 s later, or at once
        // when there is no invoker.
        troll->isAnim = true;
        if (auto* inv = Invoke::InvokeCallbackUtils::Instance)
            inv->Invoke<EnemyTrollSkill0>(this, &EnemyTrollSkill0::ReadySkill, IMPACT_TIME);
        else
            ReadySkill();
    }
}

void EnemyTrollSkill0::PlayEffect() {
    BaseEnemy* troll = enemy.Get();
    if (!troll) return;
    enemyfx::Show(skillEffectId, troll->Position());
    troll->PlaySkillSound(0);
}

void EnemyTrollSkill0::ReadySkill() {
    BaseEnemy* troll = enemy.Get();
    if (!troll) return;
    if (!troll->IsDeath()) {
        // Units are gathered first and stunned in a second pass, so a stun that changes the list
        // being walked cannot disturb the loop.
        std::vector<BaseUnit*> victims;
        if (RangeUnit* r = Range()) {
            for (auto& u : r->list)
                if (IsLiveUnit(u.Get()) && !u->IsDeath() && !u->IsType(UnitType::FLY)) victims.push_back(u.Get());
        } else {
            // Without a circle on the template, the units around the troll by distance.
            float region = Skill::SkillValues::Region(data);
            for (auto& u : troll->enemyInSight)
                if (IsLiveUnit(u.Get()) && !u->IsDeath() && !u->IsType(UnitType::FLY) &&
                    (u->Position() - troll->Position()).xy().Length() <= region)
                    victims.push_back(u.Get());
            // The current target counts without a distance test, and the search through the
            // victims keeps it from being stunned twice.
            if (BaseUnit* t = troll->target.Get(); IsLiveUnit(t) && !t->IsDeath() && !t->IsType(UnitType::FLY) &&
                                                   std::find(victims.begin(), victims.end(), t) == victims.end())
                victims.push_back(t);
        }
        for (BaseUnit* u : victims) enemyfx::Stun(stunEffectId, u, Skill::SkillValues::Time(data));
    }
    // Cleared for a dead troll too, or it would stay marked as busy.
    troll->isAnim = false;
}

void EnemyTrollSkill0::OnOwnerStop() {
    BaseSkillEnemy::OnOwnerStop();
    list.clear();
    if (RangeUnit* r = range.Get()) r->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- ice troll

void Icetroll::Init(const Map::WayPoint* wp) {
    BaseEnemy::Init(wp);
    freezeChance = 0;
    freezeDuration = 0;
    if (skills.empty()) return;
    // A first skill that is not ready leaves both values at 0, and with a chance of 0 no roll can
    // succeed.
    if (Skill::BaseSkillEnemy* s = skills[0].Get(); s && s->isReady) {
        freezeChance = Skill::SkillValues::Get(s->GetData(), "ratio");
        freezeDuration = Skill::SkillValues::Time(s->GetData());
    }
    // The skills only supply numbers here: none stays ready, as UpdateManually rolls the freeze
    // itself.
    for (auto& ref : skills)
        if (Skill::BaseSkillEnemy* s = ref.Get()) s->SetReady(false);
}

void Icetroll::UpdateManually() {
    float dt = TimeManager::Instance().GetDeltaTime();
    if (AIState == AI_STATE::ATTACK) {
        // Tested before the waits below, so a troll whose blocker is gone leaves the fight even
        // while stunned or between blows.
        if (!IsDeath() && !Blocker()) {
            OnCancelCombat();
            return;
        }
        if (!canAttack || IsStunned() || isAnim || !readyToAttack || IsDeath()) return;
        UpdateDirection();
        // With a chance of 25 a roll of 10 freezes and a roll of 40 is a plain blow.
        bool freeze = RandomUtils::Range(0.0f, 100.0f) < freezeChance;
        SetTrigger(freeze ? "skill0" : "attack");
        SetReadyAttack(attackSpeed);
        // With an animator the blow waits for the clip, so the trigger chosen above is what
        // carries the result of the roll.
        if (!Anim()) freeze ? FreezeAttack() : Attack();
        return;
    }
    if (AIState != AI_STATE::MOVE || IsStunned()) return;
    // Arrival, else a step while the move clip plays (no turning again while it waits).
    WalkStep(dt, false);
}

void Icetroll::FreezeAttack() {
    BaseUnit* t = target.Get();
    if (!IsLiveUnit(t) || t->IsDeath() || IsDeath()) return;
    Attack();
    // The blow may have killed the target; this keeps the freeze and its sound off a dead unit.
    if (t->IsDeath()) return;
    if (auto* fx = EffectSpawner::Instance() ? EffectSpawner::Instance()->GetEffect<FrozenEffect>(FREEZE_EFFECT_ID)
                                             : nullptr) {
        fx->SetFlip(IsFlip());
        fx->Init(t, freezeDuration);
    }
    PlaySkillSound(0);
}

// ---------------------------------------------------------------- warg

void EnemyWargSkill0::OnRecord() {
    FollowOwnerEvent(subscribed_, enemy, &BaseUnit::OnDealDamage,
                     CombatEvent::Handler::Bind(this, &EnemyWargSkill0::HandleOnAttack));
}

void EnemyWargSkill0::HandleOnAttack(float, DamageType, AttackType attackType, BaseUnit*, BaseUnit* target) {
    BaseEnemy* warg = enemy.Get();
    if (!warg || warg->IsDeath() || !isReady || attackType != AttackType::MELEE) return;
    // Tested before the cooldown starts, so a bite that kills its victim does not spend the skill.
    if (!IsLiveUnit(target) || target->IsDeath()) return;
    StartCooldown();
    enemyfx::Bleed(bleedEffectId, warg, target, Skill::SkillValues::Time(data), Skill::SkillValues::Value(data));
}

void EnemyTrollSkill0::Awake() {
    // These names must match the messages the slam clip sends; the compiler will not notice a
    // renamed one.
    OnMessage("PlayEffect", [this] { PlayEffect(); });
    OnMessage("ReadySkill", [this] { ReadySkill(); });
}

void Icetroll::Awake() {
    BaseEnemy::Awake();
    OnMessage("FreezeAttack", [this] { FreezeAttack(); });
}
