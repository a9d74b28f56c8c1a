// A sandbox purchase whose answer was lost is delivered when the game next asks the server for
// its undelivered receipts, and the player is shown what arrived: one gift popup for all of
// them. A receipt delivered before, a bad entry or a reply that is not a list adds nothing and
// shows nothing.
#include <gtest/gtest.h>

#include <string>

#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/store/SandboxStore.h"
#include "state/progress/Money.h"
#include "tests/meta/shop/store/ShopFixture.h"

namespace metatest {
namespace {

class SandboxLateDeliveryTest : public ShopTest {};

TEST_F(SandboxLateDeliveryTest, WhatArrivesLateIsShownInOneGiftPopup) {
    BootShop();
    Money& money = BaseUser::Instance().MoneyData();
    const float before = money.Crystal();
    const std::string reply = R"({"receipts":[{"receipt_id":"r1","product_id":"gw.crystal_0"},)"
                              R"("not a receipt",{"receipt_id":"r2","product_id":"gw.crystal_1"}]})";
    const LocalData::GiftList arrived = Shop::SandboxStore::DeliverReceipts(reply, 200);
    ASSERT_FALSE(arrived.empty());
    EXPECT_GT(money.Crystal(), before) << "both packs delivered";
    EXPECT_TRUE(BaseUser::Instance().ShopData().IsReceiptDelivered("r1"));
    EXPECT_TRUE(BaseUser::Instance().ShopData().IsReceiptDelivered("r2"));
    Settle();
    ASSERT_TRUE(GiftPopupShown()) << "the player sees what arrived";
    auto* popup = Ctrl<RewardGiftPopupScene>("RewardGiftPopupScene");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->gifts.size(), arrived.size()) << "one popup for every receipt";
    CloseTopPopup();
    ASSERT_FALSE(GiftPopupShown());

    const float after = money.Crystal();
    struct Case {
        const char* what;
        std::string reply;
        int code;
    } cases[] = {
        {"the same receipts again", reply, 200},
        {"not a list", R"({"receipts":"r3"})", 200},
        {"not JSON", "<html>", 200},
        {"a failed request", R"({"receipts":[{"receipt_id":"r4","product_id":"gw.crystal_0"}]})", 500},
        {"a receipt for no product", R"({"receipts":[{"receipt_id":"r5","product_id":"gw.none"}]})", 200},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Shop::SandboxStore::DeliverReceipts(c.reply, c.code).empty()) << c.what;
        Settle();
        EXPECT_FLOAT_EQ(money.Crystal(), after) << c.what;
        EXPECT_FALSE(GiftPopupShown()) << c.what;
        CloseTopPopup();
    }
}

} // namespace
} // namespace metatest
