/*
 * Plays one clip at a time out of a shared controller, treating its states as clips. Play selects
 * a clip and rewinds it, and Update then moves the time on, sends the events that were passed and
 * calls Sample to show the matching sprite. The clip index is -1 or valid for the current clip
 * set, which SetClips ensures by resetting it. For a looping clip the time keeps growing across
 * loops and is folded back only when a frame is sampled.
 */
#include "engine/anim/LegacyAnimation.h"

#include <algorithm>
#include <any>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// currentClip returns a reference, so the empty result needs an object that outlives the call.
const std::string kEmpty;
}

void LegacyAnimation::SetClips(std::shared_ptr<const AnimatorController> clips) {
    clips_ = std::move(clips);
    clip_ = -1;
    playing_ = false;
    time_ = 0;
}

// An empty name falls back to defaultClip and, if that is empty too, to the default state of the
// controller. IsPlaying with an empty name therefore asks about the default clip.
int LegacyAnimation::Find(const std::string& clip) const {
    if (!clips_) return -1;
    const std::string& name = clip.empty() ? defaultClip : clip;
    if (name.empty()) return clips_->states.empty() ? -1 : clips_->defaultState;
    return clips_->FindState(AnimatorStringToHash(name));
}

bool LegacyAnimation::Play(const std::string& clip) {
    int c = Find(clip);
    if (c < 0) {
        Console::Warning("[Animation] No clip \"" + clip + "\" on " + (gameObject() ? gameObject()->name() : "?"));
        return false;
    }
    clip_ = c;
    time_ = 0;
    fresh_ = true;
    playing_ = true;
    // Shows the opening frame at once, without waiting for the next Update.
    Sample();
    return true;
}

void LegacyAnimation::Stop() { playing_ = false; }

bool LegacyAnimation::IsPlaying(const std::string& clip) const {
    return playing_ && clip_ >= 0 && clip_ == Find(clip);
}

const std::string& LegacyAnimation::currentClip() const {
    return clip_ >= 0 ? clips_->states[clip_].name : kEmpty;
}

float LegacyAnimation::normalizedTime() const { return clip_ >= 0 ? time_ / clips_->states[clip_].length : 0.0f; }

void LegacyAnimation::SetNormalizedTime(float t, const std::string& clip) {
    if (!clip.empty()) {
        int c = Find(clip);
        if (c < 0) return;
        // Naming a different clip halts playback, while naming the current one lets it run on from
        // the new time.
        if (c != clip_) playing_ = false;
        clip_ = c;
    }
    if (clip_ < 0 || !std::isfinite(t)) return;
    // Setting 1.5 on a clip of 2 s gives 3 s, which a looping clip samples at 1 s and any other at
    // its end. The sprite changes only at the next Sample.
    time_ = std::max(0.0f, t) * clips_->states[clip_].length;
    fresh_ = true;
}

void LegacyAnimation::Sample() {
    if (clip_ < 0) return;
    const AnimatorState& s = clips_->states[clip_];
    if (s.frames.empty()) return;
    float t = s.loop ? std::fmod(time_, s.length) : std::min(time_, s.length);
    // The first frame also covers the time before it starts. Since frames are sorted, the last one
    // at or before t wins.
    const std::string* sprite = &s.frames.front().sprite;
    for (auto& f : s.frames)
        if (f.time <= t) sprite = &f.sprite;
    if (*sprite == sprite_) return;
    sprite_ = *sprite;
    if (auto* r = object().GetComponent<SpriteRenderer>()) r->SetSprite(sprite_);
}

float LegacyAnimation::ClipLength(const std::string& clip) const {
    int c = Find(clip);
    return c < 0 ? 0.0f : clips_->states[c].length;
}

void LegacyAnimation::Start() {
    if (playAutomatically && !playing_) Play();
}

void LegacyAnimation::Update() {
    if (!playing_ || clip_ < 0) return;
    const AnimatorState& s = clips_->states[clip_];
    float from = time_;
    // A negative speed holds the clip still, because time here never runs backwards.
    time_ += std::max(0.0f, Runtime::Get().time().deltaTime * s.speed);
    float to = s.loop ? time_ : std::min(time_, s.length);
    int clip = clip_;
    bool fresh = fresh_;
    fresh_ = false;
    for (int k = s.loop ? static_cast<int>(std::floor(from / s.length)) : 0,
             last = s.loop ? static_cast<int>(std::floor(to / s.length)) : 0;
         k <= last; ++k) {
        for (auto& e : s.events) {
            float t = static_cast<float>(k) * s.length + e.time;
            // The window leaves out its start, so an event is not sent again by the next update.
            // Only a fresh start includes it, which lets an event at time 0 fire. With a length of
            // 1 and an event at 0.5, moving from 0.9 to 1.6 skips 0.5 and sends the one at 1.5.
            if ((fresh ? t < from : t <= from) || t > to) continue;
            object().SendMessage(e.function, std::any(AnimationEvent{e.function, e.intParameter, e.floatParameter,
                                                                     e.stringParameter}));
            if (clip_ != clip || !playing_) return; // the receiver stopped or replaced the clip
        }
    }
    Sample();
    if (!s.loop && time_ >= s.length) {
        time_ = s.length;
        playing_ = false;
    }
}

void LegacyAnimation::ReadFields(const nlohmann::json& f) {
    if (auto it = f.find("clips"); it != f.end() && it->is_string()) SetClips(it->get<std::string>());
    if (auto it = f.find("clip"); it != f.end() && it->is_string()) defaultClip = it->get<std::string>();
    if (auto it = f.find("playAutomatically"); it != f.end() && it->is_boolean()) playAutomatically = it->get<bool>();
}

} // namespace engine
