#include "battle/core/effects/EffectSpawner.h"

#include <algorithm>
#include <set>

#include "battle/core/effects/BaseEffect.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

engine::Ref<EffectSpawner> EffectSpawner::instance_;

EffectSpawner* EffectSpawner::Instance() { return instance_.Get(); }

void EffectSpawner::Awake() { instance_ = this; }

void EffectSpawner::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

BaseEffect* EffectSpawner::GetEffect(int id) {
    auto& queue = pool_[id];
    while (!queue.empty()) {
        BaseEffect* e = queue.back().Get();
        queue.pop_back();
        if (!e) continue;
        e->gameObject()->SetActive(true);
        return e;
    }
    auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Effect(id));
    if (!tpl) return nullptr;
    engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject());
    if (!o) return nullptr;
    auto* e = o->GetComponent<BaseEffect>();
    if (!e) {
        Log::Error("[Effect] Template without an effect: " + std::to_string(id));
        engine::Object::Destroy(o);
        return nullptr;
    }
    e->id = id;
    return e;
}

void EffectSpawner::PushEffect(BaseEffect* effect) {
    if (!effect || !effect->gameObject()) return;
    auto& queue = pool_[effect->id];
    if (std::any_of(queue.begin(), queue.end(), [&](const auto& r) { return r.Get() == effect; })) return;
    effect->gameObject()->SetActive(false);
    queue.push_back(effect);
}

size_t EffectSpawner::PooledCount(int id) const {
    auto it = pool_.find(id);
    return it == pool_.end() ? 0 : it->second.size();
}
