#pragma once
// Rules every bullet kind shares: the hit layer of a unit's side, the ground depth of a point,
// the facing of a flying sprite, the aim point of a unit, the arc launch of thrown kinds and the
// showing of a pooled visual effect.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

class BaseUnit;
class BaseEffect;
namespace engine {
class Object;
class Rigidbody2D;
class TrailRenderer;
}

namespace BulletUtils {

// ENEMY_ONLY when the unit is an enemy, ALLY_ONLY otherwise.
int HitLayerOf(const BaseUnit* unit);
bool IsEnemy(const BaseUnit* unit);
// (x, y, y / 10): what lies lower on the screen is drawn in front.
engine::Vec3 Ground(engine::Vec3 p);
// Degrees about z of a motion (atan2).
float AngleOf(engine::Vec2 v);
// The unit's aim point after `time` seconds: enemies are led along their path; others stand.
engine::Vec3 FutureAim(BaseUnit* unit, float time);
// One impulse that brings a body of mass 1 without drag from `start` to `end` after `t` seconds
// under the world's gravity times the body's gravity scale; the object turns to the launch angle.
void AddForceBullet(engine::Object* transform, engine::Rigidbody2D* body, engine::Vec3 start, engine::Vec3 end,
                    float t);
// An effect of that template id from the effect pool, placed and started; none for id < 0.
BaseEffect* ShowEffect(int effectId, engine::Vec3 position);
// The comic word of an impact (effect 14) at `position`.
void ShowWord(engine::Vec3 position, int textType);
// A bullet's trails: `myTrail` is the trail on the bullet's own object, `trailMarkMagic` the one
// on its child "trailMarkMagic" (the marked look); either may be absent.
engine::TrailRenderer* MyTrail(engine::Object* bullet);
engine::TrailRenderer* TrailMarkMagic(engine::Object* bullet);
// Readies the trails for a new flight: both cleared, on sorting layer "bullet", the marked trail
// shown only when `showTrailMarkMagic`, and the plain one shown unless the marked look was asked
// for (`plainOnlyUnmarked`) or always (a kind whose marked trail comes on top of its own).
void ReadyTrails(engine::Object* bullet, bool showTrailMarkMagic, bool plainOnlyUnmarked = true);
// Ends both trails at once, so nothing of them stays where the bullet stopped.
void ClearTrails(engine::Object* bullet);
// Reads an int / float / bool member when present and of the right kind.
void Read(const nlohmann::json& f, const char* key, int& out);
void Read(const nlohmann::json& f, const char* key, float& out);
void Read(const nlohmann::json& f, const char* key, bool& out);

} // namespace BulletUtils
