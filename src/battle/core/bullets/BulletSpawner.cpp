/*
 * Hands out bullets by template id and takes them back. GetBullet draws from the queue of the id
 * or builds a new object, resets it and lists it in active_; PushBullet unlists it, switches it
 * off and queues it under the id it carries. Each bullet records its side itself, through isPooled
 * and activeSlot_, so these two fields and the two containers have to change together.
 */
#include "battle/core/bullets/BulletSpawner.h"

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

BaseBullet* BulletSpawner::InstantiateBullet(int id) {
    auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::Bullet(id));
    if (!tpl) return nullptr;
    engine::Object* o = engine::Resources::Instantiate(tpl.get(), gameObject());
    BaseBullet* b = o ? o->GetComponent<BaseBullet>() : nullptr;
    if (!b) {
        Log::Error("[Bullet] Template without a bullet: " + std::to_string(id));
        if (o) engine::Object::Destroy(o);
        return nullptr;
    }
    // The bullet is used all the same, but PushBullet queues it by the id it carries, not by the
    // one asked for.
    if (b->id != id) Log::Warning("[Bullet] Template " + std::to_string(id) + " carries id " + std::to_string(b->id));
    return b;
}

BaseBullet* BulletSpawner::GetBullet(int id) {
    if (id < 0 || id >= MAX_NUMBER_BULLET) {
        Log::Error("[Bullet] Bullet id out of range: " + std::to_string(id));
        return nullptr;
    }
    BaseBullet* b = nullptr;
    auto& queue = poolBullet[size_t(id)];
    // Queued references can outlive their objects, so empty ones are dropped until a live bullet
    // turns up or the queue runs out.
    while (!b && !queue.empty()) {
        b = queue.front().Get();
        queue.pop_front();
    }
    if (b) b->gameObject()->SetActive(true);
    else b = InstantiateBullet(id);
    if (!b) return nullptr;
    b->PoolReset();
    b->isPooled = false;
    if (b->activeSlot_ < 0) {
        b->activeSlot_ = int(active_.size());
        active_.push_back(b);
    }
    return b;
}

// Swap and pop, so the order of active_ is not kept. With slots 0 to 4 in use, removing slot 1
// moves the bullet of slot 4 there and rewrites its activeSlot_ to 1. A slot that does not point
// back at this bullet removes nothing.
void BulletSpawner::RemoveActive(BaseBullet* b) {
    int slot = b->activeSlot_;
    if (slot < 0 || slot >= int(active_.size()) || active_[size_t(slot)].Get() != b) return;
    if (size_t(slot) + 1 != active_.size()) {
        active_[size_t(slot)] = active_.back();
        if (BaseBullet* moved = active_[size_t(slot)].Get()) moved->activeSlot_ = slot;
    }
    active_.pop_back();
    b->activeSlot_ = -1;
}

void BulletSpawner::PushBullet(BaseBullet* bullet) {
    if (!bullet || bullet->isPooled || !bullet->gameObject()) return;
    // Marked before the object is switched off, so a second return set off by that ends at the
    // guard above.
    bullet->isPooled = true;
    RemoveActive(bullet);
    bullet->gameObject()->SetActive(false);
    if (bullet->id < 0 || bullet->id >= MAX_NUMBER_BULLET) {
        Log::Error("[Bullet] Returned bullet with an id out of range: " + std::to_string(bullet->id));
        return;
    }
    poolBullet[size_t(bullet->id)].push_back(bullet);
}

void BulletSpawner::PushAllBulletActive() {
    // Goes over a copy, because a return can reorder and shorten active_ while the loop runs.
    auto list = active_;
    for (auto& r : list)
        if (BaseBullet* b = r.Get())
            if (!b->isPooled) b->PushBulletToPool();
}

size_t BulletSpawner::PooledCount(int id) const {
    if (id < 0 || id >= MAX_NUMBER_BULLET) return 0;
    size_t n = 0;
    for (auto& r : poolBullet[size_t(id)])
        if (r) ++n;
    return n;
}

// GetBullet has already activated and listed the bullet, so it is put back instead of staying out
// with nobody holding it.
void BulletSpawner::WrongKind(BaseBullet* b, int id) {
    Log::Error("[Bullet] Template " + std::to_string(id) + " is not of the kind its firer expects");
    PushBullet(b);
}
