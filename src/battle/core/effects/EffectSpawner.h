#pragma once
// The pool of the battle's visual and status effects by template id ("Effects/effect_" + id,
// ids 0..299). Effects are handed out switched on and reset, and come back switched off; they are
// never destroyed during a battle. A singleton effect stays in its queue and is handed out again.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseEffect;

class EffectSpawner : public engine::Component {
public:
    static constexpr int MAX_NUMBER_EFFECT = 300;
    static constexpr int LIMITE_NUMBER_EFFECT_TEST = 350;

    static EffectSpawner* Instance();

    void Awake() override;
    void OnDestroy() override;

    // An effect of that id, reused from its queue or made from its template, switched on and
    // reset; none (with one tagged line per id) when the template cannot be used.
    BaseEffect* GetEffect(int id);
    // Typed: none when the template's effect is not a T (that effect goes straight back).
    template <class T>
    T* GetEffect(int id) {
        BaseEffect* e = GetEffect(id);
        if (!e) return nullptr;
        if (auto* t = dynamic_cast<T*>(e)) return t;
        ReportWrongClass(id);
        PushEffect(e);
        return nullptr;
    }
    BaseEffect* InstantiateEffect(int id);
    void PushEffect(BaseEffect* effect);
    // Clears every live effect: status effects are removed (undoing their change), the rest
    // go back to the pool.
    void PushAllEffectActive();
    size_t PooledCount(int id) const;
    int numberEffect = 0;

private:
    void ReportWrongClass(int id);
    static engine::Ref<EffectSpawner> instance_;
    std::vector<std::vector<engine::Ref<BaseEffect>>> poolEffect_;
    std::vector<bool> reported_;
};
