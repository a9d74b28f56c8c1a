/*
 * Moves a shot's picture along a path and destroys it on arrival. Both Launch forms build the
 * object through Make, then set the end point; Update re-aims at a followed unit, advances the
 * clock and places the sprite. A static count rises in Make and falls in OnDestroy.
 */
#include "battle/core/effects/visual/ShotLook.h"

#include <cmath>

#include "battle/core/units/BaseUnit.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

ShotLook* ShotLook::Make(const std::string& sprite, engine::Vec3 from, float time, float arc, float size) {
    if (sprite.empty()) return nullptr;
    engine::Object* o = engine::Object::Create("ShotLook");
    o->SetPosition(from);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSize({size, size});
    sr->SetSortingLayerName("bullet");
    auto* look = o->AddComponent<ShotLook>();
    look->from_ = from;
    // Keeps the division in Update valid when the given time is zero or negative.
    look->time_ = std::max(0.01f, time);
    look->arc_ = arc;
    look->counted_ = true;
    ++inFlight_;
    return look;
}

ShotLook* ShotLook::Launch(const std::string& sprite, engine::Vec3 from, BaseUnit* to, float time, float arc,
                           float size) {
    if (!to) return nullptr;
    ShotLook* look = Make(sprite, from, time, arc, size);
    if (!look) return nullptr;
    look->to_ = to;
    look->follows_ = true;
    look->at_ = to->EffectPoint();
    return look;
}

ShotLook* ShotLook::Launch(const std::string& sprite, engine::Vec3 from, engine::Vec3 at, float time, float arc,
                           float size) {
    ShotLook* look = Make(sprite, from, time, arc, size);
    if (look) look->at_ = at;
    return look;
}

engine::Vec3 ShotLook::End() const {
    // A unit that is gone or inactive no longer steers the shot; the last stored point is used.
    if (follows_)
        if (BaseUnit* u = to_.Get(); u && u->gameObject() && u->gameObject()->activeInHierarchy()) return u->EffectPoint();
    return at_;
}

void ShotLook::Update() {
    // Saved each frame so the flight can finish at the unit's last place.
    if (follows_) at_ = End();
    elapsed_ += engine::Time::deltaTime();
    const float t = std::min(1.0f, elapsed_ / time_);
    auto point = [&](float k) {
        engine::Vec3 p = from_ + (at_ - from_) * k;
        // The lift is zero at both ends and full halfway: with arc 2, k = 0.25 adds 1.5 and k =
        // 0.5 adds 2.
        p.y += arc_ * 4 * k * (1 - k);
        return p;
    };
    const engine::Vec3 p = point(t);
    if (turns) {
        // Heading comes from two points around t, clamped at the ends of the path.
        const engine::Vec3 ahead = point(std::min(1.0f, t + 0.05f)), behind = point(std::max(0.0f, t - 0.05f));
        const float deg = std::atan2(ahead.y - behind.y, ahead.x - behind.x) * 57.29578f;
        // A path going straight up is 90 degrees, so a picture drawn at 45 turns by 45.
        gameObject()->SetRotation(deg - pictureAngle);
    }
    gameObject()->SetPosition({p.x, p.y, p.y / 10});
    if (t >= 1) engine::Object::Destroy(gameObject());
}

void ShotLook::OnDestroy() {
    if (counted_) --inFlight_;
    counted_ = false;
}
