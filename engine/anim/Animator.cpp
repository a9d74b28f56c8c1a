/*
 * Runs a controller's state machine on one object. LateUpdate picks the clock and calls Advance,
 * which moves the time, fires events, applies the sprite frame and then takes at most one
 * transition. Parameter changes and state entries mark the kept condition results stale, so
 * Advance tests conditions again only after one of them. Enter raises generation_, by which
 * Advance and FireEvents notice that an event receiver moved the animator and stop using the old
 * state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
const std::string kEmpty;
} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    ctrl_ = std::move(c);
    // The kept HasParameter answer and the list of given warnings belong to the old controller.
    asked_ = {};
    warned_.clear();
    Rebind();
}

void Animator::Rebind() {
    values_.clear();
    // The kept index and value come from the old value list; -1 makes Advance fetch them again.
    keptParam_ = -1;
    held_.stale = true;
    state_ = -1;
    tagHash_ = 0;
    frame_ = -1;
    sprite_.clear();
    // Without a controller state_ stays -1 and generation_ is not raised, so code that runs after
    // an event receiver must test ctrl_ as well.
    if (!ctrl_) return;
    for (auto& p : ctrl_->parameters) {
        switch (p.type) {
        case AnimatorParameterType::Float: values_.push_back(p.defaultFloat); break;
        case AnimatorParameterType::Int: values_.push_back(static_cast<float>(p.defaultInt)); break;
        case AnimatorParameterType::Bool: values_.push_back(p.defaultBool ? 1.0f : 0.0f); break;
        case AnimatorParameterType::Trigger: values_.push_back(0); break;
        }
    }
    Enter(ctrl_->defaultState, 0);
}

// Gives the parameter's index only when both hash and type match, else -1, on which setters do
// nothing and getters return false or zero. The warning comes once per hash until the controller
// is set again.
int Animator::Param(int hash, AnimatorParameterType type) const {
    if (!ctrl_) return -1;
    int i = ctrl_->FindParameter(hash);
    if (i >= 0 && ctrl_->parameters[i].type == type) return i;
    if (warned_.insert(hash).second) {
        std::string on = gameObject() ? gameObject()->name() : std::string("?");
        Console::Warning("[Animator] Parameter " + std::to_string(hash) + (i >= 0 ? " has another type" : " does not exist") +
                         " in " + ctrl_->name + " on " + on);
    }
    return -1;
}

void Animator::SetTrigger(int hash) {
    int i = Param(hash, AnimatorParameterType::Trigger);
    if (i >= 0) Write(i, 1);
}
void Animator::ResetTrigger(int hash) {
    int i = Param(hash, AnimatorParameterType::Trigger);
    if (i >= 0) Write(i, 0);
}
void Animator::SetBool(int hash, bool v) {
    int i = Param(hash, AnimatorParameterType::Bool);
    if (i >= 0) Write(i, v ? 1.0f : 0.0f);
}
bool Animator::GetBool(int hash) const {
    int i = Param(hash, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(int hash, float v) {
    int i = Param(hash, AnimatorParameterType::Float);
    // A NaN differs from itself, so each Write of it would mark the condition results stale.
    if (i >= 0 && std::isfinite(v)) Write(i, v);
}
float Animator::GetFloat(int hash) const {
    int i = Param(hash, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetInteger(int hash, int v) {
    int i = Param(hash, AnimatorParameterType::Int);
    if (i >= 0) Write(i, static_cast<float>(v));
}
int Animator::GetInteger(int hash) const {
    int i = Param(hash, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

// Resetting frame_ to -1 makes ApplyFrame set the sprite even when the new state starts on the
// same frame index. freshState_ keeps events at exactly the start time due for the next Advance.
void Animator::Enter(int state, float startTime) {
    state_ = state;
    tagHash_ = ctrl_ && state >= 0 ? ctrl_->states[size_t(state)].tagHash : 0;
    time_ = std::max(0.0f, startTime);
    freshState_ = true;
    ++generation_;
    held_.stale = true;
    frame_ = -1;
    ApplyFrame();
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (!ctrl_) return;
    int s = ctrl_->FindState(stateHash);
    if (s < 0) {
        Console::Warning("[Animator] State " + std::to_string(stateHash) + " does not exist in " + ctrl_->name);
        return;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    // Normalized time counts in state lengths: 0.5 in a state of 2 seconds starts at 1 second.
    Enter(s, normalizedTime * ctrl_->states[s].length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!ctrl_ || state_ < 0) return info;
    const AnimatorState& s = ctrl_->states[state_];
    info.nameHash = s.nameHash;
    info.tagHash = s.tagHash;
    info.length = s.length;
    info.loop = s.loop;
    info.speed = s.speed;
    info.normalizedTime = time_ / s.length;
    return info;
}

const std::string& Animator::currentStateName() const {
    if (!ctrl_ || state_ < 0) return kEmpty;
    return ctrl_->states[state_].name;
}

float Animator::GetClipLength(const std::string& state) const {
    if (!ctrl_) return 0;
    int s = ctrl_->FindState(StringToHash(state));
    return s < 0 ? 0.0f : ctrl_->states[s].length;
}

std::vector<std::pair<std::string, float>> Animator::clips() const {
    std::vector<std::pair<std::string, float>> out;
    if (ctrl_)
        for (auto& s : ctrl_->states) out.emplace_back(s.name, s.length);
    return out;
}

// All conditions must hold; an empty list holds, which leaves the transition to its exit time
// alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        const AnimatorParameter& p = ctrl_->parameters[c.param];
        float v = values_[c.param];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v != 0; break;
        case AnimatorConditionMode::IfNot: ok = v == 0; break;
        case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
        case AnimatorConditionMode::Less: ok = v < c.threshold; break;
        case AnimatorConditionMode::Equals:
            // Int parameters compare with the rounded threshold, so 2.6 matches the value 3.
            ok = p.type == AnimatorParameterType::Int ? static_cast<int>(v) == static_cast<int>(std::lround(c.threshold))
                                                      : v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = p.type == AnimatorParameterType::Int ? static_cast<int>(v) != static_cast<int>(std::lround(c.threshold))
                                                      : v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, float prevNt, float nt) const {
    if (!t.hasExitTime) return true;
    const AnimatorState& s = ctrl_->states[state_];
    float e = t.exitTime;
    // Here the test stays true once the time is reached, so a condition that turns true later can
    // still use the transition.
    if (!s.loop || e >= 1) return nt >= e;
    // A looping state passes the exit point once per loop.
    if (nt < e) return false;
    // k is the loop whose exit point was passed last. With e = 0.75, a step from 1.7 to 1.8 gives
    // k = 1 and point 1.75, which was crossed; the next step from 1.8 fails until 2.75. A state
    // just entered past its exit point passes through freshState_.
    float k = std::floor(nt - e);
    return prevNt < e + k || freshState_;
}

// Clears only the triggers this transition tests; other set triggers wait for their own.
void Animator::Take(const AnimatorTransition& t) {
    for (auto& c : t.conditions)
        if (ctrl_->parameters[c.param].type == AnimatorParameterType::Trigger) Write(c.param, 0);
    Enter(t.to, 0);
}

// Fires the events after `from` up to and including `to`; inclusiveFrom adds those exactly at
// `from`, for the first step of a state.
void Animator::FireEvents(float from, float to, bool inclusiveFrom) {
    const AnimatorState& s = ctrl_->states[state_];
    if (s.events.empty() || !gameObject()) return;
    uint64_t gen = generation_;
    int firstLoop = 0, lastLoop = 0;
    if (s.loop) {
        // The step may cross loop ends: with length 2, going from 1.9 to 2.1 visits loops 0 and 1,
        // and an event at 0.05 fires at 2.05.
        firstLoop = static_cast<int>(std::floor(from / s.length));
        lastLoop = static_cast<int>(std::floor(to / s.length));
        // At most 65 loops are visited, which bounds the calls a very long step can make.
        lastLoop = std::min(lastLoop, firstLoop + 64);
    } else {
        to = std::min(to, s.length);
        // The end was passed in an earlier step, so no event is left.
        if (from > s.length) return;
    }
    for (int k = firstLoop; k <= lastLoop; ++k) {
        float base = static_cast<float>(k) * s.length;
        for (size_t i = 0; i < s.events.size(); ++i) {
            const AnimationEventDef& e = s.events[i];
            float t = base + e.time;
            bool after = inclusiveFrom ? t >= from : t > from;
            if (!after || t > to) continue;
            AnimationEvent ev{e.function, e.intParameter, e.floatParameter, e.stringParameter};
            int n = gameObject()->SendMessage(e.function, std::any(ev));
            // The "event:" prefix gives event names their own hash input in the set shared with
            // parameter warnings.
            if (n == 0 && warned_.insert(AnimatorStringToHash("event:" + e.function)).second)
                Console::Warning("[Animator] Animation event \"" + e.function + "\" has no receiver on " + gameObject()->name());
            // s points into the controller, so the loop must end before reading it again after a
            // swap.
            if (gen != generation_ || !isActiveAndEnabled() || !ctrl_) return; // the receiver changed the state
        }
    }
}

// Shows the last frame whose time is not past the clip time: frames at 0, 0.1 and 0.2 with clip
// time 0.15 give index 1. This relies on frames being in rising time order. The renderer is
// touched only when the index changes.
void Animator::ApplyFrame() {
    if (!ctrl_ || state_ < 0) return;
    const AnimatorState& s = ctrl_->states[state_];
    if (s.frames.empty()) return;
    int f = 0;
    if (s.frames.size() > 1) {  // a still state shows its one frame whatever the time
        float clip = s.loop ? std::fmod(time_, s.length) : std::min(time_, s.length);
        for (size_t i = 0; i < s.frames.size(); ++i)
            if (s.frames[i].time <= clip) f = static_cast<int>(i);
    }
    if (f == frame_) return;
    frame_ = f;
    sprite_ = s.frames[f].sprite;
    if (gameObject())
        if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->SetSprite(sprite_);
}

void Animator::Advance(float dt) {
    if (!ctrl_ || state_ < 0) return;
    // Written this way, the test turns NaN into zero too. A zero step still fires events due at
    // the start and checks transitions.
    if (!(dt > 0)) dt = 0;
    const AnimatorState* s = &ctrl_->states[state_];
    float speedValue = 1.0f;
    if (s->speedParameter >= 0) {
        // Write keeps keptValue_ current, so the list is read only when the state uses another
        // parameter.
        if (s->speedParameter != keptParam_) {
            keptParam_ = s->speedParameter;
            keptValue_ = values_[size_t(keptParam_)];
        }
        speedValue = keptValue_;
    }
    float stateSpeed = s->speed * speedValue;
    // A negative product stops the clock instead of running it backwards. For example, 0.02 s at
    // animator speed 1.5 and state speed 2 adds 0.06.
    float step = std::max(0.0f, dt * speed_ * stateSpeed);
    float prev = time_;
    time_ += step;
    // Both are read before the events, because a receiver that calls Play changes them.
    bool fresh = freshState_;
    uint64_t gen = generation_;
    if (!s->events.empty()) {
        FireEvents(prev, time_, fresh);
        if (gen != generation_ || !ctrl_ || state_ < 0) return; // an event receiver moved the animator
    }
    ApplyFrame();
    s = &ctrl_->states[state_];
    float prevNt = prev / s->length, nt = time_ / s->length;
    // Conditions read the parameters only: while none changed and the state is the same, each
    // transition's conditions give what they gave at the last look.
    const size_t anyCount = ctrl_->anyState.size();
    if (held_.stale) {
        held_.stale = false;
        const size_t count = anyCount + s->transitions.size();
        // Set only adds bits, so old results must be cleared first.
        held_.bits = 0;
        held_.any = false;
        // With 70 transitions, 64 results fit the bits and 6 go here.
        held_.more.assign(count > 64 ? count - 64 : 0, 0);
        for (size_t i = 0; i < anyCount; ++i) held_.Set(i, ConditionsHold(ctrl_->anyState[i]));
        for (size_t i = 0; i < s->transitions.size(); ++i) held_.Set(anyCount + i, ConditionsHold(s->transitions[i]));
    }
    // With no condition holding, exit times cannot matter and both walks are skipped.
    if (!held_.any) {
        freshState_ = false;
        return;
    }
    for (size_t i = 0; i < anyCount; ++i) {
        const AnimatorTransition& t = ctrl_->anyState[i];
        // Otherwise a condition that stays true would restart the state every frame.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (held_.Get(i) && ExitTimeReached(t, prevNt, nt)) {
            Take(t);
            // Returns before freshState_ is cleared below, since Enter has just set it for the new
            // state.
            return;
        }
    }
    for (size_t i = 0; i < s->transitions.size(); ++i) {
        const AnimatorTransition& t = s->transitions[i];
        if (held_.Get(anyCount + i) && ExitTimeReached(t, prevNt, nt)) {
            Take(t);
            return;
        }
    }
    freshState_ = false;
}

void Animator::LateUpdate() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    Advance(mode_ == AnimatorUpdateMode::UnscaledTime ? rt->time().unscaledDeltaTime : rt->time().deltaTime);
}

void Animator::OnEnable() { Rebind(); }

void Animator::OnDisable() {}

// Missing fields leave the current settings alone. Setting the controller rebinds at once, but
// speed and update mode are not part of that reset.
void Animator::ReadFields(const nlohmann::json& f) {
    if (auto it = f.find("controller"); it != f.end()) {
        if (it->is_string()) SetController(it->get<std::string>());
        else Console::Error("[Animator] Field \"controller\" is not a path: " + it->dump());
    }
    if (auto it = f.find("speed"); it != f.end() && it->is_number()) SetSpeed(it->get<float>());
    if (auto it = f.find("updateMode"); it != f.end() && it->is_string())
        SetUpdateMode(it->get<std::string>() == "UnscaledTime" ? AnimatorUpdateMode::UnscaledTime
                                                              : AnimatorUpdateMode::Normal);
}

} // namespace engine
