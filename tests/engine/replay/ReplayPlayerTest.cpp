// Playing scripts on a small screen: steps meet the same events as the harness's own gestures, a
// recording's shaped input comes back exactly when its script is played, and failures say what was found.
#include "engine/replay/ReplayPlayer.h"

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/replay/ReplayRecorder.h"
#include "engine/support/UiTestKit.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::RawInput;
using engine::Vec2;
using uitest::EventRecorder;

// On a 1136 x 640 screen the button covers x 168..368, y 270..370 and the pad x 618..918, y
// 170..470, so a drag ending at 800,400 stays on the pad. Hidden exists but is inactive, which
// gives expect-active and wait-for something to report other than a missing object.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"m_MatchWidthOrHeight": 1}},
                 {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "Button", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}, {"type": "TestEventRecorder"}]},
    {"name": "Pad", "rect": {"anchoredPosition": [200, 0], "sizeDelta": [300, 300]},
     "components": [{"type": "Image"}, {"type": "TestEventRecorder"}]},
    {"name": "Label", "rect": {"anchoredPosition": [0, 250], "sizeDelta": [300, 60]},
     "components": [{"type": "Text", "fields": {"m_Text": "hello"}}]},
    {"name": "Hidden", "active": false, "rect": {"sizeDelta": [10, 10]}, "components": [{"type": "Image"}]}
  ]
})";

// ASSERT macros need a function that returns void, so a bad script is reported with EXPECT and an
// empty one is handed back. The caller then goes on and plays nothing instead of reading an empty
// optional.
engine::replay::Script MustParse(const std::string& text) {
    std::string error;
    auto script = engine::replay::Parse(text, error);
    EXPECT_TRUE(script) << error;
    return script.value_or(engine::replay::Script{});
}

class ReplayPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type has to be registered before the template is instantiated, because kScreen names
        // TestEventRecorder in its components. The log is static and outlives a test, so it is
        // emptied here as well.
        EventRecorder::Register();
        EventRecorder::Log().clear();
        ASSERT_NE(engine::Templates::InstantiateText(kScreen, "replay screen"), nullptr);
    }

    // Plays to the end (or a bounded number of frames); returns the frames it took.
    int Play(engine::replay::ReplayPlayer& player) {
        int frames = 0;
        // BeforeFrame feeds the script's input ahead of the frame that is to see it, and returns
        // false once there is nothing left to run. A step that fails at once therefore gives 0
        // frames. The bound of 10000 turns a script that never ends into a failed check instead of
        // a hang.
        while (player.BeforeFrame() && frames < 10000) {
            h.StepFrames(1);
            ++frames;
        }
        return frames;
    }

    // gtest builds a new fixture object for each test, so the harness is fresh every time and
    // already exists when SetUp runs.
    engine::testing::Harness h;
};

TEST_F(ReplayPlayerTest, StepsMeetTheSameEventsAsTheHarnessGestures) {
    const std::int64_t start = engine::Time::FrameCount();
    h.Tap("Screen(Clone)/Button");
    Vec2 pad;
    ASSERT_TRUE(h.ScreenPointOf("Screen(Clone)/Pad", pad));
    // Drag takes an offset while the script line names an end point, so the start is subtracted.
    // From the pad's centre at (768, 320) the offset is (32, 80), and both ways end at 800,400
    // after 4 steps.
    h.Drag("Screen(Clone)/Pad", Vec2{800, 400} - pad, 4);
    h.Hold("Screen(Clone)/Button", 0.5);
    h.PressEscape();
    const std::int64_t byHarness = engine::Time::FrameCount() - start;
    // Log() returns a reference to the shared list, so the events are copied before it is cleared
    // for the second pass.
    const std::vector<std::string> expected = EventRecorder::Log();
    // Without this check, two empty logs would compare equal and the test would pass with no
    // events at all.
    ASSERT_FALSE(expected.empty());

    EventRecorder::Log().clear();
    engine::replay::ReplayPlayer player(MustParse("tap Screen(Clone)/Button\n"
                                                  "drag Screen(Clone)/Pad to 800,400 4\n"
                                                  "hold Screen(Clone)/Button 0.5\n"
                                                  "back\n"
                                                  "expect-text Screen(Clone)/Label hello\n"),
                                        {});
    // The script has one line more than the gestures, expect-text. Equal counts mean that a check
    // that holds costs no frame.
    EXPECT_EQ(Play(player), byHarness);
    EXPECT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(EventRecorder::Log(), expected);
}

TEST_F(ReplayPlayerTest, AFailedStepSaysWhatWasFoundInstead) {
    struct Case {
        std::string script;
        std::string failure;
        int frames; // the frames run before it failed
    };
    // The frames column separates the kinds of step: checks and gestures without a target fail
    // before a frame is run, while wait-for 0.1 first uses up 0.1 * 60 = 6 frames. The first case
    // also shows that the reported line is that of the failing step, after 3 frames of waiting.
    const std::vector<Case> cases = {
        {"frames 3\nexpect-text Screen(Clone)/Label bye\n",
         "line 2: expect-text Screen(Clone)/Label bye: expected the text 'bye', found 'hello'", 3},
        {"expect-active Screen(Clone)/Hidden\n",
         "line 1: expect-active Screen(Clone)/Hidden: expected it active, found: Screen(Clone)/Hidden is "
         "there "
         "but inactive",
         0},
        {"expect-absent Screen(Clone)/Pad\n",
         "line 1: expect-absent Screen(Clone)/Pad: expected no active object, found Screen(Clone)/Pad", 0},
        {"wait-for Screen(Clone)/Hidden 0.1\n",
         "line 1: wait-for Screen(Clone)/Hidden 0.1: not there after 0.1 s, found: Screen(Clone)/Hidden is "
         "there "
         "but inactive",
         6},
        {"tap Screen(Clone)/Nothing\n",
         "line 1: tap Screen(Clone)/Nothing: no object at Screen(Clone)/Nothing", 0},
        {"hold text:Btn_Start 1\n",
         "line 1: hold text:Btn_Start 1: no active object shows the text id Btn_Start", 0},
        {"expect-save Vellmark_Setting Gold 3\n",
         "line 1: expect-save Vellmark_Setting Gold 3: expected '3', found: no save store", 0},
    };
    // The cases share one harness and screen. That works because none of them changes the screen:
    // they only wait, look, or fail to find their target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        engine::replay::ReplayPlayer player(MustParse(c.script), {});
        EXPECT_EQ(Play(player), c.frames);
        EXPECT_TRUE(player.Failed());
        EXPECT_EQ(player.Failure(), c.failure);
    }
}

TEST_F(ReplayPlayerTest, ARecordingPlaysBackTheInputTheGameSaw) {
    // What the window delivers, frame by frame: a hover, a mouse drag with two moves in one frame and a
    // release away from the last move, the back key held three frames, text typed in the same frame as
    // a press, a second finger, then nothing.
    auto mouse = [](RawInput::Kind kind, Vec2 at) {
        RawInput e;
        e.kind = kind;
        e.pointerId = -1;
        e.position = at;
        return e;
    };
    using K = RawInput::Kind;
    RawInput text;
    text.kind = K::Text;
    text.text = "hi there";
    RawInput finger2 = mouse(K::PointerDown, {5, 5});
    finger2.pointerId = 1;
    // One inner list is one frame, 18 in all. The points used lie outside both the button and the
    // pad, so the comparison rests on the input itself and not on the events it causes.
    std::vector<std::vector<RawInput>> window = {
        {},
        {mouse(K::PointerMove, {10, 10})},
        {},
        {mouse(K::PointerDown, {100, 100})},
        {mouse(K::PointerMove, {110, 100}), mouse(K::PointerMove, {130, 100})},
        {},
        {},
        {mouse(K::PointerUp, {140, 105})},
        {RawInput{K::EscapeDown, 0, {}, {}}},
        {},
        {},
        {RawInput{K::EscapeUp, 0, {}, {}}},
        {text, mouse(K::PointerDown, {50, 50})},
        {mouse(K::PointerUp, {50, 50}), finger2},
        {},
        {},
        {},
        {},
    };
    // The process id keeps test processes running side by side from writing to the same file.
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vellmark-recording-" + std::to_string(::getpid()) + ".replay"))
                                 .string();
    engine::replay::ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(file, {9, "ja", 1767225600000, "Asia/Tokyo"}, error)) << error;
    std::vector<std::vector<RawInput>> shaped;
    // The frame is taken by value because Filter rewrites it in place. What is left in the copy is
    // the input the game would get, and that is what the playback must match.
    for (std::vector<RawInput> frame : window) {
        recorder.Filter(frame);
        shaped.push_back(frame);
    }
    // The recording has to be finished before it is read back, or its last steps could be missing
    // from the text.
    recorder.Finish();
    std::ifstream in(file);
    std::stringstream written;
    written << in.rdbuf();
    std::filesystem::remove(file);
    // The hover is gone and its three frames became wait 0.05. The leg to 130,100 with 2 steps
    // covers the two frames without a move, 0.0167 is a single frame at 60 a second, and the
    // second finger leaves no line.
    EXPECT_EQ(written.str(),
              "# recorded with vellmark --record; replay with: vellmark --headless --replay FILE\n"
              "seed 9\n"
              "lang ja\n"
              "clock 1767225600000\n"
              "zone Asia/Tokyo\n"
              "wait 0.05\n"
              "drag 100,100 to 130,100 1 to 130,100 2 to 140,105 1\n"
              "back\n"
              "wait 0.0167\n"
              "type hi there\n"
              "tap 50,50\n"
              "wait 0.05\n");

    std::vector<std::vector<RawInput>> played;
    // The filter runs on the input the player has queued for a frame and only copies it. It refers
    // to the local list, so it is taken off again right after the playback.
    engine::EventSystem::Get().SetInputFilter([&](std::vector<RawInput>& frame) { played.push_back(frame); });
    engine::replay::ReplayPlayer player(MustParse(written.str()), {});
    Play(player);
    engine::EventSystem::Get().SetInputFilter(nullptr);
    EXPECT_FALSE(player.Failed()) << player.Failure();
    // The sizes are asserted, not just expected, because the loop below indexes both lists with
    // the same f. Equal sizes also mean that the playback takes as many frames as the recording,
    // idle ones included.
    ASSERT_EQ(played.size(), shaped.size());
    for (size_t f = 0; f < shaped.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        ASSERT_EQ(played[f].size(), shaped[f].size());
        // The window list has frames with two events, such as a text with a press, so this shows
        // that the recorder spread or merged them. A script step could not reproduce two at once.
        ASSERT_LE(shaped[f].size(), 1u) << "one pointer or key event a frame";
        for (size_t i = 0; i < shaped[f].size(); ++i) {
            EXPECT_EQ(played[f][i].kind, shaped[f][i].kind);
            EXPECT_EQ(played[f][i].pointerId, shaped[f][i].pointerId);
            EXPECT_EQ(played[f][i].position, shaped[f][i].position);
            EXPECT_EQ(played[f][i].text, shaped[f][i].text);
        }
    }
}

} // namespace
