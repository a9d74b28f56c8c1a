#pragma once
// The pool of the battle's visual effects by template id ("Effects/effect_" + id). Effects are
// taken out activated and come back deactivated; they are never destroyed during a battle.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseEffect;

class EffectSpawner : public engine::Component {
public:
    static EffectSpawner* Instance();

    void Awake() override;
    void OnDestroy() override;

    // An effect of that id, reused from its queue or made from its template; none (with one
    // tagged line per id) when the template does not exist.
    BaseEffect* GetEffect(int id);
    void PushEffect(BaseEffect* effect);
    size_t PooledCount(int id) const;

private:
    static engine::Ref<EffectSpawner> instance_;
    std::map<int, std::vector<engine::Ref<BaseEffect>>> pool_;
};
