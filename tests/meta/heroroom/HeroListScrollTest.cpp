// The hero row of the selection before a battle, from the world map's first map: one button per
// offered hero in a scroll view narrower than the row, its arrows reaching both ends (so every
// hero can be tapped where the player sees it), and after a battle with heroes found at the
// row's end the next opening starts the row at rest at its start, with those heroes in their
// slots and still reached.
#include <algorithm>

#include "battle/core/StartGameData.h"
#include "data/hub/BaseData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/widgets/ShopTabbarWidget.h"
#include "meta/heroroom/SelectHeroScene.h"
#include "meta/heroroom/selection/ButtonHeroUI.h"
#include "meta/shop/ShopWiring.h"
#include "state/progress/Info.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

constexpr const char* kScene = "SelectHeroScene";
constexpr const char* kMap0 = "Canvas/Scroll/Content/Page0/Maps/Map0";

class HeroListScrollTest : public MetaTest {
public:
    void Arrive() {
        Boot();
        ShopWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        Info& info = BaseUser::Instance().InfoData();
        for (auto& h : info.Heroes) h.SetUnlock(true);
    }
    SelectHeroScene* OpenFromMap() {
        if (!Press("WorldMap", kMap0)) return nullptr;
        if (!RunUntil([&] { return mgr->IsSceneActive(kScene) && !mgr->IsBusy(); })) return nullptr;
        return Ctrl<SelectHeroScene>(kScene);
    }
    engine::LocalRect View() { return engine::ui::RectTransform::Of(Widget(kScene, "Canvas/Panel/Heroes"))->WorldBounds(); }
    // Whether the whole button of the hero lies inside the row's visible part.
    bool Seen(SelectHeroScene* pick, int heroId) {
        ButtonHeroUI* b = pick->HeroCell(heroId);
        if (!b) return false;
        const engine::LocalRect r = engine::ui::RectTransform::Of(b->gameObject())->WorldBounds();
        const engine::LocalRect v = View();
        return r.x >= v.x - 0.5f && r.x + r.w <= v.x + v.w + 0.5f;
    }
    void Scroll(const std::string& arrow) {
        ASSERT_TRUE(Press(kScene, "Canvas/Panel/" + arrow));
        rt->RunFrames(40);  // past the arrow's 0.2 s
    }
};

TEST_F(HeroListScrollTest, TheArrowsReachBothEndsOfARowWiderThanItsView) {
    Arrive();
    SelectHeroScene* pick = OpenFromMap();
    ASSERT_TRUE(pick);
    const std::vector<int> heroes = pick->listHeroData;
    ASSERT_GE(heroes.size(), 10u) << "every hero record but the skipped one is offered";
    EXPECT_EQ(std::count(heroes.begin(), heroes.end(), 1), 0);
    engine::Object* content = Widget(kScene, "Canvas/Panel/Heroes/Content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->children().size(), heroes.size()) << "one button per hero, nothing else in the row";
    for (int id : heroes) ASSERT_TRUE(Widget(kScene, "Canvas/Panel/Heroes/Content/Hero_" + std::to_string(id))) << id;
    // The row is wider than its view: the last hero waits beyond the right edge.
    const int first = heroes.front(), last = heroes.back();
    ASSERT_TRUE(Seen(pick, first));
    ASSERT_FALSE(Seen(pick, last)) << "with this many heroes the row must scroll";

    Scroll("BtnScrollRight");
    EXPECT_TRUE(Seen(pick, last)) << "the right arrow reaches the row's end";
    EXPECT_FALSE(Seen(pick, first));
    EXPECT_NEAR(pick->baseScrollView->View()->horizontalNormalizedPosition(), 1.0f, 0.01f);
    // The last hero goes into a slot from where the player sees it.
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/Heroes/Content/Hero_" + std::to_string(last)));
    EXPECT_EQ(pick->slotHero[0], last);

    // Zero leaves the row where it is; the left arrow goes back to the start.
    pick->OnClickScrollBtn(0);
    rt->RunFrames(40);
    EXPECT_TRUE(Seen(pick, last));
    Scroll("BtnScrollLeft");
    EXPECT_TRUE(Seen(pick, first));
    EXPECT_NEAR(pick->baseScrollView->View()->horizontalNormalizedPosition(), 0.0f, 0.01f);
}

TEST_F(HeroListScrollTest, AfterABattleTheHeroesFoundAtTheRowsEndAreInTheirSlotsAndStillReached) {
    Arrive();
    SelectHeroScene* pick = OpenFromMap();
    ASSERT_TRUE(pick);
    for (int s = 0; s < SelectHeroScene::SLOT_COUNT; ++s)
        if (pick->slotHero[s] >= 0) ASSERT_TRUE(Press(kScene, "Canvas/Panel/Slot" + std::to_string(s)));
    // The player scrolls to the end and picks the two heroes found there.
    Scroll("BtnScrollRight");
    const std::vector<int> before = pick->listHeroData;
    const int a = before[before.size() - 1], b = before[before.size() - 2];
    for (int id : {a, b}) ASSERT_TRUE(Press(kScene, "Canvas/Panel/Heroes/Content/Hero_" + std::to_string(id)));
    const int battles = GamePlayStandIn::opened;
    ASSERT_TRUE(Press(kScene, "Canvas/Panel/BtnPlay"));
    ASSERT_TRUE(RunUntil([&] { return GamePlayStandIn::opened > battles; }, 5));
    mgr->GoHome();
    Settle();

    // The next opening: the row from its start, the two heroes back in their slots, and the
    // right arrow still reaches them.
    pick = OpenFromMap();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->listHeroData.size(), before.size());
    EXPECT_EQ(pick->slotHero[0], a);
    EXPECT_EQ(pick->slotHero[1], b);
    EXPECT_NEAR(pick->baseScrollView->View()->horizontalNormalizedPosition(), 0.0f, 0.01f);
    EXPECT_TRUE(Seen(pick, pick->listHeroData.front()));
    Scroll("BtnScrollRight");
    EXPECT_TRUE(Seen(pick, a));
    EXPECT_TRUE(Seen(pick, b));
    EXPECT_TRUE(pick->HeroCell(a)->IsChosen());
}

}  // namespace
}  // namespace metatest
