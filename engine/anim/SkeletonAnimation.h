#pragma once
// A stand-in for a skeletal-animation runtime, drawn as sprites: skeleton data
// (assets/animators/skeletons/<name>.json) holds named skins and named animations, each a
// timeline with a duration, sprite frames and named events:
//
//   { "skins": ["default", "gold"],
//     "animations": [ { "name": "idle", "duration": 1.2,
//                       "frames": [ { "time": 0, "sprite": "portraits/hero_1/{skin}/idle_0" } ],
//                       "events": [ { "time": 0.6, "name": "blink", "int": 0, "float": 0, "string": "" } ] } ] }
//
// "{skin}" in a sprite path is replaced by the current skin. Tracks play one entry at a time:
// SetAnimation replaces the current entry (its End runs) and drops the queue; AddAnimation
// queues an entry to start `delay` seconds after the previous one starts, or, with a delay of
// 0 or less, that long before the previous one's end (of its current loop when it loops).
// Complete runs at the end of every loop (a non-looping entry then holds its last frame), End
// when an entry is replaced or cleared. The highest track with a frame decides the sprite of
// the object's SpriteRenderer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {

struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 1;
    std::vector<std::pair<float, std::string>> frames; // time, sprite path (may hold "{skin}")
    std::vector<SkeletonEvent> events;                  // sorted by time
};

struct SkeletonData {
    std::string name;
    std::vector<std::string> skins;
    std::vector<SkeletonAnimationData> animations;
    const SkeletonAnimationData* FindAnimation(const std::string& name) const;
    bool HasSkin(const std::string& skin) const;

    static std::shared_ptr<const SkeletonData> FromText(const std::string& text, const std::string& name);
    // "animators/skeletons/<path>.json", cached; null with a tagged line when missing or bad.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
};

class TrackEntry {
public:
    const std::string& animationName() const { return anim_->name; }
    float duration() const { return anim_->duration; }
    int trackIndex() const { return track_; }
    bool loop = false;
    float timeScale = 1;
    float delay = 0;
    float trackTime() const { return time_; }
    void SetTrackTime(float t) { time_ = t < 0 ? 0 : t; }
    // True once a non-looping entry has reached its end (or a looping one its first loop end).
    bool IsComplete() const { return completions_ > 0; }

    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const SkeletonEvent&)> onEvent;

private:
    friend class SkeletonAnimation;
    const SkeletonAnimationData* anim_ = nullptr;
    int track_ = 0;
    float time_ = 0;
    int completions_ = 0;
    bool started_ = false;
    float queuedAt_ = 0; // previous entry's time at which this one starts
};

class SkeletonAnimation : public Component {
public:
    void SetSkeletonData(std::shared_ptr<const SkeletonData> d);
    void SetSkeletonData(const std::string& path) { SetSkeletonData(SkeletonData::Load(path)); }
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    // False (and the skin kept) for a skin the data does not have.
    bool SetSkin(const std::string& skin);
    const std::string& skin() const { return skin_; }

    // Null when the animation does not exist.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& animation, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& animation, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    float timeScale = 1;
    bool unscaledTime = false;
    // Listeners for every entry of every track (after the entry's own).
    std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
    std::function<void(TrackEntry&, const SkeletonEvent&)> onEvent;

    const std::string& currentSprite() const { return sprite_; }
    void Advance(float dt);

    void Update() override;
    void ReadFields(const nlohmann::json& fields) override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(int track, const std::string& animation, bool loop);
    void End(const std::shared_ptr<TrackEntry>& e);
    void Begin(int track, std::shared_ptr<TrackEntry> e);
    void ApplySprite();

    std::shared_ptr<const SkeletonData> data_;
    std::string skin_ = "default";
    std::map<int, Track> tracks_;
    std::string sprite_;
    uint64_t generation_ = 0;
};

} // namespace engine
