/*
 * Both set-ups store the owner's callbacks, place the circle and restart one timer; until it
 * fires, trigger reports are resolved to units and passed on. Ending drops the callbacks before
 * the bullet goes to the pool, so late reports find nothing to call.
 */
#include "battle/core/bullets/areas/CircleColliderBullet.h"

#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"

void CircleColliderBullet::PoolReset() {
    BaseBullet::PoolReset();
    CancelInvoke();
    inRange = nullptr;
    outRange = nullptr;
}

void CircleColliderBullet::Init(float region, float time, engine::Vec3 position, std::function<void(BaseUnit*)> in,
                                std::function<void(BaseUnit*)> out, int layerTarget) {
    if (auto* c = gameObject()->GetComponent<engine::CircleCollider2D>()) c->SetRadius(region);
    inRange = std::move(in);
    outRange = std::move(out);
    SetLayer(layerTarget);
    SetPosition(position);
    // A second Init on a live circle would otherwise keep the earlier timer, which would end the
    // new use too soon.
    CancelInvoke();
    Invoke([this] { IEHide(); }, time);
}

void CircleColliderBullet::InitScaled(float region, float time, engine::Vec3 position,
                                      std::function<void(BaseUnit*)> in, std::function<void(BaseUnit*)> out,
                                      int layerTarget) {
    inRange = std::move(in);
    outRange = std::move(out);
    SetLayer(layerTarget);
    gameObject()->SetLocalScale({region, region});
    SetPosition(position);
    gameObject()->SetActive(true);
    CancelInvoke();
    Invoke([this] { IEHide(); }, time);
}

void CircleColliderBullet::IEHide() {
    // Units still inside at the end get no outRange call: the callbacks are gone before the return
    // can cause exit reports.
    inRange = nullptr;
    outRange = nullptr;
    PushBulletToPool();
}

void CircleColliderBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isPooled || !inRange) return;
    if (BaseUnit* u = ResolveUnit(other)) inRange(u);
}

void CircleColliderBullet::OnTriggerExit2D(engine::Collider2D& other) {
    if (!outRange) return;
    if (BaseUnit* u = ResolveUnit(other)) outRange(u);
}
