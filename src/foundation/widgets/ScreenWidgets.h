#pragma once
// Small builders for screens made in code from engine widgets. Every widget gets a name, so a
// test can find it by path ("NotifyPopupScene/Canvas/Panel/BtnOk") and press it.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/widgets/UiForward.h"

namespace ScreenWidgets {
// A screen canvas under `parent` named "Canvas", stretched over the screen.
engine::Object* Canvas(engine::Object* parent, const std::string& name = "Canvas");
// A full-stretch child object (no graphic).
engine::Object* Stretch(engine::Object* parent, const std::string& name);
// A clear image stretched over `parent`, hidden until shown: while shown it takes every pointer
// meant for what lies under it.
engine::ui::Image* Blocker(engine::Object* parent, const std::string& name);
// A centred panel of the given size with a background image, in the skin (UiSkin.h): the plain
// panel colour draws the painted, opaque panel; other opaque colours get a thin frame.
engine::Object* Panel(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position = {0, 0},
                      engine::Color color = {0.12f, 0.14f, 0.2f, 0.96f});
// A plain image: a picture or a colour box (a small green or red box is a mark and shows the
// skin's tick or badge, UiSkin::StyleMark).
engine::ui::Image* Image(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                         engine::Color color);
engine::ui::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, engine::Vec2 size,
                        engine::Vec2 position, int fontSize = 28);
// A text drawn smaller where its words (a longer language's) do not fit its box.
void FitToBox(engine::ui::Text* text);
// A button with an image and a child text "Label", in the skin's button face. It carries a
// BaseButtonUI (click sound, punch, double-tap guard); a BaseButtonUI of a kind of its own added
// afterwards takes that one's place.
engine::ui::Button* Button(engine::Object* parent, const std::string& name, const std::string& label, engine::Vec2 size,
                           engine::Vec2 position, engine::Color color = {0.2f, 0.45f, 0.8f, 1});
// A vertical recycling list, centred at position and clipped to its size, on a plain background
// that also catches the drags that scroll it.
engine::ui::RecyclingListView* ScrollList(engine::Object* parent, const std::string& name, engine::Vec2 size,
                                          engine::Vec2 position, engine::Color background);
// A popup's frame: a canvas under `owner` and on it a panel "Panel" of `size` that scales in when
// the popup shows. Returns the panel.
engine::Object* PopupPanel(engine::Object* owner, engine::Vec2 size, engine::Vec2 position = {0, 0});
// The text of a widget's child "Label", or null.
engine::ui::Text* LabelOf(engine::Object* o);
// Runs `call` on each click of `button` (through its BaseButtonUI where it has one).
void OnClick(engine::ui::Button* button, std::function<void()> call);
// Calls `method` of `target` on each click of `button`, for as long as the target lives.
template <class T, class R, class C>
void OnClick(engine::ui::Button* button, T* target, R (C::*method)()) {
    engine::Ref<T> ref(target);
    OnClick(button, [ref, method] {
        if (T* t = ref.Get()) (t->*method)();
    });
}
} // namespace ScreenWidgets
