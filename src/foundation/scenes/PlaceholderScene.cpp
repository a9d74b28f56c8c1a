/*
 * Builds a panel that shows the scene's own name, a localised line and a close button, then picks
 * the way out when the button is clicked. Awake makes the widgets and binds the button;
 * OnClickClose looks the name up in the stacks of the current ISceneHost.
 */
#include "foundation/scenes/PlaceholderScene.h"

#include <algorithm>

#include "engine/ui/Selectable.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/SceneHost.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/widgets/ScreenWidgets.h"

void PlaceholderScene::Awake() {
    NxController::Awake();
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    engine::Object* panel = ScreenWidgets::Panel(canvas, "Panel", {760, 360});
    ScreenWidgets::Label(panel, "Title", sceneName_, {700, 60}, {0, 110}, 34);
    ScreenWidgets::Label(panel, "Text", LocalizeUtils::GetText("common/screen_not_built"), {700, 80}, {0, 20}, 26);
    auto* btn = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {220, 70}, {0, -110});
    auto* ui = btn->gameObject()->AddComponent<BaseButtonUI>();
    ui->SetData(NoParamCallback::Bind(this, &PlaceholderScene::OnClickClose));
    ui->TypeSound = UI_SOUND::POPUP_CLOSE;
}

void PlaceholderScene::OnClickClose() {
    ISceneHost* m = ISceneHost::Current();
    if (!m) return;
    const auto& popups = m->PopUpStack();
    bool isPopUp = std::find(popups.begin(), popups.end(), sceneName_) != popups.end();
    // An added screen must be on top of a stack of at least two: "MainMenu" alone is a base and
    // fails the size test, which also keeps back() off an empty stack.
    bool isAdded = m->CurrentScreenStack().size() >= 2 && m->CurrentScreenStack().back() == sceneName_;
    if (isPopUp || isAdded) {
        m->Close(false, {});
        return;
    }
    // A base screen cannot be closed: it leaves for the world map instead.
    if (sceneName_ != SceneNameConstants::WORLD_MAP) m->GoHome();
}
