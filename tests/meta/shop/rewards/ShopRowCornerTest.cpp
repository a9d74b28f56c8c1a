// The VIP points of a store row sit in the row's top right corner, inside the row, at every size
// the shops give their rows; a row that grants no VIP points, or is not sold in the store, shows
// no badge, also after the same cell showed one.
#include <gtest/gtest.h>

#include "data/shop/SaleBundleItemData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "meta/shop/vip/VipScene.h"
#include "tests/meta/shop/store/ShopFixture.h"

namespace metatest {
namespace {

class ShopRowCornerTest : public ShopTest {
public:
    void SetUp() override {
        ShopTest::SetUp();
        BootShop();
        FinishFirstTutorial();
        canvas = Widget("WorldMap", "Canvas");
        ASSERT_NE(canvas, nullptr);
    }
    // A bundle of 200 gems, in the store or for coins, with or without VIP points.
    static std::shared_ptr<SaleBundleItemData> Row(const std::string& productId, int buyQuantity, int vipPoints) {
        auto row = std::make_shared<SaleBundleItemData>();
        row->SetData(7, 1, ItemType::SaleBundle);
        row->_productID = productId;
        row->_price = 4.99f;
        row->itemBuyQuantity = buyQuantity;
        row->itemBuyType = int(ItemType::ANCIENT_COIN);
        row->_limitTotalNumber = 3;
        ShopItemData gems;
        gems.SetData(0, 200, ItemType::Gem);
        row->AddData(gems);
        if (vipPoints > 0) {
            ShopItemData vip;
            vip.SetData(0, vipPoints, ItemType::VipPoint);
            row->AddData(vip);
        }
        return row;
    }
    ItemViewShopItemUI* Show(ItemViewUI* v, std::shared_ptr<SaleBundleItemData> row) {
        v->SyncData(std::any(ItemViewShopItemData(row, 0, true, false, {0.4f, 0.4f, 0.4f, 1}, 0, "")),
                    ItemViewType::SHOP_ITEM, {});
        return dynamic_cast<ItemViewShopItemUI*>(v->itemViewUI.Get());
    }
    engine::Object* canvas = nullptr;
};

TEST_F(ShopRowCornerTest, TheVipBadgeSitsInsideTheRowAtItsTopRightCorner) {
    // The sizes the event shops and the sale rows give their cells.
    const engine::Vec2 sizes[] = {{110, 110}, {150, 190}, {200, 260}, {240, 300}, {320, 200}};
    int n = 0;
    for (const engine::Vec2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        ItemViewUI* v = ItemViewUI::Create(canvas, "Row" + std::to_string(n++), size, {0, 0});
        ItemViewShopItemUI* cell = Show(v, Row("gw.test", 0, 40));
        ASSERT_TRUE(cell && cell->vipPoint.Get());
        VipBonusUI* vip = cell->vipPoint.Get();
        ASSERT_TRUE(vip->gameObject()->activeInHierarchy());
        EXPECT_NE(vip->bonusLb->text().find("40"), std::string::npos);
        const engine::LocalRect r = engine::ui::RectTransform::Of(vip->gameObject())->WorldBounds();
        const engine::LocalRect c = engine::ui::RectTransform::Of(v->gameObject())->WorldBounds();
        // Inside the row...
        EXPECT_GE(r.x, c.x);
        EXPECT_GE(r.y, c.y);
        EXPECT_LE(r.x + r.w, c.x + c.w + 0.01f);
        EXPECT_LE(r.y + r.h, c.y + c.h + 0.01f);
        // ...against its top and right edges, no bigger than half of it.
        EXPECT_NEAR(c.x + c.w - (r.x + r.w), 4, 1);
        EXPECT_NEAR(c.y + c.h - (r.y + r.h), 4, 1);
        EXPECT_LE(r.w, c.w / 2 + 0.01f);
        EXPECT_LE(r.h, c.h / 4 + 0.01f);
        // The crown and the points stay inside the badge.
        for (engine::Object* part : {vip->bonusImg->gameObject(), vip->bonusLb->gameObject()}) {
            const engine::LocalRect p = engine::ui::RectTransform::Of(part)->WorldBounds();
            EXPECT_GE(p.x, r.x - 0.01f) << part->name();
            EXPECT_LE(p.x + p.w, r.x + r.w + 0.01f) << part->name();
            EXPECT_LE(p.h, r.h + 0.01f) << part->name();
        }
    }
}

TEST_F(ShopRowCornerTest, OnlyAStoreRowThatGrantsVipPointsShowsTheBadge) {
    ItemViewUI* v = ItemViewUI::Create(canvas, "Row", {200, 260}, {0, 0});
    struct Case {
        const char* what;
        std::shared_ptr<SaleBundleItemData> row;
        bool badge;
    };
    const Case cases[] = {
        {"store row with VIP points", Row("gw.test", 0, 30), true},
        {"store row without", Row("gw.test", 0, 0), false},
        {"currency row with VIP points", Row("", 25, 30), false},
        {"free row with VIP points", Row("", 0, 30), false},
        {"store row again", Row("gw.test", 0, 30), true},
    };
    for (const Case& c : cases) {
        ItemViewShopItemUI* cell = Show(v, c.row);
        ASSERT_TRUE(cell && cell->vipPoint.Get()) << c.what;
        EXPECT_EQ(cell->vipPoint->gameObject()->activeSelf(), c.badge) << c.what;
    }
}

}  // namespace
}  // namespace metatest
