#include "foundation/scenes/LoadingScene.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"

void LoadingScene::Awake() {
    NxController::Awake();
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    engine::Object* image = ScreenWidgets::Panel(canvas, "Image", {260, 80}, {0, 0}, {0, 0, 0, 0.6f});
    image->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    ScreenWidgets::Label(image, "Text", LocalizeUtils::GetText("common/loading"), {260, 80}, {0, 0}, 28);
    img = image;
}

void LoadingScene::OnEnable() {
    SetCanProcessBackKey(true);
    if (engine::Object* o = img.Get()) o->SetActive(isShowImage);
}

void LoadingScene::Build(engine::Object* root) { root->AddComponent<LoadingScene>(); }
