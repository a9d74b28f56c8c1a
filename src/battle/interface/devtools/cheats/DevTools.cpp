/*
 * Registers the developer component types by name and fills the battle HUD's extension hook. The
 * hook runs later, for a HUD that is passed to it, so Install has to come before that.
 */
#include "battle/interface/devtools/cheats/DevTools.h"

#include "battle/interface/devtools/cheats/CheatUI.h"
#include "battle/interface/devtools/cheats/ScreenShotMovie.h"
#include "battle/interface/scenes/BattleScene.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace DevTools {

namespace {
bool installed = false;
}

void Install() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CheatUI>("CheatUI");
    ComponentRegistry::Register<ScreenShotMovie>("ScreenShotMovie");
    ComponentRegistry::Register<Test>("Test");
    ComponentRegistry::Register<TestCompression>("TestCompression");
    BattleScene::extendHud = [](engine::Object* hud) {
        // The lookup keeps a HUD passed twice from getting two panels.
        if (hud && !hud->GetComponent<CheatUI>()) hud->AddComponent<CheatUI>();
    };
    installed = true;
}

bool Installed() { return installed; }

} // namespace DevTools
