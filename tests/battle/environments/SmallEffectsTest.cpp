// The frame-keyed effect player and the small battle effects.
#include <set>

#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/GemEffect.h"
#include "battle/interface/effects/PlayEffectByFrame.h"
#include "battle/interface/effects/SmallEffects.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/battle/environments/EnvTestKit.h"

using envtest::EnvWorld;

namespace {
// Records when the player asks for each effect (and makes none).
class RecordingPlayer : public Kv::Battle::PlayEffectByFrame {
public:
    // Each effect's name with the real seconds since `started`. Unscaled time is used so that a
    // doubled battle speed shows up as halved delays.
    std::vector<std::pair<std::string, double>> spawned;
    // Null stands for no effect made; the player has to carry on to its next action all the same,
    // as the two spawns expected from "cast" show.
    engine::Object* SpawnObject(const std::string&, const std::string& name) override {
        spawned.emplace_back(name, engine::Time::unscaledTime() - started);
        return nullptr;
    }
    // Has to be set just before an animation is played, or the recorded delays count from the
    // wrong moment.
    double started = 0;
};

RecordingPlayer* MakePlayer() {
    auto* p = engine::Object::Create("animated")->AddComponent<RecordingPlayer>();
    // Frames count at 30 a second, so 15 falls at 0.5 s and 45 at 1.5 s. Only these two of the
    // three entries are expected in the queue.
    Kv::Battle::EffectData cast{"cast", {{15, "fx", "spark", {}}, {45, "fx", "flash", {}}, {30, "fx", "", {}}}};
    Kv::Battle::EffectData idle{"idle", {{0, "fx", "", {}}}};
    p->effects = {cast, idle};
    return p;
}
} // namespace

TEST(FrameEffectPlayerTest, FiresEachFrameOnTheAnimationClock) {
    for (float speed : {1.0f, 2.0f}) {
        EnvWorld w;
        RecordingPlayer* p = MakePlayer();
        w.Frames(1);
        p->PlayAnimationEffectByName("idle");
        EXPECT_FALSE(p->IsRunning()) << "frames without an effect name start nothing";
        p->PlayAnimationEffectByName("walk");
        EXPECT_FALSE(p->IsRunning()) << "nor does a name without a table entry";

        // The speed is changed before the start time is taken and the animation played, so the
        // whole run passes at one speed.
        engine::Time::SetTimeScale(speed);
        p->started = engine::Time::unscaledTime();
        p->PlayAnimationEffectByName("cast");
        ASSERT_EQ(p->queue.size(), 2u);
        // Queue times are in animation seconds: 45 / 30 = 1.5 at either speed.
        EXPECT_FLOAT_EQ(p->queue[1].time, 1.5f);
        // The result is not looked at, since a run that hits the limit of five seconds of frames
        // shows up in the checks of the spawns and the queue.
        w.h.StepUntil([&] { return !p->IsRunning(); }, 5 * envtest::kFps);
        // Put back ahead of the next ASSERT, which leaves the function at once when it fails.
        engine::Time::SetTimeScale(1);
        ASSERT_EQ(p->spawned.size(), 2u);
        EXPECT_EQ(p->spawned[0].first, "spark");
        // At speed 2 the effects are due after 0.25 s and 0.75 s of real time. The tolerance of
        // 0.05 s is three frames of 1/60 s.
        EXPECT_NEAR(p->spawned[0].second, 0.5 / speed, 0.05) << "at speed " << speed;
        EXPECT_NEAR(p->spawned[1].second, 1.5 / speed, 0.05);
        EXPECT_TRUE(p->queue.empty());
    }
}

TEST(FrameEffectPlayerTest, ASecondAnimationStartsOver) {
    EnvWorld w;
    RecordingPlayer* p = MakePlayer();
    // Frame 6 is due 0.2 s after the start.
    p->effects.push_back({"hit", {{6, "fx", "dust", {}}}});
    w.Frames(1);
    p->PlayAnimationEffectByName("cast");
    // Stops short of the first "cast" effect at 0.5 s, so nothing has been spawned when "hit"
    // takes over.
    w.Seconds(0.3f);
    p->PlayAnimationEffectByName("hit");
    ASSERT_EQ(p->queue.size(), 1u);
    // Runs past 1.5 s, the later of the two "cast" times, so any action left over from it would
    // have fired and been counted.
    w.Seconds(1.6f);
    ASSERT_EQ(p->spawned.size(), 1u) << "the first animation's actions are gone";
    EXPECT_EQ(p->spawned[0].first, "dust");
    EXPECT_TRUE(p->IsPlayingAnimation("hit"));
}

TEST(SmallEffectsTest, ParticleBarShowsItsShare) {
    EnvWorld w;
    engine::Object* bar = engine::Object::Create("bar");
    for (int i = 0; i < 10; ++i) engine::Object::Create("p" + std::to_string(i), bar);
    auto* anim = bar->AddComponent<ParticlesAnimation>();
    struct Case {
        float percent;
        int shown;
    };
    // With ten children, 0.99 means 9.9 and must light all ten, so the share is not cut down to 9.
    // The cases run on one bar, so the last one also has to switch off what the one before it lit.
    for (Case k : {Case{0.5f, 5}, Case{0.99f, 10}, Case{0, 0}}) {
        anim->SetPercent(k.percent);
        int on = 0;
        for (size_t i = 0; i < 10; ++i) on += bar->GetChild(i)->activeSelf();
        EXPECT_EQ(on, k.shown) << k.percent;
        if (k.shown > 0) {
            EXPECT_TRUE(bar->GetChild(0)->activeSelf()) << "the first ones";
        }
    }
}

TEST(SmallEffectsTest, GemPopUpShowsTheAmountAndPicksOnlyGems) {
    EnvWorld w;
    auto* gem = EffectSpawner::Instance()->GetEffect<GemEffect>(18);
    ASSERT_NE(gem, nullptr) << "effect 18 is the pop-up";
    // The template carries the amount's text and the icon, drawn in the world over the effect.
    ASSERT_TRUE(gem->textUI) << "the pop-up's text";
    ASSERT_TRUE(gem->unit) << "the pop-up's icon";
    gem->SetPosition({3, -2, 0});
    gem->Init(7, GemEffect::TYPE::GEM);
    EXPECT_EQ(gem->textUI->text(), "+ 7");
    EXPECT_TRUE(gem->textUI->isActiveAndEnabled());
    EXPECT_EQ(gem->unit->sprite(), gem->gemImage);
    EXPECT_EQ(gem->pickSounds, 1);
    // The middle of the text's box is compared with the position (3, -2) given above; bounds left
    // in screen pixels would fail these checks.
    const engine::LocalRect text = gem->textUI->rectTransform()->WorldBounds();
    EXPECT_NEAR(text.x + text.w / 2, 3, 1.0f) << "beside the effect, in world units";
    EXPECT_NEAR(text.y + text.h / 2, -2, 1.0f);
    EXPECT_LT(text.h, 1.0f) << "a line of text, not a screen's worth";
    // The same effect is set up a second time, so the gem's text and icon must be replaced, while
    // the sound count stays at the 1 it reached before.
    gem->Init(30, GemEffect::TYPE::GOLD);
    EXPECT_EQ(gem->textUI->text(), "+ 30");
    EXPECT_EQ(gem->unit->sprite(), gem->goldImage);
    EXPECT_EQ(gem->pickSounds, 1) << "gold plays no sound";
}

TEST(SmallEffectsTest, RandomEffectShowsDifferentChildrenEachCycle) {
    EnvWorld w;
    engine::Object* root = engine::Object::Create("fires");
    for (int i = 0; i < 5; ++i) engine::Object::Create("fire" + std::to_string(i), root);
    auto* fx = root->AddComponent<RandomEffect>();
    fx->_minEffects = 2;
    fx->_maxEffects = 3;
    fx->_delay2Effect = 0.1f;
    fx->_delay2EffectRange = 0;
    fx->_duration = 1;
    fx->_delayShowEffects = 0.5f;
    fx->_delayShowEffectsRange = 0.2f;
    w.Frames(1);
    for (int c = 0; c < 4; ++c) {
        int cycle = fx->cycles;
        // A copy, because the next cycle draws anew.
        auto drawn = fx->lastDrawn;
        ASSERT_TRUE(drawn.size() == 2 || drawn.size() == 3) << drawn.size();
        // A set drops repeats: a draw of 1, 1, 3 would leave two entries against three.
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size()) << "each child once";
        w.Seconds(0.45f);
        int on = 0;
        // Counts all five children, so one that is lit without having been drawn fails the check
        // as well.
        for (size_t i = 0; i < 5; ++i) on += root->GetChild(i)->activeSelf();
        EXPECT_EQ(on, int(drawn.size()));
        // Waits for the counter to move, so that the next pass samples near the start of a new
        // cycle and never the same one twice.
        ASSERT_TRUE(w.h.StepUntil([&] { return fx->cycles > cycle; }, 5 * envtest::kFps));
    }
}

TEST(SmallEffectsTest, TextFadeReachesZeroInItsLifeAndGoesOnFalling) {
    EnvWorld w;
    engine::Object* o = engine::Object::Create("word");
    o->AddComponent<engine::ui::Text>()->SetText("<color=#FF0000FF>hit</color>");
    auto* fade = o->AddComponent<TextFadeOutAnimation>();
    w.Frames(1);
    w.Seconds(1);
    EXPECT_NEAR(fade->_alpha, 0, 0.05f);
    // An alpha falling steadily from 1 to 0 in the first second stands near -0.5 after half a
    // second more; the bound of -0.3 leaves some slack.
    w.Seconds(0.5f);
    EXPECT_LT(fade->_alpha, -0.3f) << "not held at 0";
}

TEST(SmallEffectsTest, SpentParticlesSwitchTheirObjectOff) {
    EnvWorld w;
    engine::Object* loop = engine::Object::Create("looping");
    auto* e1 = loop->AddComponent<engine::ParticleEmitter>();
    engine::ParticleEmitter::Settings s1;
    s1.loop = true;
    e1->SetSettings(s1);
    e1->Play();
    auto* keep = loop->AddComponent<Effect_AutoDestructShuriken>();
    keep->OnlyDeactivate = true;

    engine::Object* once = engine::Object::Create("once");
    auto* e2 = once->AddComponent<engine::ParticleEmitter>();
    engine::ParticleEmitter::Settings s2;
    s2.loop = false;
    // Emission ends at 0.2 s and the last particle lives 0.2 s longer, so the system is spent by
    // about 0.4 s, well within the run below.
    s2.duration = 0.2f;
    s2.lifetime = 0.2f;
    e2->SetSettings(s2);
    e2->Play();
    auto* gone = once->AddComponent<Effect_AutoDestructShuriken>();
    // The object has to outlast its particles, since its active flag is read at the end.
    gone->OnlyDeactivate = true;

    // 3.1 s holds six checks at 0.5 s apart, with 0.1 s to spare for frame rounding.
    w.Seconds(3.1f);
    EXPECT_TRUE(loop->activeSelf());
    EXPECT_GE(keep->checks, 6) << "a looping system is checked every 0.5 s";
    EXPECT_FALSE(once->activeSelf()) << "a spent one switches its object off";
}
