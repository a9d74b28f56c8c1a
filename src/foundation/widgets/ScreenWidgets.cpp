/*
 * Builds named UI objects in code: each builder creates an object under a parent, sets its
 * rectangle and adds the components it needs. Plain is the common base of the centred boxes, to
 * which Panel, Image, Button and ScrollList add their skin or behaviour. Order matters inside the
 * builders, since the styling and the text fitting work from values set just before them.
 */
#include "foundation/widgets/ScreenWidgets.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiSkin.h"

using namespace engine;

namespace ScreenWidgets {

Object* Canvas(Object* parent, const std::string& name) {
    Object* o = Object::Create(name, parent);
    ui::RectTransform::Of(o);
    o->AddComponent<ui::Canvas>();
    return o;
}

Object* Stretch(Object* parent, const std::string& name) {
    Object* o = Object::Create(name, parent);
    ui::RectTransform::Of(o)->Stretch();
    return o;
}

ui::Image* Blocker(Object* parent, const std::string& name) {
    Object* o = Stretch(parent, name);
    auto* img = o->AddComponent<ui::Image>();
    // Alpha 0 keeps the image unseen; it serves only as a target for pointers.
    img->SetColor({0, 0, 0, 0});
    o->SetActive(false);
    return img;
}

namespace {
Object* Plain(Object* parent, const std::string& name, Vec2 size, Vec2 position, Color color) {
    Object* o = Object::Create(name, parent);
    // Both anchors and the pivot sit at the centre, so `position` is the offset of the box's
    // middle from the middle of its parent.
    ui::RectTransform::Of(o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    o->AddComponent<ui::Image>()->SetColor(color);
    return o;
}
} // namespace

ui::RecyclingListView* ScrollList(Object* parent, const std::string& name, Vec2 size, Vec2 position, Color background) {
    Object* o = Plain(parent, name, size, position, background);
    o->AddComponent<ui::RectMask2D>();
    auto* list = o->AddComponent<ui::RecyclingListView>();
    // Sideways drags are switched off, which leaves a list that scrolls vertically.
    list->scrollRect()->SetHorizontal(false);
    return list;
}

Object* Panel(Object* parent, const std::string& name, Vec2 size, Vec2 position, Color color) {
    Object* o = Plain(parent, name, size, position, color);
    // The skin chooses its look by the image's colour, so the styling must come after Plain has
    // set it.
    UiSkin::StylePanel(o->GetComponent<ui::Image>(), size);
    UiSkin::StyleMark(o->GetComponent<ui::Image>(), size);
    return o;
}

ui::Image* Image(Object* parent, const std::string& name, Vec2 size, Vec2 position, Color color) {
    auto* image = Plain(parent, name, size, position, color)->GetComponent<ui::Image>();
    UiSkin::StyleMark(image, size);
    return image;
}

void FitToBox(ui::Text* text) {
    // The smallest size is 55 percent of the font size in whole numbers, but at least 12: 28 gives
    // 308 / 20 = 15, while 20 gives 11 and is raised to 12.
    if (text) text->SetBestFit(true, std::max(12, text->fontSize() * 11 / 20));
}

ui::Text* Label(Object* parent, const std::string& name, const std::string& text, Vec2 size, Vec2 position, int fontSize) {
    Object* o = Object::Create(name, parent);
    ui::RectTransform::Of(o)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* t = o->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    // FitToBox works from the current font size, so it has to follow SetFontSize; a later change
    // of size would leave the old lower limit in place.
    FitToBox(t);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetRaycastTarget(false);
    return t;
}

ui::Button* Button(Object* parent, const std::string& name, const std::string& label, Vec2 size, Vec2 position, Color color) {
    Object* o = Plain(parent, name, size, position, color);
    UiSkin::StyleButton(o->GetComponent<ui::Image>());
    auto* b = o->AddComponent<ui::Button>();
    b->SetTargetGraphic(o->GetComponent<ui::Image>());
    // Every button answers as the game's buttons do: sound, punch and the double-tap guard.
    o->AddComponent<BaseButtonUI>()->MarkHelperMade();
    // LabelOf finds the text by this child name, so the two must change together.
    Object* l = Object::Create("Label", o);
    ui::RectTransform::Of(l)->Stretch();
    auto* t = l->AddComponent<ui::Text>();
    t->SetText(label);
    t->SetFontSize(26);
    FitToBox(t);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    // The label covers the whole button face, so it must not take the pointer in place of the
    // button's image.
    t->SetRaycastTarget(false);
    return b;
}

ui::Text* LabelOf(Object* o) {
    if (!o) return nullptr;
    Object* l = o->FindChild("Label");
    return l ? l->GetComponent<ui::Text>() : nullptr;
}

Object* PopupPanel(Object* owner, Vec2 size, Vec2 position) {
    Object* panel = Panel(Canvas(owner), "Panel", size, position);
    // The animation goes on the panel and not on the canvas, so only the panel and its children
    // are scaled.
    panel->AddComponent<NxuGUIScaleAnimation>();
    return panel;
}

// A null button drops the call without a word, so the result of a lookup that may fail can be
// passed straight in.
void OnClick(engine::ui::Button* button, std::function<void()> call) {
    if (!button) return;
    // Through the button's BaseButtonUI where it has one, so that a switched-off button does
    // nothing and a click sounds and guards once.
    if (BaseButtonUI* ui = BaseButtonUI::Of(button->gameObject())) ui->AddClick(std::move(call));
    else button->onClick().AddListener(std::move(call));
}

} // namespace ScreenWidgets
