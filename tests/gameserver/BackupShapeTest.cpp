// The check of a backup's text follows its shape as it expands, holding none of it: it takes what a
// strict JSON reader takes, when that is an object no deeper than the limit, and nothing else.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "gameserver/Cipher.h"

namespace {

namespace ec = engine::crypto;

std::string Body(const std::string& text) {
    auto stream = ec::GzipCompress(ec::ToBytes(text));
    std::string raw;
    const auto len = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) raw.push_back(static_cast<char>((len >> (8 * i)) & 0xff));
    return ec::Base64Encode(ec::ToBytes(raw + (stream ? ec::ToString(*stream) : std::string())));
}

bool Holds(const std::string& text, int depth = 64) {
    return gameserver::BackupBodyHoldsState(Body(text), 64 * 1024 * 1024, 1000000, depth);
}

// The strict reader's own answer, for an object.
bool Reader(const std::string& text) {
    return nlohmann::json::accept(text) && nlohmann::json::parse(text).is_object();
}

TEST(BackupShapeTest, TakesWhatAStrictReaderTakesAndNothingElse) {
    const char* texts[] = {
        "{}", " {\"a\":1} \n", "{\"a\":[1,-2.5e+3,0,true,false,null,{\"b\":\"c\"}]}", "{\"\\u00e9\\ud83d\\ude00\":\"\\n\\\"\\\\/\"}",
        "{\"k\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}", "{\"a\":0.5,\"b\":1E9,\"c\":-0}",
        // Refused, each for its own reason.
        "", "[]", "\"text\"", "{", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":01}", "{\"a\":1.}", "{\"a\":.5}",
        "{\"a\":-}", "{\"a\":1e}", "{\"a\":tru}", "{\"a\":nul}", "{\"a\":1}x", "{\"a\":1}{}", "{\"a\":\"\t\"}",
        "{\"a\":\"\\x\"}", "{\"a\":\"\\u12\"}", "{\"a\":\"\\udc00\"}", "{\"a\":\"\\ud800\"}", "{\"a\":\"\\ud800\\u0041\"}",
        "{\"a\":\"\xC0\xAF\"}", "{\"a\":\"\xED\xA0\x80\"}", "{\"a\":\"\xF5\x80\x80\x80\"}", "{\"a\":\"\xE2\x82\"}",
        "{\"a\":\"open}", "{\"a\":[1 2]}", "{\"a\":1 \"b\":2}", "{,}",
    };
    for (const char* t : texts) EXPECT_EQ(Holds(t), Reader(t)) << "text: " << t;
}

TEST(BackupShapeTest, NestingPastTheLimitIsRefused) {
    auto nested = [](int n) { return std::string("{\"a\":") + std::string(n - 1, '[') + std::string(n - 1, ']') + "}"; };
    EXPECT_TRUE(Holds(nested(4), 4));
    EXPECT_FALSE(Holds(nested(5), 4));
    EXPECT_TRUE(Holds("{\"a\":{\"b\":{}}}", 3));
    EXPECT_FALSE(Holds("{\"a\":{\"b\":{\"c\":{}}}}", 3));
}

// A saved state whose values are long texts (the game keeps some of its records as JSON text):
// taken whole, however long its strings, since the check holds none of them.
TEST(BackupShapeTest, LongStringsAreTakenWithoutBeingHeld) {
    const std::string big = "{\"a\":\"" + std::string(8 * 1024 * 1024, 'x') + "\",\"b\":[\"" + std::string(100000, 'y') + "\"]}";
    EXPECT_TRUE(Holds(big));
}

} // namespace
