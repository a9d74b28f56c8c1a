// Every skill a shipped tower offers in its ring menu has a name and a details text, and the
// details text takes the values the information panel fills in at every level.
#include <set>

#include "battle/interface/controls/TowerOption.h"
#include "battle/interface/hud/Instruction.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/TowerSpawner.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "tests/battle/interface/InterfaceFixture.h"

namespace interfacetest {
namespace {

// Checks the link between tower skills and their texts from both ends. The first test walks the
// tower prefabs, builds the text keys from each skill's place on its tower and then looks for
// texts that no skill claimed. The second taps a placed tower and presses a skill button,
// comparing the panel with the same keys and GetDetails values. A renamed key, a reordered skill
// component or a changed parameter count therefore shows up here.
class TowerSkillTextsTest : public InterfaceTest {};

TEST_F(TowerSkillTextsTest, EveryShippedTowerSkillHasANameAndDetailsThatFormatAtEveryLevel) {
    Open();
    auto* spawner = TowerSpawner::Instance();
    ASSERT_TRUE(spawner);
    std::set<std::string> keys;
    int skillSlots = 0;
    for (int id = 0; id < 5; ++id)
        for (int level = 0; level < 4; ++level)
            for (int branch = 0; branch < 3; ++branch) {
                // Not each id, level and branch has a prefab; those without one are skipped before
                // Peek, whose result must not be null.
                if (!engine::Resources::LoadTemplate(PrefabPathUtils::Tower(id, level, branch))) continue;
                BaseTower* tower = spawner->Peek(id, level, branch);
                ASSERT_TRUE(tower);
                auto skills = tower->gameObject()->GetComponents<BaseSkill>();
                for (size_t slot = 0; slot < skills.size(); ++slot) {
                    ++skillSlots;
                    // The middle number is branch plus level, and the slot is the skill's position
                    // among the components. Id 3, level 3, branch 2, slot 0 gives 3_5_0, the key
                    // the panel test below reads.
                    const std::string suffix = std::to_string(id) + "_" + std::to_string(branch + level) + "_" +
                                               std::to_string(slot);
                    const std::string name = "tower/tower_skill_name_" + suffix;
                    const std::string details = "tower/tower_skill_details_" + suffix;
                    SCOPED_TRACE(suffix);
                    EXPECT_TRUE(LocalizePackage::HasTerm("en", name));
                    EXPECT_TRUE(LocalizePackage::HasTerm("en", details));
                    keys.insert(name);
                    keys.insert(details);
                    BaseSkill* skill = skills[slot];
                    // This tower never goes through InitTower here, so the skill's data is
                    // requested before GetDetails reads it.
                    skill->EnsureData();
                    for (int l = 0; l < BaseSkill::MAX_LEVEL; ++l) {
                        SkillDetailsData d = skill->GetDetails(l);
                        const std::string text = LocalizeUtils::GetFormattedText(details, d.param0, d.param1, d.param2,
                                                                                 d.param3, d.param4, d.param5);
                        // A brace left in the result means a placeholder got no value, so the
                        // texts themselves can't use a literal one.
                        EXPECT_EQ(text.find('{'), std::string::npos) << "level " << l << ": " << text;
                        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
                    }
                }
            }
    // Keeps the loop from passing emptily: if no template loaded, each combination would be
    // skipped and no skill checked.
    EXPECT_GE(skillSlots, 20) << "the top-level towers each offer two skills";
    // No text names a skill no tower offers.
    for (const auto& [key, text] : LocalizePackage::TermsOf("en"))
        if (key.rfind("tower/tower_skill_", 0) == 0) {
            EXPECT_TRUE(keys.count(key)) << key << " names no shipped skill";
        }
}

TEST_F(TowerSkillTextsTest, PanelShowsTheSkillNameAndTheLevelToBuy) {
    Open();
    TowerPointController* spot = Spots()[1];
    auto* spawner = TowerSpawner::Instance();
    BaseTower* tower = spawner->GetTower(3, 3, 2);  // a top-level golem: two skills on the ring
    ASSERT_TRUE(tower);
    tower->InitTower(spot);
    spot->myTower = tower;
    spot->SetMarkerVisible(false);
    // Set before the tap so that the skill button opens as affordable, which the notEnough check
    // below relies on.
    Gameplay::GameData::Instance().Gold(5000);
    TapWorld(spot->gameObject()->position());
    auto* ring = TowerOption::Instance();
    ASSERT_TRUE(ring->IsOpen());
    TowerButton* skill = ring->myButton[0];
    ASSERT_TRUE(skill->Shown());
    ASSERT_EQ(skill->myAction, TowerOption::ACTION::SKILL);
    ASSERT_FALSE(skill->notEnough);
    skill->PressButton();
    auto* panel = Instruction::Instance();
    ASSERT_TRUE(panel && panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->title->text(), *LocalizePackage::FindText("tower/tower_skill_name_3_5_0"));
    // No level has been bought yet, so the panel describes index 0, the first level.
    SkillDetailsData d = tower->mySkills[0].skill->GetDetails(0);
    EXPECT_EQ(panel->body->text(), LocalizeUtils::GetFormattedText("tower/tower_skill_details_3_5_0", d.param0, d.param1,
                                                                   d.param2, d.param3, d.param4, d.param5));
    // The comparison above would also pass for a text that ignores its values; this one requires
    // param0 to appear, as a whole number without decimals.
    EXPECT_NE(panel->body->text().find(std::to_string(int(d.param0))), std::string::npos) << panel->body->text();
}

} // namespace
} // namespace interfacetest
