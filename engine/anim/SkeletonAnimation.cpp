/*
 * Runs skeleton animations on numbered tracks, each with a current entry and a queue of entries to
 * follow. SetAnimation replaces what a track plays, AddAnimation queues behind it, and Advance
 * moves time on, reports events and completed loops, and hands over to the queue. ApplySprite then
 * reduces all tracks to one sprite name. Callbacks may change the tracks while any of this runs,
 * so the code detaches entries before announcing their end and looks tracks up again afterwards.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Returns a pointer into the animations vector, and track entries keep it. It is valid only as
// long as the skeleton data lives; with duplicate names the first one is found.
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& n) const {
    for (auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(const std::string& s) const { return std::find(skins.begin(), skins.end(), s) != skins.end(); }

std::shared_ptr<const SkeletonData> SkeletonData::FromText(const std::string& text, const std::string& name) {
    const std::string tag = "[Skeleton] " + name + ": ";
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("animations") || !j["animations"].is_array()) {
        Console::Error(tag + "not skeleton data (no animations)");
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    d->name = name;
    if (auto it = j.find("skins"); it != j.end() && it->is_array())
        for (auto& s : *it)
            if (s.is_string()) d->skins.push_back(s.get<std::string>());
    // Guarantees at least one skin, which SetSkeletonData relies on when it takes the front one.
    if (d->skins.empty()) d->skins.push_back("default");
    for (auto& a : j["animations"]) {
        try {
            if (!a.is_object()) {
                Console::Error(tag + "an animation entry that is not an object skipped");
                continue;
            }
            SkeletonAnimationData ad;
            ad.name = a.value("name", std::string());
            // A missing or non-numeric duration becomes 1 s, whereas a number that is zero or
            // negative gets the animation skipped below.
            ad.duration = a.contains("duration") && a["duration"].is_number() ? a["duration"].get<float>() : 1.0f;
            if (ad.name.empty() || !(ad.duration > 0) || !std::isfinite(ad.duration)) {
                Console::Error(tag + "animation \"" + ad.name + "\" without a name or a positive duration skipped");
                continue;
            }
            if (auto it = a.find("frames"); it != a.end() && it->is_array())
                for (auto& f : *it)
                    if (f.is_object() && f.contains("sprite") && f["sprite"].is_string())
                        ad.frames.emplace_back(f.value("time", 0.0f), f["sprite"].get<std::string>());
            std::stable_sort(ad.frames.begin(), ad.frames.end(), [](auto& x, auto& y) { return x.first < y.first; });
            if (auto it = a.find("events"); it != a.end() && it->is_array())
                for (auto& e : *it) {
                    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) continue;
                    SkeletonEvent ev;
                    ev.name = e["name"].get<std::string>();
                    // Unlike the duration, a time of the wrong type makes value throw, which drops
                    // the whole animation. A late time is pulled in, so 1.4 in an animation of 1 s
                    // becomes 1.0.
                    ev.time = std::clamp(e.value("time", 0.0f), 0.0f, ad.duration);
                    ev.intValue = e.value("int", 0);
                    ev.floatValue = e.value("float", 0.0f);
                    ev.stringValue = e.value("string", std::string());
                    ad.events.push_back(ev);
                }
            std::stable_sort(ad.events.begin(), ad.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
            // Added only once every member has been read, so an exception leaves no half-filled
            // animation behind.
            d->animations.push_back(std::move(ad));
        } catch (const std::exception& e) {
            // A member of the wrong type ("time": "soon"): that animation is skipped, the rest loads.
            Console::Error(tag + "an animation with a bad member skipped: " + e.what());
        }
    }
    return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    static std::string root;
    if (root != Resources::Root()) {
        cache.clear();
        root = Resources::Root();
    }
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = Resources::LoadText("animators/skeletons/" + path + ".json");
    std::shared_ptr<const SkeletonData> d;
    if (!text) Console::Error("[Skeleton] No skeleton data at animators/skeletons/" + path + ".json");
    else d = FromText(*text, path);
    // Null results are cached as well, so a failed load is logged once per resource root.
    cache[path] = d;
    return d;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> d) {
    // Must come before the data is replaced: entries point into the old data, and the end
    // callbacks run here still receive those entries.
    ClearTracks();
    data_ = std::move(d);
    if (data_ && !data_->HasSkin(skin_)) skin_ = data_->skins.front();
}

bool SkeletonAnimation::SetSkin(const std::string& s) {
    if (!data_ || !data_->HasSkin(s)) {
        Console::Warning("[Skeleton] No skin \"" + s + "\" in " + (data_ ? data_->name : std::string("(no data)")));
        return false;
    }
    skin_ = s;
    // Forgetting the last sprite makes ApplySprite set it again even if the new skin leads to the
    // same name.
    sprite_.clear();
    ApplySprite();
    return true;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::Make(int track, const std::string& animation, bool loop) {
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(animation) : nullptr;
    if (!a) {
        Console::Warning("[Skeleton] No animation \"" + animation + "\" in " + (data_ ? data_->name : std::string("(no data)")));
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->anim_ = a;
    e->track_ = track;
    e->loop = loop;
    return e;
}

// Accepts null, so callers can pass whatever the track held. The entry's own callback runs before
// the one of the component.
void SkeletonAnimation::End(const std::shared_ptr<TrackEntry>& e) {
    if (!e) return;
    if (e->onEnd) e->onEnd(*e);
    if (onEnd) onEnd(*e);
}

void SkeletonAnimation::Begin(int track, std::shared_ptr<TrackEntry> e) {
    // Set before the callbacks, so that GetCurrent already returns the new entry inside them.
    tracks_[track].current = e;
    ++generation_;
    e->started_ = true;
    if (e->onStart) e->onStart(*e);
    // The entry's callback may have replaced or cleared the entry. The component is then not told
    // about a start that no longer holds.
    if (onStart && tracks_[track].current == e) onStart(*e);
    ApplySprite();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& animation, bool loop) {
    auto e = Make(track, animation, loop);
    // An unknown animation leaves the track playing as it was.
    if (!e) return nullptr;
    Track& t = tracks_[track];
    // The track is emptied first, so the end callback sees no current entry. That callback may
    // also erase the track, which is why t is not used after End.
    auto old = std::move(t.current);
    t.current.reset();
    t.queue.clear();
    End(old);
    Begin(track, e);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& animation, bool loop,
                                                            float delay) {
    auto e = Make(track, animation, loop);
    if (!e) return nullptr;
    e->delay = std::isfinite(delay) ? delay : 0;
    Track& t = tracks_[track];
    if (!t.current && t.queue.empty()) {
        if (e->delay <= 0) {
            Begin(track, e);
            return e;
        }
    }
    // For an entry queued directly behind a current one, this records how far that one had played.
    // On an idle track it starts at 0 and serves as a counter of waited time.
    e->queuedAt_ = t.queue.empty() && t.current ? t.current->time_ : 0;
    t.queue.push_back(e);
    return e;
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    auto old = std::move(it->second.current);
    tracks_.erase(it);
    ++generation_;
    End(old);
    ApplySprite();
}

void SkeletonAnimation::ClearTracks() {
    // ClearTrack erases from the map and runs callbacks, so the ids are copied before any track is
    // touched.
    std::vector<int> ids;
    for (auto& [i, t] : tracks_) ids.push_back(i);
    for (int i : ids) ClearTrack(i);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

void SkeletonAnimation::Advance(float dt) {
    // Negative and NaN steps both become 0.
    if (!(dt > 0)) dt = 0;
    // Callbacks can add or erase tracks, so the loop runs over a copy of the ids. A track added on
    // the way waits for the next call.
    std::vector<int> ids;
    for (auto& [i, t] : tracks_) ids.push_back(i);
    for (int id : ids) {
        auto tit = tracks_.find(id);
        if (tit == tracks_.end()) continue;
        std::shared_ptr<TrackEntry> e = tit->second.current;
        // Tells whether e is still what the track plays, and is asked again after callbacks. The
        // local shared pointer keeps e alive even when a callback clears its track.
        auto still = [&] {
            auto it = tracks_.find(id);
            return it != tracks_.end() && it->second.current == e;
        };
        if (!e) {
            // An entry queued with a delay on an empty track.
            auto& q = tit->second.queue;
            if (q.empty()) continue;
            // Only the front entry waits. With a delay of 0.5 and steps of 0.2 it starts on the
            // third step.
            q.front()->queuedAt_ += dt * timeScale;
            if (q.front()->queuedAt_ >= q.front()->delay) {
                auto next = q.front();
                q.erase(q.begin());
                Begin(id, next);
            }
            continue;
        }
        float dur = e->anim_->duration;
        float prev = e->time_;
        e->time_ += dt * timeScale * e->timeScale;
        float now = e->time_;
        int firstLoop = e->loop ? static_cast<int>(std::floor(prev / dur)) : 0;
        // Limits the callbacks of one long step. With a duration of 0.125, moving from 0 to 10 s
        // reaches loop 80, but only loops 0 to 64 are reported; the next call goes on from 10 s.
        int lastLoop = e->loop ? std::min(static_cast<int>(std::floor(now / dur)), firstLoop + 64) : 0;
        for (int k = firstLoop; k <= lastLoop && still(); ++k) {
            for (auto& ev : e->anim_->events) {
                float t = static_cast<float>(k) * dur + ev.time;
                // An event exactly at prev belonged to the previous step. The exception is prev 0,
                // where an event at time 0 has to be let in.
                bool after = prev == 0 ? t >= 0 : t > prev;
                if (!after || t > (e->loop ? now : std::min(now, dur))) continue;
                if (e->onEvent) e->onEvent(*e, ev);
                if (!still()) break;
                if (onEvent) onEvent(*e, ev);
                if (!still()) break;
            }
            // The end of loop k.
            float end = static_cast<float>(k + 1) * dur;
            // A looping entry completes at each loop end it crosses, any other only once. With a
            // duration of 1, going from 0.8 to 2.1 completes loops 0 and 1, as the end at 3 is not
            // reached.
            if (still() && prev < end && now >= end && (e->loop || e->completions_ == 0)) {
                ++e->completions_;
                if (e->onComplete) e->onComplete(*e);
                if (still() && onComplete) onComplete(*e);
            }
        }
        if (!still()) continue;
        auto& q = tracks_[id].queue;
        if (!q.empty()) {
            auto next = q.front();
            // A positive delay counts from the start of the current entry, not from the moment of
            // queueing. Otherwise the switch waits for an end: with a duration of 1, queued at 2.3
            // behind a looping entry, delay 0 gives 3 and delay -0.2 gives 2.8. Behind an entry
            // that does not loop, it is the duration plus the delay.
            float threshold = next->delay > 0 ? next->delay
                              : e->loop ? (std::floor(next->queuedAt_ / dur) + 1) * dur + next->delay
                                        : dur + next->delay;
            if (now >= threshold) {
                q.erase(q.begin());
                // The entry behind will be measured against the one starting now, so its mark goes
                // back to the beginning.
                if (!q.empty()) q.front()->queuedAt_ = 0;
                tracks_[id].current.reset();
                End(e);
                auto it = tracks_.find(id);
                // If the end callback cleared the track or started something else, that choice
                // stands and the queued entry is not begun.
                if (it != tracks_.end() && !it->second.current) Begin(id, next);
                continue;
            }
        }
    }
    ApplySprite();
}

void SkeletonAnimation::ApplySprite() {
    std::string sprite;
    // Goes from the highest track number down and stops at the first whose animation has frames,
    // so higher tracks cover lower ones and tracks without frames are looked through.
    for (auto it = tracks_.rbegin(); it != tracks_.rend(); ++it) {
        auto& e = it->second.current;
        if (!e || e->anim_->frames.empty()) continue;
        float dur = e->anim_->duration;
        float t = e->loop ? std::fmod(e->time_, dur) : std::min(e->time_, dur);
        const std::string* s = &e->anim_->frames.front().second;
        for (auto& f : e->anim_->frames)
            if (f.first <= t) s = &f.second;
        sprite = *s;
        break;
    }
    // With skin "red", "units/{skin}/walk_0" becomes "units/red/walk_0". The search resumes behind
    // the inserted text, so a skin name that itself contains the placeholder cannot loop forever.
    for (size_t p = sprite.find("{skin}"); p != std::string::npos; p = sprite.find("{skin}", p + skin_.size()))
        sprite.replace(p, 6, skin_);
    if (sprite == sprite_) return;
    sprite_ = sprite;
    // When no track supplies a sprite, the renderer keeps showing its last one.
    if (!sprite_.empty() && gameObject())
        if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) r->SetSprite(sprite_);
}

void SkeletonAnimation::Update() {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    Advance(unscaledTime ? rt->time().unscaledDeltaTime : rt->time().deltaTime);
}

void SkeletonAnimation::ReadFields(const nlohmann::json& f) {
    // The order of the reads matters: SetSkin checks the skin against the loaded data, and
    // SetAnimation looks its animation up there and shows a sprite with the chosen skin. Without a
    // boolean "loop", the animation on track 0 loops.
    if (auto it = f.find("skeleton"); it != f.end() && it->is_string()) SetSkeletonData(it->get<std::string>());
    if (auto it = f.find("skin"); it != f.end() && it->is_string()) SetSkin(it->get<std::string>());
    if (auto it = f.find("timeScale"); it != f.end() && it->is_number()) timeScale = it->get<float>();
    if (auto it = f.find("unscaledTime"); it != f.end() && it->is_boolean()) unscaledTime = it->get<bool>();
    if (auto it = f.find("animation"); it != f.end() && it->is_string())
        SetAnimation(0, it->get<std::string>(), !(f.contains("loop") && f["loop"].is_boolean()) || f["loop"].get<bool>());
}

} // namespace engine
