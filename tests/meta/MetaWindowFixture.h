#pragma once
// The meta game in a real window, for the windowed child of a test under Xvfb: the title screen's
// chain as the game runs it, a returning player past the first map's tutorial, on the world map.
// `RawKeys` lists what a screen must not show: texts that are raw text keys and, where the art
// package is installed, pictures without one of its files.
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {

class WindowedMetaTest : public MetaTest {
public:
    // The raw keys and unmapped pictures under `root`; with `artRows`, also pictures that no art
    // table names at all.
    static std::vector<std::string> RawKeys(engine::Object* root, bool artRows = false) {
        std::vector<std::string> raw;
        if (!root) return {"no root"};
        static const std::regex key("^[a-z_]+/[a-z0-9_']+$");
        for (auto* t : root->GetComponentsInChildren<engine::ui::Text>(false))
            if (std::regex_match(t->text(), key)) raw.push_back(t->text());
        for (auto* i : root->GetComponentsInChildren<engine::ui::Image>(false)) {
            if (i->sprite().empty()) continue;
            if (artRows && engine::ArtResolver::FrameCount(i->sprite()) == 0) raw.push_back("no art row for " + i->sprite());
            else if (engine::ArtResolver::PackagePresent() && engine::ArtResolver::MappedFile(i->sprite()).empty())
                raw.push_back("no package picture for " + i->sprite());
        }
        return raw;
    }
    std::vector<std::string> RawKeys(const std::string& scene) {
        engine::Object* root = mgr->GetRoot(scene);
        return root ? RawKeys(root) : std::vector<std::string>{"no root for " + scene};
    }
    // The window and the game on the world map; null when the window cannot open. `wiring` runs
    // after the meta scenes are registered (a subsystem the test walks into).
    std::unique_ptr<engine::Display> StartWindowed(const std::function<void()>& wiring = {}) {
        std::unique_ptr<engine::Display> d = OpenWindow({.wiring = [&] {
            if (wiring) wiring();
            NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
        }});
        if (!d) return nullptr;
        Settle();
        MainMenuScene::DataStep() = nullptr;
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        return d;
    }
};

}  // namespace metatest
