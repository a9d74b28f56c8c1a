#pragma once
// Effects timed to the frames of a skeletal animation: an effect table on an animated object
// says, per animation name, at which frame (30 a second) which effect is shown and what it
// follows. Playing an animation with its effects builds a queue of timed actions from the table;
// a routine fires each action once the animation's clock (scaled time) has passed its time, keeps
// the spawned effects on their anchors and forgets effects that end. A preview tool: nothing in
// the battle calls it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class SkeletonAnimation;
}

namespace Kv::Battle {

enum class BattleEffectAnchor : int { Head = 0, Body = 1, Foot = 2, Torso = 3 };

// The data of one effect object for its users; Play restarts it.
class BattleEffect : public engine::Component {
public:
    int stack = 0;
    float _timeLife = -1;
    float _delayDespawnOnRelease = -1;
    BattleEffectAnchor anchor = BattleEffectAnchor::Body;
    bool _isUpdateLayerToTargetHero = false;
    bool _isChildTarget = false;
    engine::Ref<engine::Object> mainVisual;
    void ReadFields(const nlohmann::json& fields) override;
    virtual void Play();
};

struct FrameData {
    int frame = 0;
    std::string effectType;
    std::string effectName;  // empty: no effect
    engine::Ref<engine::Object> parent;
};

struct EffectData {
    std::string animName;
    std::vector<FrameData> frames;
};

struct QueueAction {
    std::string animName;
    float time = 0;
    std::string effectType, effectName;
    engine::Ref<engine::Object> parent;
};

struct FxParentData {
    FxParentData(const QueueAction& action, engine::Object* fallback)
        : parent(action.parent ? action.parent : engine::Ref<engine::Object>(fallback)), animName(action.animName) {}
    engine::Ref<engine::Object> parent;
    std::string animName;
};

class PlayEffectByFrame : public engine::Component {
public:
    std::vector<QueueAction> queue;
    std::vector<EffectData> effects;
    std::vector<std::pair<engine::Ref<engine::Object>, FxParentData>> playingEffects;
    std::string previewAnimation;

    // Template field "effects": [ { "animName": "...", "frames": [ { "frame": 15, "effectType":
    // "...", "effectName": "...", "parent": "<child name>" } ] } ].
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    engine::SkeletonAnimation* anim();
    void PreviewAnimation(bool isShowEffectWith);
    void PlayAnimationEffectByName(const std::string& animName);
    void CreateQueueAction(const std::string& animName);
    engine::Routine DoPlayEffectAnimation();
    // The hook that makes an effect object from a type and a name; this system makes none.
    virtual engine::Object* SpawnObject(const std::string& type, const std::string& name);
    void Stop();
    void StopAnimationEffect();
    float GetAnimStateTime();
    const std::string& GetPlayingAnimation() const { return previewAnimation; }
    bool IsPlayingAnimation(const std::string& animName) const { return animName == previewAnimation; }
    bool IsRunning() const { return routine_.IsRunning(); }

private:
    engine::Ref<engine::SkeletonAnimation> _anim;
    engine::RoutineHandle routine_;
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> pendingParents_;
};

} // namespace Kv::Battle
