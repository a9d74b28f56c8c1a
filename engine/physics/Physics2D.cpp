/*
 * Static front of the 2D physics: calls are forwarded to PhysicsWorld::Current(), and no state is
 * kept here. The single-result queries run the full query and take the first of its sorted hits,
 * so they cost as much as the All forms. Changes to the layer matrix need a further step, which
 * IgnoreLayerCollision takes.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vec2 Physics2D::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics2D::SetGravity(Vec2 g) { PhysicsWorld::Current().SetGravity(g); }
LayerSettings& Physics2D::layers() { return PhysicsWorld::Current().layers(); }

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    auto& w = PhysicsWorld::Current();
    w.layers().SetMeets(a, b, !ignore);
    // A step looks for new pairs only around colliders that moved or are marked, so without this
    // two resting colliders whose layers now meet would stay unpaired.
    w.MarkAllDirty();
}

LayerMask Physics2D::GetMask(std::initializer_list<int> layerNumbers) {
    LayerMask m = 0;
    // LayerBit gives 0 for a number outside 0..31, so such entries add nothing; {0, 3} gives
    // 0b1001. An empty list gives 0, the same value as kDefaultQueryLayers.
    for (int l : layerNumbers) m |= LayerBit(l);
    return m;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    auto hits = PhysicsWorld::Current().RaycastAll(origin, direction, distance, mask);
    // On a miss the default hit has a null collider and tests false.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, distance, mask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    auto hits = PhysicsWorld::Current().OverlapPointAll(point, mask);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask) {
    return PhysicsWorld::Current().OverlapPointAll(point, mask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    return PhysicsWorld::Current().OverlapCircleAll(center, radius, mask);
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(Vec3 origin, Vec3 direction, float distance,
                                                           LayerMask mask) {
    return PhysicsWorld::Current().GetRayIntersectionAll(origin, direction, distance, mask);
}

RaycastHit2D Physics2D::GetRayIntersection(Vec3 origin, Vec3 direction, float distance, LayerMask mask) {
    auto hits = GetRayIntersectionAll(origin, direction, distance, mask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

void Physics2D::PointerClick(bool down, Vec3 origin, Vec3 dir) { PhysicsWorld::Current().PointerClick(down, origin, dir); }

// Unlike the frame hook, this passes a dt of 0 on: bodies then do not advance, but contacts are
// still updated and triggers reported.
void Physics2D::Simulate(float dt) { PhysicsWorld::Current().Step(dt); }

size_t Physics2D::TouchingPairCount() { return PhysicsWorld::Current().touchingPairCount(); }

} // namespace engine
