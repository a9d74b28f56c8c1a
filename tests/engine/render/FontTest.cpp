// The fallback chain of the text renderer: characters the own face lacks come from the next
// installed face that has them, a line mixing scripts is drawn in one piece, and only characters
// no face has are drawn as the box. Needs the system's font files; skipped where they are absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace {

bool Installed(const char* file) { return std::filesystem::exists(file); }
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDroid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
const char* const kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char* const kLoma = "/usr/share/fonts/truetype/tlwg/Loma.ttf";

TEST(FontTest, ScriptsTheOwnFaceLacksComeFromTheChain) {
    if (!Installed(kDejaVu) || !Installed(kDroid) || !Installed(kWqy) || !Installed(kLoma))
        GTEST_SKIP() << "DejaVu Sans, Droid Sans Fallback, WenQuanYi Micro Hei or Loma is not installed";
    engine::Font* font = engine::Fonts::Get("", 18);
    ASSERT_TRUE(font->hasFace());
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"Latin", "Wave 3/10"},
        {"Japanese", "タワーを建てる"},
        {"Korean", "타워 건설"},
        {"Chinese", "建造防御塔"},
        {"Thai with its marks", "สร้างป้อม"},
        {"Latin, Japanese, Korean and Thai on one line", "Lv 5: タワー / 타워 / ป้อม 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = engine::Fonts::BoxesDrawn();
        auto tex = font->Render(c.text);
        ASSERT_TRUE(tex);
        EXPECT_EQ(engine::Fonts::BoxesDrawn(), before) << "no character is drawn as a box";
        EXPECT_GT(font->Measure(c.text), 0);
        EXPECT_NEAR(tex->width(), font->Measure(c.text), 2) << "the drawn line is as wide as measured";
    }
}

TEST(FontTest, ACharacterNoFaceHasIsOneBox) {
    if (!Installed(kDejaVu)) GTEST_SKIP() << "DejaVu Sans is not installed";
    engine::Font* font = engine::Fonts::Get("", 18);
    const long long before = engine::Fonts::BoxesDrawn();
    // A private-use character: no shipped face has one.
    ASSERT_TRUE(font->Render("A\xEE\x80\x81" "B"));
    EXPECT_EQ(engine::Fonts::BoxesDrawn(), before + 1);
    EXPECT_GT(font->Measure("A\xEE\x80\x81" "B"), font->Measure("AB"));
}

} // namespace
