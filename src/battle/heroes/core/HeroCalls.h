#pragma once
// The reads of the battle that hero and hero-skill code makes everywhere: the frame time, the
// battle's scheduler, whether a unit still lives, the enemies of the pool now out, and a pooled
// object made from its template.
#include <vector>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"

namespace HeroCalls {

inline float Dt() { return TimeManager::Instance().GetDeltaTime(); }
inline Invoke::IInvoke& Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
inline bool Alive(const BaseUnit* u) { return IsLiveUnit(u) && !u->IsDeath(); }

// Every enemy the pool has out, the dying ones too.
inline std::vector<BaseUnit*> ActiveEnemies() {
    std::vector<BaseUnit*> out;
    if (auto* s = EnemySpawner::Instance())
        for (BaseEnemy* e : s->ActiveEnemies()) out.push_back(e);
    return out;
}

// An instance of `tpl` under `parent` and its T; none, and no stray object, when there is no
// template or it makes no T.
template <class T>
T* InstantiateWith(const engine::ObjectTemplate* tpl, engine::Object* parent) {
    engine::Object* o = tpl ? engine::Resources::Instantiate(tpl, parent) : nullptr;
    T* made = o ? o->GetComponent<T>() : nullptr;
    if (o && !made) engine::Object::Destroy(o);
    return made;
}

} // namespace HeroCalls
