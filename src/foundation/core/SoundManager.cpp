/*
 * Plays the game's audio through child objects built in Awake: three single channels and a ring of
 * effect sources. The clip names come from a JSON table, which is read first because it also sets
 * the size of the ring. Effect calls pick a clip name and hand it to the ring, which moves on by
 * one source each time. The music and sound hooks are not asked for each effect; effects rely on
 * the mute state last set on the ring's sources.
 */
#include "foundation/core/SoundManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/core/Log.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/util/RandomUtils.h"

engine::Ref<SoundManager> SoundManager::instance_;
std::function<int()> SoundManager::musicSetting = [] { return 1; };
std::function<int()> SoundManager::soundSetting = [] { return 1; };

namespace {
// An empty hook counts as switched on.
int Switch(const std::function<int()>& f) { return f ? f() : 1; }
} // namespace

// ---- the effect ring ----

engine::AudioSource* MultipleAudioSourceController::Source(int index) const {
    // An index outside the ring gives null, so callers need a single check before they use the
    // source.
    if (index < 0 || index >= int(audioSources.size())) return nullptr;
    return audioSources[size_t(index)].Get();
}

void MultipleAudioSourceController::Advance() {
    // The guard avoids a modulo by zero on an empty ring. With 8 sources, index 7 is followed by
    // 0.
    if (audioSources.empty()) return;
    activeAudioSource = (activeAudioSource + 1) % int(audioSources.size());
}

void MultipleAudioSourceController::Mute() {
    for (auto& s : audioSources)
        if (s) s->SetMute(true);
}

void MultipleAudioSourceController::UnMute() {
    for (auto& s : audioSources)
        if (s) s->SetMute(false);
}

// An empty clip plays nothing but still takes a turn of the ring. The loop flag is cleared because
// an earlier PlayLoop may have left it set on this source.
void MultipleAudioSourceController::PlayOneShot(const std::string& clip) {
    if (engine::AudioSource* s = Source(activeAudioSource)) {
        if (!clip.empty()) s->PlayOneShot(clip);
        s->SetLoop(false);
    }
    Advance();
}

int MultipleAudioSourceController::PlayLoop(const std::string& clip) {
    // Remembered before Advance moves on: the caller needs the index of the source that plays this
    // loop in order to stop it later.
    int index = activeAudioSource;
    if (engine::AudioSource* s = Source(index)) {
        s->SetLoop(true);
        s->SetClip(clip);
        s->Play();
    }
    Advance();
    return index;
}

void MultipleAudioSourceController::StopLoop(const std::string& clip, int index) {
    engine::AudioSource* s = Source(index);
    // The ring may have given this source to another sound since the loop began, so the loop flag
    // and the clip name must still match before anything is stopped.
    if (s && s->isPlaying() && s->loop() && s->clip() == clip) {
        s->Stop();
        s->SetClip("");
    }
}

// ---- the service ----

void SoundManager::Awake() {
    instance_ = this;
    // Must come before the ring is built, since the table may change ringSize_; if loading fails,
    // the default of 8 stands.
    LoadClipTable();
    auto channel = [this](const std::string& name) {
        engine::Object* o = engine::Object::Create(name, gameObject());
        return o->AddComponent<engine::AudioSource>();
    };
    BGM = channel("BGM");
    BGM->SetLoop(true);
    Environment = channel("Environment");
    Environment->SetLoop(true);
    Voice = channel("Voice");
    engine::Object* ring = engine::Object::Create("Effects", gameObject());
    for (int i = 0; i < ringSize_; ++i) {
        engine::Object* o = engine::Object::Create("Effect" + std::to_string(i), ring);
        multipleAudioSourceController.audioSources.emplace_back(o->AddComponent<engine::AudioSource>());
    }
    // Kept in a member so that OnDestroy can remove this same handler, which is bound to this
    // component.
    finishHandler_ = gw::Callback<bool>::Bind(this, &SoundManager::OnFinishGame);
    AddOnce(EventManager::FinishGame, finishHandler_);
}

void SoundManager::OnDestroy() {
    EventManager::FinishGame.Remove(finishHandler_);
    // Another component may have taken the slot in the meantime, so only its current holder clears
    // it.
    if (instance_.Get() == this) instance_.Reset();
}

void SoundManager::OnFinishGame(bool) { StopBGMMusic(); }

bool SoundManager::LoadClipTable(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        Log::Error("[Sound] No clip table at " + path + "; effects stay silent");
        return false;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("[Sound] The clip table " + path + " is not a JSON object; effects stay silent");
        return false;
    }
    // Clears the list first, so a reload leaves no old clips behind, even when the key is missing
    // or has the wrong type. Entries that are not strings are skipped and later ones move up; the
    // UI list must therefore hold strings only, as UI_SOUND values index it by position.
    auto list = [&j](const char* key, std::vector<std::string>& out) {
        out.clear();
        auto it = j.find(key);
        if (it == j.end()) return;
        if (!it->is_array()) {
            Log::Error(std::string("[Sound] \"") + key + "\" is not a list of clips");
            return;
        }
        for (auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    };
    // A missing or mistyped entry becomes an empty name, which PlayOneShot treats as nothing to
    // play.
    auto one = [&j](const char* key, std::string& out) {
        auto it = j.find(key);
        out = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    list("m_menu", m_menu);
    list("archer_cast", archer_cast);
    list("barrack_cast", barrack_cast);
    list("barrack_die", barrack_die);
    list("mage_cast", mage_cast);
    list("golem_cast", golem_cast);
    list("mage_impact", mage_impact);
    list("golem_impact", golem_impact);
    list("item_meteor", item_meteor);
    list("_minionAttack", _minionAttack);
    list("_minionWalk", _minionWalk);
    list("_minionDie", _minionDie);
    list("UI", UI);
    one("tower_build", tower_build);
    one("tower_sell", tower_sell);
    one("item_freeze", item_freeze);
    one("item_healing", item_healing);
    // The limits keep at least one source in the ring: 0 becomes 1 and 100 becomes 32. Loading a
    // table after Awake does not resize a ring already built.
    if (auto it = j.find("effectSources"); it != j.end() && it->is_number_integer())
        ringSize_ = std::clamp(it->get<int>(), 1, 32);
    return true;
}

// Applies the switches after they change, and also puts the music channel back on menu track 0.
// BGM is muted up front because PlayMusicMenu returns before it reaches the mute when there is no
// menu music.
void SoundManager::UpdateData() {
    if (BGM && Switch(musicSetting) == 0) BGM->SetMute(true);
    if (Switch(soundSetting) == 0) multipleAudioSourceController.Mute();
    else multipleAudioSourceController.UnMute();
    PlayMusicMenu(0, false);
}

void SoundManager::PlayMusicMenu(int index, bool) {
    if (!BGM) return;
    if (index < 0 || index >= int(m_menu.size())) {
        Log::Error("[Sound] No menu music " + std::to_string(index));
        return;
    }
    // The clip is set only when it differs, so asking again for the current track leaves it
    // untouched.
    if (BGM->clip() != m_menu[size_t(index)]) BGM->SetClip(m_menu[size_t(index)]);
    // Switched-off music is muted but still started, so SetCanPlayMusic can bring it back by
    // unmuting alone.
    BGM->SetMute(Switch(musicSetting) < 1);
    if (!BGM->isPlaying()) BGM->Play();
}

void SoundManager::PlayMusicMap(const std::string& clip) {
    if (!BGM) return;
    BGM->SetClip(clip);
    BGM->SetMute(Switch(musicSetting) < 1);
    if (!BGM->isPlaying()) BGM->Play();
}

void SoundManager::PlayEnvironmentSound(const std::string& clip) {
    if (!Environment) return;
    Environment->SetClip(clip);
    Environment->SetMute(Switch(soundSetting) < 1);
    Environment->Play();
}

void SoundManager::SetCanPlayMusic(bool isCan) {
    if (BGM) BGM->SetMute(!isCan);
}

void SoundManager::SetCanPlaySound(bool isCan) {
    if (isCan) multipleAudioSourceController.UnMute();
    else multipleAudioSourceController.Mute();
    if (Voice && !isCan) Voice->SetMute(true);
    SetStateMusicEnvironment(!isCan);
}

void SoundManager::SetStateMusicEnvironment(bool isMute) {
    if (!Environment) return;
    Environment->SetMute(isMute);
    // Outside the GamePlay scene the clip is dropped too, so a later unmute brings back no battle
    // ambience. This happens whether the call mutes or unmutes.
    if (!FoundationServices::Scenes().IsOpen("GamePlay")) Environment->SetClip("");
}

// Both channels are muted, not stopped; the next PlayMusicMenu, PlayMusicMap or
// PlayEnvironmentSound sets the mute of its channel again from the hook.
void SoundManager::StopBGMMusic() {
    engine::AudioMixer::SetFloat("audioTrans", MAX_VOLUME);
    if (BGM) BGM->SetMute(true);
    if (Environment) Environment->SetMute(true);
}

std::string SoundManager::RandomOf(const std::vector<std::string>& list) {
    if (list.empty()) return {};
    // Relies on Range leaving out its upper bound, as an index equal to the size would be past the
    // end.
    return list[size_t(RandomUtils::Range(0, int(list.size())))];
}

void SoundManager::PlayRandomOf(const std::vector<std::string>& list) { PlaySound(RandomOf(list)); }

void SoundManager::PlaySound(const std::string& clip) { multipleAudioSourceController.PlayOneShot(clip); }

void SoundManager::PlayRandomSound(const std::vector<std::string>& clips) {
    // Returns before the modulo by zero below and, unlike PlayRandomOf with an empty list, takes
    // no turn of the ring.
    if (clips.empty()) return;
    // Draws from a hundred numbers per clip and folds the result back: with 3 clips, a draw of 200
    // gives 200 % 3 = 2.
    int r = RandomUtils::Range(0, 100 * int(clips.size()));
    PlaySound(clips[size_t(r) % clips.size()]);
}

void SoundManager::PlayUISound(UI_SOUND type) {
    int i = int(type);
    // The list comes from the table and may be shorter than the enum: with 10 names, GEM_COUNT
    // (10) stays silent.
    if (i < 0 || i >= int(UI.size())) return;
    PlaySound(UI[size_t(i)]);
}

int SoundManager::PlayMinionWalk() { return multipleAudioSourceController.PlayLoop(RandomOf(_minionWalk)); }

// The caller holds only the index, not the walk clip that was drawn, so the source's clip is
// looked up in the whole walk list. A source since reused for another sound is left alone.
void SoundManager::StopMinionWalk(int index) {
    engine::AudioSource* s = multipleAudioSourceController.Source(index);
    if (!s || !s->isPlaying() || !s->loop()) return;
    if (std::find(_minionWalk.begin(), _minionWalk.end(), s->clip()) == _minionWalk.end()) return;
    s->Stop();
    s->SetClip("");
}

void SoundManager::PlayVoiceSound(const std::string& clip) {
    // A voice requested while another is playing is dropped, not queued.
    if (!Voice || clip.empty() || Voice->isPlaying()) return;
    Voice->SetClip(clip);
    Voice->Play();
}
