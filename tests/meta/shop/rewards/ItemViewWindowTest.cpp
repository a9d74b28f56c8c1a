// The item cells as the reward road shows them, walked to from the world map: a gift popup with a
// hero, a rune of level 10, hero pieces and a banned hero shows each in its own cell class, and a
// price cell carries the spent mark. Headless the cells are checked; under Xvfb the popup is drawn
// and kept (GW_KEEP_SHOTS, else shots/ beside the test run).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "data/items/GiftItem.h"
#include "data/items/ItemType.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

// Walks a booted game to the world map, opens the gift popup or builds a single cell there, and
// looks at the concrete cell class behind each ItemViewUI. Arrive has to come before ShowGifts;
// Views then reads the popup's active cells in list order, so an index there matches the same
// index in Gifts. The Xvfb test plays two parts: the parent launches the same test again in a
// child process, and the child draws the popup and saves the picture the parent looks for.
constexpr const char* kGift = "RewardGiftPopupScene";

class ItemViewWindowTest : public MetaTest {
public:
    // A reward of every kind the gift popup shows in a cell of its own.
    static LocalData::GiftList Gifts() {
        // The order is part of the check: the popup test reads views[0] to views[4] as gem, hero,
        // rune, piece and banned hero. In the rune entry 3 is the star and 10 the level.
        return {LocalData::GiftItem(0, 300, ItemType::Gem),
                LocalData::GiftItem(3, 1, ItemType::Hero),
                LocalData::GiftItem::MakeRune(4, 1, 3, 10),
                LocalData::GiftItem(2, 5, ItemType::EventNewYearHeroPiece),
                LocalData::GiftItem(5, 1, ItemType::TournamentHeroBanned)};
    }
    void ShowGifts() {
        PopUpUtils::ShowGiftPopup(std::any(Gifts()));
        Settle();
    }
    std::vector<ItemViewUI*> Views() {
        std::vector<ItemViewUI*> out;
        auto* popup = Ctrl<RewardGiftPopupScene>(kGift);
        // A popup that is not there gives an empty list, which the size check in the test turns
        // into a failure before any index is used.
        if (!popup || !popup->listItemViewUI) return out;
        // Cells that exist but are switched off are left out, so the count covers only what the
        // popup shows.
        for (auto& v : popup->listItemViewUI->ItemsUI())
            if (v && v->gameObject()->activeSelf()) out.push_back(v.Get());
        return out;
    }
    void Arrive() {
        Boot();
        ShopWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
};

template <class C>
C* CellOf(ItemViewUI* v) {
    // The cast gives null for a null view, an empty cell or a cell of another class, so a plain
    // EXPECT_TRUE on the result is also the class check.
    return v ? dynamic_cast<C*>(v->itemViewUI.Get()) : nullptr;
}

TEST_F(ItemViewWindowTest, TheGiftPopupShowsEachKindInItsOwnCell) {
    Arrive();
    ShowGifts();
    ASSERT_TRUE(mgr->IsSceneActive(kGift));
    const auto views = Views();
    // This must stay an ASSERT, since the lines below index views without a check of their own.
    ASSERT_EQ(views.size(), Gifts().size());
    EXPECT_TRUE(CellOf<ItemTypeBaseItemUI>(views[0]));
    EXPECT_TRUE(CellOf<ItemTypeHeroItemUI>(views[1]));
    // The rune card keeps the rune's star and level.
    auto* rune = CellOf<ItemTypeRuneItemUI>(views[2]);
    ASSERT_TRUE(rune);
    EXPECT_EQ(rune->rune.Star, 3);
    EXPECT_EQ(rune->rune.Level, 10);
    EXPECT_EQ(rune->runeItemUI->enhanceLb->text(), "+10");
    auto* piece = CellOf<ItemTypeHeroPieceItemUI>(views[3]);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->itemTypeUI->textLb->text(), "5");
    auto* banned = CellOf<ItemTypeHeroBannedItemUI>(views[4]);
    ASSERT_TRUE(banned);
    // rfind with position 0 can match only at the start, so 0 means the path begins with the
    // folder of hero 5 and any other path gives npos.
    EXPECT_EQ(banned->heroImg->sprite().rfind("HerosIcons/Hero_5/", 0), 0u) << banned->heroImg->sprite();
}

TEST_F(ItemViewWindowTest, APriceCellCarriesTheSpentMark) {
    Arrive();
    engine::Object* canvas = Widget("WorldMap", "Canvas");
    ASSERT_TRUE(canvas);
    ItemViewUI* v = ItemViewUI::Create(canvas, "Price", {200, 60}, {0, 0});
    v->SyncData(Data::BaseItem(0, 50, int(ItemType::ANCIENT_COIN)), ItemViewType::BASE_IMAGE_QUANTITY_MINI, {});
    ASSERT_TRUE(v->itemViewUI);
    EXPECT_TRUE(v->itemViewUI->gameObject()->GetComponent<ItemTypeSpentItemUI>());
    // The same view is filled a second time, so this also proves that the mark of the earlier
    // price does not linger.
    v->SyncData(Data::BaseItem(0, 50, int(ItemType::Gem)), ItemViewType::BASIC_EVENT_ICON, {});
    EXPECT_FALSE(v->itemViewUI->gameObject()->GetComponent<ItemTypeSpentItemUI>()) << "a gift is no price";
}

TEST_F(ItemViewWindowTest, TheGiftPopupUnderXvfb) {
    // The child must return from this branch, or it would go on to launch a child of its own.
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                ShopWiring::Install();
                NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
            },
        });
        ASSERT_TRUE(d);
        Settle();
        MainMenuScene::DataStep() = nullptr;
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        ShowGifts();
        ASSERT_TRUE(mgr->IsSceneActive(kGift));
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((fs::path(shots) / "item_cells_gift.png").string()));
        EXPECT_GT(screentest::Colours(*d), 8) << "the popup is drawn";
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The name has to match this test's suite and name exactly, because it picks what the child
    // runs.
    const screentest::ChildRun run = screentest::RunWindowedChild("ItemViewWindowTest.TheGiftPopupUnderXvfb", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed; see " << (shots / "child.log");
    EXPECT_TRUE(fs::exists(shots / "item_cells_gift.png"));
    const char* keepEnv = std::getenv("GW_KEEP_SHOTS");
    const fs::path keep = keepEnv ? fs::path(keepEnv) : fs::current_path() / "shots" / "item_cells";
    std::error_code ec;
    // Keeping the picture is best effort: with ec passed in, a failed folder or copy neither
    // throws nor fails the test.
    fs::create_directories(keep, ec);
    fs::copy_file(shots / "item_cells_gift.png", keep / "item_cells_gift.png", fs::copy_options::overwrite_existing, ec);
}

} // namespace
} // namespace metatest
