// The gift popup and the choose-items popup as the running game opens them: from the world map,
// the won hero trial's gifts (the result's reward choice) open the gift popup with equal items
// merged; the choose-items popup takes picks into its slots and hands them over on claim only.
// Drawn once in a real window under Xvfb (the screenshot is kept with GW_KEEP_SHOTS).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "battle/interface/scenes/GamePlayUtils.h"
#include "battle/interface/scenes/TrialHeroConditionService.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "meta/shop/ShopWiring.h"
#include "state/user/TutorialData.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/ScreenColours.h"

namespace metatest {
namespace {

constexpr const char* kGift = "RewardGiftPopupScene";

// Helpers for reaching the world map and for opening the gift popup the way a finished hero trial
// does. The headless tests start with OpenOnWorldMap; the window test brings up its own display
// and shares only ShowTrialGifts.
class GiftPopupTest : public MetaTest {
public:
    void OpenOnWorldMap(bool headless = true) {
        (void)headless;
        Boot();
        ShopWiring::Install();
        ToWorldMap();
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    std::string Text(const std::string& scene, const std::string& path) {
        engine::Object* o = Widget(scene, path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Two gem entries of 10 and 5 and one crystal entry of 3 are put in the service's list, then
    // the end-of-game call opens the popup from it. Equal items are merged on the way, giving 15
    // gems and 3 crystals in two entries.
    void ShowTrialGifts() {
        TrialHeroConditionService::Instance().giftsReceived = {
            Data::BaseItem(0, 10, int(ItemType::Gem)), Data::BaseItem(0, 5, int(ItemType::Gem)),
            Data::BaseItem(0, 3, int(ItemType::Crystal))};
        GamePlayUtils::SaveDataEndGame(PopupCallbackType::RewardTrialHero, nullptr, true);
        Settle();
    }
};

TEST_F(GiftPopupTest, TheTrialGiftsOpenTheGiftPopupMergedWithItsDefaultTexts) {
    OpenOnWorldMap();
    ShowTrialGifts();
    ASSERT_TRUE(mgr->IsSceneActive(kGift));
    auto* popup = Ctrl<RewardGiftPopupScene>(kGift);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->shown.size(), 2u);
    EXPECT_EQ(popup->shown[0].Quantity, 15);
    EXPECT_EQ(popup->shown[1].Quantity, 3);
    // Views are numbered like the entries in shown, so ItemView0 carries the merged 15 and
    // ItemView1 the 3.
    EXPECT_EQ(Text(kGift, "Canvas/Panel/Scroll/ListItemViewUI/ItemView0/ItemView_0/Quantity"), "15");
    EXPECT_EQ(Text(kGift, "Canvas/Panel/Scroll/ListItemViewUI/ItemView1/ItemView_0/Quantity"), "3");
    EXPECT_EQ(Widget(kGift, "Canvas/Panel/Scroll/ListItemViewUI/ItemView2"), nullptr) << "two entries, two views";
    EXPECT_EQ(Text(kGift, "Canvas/Panel/Title"), LocalizeUtils::GetText("button/rewards"));
    EXPECT_EQ(Text(kGift, "Canvas/Panel/Description"), LocalizeUtils::GetText("social/you_receive"));
    EXPECT_FALSE(Widget(kGift, "Canvas/Panel/BtnWatchAds")->activeSelf());
    ASSERT_TRUE(Press(kGift, "Canvas/Panel/BtnOk"));
    // Closing may take some frames, so the test waits until the popup is gone and the map is
    // active.
    EXPECT_TRUE(RunUntil([&] { return mgr->IsSceneActive("WorldMap") && !mgr->IsSceneActive(kGift); }));
    // The service keeps its list outside the popup; it has to be empty by now, or the same gifts
    // would still be waiting there.
    EXPECT_TRUE(TrialHeroConditionService::Instance().giftsReceived.empty());
}

TEST_F(GiftPopupTest, TheRewardCellShowsALineOrAnIconWithTheQuantity) {
    EXPECT_EQ(RewardItemUI::DescriptionText(ItemType::UnlockMap, 0, 1), LocalizeUtils::GetText("reward/unlock_map") + " 1");
    EXPECT_EQ(RewardItemUI::DescriptionText(ItemType::UnlockLog, 0, 1), "unlock log");
    // An empty line means that the cell has no text of its own to show for this type and uses the
    // icon with the quantity.
    EXPECT_EQ(RewardItemUI::DescriptionText(ItemType::Gem, 0, -50), "");
    OpenOnWorldMap();
    // The description comes before the title in this data: "t", the last argument, is what the
    // title shows below.
    PopUpUtils::ShowGiftPopup(RewardGiftPopupData({LocalData::GiftItem(0, -50, ItemType::Gem)}, "d", "t"));
    Settle();
    ASSERT_TRUE(Ctrl<RewardGiftPopupScene>(kGift));
    EXPECT_EQ(Text(kGift, "Canvas/Panel/Scroll/ListItemViewUI/ItemView0/ItemView_0/Quantity"), "50") << "a spend shows its size";
    EXPECT_EQ(Text(kGift, "Canvas/Panel/Title"), "t");
}

// With a limit of two, the slots go through these states: Item1 twice gives [1, 1], Item0 is
// refused, a tap on Slot0 gives [empty, 1], and Item2 gives [2, 1]. The claim button is live only
// while both slots are filled.
TEST_F(GiftPopupTest, TheChooseItemsPopupFillsItsSlotsAndHandsOverOnClaimOnly) {
    OpenOnWorldMap();
    std::vector<std::any> offer{LocalData::GiftItem(0, 10, ItemType::Gem), LocalData::GiftItem(0, 20, ItemType::Crystal),
                                LocalData::GiftItem(1, 1, ItemType::Power)};
    std::vector<std::any> picked;
    int calls = 0;
    // The callback writes to picked and calls by reference, so both must outlive the popup's use
    // of it. Counting the calls shows that picking alone hands nothing over.
    mgr->PopUp("SelectedItemScene", std::any(SelectItemData(2, offer, [&](const std::vector<std::any>& p) {
                   picked = p;
                   ++calls;
               })));
    Settle();
    auto* s = Ctrl<SelectedItemScene>("SelectedItemScene");
    ASSERT_TRUE(s);
    EXPECT_FALSE(Widget("SelectedItemScene", "Canvas/Panel/Offer/Item3")->activeSelf()) << "three offered, cells 3 to 5 hidden";
    // The cells are item cells with an item view; the claim button has its claimed state.
    ASSERT_EQ(s->itemsUI.size(), size_t(SelectedItemScene::OFFER_CELLS));
    ASSERT_TRUE(s->itemsUI[1].Get() && s->itemsUI[1]->itemViewUI.Get());
    EXPECT_TRUE(s->itemsUI[1]->itemViewUI->GetComponent<ItemViewUI>()) << "the offer is shown in an item view";
    EXPECT_EQ(s->itemsUI[1]->dataIndex, 1);
    ASSERT_TRUE(s->selectItemsUI[0].Get());
    EXPECT_FALSE(s->selectItemsUI[0]->itemViewUI->activeSelf()) << "an empty slot shows no item";
    EXPECT_TRUE(s->buttonUI.Get());
    auto claim = [&] { return Widget("SelectedItemScene", "Canvas/Panel/BtnClaim")->GetComponent<engine::ui::Button>(); };
    EXPECT_FALSE(claim()->interactable());
    ASSERT_TRUE(Press("SelectedItemScene", "Canvas/Panel/Offer/Item1"));
    EXPECT_EQ(Text("SelectedItemScene", "Canvas/Panel/Description"),
              LocalizeUtils::GetFormattedText("popup/selected_item_info", 1, 2));
    ASSERT_TRUE(Press("SelectedItemScene", "Canvas/Panel/Offer/Item1"));
    EXPECT_EQ(s->GetNumberItemsSelected(), 2) << "the same item may fill two slots";
    EXPECT_TRUE(s->selectItemsUI[1]->itemViewUI->activeSelf()) << "a filled slot shows its item";
    EXPECT_TRUE(claim()->interactable());
    ASSERT_TRUE(Press("SelectedItemScene", "Canvas/Panel/Offer/Item0"));
    EXPECT_EQ(s->GetNumberItemsSelected(), 2) << "no third slot below the limit";
    ASSERT_TRUE(Press("SelectedItemScene", "Canvas/Panel/Slots/Slot0"));
    EXPECT_FALSE(claim()->interactable());
    // The freed slot is the first one, so the next pick goes there and the item in the second slot
    // does not move up.
    EXPECT_EQ(s->GetEmptySlot(), 0);
    ASSERT_TRUE(Press("SelectedItemScene", "Canvas/Panel/Offer/Item2"));
    ASSERT_TRUE(Press("SelectedItemScene", "Canvas/Panel/BtnClaim"));
    // The handover may come some frames after the press, so the test waits for the first call and
    // then checks that there was exactly one.
    RunUntil([&] { return calls > 0; }, 5);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(picked.size(), 2u);
    // The result follows slot order, not the order of picking: the power item was picked last but
    // comes first, because it filled slot 0.
    EXPECT_EQ(std::any_cast<LocalData::GiftItem>(picked[0]).GetItemType(), ItemType::Power);
    EXPECT_EQ(std::any_cast<LocalData::GiftItem>(picked[1]).GetItemType(), ItemType::Crystal);
}

// Runs in two processes. The outer run has no GW_XVFB_CHILD, so it starts this same test again
// under xvfb-run with that variable set; the inner run takes the first branch, draws the popup,
// saves the picture and returns before it could start another.
TEST_F(GiftPopupTest, TheGiftPopupDrawnInAWindow) {
    if (const char* shots = std::getenv("GW_SHOT_DIR"); shots && std::getenv("GW_XVFB_CHILD")) {
        std::unique_ptr<engine::Display> d = OpenWindow({
            .wiring = [&] {
                ShopWiring::Install();
                NxApplication::RegisterController<GamePlayStandIn>("GamePlay");
            },
        });
        ASSERT_TRUE(d);
        Settle();
        FinishFirstTutorial();
        ShowTrialGifts();
        ASSERT_TRUE(mgr->IsSceneActive(kGift));
        // Some frames are run first so that the opened popup has been drawn when the screenshot is
        // taken.
        rt->RunFrames(20);
        ASSERT_TRUE(d->SaveScreenshot((fs::path(shots) / "gift_popup.png").string()));
        // A window that was merely cleared would have very few colours, so the count tells a drawn
        // popup from an empty picture.
        EXPECT_GT(screentest::Colours(*d), 8) << "the popup is drawn";
        MainMenuScene::DataStep() = nullptr;
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    // The program is named through this process's own id because /proc/self/exe would mean
    // whichever program opens it, such as env. The id stays valid since std::system waits for the
    // child. The filter repeats this test's name and must be renamed with it, or the child draws
    // nothing.
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' env GW_XVFB_CHILD=1 GW_SHOT_DIR=" + shots.string() +
                      " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 /proc/" +
                      std::to_string(::getpid()) + "/exe --gtest_filter=GiftPopupTest.TheGiftPopupDrawnInAWindow > " +
                      (shots / "child.log").string() + " 2>&1";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << "windowed run failed; see " << (shots / "child.log");
    // An exit code of 0 does not prove that a picture was made, since a run that matched no test
    // can also end with 0, so the file is checked too.
    EXPECT_TRUE(fs::exists(shots / "gift_popup.png"));
    // The target directory must already exist, because copy_file does not create it; a picture
    // from an earlier run is replaced.
    if (const char* keep = std::getenv("GW_KEEP_SHOTS"))
        fs::copy_file(shots / "gift_popup.png", fs::path(keep) / "gift_popup.png", fs::copy_options::overwrite_existing);
}

} // namespace
} // namespace metatest
