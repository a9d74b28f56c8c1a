// Texts for server result codes: the term-table provider, the table provider and the loader.
#include <gtest/gtest.h>

#include "LocalisationTestUtil.h"
#include "engine/core/Console.h"
#include "foundation/localize/ServerMessage.h"

using loc_test::LocalisationTest;
using namespace servermessage;

// Checks how a result code or a raw server reply becomes a text for the player.
// LocalizeMessageProvider builds a term key from the message kind and the code, while
// CSVMessageProvider answers from tables that ServerMessageLoader parses. The model type given as
// template argument selects general or gift code messages, so the same number can mean different
// things. Both providers fall back to the term social/error, which therefore has to be in the term
// tables before they are asked.
TEST_F(LocalisationTest, LocalizeProviderAnswersByCodeKeyAndReply) {
    UseTerms({{"social/error", "Generic error"}, {"server_message/26", "Bad name"}, {"server_message/33", "Offline"},
              {"giftcode_server_message/13", "Code used"}});
    LocalizeMessageProvider provider;
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // The provider calls run while this array is built, so the terms must be in place by now; the
    // loop only compares. Code 13 exists only as a gift code term, so the general lookup of 13
    // misses and gives the generic error. A reply that is empty, not JSON, an array or without a
    // code ends the same way instead of failing.
    const Case cases[] = {
        {"500 reply with code 26", provider.GetServerMessageFromeServerResponse<ServerMessageModel>(R"({"code":26,"msg":"x"})"), "Bad name"},
        {"code as a text", provider.GetServerMessageFromeServerResponse<ServerMessageModel>(R"({"code":"26"})"), "Bad name"},
        {"no connection", provider.GetServerMessage(ServerMessageKey::NETWORK_UNAVAILABLE), "Offline"},
        {"gift code 13", provider.GetServerMessageFromeServerResponse<GiftCodeServerMessageModel>(R"({"code":13})"), "Code used"},
        {"gift code without a text", provider.GetServerMessage<GiftCodeServerMessageModel>(14), "Generic error"},
        {"general code 13 is not the gift text", provider.GetServerMessage<ServerMessageModel>(13), "Generic error"},
        {"empty reply", provider.GetServerMessageFromeServerResponse<ServerMessageModel>(""), "Generic error"},
        {"not JSON", provider.GetServerMessageFromeServerResponse<ServerMessageModel>("<html>502</html>"), "Generic error"},
        {"JSON without a code", provider.GetServerMessageFromeServerResponse<ServerMessageModel>(R"({"status":"bad"})"), "Generic error"},
        {"JSON array", provider.GetServerMessageFromeServerResponse<ServerMessageModel>("[26]"), "Generic error"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
    EXPECT_EQ(LocalizeMessageProvider::GetServerMessageKey(MessageKind::General, 26), "server_message/26");
    EXPECT_EQ(LocalizeMessageProvider::GetServerMessageKey(MessageKind::GiftCode, 13), "giftcode_server_message/13");
}

TEST_F(LocalisationTest, LoaderReadsBothTablesAndSkipsBadRows) {
    UseTerms({{"social/error", "Generic error"}});
    // Rows are counted from 1 after the header, so x1 is row 3, the unknown key row 4 and the
    // second 33 row 5. Each of these three is logged and skipped, and loading goes on.
    const std::string general =
        "code,message,key\n"
        "0,All good,SUCCESS\n"
        "33,No network,NETWORK_UNAVAILABLE\n"
        "x1,Broken code,FAIL\n"
        "5,Unknown key,NOT_A_KEY\n"
        "33,Repeated,FAIL\n";
    const std::string gift = "code,message,key\n13,Already used,GIFT_CODE_IS_ALREADY_USED\n";
    CSVMessageProvider provider;
    engine::ConsoleCapture capture;
    ServerMessageLoader::LoadMessages(general, gift, provider);
    EXPECT_TRUE(capture.Contains("[ServerMessage] server_message.csv row 3: the code \"x1\" is not a whole number"));
    EXPECT_TRUE(capture.Contains("row 4: the key \"NOT_A_KEY\" is not a known name"));
    EXPECT_TRUE(capture.Contains("row 5: the code 33 is repeated"));
    EXPECT_TRUE(capture.Contains("mesage: ServerMessageModel"));
    EXPECT_TRUE(capture.Contains("mesage: GiftCodeServerMessageModel"));

    // The first row of a repeated code wins: "No network", not "Repeated".
    EXPECT_EQ(provider.GetServerMessage<ServerMessageModel>(33), "No network");
    // A row with an unknown key is dropped whole, so its code 5 has no text either.
    EXPECT_EQ(provider.GetServerMessage<ServerMessageModel>(5), "Generic error");
    EXPECT_EQ(provider.GetServerMessage<GiftCodeServerMessageModel>(13), "Already used");
    EXPECT_EQ(provider.GetServerMessageFromeServerResponse<GiftCodeServerMessageModel>(R"({"code":13})"), "Already used");
    // By key, the general table handed over with SetServerMessages answers.
    EXPECT_EQ(provider.GetServerMessage(ServerMessageKey::NETWORK_UNAVAILABLE), "Generic error");
    // LoadMessages served the lookups by model above, but a lookup by key still gave the generic
    // error; handing over a general table this way makes it answer.
    provider.SetServerMessages(ServerMessageLoader::LoadTable<ServerMessageModel>(general, "again"));
    EXPECT_EQ(provider.GetServerMessage(ServerMessageKey::NETWORK_UNAVAILABLE), "No network");
    EXPECT_EQ(provider.GetServerMessage(ServerMessageKey::PLAYER_IS_BLOCKED), "Generic error");
}

TEST_F(LocalisationTest, ShippedMessageTablesCoverEveryKey) {
    LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    CSVMessageProvider provider;
    engine::ConsoleCapture capture;
    ServerMessageLoader::LoadMessages(provider);
    // A bad row would be logged with this prefix, so its absence shows that the shipped rows were
    // all accepted.
    EXPECT_FALSE(capture.Contains("[ServerMessage]"));
    // Codes are expected to run from 0 without gaps. Getting the generic error for one means that
    // it has no row of its own, so a new key needs a table row too.
    for (int k = 0; k < SERVER_MESSAGE_KEY_COUNT; ++k) {
        EXPECT_NE(provider.GetServerMessage<ServerMessageModel>(k), LocalizeUtils::GetText("social/error")) << k;
        // Name and value must convert both ways, since the key column of the tables holds names
        // that the loader has to recognise.
        EXPECT_EQ(ServerMessageKeyFromName(KeyName(static_cast<ServerMessageKey>(k))), static_cast<ServerMessageKey>(k));
    }
    for (int k = 0; k < GIFT_CODE_SERVER_MESSAGE_KEY_COUNT; ++k)
        EXPECT_NE(provider.GetServerMessage<GiftCodeServerMessageModel>(k), LocalizeUtils::GetText("social/error")) << k;
}

// As a loader of the data step: both shipped tables are handed over, the general one first,
// each logged once; a loader with no one to hand them to still reads and logs them.
TEST_F(LocalisationTest, TheMessageLoaderOfTheDataStepHandsBothTablesOver) {
    LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    std::vector<std::pair<MessageKind, size_t>> handed;
    ServerMessageLoader loader([&](MessageKind kind, MessageTable t) { handed.emplace_back(kind, t.byCode.size()); });
    // LoadData is called through the DataLoader base, so the test covers that interface and not
    // just the concrete class.
    DataLoader& asLoader = loader;
    engine::ConsoleCapture capture;
    asLoader.LoadData();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].first, MessageKind::General);
    // A lower bound, so the table may hold more codes than there are named keys.
    EXPECT_GE(handed[0].second, size_t(SERVER_MESSAGE_KEY_COUNT));
    EXPECT_EQ(handed[1].first, MessageKind::GiftCode);
    EXPECT_GE(handed[1].second, size_t(GIFT_CODE_SERVER_MESSAGE_KEY_COUNT));
    EXPECT_EQ(capture.Count("mesage: ServerMessageModel"), 1);
    EXPECT_EQ(capture.Count("mesage: GiftCodeServerMessageModel"), 1);
    ServerMessageLoader alone;
    alone.LoadData();
    // The same capture is still running: two lines from the first loader and two from this one.
    EXPECT_EQ(capture.Count("mesage: "), 4);
}
