// The sandbox store end to end: the game's client against the game server on loopback (SQLite
// and PostgreSQL), the sandbox switched on. A purchase gets the server's receipt and delivers
// once; the server's purchase record holds it, marked delivered; the same receipt replayed
// delivers nothing; a product the server does not sell delivers nothing. A purchase whose answer
// is lost is delivered once, by the start after a restart, and never again.
#include "data/hub/DataStorage.h"
#include "data/shop/IAPManager.h"
#include "engine/core/Resources.h"
#include "meta/shop/ShopWiring.h"
#include "meta/shop/store/SandboxStore.h"
#include "meta/shop/store/ShopService.h"
#include "meta/shop/store/Store.h"
#include "meta/title/MainMenuScene.h"
#include "meta/title/TitleNetworkOnline.h"
#include "server/http/core/AbstractHttpClient.h"
#include "state/framework/AutoSaveData.h"
#include "state/progress/Money.h"
#include "state/shop/ShopData.h"
#include "tests/server/http/OnlineTestUtil.h"

#include <sstream>
#include <nlohmann/json.hpp>
#include "data/shop/IAPManager.h"
#include "server/analytics/ZQAnalytics.h"

namespace {

class SandboxStoreOnlineTest : public online_test::OnlineTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        state_test::StateTest::SetUp();
        engine::Resources::SetRoot(GW_ASSETS_DIR);
        static bool loaded = false;
        if (!loaded) DataStorage().LoadData();
        loaded = true;
        runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
        std::string error;
        gameserver::ServerSettings settings;
        gameserver::ServerContent content;
        ASSERT_TRUE(settings.Load(gameserver::DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(gameserver::DefaultContentDir(), error)) << error;
        settings.sandboxStore = true;
        std::string db;
        if (std::string(GetParam()) == "postgresql") {
            if (!pg_test::Cluster::Get().Available()) GTEST_SKIP() << "no PostgreSQL cluster here";
            db = pg_test::Cluster::Get().NewDatabase();
        } else {
            db = (dir_ / "server.sqlite").string();
        }
        auto storage = gameserver::OpenStorage(db, error);
        ASSERT_TRUE(storage) << error;
        gameserver::ServerOptions options;
        options.threads = 4;
        options.clock = [this] { return serverNow_; };
        server_ = std::make_unique<gameserver::GameServer>(std::move(settings), std::move(content), std::move(storage), options);
        ASSERT_TRUE(server_->Start());
        MakeClient();
        BaseUser::Instance().InitData();
        ShopWiring::Install();
        Shop::Store::Set(std::make_shared<Shop::SandboxStore>());
        SignInGuest();
    }
    void TearDown() override {
        Shop::Store::Set(nullptr);
        online_test::OnlineTest::TearDown();
    }
    struct Answer {
        bool done = false, ok = false;
        LocalData::GiftList items;
    };
    Answer Buy(const std::string& productId) {
        auto a = std::make_shared<Answer>();
        Shop::Store::Current().Purchase(productId, [a](bool ok, const LocalData::GiftList& items) {
            a->done = true;
            a->ok = ok;
            a->items = items;
        });
        Pump([&] { return a->done; });
        return *a;
    }
};

TEST_P(SandboxStoreOnlineTest, APurchaseDeliversOncePerServerReceipt) {
    Money& money = BaseUser::Instance().MoneyData();
    const float crystals = money.Crystal();
    Answer a = Buy("gw.crystal_1");
    ASSERT_TRUE(a.done);
    ASSERT_TRUE(a.ok);
    ASSERT_FALSE(a.items.empty());
    const float afterOne = money.Crystal();
    EXPECT_GT(afterOne, crystals);

    // The server's record: one receipt of this player for this product, marked delivered.
    ASSERT_TRUE(Pump([&] {
        auto player = server_->Storage().FindPlayer(ServerSession::CurrentProvider(), ServerSession::CurrentUserId());
        if (!player) return false;
        auto list = server_->Storage().ListPurchaseReceipts(player->id);
        return list.size() == 1 && list[0].delivered;
    }));
    const ShopData& shop = BaseUser::Instance().ShopData();
    auto player = server_->Storage().FindPlayer(ServerSession::CurrentProvider(), ServerSession::CurrentUserId());
    ASSERT_TRUE(player);
    const auto receipt = server_->Storage().ListPurchaseReceipts(player->id)[0];
    EXPECT_EQ(receipt.productId, "gw.crystal_1");
    EXPECT_TRUE(shop.IsReceiptDelivered(receipt.receiptId));

    // The same receipt again (a replayed reply) delivers nothing.
    LocalData::GiftList again;
    EXPECT_FALSE(Shop::SandboxStore::DeliverReceipt({receipt.receiptId, receipt.productId, receipt.issuedAt}, "gw.crystal_1", again));
    EXPECT_FLOAT_EQ(money.Crystal(), afterOne);

    // A second purchase is a new receipt and delivers again; an unknown product delivers nothing.
    Answer b = Buy("gw.crystal_1");
    EXPECT_TRUE(b.ok);
    EXPECT_GT(money.Crystal(), afterOne);
    const float afterTwo = money.Crystal();
    Answer c = Buy("gw.no_such_product");
    EXPECT_TRUE(c.done);
    EXPECT_FALSE(c.ok);
    EXPECT_FLOAT_EQ(money.Crystal(), afterTwo);
}

// A completed purchase reaches the attribution events once, with the row's dollar price, the
// product and the server's receipt; a replayed receipt and a refused product send nothing.
TEST_P(SandboxStoreOnlineTest, ACompletedPurchaseSendsThePurchaseEventOnce) {
    auto* analytics = engine::Object::Create("ZQAnalytics")->AddComponent<ZQAnalytics>();
    // The purchase events, the ones the server has stored and the ones still queued.
    auto purchases = [&] {
        std::vector<std::map<std::string, std::string>> out;
        auto player = server_->Storage().FindPlayer(ServerSession::CurrentProvider(), ServerSession::CurrentUserId());
        if (player)
            for (const auto& e : server_->Storage().ListAnalyticsEvents(player->id))
                if (e.name == "af_purchase") out.push_back(nlohmann::json::parse(e.params).get<std::map<std::string, std::string>>());
        for (const auto& e : analytics->Uploader().Pending())
            if (e.name == "af_purchase") out.push_back(e.values);
        return out;
    };
    Answer a = Buy("gw.crystal_1");
    ASSERT_TRUE(a.ok);
    auto player = server_->Storage().FindPlayer(ServerSession::CurrentProvider(), ServerSession::CurrentUserId());
    ASSERT_TRUE(player);
    const auto receipt = server_->Storage().ListPurchaseReceipts(player->id)[0];
    auto sent = purchases();
    ASSERT_EQ(sent.size(), 1u);
    std::ostringstream price;
    price << ::IAPManager::Instance().Find("gw.crystal_1")->row->price();
    EXPECT_EQ(sent[0].at("af_revenue"), price.str());
    EXPECT_EQ(sent[0].at("af_currency"), "USD");
    EXPECT_EQ(sent[0].at("af_quantity"), "1");
    EXPECT_EQ(sent[0].at("af_item_name"), "gw.crystal_1");
    EXPECT_EQ(sent[0].at("af_receipt_id"), receipt.receiptId);
    LocalData::GiftList again;
    EXPECT_FALSE(Shop::SandboxStore::DeliverReceipt({receipt.receiptId, receipt.productId, receipt.issuedAt}, "gw.crystal_1", again));
    EXPECT_FALSE(Buy("gw.no_such_product").ok);
    Pump([&] { return !analytics->Uploader().InFlight(); });
    EXPECT_EQ(purchases().size(), 1u) << "nothing delivered, nothing sent";
}

TEST_P(SandboxStoreOnlineTest, APurchaseWhoseAnswerWasLostIsDeliveredOnceByTheNextStart) {
    // What one purchase of the product delivers once its first-purchase bonus is spent (a small
    // pack: three of them stay below the first VIP level).
    ASSERT_TRUE(Buy("gw.crystal_0").ok);
    const float before = BaseUser::Instance().MoneyData().Crystal();
    ASSERT_TRUE(Buy("gw.crystal_0").ok);
    const float crystals = BaseUser::Instance().MoneyData().Crystal(), worth = crystals - before;
    ASSERT_GT(worth, 0);
    // The next purchase reaches the server, which approves it; its answer never reaches the store.
    Reply lost = Call([](TextCallback answer) {
        GameClient* c = GameClient::Instance;
        JsonObject h = AbstractHttpClient::PrepareSecurityHeader(
            AbstractHttpClient::PrepareHeader(c->GetPlayerApiVersion(), c->GetServerClientKey()));
        JsonObject f = JsonObject::object();
        f["product_id"] = "gw.crystal_0";
        c->CreatePOST(c->GetServerUrl() + "store/sandbox/purchase", &h, GameClient::Body::Form(std::move(f)),
                      std::move(answer), true);
    });
    ASSERT_EQ(lost.code, 200);
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Crystal(), crystals) << "nothing delivered yet";
    auto player = server_->Storage().FindPlayer(ServerSession::CurrentProvider(), ServerSession::CurrentUserId());
    ASSERT_TRUE(player);
    auto receipts = [&] { return server_->Storage().ListPurchaseReceipts(player->id); };
    auto undelivered = [&] {
        size_t n = 0;
        for (const auto& r : receipts()) n += !r.delivered;
        return n;
    };
    ASSERT_TRUE(Pump([&] { return receipts().size() == 3 && undelivered() == 1; }));
    size_t lostOne = 0;
    while (receipts()[lostOne].delivered) ++lostOne;

    // A restart: the saved state is read again, and the start asks the server for what it holds.
    auto restartAndStart = [&] {
        AutoSaveData::CheckAndSaveData(); // what the game writes as it runs and quits
        ReopenStore();
        BaseUser::ResetInstance();
        BaseUser::Instance().LoadData();
        AutoSaveData::ClearStack();
        TitleNetworkOnline::Install();
        bool started = false;
        MainMenuScene::Network().getPlayerData([&](int) { started = true; });
        Shop::Store::Current().DeliverPending(); // the shop opened at once: both ask
        ASSERT_TRUE(Pump([&] { return started && receipts()[lostOne].delivered; }));
        Pump([] { return false; }, 0.3); // any late answer lands
    };
    restartAndStart();
    const float delivered = BaseUser::Instance().MoneyData().Crystal();
    EXPECT_FLOAT_EQ(delivered, crystals + worth) << "delivered once, though asked twice";
    EXPECT_TRUE(BaseUser::Instance().ShopData().IsReceiptDelivered(receipts()[lostOne].receiptId));

    // The next start and the shop's opening ask again: each receipt is delivered once.
    restartAndStart();
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Crystal(), delivered);
    Shop::Store::Current().DeliverPending();
    Pump([] { return false; }, 0.3);
    EXPECT_FLOAT_EQ(BaseUser::Instance().MoneyData().Crystal(), delivered);
}

INSTANTIATE_TEST_SUITE_P(Backends, SandboxStoreOnlineTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
