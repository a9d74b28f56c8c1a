/*
 * Picks and plays a hero's clips, and applies the chosen skin's animator controllers. ReadFields
 * turns JSON into HeroSound entries; PlaySound selects an entry by type, GetClip decides whether
 * and which clip sounds, and Play hands it to the sound service as effect or voice. The skin
 * component works apart from this: its list must be read and its hero set before Init can have an
 * effect.
 */
#include "battle/heroes/core/BaseHeroSoundModule.h"

#include <nlohmann/json.hpp>

#include "battle/heroes/BaseHero.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

namespace Unit {

const std::string* HeroSound::GetClip(int index) const {
    if (Audios.empty()) return nullptr;
    // The chance is rolled even when a fixed index is asked for. With ratio 30 a roll of 0 to 29
    // passes and 30 or more gives no clip; ratio 100 skips the roll.
    if (ratio != 100 && !(ratio > float(RandomUtils::Range(0, 100)))) return nullptr;
    if (index >= 0 && index < int(Audios.size())) return &Audios[size_t(index)];
    return &Audios[size_t(RandomUtils::Range(0, int(Audios.size())))];
}

// Accepts a single clip name, a list of names, or an object with "Audios" and "ratio". Other input
// gives an entry without clips, which stays silent.
HeroSound HeroSound::FromJson(const nlohmann::json& j) {
    HeroSound s;
    if (j.is_string()) {
        s.Audios.push_back(j.get<std::string>());
    } else if (j.is_array()) {
        for (auto& a : j)
            if (a.is_string()) s.Audios.push_back(a.get<std::string>());
    } else if (j.is_object()) {
        // This assignment replaces the whole entry, ratio included, so "ratio" has to be read
        // after it.
        if (auto it = j.find("Audios"); it != j.end()) s = FromJson(*it);
        if (auto it = j.find("ratio"); it != j.end() && it->is_number()) s.ratio = it->get<float>();
    }
    return s;
}

void BaseHeroSoundModule::ReadFields(const nlohmann::json& f) {
    // A missing key keeps the present entry; a key that is there replaces it entirely, so its
    // ratio returns to 100 unless given.
    auto read = [&](const char* key, HeroSound& into) {
        if (auto it = f.find(key); it != f.end()) into = HeroSound::FromJson(*it);
    };
    read("AttackSound", AttackSound);
    read("AttackRangeSound", AttackRangeSound);
    read("DieSound", DieSound);
    read("TakeDamageSound", TakeDamageSound);
    read("SkillSound0", SkillSound0);
    read("SkillSound1", SkillSound1);
    read("SkillSound2", SkillSound2);
    read("SkillSound3", SkillSound3);
    read("SkillVoice0", SkillVoice0);
    if (auto it = f.find("VoiceSounds"); it != f.end() && it->is_array()) {
        VoiceSounds.clear();
        for (auto& v : *it) VoiceSounds.push_back(HeroSound::FromJson(v));
    }
}

void BaseHeroSoundModule::Play(const std::string* clip, bool voice) {
    if (!clip) return;
    // Recorded before the service is looked up, so the clip is noted even when there is no service
    // to play it.
    lastPlayed = *clip;
    auto* sm = SoundManager::Instance();
    if (!sm) return;
    if (voice)
        sm->PlayVoiceSound(*clip);
    else
        sm->PlaySound(*clip);
}

void BaseHeroSoundModule::PlaySound(SoundType type, int index) {
    switch (type) {
    case SoundType::ATTACK: Play(AttackSound.GetClip(index), false); break;
    case SoundType::ATTACK_RANGE: Play(AttackRangeSound.GetClip(index), false); break;
    case SoundType::SKILL0: Play(SkillSound0.GetClip(index), false); break;
    case SoundType::SKILL1: Play(SkillSound1.GetClip(index), false); break;
    case SoundType::SKILL2: Play(SkillSound2.GetClip(index), false); break;
    case SoundType::SKILL3: Play(SkillSound3.GetClip(index), false); break;
    case SoundType::TAKEDAMAGE: Play(TakeDamageSound.GetClip(index), false); break;
    case SoundType::DIE: Play(DieSound.GetClip(index), false); break;
    case SoundType::VOICE_HERO:
        if (VoiceSounds.empty()) return;
        // Voice lines play in turn and ignore the index argument. With three entries the index
        // runs 0, 1, 2, then 3 wraps to 0 here; the check also covers a list that was replaced by
        // a shorter one.
        if (soundIndex < 0 || soundIndex >= int(VoiceSounds.size())) soundIndex = 0;
        Play(VoiceSounds[size_t(soundIndex)].GetClip(-1), true);
        // The turn advances even when the chance gave no clip.
        ++soundIndex;
        break;
    case SoundType::VOICE_SKILL0: Play(SkillVoice0.GetClip(index), true); break;
    }
}

// An id outside the list is reset to 0 for good, not just for this call. An empty list also gives
// 0, which is no usable index there, so Init tests for emptiness first.
int HeroSkinComponent::Id() {
    if (_id >= 0 && _id < int(_skinRuntimeAnimatorControllers.size())) return _id;
    _id = 0;
    return 0;
}

void HeroSkinComponent::Init() {
    if (!_hero || _skinRuntimeAnimatorControllers.empty()) return;
    const HeroSkin& s = _skinRuntimeAnimatorControllers[size_t(Id())];
    _hero->SetAnimator(s.runtimeAnimatorController, s.auraRuntimeAnimatorController);
}

void HeroSkinComponent::ReadFields(const nlohmann::json& list) {
    if (!list.is_array()) return;
    present = true;
    _skinRuntimeAnimatorControllers.clear();
    for (auto& e : list) {
        HeroSkin s;
        if (!e.is_object()) {
            // A malformed entry still takes a place as an empty skin, because skin ids are
            // positions: in a list of skin, null, skin the last one stays id 2.
            _skinRuntimeAnimatorControllers.push_back(s);
            continue;
        }
        if (auto it = e.find("aura"); it != e.end() && it->is_string()) s.auraRuntimeAnimatorController = *it;
        if (auto it = e.find("controllers"); it != e.end() && it->is_array())
            for (auto& c : *it)
                if (c.is_string()) s.runtimeAnimatorController.push_back(c.get<std::string>());
        _skinRuntimeAnimatorControllers.push_back(s);
    }
}

} // namespace Unit
