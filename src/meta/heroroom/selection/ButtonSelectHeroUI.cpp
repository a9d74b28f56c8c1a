/*
 * Links a slot and a hero button in both directions: btnHero points to the button and the button's
 * btnSelected points back. Select sets both ends and Deselect clears both, along with the marks
 * that show them. Either side can thus undo the choice, the slot by its own tap and the button by
 * calling Deselect.
 */
#include "meta/heroroom/selection/ButtonSelectHeroUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/selection/ButtonHeroUI.h"

ButtonSelectHeroUI* ButtonSelectHeroUI::Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                               engine::Object* border) {
    auto* b = ScreenWidgets::Button(parent, name, "", {116, 116}, position, {0.16f, 0.18f, 0.24f, 1});
    engine::Object* o = b->gameObject();
    auto* slot = o->AddComponent<ButtonSelectHeroUI>();
    slot->img = ScreenWidgets::Image(o, "Img", {104, 104}, {0, 0}, {1, 1, 1, 1});
    slot->img->SetRaycastTarget(false);
    slot->img->SetPreserveAspect(true);
    slot->lbLevel = ScreenWidgets::Label(o, "LbLevel", "", {100, 30}, {0, -44}, 22);
    slot->border = border;
    o->SetActive(false);
    if (border) border->SetActive(false);
    return slot;
}

bool ButtonSelectHeroUI::Filled() const { return gameObject()->activeSelf(); }

int ButtonSelectHeroUI::HeroId() const {
    auto* hero = btnHero.Get();
    return Filled() && hero ? hero->id : -1;
}

// Expects an empty slot, since an earlier btnHero is overwritten without being unlinked.
void ButtonSelectHeroUI::Select(ButtonHeroUI* btn) {
    if (!btn) return;
    btnHero = btn;
    if (auto* i = img.Get()) {
        // Portrait and level are copied from the button's widgets, so the button needs its SetData
        // first, and later changes to it do not reach the slot.
        auto* from = btn->img.Get();
        i->SetSprite(from ? from->sprite() : std::string());
    }
    if (auto* t = lbLevel.Get()) {
        auto* from = btn->lbLevel.Get();
        t->SetText(from ? from->text() : std::string());
    }
    gameObject()->SetActive(true);
    if (auto* c = btn->checkGo.Get()) c->SetActive(true);
    if (auto* b = border.Get()) b->SetActive(true);
    btn->btnSelected = this;
}

void ButtonSelectHeroUI::Deselect() {
    // The button's end is cleared while btnHero still points to it. On an empty slot this step
    // finds nothing.
    if (auto* hero = btnHero.Get()) {
        if (auto* c = hero->checkGo.Get()) c->SetActive(false);
        hero->btnSelected = nullptr;
    }
    btnHero = nullptr;
    gameObject()->SetActive(false);
    if (auto* b = border.Get()) b->SetActive(false);
}

void ButtonSelectHeroUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    Deselect();
}
