#include "battle/core/units/UnitBody.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace Unit {

engine::CircleCollider2D* EnsureBody(engine::Object& o) {
    if (auto* own = o.GetComponent<engine::CircleCollider2D>()) return own;
    // A template body of another shape stands for the unit as it is.
    if (o.GetComponent<engine::Collider2D>()) return nullptr;
    auto* body = o.AddComponent<engine::CircleCollider2D>();
    body->SetTrigger(true);
    body->SetRadius(BODY_RADIUS);
    body->SetOffset(BODY_OFFSET);
    return body;
}

}  // namespace Unit
