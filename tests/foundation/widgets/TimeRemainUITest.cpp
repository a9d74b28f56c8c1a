// Countdown labels tick once a second of game time and stop after 0; claim buttons show the
// claimable, claimed and not-yet looks.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Redraw.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/TimeRemainUI.h"

namespace {
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::RegisterComponents();
        rt = std::make_unique<engine::Runtime>();
        engine::Object::Create("Invoke")->AddComponent<Invoke::InvokeCallbackUtils>();
        auto* o = engine::Object::Create("Timer");
        timer = o->AddComponent<TimeRemainUI>();
        label = engine::Object::Create("Label", o)->AddComponent<engine::ui::Text>();
        timer->TimeLb = label;
        rt->RunFrames(1);
    }
    void TearDown() override { rt.reset(); }
    // The label after each of `seconds` seconds (one tick each, the first at once).
    std::vector<std::string> Texts(int ticks) {
        std::vector<std::string> out;
        for (int i = 0; i < ticks; ++i) {
            rt->RunFrames(i == 0 ? 2 : 61);
            out.push_back(label->text());
        }
        return out;
    }
    std::unique_ptr<engine::Runtime> rt;
    TimeRemainUI* timer = nullptr;
    engine::ui::Text* label = nullptr;
};
} // namespace

TEST_F(WidgetTest, CountdownShowsEachSecondAndStops) {
    timer->SetTimeRemain(3, TimeRemainFormatType::HHMMSS);
    EXPECT_EQ(Texts(5), std::vector<std::string>({"00:00:03", "00:00:02", "00:00:01", "00:00:00", "00:00:00"}));
    EXPECT_LT(timer->timeRemain, 0);
    label->SetText("kept");
    rt->RunFrames(120);
    EXPECT_EQ(label->text(), "kept") << "stopped one tick after 0";

    timer->SetTimeRemain(0, "Ends in {0}", "Over", TimeRemainFormatType::HHMMSS, "");
    EXPECT_EQ(Texts(2), std::vector<std::string>({"Over", "Over"}));

    timer->SetTimeRemain(100 * 3600, "{0} <color={1}>", "", TimeRemainFormatType::HHMMSS, "#FF0000");
    EXPECT_EQ(Texts(1).front(), "100:00:00 <color=#FF0000>");
    // Twice in one frame: one countdown, the second value.
    timer->SetTimeRemain(50, TimeRemainFormatType::HHMMSS);
    timer->SetTimeRemain(10, TimeRemainFormatType::HHMMSS);
    EXPECT_EQ(Texts(2), std::vector<std::string>({"00:00:10", "00:00:09"}));
    // A sentence that cannot be formatted shows the bare time.
    timer->SetTimeRemain(5, "{2}", "", TimeRemainFormatType::HHMMSS, "");
    EXPECT_EQ(Texts(1).front(), "00:00:05");
}

// Countdowns started apart step together, on the clock's whole seconds, and change the screen
// only then: a label is not set again between two steps.
TEST_F(WidgetTest, CountdownsStepTogetherOnceASecond) {
    auto* o = engine::Object::Create("Second");
    auto* second = o->AddComponent<TimeRemainUI>();
    auto* secondLabel = engine::Object::Create("Label", o)->AddComponent<engine::ui::Text>();
    second->TimeLb = secondLabel;
    timer->SetTimeRemain(100, TimeRemainFormatType::HHMMSS);
    rt->RunFrames(23); // the second starts a third of a second later
    second->SetTimeRemain(50, "Ends in {0}", "", TimeRemainFormatType::DDHHMMSS, "");
    rt->RunFrames(2);
    ASSERT_FALSE(secondLabel->text().empty()) << "shown at once";
    std::vector<int> firstSteps, secondSteps, changedFrames;
    std::string a = label->text(), b = secondLabel->text();
    for (int frame = 0; frame < 60 * 4; ++frame) {
        const uint64_t before = engine::Redraw::generation();
        rt->Step();
        if (engine::Redraw::generation() != before) changedFrames.push_back(frame);
        if (label->text() != a) firstSteps.push_back(frame);
        if (secondLabel->text() != b) secondSteps.push_back(frame);
        a = label->text();
        b = secondLabel->text();
    }
    EXPECT_EQ(firstSteps.size(), 4u);
    EXPECT_EQ(firstSteps, secondSteps) << "both step in the same frames";
    for (size_t i = 1; i < firstSteps.size(); ++i) EXPECT_EQ(firstSteps[i] - firstSteps[i - 1], 60) << "once a second";
    EXPECT_EQ(changedFrames, firstSteps) << "the screen changes only when a countdown steps";
    EXPECT_EQ(label->text(), "00:01:36");
}

TEST_F(WidgetTest, ClaimButtonLooks) {
    auto* o = engine::Object::Create("Claim");
    auto* b = o->AddComponent<StateReceiveButtonUI>();
    auto* button = o->AddComponent<engine::ui::Button>();
    b->btn = button;
    b->img = o->AddComponent<engine::ui::Image>();
    b->nameLb = engine::Object::Create("Name", o)->AddComponent<engine::ui::Text>();
    b->SetData(true, false, "", "", false);
    EXPECT_EQ(b->GetNameLabel(), "Claim");  // "button/btnclaim"
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(b->img->enabled());
    b->SetData(false, true, "", "", false);
    EXPECT_NE(b->GetNameLabel(), "Claim");
    EXPECT_EQ(b->nameLb->color(), b->colorReceived);
    EXPECT_FALSE(b->img->enabled());
    EXPECT_FALSE(button->interactable());
    b->SetData(false, false, "Soon", "", false);
    EXPECT_EQ(b->GetNameLabel(), "Soon");
    EXPECT_EQ(b->nameLb->color(), button->colors().disabledColor);
}

// A button face of its own colour keeps it while the button can be pressed, is greyed while it
// cannot, and gets it back.
TEST_F(WidgetTest, AClaimButtonKeepsItsOwnFaceColour) {
    auto* o = engine::Object::Create("Buy");
    auto* button = o->AddComponent<engine::ui::Button>();
    auto* face = o->AddComponent<engine::ui::Image>();
    const engine::Color green{0.2f, 0.55f, 0.3f, 1};
    face->SetColor(green);
    auto* b = o->AddComponent<StateReceiveButtonUI>();
    b->btn = button;
    b->SetData(true, false, "$1", "$1", true);
    EXPECT_EQ(face->color(), green);
    b->SetData(false, true, "$1", "$1", true);
    EXPECT_EQ(face->color(), button->colors().disabledColor);
    b->SetData(true, false, "$1", "$1", true);
    EXPECT_EQ(face->color(), green);
}
