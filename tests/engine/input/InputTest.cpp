/*
 * Feeds simulated and SDL events to the static Input and reads back what it reports. Events take
 * effect at the next Runtime step, so the tests feed, step and then query. Edges such as a press
 * or a release last one frame, while held state stays until its end arrives. As Input is shared by
 * the whole process, the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected window positions are worked out from this size.
        Screen::SetSize(1280, 720);
        Input::Reset();
        rt = std::make_unique<Runtime>();
    }
    void TearDown() override { Input::Reset(); }
    std::unique_ptr<Runtime> rt;
};

TEST_F(InputTest, PressHoldReleaseLastOneFrameEach) {
    Input::SimulateMouseDown({100, 200});
    EXPECT_FALSE(Input::GetMouseButton()); // not before the next frame
    rt->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
    rt->Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    Input::SimulateMouseMove({110, 205});
    rt->Step();
    // The delta is taken between frames: (110, 205) less (100, 200).
    EXPECT_EQ(Input::mousePositionDelta(), (Vec2{10, 5}));
    Input::SimulateMouseUp({110, 205});
    rt->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    rt->Step();
    EXPECT_FALSE(Input::GetMouseButtonUp());
    // A press and release within one frame shows both edges in that frame.
    Input::SimulateMouseDown({1, 1});
    Input::SimulateMouseUp({1, 1});
    rt->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    // A release without a press is no release.
    Input::SimulateMouseUp({1, 1});
    rt->Step();
    EXPECT_FALSE(Input::GetMouseButtonUp());
}

TEST_F(InputTest, TouchesAndPinch) {
    Input::SimulateTouch(1, TouchPhase::Began, {500, 300});
    Input::SimulateTouch(2, TouchPhase::Began, {700, 300});
    rt->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // In the frame the fingers land there is no earlier distance to compare with.
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 0);
    Input::SimulateTouch(1, TouchPhase::Moved, {450, 300});
    Input::SimulateTouch(2, TouchPhase::Moved, {750, 300});
    rt->Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{-50, 0}));
    // The distance between the fingers grew from 200 to 300.
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 100); // fingers apart
    // With no new event for a finger, the next step turns its phase to Stationary.
    rt->Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::SimulateTouch(2, TouchPhase::Ended, {750, 300});
    rt->Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // A lifted finger stays listed for the frame that reports Ended and is dropped by the step
    // after it.
    rt->Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0); // out of range gives a default touch
    // The mouse wheel zooms on a desktop.
    Input::SimulateScroll({0, 1});
    rt->Step();
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 40);
}

TEST_F(InputTest, KeysAndBackKey) {
    Input::SimulateKeyDown(SDLK_ESCAPE);
    rt->Step();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
    rt->Step();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(SDLK_ESCAPE));
    Input::SimulateKeyUp(SDLK_ESCAPE);
    // Typed text comes on its own path, without key events for "a" and "b".
    Input::SimulateText("ab");
    rt->Step();
    EXPECT_TRUE(Input::GetKeyUp(SDLK_ESCAPE));
    EXPECT_EQ(Input::inputString(), "ab");
}

TEST_F(InputTest, WindowEventsAreTranslated) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20; // SDL counts from the top
    Input::HandleEvent(e);
    // SDL_Event is a union, so it is cleared before another kind of event is filled in.
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Input::HandleEvent(e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    Input::HandleEvent(e);
    rt->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    // Input counts y from the bottom: 720 - 20 = 700.
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 700}));
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL gives finger positions as fractions of the window: 0.5 * 1280 = 640 and (1 - 0.25) * 720
    // = 540.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{640, 540}));
    EXPECT_TRUE(Input::backKeyDown());
}
