#include "battle/core/bullets/BulletSpawner.h"

#include <algorithm>

#include "battle/core/bullets/BaseBullet.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/core/Log.h"
#include "foundation/util/PrefabPathUtils.h"

engine::Ref<BulletSpawner> BulletSpawner::instance_;

BulletSpawner* BulletSpawner::Instance() { return instance_.Get(); }

void BulletSpawner::Awake() { instance_ = this; }

void BulletSpawner::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

BaseBullet* BulletSpawner::GetBullet(int id) {
    BaseBullet* b = nullptr;
    auto& queue = pool_[id];
    while (!b && !queue.empty()) {
        b = queue.back().Get();
        queue.pop_back();
    }
    if (b) {
        b->gameObject()->SetActive(true);
    } else {
        auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Bullet(id));
        if (!tpl) return nullptr;
        engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject());
        b = o ? o->GetComponent<BaseBullet>() : nullptr;
        if (!b) {
            Log::Error("[Bullet] Template without a bullet: " + std::to_string(id));
            if (o) engine::Object::Destroy(o);
            return nullptr;
        }
        b->id = id;
    }
    b->PoolReset();
    b->isPooled = false;
    active_.push_back(b);
    return b;
}

void BulletSpawner::PushBullet(BaseBullet* bullet) {
    if (!bullet || bullet->isPooled || !bullet->gameObject()) return;
    bullet->isPooled = true;
    bullet->gameObject()->SetActive(false);
    pool_[bullet->id].push_back(bullet);
    std::erase_if(active_, [&](const auto& r) { return !r || r.Get() == bullet; });
}

void BulletSpawner::PushAllBulletActive() {
    auto list = active_;
    for (auto& r : list)
        if (auto* b = r.Get()) b->PushBulletToPool();
}
