/*
 * Turns clip paths into loaded sounds, starts and stops them through SDL_mixer, and works out
 * loudness from a tree of volume groups. Play and PlayOneShot get a shared clip from
 * AudioClip::Load and put it in a Voice; Start then claims a mixer channel or the music stream,
 * and ApplyVolume sets its level. Function-local statics hold the shared state: device and clip
 * cache, groups, and art tables. Channels are reused between sources, so ownership is checked by
 * voice id. Init must open the device before clips load, since a clip loaded earlier is cached
 * without audio data.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/ArtTable.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct AudioState {
    // Separates a failed or headless Init from one that has not run, so later calls repeat the
    // first answer instead of trying the device again.
    bool tried = false;
    bool open = false;
    int freq = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    int allocated = 0;
    std::map<int, uint64_t> owners; // channel -> voice id
    uint64_t musicOwner = 0;         // voice that holds the one music stream
    // Ids start at 1, which leaves 0 free to mean that no voice holds the music stream.
    uint64_t nextVoice = 1;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
};
AudioState& A() {
    static AudioState s;
    return s;
}

struct Group {
    std::string parent;
    float dB = 0;
    std::string param;
};
struct MixerState {
    // Master exists from the start and again after Reset, so the default group of a source
    // resolves without any AddGroup call.
    std::map<std::string, Group> groups{{"Master", Group{"", 0, ""}}};
    // Levels set under a parameter name before any group exposes it; AddGroup picks them up later.
    std::map<std::string, float> loose;
    std::set<std::string> reported;
};
MixerState& M() {
    static MixerState m;
    return m;
}

// FNV-1a, chosen over std::hash in effect because its value is fixed by the algorithm: a path
// gives the same tone on every run and platform.
uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) { h ^= c; h *= 16777619u; }
    return h;
}

// Unscaled, so silent voices keep their timing when game time is slowed or paused. Without a
// runtime it stays at 0 and silent voices do not age.
double Now() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->time().unscaledTime : 0.0;
}

// The art package's file for a clip path (sounds.csv, then music.csv; see
// engine/render/ArtTable.h); empty when unmapped or absent. Tables are read once per resource
// root; one tagged line when the package is absent and one per row whose file is missing.
struct ArtClips {
    bool loaded = false;
    std::string root;
    art::ArtSettings settings;
    bool present = false;
    std::map<std::string, art::ArtRow> sounds, music;
    std::set<std::string> reported;
};
ArtClips& Clips() {
    static ArtClips c;
    return c;
}

// Looks the path up in the tables and returns a file, or an empty string so that the caller falls
// back to a tone. The music flag has meaning only together with a non-empty result.
std::string ArtClipFile(const std::string& path, bool& music) {
    music = false;
    auto& c = Clips();
    // A changed resource root discards the tables, the settings and the record of reported lines
    // together, so messages can appear once more for the new root.
    if (!c.loaded || c.root != Resources::Root()) {
        c = ArtClips{};
        c.loaded = true;
        c.root = Resources::Root();
        c.sounds = art::LoadTables("sounds");
        c.music = art::LoadTables("music");
        if (!c.sounds.empty() || !c.music.empty()) {
            c.settings = art::LoadSettings();
            c.present = art::PackagePresent(c.settings.dataDir);
        }
    }
    const art::ArtRow* row = nullptr;
    const std::vector<std::string>* folders = &c.settings.soundFolders;
    // Sounds win over music: a path listed in both tables is decoded whole and does not take the
    // music stream.
    if (auto it = c.sounds.find(path); it != c.sounds.end()) row = &it->second;
    else if (auto m = c.music.find(path); m != c.music.end()) {
        row = &m->second;
        folders = &c.settings.musicFolders;
        music = true;
    }
    if (!row) return {};
    if (!c.present) {
        if (c.reported.insert("package").second)
            Console::Info("[Art] The art package is not installed at \"" + c.settings.dataDir +
                          "\"; clips play their generated tones");
        return {};
    }
    std::string file = art::Locate(c.settings.dataDir, *folders, row->files.front());
    if (file.empty()) music = false;
    if (file.empty() && c.reported.insert(row->path).second)
        Console::Warning("[Art] " + row->source + ": \"" + row->files.front() + "\" for \"" + row->path +
                         "\" is not in the art package; its generated tone plays");
    return file;
}

// Returns the lowest idle channel, growing the pool when all are busy: 32 allocated channels
// become 64. The scan is repeated after growing because SDL_mixer may grant fewer than asked; -1
// means none is free.
int FreeChannel() {
    auto& a = A();
    for (int i = 0; i < a.allocated; ++i)
        if (!Mix_Playing(i)) return i;
    int grow = std::max(16, a.allocated);
    a.allocated = Mix_AllocateChannels(a.allocated + grow);
    for (int i = 0; i < a.allocated; ++i)
        if (!Mix_Playing(i)) return i;
    return -1;
}
} // namespace

float AudioMixer::DbToLinear(float dB) {
    // The floor is a true zero, where the formula would still give 0.0001. Otherwise 0 dB gives 1,
    // -20 dB gives 0.1 and 20 dB gives 10.
    if (dB <= -80.0f) return 0;
    return std::pow(10.0f, dB / 20.0f);
}

void AudioMixer::AddGroup(const std::string& name, const std::string& parent, const std::string& param) {
    // Adding an existing name changes its parent and parameter but keeps its level, unless a
    // stored parameter value replaces it below.
    auto& g = M().groups[name];
    // Master is the root; an empty parent is what ends the walk in Gain.
    g.parent = name == "Master" ? "" : parent;
    g.param = param;
    if (!param.empty()) {
        auto it = M().loose.find(param);
        if (it != M().loose.end()) g.dB = it->second;
    }
}

bool AudioMixer::HasGroup(const std::string& name) { return M().groups.count(name) > 0; }

void AudioMixer::SetLevel(const std::string& group, float dB) {
    auto it = M().groups.find(group);
    if (it == M().groups.end()) {
        if (M().reported.insert("group:" + group).second) Console::Warning("[Audio] Unknown volume group \"" + group + "\"");
        return;
    }
    it->second.dB = std::clamp(dB, -80.0f, 20.0f);
}

float AudioMixer::Level(const std::string& group) {
    auto it = M().groups.find(group);
    return it == M().groups.end() ? 0.0f : it->second.dB;
}

// Multiplies the linear gains from the group up to the root. A group at -20 dB under Master at -20
// dB gives 0.1 * 0.1 = 0.01. An empty name means Master, and an unknown name ends the walk with
// the gain gathered so far.
float AudioMixer::Gain(const std::string& group) {
    float g = 1;
    std::string cur = group.empty() ? "Master" : group;
    // The step limit ends the walk even when parents form a cycle.
    for (int guard = 0; guard < 32 && !cur.empty(); ++guard) {
        auto it = M().groups.find(cur);
        if (it == M().groups.end()) break;
        g *= DbToLinear(it->second.dB);
        cur = it->second.parent;
    }
    return g;
}

bool AudioMixer::SetFloat(const std::string& param, float dB) {
    // std::clamp would let NaN through, and it would then spread into every gain below the group.
    if (!std::isfinite(dB)) return false;
    // The first match in name order takes the value, so a parameter shared by two groups moves
    // just one of them.
    for (auto& [name, g] : M().groups)
        if (g.param == param) {
            g.dB = std::clamp(dB, -80.0f, 20.0f);
            return true;
        }
    M().loose[param] = dB;
    if (M().reported.insert("param:" + param).second)
        Console::Info("[Audio] Mixer parameter \"" + param + "\" is exposed by no group; value kept");
    return true;
}

bool AudioMixer::GetFloat(const std::string& param, float& dB) {
    for (auto& [name, g] : M().groups)
        if (g.param == param) { dB = g.dB; return true; }
    auto it = M().loose.find(param);
    if (it == M().loose.end()) return false;
    dB = it->second;
    return true;
}

void AudioMixer::Reset() { M() = MixerState{}; }

bool AudioSystem::Init(bool headless) {
    auto& a = A();
    // Component types are registered before the headless exit below, so object templates can name
    // them in silent runs too.
    if (a.tried) return a.open;
    a.tried = true;
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<AudioListener>("AudioListener");
    if (headless) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::Error(std::string("[Audio] No audio device, running silent: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Console::Error(std::string("[Audio] Cannot open the mixer, running silent: ") + Mix_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    int f = 0, c = 0;
    Uint16 fmt = 0;
    // The device may not match what was requested, and the length and tone calculations need the
    // real rate, format and channel count.
    if (Mix_QuerySpec(&f, &fmt, &c)) { a.freq = f; a.format = fmt; a.channels = c; }
    a.allocated = Mix_AllocateChannels(32);
    a.open = true;
    return true;
}

void AudioSystem::Shutdown() {
    auto& a = A();
    // Must run while open is still true, because the clip destructor frees mixer data only then.
    a.clips.clear(); // chunks are freed with their clips
    if (a.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Also clears tried, which lets a later Init open the device again.
    a = AudioState{};
}

bool AudioSystem::audible() { return A().open; }
float AudioSystem::toneVolume() { return 0.12f; }

AudioClip::~AudioClip() {
    // Mixer data may be freed only while the mixer is open; SDL_mixer stops channels that still
    // play the chunk.
    if (chunk_ && A().open) Mix_FreeChunk(chunk_);
    if (music_ && A().open) Mix_FreeMusic(music_); // halts it when it is playing
}

void AudioClip::ClearCache() {
    // Drops just the cache's references: a clip held by a source or a voice lives on, while the
    // next Load of its path builds a new one.
    A().clips.clear();
    Clips() = ArtClips{};
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& a = A();
    auto it = a.clips.find(path);
    if (it != a.clips.end()) return it->second;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->path_ = path;
    std::string file;
    // A path holding ".." skips the sounds folder and goes straight to the art tables, then to a
    // tone.
    if (path.find("..") == std::string::npos) {
        std::error_code ec;
        for (const char* ext : {".wav", ".ogg", ".mp3"}) {
            fs::path p = fs::path(Resources::Root()) / "sounds" / (path + ext);
            if (fs::is_regular_file(p, ec)) { file = p.string(); break; }
        }
    }
    bool track = false;
    if (file.empty()) file = ArtClipFile(path, track);
    if (!file.empty() && track && a.open) {
        // Music tracks stream from their file instead of being decoded whole.
        clip->music_ = Mix_LoadMUS(file.c_str());
        if (!clip->music_) Console::Error("[Audio] Cannot read \"" + file + "\": " + Mix_GetError());
        else clip->length_ = static_cast<float>(std::max(0.0, Mix_MusicDuration(clip->music_)));
    } else if (!file.empty()) {
        if (a.open) {
            clip->chunk_ = Mix_LoadWAV(file.c_str());
            if (!clip->chunk_) Console::Error("[Audio] Cannot read \"" + file + "\": " + Mix_GetError());
            else {
                // Bytes per sample frame in the device format, to which Mix_LoadWAV converts. For
                // 16-bit stereo at 44100 Hz that is 4, so 176400 bytes last one second.
                int bytes = (SDL_AUDIO_BITSIZE(a.format) / 8) * a.channels;
                clip->length_ = bytes > 0 ? static_cast<float>(clip->chunk_->alen) / (bytes * a.freq) : 0;
            }
        } else {
            SDL_AudioSpec spec;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            if (SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) {
                // Nothing was converted here, so the length comes from the file's own format
                // instead of the device's.
                int bytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
                clip->length_ = bytes > 0 && spec.freq > 0 ? static_cast<float>(len) / (bytes * spec.freq) : 0;
                SDL_FreeWAV(buf);
            } else {
                clip->length_ = 1.0f; // compressed files are not decoded while silent
            }
        }
    }
    // Covers both a path with no file and a file that failed to load on an open device. When
    // silent, a file that was found keeps its length and is not marked as generated.
    if (file.empty() || (a.open && !clip->chunk_ && !clip->music_)) {
        // A tone of its own: pitch, length and wave shape from the path.
        uint32_t h = Fnv1a(path);
        // Semitone steps 0 to 24 above 220 Hz, so up to 880 Hz. A hash of 12 gives 440 Hz, and
        // with the lines below 0.12 s and shape 0.
        float freq = 220.0f * std::pow(2.0f, static_cast<float>(h % 25) / 12.0f); // two octaves
        float len = 0.12f + static_cast<float>((h >> 8) % 5) * 0.05f;
        int shape = static_cast<int>((h >> 16) % 3);
        clip->generated_ = true;
        clip->length_ = len;
        if (a.open) {
            int n = static_cast<int>(len * a.freq);
            clip->samples_.resize(static_cast<size_t>(n) * a.channels);
            float amp = AudioSystem::toneVolume() * 32767.0f;
            for (int i = 0; i < n; ++i) {
                float t = static_cast<float>(i) / a.freq;
                float ph = std::fmod(t * freq, 1.0f);
                // Shape 0 is a sine, 1 a square wave at 0.6 height, 2 a triangle that runs from 1
                // down to -1 at mid-phase and back.
                float w = shape == 0 ? std::sin(ph * 6.2831853f) : shape == 1 ? (ph < 0.5f ? 0.6f : -0.6f) : 4 * std::fabs(ph - 0.5f) - 1;
                // Fades in over 10 ms and out over 40 ms, since a tone cut off abruptly clicks. At
                // t = 0.005 the factor is 0.5.
                float env = std::min(1.0f, std::min(t / 0.01f, (len - t) / 0.04f));
                auto s = static_cast<int16_t>(w * env * amp);
                for (int c = 0; c < a.channels; ++c) clip->samples_[static_cast<size_t>(i) * a.channels + c] = s;
            }
            // The samples are native 16-bit, so with another device format the clip gets no chunk
            // and its voices run on silent timing. Mix_QuickLoad_RAW does not copy, so samples_
            // must not be resized while the chunk exists.
            if (a.format == AUDIO_S16SYS)
                clip->chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->samples_.data()),
                                                 static_cast<Uint32>(clip->samples_.size() * sizeof(int16_t)));
        }
    }
    // Fallback tones are cached as well, so a failed file is not read or reported again until
    // ClearCache.
    a.clips[path] = clip;
    return clip;
}

void AudioSource::SetClip(const std::string& path) {
    if (path == clipPath_) return;
    clipPath_ = path;
    // The next Play loads the new clip. A voice already playing holds its own reference and goes
    // on with the old one.
    clipData_.reset();
}

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    main_.loop = l;
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
    ApplyVolume();
}

// The channel field selects the test: 0 and up is a mixer channel, -1 not started or halted, -2
// silent and timed by the clock, -3 the music stream.
bool AudioSource::Alive(const Voice& v) const {
    if (!v.clip) return false;
    if (A().open && v.channel >= 0) {
        auto it = A().owners.find(v.channel);
        // The id test matters because a finished voice's channel may by now play another source's
        // sound.
        return it != A().owners.end() && it->second == v.id && Mix_Playing(v.channel);
    }
    if (v.channel == -3) return A().open && A().musicOwner == v.id && Mix_PlayingMusic();
    if (v.channel == -2) return v.loop || Now() - v.start < v.clip->length();
    return false;
}

void AudioSource::Start(Voice& v) {
    v.start = Now();
    // Set first, so that each early return below leaves a voice that still lasts as long as its
    // clip, only unheard.
    v.channel = -2; // silent
    v.id = A().nextVoice++;
    auto& a = A();
    if (a.open && v.clip && v.clip->music()) {
        if (Mix_PlayMusic(v.clip->music(), v.loop ? -1 : 0) != 0) return;
        // Taking ownership makes the previous music voice fail its Alive test without touching the
        // source it belongs to.
        a.musicOwner = v.id;
        v.channel = -3;
        return;
    }
    if (!a.open || !v.clip || !v.clip->chunk()) return;
    int ch = FreeChannel();
    if (ch < 0) return;
    ch = Mix_PlayChannel(ch, v.clip->chunk(), v.loop ? -1 : 0);
    if (ch < 0) return;
    a.owners[ch] = v.id;
    v.channel = ch;
}

// Stops the sound only if this voice still owns its channel or stream, then clears the voice.
// Calling it on an idle or already halted voice is harmless.
void AudioSource::Halt(Voice& v) {
    if (A().open && v.channel == -3 && A().musicOwner == v.id) {
        Mix_HaltMusic();
        A().musicOwner = 0;
    }
    if (A().open && v.channel >= 0) {
        auto it = A().owners.find(v.channel);
        if (it != A().owners.end() && it->second == v.id) {
            Mix_HaltChannel(v.channel);
            A().owners.erase(it);
        }
    }
    v.channel = -1;
    v.clip.reset();
}

void AudioSource::ApplyVolume() {
    if (!A().open) return;
    // Volume 0.5 in a group with gain 0.1 gives 0.05; at scale 1 that is 6 of the mixer's 128
    // steps. The product is capped at 1, so a boost above 0 dB can only make up for a reduction
    // elsewhere.
    float g = mute_ ? 0.0f : volume_ * AudioMixer::Gain(group_);
    auto set = [&](const Voice& v) {
        if (v.channel == -3 && Alive(v)) Mix_VolumeMusic(static_cast<int>(std::clamp(g * v.scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        if (v.channel >= 0 && Alive(v)) Mix_Volume(v.channel, static_cast<int>(std::clamp(g * v.scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    };
    set(main_);
    for (auto& s : shots_) set(s);
}

void AudioSource::Play() {
    Halt(main_);
    if (!clipData_) clipData_ = AudioClip::Load(clipPath_);
    if (!clipData_) return;
    main_.clip = clipData_;
    main_.loop = loop_;
    main_.scale = 1;
    Start(main_);
    // A mixer channel keeps the volume of its last user, so the level has to be set after every
    // start.
    ApplyVolume();
}

void AudioSource::PlayOneShot(const std::string& path, float scale) {
    auto clip = AudioClip::Load(path);
    if (!clip) return;
    // Finished shots are dropped before the push, because the reference passed to Start must stay
    // valid afterwards.
    std::erase_if(shots_, [&](Voice& v) { return !Alive(v); });
    shots_.push_back({clip, -1, 0, false, std::clamp(scale, 0.0f, 1.0f), 0});
    Start(shots_.back());
    ApplyVolume();
}

void AudioSource::Stop() {
    Halt(main_);
    for (auto& s : shots_) Halt(s);
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    if (Alive(main_)) return true;
    for (auto& s : shots_)
        if (Alive(s)) return true;
    return false;
}

float AudioSource::time() const {
    if (!main_.clip || !Alive(main_)) return 0;
    float t = static_cast<float>(Now() - main_.start);
    float len = main_.clip->length();
    // A looping 0.3 s clip started 0.7 s ago reports 0.1.
    if (main_.loop && len > 0) t = std::fmod(t, len);
    return t;
}

void AudioSource::Awake() {
    if (playOnAwake_ && !clipPath_.empty()) Play();
}

void AudioSource::Update() {
    // Group level changes do not notify sources, so polling each frame is what makes them heard on
    // playing voices.
    ApplyVolume();
    std::erase_if(shots_, [&](Voice& v) {
        if (Alive(v)) return false;
        // Gives up the channel's owner entry before the voice is erased.
        Halt(v);
        return true;
    });
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// Fields that are missing or of the wrong type leave the current value as it is.
void AudioSource::ReadFields(const nlohmann::json& f) {
    if (f.contains("clip") && f["clip"].is_string()) SetClip(f["clip"].get<std::string>());
    if (f.contains("loop") && f["loop"].is_boolean()) loop_ = f["loop"].get<bool>();
    if (f.contains("mute") && f["mute"].is_boolean()) mute_ = f["mute"].get<bool>();
    if (f.contains("volume") && f["volume"].is_number()) SetVolume(f["volume"].get<float>());
    if (f.contains("playOnAwake") && f["playOnAwake"].is_boolean()) playOnAwake_ = f["playOnAwake"].get<bool>();
    if (f.contains("group") && f["group"].is_string()) group_ = f["group"].get<std::string>();
}

} // namespace engine
