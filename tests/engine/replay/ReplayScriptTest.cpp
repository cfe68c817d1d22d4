// Reading replay scripts: what each line becomes, and how a bad line is refused.
#include "engine/replay/ReplayScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::replay::Parse;
using engine::replay::Step;
using Kind = engine::replay::Step::Kind;

TEST(ReplayScript, ReadsEveryStepWithItsLineAndValues) {
    const std::string text = "\xEF\xBB\xBF# a first start\r\n"
                             "seed 42\n"
                             "lang zh-Hans\n"
                             "clock 1767225600000\n"
                             "zone Asia/Shanghai\n"
                             "\n"
                             "  tap [NativePrivacy]/Panel/Button1\n"
                             "tap 568,320.5\n"
                             "drag text:Btn_Start to 10,20\n"
                             "drag 1,2 to 3,4 5 to 3,4 2\n"
                             "hold Root/Lever 1.5\n"
                             "back\n"
                             "type 你好, world  \n"
                             "type \"  spaced\\\"quote\\n\"\n"
                             "key enter\n"
                             "wait 0.5\n"
                             "frames 7\n"
                             "wait-for \"Root/My Door\"\n"
                             "wait-for Root/Door 2\n"
                             "expect-active Root/Door\n"
                             "expect-absent [NativePrivacy]\n"
                             "expect-text Root/Title 诊所 Vellmark\n"
                             "expect-text Root/Empty \"\"\n"
                             "expect-save Vellmark_Setting LuckyCount 5\n"
                             "screenshot out/hub.png\n"
                             "quit\n";
    std::string error;
    auto script = Parse(text, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->seed, 42u);
    EXPECT_EQ(script->language, "zh-Hans");
    EXPECT_EQ(script->clockUtcMs, 1767225600000);
    EXPECT_EQ(script->timeZone, "Asia/Shanghai");

    // Holds only the values that can be compared in one table. Drag legs and the key and value of
    // expect-save are checked by index after the loop.
    struct Expected {
        Kind kind;
        int line;
        std::string target; // path, or "x,y"
        int frames;
        std::string text;
    };
    // Seconds become frames at 60 a second: hold 1.5 gives 90, wait 0.5 gives 30 and wait-for 2
    // gives 120. The frames step has no kind of its own and is read as a Wait. Unquoted text loses
    // its trailing spaces, while quoted text keeps its spaces and has its escapes resolved.
    const std::vector<Expected> expected = {
        {Kind::Tap, 7, "[NativePrivacy]/Panel/Button1", 0, ""},
        {Kind::Tap, 8, "568,320.5", 0, ""},
        {Kind::Drag, 9, "text:Btn_Start", 0, ""},
        {Kind::Drag, 10, "1,2", 0, ""},
        {Kind::Hold, 11, "Root/Lever", 90, ""},
        {Kind::Back, 12, "", 0, ""},
        {Kind::Type, 13, "", 0, "你好, world"},
        {Kind::Type, 14, "", 0, "  spaced\"quote\n"},
        {Kind::Key, 15, "", 0, "enter"},
        {Kind::Wait, 16, "", 30, ""},
        {Kind::Wait, 17, "", 7, ""},
        {Kind::WaitFor, 18, "Root/My Door", 600, ""}, // 10 s by default
        {Kind::WaitFor, 19, "Root/Door", 120, ""},
        {Kind::ExpectActive, 20, "Root/Door", 0, ""},
        {Kind::ExpectAbsent, 21, "[NativePrivacy]", 0, ""},
        {Kind::ExpectText, 22, "Root/Title", 0, "诊所 Vellmark"},
        {Kind::ExpectText, 23, "Root/Empty", 0, ""},
        {Kind::ExpectSave, 24, "", 0, "Vellmark_Setting"},
        {Kind::Screenshot, 25, "", 0, "out/hub.png"},
        {Kind::Quit, 26, "", 0, ""},
    };
    // Asserted so that a missing or extra step stops the test here, before the loop indexes past
    // the shorter list.
    ASSERT_EQ(script->steps.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Step& s = script->steps[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(s.source);
        EXPECT_EQ(s.kind, e.kind);
        EXPECT_EQ(s.line, e.line);
        EXPECT_EQ(s.target.ToString(), e.target);
        EXPECT_EQ(s.frames, e.frames);
        EXPECT_EQ(s.text, e.text);
    }
    // Counted from 0 in the table above, step 17 is the expect-save. Its text holds the name of
    // the store, with key and value apart. Adding a step to the script shifts this index and the
    // two used for drags below.
    const Step& save = script->steps[17];
    EXPECT_EQ(save.key, "LuckyCount");
    EXPECT_EQ(save.value, "5");
    // The two legs go to the same point with different step counts, 5 and 2. They have to stay
    // separate: the second one stands for holding the pointer still, and merging them would lose
    // that.
    const auto& legs = script->steps[3].legs;
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].to, engine::Vec2(3, 4));
    EXPECT_EQ(legs[0].steps, 5);
    EXPECT_EQ(legs[1].steps, 2);
    EXPECT_EQ(script->steps[2].legs.at(0).steps, 10); // the default
}

TEST(ReplayScript, ABadLineIsRefusedWithItsNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The messages are compared whole, so the table fixes their wording. It covers missing values,
    // values of the wrong form, and words left over after a complete step. Numbers differ by step:
    // hold takes fractions of a second but frames refuses 1.5, and a drag leg needs at least 1
    // step. Where a good line comes first, the number must still be that of the bad one.
    const std::vector<Case> cases = {
        {"tap A\njump B\n", "line 2: unknown step 'jump'"},
        {"# only a comment\ntap\n", "line 2: missing a path or a point X,Y"},
        {"tap 12,x\n", "line 1: '12,x' is not a point X,Y"},
        {"drag A\n", "line 1: a drag needs 'to X,Y'"},
        {"drag A to B\n", "line 1: 'B' is not a point X,Y"},
        {"drag A to 1,2 0\n", "line 1: '0' is not a number of steps (1 or more)"},
        {"drag A by 1,2\n", "line 1: expected 'to X,Y', found 'by'"},
        {"hold A\n", "line 1: missing seconds"},
        {"hold A -1\n", "line 1: '-1' is not a number of seconds"},
        {"wait soon\n", "line 1: 'soon' is not a number of seconds"},
        {"frames 1.5\n", "line 1: '1.5' is not a number of frames"},
        {"wait-for A 1 2\n", "line 1: unexpected '2'"},
        {"back now\n", "line 1: unexpected 'now'"},
        {"type\n", "line 1: missing the text to type"},
        {"type \"open\n", "line 1: a quoted text has no closing quote"},
        {"key space\n", "line 1: bad key step"},
        {"expect-save Vellmark_Setting\n", "line 1: missing a key"},
        {"screenshot\n", "line 1: missing a file"},
        {"tap A\nseed 3\n", "line 2: seed belongs at the top, before the first step"},
        {"seed -3\n", "line 1: seed needs a non-negative integer, got '-3'"},
        {"clock yesterday\n", "line 1: clock needs milliseconds since 1970 (UTC), got 'yesterday'"},
        {"lang\n", "line 1: lang needs one value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new string for each case, so a message left from the case before cannot make this one
        // pass.
        std::string error;
        EXPECT_FALSE(Parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

// The writing helpers and Parse must be exact inverses, because a recording is played back from
// its text. A frame lost in rounding would move all the input after it.
TEST(ReplayScript, WrittenNumbersReadBackExactly) {
    // The values sit at 0, around a full second and far out, where rounding would show first. One
    // frame is written as 0.0167, and 0.0167 * 60 = 1.002, so reading has to round to the nearest
    // frame instead of cutting off or refusing a fraction.
    for (int frames : {0, 1, 7, 59, 60, 61, 3599, 123457}) {
        SCOPED_TRACE(frames);
        const std::string text = "hold 1,1 " + engine::replay::FramesToSeconds(frames) + "\n";
        std::string error;
        auto script = Parse(text, error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->steps.at(0).frames, frames);
    }
    // Values such as 0.1f have no exact decimal of a few digits, so the text needs enough digits
    // to give the same float again. The small 1e-3f and the negative -2.5f check that their
    // written forms are accepted as a point too.
    for (engine::Vec2 p :
         {engine::Vec2{0.1f, 639.9f}, engine::Vec2{1135.3333f, 1e-3f}, engine::Vec2{-2.5f, 3}}) {
        std::string error;
        auto script = Parse("tap " + engine::replay::PointText(p) + "\n", error);
        ASSERT_TRUE(script) << error;
        // Compared with == and no tolerance. The point is there only when the target was read as
        // X,Y and not as a path.
        EXPECT_EQ(*script->steps.at(0).target.point, p);
    }
    // Apart from the plain words, these are texts that could change if written bare: outer spaces
    // would be trimmed, a leading quote would open a quoted text, and a line break would end the
    // step early.
    for (const std::string text :
         {"plain words", " leading", "trailing ", "\"starts quoted", "tab\there", "a\nb"}) {
        std::string error;
        auto script = Parse("type " + engine::replay::QuoteIfNeeded(text) + "\n", error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->steps.at(0).text, text);
    }
}

} // namespace
