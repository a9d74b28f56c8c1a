// Every battle template that animates pictures can draw them: the animator only hands its frames
// to a sprite renderer on its own object, so an animated object without one is invisible in the
// window however well the rest of it plays. Each template is built under an inactive holder (no
// hooks run), and every animated object of it is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "battle/interface/scenes/BattleScene.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIModule.h"

namespace {

namespace fs = std::filesystem;

// True when some state of the controller shows pictures.
bool ShowsFrames(const engine::Animator& a) {
    const auto& c = a.runtimeAnimatorController();
    if (!c) return false;
    for (const auto& s : c->states)
        if (!s.frames.empty()) return true;
    return false;
}

std::string PathOf(const engine::Object* o, const engine::Object* root) {
    std::string p = o->name();
    for (const engine::Object* up = o->parent(); up && o != root && up != root->parent(); up = up->parent())
        p = up->name() + "/" + p;
    return p;
}

void Walk(engine::Object* o, const std::function<void(engine::Object*)>& f) {
    f(o);
    for (engine::Object* c : o->children()) Walk(c, f);
}

class UnitTemplatesDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions ro;
        ro.headless = true;
        ro.assetsDir = GW_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(ro);
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        runtime->RegisterScene("templates", [](engine::Scene&) {});
        runtime->LoadScene("templates");
        BattleScene::RegisterComponents();
        engine::ui::RegisterComponents();
    }
    void TearDown() override { runtime.reset(); }

    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(UnitTemplatesDrawTest, EveryAnimatedObjectOfABattleTemplateHasASpriteRenderer) {
    struct Folder {
        const char* name;
        size_t atLeast;     // templates expected in the folder
        size_t unitsAtLeast;  // of them battle units (heroes, summons, soldiers, enemies)
    } folders[] = {
        {"Heros", 28, 28}, {"Soldiers", 1, 1}, {"Towers", 1, 0}, {"Enemies", 30, 25},
        {"Bullets", 10, 0}, {"Effects", 10, 0}, {"Environments", 1, 0},
    };
    engine::Object* holder = engine::Object::Create("holder");
    holder->SetActive(false);
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.name);
        const fs::path dir = fs::path(GW_ASSETS_DIR) / "prefabs" / f.name;
        ASSERT_TRUE(fs::is_directory(dir));
        size_t templates = 0, units = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            std::string path = (fs::path(f.name) / fs::relative(e.path(), dir)).replace_extension().generic_string();
            SCOPED_TRACE(path);
            engine::Object* root = engine::Resources::Instantiate(path, holder);
            ASSERT_TRUE(root) << "the template does not build";
            ++templates;
            if (root->GetComponent<BaseUnit>()) {
                ++units;
                // The unit mirrors and tints the renderer it finds first: it must be the animated one.
                auto* r = root->GetComponentInChildren<engine::SpriteRenderer>(true);
                auto* a = root->GetComponentInChildren<engine::Animator>(true);
                if (!r) {
                    ADD_FAILURE() << "a battle unit with no sprite renderer";
                } else {
                    if (a && ShowsFrames(*a)) {
                        EXPECT_EQ(r->gameObject(), a->gameObject()) << "the unit's first renderer is not its animated one";
                    }
                    EXPECT_FALSE(r->sprite().empty()) << "the unit shows nothing before its first frame";
                }
            }
            Walk(root, [&](engine::Object* o) {
                auto* a = o->GetComponent<engine::Animator>();
                if (!a || !ShowsFrames(*a)) return;
                EXPECT_TRUE(o->GetComponent<engine::SpriteRenderer>())
                    << PathOf(o, root) << " animates pictures but has no sprite renderer";
            });
            engine::Object::Destroy(root);
        }
        EXPECT_GE(templates, f.atLeast);
        EXPECT_GE(units, f.unitsAtLeast);
    }
}

} // namespace
