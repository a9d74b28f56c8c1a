// The payload cipher, the compressed backup text, the query text and the header sets.
#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"
#include "gameserver/Cipher.h"
#include "server/http/core/AbstractHttpClient.h"
#include "server/http/core/DataEncryption.h"
#include "server/http/core/HashHelper.h"
#include "server/http/core/StringCompressor.h"
#include "tests/server/http/OnlineTestUtil.h"

using SecurityHelper::DataEncryption;
using SecurityHelper::HashMode;
using CompressString::StringCompressor;

// Pins down the texts that client and server exchange, byte for byte where the other side depends
// on it. A sealed payload is a digest of the plain text, a dot and a Base64 body; a packed backup
// is Base64 over a four-byte length and a gzip stream. Each format is tested by a round trip and
// then by damaging one part at a time, which must give an empty result. The cipher, compressor and
// request tests work on plain values, while the header tests use the online fixture for its
// client, clock and empty account.
TEST(DataEncryption, SealsTheSameTextTheSameWayAndOpensOnlyWellFormedTexts) {
    DataEncryption cipher("pw", "salt-of-the-test");
    auto a = cipher.Encrypt(std::string_view("{\"0\":1}"));
    auto b = cipher.Encrypt(std::string_view("{\"0\":1}"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b); // fixed key and IV
    // The default mode puts the MD5 of the plain text in front, 32 hex digits, so the digest can
    // be checked against the text after decrypting.
    EXPECT_EQ(a->substr(0, 32), *SecurityHelper::HashHelper::HashMD5(std::string_view("{\"0\":1}")));
    EXPECT_EQ(cipher.Decrypt(*a).value_or(""), "{\"0\":1}");

    std::string digest = a->substr(0, a->find('.')), body = a->substr(a->find('.') + 1);
    // Stands for the same digest value in other letters. It is still refused, so digests have to
    // be written in lowercase.
    std::string upper = digest;
    // toupper is undefined for negative values, and a plain char may be negative, hence the cast
    // to unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* what;
        std::string sealed;
    } refused[] = {
        {"three pieces", *a + ".x"},
        {"nothing before the dot", "." + body},
        {"uppercase digest", upper + "." + body},
        {"wrong digest", std::string(32, '0') + "." + body},
        {"not base64", digest + ".!!!"},
        {"no dot", body},
    };
    // Each case spoils one thing in a text that opens otherwise, so a failure points at one rule;
    // the case's name is printed with it.
    for (const Case& c : refused) EXPECT_FALSE(cipher.Decrypt(c.sealed)) << c.what;
    // The salt is the same and only the password differs, so the password alone must be enough to
    // keep the text shut.
    EXPECT_FALSE(DataEncryption("other", "salt-of-the-test").Decrypt(*a));
    EXPECT_FALSE(cipher.Decrypt(std::nullopt));
    EXPECT_FALSE(cipher.Encrypt(std::nullopt));

    DataEncryption sha("pw", "salt-of-the-test", HashMode::SHA256), none("pw", "salt-of-the-test", HashMode::NO_HASH);
    auto s = sha.Encrypt(std::string_view("x"));
    ASSERT_TRUE(s);
    // SHA-256 gives 32 bytes, written as 64 hex digits, so the dot stands at index 64 and not at
    // 32 as with MD5.
    EXPECT_EQ(s->find('.'), 64u);
    EXPECT_EQ(none.Decrypt(*none.Encrypt(std::string_view("x"))).value_or(""), "x");
}

TEST(DataEncryption, TheServerOpensWhatTheClientSealsAndTheOtherWayRound) {
    DataEncryption client("pw", "salt");
    // The server has a cipher class of its own, so a change to the format in one of the two shows
    // up here; each direction is tested, as sealing and opening are separate code.
    gameserver::Cipher server("pw", "salt");
    std::string plain = "{\"0\":100,\"1\":\"com.gatewatch.free\",\"2\":5,\"3\":\"p\"}";
    EXPECT_EQ(server.Open(*client.Encrypt(std::string_view(plain))).value_or(""), plain);
    EXPECT_EQ(client.Decrypt(server.Seal(plain)).value_or(""), plain);
}

TEST(StringCompressor, KeepsTheExactBytesBehindTheirLength) {
    // Covers the empty text, a short one, one with multi-byte letters and a long one. The third
    // has 7 characters but 10 bytes, and the length in front counts bytes.
    for (std::string text : {std::string(), std::string("{}"), std::string("h\xc3\xa9ros \xe2\x9a\x94"), std::string(100000, 'q')}) {
        std::string packed = StringCompressor::CompressString(text);
        auto raw = engine::crypto::Base64Decode(packed);
        ASSERT_TRUE(raw);
        ASSERT_GE(raw->size(), 4u);
        // Reads the length with the lowest byte first: 100000 is stored as A0 86 01 00. The top
        // byte is widened before its shift, because shifting an int by 24 could reach the sign
        // bit.
        uint32_t n = (*raw)[0] | ((*raw)[1] << 8) | ((*raw)[2] << 16) | (uint32_t((*raw)[3]) << 24);
        EXPECT_EQ(n, text.size());
        // The fallback "?" keeps a failed expansion apart from the empty text, which is a valid
        // result in the first round.
        EXPECT_EQ(StringCompressor::DecompressString(packed).value_or("?"), text);
    }
}

TEST(StringCompressor, RefusesTextsThatDoNotExpand) {
    std::string good = StringCompressor::CompressString("{\"a\":1}");
    auto raw = *engine::crypto::Base64Decode(good);
    auto longer = raw;
    // The text has 7 bytes and the lowest length byte now says 200, while the gzip stream itself
    // is unharmed.
    longer[0] = 200; // claims more bytes than the stream holds
    auto negative = raw;
    // Sets the highest bit of the four-byte length, which makes it negative when read as a signed
    // number.
    negative[3] = 0x80;
    auto damaged = raw;
    // A gzip stream ends in a four-byte checksum and a four-byte size, so the fifth byte from the
    // end is the last one of the checksum.
    damaged[raw.size() - 5] ^= 0x55; // the trailer's checksum no longer fits
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not base64", "#not base64#"},
        {"shorter than 4 bytes", engine::crypto::Base64Encode({1, 2})},
        {"length past the stream", engine::crypto::Base64Encode(longer)},
        {"negative length", engine::crypto::Base64Encode(negative)},
        {"no gzip after the length", engine::crypto::Base64Encode({3, 0, 0, 0, 'a', 'b', 'c'})},
        {"checksum of the stream does not fit", engine::crypto::Base64Encode(damaged)},
    };
    for (const Case& c : cases) EXPECT_FALSE(StringCompressor::DecompressString(c.text)) << c.what;
}

TEST(GameClientRequests, QueryTextJoinsMembersInOrderAndEscapesValues) {
    // A null object and an empty one both give no text at all, not even the question mark, so the
    // result can be appended to an address as it is.
    EXPECT_EQ(GameClient::PrepareParam(nullptr), "");
    JsonObject empty = JsonObject::object();
    EXPECT_EQ(GameClient::PrepareParam(&empty), "");
    JsonObject one;
    one["type"] = 1;
    EXPECT_EQ(GameClient::PrepareParam(&one), "?type=1");
    JsonObject two;
    two["a"] = 1;
    two["b"] = 2;
    EXPECT_EQ(GameClient::PrepareParam(&two), "?a=1&b=2");
    JsonObject amp;
    // Unescaped, this value would add a parameter of its own named admin. Escaped, it stays one
    // value: & becomes %26, = becomes %3D and the space %20.
    amp["q"] = "x&admin=1 y";
    // A null member is kept as a name with an empty value. It comes after "q" because members keep
    // the order in which they were added.
    amp["n"] = nullptr;
    EXPECT_EQ(GameClient::PrepareParam(&amp), "?q=x%26admin%3D1%20y&n=");
}

TEST(GameClientRequests, ParseResponseGivesTheCodeAndTheBodyOnlyOn200) {
    auto none = GameClient::ParseResponse(nullptr);
    // No response at all is reported as 500, so callers have a code to test in that case too.
    EXPECT_EQ(none.code, 500);
    engine::net::HttpResponse ok{200, "{\"x\":1}", {}};
    EXPECT_EQ(GameClient::ParseResponse(&ok).message, "{\"x\":1}");
    engine::net::HttpResponse created{201, "{\"code\":4}", {}};
    auto m = GameClient::ParseResponse(&created);
    EXPECT_EQ(m.code, 201);
    // Only a 200 passes its body on. This body has text, yet the caller gets a message in its
    // place, while the code 201 is kept.
    EXPECT_NE(m.message, "{\"code\":4}");
    engine::net::HttpResponse empty{500, "", {}};
    EXPECT_EQ(GameClient::ParseResponse(&empty).message, servermessage::IMessageProvider::DefaultMessage());
}

// Needs the online fixture for client_, whose cipher opens the security header, and for a saved
// state in which no account is stored yet.
class HeaderTest : public online_test::OnlineTest {};

TEST_F(HeaderTest, ThePlainSetNamesTheAccountAndTheSecurityHeaderSealsTheSameTime) {
    JsonObject h = AbstractHttpClient::PrepareHeader(3, "key");
    EXPECT_EQ(h["auth_provider"], 0);
    EXPECT_EQ(h["auth_token"], ""); // no account stored: an empty value
    EXPECT_EQ(h["api_version"], 3);
    EXPECT_FALSE(h.contains("session_token"));
    std::vector<std::string> order;
    // The order is part of the check, and comparing the whole list also shows that no further
    // header slipped in.
    for (const auto& [k, v] : h.items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"auth_provider", "auth_token", "api_version", "client_key"}));

    JsonObject s = AbstractHttpClient::PrepareSecurityHeader(h);
    auto plain = client_->dataEncryption().Decrypt(s["data"].get<std::string>());
    ASSERT_TRUE(plain);
    auto j = nlohmann::json::parse(*plain);
    // The time goes out twice, once readable and once inside the sealed data, and the two must be
    // the same value.
    EXPECT_EQ(j["2"], s["time"]);
    EXPECT_EQ(j["3"], client_->GetPassphrase());
    // Parsing would accept any spacing and order, so the raw text is checked as well: no blanks,
    // and member "0" first.
    EXPECT_EQ(plain->find(' '), std::string::npos);
    EXPECT_EQ(plain->substr(0, 5), "{\"0\":");
}

TEST_F(HeaderTest, TheLogMasksKeysTokensAndTheSecurityHeader) {
    JsonObject h = AbstractHttpClient::PrepareSecurityHeader(AbstractHttpClient::PrepareHeader(1, "very-secret-key"));
    // Added by hand, since nobody is signed in here and PrepareHeader leaves the token out without
    // a session.
    h["session_token"] = "session-secret";
    std::string shown = GameClient::MaskedHeaders(&h);
    EXPECT_EQ(shown.find("very-secret-key"), std::string::npos);
    EXPECT_EQ(shown.find("session-secret"), std::string::npos);
    EXPECT_EQ(shown.find(h["data"].get<std::string>()), std::string::npos);
    // Masking hides the values only; the header names stay readable in the log.
    EXPECT_NE(shown.find("auth_provider"), std::string::npos);
}

TEST_F(HeaderTest, AddressesFollowTheBuildAndTheLocalSwitch) {
    client_->ServerUrl = "S/";
    client_->ServerTestUrl = "T/";
    client_->serverLocalUrl = "L/";
    client_->CheckVersionUrl = "V";
    client_->CheckVersionTestUrl = "VT";
    EXPECT_EQ(client_->GetServerUrl(), "S/");
    client_->isTestBuild = true;
    EXPECT_EQ(client_->GetServerUrl(), "T/");
    // The local switch wins over the test build, which wins over the normal address. The version
    // check does not follow the local switch: it still gives the test build's address below.
    client_->SetIsLocal(true);
    EXPECT_EQ(client_->GetServerUrl(), "L/");
    EXPECT_EQ(client_->GetCheckVersionUrl(), "VT");
}

TEST_F(HeaderTest, FakeUserModeCannotBeTurnedOnOutsideADeveloperBuild) {
#ifndef GW_DEVELOPER_BUILD
    // Both ways in are tried, the setter here and the isFakeUser entry of the settings below, and
    // neither may have an effect. In a developer build the body is empty and the test passes
    // without checking anything.
    client_->SetIsFakeUser(true);
    EXPECT_FALSE(client_->IsFakeUser());
    nlohmann::json s = nlohmann::json::parse(*engine::Resources::LoadText("settings/server"));
    s["isFakeUser"] = true;
    client_->LoadSettings(s);
    EXPECT_FALSE(client_->IsFakeUser());
#endif
}
