// The row of the event's rune picker: it shows its slice of the bag with the list index of each
// cell, hides the cells past the slice, and keeps one check mark per row on the tapped rune.
#include <gtest/gtest.h>

#include <vector>

#include "meta/heroroom/runes/screens/EnhanceRuneRowItemUI.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

using Data::RuneItem;

class EnhanceRuneRowTest : public MetaTest {};

TEST_F(EnhanceRuneRowTest, ShowsItsSliceAndMarksTheTappedRuneOnly) {
    MainMenuScene::DataStep() = [](std::function<void()> done) {
        MainMenuScene::DefaultDataStep();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        done();
    };
    Boot();
    ToWorldMap();
    MainMenuScene::DataStep() = nullptr;
    engine::Object* canvas = Widget("WorldMap", "Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* row = Rune::EnhanceRuneRowItemUI::Create(canvas, "PickerRow", 6, 600, 100, 80);
    ASSERT_EQ(row->ListUI.size(), 6u);

    RuneItem a(0, 1, 2, 3), b(1, 1, 4, 0), c(2, 1, 0, 1);
    std::vector<RuneItem*> runes{&a, &b, &c};
    std::vector<std::pair<RuneItem*, int>> taps;
    row->SetData(nullptr, {}, 9);
    EXPECT_EQ(row->dataIndex, -1) << "no list: nothing is taken";

    row->SetData(&runes, [&](RuneItem* r, int i) { taps.emplace_back(r, i); }, 2);
    for (int k = 0; k < 6; ++k) {
        Rune::RuneItemUI* cell = row->ListUI[size_t(k)].Get();
        EXPECT_EQ(cell->gameObject()->activeSelf(), k < 3) << "cell " << k;
        EXPECT_EQ(cell->GetDataIndex(), 12 + k) << "row 2 of six cells";
        EXPECT_FALSE(cell->IsCheck());
    }
    EXPECT_EQ(row->ListUI[1].Get()->GetData(), &b);

    row->ListUI[1].Get()->OnClickBtn();
    row->ListUI[2].Get()->OnClickBtn();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0], std::make_pair(&b, 13));
    EXPECT_EQ(taps[1], std::make_pair(&c, 14));
    EXPECT_FALSE(row->ListUI[1].Get()->IsCheck()) << "the mark moved";
    EXPECT_TRUE(row->ListUI[2].Get()->IsCheck());

    // A refresh fills the row again and clears the marks.
    runes.pop_back();
    row->SetData(&runes, row->_onClick, 0);
    row->RefreshCellView();
    EXPECT_FALSE(row->ListUI[2].Get()->gameObject()->activeSelf());
    EXPECT_EQ(row->ListUI[2].Get()->GetData(), nullptr) << "a hidden cell keeps no rune";
    EXPECT_FALSE(row->ListUI[1].Get()->IsCheck());
}

} // namespace
} // namespace metatest
