/*
 * Fires animator triggers and keeps at most one pending wait, held in onComplete, tagEnd and the
 * two time-out fields. Setting a trigger arms or clears the wait, Step compares the animator's
 * current tag with the awaited one, and PlayAnimationComplete ends the wait and makes the call. A
 * tagEnd of 0 means Step has nothing to watch.
 */
#include "battle/heroes/core/BaseHeroAnimationModule.h"

#include "engine/anim/Animator.h"

namespace Unit {

// A new call replaces the earlier wait without calling its callback. With an empty tag, Step never
// ends the wait, and the callback is kept until PlayAnimationComplete is called directly. While
// canAnimation is false the callback is dropped.
void BaseHeroAnimationModule::SetTriggerAnimation(const std::string& animId, std::function<void()> complete,
                                                  const std::string& tag, float timeOutSeconds) {
    if (!canAnimation) return;
    onComplete = std::move(complete);
    tagEnd = tag.empty() ? 0 : engine::Animator::StringToHash(tag);
    timeOut = timeOutSeconds;
    timeOutCurrent = 0;
    lastTrigger = animId;
    if (auto* a = myAnim.Get()) a->SetTrigger(animId);
}

void BaseHeroAnimationModule::SetTriggerAnimation(const std::string& animId) {
    if (!canAnimation) return;
    // A plain trigger drops a wait in progress without calling it.
    onComplete = nullptr;
    tagEnd = 0;
    timeOut = 0;
    timeOutCurrent = 0;
    lastTrigger = animId;
    if (auto* a = myAnim.Get()) a->SetTrigger(animId);
}

void BaseHeroAnimationModule::ResetTriggerAnimation(const std::string& animId) {
    if (auto* a = myAnim.Get()) a->ResetTrigger(animId);
}

void BaseHeroAnimationModule::SetBoolAnimation(const std::string& animId, bool value) {
    if (auto* a = myAnim.Get()) a->SetBool(animId, value);
}

void BaseHeroAnimationModule::PlayAnimationComplete() {
    tagEnd = 0;
    timeOut = DEFAULT_TIMEOUT;
    timeOutCurrent = 0;
    if (!onComplete) return;
    // The callback is moved out before it runs, so it can set a new trigger with its own wait;
    // clearing onComplete afterwards would wipe that one.
    auto cb = std::move(onComplete);
    onComplete = nullptr;
    cb();
}

void BaseHeroAnimationModule::StopAnimation() {
    onComplete = nullptr;
    PlayAnimationComplete();
}

int BaseHeroAnimationModule::GetTagHashCurrent() const {
    auto* a = myAnim.Get();
    return a ? a->GetCurrentAnimatorStateInfo(0).tagHash : 0;
}

bool BaseHeroAnimationModule::InfoIsTagHash(int tagHash) const { return GetTagHashCurrent() == tagHash; }

bool BaseHeroAnimationModule::InfoIsTag(const std::string& tag) const {
    if (!myAnim.Get()) return tag == "idle";  // a hero without an animator counts as standing
    return InfoIsTagHash(engine::Animator::StringToHash(tag));
}

void BaseHeroAnimationModule::Step(float dt) {
    if (tagEnd == 0) return;
    timeOutCurrent += dt;
    // Without an animator the tag counts as reached, so the callback comes on the next Step.
    // Otherwise the time must exceed the limit: with 0.5 and steps of 0.2, the third step (0.6)
    // ends the wait.
    bool reached = myAnim.Get() ? InfoIsTagHash(tagEnd) : true;
    if (reached || timeOutCurrent > timeOut) PlayAnimationComplete();
}

void BaseHeroAnimationModule::SetAura(const std::string& controller) {
    if (controller.empty()) return;
    if (auto* a = _auraAnimator.Get()) a->SetController(controller);
}

} // namespace Unit
