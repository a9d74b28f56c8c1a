#pragma once
// What the skills of ordinary enemies do alike to reach their owner and their range circle.
#include <algorithm>
#include <vector>

#include "battle/core/units/UnitRanges.h"
#include "battle/enemies/BaseEnemy.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A blow of the enemy at its blocker: the attack clip strikes (at once without an animator).
inline void StrikeBlow(BaseEnemy& e) {
    e.SetTrigger("attack");
    if (!e.Anim()) e.Attack();
}

// The blow, turned to a blocker that still stands; with none left the enemy leaves combat.
inline void StrikeBlockerOrLeave(BaseEnemy& e) {
    if (e.target && !e.target->IsDeath()) {
        e.UpdateDirection();
        StrikeBlow(e);
    } else {
        e.OnCancelCombat();
    }
}

// A skill's listening to one combat event of the enemy that owns it. A pooled enemy hands its
// skills a new record each life; this moves the handler from the enemy last listened to onto the
// current owner, so the handler is never added twice.
inline void FollowOwnerEvent(engine::Ref<BaseEnemy>& followed, const engine::Ref<BaseEnemy>& owner,
                             CombatEvent BaseUnit::*event, const CombatEvent::Handler& handler) {
    if (BaseEnemy* old = followed.Get()) (old->*event).Remove(handler);
    followed = owner;
    if (BaseEnemy* e = owner.Get()) (e->*event).Add(handler);
}

// The skill's own range circle: the child "skill_range" of its object, looked up once and kept.
inline RangeUnit* SkillRangeOf(engine::Component& skill, engine::Ref<RangeUnit>& kept) {
    if (!kept && skill.gameObject())
        for (auto* r : skill.gameObject()->GetComponentsInChildren<RangeUnit>(true))
            if (r->gameObject()->name() == "skill_range") {
                kept = r;
                break;
            }
    return kept.Get();
}

// The units a skill keeps of those inside its range circle: each once, in the order they came in;
// one that leaves (or whose object is gone) is dropped.
inline void KeepEntered(std::vector<engine::Ref<BaseUnit>>& kept, BaseUnit* unit) {
    if (std::none_of(kept.begin(), kept.end(), [unit](const engine::Ref<BaseUnit>& u) { return u.Get() == unit; }))
        kept.emplace_back(unit);
}

inline void DropExited(std::vector<engine::Ref<BaseUnit>>& kept, BaseUnit* unit) {
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [unit](const engine::Ref<BaseUnit>& u) { return !u || u.Get() == unit; }),
               kept.end());
}

// Routes the circle's enter and exit to the skill's handlers for as long as the skill exists, and
// hands it the units already inside as entering.
template <class S>
void HookSkillRange(RangeUnit& range, S* skill) {
    engine::Ref<S> self(skill);
    range.EnemyInRange = [self](BaseUnit* u) {
        if (self) self->HandleEnemyInRange(u);
    };
    range.EnemyOutRange = [self](BaseUnit* u) {
        if (self) self->HandleEnemyOutRange(u);
    };
    for (auto& u : range.list) skill->HandleEnemyInRange(u.Get());
}
