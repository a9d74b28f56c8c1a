#pragma once
// A pooled visual effect of the battle (hit flashes, death texts, explosions, marks) and the base
// of every status effect. Made from "Effects/effect_" + id, kept by the EffectSpawner in the
// queue of its id and returned there instead of being destroyed.
//
// States: pooled (object off, IsPushEffect true, queued), handed out (object on, reset by
// PoolReset), running (after Init, its return scheduled when liveTime > 0). A singleton effect
// never leaves its queue: the same object is handed out again and only switched off on return.
#include "battle/core/effects/EffectTimer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SpriteRenderer;
} // namespace engine

class BaseEffect : public engine::Component {
public:
    int id = 0;           // 0..299: its queue and the number in its template path
    float liveTime = 0;   // seconds; 0 or less: stays until its owner returns it
    bool isSingleton = false;
    bool hasFadeAnim = false;  // "fade" at the end of the live time, back 0.5 s later
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::SpriteRenderer> myRenderer;

    // Template fields: "id", "liveTime", "isSingleton", "hasFadeAnim".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    // Its pending return is dropped when it is switched off.
    void OnDisable() override;

    bool IsPushEffect() const { return isPushEffect_; }
    void SetIsPush(bool value) { isPushEffect_ = value; }

    // The pool's reset when the effect is handed out; nothing in the base.
    virtual void PoolReset() {}
    // Schedules the end after `liveTime` when that is above 0 (the fade first with hasFadeAnim),
    // then the "idle" trigger.
    virtual void Init();
    virtual void Init(engine::Vec3 position);
    // Back to the pool.
    virtual void PushEffect();
    void PushToPool() { PushEffect(); }
    virtual void SetSize(float size);
    virtual void SetSize(engine::Vec2 scale);
    virtual void SetPosition(engine::Vec3 position);
    virtual void SetDirection(bool isFlip);
    virtual void SetTime(float time) { liveTime = time; }
    void SetFlip(bool flipX);
    void SetRotation(float worldDegrees);
    void SetLocalRotation(float degrees);
    // liveTime, then position, size and direction.
    void SetData(float time, engine::Vec3 position, bool isflip, float size);
    void Fade();
    // Another instance of this effect's id from the pool.
    BaseEffect* Get() const;

protected:
    BattleTimer::Handle endCall_;

private:
    bool isPushEffect_ = false;
};
