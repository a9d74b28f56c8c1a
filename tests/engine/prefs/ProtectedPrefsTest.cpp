/*
 * Checks the layer that hides preference keys and values inside an ordinary store. A protected
 * store works on top of a plain one: it files a value under a stored key that depends on the
 * secret, and saving or closing remains the plain store's job. The tests therefore look from both
 * sides, through the protected view for the values and through the plain store or the raw file for
 * what is really kept. The last test does the same through the global access, which uses the
 * facade's current store and one shared secret.
 */
#include "engine/core/Console.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "PrefsTestUtil.h"

#include <gtest/gtest.h>

using namespace prefs_test;
using engine::ConsoleCapture;
using engine::PlayerPrefs;
using engine::PrefsStore;
using engine::ProtectedPrefs;
using engine::ProtectedStore;

namespace {

constexpr const char* kSecret = "test-secret-from-settings";

class ProtectedPrefsTest : public TempDirTest {
protected:
    // Everything the store has on disk right now.
    std::string RawBytes() const {
        // Recent writes may still be in the journal, so the main file alone could miss them.
        // Without a journal the second part is empty.
        return ReadBytes(File()) + ReadBytes(fs::path(File().string() + "-wal"));
    }
};

TEST_F(ProtectedPrefsTest, EveryTypeRoundTripsAcrossReopen) {
    const auto cases = RoundTripCases();
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(File()));
        // Declared after the plain store it refers to, so it is destroyed first.
        ProtectedStore prot(store, kSecret);
        for (const Case& c : cases) SetValue(prot, c.key, c.value);
        for (const Case& c : cases)
            EXPECT_TRUE(SameValue(GetValue(prot, c.key, c.value), c.value)) << c.key << " " << Describe(c.value);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    // A new view with the same secret has to find the old entries, so the stored key may not
    // depend on anything random.
    ProtectedStore prot(store, kSecret);
    ConsoleCapture log;
    for (const Case& c : cases) {
        EXPECT_TRUE(prot.HasKey(c.key)) << c.key;
        EXPECT_TRUE(SameValue(GetValue(prot, c.key, c.value), c.value)) << c.key;
    }
    // Correct reads stay silent, which also shows that no value was rejected and replaced by its
    // default.
    EXPECT_TRUE(log.Lines().empty());
    prot.DeleteKey("int.max");
    EXPECT_FALSE(prot.HasKey("int.max"));
    EXPECT_EQ(prot.GetInt("int.max", 3), 3);
}

TEST_F(ProtectedPrefsTest, NeitherKeyNorValueIsVisibleInTheFile) {
    const std::string key = "money_record_key";
    const std::string value = R"({"gem_balance_marker":123456789})";
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    ProtectedStore prot(store, kSecret);
    prot.SetString(key, value);
    // Eight different bytes form a pattern that can be searched for in the raw file.
    prot.SetInt64("plain_long_marker", 0x1122334455667788);
    ASSERT_TRUE(store.Save());

    // The plain store does not know the entry by its real name; StoredKey gives the name it is
    // filed under.
    EXPECT_FALSE(store.HasKey(key));
    const std::string stored = store.GetString(prot.StoredKey(key));
    EXPECT_EQ(stored.find("gem_balance_marker"), std::string::npos);

    // A fresh random IV each time: the same value never looks the same twice.
    prot.SetString(key, value);
    EXPECT_NE(store.GetString(prot.StoredKey(key)), stored);
    ASSERT_TRUE(store.Save());

    // The list is evaluated from left to right: the first copy is taken while the store is open,
    // then the comma operator closes the store and the second copy is read. This covers the data
    // before and after the journal is folded in.
    for (const std::string& raw : {RawBytes(), (store.Close(), RawBytes())}) {
        ASSERT_FALSE(raw.empty());
        EXPECT_EQ(raw.find("money_record"), std::string::npos);
        EXPECT_EQ(raw.find("gem_balance_marker"), std::string::npos);
        EXPECT_EQ(raw.find("plain_long_marker"), std::string::npos);
        // The bytes of the number in little-endian order, as an unprotected copy from memory would
        // leave them on such a machine.
        EXPECT_EQ(raw.find("\x88\x77\x66\x55\x44\x33\x22\x11"), std::string::npos);
    }
}

TEST_F(ProtectedPrefsTest, AnotherSecretReadsDefaults) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    ProtectedStore prot(store, kSecret);
    prot.SetString("info", "progress");
    prot.SetInt("unlock_log_init", 1);
    // Both views share one plain store and differ in the secret alone.
    ProtectedStore other(store, "another-secret");
    EXPECT_FALSE(other.HasKey("info"));
    EXPECT_EQ(other.GetString("info", "dflt"), "dflt");
    EXPECT_EQ(other.GetInt("unlock_log_init", 0), 0);
    // The same key under another secret is a separate entry, so this write must not replace the
    // first view's value.
    other.SetString("info", "theirs");
    EXPECT_EQ(prot.GetString("info"), "progress");
}

TEST_F(ProtectedPrefsTest, BadStoredValuesReadAsDefaultWithALine) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    ProtectedStore prot(store, kSecret);
    prot.SetString("a", "value of a");
    prot.SetString("b", "value of b");
    // The intact stored text, from which the cases below build their damaged forms.
    const std::string rawA = store.GetString(prot.StoredKey("a"));

    // The damage step changes the plain store or writes another type; the second function then
    // tells whether the read fell back to its default.
    struct BadCase {
        const char* name;
        std::function<void()> damage;
        std::function<bool()> readsDefault;
    };
    // The cases run in order on one store. Leftovers do not matter, because each one overwrites
    // the entry it reads. The case that copies a's text to b requires a stored value to be tied to
    // its key.
    const std::vector<BadCase> cases = {
        {"flipped character", [&] {
             // Swaps the middle character for 'A', or for 'B' if it already is 'A', so the text
             // surely changes. Both letters belong to the base64 alphabet, so decoding alone would
             // not notice.
             std::string raw = rawA;
             raw[raw.size() / 2] = raw[raw.size() / 2] == 'A' ? 'B' : 'A';
             store.SetString(prot.StoredKey("a"), raw);
         },
         [&] { return prot.GetString("a", "d") == "d"; }},
        {"not base64", [&] { store.SetString(prot.StoredKey("a"), "!!!not base64!!!"); },
         [&] { return prot.GetString("a", "d") == "d"; }},
        {"cut short", [&] { store.SetString(prot.StoredKey("a"), rawA.substr(0, rawA.size() - 8)); },
         [&] { return prot.GetString("a", "d") == "d"; }},
        {"value moved from another key", [&] { store.SetString(prot.StoredKey("b"), rawA); },
         [&] { return prot.GetString("b", "d") == "d"; }},
        {"plain value of another type", [&] { store.SetInt(prot.StoredKey("a"), 5); },
         [&] { return prot.GetString("a", "d") == "d"; }},
        {"protected value of another type", [&] { prot.SetInt("a", 5); },
         [&] { return prot.GetString("a", "d") == "d" && prot.GetBool("a", true) && prot.GetInt("a") == 5; }},
    };
    for (const BadCase& c : cases) {
        // Done before the capture starts, so that the lines counted come from reading and not from
        // the damage step.
        c.damage();
        ConsoleCapture log;
        EXPECT_TRUE(c.readsDefault()) << c.name;
        // At least one, not exactly one: the last case makes two mismatched reads before the
        // matching one.
        EXPECT_GE(log.Count("[Prefs] "), 1) << c.name;
    }
}

TEST_F(ProtectedPrefsTest, WithoutASecretNothingIsKept) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    ConsoleCapture log;
    // An empty secret leaves the view without protection to apply, so it refuses to work instead
    // of storing plain text.
    ProtectedStore prot(store, "");
    EXPECT_FALSE(prot.Valid());
    prot.SetString("info", "x");
    EXPECT_EQ(prot.GetString("info", "d"), "d");
    EXPECT_GE(log.Count("[Prefs] "), 2);
    store.Save();
    // Not even the key's name may reach the file.
    EXPECT_EQ(ReadBytes(File()).find("info"), std::string::npos);
}

TEST_F(ProtectedPrefsTest, GlobalAccessSharesTheCurrentStoreWithPlainKeys) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    PlayerPrefs::SetCurrent(&store);

    ProtectedPrefs::SetSecret("");
    {
        ConsoleCapture log;
        // Without a secret this write is dropped, so the later plain and protected values under
        // "info" start from nothing.
        ProtectedPrefs::SetString("info", "lost");
        EXPECT_EQ(ProtectedPrefs::GetString("info", "d"), "d");
        EXPECT_GE(log.Count("[Prefs] "), 1);
    }

    ProtectedPrefs::SetSecret(kSecret);
    EXPECT_TRUE(ProtectedPrefs::HasSecret());
    ProtectedPrefs::SetString("info", "protected");
    ProtectedPrefs::SetInt64("time_in_day_seconds", 86400);
    ProtectedPrefs::SetBool("check_support_texture", true);
    ProtectedPrefs::SetFloat("f", 0.25f);
    ProtectedPrefs::SetInt("i", -4);
    // The same name as the protected entry above. The two do not collide, since the protected one
    // is filed under a different stored key.
    PlayerPrefs::SetString("info", "plain");
    EXPECT_TRUE(ProtectedPrefs::Save());
    // The object stays the current store while closed, and the facade uses it again once it is
    // reopened below.
    store.Close();

    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(ProtectedPrefs::GetString("info"), "protected");
    EXPECT_EQ(PlayerPrefs::GetString("info"), "plain");
    EXPECT_EQ(ProtectedPrefs::GetInt64("time_in_day_seconds"), 86400);
    EXPECT_TRUE(ProtectedPrefs::GetBool("check_support_texture"));
    EXPECT_EQ(ProtectedPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(ProtectedPrefs::GetInt("i"), -4);
    ProtectedPrefs::DeleteKey("info");
    EXPECT_FALSE(ProtectedPrefs::HasKey("info"));
    // Deleting the protected entry must leave the plain one of the same name alone.
    EXPECT_TRUE(PlayerPrefs::HasKey("info"));

    // A store of its own for another test, same secret: the view follows the current store.
    PrefsStore second;
    ASSERT_TRUE(second.Open(File("second.sqlite")));
    PlayerPrefs::SetCurrent(&second);
    // The entry exists in the first store, so finding it here would mean that the view still held
    // on to the old one.
    EXPECT_FALSE(ProtectedPrefs::HasKey("i"));
    ProtectedPrefs::SetInt("i", 9);
    PlayerPrefs::SetCurrent(&store);
    // Back to -4 and not 9: the write went to the second store, and nothing was carried across the
    // switch.
    EXPECT_EQ(ProtectedPrefs::GetInt("i"), -4);

    // The current store and the secret are global. They are reset so that later tests do not meet
    // a pointer to a store that is gone.
    PlayerPrefs::SetCurrent(nullptr);
    ProtectedPrefs::SetSecret("");
}

} // namespace
