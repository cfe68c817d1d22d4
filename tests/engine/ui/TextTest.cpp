// Rich text, fonts and the preferred size of texts.
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::TextRun;

// One input and the runs expected from it. The three lists are read with the same index, so each
// needs one entry per run; only the length of texts is checked against the parser's result.
struct RichCase {
    const char* name;
    const char* input;
    std::vector<std::string> texts;
    std::vector<int> sizes; // per run
    std::vector<bool> bold; // per run
};

// Carries the cases to the parameterised test; there is no state to set up, as the parser is a
// free function.
class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoStyledRuns) {
    const RichCase& c = GetParam();
    engine::TextStyle base;
    // Runs outside a size tag take this value, which is why 20 stands in the cases wherever no
    // size applies.
    base.fontSize = 20;
    auto runs = engine::ParseRichText(c.input, base);
    // Stops the case here on a wrong count, since the loop below indexes the expected lists by
    // run.
    ASSERT_EQ(runs.size(), c.texts.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, c.texts[i]);
        EXPECT_EQ(runs[i].fontSize, c.sizes[i]);
        EXPECT_EQ(runs[i].bold, c.bold[i]);
    }
}

// In the nested case the bold run inherits 30 from the size tag around it, and z falls back to 20
// once that tag is closed.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichText,
    ::testing::Values(
        RichCase{"plain", "no tags", {"no tags"}, {20}, {false}},
        RichCase{"bold", "a<b>b</b>c", {"a", "b", "c"}, {20, 20, 20}, {false, true, false}},
        RichCase{"nested", "<size=30>x<b>y</b></size>z", {"x", "y", "z"}, {30, 30, 20}, {false, true, false}},
        // Unknown tags, bad values and stray closers stay in the text as written.
        RichCase{"unknown", "<u>x</u>", {"<u>x</u>"}, {20}, {false}},
        RichCase{"bad size", "<size=big>x", {"<size=big>x"}, {20}, {false}},
        RichCase{"stray close", "x</b>y", {"x</b>y"}, {20}, {false}},
        RichCase{"unclosed runs to the end", "<b>x", {"x"}, {20}, {true}},
        RichCase{"lone bracket", "3 < 4", {"3 < 4"}, {20}, {false}}),
    [](const auto& param) {
        // Test names may not contain spaces, so "bad size" becomes bad_size. Two case names that
        // differ only in such characters would collide.
        std::string n = param.param.name;
        for (char& ch : n) {
            // The cast matters because isalnum is undefined for negative char values.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

TEST(RichText, ColourTagsTakeHexAndNames) {
    engine::TextStyle base;
    base.color = Color::White();
    // The last two hex digits are the alpha: 80 is 128 of 255. The unknown name is kept as text
    // and changes no colour, so the third run is back at the base white.
    auto runs = engine::ParseRichText("<color=#FF000080>r</color><color=blue>b</color><color=nope>n", base);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, Color::From255(255, 0, 0, 128));
    EXPECT_EQ(runs[1].color, Color(0, 0, 1, 1));
    EXPECT_EQ(runs[2].text, "<color=nope>n");
    EXPECT_EQ(runs[2].color, Color::White());
}

TEST(TextLayout, ChineseFallsBackToTheCjkFont) {
    engine::Fonts& f = engine::Fonts::Instance();
    // The face lookups below mean nothing without loaded fonts, so the test ends here if there are
    // none.
    ASSERT_TRUE(f.Available());
    EXPECT_EQ(f.FaceFor(U'A', false, false), engine::FontFace::Latin);
    EXPECT_EQ(f.FaceFor(U'A', true, true), engine::FontFace::LatinBoldItalic);
    EXPECT_EQ(f.FaceFor(U'你', false, false), engine::FontFace::Cjk);
    EXPECT_EQ(f.FaceFor(U'\u3000', false, false), engine::FontFace::Cjk); // ideographic space
    EXPECT_TRUE(f.Metrics(engine::FontFace::Cjk, 20, U'你', false, false).provided);
    // The check mark is in DejaVu.
    EXPECT_EQ(f.FaceFor(U'✓', false, false), engine::FontFace::Latin);
}

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharacters) {
    engine::TextStyle s;
    s.fontSize = 20;
    // A width of -1 turns wrapping off, which also makes Measure return the natural width of a
    // text.
    auto one = engine::TextLayout::Layout("hello world", s, -1);
    ASSERT_EQ(one.lines.size(), 1u);
    float helloWidth = engine::TextLayout::Measure("hello", s, -1).width;
    // Both words have to fit on a line of their own, so the wider one sets the limit.
    float wordWidth = std::max(helloWidth, engine::TextLayout::Measure("world", s, -1).width);
    auto two =
        engine::TextLayout::Layout("hello world", s, wordWidth + 5); // room for a word, not a space more
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1].glyphs.front().codepoint, U'w'); // the space at the break is dropped
    // The layout is as wide as its widest line, and the space at the break adds nothing to it.
    EXPECT_NEAR(two.width, wordWidth, 0.01f);

    float cjk = engine::TextLayout::Measure("一二", s, -1).width;
    // Room for two characters and a little slack, so six characters without any space make three
    // lines.
    auto lines = engine::TextLayout::Layout("一二三四五六", s, cjk + 1);
    EXPECT_EQ(lines.lines.size(), 3u);
    // A word longer than the width breaks inside itself instead of overflowing forever.
    auto longWord = engine::TextLayout::Layout("abcdefghij", s, helloWidth * 0.5f);
    EXPECT_GT(longWord.lines.size(), 1u);
    // Explicit new lines.
    EXPECT_EQ(engine::TextLayout::Layout("a\nb\nc", s, -1).lines.size(), 3u);
}

// A text, a wrap width and the lines it must break into. The name goes into the test name
// unchanged, unlike in RichCase, so it may hold only letters and digits.
struct KinsokuCase {
    const char* name;
    const char* text;
    int cells; // the wrap width in full-width characters
    std::vector<std::string> lines;
};

class Kinsoku : public ::testing::TestWithParam<KinsokuCase> {};

// Closing punctuation, small kana and the long vowel mark never start a line, opening brackets never
// end one: the character before goes down with them.
TEST_P(Kinsoku, PunctuationStaysWithItsNeighbour) {
    const KinsokuCase& c = GetParam();
    engine::TextStyle s;
    s.fontSize = 20;
    const float cell = engine::TextLayout::Measure("一", s, -1).width;
    ASSERT_GT(cell, 0);
    // The wrap width is counted in cells, which holds only if punctuation is as wide as a
    // character.
    ASSERT_NEAR(engine::TextLayout::Measure("。", s, -1).width, cell, 0.01f);
    // The extra half unit keeps rounding from pushing out the last character that should fit.
    const float width = cell * static_cast<float>(c.cells) + 0.5f;
    std::vector<std::string> got;
    for (const engine::TextLine& line : engine::TextLayout::Layout(c.text, s, width).lines) {
        std::string text;
        for (const engine::PlacedGlyph& g : line.glyphs) {
            // Lines are compared as text rebuilt from their placed glyphs, so a lost or doubled
            // character fails the case as well as a wrong break.
            text += engine::EncodeUtf8(g.codepoint);
        }
        got.push_back(text);
        // Marks are not allowed to hang over the edge; the break has to move back instead.
        EXPECT_LE(line.width, width) << text;
    }
    EXPECT_EQ(got, c.lines);
}

// FullStop shows the rule: five cells would hold 一二三四五, but then 。 would start the next line, so 五
// moves down with it. In Ellipsis the break moves back twice, because the character before the
// second … is itself one that may not start a line.
INSTANTIATE_TEST_SUITE_P(
    Lines, Kinsoku,
    ::testing::Values(
        KinsokuCase{"FullStop", "一二三四五。六", 5, {"一二三四", "五。六"}},
        KinsokuCase{"CommaAndClosingQuote", "一二三四、」六", 4, {"一二三", "四、」六"}},
        KinsokuCase{"OpeningQuote", "一二三「四五」", 4, {"一二三", "「四五」"}},
        KinsokuCase{"LongVowelMark", "アイウエーオ", 4, {"アイウ", "エーオ"}},
        KinsokuCase{"SmallKana", "あいうきっと", 4, {"あいう", "きっと"}},
        KinsokuCase{"ChineseComma", "你好，世界。", 2, {"你", "好，", "世", "界。"}},
        KinsokuCase{"Ellipsis", "一二三……", 4, {"一二", "三……"}},
        KinsokuCase{"LatinFullStopAfterCjk", "一二三四.", 4, {"一二三", "四."}},
        KinsokuCase{"NameDot", "湯瑪斯·瑞德", 3, {"湯瑪", "斯·瑞", "德"}},
        // Nothing but closing marks: still broken somewhere rather than overflowing.
        KinsokuCase{"OnlyPunctuation", "。。。。", 2, {"。。", "。。"}},
        KinsokuCase{"DialogueLine", "足音はあなた自身のものです。夢遊病ですよ。", 13,
                    {"足音はあなた自身のもので", "す。夢遊病ですよ。"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TextComponent, PreferredSizeFollowsContentAndWidth) {
    engine::testing::Harness h;
    engine::GameObject* root = engine::GameObject::Create("Root", nullptr, true);
    root->AddComponent<engine::Canvas>();
    engine::GameObject* obj = engine::GameObject::Create("Label", root, true);
    // The rect's width of 200 is what the preferred height wraps at further down.
    obj->rectTransform()->SetSizeDelta({200, 30});
    auto* t = obj->AddComponent<engine::Text>();
    t->SetFontSize(20);
    // An empty text asks for no room at all, not even the height of one line.
    EXPECT_EQ(t->PreferredWidth(), 0.f);
    EXPECT_EQ(t->PreferredHeight(), 0.f);
    t->SetText("Hi");
    float shortW = t->PreferredWidth();
    float lineH = t->PreferredHeight();
    EXPECT_GT(shortW, 10.f);
    EXPECT_GT(lineH, 20.f);
    EXPECT_LT(lineH, 30.f);
    t->SetText("Hi there, this sentence needs more than one line at two hundred units");
    // The preferred width ignores wrapping: it is the length of the whole text on one line.
    float unwrapped = t->PreferredWidth();
    EXPECT_GT(unwrapped, 600.f);
    // Wrapped at 200: whole lines of the same height, at least as many as the unwrapped width needs.
    float lines = t->PreferredHeight() / lineH;
    // The height must be a whole multiple of the single line measured above.
    EXPECT_NEAR(lines, std::round(lines), 0.01f);
    // A lower bound only, as breaking at words leaves lines partly empty: a width just over 600
    // needs at least 4 lines of 200.
    EXPECT_GE(std::round(lines), std::ceil(unwrapped / 200.f));
    // With overflow the rect's width no longer breaks the text, so the height is back to one line.
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    EXPECT_NEAR(t->PreferredHeight(), lineH, 0.01f);
    // Tags take no room, a bigger size tag does.
    t->SetText("<b>Hi</b>");
    // Bold may change the width a little, but tags counted as text would go far beyond 1.3 times.
    EXPECT_GT(t->PreferredWidth(), shortW * 0.99f);
    EXPECT_LT(t->PreferredWidth(), shortW * 1.3f);
    EXPECT_EQ(t->PlainText(), "Hi");
    t->SetText("<size=40>Hi</size>");
    // Size 40 is twice the component's 20, so the width should about double; 1.8 leaves room for
    // rounding.
    EXPECT_GT(t->PreferredWidth(), shortW * 1.8f);
    // With rich text off the tags are ordinary characters and show up in the plain text.
    t->SetSupportRichText(false);
    EXPECT_EQ(t->PlainText(), "<size=40>Hi</size>");
}

} // namespace
