#pragma once
// The hero's action sounds and voice lines, and the skin switcher that puts the animator
// controllers of the player's chosen skin on the hero.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/heroes/core/HeroTypes.h"

class BaseHero;

namespace Unit {

// One sound request: a clip from `Audios` with the chance `ratio` percent.
struct HeroSound {
    std::vector<std::string> Audios;
    float ratio = 100;
    // None without clips or when the chance says no; index -1 (or outside) asks for a random one.
    const std::string* GetClip(int index) const;
    static HeroSound FromJson(const nlohmann::json& j);
};

class BaseHeroSoundModule {
public:
    HeroSound AttackSound, AttackRangeSound, DieSound, TakeDamageSound;
    HeroSound SkillSound0, SkillSound1, SkillSound2, SkillSound3, SkillVoice0;
    std::vector<HeroSound> VoiceSounds;
    int soundIndex = 0;
    std::string lastPlayed;  // the last clip asked of the sound service

    void ReadFields(const nlohmann::json& fields);
    void PlaySound(SoundType type, int index = -1);
    void SetVoiceSounds(std::vector<HeroSound> v) { VoiceSounds = std::move(v); }
    void SetDieSound(HeroSound s) { DieSound = std::move(s); }
    void SetAttackSound(HeroSound s) { AttackSound = std::move(s); }
    // A sound entry of the hero's own (a skill's or a voice of its class): clip `index`, -1 random.
    void PlayClip(const HeroSound& sound, int index, bool voice) { Play(sound.GetClip(index), voice); }

private:
    void Play(const std::string* clip, bool voice);
};

struct HeroSkin {
    std::string auraRuntimeAnimatorController;
    std::vector<std::string> runtimeAnimatorController;  // the first is the body's
};

class HeroSkinComponent {
public:
    int _id = 0;
    std::vector<HeroSkin> _skinRuntimeAnimatorControllers;
    BaseHero* _hero = nullptr;
    bool present = false;  // the template has a skin list

    int Id();
    void SetId(int id) {
        _id = id;
        Init();
    }
    void Init();
    void ReadFields(const nlohmann::json& list);
};

} // namespace Unit
