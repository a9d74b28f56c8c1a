/*
 * Builds the loading overlay's card with its hourglass and text once, then switches that card on
 * or off from isShowImage whenever the overlay is enabled.
 */
#include "foundation/scenes/LoadingScene.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"

void LoadingScene::Awake() {
    NxController::Awake();
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    // A framed card with the hourglass beside the word.
    engine::Object* image = ScreenWidgets::Panel(canvas, "Image", {300, 96}, {0, 0}, UiSkin::kPanel);
    image->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    auto* glass = ScreenWidgets::Image(image, "Hourglass", {56, 56}, {-100, 0}, {1, 1, 1, 1});
    glass->SetSprite(HOURGLASS);
    glass->SetPreserveAspect(true);
    glass->SetRaycastTarget(false);
    ScreenWidgets::Label(image, "Text", LocalizeUtils::GetText("common/loading"), {200, 80}, {30, 0}, 28);
    img = image;
}

void LoadingScene::OnEnable() {
    SetCanProcessBackKey(true);
    // isShowImage is read here, so it has to be set before the overlay is activated, as
    // ShowLoading does; a later change waits for the next enable.
    if (engine::Object* o = img.Get()) o->SetActive(isShowImage);
}

void LoadingScene::Build(engine::Object* root) { root->AddComponent<LoadingScene>(); }
