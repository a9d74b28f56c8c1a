// Every animation event a hero's clips send reaches a handler on him: an event nobody receives is a
// skill step that never happens (or a stray line in the clip). Every hero, every skin and form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/heroes/core/PoolTemplateCheck.h"
#include "battle/heroes/thraldin/Thraldin.h"
#include "engine/anim/Animator.h"
#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "tests/battle/heroes/HeroBattleFixture.h"

using herotest::HeroBattle;

namespace {

class HeroAnimationEventsTest : public herotest::HeroTablesTest {};

// The hero's controllers as shipped: every skin and every form ("Heros/hero_<id>_<skin>[_form]").
std::vector<std::string> ControllersOf(int heroId) {
    std::vector<std::string> out;
    std::string prefix = "hero_" + std::to_string(heroId) + "_";
    for (const auto& f : std::filesystem::directory_iterator(std::string(GW_ASSETS_DIR) + "/animators/Heros")) {
        std::string name = f.path().stem().string();
        if (name.rfind(prefix, 0) == 0 && f.path().extension() == ".json") out.push_back("Heros/" + name);
    }
    return out;
}

TEST_F(HeroAnimationEventsTest, EveryClipEventOfEveryHeroHasAReceiver) {
    for (int id = 0; id <= 12; ++id) {
        SCOPED_TRACE("hero " + std::to_string(id));
        std::vector<std::string> controllers = ControllersOf(id);
        ASSERT_FALSE(controllers.empty());
        HeroBattle b(id);
        ASSERT_TRUE(b.hero);
        engine::Animator* anim = b.hero->animationModule.myAnim.Get();
        ASSERT_TRUE(anim);
        for (const std::string& path : controllers) {
            SCOPED_TRACE(path);
            anim->SetController(path);
            ASSERT_TRUE(anim->runtimeAnimatorController());
            engine::ConsoleCapture log;
            for (const auto& [state, length] : anim->clips()) {
                // Each clip from its start to its end: every event of it is sent once.
                anim->Play(state);
                anim->Advance(length + 0.01f);
            }
            for (const auto& line : log.Lines())
                EXPECT_EQ(line.text.find("has no receiver"), std::string::npos) << line.text;
        }
    }
}

// Every bullet, effect and skill object a shipped hero's skills take by id has its template; one
// that has none is told at once, by a tagged line naming the hero and the id.
TEST_F(HeroAnimationEventsTest, EveryPooledTemplateOfEveryHeroShipsAndAMissingOneIsTold) {
    for (int id = 0; id <= 12; ++id) {
        SCOPED_TRACE("hero " + std::to_string(id));
        HeroBattle b(id);
        ASSERT_TRUE(b.hero);
        for (const Unit::PoolTemplate& t : Unit::CheckPoolTemplates(*b.hero))
            ADD_FAILURE() << Unit::PoolTemplatePath(t) << " is missing";
    }
    HeroBattle b(6);
    ASSERT_TRUE(b.hero);
    auto* guard = b.hero->gameObject()->GetComponent<Skill::ThraldinSkill0>();
    ASSERT_TRUE(guard);
    guard->buffPrefab = 99;
    engine::ConsoleCapture log;
    std::vector<Unit::PoolTemplate> missing = Unit::CheckPoolTemplates(*b.hero);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].id, 99);
    bool told = false;
    for (const auto& line : log.Lines())
        told = told || (line.text.rfind("[Hero] ", 0) == 0 && line.text.find("bullet 99") != std::string::npos);
    EXPECT_TRUE(told) << "a tagged line names the missing template";
}

} // namespace
