/*
 * Lends effects out by id and takes them back, building a new one from its template only when no
 * queued one is left. GetEffect wakes and resets the effect, the caller fills in its data and
 * calls Init, and PushEffect later switches it off and queues it again. The isPush flag on the
 * effect keeps it from being queued twice.
 */
#include "battle/core/effects/EffectSpawner.h"

#include <algorithm>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/DynamicEffect.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

engine::Ref<EffectSpawner> EffectSpawner::instance_;

EffectSpawner* EffectSpawner::Instance() { return instance_.Get(); }

void EffectSpawner::Awake() {
    instance_ = this;
    poolEffect_.assign(MAX_NUMBER_EFFECT, {});
    reported_.assign(MAX_NUMBER_EFFECT, false);
    numberEffect = 0;
}

void EffectSpawner::OnDestroy() {
    // A newer spawner may already have taken over instance_ in its Awake; destroying the old one
    // must not clear it.
    if (instance_.Get() == this) instance_.Reset();
}

BaseEffect* EffectSpawner::GetEffect(int id) {
    BaseEffect* e = nullptr;
    if (id >= 0 && id < int(poolEffect_.size())) {
        auto& queue = poolEffect_[size_t(id)];
        // Skips effects destroyed while queued. With [destroyed, A, B] the first entry is dropped,
        // A is handed out and B stays for the next call.
        while (!e && !queue.empty()) {
            BaseEffect* head = queue.front().Get();
            if (!head) {
                queue.erase(queue.begin());
                continue;
            }
            if (!head->isSingleton) queue.erase(queue.begin());
            e = head;
        }
        if (e && e->gameObject()) e->gameObject()->SetActive(true);
    }
    if (!e) e = InstantiateEffect(id);
    if (!e) return nullptr;
    e->SetIsPush(false);
    // Wipes what the last use left behind, so callers must set target, time and callbacks after
    // GetEffect, not before.
    e->PoolReset();
    ++numberEffect;
    return e;
}

BaseEffect* EffectSpawner::InstantiateEffect(int id) {
    auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Effect(id));
    bool known = id >= 0 && id < int(reported_.size());
    if (!tpl) {
        if (!known || !reported_[size_t(id)]) Log::Error("[Effect] No template for effect " + std::to_string(id));
        if (known) reported_[size_t(id)] = true;
        return nullptr;
    }
    engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject());
    if (!o) return nullptr;
    auto* e = o->GetComponent<BaseEffect>();
    if (!e) {
        if (!known || !reported_[size_t(id)]) Log::Error("[Effect] Template without an effect: " + std::to_string(id));
        if (known) reported_[size_t(id)] = true;
        engine::Object::Destroy(o);
        return nullptr;
    }
    e->id = id;
    if (!o->activeSelf()) o->SetActive(true);
    // PushEffect does not queue singletons, so this is where one enters its queue, and it stays
    // there while in use.
    if (e->isSingleton && known) poolEffect_[size_t(id)].push_back(e);
    return e;
}

void EffectSpawner::PushEffect(BaseEffect* effect) {
    if (!effect || !effect->gameObject()) return;
    int id = effect->id;
    if (!effect->isSingleton && !effect->IsPushEffect()) {
        effect->SetIsPush(true);
        if (id >= 0 && id < int(poolEffect_.size())) poolEffect_[size_t(id)].push_back(effect);
    }
    effect->gameObject()->SetActive(false);
    --numberEffect;
}

void EffectSpawner::PushAllEffectActive() {
    if (!gameObject()) return;
    // Collected first, because removing an effect switches objects off and can start or end
    // others; hence the second activity check below.
    std::vector<engine::Ref<BaseEffect>> live;
    for (BaseEffect* e : gameObject()->GetComponentsInChildren<BaseEffect>(false))
        if (e->gameObject() && e->gameObject()->activeInHierarchy()) live.emplace_back(e);
    for (auto& r : live) {
        BaseEffect* e = r.Get();
        if (!e || !e->gameObject() || !e->gameObject()->activeInHierarchy()) continue;
        if (auto* d = dynamic_cast<DynamicEffect*>(e)) d->OnGetRemove();
        else e->PushToPool();
    }
}

size_t EffectSpawner::PooledCount(int id) const {
    if (id < 0 || id >= int(poolEffect_.size())) return 0;
    size_t n = 0;
    // Counts only effects flagged as returned, so a singleton in use is left out although it sits
    // in the queue.
    for (auto& r : poolEffect_[size_t(id)])
        if (r.Get() && r->IsPushEffect()) ++n;
    return n;
}

void EffectSpawner::ReportWrongClass(int id) {
    Log::Error("[Effect] Template of effect " + std::to_string(id) + " is not of the expected kind");
}
