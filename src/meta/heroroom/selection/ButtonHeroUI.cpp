/*
 * Builds a hero button, paints it from the player's record and routes its taps. The chosen state
 * has no field of its own: it is read from the check mark, which the slot's Select and Deselect
 * switch. A tap on an unlocked hero goes through ToggleSelectHeroButton to the callback or to the
 * slot's Deselect, and any other tap opens the question of GoToHeroScene.
 */
#include "meta/heroroom/selection/ButtonHeroUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "meta/heroroom/selection/ButtonSelectHeroUI.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

ButtonHeroUI* ButtonHeroUI::Create(engine::Object* parent, const std::string& name, engine::Vec2 position) {
    auto* b = ScreenWidgets::Button(parent, name, "", {120, 120}, position, {0.2f, 0.22f, 0.3f, 1});
    engine::Object* o = b->gameObject();
    auto* button = o->AddComponent<ButtonHeroUI>();
    button->img = ScreenWidgets::Image(o, "Img", {104, 104}, {0, 0}, {1, 1, 1, 1});
    button->img->SetRaycastTarget(false);
    button->img->SetPreserveAspect(true);
    button->lbLevel = ScreenWidgets::Label(o, "LbLevel", "", {100, 30}, {0, -45}, 22);
    auto* check = ScreenWidgets::Image(o, "CheckGo", {44, 44}, {36, -36}, {1, 1, 1, 1});
    check->SetSprite(UiSkin::SelectedIcon());
    check->SetPreserveAspect(true);
    check->SetRaycastTarget(false);
    button->checkGo = check->gameObject();
    check->gameObject()->SetActive(false);
    return button;
}

void ButtonHeroUI::SetData(int heroId) {
    id = heroId;
    Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
    if (auto* i = img.Get()) {
        // A hero without a record gets skin 0, the grey tint and an empty level text.
        i->SetSprite(PathUtils::HeroIcon(heroId, hero ? hero->GetSkinSelectedId() : 0));
        const bool unlocked = hero && hero->IsUnlock();
        i->SetColor(unlocked ? engine::Color{1, 1, 1, 1} : engine::Color{0.45f, 0.45f, 0.45f, 1});
    }
    if (auto* t = lbLevel.Get()) t->SetText(hero ? std::to_string(hero->Level) : "");
    if (auto* c = checkGo.Get()) c->SetActive(false);
}

bool ButtonHeroUI::IsChosen() const {
    auto* c = checkGo.Get();
    return c && c->activeSelf();
}

void ButtonHeroUI::ToggleSelectHeroButton() {
    if (!IsChosen()) {
        SelectHeroButton();
        return;
    }
    // The slot does the emptying: its Deselect also turns off this button's mark and clears
    // btnSelected, so both sides change together.
    if (auto* slot = btnSelected.Get()) slot->Deselect();
}

void ButtonHeroUI::SelectHeroButton() {
    if (callback) callback(this);
}

void ButtonHeroUI::OnClickBtn() {
    // The record is read again at each tap, so a hero unlocked since SetData already counts as
    // unlocked here, though its portrait stays grey until the next SetData.
    Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(id);
    if (hero && hero->IsUnlock()) {
        TypeSound = UI_SOUND::CLICK;
        ToggleSelectHeroButton();
    } else {
        TypeSound = UI_SOUND::POPUP_OPEN;
        GoToHeroScene();
    }
    BaseButtonUI::OnClickBtn();
}

void ButtonHeroUI::GoToHeroScene() {
    // The popup's answer arrives later, so the lambda copies the id and does not touch this
    // button.
    const int heroId = id;
    PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_goto_unlock_hero"), [heroId](bool yes) {
        if (!yes) return;
        // The selection closes first (reporting Exit to its opener), then the hero screen opens
        // on this hero.
        if (auto* m = NxSceneManager::Instance())
            m->Close(false, NoParamCallback([heroId] {
                if (auto* m2 = NxSceneManager::Instance()) m2->AddScreen("HeroScene", heroId);
            }));
    });
}
