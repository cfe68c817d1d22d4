// Flip-book frames, passes, delays and end types under the fixed step.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "ui/PlayFrameBySprites.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

struct FlipFixture {
    engine::testing::Harness h;
    GameObject* screen = nullptr;
    GameObject* lamp = nullptr;
    PlayFrameBySprites* flip = nullptr;
    int endCalls = 0;

    // The lamp starts inactive so the fields can be set before its first play.
    FlipFixture(int sprites, const std::string& fields) {
        widgettest::Tally::Register();
        // The counts are static and outlive a fixture. Without the clear, ends from an earlier
        // test or loop round would be added to this one's.
        widgettest::Tally::Counts().clear();
        // fields is the inside of a JSON object without its braces. It follows the end event after
        // a comma, and an empty string adds no comma, which keeps the JSON valid.
        screen = widgettest::MakeScreen(R"({"name": "Lamp", "active": false, "rect": {},
            "components": [{"type": "TestTally"}, {"type": "Image"}, {"type": "PlayFrameBySprites",
              "fields": {"m_EndCallEvent": [)" +
                                        widgettest::TallyCall("Screen/Lamp", "end") + "]" +
                                        (fields.empty() ? "" : ", " + fields) + "}}]}");
        lamp = screen->Find("Lamp");
        flip = lamp->GetComponent<PlayFrameBySprites>();
        for (int i = 0; i < sprites; ++i) {
            flip->m_SpriteList.push_back(widgettest::NamedSprite("f" + std::to_string(i)));
        }
        // The two ends are counted apart: the event from the template goes to the tally, this
        // callback to endCalls. It captures this, so a fixture must not be copied or moved.
        flip->m_EndCall = [this] { ++endCalls; };
    }
    std::string Frame() const { return lamp->GetComponent<engine::Image>()->SpriteName(); }
    int Ends() const { return widgettest::Tally::Counts()["end"]; }
    // Activates the lamp and records the sprite shown in the middle of each m_PlaySpd slot.
    std::vector<std::string> FramesOver(int slots, float spd) {
        lamp->SetActive(true);
        const double t0 = engine::Time::GameTime();
        std::vector<std::string> seen;
        for (int i = 0; i < slots; ++i) {
            // Each step aims at a time counted from t0, so rounding to whole frames does not add
            // up. With 0.25 s the samples fall at 0.125, 0.375 and so on, and the call returns
            // half a slot before the last one ends.
            const double mid = t0 + spd * (i + 0.5);
            h.StepSeconds(mid - engine::Time::GameTime());
            seen.push_back(Frame());
        }
        return seen;
    }
};

using Frames = std::vector<std::string>;

struct PassCase {
    const char* name;
    const char* fields;
    int sprites;
    Frames frames; // one per 0.25 s slot (a whole number of frames, so no slot is rounded up)
};

class FlipBookPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(FlipBookPasses, ShowsEachFrameForItsTimeThenEndsOnce) {
    const PassCase& c = GetParam();
    FlipFixture f(c.sprites, c.fields);
    f.flip->m_PlaySpd = 0.25f;
    EXPECT_EQ(f.FramesOver(static_cast<int>(c.frames.size()), 0.25f), c.frames);
    EXPECT_EQ(f.Ends(), 0) << "the last frame stays its full time";
    // The last sample lies 0.125 s before the end of its slot, so 0.14 s more goes just past it.
    f.h.StepSeconds(0.14);
    EXPECT_EQ(f.Ends(), 1);
    EXPECT_EQ(f.endCalls, 1);
    f.h.StepSeconds(2);
    EXPECT_EQ(f.Ends(), 1);
    EXPECT_EQ(f.Frame(), c.frames.back());
}

// Forward, the slots are passes x sprites: 2 x 3 = 6. In ping-pong with more than one sprite, each
// turn after the first adds one slot fewer than there are sprites: 4 + 3 = 7 for two turns over 4,
// and 3 + 2 + 2 = 7 for three turns over 3. The play type can be given by name or by number.
INSTANTIATE_TEST_SUITE_P(
    Passes, FlipBookPasses,
    ::testing::Values(
        PassCase{"ForwardTwice", R"("m_RepeatTime": 2)", 3, {"f0", "f1", "f2", "f0", "f1", "f2"}},
        // Back and forth: the turning frames show once; every one-way pass counts.
        PassCase{"PingPongTwoTurns",
                 R"("m_PlayType": "PingPong", "m_RepeatTime": 2)",
                 4,
                 {"f0", "f1", "f2", "f3", "f2", "f1", "f0"}},
        PassCase{"PingPongThreeTurns",
                 R"("m_PlayType": 1, "m_RepeatTime": 3)",
                 3,
                 {"f0", "f1", "f2", "f1", "f0", "f1", "f2"}},
        // One sprite has nowhere to turn to: it stays on it for one slot per turn.
        PassCase{
            "PingPongOneSprite", R"("m_PlayType": "PingPong", "m_RepeatTime": 3)", 1, {"f0", "f0", "f0"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PlayFrameBySprites, EndlessKeepsCyclingAndNeverEnds) {
    FlipFixture f(2, "");
    // Even if each 0.24 s slot takes 15 whole frames, or 0.25 s, the ninth starts at 2.0 s, and
    // its sample at 8.5 x 0.24 = 2.04 s still falls inside it.
    EXPECT_EQ(f.FramesOver(9, 0.24f), (Frames{"f0", "f1", "f0", "f1", "f0", "f1", "f0", "f1", "f0"}));
    f.h.StepSeconds(30);
    EXPECT_EQ(f.Ends(), 0);
}

TEST(PlayFrameBySprites, NoPassesOrNoSpritesEndAtOnceInBothPlayTypes) {
    struct Row {
        const char* fields;
        int sprites;
    };
    // An unknown play type (7) also ends at once, although it has sprites and no pass limit is
    // set. Without sprites, the endless settings do not keep it running either.
    for (Row r : {Row{R"("m_RepeatTime": 0)", 3}, Row{R"("m_PlayType": "PingPong", "m_RepeatTime": 0)", 3},
                  Row{R"("m_RepeatTime": -1)", 0}, Row{R"("m_PlayType": "PingPong")", 0},
                  Row{R"("m_PlayType": 7)", 2}}) {
        SCOPED_TRACE(r.fields);
        FlipFixture f(r.sprites, r.fields);
        f.lamp->SetActive(true);
        // Nothing has been stepped yet, so both ends must come from inside SetActive.
        EXPECT_EQ(f.Ends(), 1);
        EXPECT_EQ(f.endCalls, 1);
        EXPECT_EQ(f.Frame(), ""); // no frame shown
        f.h.StepSeconds(1);
        EXPECT_EQ(f.Ends(), 1);
    }
}

TEST(PlayFrameBySprites, TheDelaySwitchesTheImageOffFirst) {
    FlipFixture f(2, R"("m_Delay": 0.5, "m_RepeatTime": 1)");
    f.lamp->SetActive(true);
    auto* image = f.lamp->GetComponent<engine::Image>();
    EXPECT_FALSE(image->Enabled());
    f.h.StepSeconds(0.45);
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(f.Frame(), "");
    f.h.StepSeconds(0.1);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(f.Frame(), "f0");
    f.h.StepSeconds(0.5);
    EXPECT_EQ(f.Ends(), 1); // 0.5 + 2 x 0.24
}

TEST(PlayFrameBySprites, ARandomDelayLiesBetweenATenthAndOneSecond) {
    for (int run = 0; run < 5; ++run) {
        FlipFixture f(2, R"("m_IsRandomDelay": true)");
        f.lamp->SetActive(true);
        // The drawn delay is written back to m_Delay on activation, which lets the test compare it
        // with the time the image really stays off.
        EXPECT_GE(f.flip->m_Delay, 0.1f);
        EXPECT_LE(f.flip->m_Delay, 1.f);
        auto* image = f.lamp->GetComponent<engine::Image>();
        const double t0 = engine::Time::GameTime();
        // The 2 s limit keeps the loop finite if the image never comes on; the comparison below
        // then fails, as no delay is above 1 s.
        while (!image->Enabled() && engine::Time::GameTime() - t0 < 2) {
            f.h.StepFrames(1);
        }
        const double off = engine::Time::GameTime() - t0;
        // The image can only come on at a frame, so it may be up to one frame of 1/60 s late.
        EXPECT_NEAR(off, f.flip->m_Delay, 1.0 / 60 + 1e-6);
    }
}

TEST(PlayFrameBySprites, ADeactivationStopsWithoutTheEndAndTheNextActivationStartsAtFrameZero) {
    FlipFixture f(3, R"("m_RepeatTime": 1)");
    f.FramesOver(2, 0.24f);
    EXPECT_EQ(f.Frame(), "f1");
    f.lamp->SetActive(false);
    // Two seconds would cover the rest of the pass, so a flip-book still running while inactive
    // would have ended here.
    f.h.StepSeconds(2);
    EXPECT_EQ(f.Ends(), 0);
    EXPECT_EQ(f.FramesOver(3, 0.24f), (Frames{"f0", "f1", "f2"}));
    f.h.StepSeconds(0.2);
    EXPECT_EQ(f.Ends(), 1);
}

TEST(PlayFrameBySprites, StoppedDuringItsDelayTheImageIsSwitchedOnAgain) {
    // Without play on enable, activation alone starts nothing, and Play opens the delay.
    FlipFixture f(2, R"("m_Delay": 1, "m_PlayOnEnable": false)");
    f.lamp->SetActive(true);
    f.flip->Play();
    EXPECT_FALSE(f.lamp->GetComponent<engine::Image>()->Enabled());
    f.flip->Stop();
    EXPECT_TRUE(f.lamp->GetComponent<engine::Image>()->Enabled());
    // This outlasts the 1 s delay. The empty sprite name shows that Stop also cancelled the
    // pending start.
    f.h.StepSeconds(2);
    EXPECT_EQ(f.Frame(), "");
}

// Two ping-pong turns over f0, f1, f2 (f0 f1 f2 f1 f0) end on f0, so ShowLast (f2) shows.
TEST(PlayFrameBySprites, EndTypes) {
    struct Row {
        const char* type;
        std::function<void(FlipFixture&)> expect;
    };
    const Row rows[] = {
        {"None",
         [](FlipFixture& f) {
             EXPECT_TRUE(f.lamp->ActiveSelf());
             EXPECT_EQ(f.Frame(), "f0");
         }},
        {"Disable", [](FlipFixture& f) { EXPECT_FALSE(f.lamp->ActiveSelf()); }},
        {"Destroy", [](FlipFixture& f) { EXPECT_EQ(f.screen->Find("Lamp"), nullptr); }},
        {"Hide",
         [](FlipFixture& f) { EXPECT_NEAR(f.lamp->GetComponent<engine::Image>()->Alpha(), 0, 1e-4f); }},
        {"ShowLast", [](FlipFixture& f) { EXPECT_EQ(f.Frame(), "f2"); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        // Five slots of 0.24 s make 1.2 s, or 1.25 s when each takes 15 whole frames, so the 1.3 s
        // step passes the end either way.
        FlipFixture f(3, std::string(R"("m_PlayType": "PingPong", "m_RepeatTime": 2, "m_EndType": ")") +
                             r.type + "\"");
        f.lamp->SetActive(true);
        f.h.StepSeconds(1.3); // the turns end at 1.2 s
        EXPECT_EQ(f.Ends(), 1);
        EXPECT_EQ(f.endCalls, 1);
        f.h.StepSeconds(1.1); // a hide fades over 1 s
        // After Destroy, f.lamp points to a dead object. That row therefore looks the lamp up
        // through the screen, and the end counts come from the tally and the fixture, not from the
        // lamp.
        r.expect(f);
        EXPECT_EQ(f.Ends(), 1);
    }
}

} // namespace
