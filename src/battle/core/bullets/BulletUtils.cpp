/*
 * Stateless helpers that bullets call at launch, in flight and on impact: side and layer tests,
 * aiming, the thrown arc, trails, pooled effects and template reading. The side tests rest on
 * AsEnemy, and a null unit counts as an ally. Absent trails, effects or spawners are passed over
 * quietly, so callers need no checks of their own before calling.
 */
#include "battle/core/bullets/BulletUtils.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/TextEffect.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/util/MathUtils.h"

namespace BulletUtils {

bool IsEnemy(const BaseUnit* unit) { return unit && unit->AsEnemy() != nullptr; }

int HitLayerOf(const BaseUnit* unit) { return IsEnemy(unit) ? LayerConstants::ENEMY_ONLY : LayerConstants::ALLY_ONLY; }

// The incoming z is dropped: a point at y = 5 gets z = 0.5 whatever depth it had.
engine::Vec3 Ground(engine::Vec3 p) { return {p.x, p.y, p.y / 10.0f}; }

// 57.29578 is 180 / pi; (0, 1) gives 90 and a zero vector gives 0.
float AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

engine::Vec3 FutureAim(BaseUnit* unit, float time) {
    if (!unit) return {};
    engine::Vec3 p = IsEnemy(unit) ? unit->GetFuturePosition(time) : unit->Position();
    return p + unit->effectPoint;
}

// Solves dx = vx * t and dy = vy * t + g * t * t / 2 for the launch velocity. With dx = 4, dy = 0,
// g = -10 and t = 1 the tangent is 5 / 4, theta about 51 degrees and the velocity (4, 5): after
// one second the body has moved 4 across and 5 - 5 = 0 up.
void AddForceBullet(engine::Object* transform, engine::Rigidbody2D* body, engine::Vec3 start, engine::Vec3 end,
                    float t) {
    if (!transform || !body || t <= 0) return;
    float dx = end.x - start.x;
    // A throw straight up or down would divide by zero below, so it gets a slight sideways drift.
    if (dx == 0) dx = 0.01f;
    float dy = end.y - start.y;
    float g = engine::PhysicsWorld::Current().gravity().y * body->gravityScale();
    float theta = std::atan((dy - 0.5f * g * t * t) / dx);
    // atan gives the angle of the line; a throw to the left goes the other way along it.
    float c = MathUtils::FastCos(theta);
    // Negative for a throw to the left: dx = -4 in the same case gives theta of about -51 degrees,
    // and the negative speed turns the impulse into (-4, 5), still upwards.
    float speed = dx / (c * t);
    transform->SetRotation(theta * 57.29578f);
    // The impulse adds to the velocity the body has, so what is left of an earlier flight must go
    // first.
    body->SetVelocity({0, 0});
    body->AddForce({speed * std::cos(theta), speed * std::sin(theta)}, engine::ForceMode2D::Impulse);
}

engine::TrailRenderer* MyTrail(engine::Object* bullet) {
    return bullet ? bullet->GetComponent<engine::TrailRenderer>() : nullptr;
}

engine::TrailRenderer* TrailMarkMagic(engine::Object* bullet) {
    engine::Object* child = bullet ? bullet->FindChild("trailMarkMagic") : nullptr;
    return child ? child->GetComponent<engine::TrailRenderer>() : nullptr;
}

void ReadyTrails(engine::Object* bullet, bool showTrailMarkMagic, bool plainOnlyUnmarked) {
    engine::TrailRenderer* plain = MyTrail(bullet);
    engine::TrailRenderer* marked = TrailMarkMagic(bullet);
    for (engine::TrailRenderer* t : {plain, marked}) {
        if (!t) continue;
        // A reused bullet's trail still holds points of its last flight and would draw a streak
        // from there to the new start.
        t->Clear();
        t->SetSortingLayerName("bullet");
    }
    if (marked) {
        marked->gameObject()->SetActive(showTrailMarkMagic);
        marked->SetEnabled(showTrailMarkMagic);
    }
    if (plain) plain->SetEnabled(!(showTrailMarkMagic && plainOnlyUnmarked));
}

void ClearTrails(engine::Object* bullet) {
    for (engine::TrailRenderer* t : {MyTrail(bullet), TrailMarkMagic(bullet)})
        if (t) t->Clear();
}

BaseEffect* ShowEffect(int effectId, engine::Vec3 position) {
    if (effectId < 0) return nullptr;
    auto* spawner = EffectSpawner::Instance();
    if (!spawner) return nullptr;
    BaseEffect* e = spawner->GetEffect(effectId);
    if (e) e->Init(position);
    return e;
}

void ShowWord(engine::Vec3 position, int textType) {
    auto* spawner = EffectSpawner::Instance();
    if (!spawner) return;
    // The comic word of its kind; a kind outside the list shows the explosion's.
    if (textType < 0 || textType > int(TextEffect::TEXT_TYPE::ATK_SPEED)) textType = int(TextEffect::TEXT_TYPE::EXPLODE);
    if (auto* word = spawner->GetEffect<TextEffect>(EffectIdConstants::DEAD_VOICE_EFFECT)) {
        word->SetPosition(position);
        word->Init(TextEffect::TEXT_TYPE(textType));
    }
}

// When the key is missing or of another kind, `out` keeps its value, so callers put the default
// there first. A 2.0 is not taken as an int, while the float overload also takes a plain 2.
void Read(const nlohmann::json& f, const char* key, int& out) {
    if (auto it = f.find(key); it != f.end() && it->is_number_integer()) out = it->get<int>();
}
void Read(const nlohmann::json& f, const char* key, float& out) {
    if (auto it = f.find(key); it != f.end() && it->is_number()) out = it->get<float>();
}
void Read(const nlohmann::json& f, const char* key, bool& out) {
    if (auto it = f.find(key); it != f.end() && it->is_boolean()) out = it->get<bool>();
}

} // namespace BulletUtils
