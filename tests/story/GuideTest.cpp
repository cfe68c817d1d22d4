// The tutorial guide on the real root canvas: the spotlight's click radius, the pass-through to the
// marked target, the break flow, the finger and spotlight animations and the touch block.
#include "story/Guide.h"

#include "StoryHelperKit.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "shell/DataMgr.h"

namespace {

// Plays tutorial steps in the booted game and taps the screen as a player would. A test places its
// targets, starts a step with InitClick, waits out the half-second touch block and then taps in
// overlay units measured from the screen centre. Outcomes are read from the game save, the list of
// clicked buttons, the finish counter and the spotlight material. The confirmation and chat
// windows are recorded by a fake, so a test answers the break question itself.
constexpr engine::Vec2 kScreenCentre{568, 320};
const std::string kGuide = std::string(vktest::kRegion) + "Guide";
const std::string kFinger = kGuide + "/Finger";

class GuideTest : public storyhelpers::HelperTest {
protected:
    // Checks that the singleton and the root canvas hold the same guide, so the tests drive the
    // overlay that the game shows.
    void AfterStart() override {
        guide = Guide::Instance.Get();
        ASSERT_NE(guide, nullptr) << "the root canvas carries the overlay";
        ASSERT_EQ(rc.root->m_Guide.Get(), guide);
    }
    // The marked targets, with a click counter on each.
    void PlaceTargets() {
        engine::GameObject* targets = engine::AssetDatabase::Get().Instantiate("fx_story:GuideTargets");
        ASSERT_NE(targets, nullptr);
        targets->SetParent(&rc.root->m_MissionPanel->gameObject(), false);
        for (const char* name : {"Back", "Front", "Cover"}) {
            engine::GameObject* obj = targets->FindChild(name);
            ASSERT_NE(obj, nullptr);
            std::string n = name;
            // Each click appends the button's name, so a list comparison catches a wrong target as
            // well as a second click.
            obj->GetComponent<engine::Button>()->onClick.AddListener([this, n] { clicked.push_back(n); });
        }
        front = targets->FindChild("Front")->GetComponent<engine::RectTransform>();
        // The targets need this frame before a step can take its position from them.
        rc.h->StepFrames(1); // laid out
    }
    // A tap at an overlay point (the overlay fills the screen, centred).
    void TapOverlay(engine::Vec2 local) { rc.h->TapAt(kScreenCentre + local); }

    Guide* guide = nullptr;
    // Null until PlaceTargets has run, so steps aimed at it must come after that call.
    engine::RectTransform* front = nullptr;
    std::vector<std::string> clicked;
    int finished = 0;
};

TEST_F(GuideTest, OnlyATapInsideTheSpotlightCompletesTheStepAndReachesTheFrontMarkedTarget) {
    PlaceTargets();
    ASSERT_NE(front, nullptr);
    EXPECT_FALSE(rc.h->ReadActive(kGuide)) << "hidden after start-up";
    // The target sits at (100, 50) and the step ends up with a click radius of 60; the taps below
    // are placed just outside and exactly on that edge.
    guide->InitClick(
        "0_001", front, 40, "FxStep", [this] { ++finished; }, "NoviceGuide", false);
    EXPECT_EQ(guide->TargetPos(), (engine::Vec2{100, 50})) << "the target's centre in overlay units";
    EXPECT_EQ(guide->TargetRadius(), 60);
    EXPECT_EQ(rc.h->ReadAlpha(kGuide + "/Title"), 1);
    EXPECT_FALSE(rc.h->ReadText(kGuide + "/Title").empty());
    // Waits past the 0.5 s touch block, so the next tap is refused for its distance and not for
    // its timing.
    rc.h->StepSeconds(0.6);

    // Overlay point (161, 50) becomes screen point (729, 370), one unit beyond the radius.
    TapOverlay({100 + 61, 50});
    EXPECT_TRUE(rc.h->ReadActive(kGuide)) << "61 units out: swallowed";
    EXPECT_TRUE(clicked.empty()) << "the covering object under the finger gets nothing either";
    EXPECT_FALSE(SavedInGame("FxStep"));

    // A distance of exactly 60 still counts as inside. This one tap saves the step key, hides the
    // guide, clicks the target and runs the finish action.
    TapOverlay({100 + 60, 50});
    EXPECT_TRUE(SavedInGame("FxStep")) << "the step key in the game save";
    EXPECT_FALSE(rc.h->ReadActive(kGuide));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Front"})) << "not the unmarked cover, not the back one";
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(rc.h->Log().Contains("InitClick title0_001"));
}

TEST_F(GuideTest, AStepWithoutAMarkedTargetStaysAndCanBeLeft) {
    PlaceTargets();
    // This form takes a point instead of a target and has no part key; the empty title id leaves
    // the title invisible.
    guide->InitClick(
        "", engine::Vec2{-300, -200}, 40, "FxStep", [this] { ++finished; }, false);
    rc.h->StepSeconds(0.6);
    EXPECT_EQ(rc.h->ReadAlpha(kGuide + "/Title"), 0) << "no title";
    // The tap hits the exact centre of the spotlight, so the radius can't be what holds the step
    // back.
    TapOverlay({-300, -200});
    EXPECT_TRUE(rc.h->ReadActive(kGuide)) << "nothing marked there: the step stays";
    EXPECT_FALSE(SavedInGame("FxStep"));
    // A step at a point offers the way out too.
    ASSERT_TRUE(rc.h->ReadActive(std::string(vktest::kRegion) + "BreakButton"));
    rc.h->Tap(std::string(vktest::kRegion) + "BreakButton");
    ASSERT_TRUE(fake->rec.Has("confirm.ShowGuidBreak()"));
    // Answers the recorded question with yes; until then the break button has only asked.
    fake->rec.PressYes();
    EXPECT_FALSE(rc.h->ReadActive(kGuide));
    EXPECT_FALSE(rc.h->ReadActive(std::string(vktest::kRegion) + "BreakButton"));
    EXPECT_TRUE(SavedInGame("NoviceGuide"));
    // Leaving saves one part at a time, so the second part is still open and its step can start
    // below.
    EXPECT_FALSE(SavedInGame("NoviceGuide2"));
    EXPECT_EQ(finished, 0) << "leaving runs no finish action";
    EXPECT_TRUE(fake->rec.Has("chat.ChatClose()"));

    // Leaving again, with only the second part unfinished, saves the second flag.
    guide->InitClick("0_022", front, 40, "FxStep2", nullptr, "NoviceGuide2", false);
    rc.h->StepSeconds(0.6);
    rc.h->Tap(std::string(vktest::kRegion) + "BreakButton");
    fake->rec.PressYes();
    EXPECT_TRUE(SavedInGame("NoviceGuide2"));
}

TEST_F(GuideTest, ADonePartStartsNothing) {
    PlaceTargets();
    // The part has to be saved before InitClick, which checks the flag when the step is started.
    DataMgr::SaveDoGame("NoviceGuide");
    guide->InitClick(
        "0_002", front, 40, "FxStep", [this] { ++finished; }, "NoviceGuide", false);
    rc.h->StepSeconds(0.6);
    EXPECT_FALSE(rc.h->ReadActive(kGuide));
    EXPECT_TRUE(rc.h->Log().Contains("引导 保存过 NoviceGuide"));
    // Taps where the spotlight would have been: with no step running, neither the finish action
    // nor the step key may follow.
    TapOverlay({100, 50});
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(SavedInGame("FxStep"));
}

TEST_F(GuideTest, TouchesWaitHalfASecondWhileTheSpotlightCloses) {
    PlaceTargets();
    guide->InitClick("0_001", front, 40, "FxStep", nullptr, "NoviceGuide", false);
    ASSERT_NE(guide->m_Material, nullptr);
    EXPECT_EQ(guide->m_Material->GetVector("_Center"), (engine::Vec4{100, 50, 0, 0}));
    // The spotlight starts at 1136, twice the screen centre's x of 568, and closes to the click
    // radius of 60.
    EXPECT_EQ(guide->m_Material->GetFloat("_Silder"), 1136);
    rc.h->StepSeconds(0.25);
    const float half = guide->m_Material->GetFloat("_Silder");
    EXPECT_LT(half, 1136);
    EXPECT_GT(half, 60);
    // Aimed at the centre, so only the touch block can stop this tap. The same tap succeeds once
    // 0.55 s have passed.
    TapOverlay({100, 50});
    EXPECT_FALSE(SavedInGame("FxStep")) << "touches are blocked for the first 0.5 s";
    rc.h->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(guide->m_Material->GetFloat("_Silder"), 60);
    TapOverlay({100, 50});
    EXPECT_TRUE(SavedInGame("FxStep"));
}

TEST_F(GuideTest, TheFingerPointsFromTheRightOrMirroredFromTheLeft) {
    const struct {
        // The offsets are relative to the step's point, and reversing flips the sign of x alone.
        // For (-200, 100) the plain finger arrives at (-160, 60) and bobs to (-150, 50); the
        // reversed one uses (-240, 60) and (-250, 50).
        bool reverse;
        float scaleX;
        engine::Vec2 approach, bob;
    } cases[] = {
        {false, 1, {40, -40}, {50, -50}},
        {true, -1, {-40, -40}, {-50, -50}},
    };
    const engine::Vec2 pos{-200, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reverse ? "reverse" : "plain");
        // The second case starts while the first step is still showing, so InitClick must also
        // restart the finger's scale and movement.
        guide->InitClick("0_003", pos, 40, "FxFinger", nullptr, c.reverse);
        EXPECT_EQ(rc.h->ReadScale(kFinger), (engine::Vec3{c.scaleX, 1, 1}));
        rc.h->StepSeconds(0.5);
        engine::Vec2 at = rc.h->ReadAnchoredPosition(kFinger);
        EXPECT_NEAR(at.x, pos.x + c.approach.x, 0.5f);
        EXPECT_NEAR(at.y, pos.y + c.approach.y, 0.5f);
        rc.h->StepSeconds(0.5);
        at = rc.h->ReadAnchoredPosition(kFinger);
        EXPECT_NEAR(at.x, pos.x + c.bob.x, 0.5f);
        EXPECT_NEAR(at.y, pos.y + c.bob.y, 0.5f);
        // Half a second out and half a second back: at 1.5 s the finger is at its arrival point
        // again.
        rc.h->StepSeconds(0.5);
        at = rc.h->ReadAnchoredPosition(kFinger);
        EXPECT_NEAR(at.x, pos.x + c.approach.x, 0.5f) << "the bob goes back and forth";
    }
}

} // namespace
