/*
 * Common base of the UI tests: each one starts with a fresh runtime, cleared input and a fixed
 * screen size, and gets plain pointers to the event system, the root and the canvas, for use
 * between SetUp and TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// A headless runtime with a 1280x720 screen, an event system and one overlay canvas.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        // Made before the first Object::Create, so that the objects have a runtime to live in.
        rt = std::make_unique<engine::Runtime>();
        auto* es = engine::Object::Create("EventSystem");
        events = es->AddComponent<engine::ui::EventSystem>();
        root = engine::Object::Create("Screen");
        canvas = root->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        rt.reset();
        // Input state is static, so it is cleared again to keep a test's pointer or keys from
        // reaching the next one.
        engine::Input::Reset();
    }

    // A child with a rect and an image (so it takes the pointer).
    engine::Object* Box(const std::string& name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size) {
        auto* o = engine::Object::Create(name, parent);
        auto* r = engine::ui::RectTransform::Of(o);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(pos);
        o->AddComponent<engine::ui::Image>();
        return o;
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::ui::EventSystem* events = nullptr;
    engine::Object* root = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};
