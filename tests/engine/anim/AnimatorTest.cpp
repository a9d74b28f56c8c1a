/*
 * Drives the animator and the legacy clip player frame by frame at a fixed step and checks the
 * state, the sprite and the events that come out. Most tests build a Unit, set parameters, run
 * frames and then read the current state or the list of calls that its receiver records. Parameter
 * changes take effect when a frame runs, while Play switches the state at once, so the order of
 * these calls and the exact frame counts matter. The remaining tests cover swapped, missing and
 * broken controllers, and a controller with more transitions than the animator holds in itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
// The frame numbers expected below follow from this step: 0.25 s is 15 frames and a 0.5 s clip is
// 30. Changing it means working them out again.
constexpr float kDt = 1.0f / 60.0f;

// Members are built in the order they are declared, so the runtime must stay first: the object and
// its components are created while it exists.
struct Unit {
    Runtime rt{RuntimeOptions{true, kDt, std::string(GW_TEST_DIR) + "/fixtures"}};
    Object* o = Object::Create("archer");
    SpriteRenderer* sprite = o->AddComponent<SpriteRenderer>();
    Animator* anim = o->AddComponent<Animator>();
    std::vector<std::string> calls;
    Unit() {
        anim->SetController("unit");
        // The pointer is filled in after AddComponent returns, so Awake just registers the
        // handlers, and they read it later when a message arrives.
        struct Receiver : Component {
            std::vector<std::string>* calls = nullptr;
            void Awake() override {
                OnMessage("Shoot", [this](const std::any& a) {
                    // The cast throws if the payload is not an AnimationEvent, so a changed
                    // message type shows up as a failure.
                    auto& e = std::any_cast<const AnimationEvent&>(a);
                    calls->push_back("Shoot " + std::to_string(e.intParameter) + " " + e.stringParameter + " @" +
                                     std::to_string(Time::frameCount()));
                });
                OnMessage("Tick", [this] { calls->push_back("Tick"); });
            }
        };
        o->AddComponent<Receiver>()->calls = &calls;
    }
    std::string State() const { return anim->currentStateName(); }
    bool Tag(const char* t) const { return anim->GetCurrentAnimatorStateInfo(0).IsTag(t); }
};
} // namespace

TEST(Animator, TransitionsByTriggerBoolFloatIntAndAnyState) {
    Unit u;
    ASSERT_NE(u.anim->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(u.State(), "idle");
    EXPECT_TRUE(u.Tag("idle"));

    struct Step { std::function<void(Animator&)> act; int frames; const char* state; };
    // Each step starts from the state the last one left. Play("idle") runs 0 frames because pos 3
    // and left still hold and would lead to "special" again; the next step sets pos to 0 before it
    // triggers the attack. The attack takes 1 frame to start and 29 more keep it inside its
    // 30-frame clip.
    std::vector<Step> steps{
        {[](Animator& a) { a.SetFloat("move_speed", 2); }, 1, "move"},
        {[](Animator& a) { a.SetFloat("move_speed", 0); }, 1, "idle"},
        {[](Animator& a) { a.SetInteger("pos", 3); }, 2, "idle"}, // one condition of two
        {[](Animator& a) { a.SetBool("left", true); }, 1, "special"},
        {[](Animator& a) { a.Play("idle"); }, 0, "idle"},
        {[](Animator& a) { a.SetInteger("pos", 0); a.SetTrigger("attack"); }, 1, "attack"},
        {[](Animator&) {}, 29, "attack"},  // 0.5 s clip
        {[](Animator&) {}, 2, "idle"},     // back by exit time
        {[](Animator& a) { a.SetTrigger("die"); }, 1, "die"},
        {[](Animator& a) { a.SetTrigger("die"); }, 3, "die"}, // any-state does not re-enter itself
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(*u.anim);
        u.rt.RunFrames(steps[i].frames);
        EXPECT_EQ(u.State(), steps[i].state) << "step " << i;
    }
    EXPECT_TRUE(u.Tag("die"));
    EXPECT_GE(u.anim->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST(Animator, TriggerIsConsumedOnlyByATransitionAndCanBeReset) {
    Unit u;
    u.anim->Play("move");
    u.anim->SetFloat("move_speed", 1);
    u.anim->SetTrigger("attack"); // move has no attack transition: the trigger waits
    u.rt.RunFrames(5);
    EXPECT_EQ(u.State(), "move");
    u.anim->SetFloat("move_speed", 0);
    u.rt.RunFrames(1);
    EXPECT_EQ(u.State(), "idle");
    // Going from move to idle used up the previous frame. One transition is taken per frame, so
    // the waiting trigger needs this second one.
    u.rt.RunFrames(1);
    EXPECT_EQ(u.State(), "attack"); // the waiting trigger fires now
    u.anim->Play("idle");
    u.anim->SetTrigger("attack");
    u.anim->ResetTrigger("attack");
    u.rt.RunFrames(3);
    EXPECT_EQ(u.State(), "idle");
}

TEST(Animator, EventsCallByNameOnScaledAndUnscaledTime) {
    // At normal speed the shot falls 15 frames after frame 1, at 16. Half time scale doubles that
    // to 30, giving 31, unless the mode is unscaled. At attack speed 2 it is 7.5 frames, so the
    // eighth frame reaches it, giving 9.
    struct Case { AnimatorUpdateMode mode; float timeScale; float attackSpeed; int expectFrame; };
    // The shot is 0.25 s into the clip; the trigger is taken at the end of frame 1.
    for (const Case& c : {Case{AnimatorUpdateMode::Normal, 1, 1, 16}, Case{AnimatorUpdateMode::Normal, 0.5f, 1, 31},
                          Case{AnimatorUpdateMode::UnscaledTime, 0.5f, 1, 16},
                          Case{AnimatorUpdateMode::Normal, 1, 2, 9}}) {
        Unit u;
        u.anim->SetUpdateMode(c.mode);
        Time::SetTimeScale(c.timeScale);
        u.anim->SetFloat("attack_speed", c.attackSpeed);
        u.anim->SetTrigger("attack");
        u.rt.RunFrames(60);
        std::vector<std::string> shots;
        // The search at position 0 is a prefix test; it leaves out the Tick calls that the idle
        // loop adds to the same list.
        for (auto& s : u.calls)
            if (s.rfind("Shoot", 0) == 0) shots.push_back(s);
        ASSERT_EQ(shots.size(), 1u) << "scale " << c.timeScale;
        EXPECT_EQ(shots[0], "Shoot 7 arrow @" + std::to_string(c.expectFrame))
            << "mode " << static_cast<int>(c.mode) << " scale " << c.timeScale << " speed " << c.attackSpeed;
    }
}

TEST(Animator, SpeedParameterChangedWhileItsStatePlaysOrAfterAStartOver) {
    auto shotFrames = [](const Unit& u) {
        std::vector<std::string> shots;
        for (auto& s : u.calls)
            if (s.rfind("Shoot", 0) == 0) shots.push_back(s.substr(s.find('@') + 1));
        return shots;
    };
    {
        // Five frames at speed 1 (5/60 s of the clip), then 3/60 s a frame: the shot at 0.25 s
        // comes at frame 10, not at frame 16 as at the speed the state began with.
        Unit u;
        u.anim->SetTrigger("attack");
        // One frame takes the trigger and five play the clip. At speed 3 the remaining 10/60 s
        // needs 3.33 frames, so the fourth one reaches the shot: 6 + 4 = 10.
        u.rt.RunFrames(6);
        ASSERT_EQ(u.State(), "attack");
        u.anim->SetFloat("attack_speed", 3);
        u.rt.RunFrames(20);
        EXPECT_EQ(shotFrames(u), std::vector<std::string>{"10"});
    }
    {
        // A start over (switched off and on) brings the default speed back with the values.
        Unit u;
        u.anim->SetFloat("attack_speed", 3);
        u.anim->SetTrigger("attack");
        u.rt.RunFrames(3);
        ASSERT_EQ(u.State(), "attack");
        // If speed 3 survived the restart, the shot would come 5 frames after frame 4, at 9
        // instead of 19.
        u.o->SetActive(false);
        u.o->SetActive(true);
        u.calls.clear();
        u.anim->SetTrigger("attack");
        u.rt.RunFrames(30);
        EXPECT_EQ(shotFrames(u), std::vector<std::string>{"19"}); // taken at frame 4, 15 frames on
    }
}

TEST(Animator, LoopingEventsOncePerLoopAndSpriteFrames) {
    Unit u;
    u.rt.RunFrames(160); // 2.67 s of a 1 s loop with an event at 0
    int ticks = 0;
    for (auto& s : u.calls) ticks += s == "Tick";
    // The event at 0 fires as each loop begins: at 0 s, 1 s and 2 s.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(u.sprite->sprite(), "units/test/idle_1"); // 0.67 s into the third loop
    // Now 190 frames have run, or 3.17 s, which is early in the fourth loop, so the first sprite
    // is back.
    u.rt.RunFrames(30);
    EXPECT_EQ(u.sprite->sprite(), "units/test/idle_0");
}

TEST(Animator, SwapControllerDisableAndBadData) {
    Unit u;
    u.anim->SetTrigger("die");
    u.rt.RunFrames(2);
    EXPECT_EQ(u.State(), "die");
    u.o->SetActive(false);
    u.o->SetActive(true);
    EXPECT_EQ(u.State(), "idle"); // starts over like a pooled object
    EXPECT_EQ(u.anim->GetFloat("attack_speed"), 1.0f);

    auto other = AnimatorController::FromText(R"({"states": [{"name": "fly", "tag": "move", "length": 2}]})", "bird");
    ASSERT_NE(other, nullptr);
    // State and parameter names are hashed by the same function, so a hash alone doesn't tell
    // which one it stands for; HasParameter has to look among the parameters only.
    const int speedHash = Animator::StringToHash("attack_speed"), flyHash = Animator::StringToHash("fly");
    EXPECT_TRUE(u.anim->HasParameter(speedHash));
    EXPECT_TRUE(u.anim->HasParameter(speedHash)) << "asked again";
    EXPECT_FALSE(u.anim->HasParameter(flyHash)) << "a state is no parameter";
    u.anim->SetController(other);
    EXPECT_FALSE(u.anim->HasParameter(speedHash)) << "the new controller's answer, not the kept one";
    // The text names no default state, and its single state becomes the current one without a
    // frame being run.
    EXPECT_EQ(u.State(), "fly");
    EXPECT_FLOAT_EQ(u.anim->GetClipLength("fly"), 2.0f);

    ConsoleCapture cap;
    u.anim->SetTrigger("attack"); // not in this controller: a warning, nothing else
    u.anim->SetTrigger("attack");
    // Two calls with the same unknown name give one warning, so a trigger set every frame doesn't
    // flood the console.
    EXPECT_EQ(cap.Count("[Animator]"), 1);
    EXPECT_EQ(AnimatorController::Load("missing"), nullptr);
    EXPECT_EQ(AnimatorController::FromText("{", "broken"), nullptr);
    // Faulty parts are dropped or replaced while the rest loads: the unknown type "color" removes
    // the parameter, and length -1 becomes 1. Neither transition is kept; one names no existing
    // state and the other leads back to its own state with no condition.
    auto partial = AnimatorController::FromText(
        R"({"parameters": [{"name": "x", "type": "color"}], "states": [{"name": "a", "length": -1,
            "transitions": [{"to": "nowhere"}, {"to": "a"}]}]})", "partial");
    ASSERT_NE(partial, nullptr);
    EXPECT_TRUE(partial->parameters.empty());
    EXPECT_EQ(partial->states[0].length, 1.0f);
    EXPECT_TRUE(partial->states[0].transitions.empty());
    // The typed null picks the overload that takes a controller, not a name. With no controller,
    // triggers and frames must still be harmless and the state name is empty.
    u.anim->SetController(std::shared_ptr<const AnimatorController>());
    EXPECT_FALSE(u.anim->HasParameter(speedHash));
    u.anim->SetTrigger("idle");
    u.rt.RunFrames(2);
    EXPECT_EQ(u.State(), "");
}

TEST(Animator, ReceiverThatReplaysTheStateDuringAnEvent) {
    Unit u;
    struct Replayer : Component {
        void Awake() override {
            // Play is called from inside the event, while the animator is still handling the
            // attack clip. The new state must hold afterwards, so the update may not go on with
            // the old state once the message returns.
            OnMessage("Shoot", [this] { object().GetComponent<Animator>()->Play("special"); });
        }
    };
    u.o->AddComponent<Replayer>();
    u.anim->SetTrigger("attack");
    // The shot comes at frame 16, which leaves four frames to show that "special" stays.
    u.rt.RunFrames(20);
    EXPECT_EQ(u.State(), "special");
}

TEST(LegacyAnimation, PlayOnceSampleAndStop) {
    Runtime rt{RuntimeOptions{true, kDt, std::string(GW_TEST_DIR) + "/fixtures"}};
    Object* o = Object::Create("fx");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* a = o->AddComponent<LegacyAnimation>();
    a->SetClips("unit");
    int shots = 0;
    struct R : Component {
        int* n;
        void Awake() override { OnMessage("Shoot", [this] { ++*n; }); }
    };
    o->AddComponent<R>()->n = &shots;
    EXPECT_FALSE(a->Play("nope"));
    ASSERT_TRUE(a->Play("attack"));
    EXPECT_TRUE(a->IsPlaying("attack"));
    // The attack clip lasts 30 frames, so 40 run past its end: it stops by itself, fires its event
    // once, and its normalized time stays at 1.
    rt.RunFrames(40);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(shots, 1);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);
    a->SetNormalizedTime(0.75f, "idle");
    // Sample applies the pose at the set time without starting playback. At 0.75 of the idle clip
    // that is the second sprite.
    a->Sample();
    EXPECT_EQ(sprite->sprite(), "units/test/idle_1");
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FLOAT_EQ(a->ClipLength("move"), 0.8f);
}

TEST(Animator, ManyTransitionsEachTakenWhenItsConditionHolds) {
    // 70 any-state transitions, one per value of "pick": the kept condition results run past
    // the 64 held in the animator itself.
    nlohmann::json j;
    // The default -1 matches none of the 70 conditions, so the animator stays in "rest" until a
    // test value is set.
    j["parameters"] = nlohmann::json::array({{{"name", "pick"}, {"type", "int"}, {"default", -1}}});
    j["defaultState"] = "rest";
    j["states"] = nlohmann::json::array({{{"name", "rest"}, {"tag", "rest"}, {"length", 1.0}, {"loop", true}}});
    for (int i = 0; i < 70; ++i) {
        std::string name = "s" + std::to_string(i);
        j["states"].push_back({{"name", name}, {"tag", "t" + std::to_string(i)}, {"length", 1.0}, {"loop", true}});
        // The "anyState" key doesn't exist on the first round; push_back turns the new null value
        // into an array.
        j["anyState"].push_back(
            {{"to", name}, {"conditions", nlohmann::json::array({{{"param", "pick"}, {"mode", "equals"}, {"threshold", i}}})}});
    }
    auto ctrl = AnimatorController::FromJson(j, "many");
    ASSERT_NE(ctrl, nullptr);
    Runtime rt{RuntimeOptions{true, kDt, std::string(GW_TEST_DIR) + "/fixtures"}};
    Animator* anim = Object::Create("crowd")->AddComponent<Animator>();
    anim->SetController(ctrl);
    struct Case { int pick; const char* state; };
    // Values 63 and 64 lie on the two sides of the 64 kept results, and 3 after 69 shows that the
    // low ones are still read. Value 70 has no transition, so the state stays "s3".
    for (const Case& c : {Case{-1, "rest"}, Case{0, "s0"}, Case{63, "s63"}, Case{64, "s64"}, Case{69, "s69"},
                          Case{3, "s3"}, Case{70, "s3"}}) {
        anim->SetInteger("pick", c.pick);
        rt.RunFrames(2);
        EXPECT_EQ(anim->currentStateName(), c.state) << "pick " << c.pick;
        // The quick tag getter must agree with the full state info after each change, or a kept
        // hash would belong to an earlier state.
        EXPECT_EQ(anim->currentTagHash(), anim->GetCurrentAnimatorStateInfo().tagHash) << "pick " << c.pick;
    }
}
