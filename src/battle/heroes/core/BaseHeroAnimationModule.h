#pragma once
// Drives the hero's animator: triggers and booleans by name, and one wait that calls back when
// the animator reaches a state with an awaited tag, or at the latest after a time-out.
#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace Unit {

class BaseHeroAnimationModule {
public:
    static constexpr float DEFAULT_TIMEOUT = 2.0f;

    engine::Ref<engine::Animator> myAnim;
    engine::Ref<engine::Animator> _auraAnimator;  // the aura under the hero, when its template has one
    std::function<void()> onComplete;
    int tagEnd = 0;
    float timeOut = DEFAULT_TIMEOUT;
    float timeOutCurrent = 0;
    bool canAnimation = true;
    std::string lastTrigger;  // the last trigger set (also without an animator)

    virtual ~BaseHeroAnimationModule() = default;
    virtual void SetTriggerAnimation(const std::string& animId, std::function<void()> complete, const std::string& tag,
                                     float timeOutSeconds);
    virtual void SetTriggerAnimation(const std::string& animId);
    virtual void ResetTriggerAnimation(const std::string& animId);
    void SetBoolAnimation(const std::string& animId, bool value);
    void PlayAnimationComplete();
    void StopAnimation();
    int GetTagHashCurrent() const;
    bool InfoIsTagHash(int tagHash) const;
    bool InfoIsTag(const std::string& tag) const;
    void SetCanAnimation(bool v) { canAnimation = v; }
    bool CanAnimation() const { return canAnimation; }
    // The aura's controller (a skin's aura); nothing without an aura animator or a controller.
    void SetAura(const std::string& controller);
    // One engine frame of the wait.
    void Step(float dt);
};

} // namespace Unit
