// The currency bar writes the labels it has and reloads on "UpdateData" and on enable; item
// cells keep their slot and report taps only when allowed.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/widgets/GameData.h"

namespace {
// Feeds the currency bar from a struct the test owns and taps item cells by calling their click
// handlers directly. For the bar, a change to currencies shows up on the labels after a
// notification or a re-enable, so the tests edit the struct first and trigger the reload second.
// For the cells, SetData stores the item, the callback and the slot, and OnClickBtn hands item and
// slot back.
class MetaWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ui::RegisterComponents();
        rt = std::make_unique<engine::Runtime>();
        NotificationCenter::CreateDefaultCenter();
        // The source is a static hook whose lambda holds this fixture's pointer, so TearDown must
        // clear it before the fixture is destroyed.
        Data::GameData::Source() = [this] { return currencies; };
    }
    void TearDown() override {
        Data::GameData::Source() = nullptr;
        rt.reset();
    }
    engine::ui::Text* Label(engine::Object* parent, const char* name) {
        return engine::Object::Create(name, parent)->AddComponent<engine::ui::Text>();
    }
    std::unique_ptr<engine::Runtime> rt;
    // Starts with a value because the tests write through ->, which is undefined on an empty
    // optional.
    std::optional<Data::GameData::Currencies> currencies = Data::GameData::Currencies{};
};
} // namespace

TEST_F(MetaWidgetsTest, CurrencyBarWritesItsLabelsAndReloads) {
    currencies->gem = 120;
    currencies->crystal = 2500.5f;
    currencies->star = 30;
    currencies->maxStar = 60;
    auto* o = engine::Object::Create("Bar");
    // Kept inactive until its labels are assigned, so that the first load, on enable, already
    // finds them.
    o->SetActive(false);
    auto* bar = o->AddComponent<Data::GameData>();
    auto* gem = Label(o, "Gem");
    auto* crystal = Label(o, "Crystal");
    auto* star = Label(o, "Star");
    bar->lbGem = gem;
    bar->crystalLb = crystal;
    o->SetActive(true);
    EXPECT_EQ(gem->text(), "120");
    EXPECT_EQ(crystal->text(), "2500.5");
    EXPECT_EQ(star->text(), "") << "a label the bar was not given stays untouched";
    // Assigning a label writes nothing by itself; the star text appears with the next reload, as
    // "30/60" from star and maxStar.
    bar->lbStar = star;
    currencies->gem = 80;
    NotificationCenter::DefaultCenter()->PostNotification(engine::Ref<engine::Component>(), Data::GameData::UPDATE_DATA);
    EXPECT_EQ(gem->text(), "80");
    EXPECT_EQ(star->text(), "30/60");
    // Disabled while the gems change: enabling shows the new value.
    o->SetActive(false);
    currencies->gem = 5;
    NotificationCenter::DefaultCenter()->PostNotification(engine::Ref<engine::Component>(), Data::GameData::UPDATE_DATA);
    // The post was missed while the bar was disabled, so the old 80 stays until the enable below
    // reloads it.
    EXPECT_EQ(gem->text(), "80");
    o->SetActive(true);
    EXPECT_EQ(gem->text(), "5");
}

TEST_F(MetaWidgetsTest, ItemCellsKeepTheirSlotAndReportOnlyWhenAllowed) {
    auto* o = engine::Object::Create("Cell");
    auto* cell = o->AddComponent<SelectItemUI>();
    auto* view = engine::Object::Create("ItemView", o);
    cell->itemViewUI = view;
    std::vector<int> taps;
    // The callback adds 100 when an item arrives, so a tap tells both facts in one number: 3 is
    // slot 3 without an item, 104 is slot 4 with one.
    cell->SetData(std::any{}, [&](const std::any& item, int index) { taps.push_back(item.has_value() ? 100 + index : index); }, 3);
    EXPECT_FALSE(view->activeSelf());
    cell->OnClickBtn();
    EXPECT_EQ(taps, std::vector<int>({3}));
    cell->SetData(std::any(7), [&](const std::any& item, int index) { taps.push_back(item.has_value() ? 100 + index : index); }, 4);
    EXPECT_TRUE(view->activeSelf());
    cell->SetCanClick(false);
    cell->OnClickBtn();
    // Still the single tap from the empty cell: the blocked click added nothing.
    EXPECT_EQ(taps.size(), 1u);
    cell->SetCanClick(true);
    cell->OnClickBtn();
    EXPECT_EQ(taps.back(), 104);

    auto* plain = engine::Object::Create("Plain")->AddComponent<UI::ItemType0>();
    plain->SetData("", "x", 2, nullptr);
    plain->OnClickBtn();  // no callback: ignored
    int got = -1;
    plain->SetData("", "x", 2, [&](int i) { got = i; });
    plain->OnClickBtn();
    EXPECT_EQ(got, 2);
}
