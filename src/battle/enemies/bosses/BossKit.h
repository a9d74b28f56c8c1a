#pragma once
// Small helpers that the bosses and their skills share: effects and bullets taken from their
// pools, clip sets played, the boss health bar, and the stand-in for animation events on bodies
// drawn without an animator (a headless battle, a template without clips): the event then runs
// after a fixed time of battle time, as the clip would have called it.
#include <functional>
#include <string>
#include <vector>

#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySounds.h"
#include "engine/core/Math.h"

class HealthBarModule;
class RangeUnit;

namespace Boss {

// An effect of the pool started at a position; none when the pool or the template is missing.
BaseEffect* ShowEffect(int id, engine::Vec3 position);
// The same with a live time, a flip and a size (`BaseEffect::SetData`).
BaseEffect* ShowEffect(int id, engine::Vec3 position, float time, bool flip, float size);

template <class T>
T* Effect(int id) {
    auto* pool = EffectSpawner::Instance();
    return pool ? pool->GetEffect<T>(id) : nullptr;
}

template <class T>
T* Bullet(int id) {
    auto* pool = BulletSpawner::Instance();
    return pool ? pool->GetBullet<T>(id) : nullptr;
}

// A blow whose bullet or effect template is missing, or not of the kind it needs, falls back to a
// plain or timed form of the same blow, or (a heal) is left out; the first fallback of each kind
// in a run is logged ("[Boss] ..."), later ones are not.
void LogFallback(const std::string& what);

void PlayClip(const std::string& clip);
// A clip of the set by its own pick (`EnemySounds::GetClip`; -1 asks for any clip).
void PlaySounds(const EnemySounds& sounds, int index = -1);

// A boss's last fall: it dies, its life stops, it leaves combat and the fight, the kill is reported
// and the body goes back to its pool `pushAfter` seconds of battle time later (at once without a
// scheduler).
void Fall(BaseEnemy* enemy, BaseUnit* attacker, float pushAfter);

// The health bar module among the unit's children, or none.
HealthBarModule* HealthBar(const BaseEnemy* enemy);
void ShowBossBar(const BaseEnemy* enemy);
void SetHealthBarVisible(const BaseEnemy* enemy, bool visible);

// An animation event: with an animator its clip calls `fn` by name (registered with
// `owner->OnMessage`); without one, `fn` runs `delay` seconds of battle time later, owned by
// `owner` (cancelled with its delayed calls).
void ClipEvent(const BaseEnemy* enemy, engine::Component* owner, float delay, std::function<void()> fn);

// The RangeUnit on the named child of the component's object (a descendant of that name).
RangeUnit* FindRange(const engine::Component* owner, const std::string& childName);
// The live units a range lists now (a copy: hitting them may change the list).
std::vector<BaseUnit*> LiveUnits(const RangeUnit* range);

// The angle of a 2D vector in degrees.
float AngleDeg(engine::Vec3 v);
engine::Vec3 WithDepth(engine::Vec3 p);

}  // namespace Boss
