// The transformation objects of the fixture chapter's study on the real game: when a tap counts in the
// cycle, what a tap on the normal form does, restarts on reactivation, caught objects, and the tutorial's
// way of holding the changed form.
#include "story/OperationTransformation.h"

#include "story/MissionTestKit.h"
#include "story/StoryHooks.h"
#include "story/TransformationManager.h"
#include "ui/PanelMgr.h"

namespace {

using missiontest::MissionGame;

// Plays chapter 1 with its Study panel open. elapsed is the test's own clock for the cycle, so it
// must be set back to zero whenever the object is turned on again.
class TransformationObject : public ::testing::Test {
protected:
    void SetUp() override {
        InstallStoryPorts();
        game.Open(1);
        ASSERT_NE(game.Chapter(), nullptr);
        PanelMgr::Instance()->OpenPanelByNameNoAnim("Study");
        game.h->StepFrames(1);
        clock = Shape("Study/Shape1");
        ASSERT_NE(clock, nullptr);
    }
    OperationTransformation* Shape(const std::string& path) {
        return game.Get<OperationTransformation>(path);
    }
    // Steps to `seconds` after the last (re)activation.
    void At(double seconds) {
        // Steps just the difference, so At(4.8) after At(0.5) runs 4.3 seconds. Times must
        // therefore rise from call to call.
        game.h->StepSeconds(seconds - elapsed);
        elapsed = seconds;
    }
    MissionGame game;
    OperationTransformation* clock = nullptr;
    double elapsed = 0;
};

TEST_F(TransformationObject, TakesItsTimesFromTheTableAndCountsOnlyInTheChangedForm) {
    EXPECT_EQ(clock->m_TransformationTime, 5.f);
    EXPECT_EQ(clock->m_TransformationComeTime, 2.f);
    // Five seconds of normal form and two of changed form make a cycle of 7 s. Taps count from 5
    // to 7 and from 12 to 14, and the samples stand 0.2 s or more from each edge so that frame
    // steps cannot tip them over.
    const struct {
        double at;
        bool tappable;
    } cycle[] = {{0.5, false}, {4.8, false}, {5.2, true}, {6.8, true}, {7.2, false}, {11.8, false},
                 {12.2, true}, {13.8, true}, {14.2, false}};
    for (const auto& c : cycle) {
        At(c.at);
        EXPECT_EQ(clock->m_IsTouch, c.tappable) << "at " << c.at << " s";
    }
    At(15.0); // normal form of the third cycle
    game.Tap("Study/Shape1");
    // Gives a catch the same 1.5 s it gets below, so a missing key means the tap did not count and
    // not that it was read too early.
    game.h->StepSeconds(1.5);
    EXPECT_FALSE(DataMgr::IsDo("C1_Shape1")) << "a tap on the normal form records nothing";
    EXPECT_TRUE(clock->IsLoopPlaying());
    EXPECT_EQ(game.TakeTip(), "");

    elapsed = 0;
    game.At("Study/Shape1")->SetActive(false);
    game.At("Study/Shape1")->SetActive(true);
    for (double at : {0.5, 4.8}) {
        At(at);
        EXPECT_FALSE(clock->m_IsTouch) << "reactivated, the cycle starts over in the normal form; " << at;
    }
    // This also proves the restart: had the old cycle gone on, the object would be at 16.5 + 5.3 =
    // 21.8 s, past its third changed form from 19 to 21, and could not be tapped.
    At(5.3);
    ASSERT_TRUE(clock->m_IsTouch);
    game.Tap("Study/Shape1");
    game.h->StepSeconds(1.5);
    EXPECT_TRUE(DataMgr::IsDo("C1_Shape1"));
    EXPECT_FALSE(clock->IsLoopPlaying());
    EXPECT_EQ(TransformationManager::Existing()->GetTransformationCompleteCountForMission(1), 1);
}

TEST_F(TransformationObject, ACaughtObjectHasNoLoopWhenTheChapterIsBuiltAgain) {
    At(5.4);
    game.Tap("Study/Shape1");
    game.h->StepSeconds(1.5);
    ASSERT_TRUE(DataMgr::IsDo("C1_Shape1"));
    game.BackToOffice();
    game.Open(1);
    // The chapter was built anew, so the object must be looked up again; clock points into the
    // earlier build.
    OperationTransformation* again = Shape("Study/Shape1");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->HasLoop());
    EXPECT_FALSE(again->m_IsTouch);
    EXPECT_TRUE(Shape("Study/Shape2")->HasLoop()) << "the others still change";
}

TEST_F(TransformationObject, HeldInTheChangedFormItCanBeCaughtAtOnce) {
    OperationTransformation* cat = Shape("Study/Shape2");
    cat->SetTouchTransformation();
    EXPECT_FALSE(cat->HasLoop());
    game.h->StepSeconds(1.2);
    EXPECT_EQ(game.h->ReadAlpha(game.At("Study/Shape2/Normal")->Path()), 0.f);
    EXPECT_EQ(game.h->ReadAlpha(game.At("Study/Shape2/Changed")->Path()), 1.f);
    // The wait is longer than the 7 s cycle measured on Shape1, enough for a loop that was still
    // running to show itself.
    game.h->StepSeconds(10);
    EXPECT_TRUE(cat->m_IsTouch) << "it stays changed";
    game.Tap("Study/Shape2");
    game.h->StepSeconds(1.5);
    EXPECT_TRUE(DataMgr::IsDo("C1_Shape2"));
    // With Shape2 caught and Shape1 not, the manager answers with Shape1.
    EXPECT_EQ(TransformationManager::Existing()->GetTransformationForMissionUnlock(1)->BeforeName, "C1_Shape1");
}

} // namespace
