/*
 * Exercises skeleton playback (tracks, queued entries, skins, time scales) and the parsing of
 * animation data. The playback tests share a fixture that puts a sprite renderer and a skeleton on
 * one object and turns each callback into a line of text. A test moves time by hand or by frames,
 * then compares the whole order of callbacks.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
struct Chest {
    // The members initialise in this order: the runtime has to exist before the object, and the
    // object before its components. A step of 1/60 s makes 30 frames half a second.
    Runtime rt{RuntimeOptions{true, 1.0f / 60.0f, std::string(GW_TEST_DIR) + "/fixtures"}};
    Object* o = Object::Create("chest");
    SpriteRenderer* sprite = o->AddComponent<SpriteRenderer>();
    SkeletonAnimation* skel = o->AddComponent<SkeletonAnimation>();
    std::vector<std::string> log;
    Chest() {
        skel->SetSkeletonData("chest");
        // The callbacks capture this, so a Chest must stay where it was built.
        skel->onStart = [this](TrackEntry& e) { log.push_back("start " + e.animationName()); };
        skel->onComplete = [this](TrackEntry& e) { log.push_back("complete " + e.animationName()); };
        skel->onEnd = [this](TrackEntry& e) { log.push_back("end " + e.animationName()); };
        skel->onEvent = [this](TrackEntry&, const SkeletonEvent& ev) { log.push_back("event " + ev.name); };
    }
};
using Lines = std::vector<std::string>;
} // namespace

TEST(Skeleton, LoopingTrackCompletesEveryLoopAndFiresEvents) {
    Chest c;
    ASSERT_NE(c.skel->skeletonData(), nullptr);
    ASSERT_TRUE(c.skel->SetAnimation(0, "idle", true));
    c.skel->Advance(2.25f);
    EXPECT_EQ(c.log, (Lines{"start idle", "event shine", "complete idle", "event shine", "complete idle"}));
    EXPECT_EQ(c.sprite->sprite(), "chest/default/idle_0");
}

TEST(Skeleton, QueueAfterANonLoopingEntryAndClear) {
    Chest c;
    auto open = c.skel->SetAnimation(0, "open", false);
    ASSERT_TRUE(open);
    int own = 0;
    open->onComplete = [&](TrackEntry&) { ++own; };
    // With a delay of 0, idle waits for open to complete: at 0.5 s open still plays, at 0.7 s it
    // has passed its 0.6 s.
    c.skel->AddAnimation(0, "idle", true, 0);
    c.skel->Advance(0.5f);
    EXPECT_EQ(c.skel->GetCurrent(0)->animationName(), "open");
    c.skel->Advance(0.2f);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(c.skel->GetCurrent(0)->animationName(), "idle");
    c.skel->ClearTrack(0);
    EXPECT_EQ(c.skel->GetCurrent(0), nullptr);
    EXPECT_EQ(c.log, (Lines{"start open", "event burst", "complete open", "end open", "start idle", "end idle"}));
}

TEST(Skeleton, SetAnimationReplacesAndSkinsAndTimeScale) {
    Chest c;
    c.skel->SetAnimation(0, "idle", true);
    c.skel->AddAnimation(0, "open", false, 0);
    c.skel->SetAnimation(0, "open", false); // drops the queue, ends idle
    EXPECT_EQ(c.log, (Lines{"start idle", "end idle", "start open"}));
    EXPECT_TRUE(c.skel->SetSkin("gold"));
    // The name joins data, skin and frame, and it changes at once, with no Advance in between.
    EXPECT_EQ(c.sprite->sprite(), "chest/gold/open_0");
    EXPECT_FALSE(c.skel->SetSkin("silver"));
    EXPECT_EQ(c.skel->skin(), "gold");
    EXPECT_EQ(c.skel->SetAnimation(1, "dance", true), nullptr);

    c.log.clear();
    c.skel->timeScale = 0.5f;
    Time::SetTimeScale(2); // scaled time: 2 x 0.5 = real speed
    c.rt.RunFrames(30);    // 0.5 s
    EXPECT_EQ(c.log, (Lines{"event burst"}));
    c.skel->unscaledTime = true;
    c.rt.RunFrames(24); // 0.4 s unscaled at 0.5: 0.2 more -> 0.7 > 0.6
    EXPECT_EQ(c.log, (Lines{"event burst", "complete open"}));
    // With nothing queued behind it, a finished non-looping entry stays current, which is why no
    // end line was logged.
    EXPECT_TRUE(c.skel->GetCurrent(0)->IsComplete());
}

TEST(Skeleton, BadDataIsRefusedWithALine) {
    ConsoleCapture cap;
    EXPECT_EQ(SkeletonData::FromText("[]", "x"), nullptr);
    auto d = SkeletonData::FromText(R"({"animations": [{"name": "a", "duration": 0}, {"name": "b"}]})", "y");
    ASSERT_NE(d, nullptr);
    // A duration of 0 drops its animation, while a missing duration does not.
    EXPECT_EQ(d->animations.size(), 1u);
    EXPECT_EQ(d->skins, (std::vector<std::string>{"default"}));
    EXPECT_GE(cap.Count("[Skeleton]"), 2);
    // Members of the wrong type skip their animation; the others load.
    auto typed = SkeletonData::FromText(
        R"({"animations": [7, {"name": 3}, {"name": "c", "events": [{"name": "hit", "time": "soon"}]}, {"name": "d"}]})",
        "z");
    ASSERT_NE(typed, nullptr);
    // One bad event time costs c the whole animation, not only that event.
    ASSERT_EQ(typed->animations.size(), 1u);
    EXPECT_EQ(typed->animations[0].name, "d");
}
