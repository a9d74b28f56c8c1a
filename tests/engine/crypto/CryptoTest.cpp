/*
 * Checks the crypto functions against published digests, derived keys and cipher blocks, and
 * against their own inverses. The calls that can fail hand back a value to test first, so the
 * tests assert it before reading through it and state a refusal as a false result. The AES test on
 * one thread mixes good and failed calls on purpose, comparing them with answers worked out on
 * fresh threads. Where damage or a wrong key may by chance still decode, a test accepts either a
 * refusal or different bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/Crypto.h"

namespace ec = engine::crypto;

TEST(Crypto, DigestsMatchKnownVectors) {
    EXPECT_EQ(ec::ToHexLower(ec::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ec::ToHexLower(ec::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ec::ToHexLower(ec::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Pbkdf2HmacSha1MatchesRfc6070) {
    // Twenty bytes is exactly one SHA-1 digest, so a single output block is derived, with two
    // iterations.
    auto k = ec::Pbkdf2HmacSha1("password", ec::ToBytes("salt"), 2, 20);
    ASSERT_TRUE(k);
    EXPECT_EQ(ec::ToHexLower(*k), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    // An iteration count of zero gives no key at all.
    EXPECT_FALSE(ec::Pbkdf2HmacSha1("password", ec::ToBytes("salt"), 0, 20));
}

TEST(Crypto, Base64EncodesAndRefusesMalformedText) {
    // Lengths 0, 1, 2, 3 and 6 cover the three remainders by 3: one byte over ends in two pad
    // signs, two over in one, none over in none.
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ec::Base64Encode(ec::ToBytes(c.plain)), c.encoded);
        auto back = ec::Base64Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(ec::ToString(*back), c.plain);
    }
    // Three characters are no whole group ("Zg=", "Zm9"), three pad signs are too many, data may
    // not follow padding ("Zg==Zg==", "Zm=v"), and "!" is outside the alphabet.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm=v", "Zm9"}) EXPECT_FALSE(ec::Base64Decode(bad)) << bad;
}

TEST(Crypto, AesCbcRoundTripsAndRefusesAWrongKeyOrLength) {
    ec::Bytes key(16, 0x11), iv(16, 0x22), other(16, 0x33);
    // Plaintexts of 0, 1, 16 and 1000 bytes encrypt to 16, 16, 32 and 1008: one that fills its
    // blocks still gets a whole block of padding.
    for (std::string plain : {std::string(), std::string("x"), std::string(16, 'a'), std::string(1000, 'z')}) {
        auto c = ec::AesCbcEncrypt(key, iv, ec::ToBytes(plain));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->size() % 16, 0u);
        EXPECT_GT(c->size(), plain.size()); // PKCS7 always pads
        auto p = ec::AesCbcDecrypt(key, iv, *c);
        ASSERT_TRUE(p);
        EXPECT_EQ(ec::ToString(*p), plain);
    }
    auto c = ec::AesCbcEncrypt(key, iv, ec::ToBytes("a secret of some length"));
    ASSERT_TRUE(c);
    auto wrong = ec::AesCbcDecrypt(other, iv, *c);
    // CBC carries no integrity check, so a wrong key is noticed only when the padding comes out
    // bad; now and then garbage passes as well padded.
    EXPECT_TRUE(!wrong || ec::ToString(*wrong) != "a secret of some length");
    c->pop_back();
    EXPECT_FALSE(ec::AesCbcDecrypt(key, iv, *c)); // not a whole number of blocks
    EXPECT_FALSE(ec::AesCbcEncrypt(ec::Bytes(15), iv, {}));
    EXPECT_FALSE(ec::AesCbcEncrypt(key, ec::Bytes(8), {}));
}

// A thread keeps its cipher set up between calls: a call must never run on the key or IV of the
// one before, nor on a context left behind by a failed call.
TEST(Crypto, AesCbcCallsOnOneThreadEachUseTheirOwnKeyAndIv) {
    auto hex = [](const std::string& h) {
        ec::Bytes b;
        for (size_t i = 0; i + 1 < h.size(); i += 2) b.push_back(uint8_t(std::stoi(h.substr(i, 2), nullptr, 16)));
        return b;
    };
    // NIST SP 800-38A, F.2.1 and F.2.5 (the first block; PKCS7 then adds one of padding).
    const ec::Bytes key128 = hex("2b7e151628aed2a6abf7158809cf4f3c");
    const ec::Bytes key256 = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const ec::Bytes iv = hex("000102030405060708090a0b0c0d0e0f");
    const ec::Bytes block = hex("6bc1bee22e409f96e93d7e117393172a");
    struct Case {
        ec::Bytes key, iv;
        std::string firstBlock; // the known answer, where there is one
    };
    // The last case repeats the first, so the 128-bit key must work again right after the 256-bit
    // one.
    const std::vector<Case> cases = {
        {key128, iv, "7649abac8119b246cee98e9b12e9197d"},
        {ec::Bytes(16, 0x5a), iv, ""},           // another key of the same size
        {key128, ec::Bytes(16, 0x01), ""},       // the first key with another IV
        {key256, iv, "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
        {key128, iv, "7649abac8119b246cee98e9b12e9197d"},
    };
    // Each case on a fresh thread (nothing kept) gives the answers the one thread must give.
    std::vector<ec::Bytes> fresh(cases.size());
    // Joining at once keeps the threads one at a time; a failed encryption is stored as empty and
    // then fails the comparison below.
    for (size_t i = 0; i < cases.size(); ++i)
        std::thread([&, i] { fresh[i] = ec::AesCbcEncrypt(cases[i].key, cases[i].iv, block).value_or(ec::Bytes()); }).join();
    // The second pass starts on whatever the last case of the first one left in the thread.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE("case " + std::to_string(i) + " pass " + std::to_string(pass));
            auto c = ec::AesCbcEncrypt(cases[i].key, cases[i].iv, block);
            ASSERT_TRUE(c);
            EXPECT_EQ(*c, fresh[i]);
            if (!cases[i].firstBlock.empty()) {
                EXPECT_EQ(ec::ToHexLower(ec::Bytes(c->begin(), c->begin() + 16)), cases[i].firstBlock);
            }
            // A failed decryption (a wrong key shows as a bad padding) leaves nothing behind.
            const Case& other = cases[(i + 2) % cases.size()]; // another key or IV
            // A step of 2 never pairs equal settings; a step of 1 would pair case 4 with case 0,
            // which has the same key and IV.
            auto wrong = ec::AesCbcDecrypt(other.key, other.iv, *c);
            // Cases 0 and 2 differ from their partner in the IV only. That spoils just the first
            // block, so the padding still checks out and the call succeeds with other bytes.
            EXPECT_TRUE(!wrong || *wrong != block);
            auto p = ec::AesCbcDecrypt(cases[i].key, cases[i].iv, *c);
            ASSERT_TRUE(p);
            EXPECT_EQ(*p, block);
        }
}

TEST(Crypto, GzipRoundTripsStopsAtTheAskedLengthAndRefusesDamage) {
    std::string text = "gatewatch saves " + std::string(5000, 'a') + " \xc3\xa9t\xc3\xa9";
    auto gz = ec::GzipCompress(ec::ToBytes(text));
    ASSERT_TRUE(gz);
    // A gzip stream has at least a 10-byte header and an 8-byte trailer.
    ASSERT_GE(gz->size(), 18u);
    EXPECT_EQ((*gz)[0], 0x1f);
    EXPECT_EQ((*gz)[1], 0x8b);
    bool complete = false;
    auto back = ec::GzipDecompress(*gz, text.size(), &complete);
    ASSERT_TRUE(back);
    EXPECT_EQ(ec::ToString(*back), text);
    // Reaching the length limit is a success that returns the first 10 bytes, not an error.
    auto head = ec::GzipDecompress(*gz, 10);
    ASSERT_TRUE(head);
    EXPECT_EQ(ec::ToString(*head), text.substr(0, 10));

    ec::Bytes damaged = *gz;
    // Index 12 lies past the fixed 10-byte header, so the magic bytes stay valid.
    damaged[12] ^= 0xff;
    damaged[13] ^= 0xff;
    auto d = ec::GzipDecompress(damaged, text.size());
    EXPECT_TRUE(!d || ec::ToString(*d) != text);
    EXPECT_FALSE(ec::GzipDecompress(ec::ToBytes("not gzip at all"), 100));
    // The cut loses the trailer, so the stream can't count as complete, though bytes decoded
    // before the cut may be returned.
    ec::Bytes cut(gz->begin(), gz->begin() + static_cast<long>(gz->size() / 2));
    auto partial = ec::GzipDecompress(cut, text.size(), &complete);
    EXPECT_FALSE(complete);
    EXPECT_TRUE(!partial || partial->size() < text.size());
}

TEST(Crypto, ConstantTimeEqualsComparesWholeTexts) {
    EXPECT_TRUE(ec::ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(ec::ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(ec::ConstantTimeEquals("abc", "abcd"));
    auto a = ec::RandomBytes(32), b = ec::RandomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}
