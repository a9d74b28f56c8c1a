#pragma once
// The pool of the battle's bullets by template id ("Bullets/bullet_" + id). It owns every bullet
// object: each one it makes stays parented under the pool's object for the rest of the scene, and
// returned bullets wait in one queue per id, oldest first, to be handed out again.
#include <array>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseBullet;

class BulletSpawner : public engine::Component {
public:
    static constexpr int MAX_NUMBER_BULLET = 100;  // ids 0 to 99

    static BulletSpawner* Instance();

    void Awake() override;
    void OnDestroy() override;

    // A bullet of that id, reused (oldest first) or made from its template, active and cleared by
    // PoolReset, not yet placed or set up; none (with a tagged line) when the id is out of range
    // or its template does not exist or carries no bullet.
    BaseBullet* GetBullet(int id);
    // Back into the queue of the bullet's own id; a bullet already in its queue is left alone.
    void PushBullet(BaseBullet* bullet);
    // Every bullet out of the pool returns through its own PushBulletToPool.
    void PushAllBulletActive();
    // A new bullet from the template, parented under the pool (used by GetBullet).
    BaseBullet* InstantiateBullet(int id);

    template <class T>
    T* GetBullet(int id) {
        BaseBullet* b = GetBullet(id);
        T* t = dynamic_cast<T*>(b);
        if (b && !t) WrongKind(b, id);
        return t;
    }

    int ActiveCount() const { return int(active_.size()); }
    size_t PooledCount(int id) const;

private:
    void WrongKind(BaseBullet* b, int id);
    void RemoveActive(BaseBullet* b);

    static engine::Ref<BulletSpawner> instance_;
    std::array<std::deque<engine::Ref<BaseBullet>>, MAX_NUMBER_BULLET> poolBullet;
    std::vector<engine::Ref<BaseBullet>> active_;
};
