// The simple rune choice: a reward that lets the player choose more runes than the slot popup
// holds opens it; the player ticks distinct runes up to the limit, the confirm button wakes at
// the limit, and any close hands back the ticked runes. Its cells name the rune and describe it.
#include <gtest/gtest.h>

#include <vector>

#include "data/gifts/SpecialItem.h"
#include "data/items/ItemType.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/heroroom/runes/screens/RuneSelectItemUI.h"
#include "meta/heroroom/runes/screens/SelectRuneScene.h"
#include "meta/heroroom/runes/screens/SelectedRuneScene.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

// Drives the rune choice from outside: a gift list goes into RewardUtils::CheckGifts, widget
// presses tick the cells of the scene this opens, and the callback's flag and gift list are
// compared with the ticks. Arrive() has to run first, because the helpers look up widgets by scene
// name and path. Cell i, DataSelect[i] and the widget Rune<i> share one zero-based index.
class SelectRuneSceneTest : public MetaTest {
public:
    void Arrive() {
        // The hook must be in place before Boot(). The flag is written after the default data step
        // and before done(), so what follows the step already sees it.
        MainMenuScene::DataStep() = [](std::function<void()> done) {
            MainMenuScene::DefaultDataStep();
            BaseUser::Instance().TutorialData().skipMap0 = 1;
            done();
        };
        Boot();
        ToWorldMap();
        // The hook is reached through a static accessor and outlives this fixture, so it is
        // cleared for the next boot.
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    // A missing widget or Button also reads as not live, so a false answer alone does not prove
    // that the button exists.
    bool OkLive() {
        engine::Object* o = Widget(SelectRuneScene::SCENE_NAME, "Canvas/Panel/BtnOk");
        auto* b = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        return b && b->interactable();
    }
    bool Tap(int i) { return Press(SelectRuneScene::SCENE_NAME, "Canvas/Panel/Layout/Rune" + std::to_string(i)); }
};

TEST_F(SelectRuneSceneTest, ALargeChoiceTicksDistinctRunesUpToItsLimit) {
    Arrive();
    // One more than the slot popup has cells: the smallest choice that must open this scene
    // instead.
    const int limit = SelectedRuneScene::SLOT_CELLS + 1;
    int answers = 0;
    bool complete = false;
    LocalData::GiftList picked;
    // The gift's quantity carries the number of runes to choose.
    RewardUtils::CheckGifts({LocalData::GiftItem(int(SpecialItemType::SelectedRune4Star), limit, ItemType::SpecialItem)},
                            [&](bool all, const LocalData::GiftList& gifts) {
                                ++answers;
                                complete = all;
                                picked = gifts;
                            });
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(SelectRuneScene::SCENE_NAME)) << "the slot popup has too few slots for this choice";
    EXPECT_FALSE(mgr->IsSceneActive(SelectedRuneScene::SCENE_NAME));
    auto* popup = Ctrl<SelectRuneScene>(SelectRuneScene::SCENE_NAME);
    ASSERT_TRUE(popup);
    const size_t kinds = popup->data.DataSelect.size();
    // The test later taps cell number limit, so at least limit + 1 runes must be on offer.
    ASSERT_GT(kinds, size_t(limit));
    EXPECT_GE(popup->itemsUI.size(), kinds) << "a cell per offered rune";
    EXPECT_EQ(popup->descriptionLb->text(), LocalizeUtils::GetFormattedText("rune/select_rune_description", limit));
    auto* first = popup->itemsUI[0].Get();
    EXPECT_EQ(first->runeNameLb->text(), LocalizeUtils::GetRuneName(popup->data.DataSelect[0].Id));
    EXPECT_FALSE(Rune::RuneSelectItemUI::Description(popup->data.DataSelect[0]).empty());

    // Tick up to the limit; one more does nothing; untick one and tick another.
    for (int i = 0; i < limit; ++i) ASSERT_TRUE(Tap(i));
    EXPECT_TRUE(OkLive());
    // The press itself succeeds; it is the tick that is refused.
    ASSERT_TRUE(Tap(limit));
    EXPECT_FALSE(popup->itemsUI[size_t(limit)]->IsCheck()) << "past the limit";
    EXPECT_EQ(popup->itemSelected.size(), size_t(limit));
    ASSERT_TRUE(Tap(2));
    EXPECT_FALSE(popup->itemsUI[2]->IsCheck());
    EXPECT_FALSE(OkLive());
    ASSERT_TRUE(Tap(limit));
    EXPECT_TRUE(OkLive());

    ASSERT_TRUE(Press(SelectRuneScene::SCENE_NAME, "Canvas/Panel/BtnOk"));
    Settle();
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(complete);
    ASSERT_EQ(picked.size(), size_t(limit));
    std::vector<int> ids;
    for (const auto& g : picked) ids.push_back(g.Id);
    std::vector<int> expected;
    // Unticking drops a rune from its place and a new tick goes to the end. With a limit of 5,
    // ticking 0 to 4, dropping 2 and adding 5 gives 0, 1, 3, 4, 5.
    for (int i = 0; i < limit; ++i)
        if (i != 2) expected.push_back(popup->data.DataSelect[size_t(i)].Id);
    expected.push_back(popup->data.DataSelect[size_t(limit)].Id);
    EXPECT_EQ(ids, expected) << "in the order ticked";

    // Reopened, nothing is ticked; closing without a full choice hands back what was ticked.
    RewardUtils::CheckGifts({LocalData::GiftItem(int(SpecialItemType::SelectedRune4Star), limit, ItemType::SpecialItem)},
                            [&](bool all, const LocalData::GiftList& gifts) {
                                ++answers;
                                complete = all;
                                picked = gifts;
                            });
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(SelectRuneScene::SCENE_NAME));
    // Read through the pointer taken at the first opening, so the check relies on the same
    // controller being shown again.
    EXPECT_TRUE(popup->itemSelected.empty());
    EXPECT_FALSE(popup->itemsUI[0]->IsCheck());
    ASSERT_TRUE(Tap(5));
    ASSERT_TRUE(Press(SelectRuneScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
    Settle();
    // The counter runs on from the first choice: 2 means that this close answered exactly once.
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(complete);
    EXPECT_EQ(picked.size(), 1u);
}

} // namespace
} // namespace metatest
