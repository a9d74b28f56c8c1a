// Every battle template that animates pictures can draw them: the animator only hands its frames
// to a sprite renderer on its own object, so an animated object without one is invisible in the
// window however well the rest of it plays. Each template is built under an inactive holder (no
// hooks run), and every animated object of it is checked.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/ArtTable.h"
#include "engine/render/Sorting.h"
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

// Every renderer of every battle template names a layer the battle registers (a name it does not
// know draws as the ground's "Default", under the units, with a warning), and the layers draw in
// the game's order: the battle field's ground, map scenery, units, what flies, effects, UI.
TEST_F(UnitTemplatesDrawTest, EveryTemplateRendererDrawsOnARegisteredLayerInTheGamesOrder) {
    std::vector<std::string> warnings;
    int sink = engine::Console::AddSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning && text.find("sorting layer") != std::string_view::npos)
            warnings.emplace_back(text);
    });
    const std::vector<std::string> order{"Default", "map", "unit", "bullet", "Effect", "UI"};
    for (size_t i = 1; i < order.size(); ++i) {
        ASSERT_TRUE(engine::SortingLayers::Has(order[i])) << order[i];
        EXPECT_LT(engine::SortingLayers::Rank(order[i - 1]), engine::SortingLayers::Rank(order[i]))
            << order[i - 1] << " draws under " << order[i];
    }
    engine::Object* holder = engine::Object::Create("holder");
    holder->SetActive(false);
    size_t renderers = 0;
    const fs::path dir = fs::path(GW_ASSETS_DIR) / "prefabs";
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::string path = fs::relative(e.path(), dir).replace_extension().generic_string();
        SCOPED_TRACE(path);
        engine::Object* root = engine::Resources::Instantiate(path, holder);
        if (!root) continue; // templates that do not build are the other test's finding
        for (auto* r : root->GetComponentsInChildren<engine::Renderer>(true)) {
            ++renderers;
            EXPECT_TRUE(engine::SortingLayers::Has(r->sortingLayerName()))
                << PathOf(r->gameObject(), root) << " names the unknown layer \"" << r->sortingLayerName() << "\"";
            // Units, towers and their effects are depth-sorted among themselves, over the ground.
            if (root->GetComponent<BaseUnit>() && r->gameObject() == root) {
                EXPECT_GT(r->sortingLayerRank(), engine::SortingLayers::Rank("Default")) << "a unit drawn with the ground";
            }
        }
        engine::Object::Destroy(root);
    }
    engine::Console::RemoveSink(sink);
    EXPECT_GT(renderers, 300u);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Zevire's clones wear the "clone" material of the materials table: it changes what is drawn.
TEST_F(UnitTemplatesDrawTest, TheCloneLookIsARegisteredMaterialThatTintsAndFades) {
    ASSERT_TRUE(engine::Materials::Has("clone"));
    std::shared_ptr<engine::Texture> none;
    engine::Color c = engine::Color::White();
    engine::BlendMode blend = engine::BlendMode::Alpha;
    engine::ApplyMaterial("clone", none, c, blend);
    EXPECT_LT(c.a, 1.0f) << "a clone is see-through";
    EXPECT_TRUE(c.r < 1.0f || c.g < 1.0f || c.b < 1.0f) << "a clone is tinted";
}

// The Elora skeleton's animations map to pictures of a skeleton of their own, frames in order.
TEST_F(UnitTemplatesDrawTest, TheEloraSkeletonHasArtRowsOfItsOwn) {
    for (const char* anim : {"", "/idle", "/move", "/attack", "/hit", "/die"}) {
        const std::string path = std::string("Heros/elora_skeleton") + anim;
        EXPECT_GT(engine::ArtResolver::FrameCount(path), 0) << path;
    }
    EXPECT_EQ(engine::ArtResolver::FrameCount("Heros/elora_skeleton/die"), 7);
}

// The package draws units facing right, the battle mirrors a sprite for a unit walking right: so
// every battle unit's pictures come from a table the art settings mirror at load.
TEST_F(UnitTemplatesDrawTest, EveryUnitsPicturesAreMirroredAtLoadToFaceTheWayItWalks) {
    const engine::art::ArtSettings settings = engine::art::LoadSettings();
    const auto rows = engine::art::LoadTables("");
    const auto& right = settings.facingRight;
    engine::Object* holder = engine::Object::Create("holder");
    holder->SetActive(false);
    size_t units = 0;
    for (const char* folder : {"Heros", "Soldiers", "Enemies"}) {
        const fs::path dir = fs::path(GW_ASSETS_DIR) / "prefabs" / folder;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            std::string path = (fs::path(folder) / fs::relative(e.path(), dir)).replace_extension().generic_string();
            SCOPED_TRACE(path);
            engine::Object* root = engine::Resources::Instantiate(path, holder);
            if (!root) continue;
            auto* r = root->GetComponent<BaseUnit>() ? root->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
            if (r && !r->sprite().empty()) {
                ++units;
                int frame = 0;
                const engine::art::ArtRow* row = engine::art::FindRow(rows, r->sprite(), frame);
                ASSERT_TRUE(row) << r->sprite() << " has no art row";
                EXPECT_NE(std::find(right.begin(), right.end(), engine::art::TableOf(*row)), right.end())
                    << row->source << " is not mirrored at load";
            }
            engine::Object::Destroy(root);
        }
    }
    EXPECT_GT(units, 50u);
}

} // namespace
