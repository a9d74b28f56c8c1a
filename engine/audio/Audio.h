#pragma once
// Audio: clips by path, sources on scene objects, volume groups with levels in decibels, over
// SDL2_mixer. Clips are read from assets/sounds/<path>.wav|.ogg|.mp3, else from the art package
// where assets/art/sounds.csv or music.csv maps the path (format in engine/render/ArtTable.h);
// a path with neither plays a short quiet tone that is distinct per path. Music tracks of the art
// package stream from their files on the mixer's one music stream: a source that starts one
// takes the stream over from the source that played before, which then no longer plays. Headless, or when no audio device can be
// opened, everything runs silently with the same states and timings (a clip "plays" for its
// length in unscaled time).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    const std::string& path() const { return path_; }
    float length() const { return length_; }
    bool generated() const { return generated_; }
    Mix_Chunk* chunk() const { return chunk_; }
    // A streamed music track (audible only); null for clips decoded whole.
    Mix_Music* music() const { return music_; }

    // The clip of a path, loaded once (null for an empty path).
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    static void ClearCache();

private:
    std::string path_;
    float length_ = 0;
    bool generated_ = false;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    std::vector<int16_t> samples_; // generated tones keep their samples here
};

// Volume groups. Each group has a level in dB (0 = full, -80 = silent) and an optional parent;
// a source's loudness is its volume times the gains of its group chain. A group's level can be
// exposed under a parameter name (SetFloat / GetFloat), as the game does with "audioTrans".
class AudioMixer {
public:
    static void AddGroup(const std::string& name, const std::string& parent = "Master",
                         const std::string& exposedParameter = "");
    static bool HasGroup(const std::string& name);
    static void SetLevel(const std::string& group, float dB);
    static float Level(const std::string& group);
    // Linear gain of the group and its parents.
    static float Gain(const std::string& group);
    // Exposed parameters. Setting one that no group exposes keeps the value and logs once.
    static bool SetFloat(const std::string& parameter, float dB);
    static bool GetFloat(const std::string& parameter, float& dB);
    static void Reset();
    static float DbToLinear(float dB);
};

class AudioSystem {
public:
    // Opens the audio device unless headless and registers "AudioSource" and "AudioListener" for
    // object templates; returns whether sound is audible. Safe to call again (a second call
    // does nothing).
    static bool Init(bool headless);
    static void Shutdown();
    static bool audible();
    // Volume of generated tones relative to full scale (quiet by default).
    static float toneVolume();
};

// Marks the object that hears the sound (on the main camera). Sound is not positional here, so
// the listener only carries the switch that scene code turns on and off.
class AudioListener : public Component {};

class AudioSource : public Component {
public:
    const std::string& clip() const { return clipPath_; }
    void SetClip(const std::string& path);
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; ApplyVolume(); }
    float volume() const { return volume_; }
    void SetVolume(float v);
    const std::string& group() const { return group_; }
    void SetGroup(const std::string& g) { group_ = g; ApplyVolume(); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Starts the clip from its beginning (a clip that plays is restarted).
    void Play();
    // Plays a clip once over whatever the source plays, with the source's volume times `scale`.
    void PlayOneShot(const std::string& path, float scale = 1);
    void Stop();
    // The clip or a one-shot is still sounding.
    bool isPlaying() const;
    // Seconds since the clip started (wrapping when looping).
    float time() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ReadFields(const nlohmann::json& f) override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        int channel = -1;
        double start = 0;
        bool loop = false;
        float scale = 1;
        uint64_t id = 0; // owner key of the mixer channel
    };
    bool Alive(const Voice& v) const;
    void Start(Voice& v);
    void Halt(Voice& v);
    void ApplyVolume();
    std::string clipPath_;
    std::shared_ptr<AudioClip> clipData_;
    bool loop_ = false, mute_ = false, playOnAwake_ = false;
    float volume_ = 1;
    std::string group_ = "Master";
    Voice main_;
    std::vector<Voice> shots_;
};

} // namespace engine
