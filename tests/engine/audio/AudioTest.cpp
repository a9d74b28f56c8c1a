#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

using namespace engine;

class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        AudioSystem::Shutdown();
        AudioMixer::Reset();
        rt = std::make_unique<Runtime>();
        // Param true: the dummy audio device of the test environment; false: headless silence.
        audible = AudioSystem::Init(!GetParam());
        if (GetParam() && !audible) GTEST_SKIP() << "no audio device";
        src = Object::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        rt.reset();
        AudioSystem::Shutdown();
    }
    std::unique_ptr<Runtime> rt;
    bool audible = false;
    AudioSource* src = nullptr;
};

TEST_P(AudioTest, ClipWithoutFileIsAShortTone) {
    auto a = AudioClip::Load("sfx/tower_build");
    auto b = AudioClip::Load("sfx/tower_sell");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->generated());
    EXPECT_GT(a->length(), 0.1f);
    EXPECT_LT(a->length(), 0.4f);
    EXPECT_EQ(AudioClip::Load("sfx/tower_build"), a); // cached
    EXPECT_EQ(AudioClip::Load(""), nullptr);
    EXPECT_EQ(audible, a->chunk() != nullptr);
}

TEST_P(AudioTest, PlayStopAndLengthInSilence) {
    src->SetClip("sfx/click");
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    if (audible) return; // a real device finishes on its own clock
    src->Play();
    rt->RunFor(0.5);
    EXPECT_FALSE(src->isPlaying()); // the tone is shorter than half a second
    src->SetLoop(true);
    src->Play();
    rt->RunFor(2.0);
    EXPECT_TRUE(src->isPlaying());
    // Time scale does not stop sound.
    Time::SetTimeScale(0);
    src->SetLoop(false);
    src->Play();
    rt->RunFor(0.5);
    EXPECT_FALSE(src->isPlaying());
    Time::SetTimeScale(1);
}

TEST_P(AudioTest, OneShotsOverlapAndMuteKeepsState) {
    src->SetClip("music/menu");
    src->SetLoop(true);
    src->SetMute(true);
    src->Play();
    EXPECT_TRUE(src->isPlaying()); // muted, still playing
    src->PlayOneShot("sfx/a");
    src->PlayOneShot("sfx/b");
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->PlayOneShot("sfx/a");
    EXPECT_TRUE(src->isPlaying());
    src->gameObject()->SetActive(false); // a disabled source falls silent
    EXPECT_FALSE(src->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Device" : "Silent"; });

TEST(AudioMixer, GroupLevelsInDecibels) {
    AudioMixer::Reset();
    EXPECT_FLOAT_EQ(AudioMixer::Gain("Master"), 1.0f);
    AudioMixer::AddGroup("Music", "Master", "audioTrans");
    AudioMixer::AddGroup("Effects");
    EXPECT_TRUE(AudioMixer::SetFloat("audioTrans", -20));
    EXPECT_NEAR(AudioMixer::Gain("Music"), 0.1f, 1e-5f);
    AudioMixer::SetLevel("Master", -6.0206f);
    EXPECT_NEAR(AudioMixer::Gain("Music"), 0.05f, 1e-4f);
    EXPECT_NEAR(AudioMixer::Gain("Effects"), 0.5f, 1e-4f);
    AudioMixer::SetLevel("Effects", -80);
    EXPECT_EQ(AudioMixer::Gain("Effects"), 0.0f);
    float v = 1;
    EXPECT_TRUE(AudioMixer::GetFloat("audioTrans", v));
    EXPECT_FLOAT_EQ(v, -20);
    // A parameter that no group exposes keeps its value; a bad value is refused.
    EXPECT_TRUE(AudioMixer::SetFloat("nothing", -3));
    EXPECT_TRUE(AudioMixer::GetFloat("nothing", v));
    EXPECT_FLOAT_EQ(v, -3);
    EXPECT_FALSE(AudioMixer::SetFloat("audioTrans", std::nanf("")));
    EXPECT_FALSE(AudioMixer::GetFloat("unknown", v));
    // A group exposing a parameter set earlier takes its value.
    AudioMixer::AddGroup("Voice", "Master", "nothing");
    EXPECT_FLOAT_EQ(AudioMixer::Level("Voice"), -3);
}
