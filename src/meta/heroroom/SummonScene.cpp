/*
 * Builds the whole screen in code as it wakes: the base controller's Awake runs first, then a
 * canvas, a panel and a close button that gets ButtonExit.
 */
#include "meta/heroroom/SummonScene.h"

#include "engine/ui/Selectable.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"

void SummonScene::Awake() {
    NxController::Awake();
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    engine::Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1260, 700});
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {160, 56}, {540, 310});
    close->gameObject()->AddComponent<ButtonExit>();
}
