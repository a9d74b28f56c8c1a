/*
 * Follows an input field through typing without focus, focus by click, filtered typing, Backspace,
 * Return and a click elsewhere. Simulated text and keys take effect at the next Step, while clicks
 * change the focus at once.
 */
#include <SDL.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"

using namespace engine;
using namespace engine::ui;

TEST_F(UiTest, InputFieldTakesTypedTextWhileFocused) {
    auto* o = Box("TowerId", root, {0, 0}, {300, 60});
    auto* field = o->AddComponent<InputField>();
    auto* textObj = Object::Create("Text", o);
    RectTransform::Of(textObj)->Stretch();
    auto* text = textObj->AddComponent<Text>();
    auto* phObj = Object::Create("Placeholder", o);
    RectTransform::Of(phObj)->Stretch();
    auto* ph = phObj->AddComponent<Text>();
    field->SetTextComponent(text);
    field->SetPlaceholder(ph);
    field->SetContentType(ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    std::string ended;
    field->onEndEdit().AddListener([&](const std::string& s) { ended = s; });

    // Typing before the field has focus goes nowhere.
    Input::SimulateText("12");
    rt->Step();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(ph->enabled());

    EXPECT_TRUE(events->ClickObject(o));
    EXPECT_TRUE(field->isFocused());
    // The minus, 1, 2 and 3 are kept, while the letter and the point are dropped. That fills the
    // limit of four, so 4 and 5 are refused.
    Input::SimulateText("-1a2.345");
    rt->Step();
    EXPECT_EQ(field->text(), "-123"); // digits only, a leading minus, four characters at most
    EXPECT_EQ(text->text(), "-123");
    EXPECT_FALSE(ph->enabled());
    Input::SimulateKeyDown(SDLK_BACKSPACE);
    rt->Step();
    EXPECT_EQ(field->text(), "-12");
    Input::SimulateKeyUp(SDLK_BACKSPACE);
    Input::SimulateKeyDown(SDLK_RETURN);
    // Return ends the edit, which drops the focus and hands the final text to the listener.
    rt->Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "-12");

    // Rich-text tags typed by the player are shown as typed, not interpreted.
    field->SetContentType(ContentType::Standard);
    field->SetCharacterLimit(0);
    field->SetText("<b>x</b>");
    EXPECT_FALSE(text->supportRichText());
    // Tapping elsewhere ends an edit.
    EXPECT_TRUE(events->ClickObject(o));
    EXPECT_TRUE(field->isFocused());
    // The box is 300x60 around the screen centre, so this point near a corner misses it.
    events->Click({10, 10});
    EXPECT_FALSE(field->isFocused());
}
