#pragma once
// The pool of the battle's bullets by template id ("Bullets/bullet_" + id).
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class BaseBullet;

class BulletSpawner : public engine::Component {
public:
    static BulletSpawner* Instance();

    void Awake() override;
    void OnDestroy() override;

    // A bullet of that id, reused or made from its template, activated and reset; none when the
    // template does not exist.
    BaseBullet* GetBullet(int id);
    // Ignored for a bullet that is already pooled.
    void PushBullet(BaseBullet* bullet);
    void PushAllBulletActive();
    int ActiveCount() const { return int(active_.size()); }

private:
    static engine::Ref<BulletSpawner> instance_;
    std::map<int, std::vector<engine::Ref<BaseBullet>>> pool_;
    std::vector<engine::Ref<BaseBullet>> active_;
};
