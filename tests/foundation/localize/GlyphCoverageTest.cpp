// Which languages' texts the bundled DejaVu Sans face can draw. Scripts it lacks (Thai, Chinese,
// Japanese, Korean) stay selectable; their missing glyphs are drawn as boxes.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <set>
#include <vector>

#include "LocalisationTestUtil.h"

namespace {

// Code points of a UTF-8 text; a broken sequence yields U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

} // namespace

class GlyphCoverageTest : public loc_test::LocalisationTest {};

TEST_F(GlyphCoverageTest, DejaVuDrawsEveryScriptButThaiAndCjk) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "DejaVu Sans is not installed";
    ASSERT_EQ(TTF_WasInit() > 0 || TTF_Init() == 0, true);
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    ASSERT_NE(font, nullptr);
    LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    std::set<std::string> lacking;
    for (int v = 0; v < Language::LANGUAGE_COUNT; ++v) {
        const std::string code(Language::PackageCode(static_cast<Language::LanguageType>(v)));
        for (const auto& [key, text] : LocalizePackage::TermsOf(code))
            for (uint32_t cp : CodePoints(text))
                if (cp >= 0x20 && cp != 0xFFFD && !TTF_GlyphIsProvided32(font, cp)) lacking.insert(code);
    }
    TTF_CloseFont(font);
    EXPECT_EQ(lacking, (std::set<std::string>{"th", "zh-TW", "zh", "ko", "ja"}));
}

// With the fallback faces the text renderer tries after DejaVu (Droid Sans Fallback for Chinese and
// Japanese, WenQuanYi Micro Hei for Korean, Loma for Thai), every character of every language has a
// face.
TEST_F(GlyphCoverageTest, TheFallbackChainDrawsEveryLanguage) {
    const char* const files[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                                 "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                 "/usr/share/fonts/truetype/tlwg/Loma.ttf"};
    for (const char* f : files)
        if (!std::filesystem::exists(f)) GTEST_SKIP() << f << " is not installed";
    ASSERT_EQ(TTF_WasInit() > 0 || TTF_Init() == 0, true);
    std::vector<TTF_Font*> faces;
    for (const char* f : files) {
        faces.push_back(TTF_OpenFont(f, 16));
        ASSERT_NE(faces.back(), nullptr) << f;
    }
    LocalizePackage::SetTextsDirectory(loc_test::kShippedTexts);
    for (int v = 0; v < Language::LANGUAGE_COUNT; ++v) {
        const std::string code(Language::PackageCode(static_cast<Language::LanguageType>(v)));
        std::set<uint32_t> lacking;
        for (const auto& [key, text] : LocalizePackage::TermsOf(code))
            for (uint32_t cp : CodePoints(text)) {
                if (cp < 0x20 || (cp >= 0x200B && cp <= 0x200D)) continue;
                bool drawn = false;
                for (TTF_Font* f : faces) drawn = drawn || TTF_GlyphIsProvided32(f, cp);
                if (!drawn) lacking.insert(cp);
            }
        EXPECT_TRUE(lacking.empty()) << code << ": " << lacking.size() << " characters have no face, first U+" << std::hex
                                     << (lacking.empty() ? 0u : *lacking.begin());
    }
    for (TTF_Font* f : faces) TTF_CloseFont(f);
}
