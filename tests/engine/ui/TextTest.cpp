/*
 * Checks text handling from the parser up: tags turned into styled runs, HTML colours, measuring
 * and wrapping, gradient sampling and best-fit sizing. The parser tests compare input with
 * expected output directly. The component tests work on a 120 by 40 label and mostly compare
 * widths with bounds instead of exact numbers, so small differences in glyph widths do not break
 * them.
 */
#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

TEST(RichText, ParsesColourTagsAndKeepsBadOnes) {
    Color base = Color::White();
    struct Case {
        const char* in;
        std::vector<TextRun> out;
    };
    const Color red{1, 0, 0, 1};
    // Members left out of a run keep their defaults; bold is the third and the size the fifth.
    // Colours nest like a stack: closing blue returns to green, and the outer closing tag returns
    // to the base. A tag left open applies to the end of the text, while a bad opening tag leaves
    // its closing tag as text too.
    const Case cases[] = {
        {"plain", {{"plain", base}}},
        {"10/<color=red>20</color>/30", {{"10/", base}, {"20", red}, {"/30", base}}},
        {"<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
        {"<color=#00ff00>a<color=#0000FF>b</color>c</color>d",
         {{"a", {0, 1, 0, 1}}, {"b", {0, 0, 1, 1}}, {"c", {0, 1, 0, 1}}, {"d", base}}},
        {"<b>bold</b> x", {{"bold", base, true}, {" x", base}}},
        {"<size=40>big</size>", {{"big", base, false, false, 40}}},
        // Tags that do not parse stay as text.
        {"a < b", {{"a < b", base}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", base}}},
        {"x</color>", {{"x</color>", base}}},
        {"<color=#FF0000>open", {{"open", red}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.in, base), c.out) << c.in;
    EXPECT_EQ(StripRichText("10/<color=red>20</color>/30"), "10/20/30");
}

TEST(RichText, HtmlColours) {
    Color c;
    EXPECT_TRUE(ParseHtmlColor("#12FD03", c));
    // Hex FD is 253, hence the expected fraction.
    EXPECT_NEAR(c.g, 253 / 255.0f, 1e-6f);
    EXPECT_TRUE(ParseHtmlColor("#fff", c));
    // In the three-digit form each digit is doubled, f to ff, and alpha is full when not given.
    EXPECT_EQ(c, Color::White());
    EXPECT_TRUE(ParseHtmlColor("green", c));
    EXPECT_FALSE(ParseHtmlColor("#12345", c));
    EXPECT_FALSE(ParseHtmlColor("#GG0000", c));
    EXPECT_FALSE(ParseHtmlColor("", c));
}

TEST_F(UiTest, TextMeasuresWrapsAndIgnoresTags) {
    auto* o = Object::Create("Label", root);
    RectTransform::Of(o)->SetSizeDelta({120, 40});
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetText("hello");
    // Kept as the measure for the tagged text below, which must come out equally wide.
    float w = t->preferredWidth();
    EXPECT_GT(w, 30);
    EXPECT_LT(w, 80);
    // Colour tags take no room.
    t->SetText("<color=#FF0000>hello</color>");
    EXPECT_FLOAT_EQ(t->preferredWidth(), w);
    // Longer text wraps to the rect width at spaces; preferred width is the unwrapped one.
    t->SetText("one two three four five six");
    EXPECT_GT(t->preferredWidth(), 120);
    auto lines = t->Lines();
    ASSERT_GT(lines.size(), 1u);
    for (auto& l : lines) {
        // The space at which a line breaks belongs to neither line.
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
    }
    // More than the rect's height of 40, so the preferred height follows the wrapped lines and is
    // not cut to the rect.
    EXPECT_GT(t->preferredHeight(), 40);
    // Explicit line breaks; an empty text has no size.
    t->SetText("a\nb");
    EXPECT_EQ(t->Lines(), (std::vector<std::string>{"a", "b"}));
    t->SetText("");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0);
    // Characters missing from the font are measured as boxes, not as nothing.
    t->SetText("\xF0\x9F\x98\x80");
    EXPECT_GT(t->preferredWidth(), 0);
}

TEST(TextEffects, GradientKeysEvaluate) {
    GradientKeys g;
    EXPECT_EQ(g.Evaluate(0), Color::Black());
    EXPECT_EQ(g.Evaluate(1), Color::White());
    // Given out of order, so the lookups below hold only if keys are used by position. At 0.25,
    // halfway between red at 0 and green at 0.5, both channels are 0.5.
    g.SetKeys({{1.0f, Color{0, 0, 1, 1}}, {0.0f, Color{1, 0, 0, 1}}, {0.5f, Color{0, 1, 0, 1}}});
    EXPECT_EQ(g.Evaluate(0.5f), (Color{0, 1, 0, 1}));
    Color q = g.Evaluate(0.25f);
    EXPECT_NEAR(q.r, 0.5f, 1e-5f);
    EXPECT_NEAR(q.g, 0.5f, 1e-5f);
    Outline o;
    EXPECT_EQ(o.Offsets().size(), 4u);
}

TEST_F(UiTest, BestFitDrawsATextThatDoesNotFitSmallerAndSaysWhenItStillCannot) {
    auto* o = Object::Create("Label", root);
    RectTransform::Of(o)->SetSizeDelta({120, 40});
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(26);
    struct Case {
        const char* what;
        const char* text;
        bool bestFit;
        bool smaller, overflows;
    };
    const Case cases[] = {
        {"fits as it is", "OK", true, false, false},
        {"one word wider than the box", "Notwithstanding", true, true, false},
        {"the same without best fit", "Notwithstanding", false, false, true},
        {"wrapped lines taller than the box", "one two three four", true, true, false},
        {"too long even at the smallest size", "Incomprehensibilities of notwithstanding", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Best fit may shrink the text from the set size of 26 down to 14. In the last case it
        // shrinks and still overflows, so the two flags are checked separately.
        t->SetBestFit(c.bestFit, 14);
        t->SetText(c.text);
        EXPECT_EQ(t->drawnFontSize() < 26, c.smaller) << t->drawnFontSize();
        EXPECT_GE(t->drawnFontSize(), 14);
        EXPECT_EQ(t->Overflows(), c.overflows);
        EXPECT_EQ(t->fontSize(), 26) << "the set size stays";
    }
    // A wider box gives the size back.
    t->SetBestFit(true, 14);
    t->SetText("Notwithstanding");
    // Only the rect changes here, so the drawn size has to follow the rect as well as the text.
    RectTransform::Of(o)->SetSizeDelta({600, 40});
    EXPECT_EQ(t->drawnFontSize(), 26);
}
