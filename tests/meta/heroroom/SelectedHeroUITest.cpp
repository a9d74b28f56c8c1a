// The hero-picking strip: slots filled in order, a full strip that still reports the tap, taking
// a hero out by its slot or its list item, a hero it does not list, a new list that empties the
// slots, and fewer slots than before.
#include "tests/meta/MetaFixture.h"

#include "engine/core/Console.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/SelectedHeroUI.h"

namespace metatest {
namespace {

class SelectedHeroUITest : public MetaTest {
public:
    void SetUp() override {
        MetaTest::SetUp();
        Boot();
        for (int id = 2; id <= 6; ++id) heroes.push_back(std::make_unique<Data::HeroItem>(id));
        root = engine::Object::Create("StripTest");
        strip = SelectedHeroUI::Create(ScreenWidgets::Canvas(root), "SelectedHeroUI", 2, 800, {0, 0});
        ASSERT_TRUE(strip);
        strip->SetData(2, [this] { ++changes; }, Offered());
    }
    std::vector<Data::HeroItem*> Offered() {
        std::vector<Data::HeroItem*> out;
        for (auto& h : heroes) out.push_back(h.get());
        return out;
    }
    HeroItemUI* Item(size_t i) { return strip->listHeroesUI[i].Get(); }
    HeroItemUI* Slot(size_t i) { return strip->listHeroSelected[i].Get(); }
    bool Marked(HeroItemUI* cell) { return cell->IsSelectedGo->gameObject()->activeSelf(); }

    std::vector<std::unique_ptr<Data::HeroItem>> heroes;
    engine::Object* root = nullptr;
    SelectedHeroUI* strip = nullptr;
    int changes = 0;
};

TEST_F(SelectedHeroUITest, TwoSlotsOfFiveHeroesFillInOrderAndAFullStripStillReports) {
    ASSERT_EQ(strip->listHeroesUI.size(), 5u);
    Item(3)->OnClickBtn(); // hero 5
    Item(0)->OnClickBtn(); // hero 2
    Item(1)->OnClickBtn(); // hero 3: no slot left
    EXPECT_EQ(strip->GetHeroesIdSelected(), (std::vector<int>{5, 2}));
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(Marked(Item(3)));
    EXPECT_TRUE(Marked(Item(0)));
    EXPECT_FALSE(Marked(Item(1)));

    // Out by its slot, then by its list item; the freed slot is the first to fill again.
    Slot(0)->OnClickBtn();
    EXPECT_EQ(strip->GetHeroesIdSelected(), (std::vector<int>{2}));
    EXPECT_FALSE(Marked(Item(3)));
    Item(0)->OnClickBtn();
    EXPECT_TRUE(strip->GetHeroesIdSelected().empty());
    Item(4)->OnClickBtn();
    EXPECT_EQ(strip->GetHeroesIdSelected(), (std::vector<int>{6}));
    EXPECT_EQ(changes, 6);

    // An empty slot tapped changes nothing.
    Slot(1)->OnClickBtn();
    EXPECT_EQ(changes, 6);
}

TEST_F(SelectedHeroUITest, AHeroItDoesNotListIsRefusedWithALogLine) {
    Item(0)->OnClickBtn();
    engine::ConsoleCapture log;
    strip->Deselect(99);
    EXPECT_TRUE(log.Contains("[Salebundle] Can not deselect heroId: 99"));
    EXPECT_EQ(strip->GetHeroesIdSelected(), (std::vector<int>{2}));
    EXPECT_EQ(changes, 1);
}

TEST_F(SelectedHeroUITest, ANewListEmptiesTheSlotsAndFewerSlotsDropTheirHeroes) {
    Item(0)->OnClickBtn();
    Item(1)->OnClickBtn();
    // Three heroes now: the extra items hide, the slots start empty, nothing is marked.
    heroes.resize(3);
    strip->SetData(2, [this] { ++changes; }, Offered());
    EXPECT_TRUE(strip->GetHeroesIdSelected().empty());
    EXPECT_FALSE(Item(3)->gameObject()->activeSelf());
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Marked(Item(i))) << i;

    Item(2)->OnClickBtn();
    Item(1)->OnClickBtn();
    strip->SetSlotCount(1);
    EXPECT_EQ(strip->GetHeroesIdSelected(), (std::vector<int>{4}));
    EXPECT_FALSE(Marked(Item(1)));
    strip->SetSlotCount(3);
    ASSERT_EQ(strip->listHeroSelected.size(), 3u);
    Item(0)->OnClickBtn();
    Item(1)->OnClickBtn();
    EXPECT_EQ(strip->GetHeroesIdSelected(), (std::vector<int>{4, 2, 3}));
}

} // namespace
} // namespace metatest
