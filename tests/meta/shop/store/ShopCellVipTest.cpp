// The VIP points badge of the shop's own cells, on the tabs a player opens from the world map:
// on the crystal packs and the sale bundles it lies inside its cell, clear of the buy button, and
// names the points the row grants.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/shop/store/ShopScene.h"
#include "meta/shop/vip/VipScene.h"
#include "tests/meta/shop/store/ShopFixture.h"

namespace metatest {
namespace {

engine::LocalRect Bounds(engine::Object* o) { return engine::ui::RectTransform::Of(o)->WorldBounds(); }
bool Inside(const engine::LocalRect& in, const engine::LocalRect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
}
bool Apart(const engine::LocalRect& a, const engine::LocalRect& b) {
    return a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f || a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
}

class ShopCellVipTest : public ShopTest {
public:
    void SetUp() override {
        ShopTest::SetUp();
        BootShop();
        FinishFirstTutorial();
    }
    // Every shown cell of the tab with a badge: inside its cell, clear of its buy button.
    void Check(ShopTabType tab, const char* badgeName, const char* buyName) {
        OpenShopTab(int(tab));
        ContentShopTab* content = Content(int(tab));
        ASSERT_TRUE(content);
        int cells = 0;
        for (auto& ref : content->listItemUI) {
            ShopItemUI* cell = ref.Get();
            if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
            engine::Object* badge = cell->gameObject()->FindChild(badgeName);
            engine::Object* button = cell->gameObject()->FindChild(buyName);
            if (!badge || !badge->activeInHierarchy()) continue;
            ASSERT_TRUE(button) << cell->gameObject()->name();
            ++cells;
            SCOPED_TRACE(cell->gameObject()->name());
            const engine::LocalRect v = Bounds(badge);
            EXPECT_TRUE(Inside(v, Bounds(cell->gameObject()))) << "the badge lies inside its cell";
            EXPECT_TRUE(Apart(v, Bounds(button))) << "the badge leaves the buy button clear";
            auto* vip = badge->GetComponent<VipBonusUI>();
            ASSERT_TRUE(vip);
            EXPECT_FALSE(vip->bonusLb->text().empty());
        }
        EXPECT_GT(cells, 0) << "cells with a badge on tab " << int(tab);
    }
};

TEST_F(ShopCellVipTest, TheCrystalPacksAndTheSaleBundlesKeepTheirBadgeInsideAndClearOfTheButton) {
    Check(ShopTabType::Crystal, "BonusVipPoint", "BtnBuy");
    Check(ShopTabType::SaleBundle, "VipBonusUI", "BuyBtn");
}

}  // namespace
}  // namespace metatest
