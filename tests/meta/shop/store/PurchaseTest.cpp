// A bought product on the shipped tables: what it delivers by its kind, the purchase count and
// the first-purchase list, its VIP points; the delivery and everything it changes in one commit
// (a killed process keeps all of it); a sandbox receipt delivered once; the desktop's default
// store granting nothing; the game-currency shop paths taking their price with the grant.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/hub/DataStorage.h"
#include "data/shop/BlackMarketItemData.h"
#include "data/shop/IAPManager.h"
#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "meta/shop/store/IAPDelivery.h"
#include "meta/shop/store/SandboxStore.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/store/Store.h"
#include "meta/shop/vip/VipService.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"
#include "state/shop/ShopData.h"
#include "state/user/BaseUser.h"
#include "tests/state/StateTestUtil.h"

namespace {

// Drives the purchase code directly against the shipped tables and checks what changes in the
// player's state. Each test starts from freshly initialised user data with no store installed,
// then calls the delivery code or ShopService and compares balances, flags or a whole
// GetDataCloud() snapshot. For the commit tests, InKilledChild runs the delivery in a forked
// process that dies at once, and the parent reads back what reached the store. Such a test must
// save its starting state first, because the child loads from the store too.
class PurchaseTest : public state_test::StateTest {
protected:
    static void SetUpTestSuite() {
        // The root is set before the tables load, and both happen once for the suite, since the
        // tests only read the tables.
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        DataStorage().LoadData();
    }
    void SetUp() override {
        StateTest::SetUp();
        ShopWiring::Install();
        Shop::Store::Set(nullptr);
        BaseUser::Instance().InitData();
    }
    void TearDown() override {
        Shop::Store::Set(nullptr);
        StateTest::TearDown();
    }
    // M() and S() look the user up on each call, so they stay right after InKilledChild resets the
    // instance. A reference kept from before that reset would belong to the earlier user.
    static Money& M() { return BaseUser::Instance().MoneyData(); }
    static ShopData& S() { return BaseUser::Instance().ShopData(); }
    static const ShopItemData& Row(const std::string& id) {
        const auto* p = ::IAPManager::Instance().Find(id);
        EXPECT_TRUE(p && p->row) << id;
        return *p->row;
    }
    // Runs `work` in a child process that is killed right after it; the parent then reloads.
    void InKilledChild(const std::function<void()>& work) {
        // The parent closes its store before the fork, so the child opens its own, and the
        // parent's later reopen reads only what was really stored.
        CloseStore();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            OpenStore();
            // Dropping the inherited instance makes the child work from stored data instead of the
            // parent's memory.
            BaseUser::ResetInstance();
            BaseUser::Instance().LoadData();
            work();
            // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything
            // late. Expectations that fail inside the work are recorded in the child and lost with
            // it, so the checks belong in the parent after this call.
            raise(SIGKILL);
            _exit(3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // Checks the exact signal, so a child that crashed or exited earlier is not mistaken for a
        // completed delivery.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        OpenStore();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
    }
};

TEST_F(PurchaseTest, ACrystalPackCarriesItsFirstPurchaseBonusOnceAndItsVipPoints) {
    const ShopItemData& row = Row("gw.crystal_0");
    const float crystals = M().Crystal();
    // Both amounts are worked out before anything is bought; they differ only in whether the
    // first-purchase buff is counted.
    const int first = row.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop), int(VipBuffType::BonusFirstByShop)}).Quantity;
    const int later = row.GetGiftBonusFromVip(std::vector<int>{int(VipBuffType::BonusCrystalBuyShop)}).Quantity;
    ASSERT_GT(first, later) << "the shipped tables give a first-purchase extra";

    LocalData::GiftList got = Shop::IAPManager::Instance().SaveIAPData("gw.crystal_0");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].GetItemType(), ItemType::Crystal);
    EXPECT_EQ(got[0].Quantity, first);
    EXPECT_EQ(got[1].GetItemType(), ItemType::VipPoint);
    EXPECT_EQ(got[1].Quantity, int(row.vipPoint));
    EXPECT_FLOAT_EQ(M().Crystal(), crystals + float(first));
    EXPECT_FLOAT_EQ(M().VipPoint(), row.vipPoint);
    // This answers false once the pack has been bought, the opposite sense to CheckItemPurchased
    // below.
    EXPECT_FALSE(S().CheckItemCrystal1StPurchased("gw.crystal_0"));
    EXPECT_TRUE(S().CheckItemPurchased("gw.crystal_0"));

    got = Shop::IAPManager::Instance().SaveIAPData("gw.crystal_0");
    ASSERT_FALSE(got.empty());
    // The later amount was computed before the first purchase, so this relies on that purchase's
    // VIP points not changing the crystal bonus.
    EXPECT_EQ(got[0].Quantity, later);
    EXPECT_FLOAT_EQ(M().Crystal(), crystals + float(first + later));
}

TEST_F(PurchaseTest, ACompletedPurchaseAsksForACloudBackupAndAnUnknownProductDoesNot) {
    std::vector<std::string> backups;
    StateServices::Hooks().autoSaveToCloud = [&](const std::string& reason) { backups.push_back(reason); };
    Shop::IAPManager::Instance().SaveIAPData("gw.crystal_0");
    Shop::IAPManager::Instance().SaveIAPData("gw.not_sold");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0], "[IAP] Back up when purchase gw.crystal_0");
}

TEST_F(PurchaseTest, APurpleTowerReturnsOnlyItsVipPointsAndAnUnknownProductDeliversNothing) {
    const ShopItemData& row = Row("gw.purple_mage");
    ASSERT_FALSE(Shop::IAPManager::Instance().CheckReceived(&row));
    LocalData::GiftList got = Shop::IAPManager::Instance().SaveIAPData("gw.purple_mage");
    EXPECT_TRUE(S().CheckUnlockTowerPurple(row.Id()));
    // The unlock shows only in ShopData, not in the gift list. The loop also accepts an empty
    // list.
    for (const auto& g : got) EXPECT_EQ(g.GetItemType(), ItemType::VipPoint);
    EXPECT_TRUE(Shop::IAPManager::Instance().CheckReceived(&row));

    // Comparing the whole snapshot catches a change to any saved field, not just to a balance.
    const std::string before = BaseUser::Instance().GetDataCloud();
    engine::ConsoleCapture capture;
    EXPECT_TRUE(Shop::IAPManager::Instance().SaveIAPData("gw.not_sold").empty());
    EXPECT_TRUE(capture.Contains("[IAP] No product gw.not_sold"));
    EXPECT_EQ(BaseUser::Instance().GetDataCloud(), before);
}

TEST_F(PurchaseTest, ADeliveryIsOneCommitThatAKilledProcessKeepsWhole) {
    // Without this save the child and the reloaded parent would not start from the state measured
    // here.
    BaseUser::Instance().SaveDataAfterRestore();
    const float crystals = M().Crystal();
    InKilledChild([] { Shop::IAPManager::Instance().SaveIAPData("gw.crystal_1"); });
    EXPECT_GT(M().Crystal(), crystals);
    EXPECT_TRUE(S().CheckItemPurchased("gw.crystal_1"));
    EXPECT_EQ(S().NumberBuyIAP, 1) << "the store purchase is counted in the same commit";
    EXPECT_FLOAT_EQ(M().VipPoint(), Row("gw.crystal_1").vipPoint);
}

TEST_F(PurchaseTest, ASandboxReceiptDeliversOnceEvenAcrossAKill) {
    BaseUser::Instance().SaveDataAfterRestore();
    const Shop::SandboxReceipt receipt{"0123abcd", "gw.crystal_0", 5};
    const float crystals = M().Crystal();
    InKilledChild([&] {
        LocalData::GiftList items;
        Shop::SandboxStore::DeliverReceipt(receipt, "gw.crystal_0", items);
    });
    const float afterOne = M().Crystal();
    EXPECT_GT(afterOne, crystals);
    EXPECT_TRUE(S().IsReceiptDelivered("0123abcd")) << "the mark was in the same commit";

    struct Replay {
        const char* what;
        Shop::SandboxReceipt receipt;
        std::string product;
    };
    // Each entry is refused for its own reason: an id already marked delivered, an unused id whose
    // product is not the one asked for, and an empty id.
    const Replay replays[] = {
        {"the same receipt again", receipt, "gw.crystal_0"},
        {"a receipt for another product", {"feed", "gw.crystal_1", 5}, "gw.crystal_5"},
        {"an empty receipt", {"", "gw.crystal_0", 5}, "gw.crystal_0"},
    };
    for (const Replay& r : replays) {
        LocalData::GiftList items;
        EXPECT_FALSE(Shop::SandboxStore::DeliverReceipt(r.receipt, r.product, items)) << r.what;
        EXPECT_TRUE(items.empty()) << r.what;
        EXPECT_FLOAT_EQ(M().Crystal(), afterOne) << r.what;
    }
    // Valid JSON without the receipt fields and text that is not JSON both give an empty result,
    // not an exception.
    EXPECT_FALSE(Shop::SandboxStore::ParseReceipt("{\"code\":1}"));
    EXPECT_FALSE(Shop::SandboxStore::ParseReceipt("not json"));
    auto parsed = Shop::SandboxStore::ParseReceipt(R"({"receipt_id":"ab","product_id":"gw.gem_0","time":7})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->receiptId, "ab");
}

TEST_F(PurchaseTest, TheDesktopStoreSaysNotAvailableAndGrantsNothing) {
    const std::string before = BaseUser::Instance().GetDataCloud();
    int calls = 0;
    // Starts as true, and the item list below starts with one entry, so the test passes only if
    // the callbacks really overwrite them.
    bool answer = true;
    engine::ConsoleCapture capture;
    ShopService::Instance().BuyCrystal(&Row("gw.crystal_2"), [&](bool ok) {
        ++calls;
        answer = ok;
    });
    LocalData::GiftList items{{0, 1, 0}};
    ShopService::Instance().BuySaleBundle(&Row("gw.crystal_2"), [&](bool ok, const LocalData::GiftList& l) {
        ++calls;
        // The "or" keeps a true from either call, so a late false cannot hide an earlier success.
        answer = answer || ok;
        items = l;
    });
    // Nothing is pumped in between, so both callbacks must have run before their calls returned.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(capture.Contains("[IAP] No store on this platform"));
    EXPECT_EQ(BaseUser::Instance().GetDataCloud(), before);
}

TEST_F(PurchaseTest, GameCurrencyRowsTakeTheirRoundedPriceWithTheGrant) {
    auto reward = std::make_shared<BlackMarketItemData>();
    reward->SetData(0, 7, ItemType::Crystal);
    struct Case {
        float price;
        int taken;
    };
    // The two prices pin rounding of halves to the even number: 2.5 takes 2 and 3.5 takes 4.
    // Rounding halves up would take 3 for the first, and truncating would take 3 for the second.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}}) {
        SCOPED_TRACE(c.price);
        BlackMarketItemData row;
        row.SetData(4, 1, ItemType::BlackMarket);
        row._price = c.price;
        row.itemBuyType = int(ItemType::Gem);
        row.rewardItems = {reward};
        M().SetGem(10);
        M().SetCrystal(0);
        std::vector<RewardUtils::AnalyticsEntry> entries;
        RewardUtils::AnalyticsSink() = [&](const RewardUtils::AnalyticsEntry& e) { entries.push_back(e); };
        bool ok = false;
        LocalData::GiftList got;
        ShopService::Instance().BuyBlackMarketBundle(&row, [&](bool b, const LocalData::GiftList& l) {
            ok = b;
            got = l;
        });
        // The sink holds a reference to the local entries, so it is cleared before they go out of
        // scope and before an assertion can leave the test.
        RewardUtils::AnalyticsSink() = nullptr;
        EXPECT_TRUE(ok);
        EXPECT_FLOAT_EQ(M().Gem(), 10.0f - float(c.taken));
        EXPECT_FLOAT_EQ(M().Crystal(), 7);
        ASSERT_EQ(got.size(), 1u);
        ASSERT_FALSE(entries.empty());
        // The first entry is the spending: the source is the row's id, 4, and the quantity is
        // negative, -2 for the 2.5 price.
        EXPECT_EQ(entries[0].sourceId, "4");
        EXPECT_EQ(entries[0].quantity, -c.taken);
    }
    // A balance that no longer covers the price buys nothing.
    BlackMarketItemData dear;
    dear.SetData(5, 1, ItemType::BlackMarket);
    dear._price = 500;
    dear.itemBuyType = int(ItemType::Gem);
    dear.rewardItems = {reward};
    M().SetGem(10);
    M().SetCrystal(0);
    // Starts as true, so the refusal has to arrive through the callback.
    bool ok = true;
    ShopService::Instance().BuyBlackMarketBundle(&dear, [&](bool b, const LocalData::GiftList&) { ok = b; });
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(M().Gem(), 10);
    EXPECT_FLOAT_EQ(M().Crystal(), 0);
}

TEST_F(PurchaseTest, GoAheadHooksAnswerTrueAndNothingWithoutACallback) {
    int yes = 0;
    auto cb = [&](bool ok) { yes += ok ? 1 : 0; };
    auto& s = ShopService::Instance();
    // The arguments are deliberately odd (a negative amount, hero 999, a null rune) and the answer
    // is still true, so these hooks do not validate what they are given.
    s.BuyPower(-4, 0, cb);
    s.UpLevelHero(999, 0, cb);
    s.UnlockHero(999, cb);
    s.ResetSkill(0, 0, cb);
    s.BuyEnergyTournament(0, cb);
    s.EnhanceRune({}, cb);
    s.BuyRune("x", nullptr, cb);
    s.ExchangeGem(cb);
    EXPECT_EQ(yes, 8);
    // With no callback, and even with a null row, the calls only have to return without crashing.
    s.BuyPower(1, 5, nullptr);
    s.BuyCrystal(nullptr, nullptr);
}

} // namespace
