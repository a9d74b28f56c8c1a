#pragma once
// The animator: a state machine of one layer, driven by the parameters of its controller
// (triggers, bools, floats, ints by name or hash). It advances once per frame after Update (in
// the component's LateUpdate), on scaled time or, in UnscaledTime mode, on real frame time:
//   1. the current state's time advances by frame time x animator speed x state speed
//      (x its speed parameter);
//   2. animation events whose times were passed call operations by name on the object's
//      components (Object::SendMessage with an AnimationEvent); sprite frames are applied to
//      the object's SpriteRenderer;
//   3. any-state transitions, then the state's own, are checked in order; the first whose
//      conditions hold (and whose exit time was reached) is taken at once, consuming the
//      triggers it tests. One transition per frame.
// Disabling the animator (or its object) and enabling it again starts over from the default
// state with default parameters, like a pooled object expects.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    int nameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0; // whole loops included; a non-looping state goes on past 1
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& name) const { return nameHash == AnimatorStringToHash(name); }
    bool IsTag(const std::string& tag) const { return tagHash == AnimatorStringToHash(tag); }
    int shortNameHash() const { return nameHash; }
};

// What an animation event passes to its receiver.
struct AnimationEvent {
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animator : public Component {
public:
    static int StringToHash(const std::string& name) { return AnimatorStringToHash(name); }

    // The controller; swapping it starts the new one at its default state with default values.
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return ctrl_; }
    void SetController(std::shared_ptr<const AnimatorController> c);
    void SetController(const std::string& path) { SetController(AnimatorController::Load(path)); }

    void SetTrigger(int hash);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int hash, bool v);
    void SetBool(const std::string& name, bool v) { SetBool(StringToHash(name), v); }
    bool GetBool(int hash) const;
    bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int hash, float v);
    void SetFloat(const std::string& name, float v) { SetFloat(StringToHash(name), v); }
    float GetFloat(int hash) const;
    float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int hash, int v);
    void SetInteger(const std::string& name, int v) { SetInteger(StringToHash(name), v); }
    int GetInteger(int hash) const;
    int GetInteger(const std::string& name) const { return GetInteger(StringToHash(name)); }
    // The last answer is kept until another name or controller is asked about: a walker asks
    // for its move parameter every frame.
    bool HasParameter(int hash) const {
        if (!ctrl_) return false;
        if (!asked_.valid || asked_.hash != hash) asked_ = {hash, ctrl_->FindParameter(hash) >= 0, true};
        return asked_.has;
    }

    // Jumps to a state at once; events from `normalizedTime` on will fire.
    void Play(int stateHash, float normalizedTime = 0);
    void Play(const std::string& state, float normalizedTime = 0) { Play(StringToHash(state), normalizedTime); }

    // Layer 0 is the only layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The current state's tag hash (0 without a state), as in its state info: a per-frame tag
    // check compares a hash it keeps instead of building the whole info.
    int currentTagHash() const { return tagHash_; }
    // Where the state's tag and the controller sit, for a walk over many animators to ask ahead.
    const void* TagLine() const { return &tagHash_; }
    const std::string& currentStateName() const;
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    AnimatorUpdateMode updateMode() const { return mode_; }
    void SetUpdateMode(AnimatorUpdateMode m) { mode_ = m; }
    // Clip length in seconds of a state (0 when the state does not exist).
    float GetClipLength(const std::string& state) const;
    // Every state's name and clip length, in controller order.
    std::vector<std::pair<std::string, float>> clips() const;
    // The sprite of the current frame (empty when the state has no frames).
    const std::string& currentSprite() const { return sprite_; }

    // Advances by `dt` seconds of the animator's clock (the frame loop calls this).
    void Advance(float dt);
    // Back to the default state with default parameter values.
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ReadFields(const nlohmann::json& fields) override;

private:
    int Param(int hash, AnimatorParameterType type) const;
    void Enter(int state, float startTime);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, float prevNt, float nt) const;
    void Take(const AnimatorTransition& t);
    void FireEvents(float from, float to, bool inclusiveFrom);
    void ApplyFrame();
    // Sets a parameter; a new value counts as a change for the kept condition results.
    void Write(int i, float v) {
        if (values_[size_t(i)] != v) held_.stale = true;
        values_[size_t(i)] = v;
        if (i == keptParam_) keptValue_ = v;
    }

    // What every frame's advance reads sits next to the controller, in the animator's first
    // lines: the frame walks hundreds of animators, each a cache miss per line it touches.
    std::shared_ptr<const AnimatorController> ctrl_;
    // What a walker's tag check reads besides the controller, right after it.
    int tagHash_ = 0; // the current state's tag hash (0 without a state)
    struct Asked {
        int hash = 0;
        bool has = false, valid = false;
    };
    mutable Asked asked_;  // HasParameter's last answer, for this controller
    int state_ = -1;
    float time_ = 0;          // seconds in the current state (scaled by its speed)
    uint64_t generation_ = 0; // changes with every state change
    float speed_ = 1;
    AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
    int frame_ = -1;
    // The value of parameter `keptParam_` (-1: none kept): the speed parameter the current state
    // reads every frame, kept beside it rather than fetched from the value list's own block.
    int keptParam_ = -1;
    float keptValue_ = 0;
    bool freshState_ = false; // events at the very start time are still due
    // Whether each transition's conditions held at the last look (the any-state ones first,
    // then the state's own). Stale from the first new parameter value, state change or new
    // controller after that look. The first 64 results are kept in the animator itself (no
    // separate block to fetch in the frame's walk over every animator); `any` says whether one
    // of them holds at all.
    struct Held {
        bool stale = true;
        bool any = false;
        uint64_t bits = 0;
        std::vector<char> more; // results from the 65th on
        bool Get(size_t i) const { return i < 64 ? ((bits >> i) & 1u) != 0 : more[i - 64] != 0; }
        void Set(size_t i, bool v) {
            any = any || v;
            if (i < 64) bits |= uint64_t(v) << i;
            else more[i - 64] = v;
        }
    } held_;
    std::vector<float> values_; // one per parameter (bools, ints and triggers stored as numbers)
    std::string sprite_;
    mutable std::unordered_set<int> warned_;
};

void RegisterAnimComponents();

} // namespace engine
