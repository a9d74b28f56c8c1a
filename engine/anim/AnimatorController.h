#pragma once
// Animator controllers as data: assets/animators/<name>.json.
//
//   { "parameters": [ { "name": "attack", "type": "trigger" },
//                     { "name": "left", "type": "bool", "default": false },
//                     { "name": "attack_speed", "type": "float", "default": 1 },
//                     { "name": "pos", "type": "int", "default": 0 } ],
//     "defaultState": "idle",
//     "states": [
//       { "name": "idle", "tag": "idle", "length": 1.0, "speed": 1, "loop": true,
//         "speedParameter": "attack_speed",                         (optional multiplier)
//         "events": [ { "time": 0.5, "function": "Shoot", "int": 1, "float": 0, "string": "" } ],
//         "frames": [ { "time": 0, "sprite": "units/archer/idle_0" } ],
//         "transitions": [ { "to": "attack", "conditions": [ { "param": "attack", "mode": "if" } ],
//                            "hasExitTime": false, "exitTime": 1.0 } ] } ],
//     "anyState": [ { "to": "die", "conditions": [ { "param": "die", "mode": "if" } ],
//                     "canTransitionToSelf": false } ] }
//
// Condition modes: "if" (trigger set / bool true), "ifNot", "greater", "less", "equals",
// "notEqual" (with "threshold"). Event times are seconds within the clip; frames switch the
// sprite of the object's sprite renderer.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AnimatorParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int param = 0; // index into parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1; // state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;          // normalised time of the source state
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimationEventDef {
    float time = 0; // seconds within the clip
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct SpriteFrame {
    float time = 0;
    std::string sprite;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::string tag;
    int tagHash = 0;
    float length = 1;  // clip length in seconds
    float speed = 1;
    bool loop = false;
    int speedParameter = -1; // float parameter index multiplying the speed, or -1
    std::vector<AnimationEventDef> events; // sorted by time
    std::vector<SpriteFrame> frames;       // sorted by time
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    int defaultState = 0;

    int FindParameter(int hash) const;
    int FindState(int nameHash) const;

    // Parses a controller; bad entries are skipped with a tagged line. Null when the text is
    // not a controller at all.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, const std::string& name);
    static std::shared_ptr<const AnimatorController> FromText(const std::string& text, const std::string& name);
    // "animators/<path>.json" from the resource store, cached; null (one tagged line) if missing.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
};

// The engine's string hash of parameter, state and tag names (stable across runs).
int AnimatorStringToHash(const std::string& name);

} // namespace engine
