/*
 * Plays a table of effects against a clock of its own that starts with the routine. ReadFields
 * stores the table, and Awake turns its parent names into objects. PlayAnimationEffectByName
 * copies the rows of one animation into queue and starts the routine, which moves entries from
 * queue to playingEffects as their time passes and ends when both are empty. Objects come from
 * SpawnObject, which a subclass overrides; the base version returns null, so the queue then drains
 * without showing anything.
 */
#include "battle/interface/effects/PlayEffectByFrame.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletUtils.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Kv::Battle {

void BattleEffect::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "stack", stack, "_timeLife", _timeLife, "_delayDespawnOnRelease", _delayDespawnOnRelease);
    int a = int(anchor);
    TemplateReads::Read(f, "anchor", a);
    // A number outside the enumerators is ignored: 4 leaves the anchor as it was.
    if (a >= 0 && a <= 3) anchor = BattleEffectAnchor(a);
    TemplateReads::Read(f, "_isUpdateLayerToTargetHero", _isUpdateLayerToTargetHero, "_isChildTarget", _isChildTarget);
}

void BattleEffect::Play() {
    // Off and on again, so that an effect which is already active restarts.
    object().SetActive(false);
    object().SetActive(true);
}

void PlayEffectByFrame::ReadFields(const nlohmann::json& f) {
    auto it = f.find("effects");
    // Without an "effects" array the present table is kept; with one it is replaced as a whole.
    if (it == f.end() || !it->is_array()) return;
    effects.clear();
    pendingParents_.clear();
    for (auto& e : *it) {
        if (!e.is_object()) continue;
        EffectData d;
        d.animName = e.value("animName", std::string());
        std::vector<std::pair<int, std::string>> parents;
        if (auto fr = e.find("frames"); fr != e.end() && fr->is_array())
            for (auto& x : *fr) {
                if (!x.is_object()) continue;
                FrameData fd;
                fd.frame = x.value("frame", 0);
                fd.effectType = x.value("effectType", std::string());
                fd.effectName = x.value("effectName", std::string());
                std::string parent = x.value("parent", std::string());
                // The name is kept with the index the frame is about to get, since objects are
                // looked up only in Awake. A parent on the second stored frame is recorded as 1.
                if (!parent.empty()) parents.emplace_back(int(d.frames.size()), parent);
                d.frames.push_back(std::move(fd));
            }
        // Added even when no parent was named: Awake matches this list to effects by position, so
        // both must grow together.
        pendingParents_.emplace_back(d.animName, std::move(parents));
        effects.push_back(std::move(d));
    }
}

void PlayEffectByFrame::Awake() {
    // Parents named by the template are children of this object.
    for (size_t i = 0; i < effects.size() && i < pendingParents_.size(); ++i)
        for (auto& [index, name] : pendingParents_[i].second)
            if (index < int(effects[i].frames.size()))
                effects[i].frames[size_t(index)].parent = object().FindDescendant(name);
    pendingParents_.clear();
}

engine::SkeletonAnimation* PlayEffectByFrame::anim() {
    if (!_anim) {
        // The object's own skeleton is preferred to one on a child. The search runs again if the
        // remembered one is gone.
        _anim = object().GetComponent<engine::SkeletonAnimation>();
        if (!_anim) _anim = object().GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    return _anim.Get();
}

void PlayEffectByFrame::PreviewAnimation(bool isShowEffectWith) {
    if (auto* a = anim()) a->SetAnimation(0, previewAnimation, false);
    if (isShowEffectWith) PlayAnimationEffectByName(previewAnimation);
}

void PlayEffectByFrame::PlayAnimationEffectByName(const std::string& animName) {
    previewAnimation = animName;
    CreateQueueAction(animName);
    // A routine still running from an earlier call is not stopped on this path; it finds both
    // lists empty on its next pass and ends by itself.
    if (queue.empty()) return;
    routine_.Stop();
    routine_ = StartRoutine(DoPlayEffectAnimation());
}

void PlayEffectByFrame::CreateQueueAction(const std::string& animName) {
    queue.clear();
    // Forgets the effects of the earlier run without destroying them; Stop is the method that
    // destroys.
    playingEffects.clear();
    for (const EffectData& e : effects) {
        if (e.animName != animName) continue;
        // Frames become seconds at 30 a second, so frame 15 is due at 0.5. Entries keep the
        // table's order and need not be sorted, as the routine checks them all on each pass.
        for (const FrameData& f : e.frames)
            if (!f.effectName.empty())
                queue.push_back({e.animName, float(f.frame) / 30.0f, f.effectType, f.effectName, f.parent});
    }
}

engine::Routine PlayEffectByFrame::DoPlayEffectAnimation() {
    float elapsed = 0;
    bool first = true;
    for (;;) {
        // The first pass adds no time, so the clock starts at 0 whatever the length of the frame
        // that started it.
        if (!first) elapsed += engine::Time::deltaTime();
        first = false;
        if (queue.empty() && playingEffects.empty()) co_return;
        for (size_t i = 0; i < queue.size();) {
            const QueueAction& a = queue[i];
            // The comparison is strict: an action for frame 0 waits for the second pass, and one
            // due at 0.5 does not fire while elapsed is exactly 0.5.
            if (a.animName != previewAnimation || !(a.time < elapsed)) {
                ++i;
                continue;
            }
            if (engine::Object* fx = SpawnObject(a.effectType, a.effectName)) {
                // The effect becomes a sibling of this object, so it does not inherit this
                // object's own transform; the scale is therefore copied by hand.
                fx->SetParent(object().parent(), false);
                fx->SetLocalScale(object().localScale());
                playingEffects.emplace_back(fx, FxParentData(a, a.parent.Get()));
                fx->SetActive(true);
            }
            // Removed even if nothing was spawned, so a failed spawn is not retried. The reference
            // a points into queue and must not be used after this.
            queue.erase(queue.begin() + long(i));
        }
        for (auto& [fx, data] : playingEffects) {
            engine::Object* o = fx.Get();
            if (!o || !o->activeSelf()) continue;
            // Followed anew on each pass; an effect without a parent stays where it is.
            if (engine::Object* p = data.parent.Get()) {
                o->SetPosition(p->position());
                o->SetRotation(p->rotation());
            }
        }
        // An effect counts as ended once it is destroyed or inactive, so effects have to switch
        // themselves off for the routine to finish.
        playingEffects.erase(std::remove_if(playingEffects.begin(), playingEffects.end(),
                                            [](auto& e) { return !e.first || !e.first->activeSelf(); }),
                             playingEffects.end());
        co_await engine::NextFrame{};
    }
}

engine::Object* PlayEffectByFrame::SpawnObject(const std::string&, const std::string&) { return nullptr; }

// Destroys the shown effects but leaves the queue and the routine alone; StopAnimationEffect does
// the reverse, halting the routine and leaving shown effects in place.
void PlayEffectByFrame::Stop() {
    for (auto& [fx, data] : playingEffects)
        if (engine::Object* o = fx.Get()) engine::Object::Destroy(o);
    playingEffects.clear();
}

void PlayEffectByFrame::StopAnimationEffect() { routine_.Stop(); }

float PlayEffectByFrame::GetAnimStateTime() {
    auto* a = anim();
    auto entry = a ? a->GetCurrent(0) : nullptr;
    // Time of the entry on track 0, the track PreviewAnimation plays on; 0 without a skeleton or
    // an entry.
    return entry ? entry->trackTime() : 0.0f;
}

} // namespace Kv::Battle
