// The guide's list pages as the player uses them from the world map: a page grows to the longest
// list it has shown and hides the surplus for a shorter one, its items are toggles of one group
// (one chosen at a time), a page's own selection is silent and leaves the toggle's sound as it
// was, and the tips list is a recycling list whose source the page is while it shows, and which
// shows the tapped tip.
#include <gtest/gtest.h>

#include <string>

#include "data/hub/BaseData.h"
#include "data/units/BaseUnitData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/heroroom/EncyclopediaScene.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

const std::string kPages = "Canvas/Panel/ContentInfo/Pages/";

class EncyclopediaPagesTest : public MetaTest {
public:
    EncyclopediaScene* Open() {
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        Boot();
        ToWorldMap();
        MainMenuScene::DataStep() = nullptr;
        EXPECT_TRUE(Press("WorldMap", "Canvas/Menu/BtnEncyclopedia"));
        return Ctrl<EncyclopediaScene>(EncyclopediaScene::SCENE_NAME);
    }
    int ShownItems(const BaseContentUI& page) {
        int n = 0;
        for (auto& i : page.listItemUI)
            if (i && i->gameObject()->activeSelf()) ++n;
        return n;
    }
};

TEST_F(EncyclopediaPagesTest, AListPageGrowsToItsLongestListAndKeepsOneChoice) {
    EncyclopediaScene* e = Open();
    ASSERT_TRUE(e);
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, "Canvas/Panel/ContentMenu/Entry2"));
    GuideContentUnit& units = *e->unitsContent;
    const int towers = int(e->listTower.size());
    ASSERT_GT(towers, 0);
    EXPECT_EQ(int(units.listItemUI.size()), towers);
    EXPECT_EQ(ShownItems(units), towers);
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, "Canvas/Panel/ContentInfo/Tabs/Tab1"));
    const int enemies = int(e->listEnemy.size());
    EXPECT_EQ(int(units.listItemUI.size()), std::max(towers, enemies)) << "grown to the longest list, never shrunk";
    EXPECT_EQ(ShownItems(units), enemies) << "the surplus hidden";

    // One item chosen at a time; a tap moves the choice and shows that unit.
    GuideUnitItemUI* first = units.Item(0);
    GuideUnitItemUI* third = units.Item(2);
    ASSERT_TRUE(first && third);
    EXPECT_TRUE(first->toggle->isOn());
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, kPages + "Units/List/Content/Unit2"));
    EXPECT_TRUE(third->toggle->isOn());
    EXPECT_FALSE(first->toggle->isOn());
    EXPECT_EQ(units.dataIndex, 2);
    // The page's own selection is silent and puts the toggle's sound back.
    auto* sound = first->gameObject()->GetComponent<BaseToggleUI>();
    ASSERT_TRUE(sound);
    units.Select(0, false, 0);
    EXPECT_TRUE(first->toggle->isOn());
    EXPECT_TRUE(sound->IsSound && sound->IsAnimation);
    EXPECT_EQ(units.dataIndex, 0);

    // The next difficulty rebuilds the list from its table and keeps the chosen place.
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, kPages + "Units/List/Content/Unit3"));
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, kPages + "Units/Difficulty/BtnNext"));
    EXPECT_EQ(units.selectedDifficulty, Data::DifficultyType::NIGHTMARE);
    EXPECT_EQ(units.dataIndex, 3);
    EXPECT_TRUE(units.Item(3)->toggle->isOn());
    EXPECT_FALSE(units.Item(0)->toggle->isOn());
}

TEST_F(EncyclopediaPagesTest, TheTipsListJumpsBackToItsFirstTipAndShowsTheTappedOne) {
    EncyclopediaScene* e = Open();
    ASSERT_TRUE(e);
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, "Canvas/Panel/ContentMenu/Entry0"));
    GameplayTipsContent& tips = *e->tipsContent;
    ASSERT_GT(tips.NumberTips, 0);
    ASSERT_TRUE(tips.Scroller);
    EXPECT_EQ(tips.Scroller->dataSource(), &tips);
    EXPECT_EQ(tips.Scroller->numberOfCells(), tips.NumberTips);
    // Before a tap the page shows the first tip.
    EXPECT_EQ(tips.TipNameLb->text(), LocalizeUtils::GetText("tips/tip_name_0"));
    const int last = tips.NumberTips - 1;
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, kPages + "Tips/List/Content/Tip" + std::to_string(std::min(last, 3)) + "/Btn"));
    EXPECT_EQ(tips.TipNameLb->text(), LocalizeUtils::GetText("tips/tip_name_" + std::to_string(std::min(last, 3))));
    EXPECT_EQ(tips.TipImg->sprite(), "GameplayTips/" + std::to_string(std::min(last, 3)));
    // Away to another tab the list loses its source; back, it is the source again.
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, "Canvas/Panel/ContentInfo/Tabs/Tab3"));
    EXPECT_EQ(tips.Scroller->dataSource(), nullptr);
    ASSERT_TRUE(Press(EncyclopediaScene::SCENE_NAME, "Canvas/Panel/ContentInfo/Tabs/Tab0"));
    EXPECT_EQ(tips.Scroller->dataSource(), &tips);
    rt->RunFrames(40);
    EXPECT_FLOAT_EQ(tips.Scroller->scrollPosition(), 0.0f) << "at the first tip after the jump";
}

} // namespace
} // namespace metatest
