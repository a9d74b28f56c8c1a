#pragma once
// The marker on a unit's body collider: taps and look-ups find the unit behind the collider.
//
// A unit's own object carries its body: the trigger circle that the detection circles of the
// other side meet (an enemy's circle on the ally-only layer meets a soldier's body on the ally
// layer). Enemies bring theirs in their templates; a unit of the player's side whose template
// gives none gets the standard small body when it is set up, so every troop, summon and hero
// can be seen, shot at and caught by the enemies' ranges and areas.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseUnit;

namespace engine {
class Object;
class CircleCollider2D;
}  // namespace engine

class UnitBody : public engine::Component {
public:
    engine::Ref<BaseUnit> myUnit;
};

namespace Unit {

// The standard body of a troop or hero: the size of a small enemy's.
constexpr float BODY_RADIUS = 0.25f;
constexpr engine::Vec2 BODY_OFFSET{0.0f, 0.2f};

// The trigger circle on `o` itself: the one its template gave, else a new standard one.
engine::CircleCollider2D* EnsureBody(engine::Object& o);

}  // namespace Unit
