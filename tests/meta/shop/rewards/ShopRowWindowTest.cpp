// The shop row (ItemViewShopItemUI) drawn in a real X window under Xvfb (a child run of this
// program), on the shop screen walked to from the world map: a board of rows in each of their
// states over the shop, as the event shops and the sale rows lay them out. A free row counting
// down to its next claim (the text moves with the clock), a free row to claim, one already
// claimed, a row for a currency, a store row with its price and VIP points in the corner, a store
// row sold out, a countdown cell (ItemTypeTimeRemainUI) and a line of text
// (ItemTypeOnceTextItemUI). Every row shows its limit. No text is a raw text key, every picture
// is one the art tables map (a file of the package where it is installed), and the screenshot is
// kept (GW_KEEP_SHOTS).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "data/shop/SaleBundleItemData.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/Display.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/vip/VipScene.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaWindowFixture.h"
#include "tests/support/ScreenColours.h"
#include "tests/support/Xvfb.h"

namespace metatest {
namespace {

const std::vector<std::string> kShots = {"shop_rows.png", "shop_rows_later.png"};

// A sale row granting `gift`, free (no product, no price), for ancient coins or in the store.
std::shared_ptr<SaleBundleItemData> Row(ShopItemData gift, const std::string& productId, int coins, int vipPoints = 0) {
    auto row = std::make_shared<SaleBundleItemData>();
    row->SetData(7, 1, ItemType::SaleBundle);
    row->_productID = productId;
    row->_price = 4.99f;
    row->itemBuyQuantity = coins;
    row->itemBuyType = int(ItemType::ANCIENT_COIN);
    row->_limitTotalNumber = 5;
    row->AddData(gift);
    if (vipPoints > 0) {
        ShopItemData vip;
        vip.SetData(0, vipPoints, ItemType::VipPoint);
        row->AddData(vip);
    }
    return row;
}
ShopItemData Gift(int id, int quantity, ItemType type) {
    ShopItemData g;
    g.SetData(id, quantity, type);
    return g;
}

class ShopRowWindowTest : public WindowedMetaTest {};

TEST_F(ShopRowWindowTest, ShopRowsInEveryStateUnderXvfb) {
    if (std::getenv("GW_XVFB_CHILD")) {
        const fs::path out = std::getenv("GW_SHOT_DIR");
        std::unique_ptr<engine::Display> d = StartWindowed([] { ShopWiring::Install(); });
        ASSERT_TRUE(d);
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnShop"));
        ASSERT_TRUE(RunUntil([&] { return Top(ShopScene::SCENE_NAME); }));
        engine::Object* canvas = Widget(ShopScene::SCENE_NAME, "Canvas");
        ASSERT_TRUE(canvas);
        engine::Object* board = ScreenWidgets::Panel(canvas, "ShopRows", {1040, 600}, {0, -30});

        const engine::Color grey{0.45f, 0.45f, 0.45f, 1};
        const std::string sold = LocalizeUtils::GetText("event/sold_out");
        struct Shown {
            const char* name;
            std::any data;
            ItemViewType kind;
        };
        const Shown rows[] = {
            {"FreeLater", ItemViewShopItemData(Row(Gift(0, 200, ItemType::Gem), "", 0), 3600, true, false, grey, 1, ""),
             ItemViewType::SHOP_ITEM},
            {"FreeNow", ItemViewShopItemData(Row(Gift(0, 500, ItemType::Crystal), "", 0), 0, true, false, grey, 0, ""),
             ItemViewType::SHOP_ITEM},
            {"FreeTaken", ItemViewShopItemData(Row(Gift(2, 3, ItemType::Power), "", 0), 0, true, true, grey, 1, ""),
             ItemViewType::SHOP_ITEM},
            {"ForCoins", ItemViewShopItemData(Row(Gift(3, 1, ItemType::SpecialItem), "", 200), 0, true, false, grey, 2, ""),
             ItemViewType::SHOP_ITEM},
            {"InStore", ItemViewShopItemData(Row(Gift(1, 1, ItemType::UnlockTowerPurple), "gw.test_purple", 0, 50), 0, true,
                                             false, grey, 0, sold),
             ItemViewType::SHOP_ITEM},
            {"SoldOut", ItemViewShopItemData(Row(Gift(1, 1, static_cast<ItemType>(60)), "gw.test_skin", 0, 80), 0, false, true,
                                             grey, 5, LocalizeUtils::GetText("event/sold_out")),
             ItemViewType::SHOP_ITEM},
            {"Countdown", ItemTypeTimeRemainData(5400, LocalizeUtils::GetText("event/sold_out"),
                                                 LocalizeUtils::GetText("event/time_left_format")),
             ItemViewType::TIME_REMAIN},
            {"Text", LocalizeUtils::GetText("event/free_name"), ItemViewType::ONCE_TEXT},
        };
        std::vector<ItemViewUI*> views;
        for (size_t i = 0; i < std::size(rows); ++i) {
            const bool cell = rows[i].kind == ItemViewType::SHOP_ITEM;
            const engine::Vec2 at{-375.0f + 250.0f * float(i % 4), i < 4 ? 140.0f : -140.0f};
            ItemViewUI* v = ItemViewUI::Create(board, rows[i].name, cell ? engine::Vec2{220, 260} : engine::Vec2{220, 80}, at);
            v->SyncData(rows[i].data, rows[i].kind, {});
            ASSERT_EQ(v->GetItemViewType(), rows[i].kind) << rows[i].name;
            views.push_back(v);
        }
        auto row = [&](size_t i) { return dynamic_cast<ItemViewShopItemUI*>(views[i]->itemViewUI.Get()); };
        auto text = [](const engine::Ref<engine::ui::Text>& t) { return t.Get() ? t->text() : std::string(); };
        // Each way of getting a row shows its own part; every row shows its limit.
        for (size_t i = 0; i < 6; ++i) {
            ASSERT_TRUE(row(i)) << rows[i].name;
            EXPECT_NE(text(row(i)->limitedLb).find("/5"), std::string::npos) << rows[i].name;
        }
        EXPECT_TRUE(row(0)->timeRemainItemUI->gameObject()->activeSelf());
        EXPECT_FALSE(row(0)->btn->interactable());
        EXPECT_EQ(text(row(1)->oneTextItemUI->quantityLb), LocalizeUtils::GetText("button/btnclaim"));
        EXPECT_EQ(text(row(2)->oneTextItemUI->quantityLb), LocalizeUtils::GetText("event/free_name"));
        EXPECT_TRUE(row(3)->spentItemUI->gameObject()->activeSelf());
        EXPECT_EQ(text(row(3)->spentItemUI->quantityLb), "200");
        EXPECT_TRUE(row(4)->buyButtonUI->gameObject()->activeSelf());
        EXPECT_TRUE(row(4)->vipPoint->gameObject()->activeSelf());
        EXPECT_EQ(row(5)->buyButtonUI->GetNameLabel(), sold);
        auto* countdown = dynamic_cast<ItemTypeTimeRemainUI*>(views[6]->itemViewUI.Get());
        ASSERT_TRUE(countdown && countdown->timeRemainUI.Get());
        auto* line = dynamic_cast<ItemTypeOnceTextItemUI*>(views[7]->itemViewUI.Get());
        ASSERT_TRUE(line);
        EXPECT_EQ(text(line->quantityLb), LocalizeUtils::GetText("event/free_name"));

        // Shown, the full hour and hour and a half; a second and a bit later, both run down.
        rt->RunFrames(2);
        EXPECT_EQ(text(row(0)->timeRemainItemUI->timeRemainUI->TimeLb), "01:00:00");
        EXPECT_NE(text(countdown->timeRemainUI->TimeLb).find("01:30:00"), std::string::npos);
        rt->RunFrames(80);
        const std::string rowClock = text(row(0)->timeRemainItemUI->timeRemainUI->TimeLb);
        const std::string cellClock = text(countdown->timeRemainUI->TimeLb);
        EXPECT_NE(rowClock.find("00:59:5"), std::string::npos) << rowClock;
        EXPECT_NE(cellClock.find("01:29:5"), std::string::npos) << cellClock;
        ASSERT_TRUE(d->SaveScreenshot((out / "shop_rows.png").string()));
        EXPECT_GT(screentest::Colours(*d), 8) << "the rows are drawn";
        EXPECT_EQ(RawKeys(board, true), std::vector<std::string>{});
        // Three seconds on, both countdowns have moved.
        rt->RunFrames(3 * 60);
        EXPECT_NE(text(row(0)->timeRemainItemUI->timeRemainUI->TimeLb), rowClock);
        EXPECT_NE(text(countdown->timeRemainUI->TimeLb), cellClock);
        ASSERT_TRUE(d->SaveScreenshot((out / "shop_rows_later.png").string()));
        return;
    }
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shots = dir_ / "shots";
    fs::create_directories(shots);
    const screentest::ChildRun run = screentest::RunWindowedChild("ShopRowWindowTest.*", shots);
    EXPECT_EQ(run.rc, 0) << "windowed run failed:\n" << run.log;
    for (const auto& shot : kShots) EXPECT_TRUE(fs::exists(shots / shot)) << shot;
    screentest::KeepShots(shots, kShots);
}

}  // namespace
}  // namespace metatest
