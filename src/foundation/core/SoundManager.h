#pragma once
// The one audio service: the music channel, the battle map's ambient channel, a voice channel
// (one voice at a time) and a ring of sources for short effects that may overlap. The clips are
// named in assets/sounds/sound_clips.json; the player's music and sound switches come from the
// settings record through two small hooks (on until the saved state installs them).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/core/Callback.h"

namespace engine {
class AudioSource;
}

// The interface sounds, indexing the UI clip list.
enum class UI_SOUND {
    BACK = 0, BUY = 1, CLICK = 2, CONFIRM = 3, DEFEAT = 4, POPUP_CLOSE = 5, POPUP_OPEN = 6,
    SKILL_SELECT = 7, STAR = 8, VICTORY = 9, GEM_COUNT = 10, GEM_PICK = 11, PURCHASE = 12
};

// The effect ring: each one-shot goes to the next source, wrapping around.
class MultipleAudioSourceController {
public:
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    int activeAudioSource = 0;

    void Mute();
    void UnMute();
    void PlayOneShot(const std::string& clip);
    int PlayLoop(const std::string& clip);
    void StopLoop(const std::string& clip, int index);
    engine::AudioSource* Source(int index) const;

private:
    void Advance();
};

class SoundManager : public engine::Component {
public:
    using UI_SOUND = ::UI_SOUND;
    static constexpr float MAX_VOLUME = 0.0f;

    static SoundManager* Instance() { return instance_.Get(); }
    // The player's switches (1 on, 0 off); the saved state replaces them.
    static std::function<int()> musicSetting;
    static std::function<int()> soundSetting;

    MultipleAudioSourceController multipleAudioSourceController;
    engine::Ref<engine::AudioSource> BGM, Environment, Voice;
    std::vector<std::string> m_menu, archer_cast, barrack_cast, barrack_die, mage_cast, golem_cast, mage_impact,
        golem_impact, item_meteor, _minionAttack, _minionWalk, _minionDie, UI;
    std::string tower_build, tower_sell, item_freeze, item_healing;

    void Awake() override;
    void OnDestroy() override;

    // Reads the clip table (a path of assets/, without extension); false and a log line when bad.
    bool LoadClipTable(const std::string& path = "sounds/sound_clips");

    void UpdateData();
    void PlayMusicMenu(int index, bool fadeIn);
    void PlayMusicMap(const std::string& clip);
    void PlayEnvironmentSound(const std::string& clip);
    void SetCanPlayMusic(bool isCan);
    void SetCanPlaySound(bool isCan);
    void SetStateMusicEnvironment(bool isMute);
    void StopBGMMusic();

    void PlayArcherCast() { PlayRandomOf(archer_cast); }
    void PlayBarrackCast() { PlayRandomOf(barrack_cast); }
    void PlayBarrackDie() { PlayRandomOf(barrack_die); }
    void PlayMageCast() { PlayRandomOf(mage_cast); }
    void PlayGolemCast() { PlayRandomOf(golem_cast); }
    void PlayMageImpact() { PlayRandomOf(mage_impact); }
    void PlayGolemImpact() { PlayRandomOf(golem_impact); }
    void PlayTowerBuild() { PlaySound(tower_build); }
    void PlayTowerSell() { PlaySound(tower_sell); }
    void PlayItemFreeze() { PlaySound(item_freeze); }
    void PlayItemMeteor() { PlayRandomOf(item_meteor); }
    void PlayItemHealing() { PlaySound(item_healing); }
    void PlayMinionAttack() { PlayRandomOf(_minionAttack); }
    void PlayMinionDie() { PlayRandomOf(_minionDie); }
    void PlaySound(const std::string& clip);
    void PlayRandomSound(const std::vector<std::string>& clips);
    void PlayUISound(UI_SOUND type);
    int PlayMinionWalk();
    void StopMinionWalk(int index);
    void PlayVoiceSound(const std::string& clip);

private:
    void PlayRandomOf(const std::vector<std::string>& list);
    static std::string RandomOf(const std::vector<std::string>& list);
    void OnFinishGame(bool isVictory);
    static engine::Ref<SoundManager> instance_;
    gw::Callback<bool> finishHandler_;
    int ringSize_ = 8;
};
