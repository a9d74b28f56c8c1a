// A kind's own template fields: read after its base's, each by the reader of its member's kind; a
// field missing or of another kind keeps the member's value, and a kind that reads itself is
// handed the key's value whatever it holds.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BaseBullet.h"

namespace {
// Keeps every value it is handed.
struct SelfReading {
    std::vector<nlohmann::json> seen;
    void Read(const nlohmann::json& value) { seen.push_back(value); }
};

class FieldsKind : public WithTemplateFields<FieldsKind, BaseBullet> {
public:
    int effect = -1;
    float speed = 2;
    bool loop = false;
    std::string sprite = "kept";
    std::vector<std::string> clips{"kept"};
    SelfReading sounds;

    auto TemplateFields() {
        return std::forward_as_tuple("effect", effect, "speed", speed, "loop", loop, "sprite", sprite, "clips", clips,
                                     "sounds", sounds);
    }
};

// A kind below a kind with fields of its own: both lists are read.
class DerivedKind : public WithTemplateFields<DerivedKind, FieldsKind> {
public:
    int extra = 0;
    auto TemplateFields() { return std::forward_as_tuple("extra", extra); }
};
} // namespace

TEST(TemplateFieldsTest, ReadsBaseAndOwnFieldsOfTheirKinds) {
    DerivedKind k;
    k.ReadFields(nlohmann::json::parse(R"({"id": 7, "damage": 3.5, "effect": 12, "speed": 4, "loop": true,
        "sprite": "Bullets/b", "clips": ["a", 5, "b"], "sounds": {"audios": ["s"]}, "extra": 9})"));
    EXPECT_EQ(k.id, 7);
    EXPECT_FLOAT_EQ(k.damage, 3.5f);
    EXPECT_EQ(k.effect, 12);
    EXPECT_FLOAT_EQ(k.speed, 4.0f);
    EXPECT_TRUE(k.loop);
    EXPECT_EQ(k.sprite, "Bullets/b");
    EXPECT_EQ(k.clips, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(k.sounds.seen.size(), 1u);
    EXPECT_EQ(k.sounds.seen[0]["audios"][0], "s");
    EXPECT_EQ(k.extra, 9);
}

TEST(TemplateFieldsTest, MissingOrMistypedFieldsKeepTheirValues) {
    struct Case {
        const char* what;
        const char* json;
    } cases[] = {
        {"missing", R"({})"},
        {"mistyped", R"({"effect": 1.5, "speed": "fast", "loop": 1, "sprite": 3, "clips": "a", "extra": "9"})"},
        {"null", R"({"effect": null, "speed": null, "loop": null, "sprite": null, "clips": null, "extra": null})"},
    };
    for (const Case& c : cases) {
        DerivedKind k;
        k.ReadFields(nlohmann::json::parse(c.json));
        EXPECT_EQ(k.effect, -1) << c.what;
        EXPECT_FLOAT_EQ(k.speed, 2.0f) << c.what;
        EXPECT_FALSE(k.loop) << c.what;
        EXPECT_EQ(k.sprite, "kept") << c.what;
        EXPECT_EQ(k.clips, std::vector<std::string>{"kept"}) << c.what;
        EXPECT_EQ(k.extra, 0) << c.what;
        EXPECT_TRUE(k.sounds.seen.empty()) << c.what;
    }
}

TEST(TemplateFieldsTest, ASelfReadingKindTakesTheValueWhateverItHolds) {
    FieldsKind k;
    k.ReadFields(nlohmann::json::parse(R"({"sounds": 4})"));
    ASSERT_EQ(k.sounds.seen.size(), 1u);
    EXPECT_EQ(k.sounds.seen[0], 4);
}
