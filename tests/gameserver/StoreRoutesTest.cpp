// The sandbox store over HTTP on both back ends: off unless the settings switch it on; a known
// product bought by a signed-in player gets a receipt recorded in the server's purchase record
// (player, product, time, receipt id); unknown products and other players' receipts are refused;
// a receipt is marked delivered once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "gameserver/Cipher.h"
#include "gameserver/GameServer.h"
#include "tests/gameserver/PgTestCluster.h"

namespace fs = std::filesystem;
using namespace gameserver;
using nlohmann::json;

namespace {

// The server's clock in these tests; the security header is sealed at it.
constexpr int64_t kNow = 1700000000;


// Runs each store test once per back end named by the parameter. A test calls Start first, then
// Session for each player it needs. Session reads settings_ and posts to a client already bound to
// the server's port, so it can't come before Start.
class StoreRoutesTest : public ::testing::TestWithParam<const char*> {
protected:
    // The ASSERT checks here return from Start alone, not from the test that called it. server_ is
    // set only near the end, so a null server_ tells the caller that setup stopped early, and each
    // test checks it before using the port.
    void Start(bool sandbox) {
        std::string error;
        if (std::string(GetParam()) == "postgresql") {
            GW_REQUIRE_POSTGRES();
            db_ = pg_test::Cluster::Get().NewDatabase();
            ASSERT_FALSE(db_.empty());
        } else {
            dir_ = fs::temp_directory_path() / ("gw_store_" + std::to_string(getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(dir_);
            // A parameterized test's name holds a slash, as in Name/sqlite, so dir_ is two levels
            // deep and both have to be created.
            fs::create_directories(dir_);
            db_ = (dir_ / "s.sqlite").string();
        }
        ServerContent content;
        ASSERT_TRUE(settings_.Load(DefaultSettingsPath(), error)) << error;
        ASSERT_TRUE(content.Load(DefaultContentDir(), error)) << error;
        EXPECT_FALSE(settings_.sandboxStore) << "the shipped settings keep the sandbox store off";
        // Set after Load, which would otherwise overwrite it, and before the server is built from
        // these settings.
        settings_.sandboxStore = sandbox;
        auto storage = OpenStorage(db_, error);
        ASSERT_TRUE(storage) << error;
        ServerOptions o;
        o.threads = 2;
        // A constant clock keeps the sealed time in the headers equal to the server's time and
        // makes receipt times exact.
        o.clock = [] { return kNow; };
        server_ = std::make_unique<GameServer>(settings_, content, std::move(storage), o);
        ASSERT_TRUE(server_->Start());
    }
    void TearDown() override {
        // The server goes first because it was given the storage, whose SQLite file lies in dir_.
        // With PostgreSQL dir_ stays empty and nothing is removed.
        server_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Signs the player in and returns headers that can be reused for every later call, since the
    // clock never moves. The checks are EXPECT because ASSERT can't be used in a function that
    // returns a value; without a reply the token is empty.
    httplib::Headers Session(httplib::Client& c, const std::string& id) {
        httplib::Headers key{{"client_key", settings_.clientKey}, {"api_version", "1"}};
        auto res = c.Post("/player/login", key, httplib::Params{{"auth_provider", "0"}, {"auth_token", id}, {"auth_proof", std::string(32, 'p')}});
        EXPECT_TRUE(res && res->status == 200);
        const std::string token = res ? json::parse(res->body).value("session_token", "") : "";
        Cipher cipher(settings_.password, settings_.saltKey);
        httplib::Headers h = key;
        h.emplace("auth_provider", "0");
        h.emplace("auth_token", id);
        h.emplace("session_token", token);
        // The sealed field "2" and the plain "time" header below carry the same kNow.
        h.emplace("data", cipher.Seal(json{{"0", 1}, {"1", "b"}, {"2", kNow}, {"3", settings_.passphrase}}.dump()));
        h.emplace("time", std::to_string(kNow));
        return h;
    }

    ServerSettings settings_;
    std::unique_ptr<GameServer> server_;
    std::string db_;
    fs::path dir_;
};

TEST_P(StoreRoutesTest, OffByDefaultTheSandboxRefusesEveryPurchase) {
    Start(false);
    if (!server_) return;
    httplib::Client c("127.0.0.1", server_->Port());
    auto h = Session(c, "ann");
    auto res = c.Post("/store/sandbox/purchase", h, httplib::Params{{"product_id", "gw.crystal_0"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // The refusal must also leave no record. Provider 0 and the id are the pair Session signed in
    // with, so the player exists by now.
    EXPECT_TRUE(server_->Storage().ListPurchaseReceipts(server_->Storage().FindPlayer(0, "ann")->id).empty());
}

TEST_P(StoreRoutesTest, AReceiptIsRecordedForItsPlayerAndOnlyThatPlayerReadsAndMarksIt) {
    Start(true);
    if (!server_) return;
    httplib::Client c("127.0.0.1", server_->Port());
    auto ann = Session(c, "ann");
    auto bob = Session(c, "bob");

    auto unknown = c.Post("/store/sandbox/purchase", ann, httplib::Params{{"product_id", "gw.no_such"}});
    EXPECT_EQ(unknown->status, 400);
    // Only the client key and version are sent, with a product that is on sale, so the lack of a
    // session is what gets refused.
    auto noSession = c.Post("/store/sandbox/purchase", httplib::Headers{{"client_key", settings_.clientKey}, {"api_version", "1"}},
                            httplib::Params{{"product_id", "gw.crystal_0"}});
    EXPECT_NE(noSession->status, 200);

    auto bought = c.Post("/store/sandbox/purchase", ann, httplib::Params{{"product_id", "gw.crystal_1"}});
    ASSERT_EQ(bought->status, 200);
    json r = json::parse(bought->body);
    const std::string id = r["receipt_id"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(r["product_id"], "gw.crystal_1");
    EXPECT_EQ(r["time"], 1700000000);

    const auto annId = server_->Storage().FindPlayer(0, "ann")->id;
    // Read straight from storage, so the record is checked apart from what the reply claimed. The
    // refused purchases above must not show up in the count of one.
    auto stored = server_->Storage().ListPurchaseReceipts(annId);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].receiptId, id);
    EXPECT_EQ(stored[0].productId, "gw.crystal_1");
    EXPECT_EQ(stored[0].issuedAt, 1700000000);
    EXPECT_FALSE(stored[0].delivered);

    struct Call {
        const char* what;
        httplib::Headers* who;
        const char* route;
        std::string receipt;
        int status;
    };
    // The order of the rows matters. Bob's refused mark comes before ann's, so her 200 also proves
    // that his attempt did not mark the receipt; had it done so, she would get the 409 of the last
    // row.
    Call calls[] = {
        {"another player reads it", &bob, "/store/sandbox/receipt", id, 403},
        {"another player marks it", &bob, "/store/sandbox/delivered", id, 403},
        {"an unknown receipt", &ann, "/store/sandbox/receipt", "ffff", 404},
        {"no receipt id", &ann, "/store/sandbox/receipt", "", 400},
        {"its player reads it", &ann, "/store/sandbox/receipt", id, 200},
        {"its player marks it", &ann, "/store/sandbox/delivered", id, 200},
        {"marked a second time", &ann, "/store/sandbox/delivered", id, 409},
    };
    for (const Call& k : calls) {
        auto res = c.Post(k.route, *k.who, httplib::Params{{"receipt_id", k.receipt}});
        ASSERT_TRUE(res) << k.what;
        EXPECT_EQ(res->status, k.status) << k.what;
    }
    EXPECT_TRUE(server_->Storage().GetPurchaseReceipt(id)->delivered);
}

TEST_P(StoreRoutesTest, ReceiptsNotMarkedAreListedAndPurchasesRaiseTheServersVipLevel) {
    Start(true);
    if (!server_) return;
    httplib::Client c("127.0.0.1", server_->Port());
    auto ann = Session(c, "ann");
    // Asks the server anew on each call, so the same lambda shows the level before and after a
    // purchase.
    auto vip = [&] { return json::parse(c.Get("/tournament/get-player-data", ann)->body)["8"]; };
    auto pending = [&] {
        json ids = json::array(), reply = json::parse(c.Post("/store/sandbox/pending", ann, "", "text/plain")->body);
        for (const json& r : reply["receipts"]) ids.push_back(r["receipt_id"]);
        return ids;
    };
    // A crystal pack of 50 VIP points; VIP 1 starts at 100 in the shipped tables.
    auto buy = [&] { return json::parse(c.Post("/store/sandbox/purchase", ann, httplib::Params{{"product_id", "gw.crystal_1"}})->body); };
    const std::string first = buy()["receipt_id"];
    EXPECT_EQ(vip(), 0);
    // The call is accepted with 200 although the claimed level 9 has no effect on the next
    // reading.
    EXPECT_EQ(c.Post("/tournament/set-vip", ann, httplib::Params{{"vip", "9"}})->status, 200);
    EXPECT_EQ(vip(), 0) << "never the client's word";
    // The second pack brings the total to 50 + 50 = 100, exactly where VIP 1 starts.
    const std::string second = buy()["receipt_id"];
    EXPECT_EQ(vip(), 1);
    EXPECT_EQ(pending().size(), 2u);
    ASSERT_EQ(c.Post("/store/sandbox/delivered", ann, httplib::Params{{"receipt_id", first}})->status, 200);
    // Comparing the whole array shows both that the first receipt has left the list and that the
    // second is still there.
    EXPECT_EQ(pending(), json::array({second}));
    auto bob = Session(c, "bob");
    EXPECT_TRUE(json::parse(c.Post("/store/sandbox/pending", bob, "", "text/plain")->body)["receipts"].empty())
        << "only the player's own";
}

TEST_P(StoreRoutesTest, PurchasesPastTheBurstWaitAndEachPlayerHasItsOwn) {
    Start(true);
    if (!server_) return;
    httplib::Client c("127.0.0.1", server_->Port());
    auto ann = Session(c, "ann"), bob = Session(c, "bob");
    auto buy = [&](const httplib::Headers& who) {
        return c.Post("/store/sandbox/purchase", who, httplib::Params{{"product_id", "gw.crystal_0"}});
    };
    // The server's clock stands still: the burst is all there is.
    for (int i = 0; i < int(settings_.purchasesPerPlayerBurst); ++i) ASSERT_EQ(buy(ann)->status, 200) << i;
    // One purchase more than the burst: with a burst of 5 this would be the sixth.
    auto refused = buy(ann);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_FALSE(refused->get_header_value("Retry-After").empty());
    EXPECT_EQ(server_->Storage().ListPurchaseReceipts(server_->Storage().FindPlayer(0, "ann")->id).size(),
              size_t(settings_.purchasesPerPlayerBurst))
        << "a refused purchase records nothing";
    // Bob buys after ann has run out, which would fail if the players shared one allowance.
    EXPECT_EQ(buy(bob)->status, 200);
}

// The parameter becomes the suffix of the test's name in place of an index, and is the same string
// Start compares to choose the back end.
INSTANTIATE_TEST_SUITE_P(Backends, StoreRoutesTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

namespace {

// Every "product_id" of the shipped tables.
std::set<std::string> ProductsTheGameSells() {
    std::set<std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GW_ASSETS_DIR) / "tables")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        std::ifstream f(entry.path());
        std::string line;
        if (!std::getline(f, line)) continue;
        // Splits at every comma, and quotes have no special meaning. The list starts with one
        // empty cell, so "a,,b" gives "a", "" and "b". Dropping the carriage return lets a last
        // heading match in files with Windows line ends.
        auto cells = [](const std::string& l) {
            std::vector<std::string> out(1);
            for (char ch : l)
                if (ch == ',') out.emplace_back();
                else if (ch != '\r') out.back() += ch;
            return out;
        };
        const auto head = cells(line);
        const auto at = std::find(head.begin(), head.end(), "product_id");
        // A table without the column sells nothing by product id and is passed over.
        if (at == head.end()) continue;
        const size_t k = size_t(at - head.begin());
        while (std::getline(f, line)) {
            const auto row = cells(line);
            // Short rows and blank cells are skipped, and the set merges a product sold by several
            // tables.
            if (k < row.size() && !row[k].empty()) ids.insert(row[k]);
        }
    }
    return ids;
}

} // namespace

// The sandbox sells what the game offers: a product of a shop or event table that the server did
// not list would be refused when bought, and a listed product no table sells is one nobody can buy.
TEST(StoreProductsTest, TheSandboxListsExactlyTheProductsOfTheShippedTables) {
    std::ifstream f(fs::path(GW_TEST_DIR) / ".." / ".." / "gameserver" / "data" / "store_products.json");
    // Parsing without exceptions turns a missing or malformed file into a discarded value, which
    // the array check then reports.
    json listed = json::parse(f, nullptr, false);
    ASSERT_TRUE(listed.is_array());
    std::set<std::string> server;
    for (const json& p : listed)
        if (p.is_string()) EXPECT_TRUE(server.insert(p.get<std::string>()).second) << "listed twice: " << p;
    const std::set<std::string> game = ProductsTheGameSells();
    // With an empty set the first loop below would pass without checking anything.
    ASSERT_FALSE(game.empty());
    // The two loops together demand equal sets, and each failure names the product and the side it
    // is missing from.
    for (const auto& p : game) EXPECT_TRUE(server.count(p)) << "sold by the game, unknown to the sandbox: " << p;
    for (const auto& p : server) EXPECT_TRUE(game.count(p)) << "listed by the sandbox, sold by no table: " << p;
}
