#pragma once
// The legacy clip player: named clips (the states of a controller file), played one at a time
// on scaled time. Play starts a clip from its beginning; a clip that does not loop stops at its
// end. The normalised time can be set and sampled (the sprite frame at that time is applied)
// without playing. Animation events of the clip call operations by name while it plays.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class LegacyAnimation : public Component {
public:
    void SetClips(std::shared_ptr<const AnimatorController> clips);
    void SetClips(const std::string& path) { SetClips(AnimatorController::Load(path)); }
    const std::shared_ptr<const AnimatorController>& clipSet() const { return clips_; }

    // False when there is no clip of that name (or, with an empty name, no default clip).
    bool Play(const std::string& clip = {});
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& clip) const;
    const std::string& currentClip() const;
    float normalizedTime() const;
    // Sets the time of the current clip (or the named one, made current without playing).
    void SetNormalizedTime(float t, const std::string& clip = {});
    // Applies the current clip's frame at its current time.
    void Sample();
    float ClipLength(const std::string& clip) const;
    const std::string& currentSprite() const { return sprite_; }
    bool playAutomatically = false;
    std::string defaultClip;

    void Start() override;
    void Update() override;
    void ReadFields(const nlohmann::json& fields) override;

private:
    int Find(const std::string& clip) const;
    std::shared_ptr<const AnimatorController> clips_;
    int clip_ = -1;
    float time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
    std::string sprite_;
};

} // namespace engine
