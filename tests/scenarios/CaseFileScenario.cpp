// A player's way through the case file: the papers on the desk open it, a portrait turns to chapter 1,
// the clue tab shows the found letter's close-up; the next transformation's tip is bought for gold, and
// after the game is closed and started again the tip is still bought, the gold still spent, and the
// file opens the tip without asking again.
#include "support/CaseFileBoot.h"

using namespace casefile;

TEST(CaseFileScenario, ABoughtTipOutlivesARestart) {
    CaseFile f(false);
    GameDataManager::SetGold(100);
    ASSERT_NE(f.h->Tap(kOffice + "/Office/Papers"), nullptr);
    f.h->StepSeconds(1.5);
    ASSERT_NE(f.h->Tap(kFile + "/Heads/Head1"), nullptr);
    f.h->StepFrames(2);
    ASSERT_EQ(f.File().GetChooseIndex(), 1);
    ASSERT_NE(f.h->Tap(kFile + "/TabClues"), nullptr);
    f.h->StepFrames(2);

    ASSERT_NE(f.h->Tap(kCards + "Clue101"), nullptr);
    f.h->StepSeconds(1);
    EXPECT_TRUE(f.Shown(kCue + "/bg/Show/Cue_C1_Letter(Clone)"));
    f.h->Tap(kCue + "/bg/Close");
    f.h->StepFrames(2);

    ASSERT_NE(f.h->Tap(kFile + "/Clues/Changes"), nullptr);
    f.Answer(true);
    EXPECT_TRUE(f.Open(kTips));
    f.h->Tap(kTips + "/bg/Close");
    f.h->StepFrames(2);
    EXPECT_EQ(GameDataManager::Gold(), 70);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());

    f.Restart();
    EXPECT_EQ(GameDataManager::Gold(), 70);
    f.h->Tap(kOffice + "/Office/Papers");
    f.h->StepSeconds(1.5);
    f.h->Tap(kFile + "/Heads/Head1");
    f.h->Tap(kFile + "/TabClues");
    f.h->StepFrames(2);
    EXPECT_TRUE(f.Shown(kFile + "/Clues/Changes/Magnifier"));
    EXPECT_FALSE(f.Shown(kFile + "/Clues/Changes/Lock"));
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/Changes/Count"), "1/2");
    f.h->Tap(kFile + "/Clues/Changes");
    f.h->StepSeconds(1);
    EXPECT_FALSE(f.Open(kCw)) << "a bought tip is not sold again";
    EXPECT_TRUE(f.Open(kTips));
    EXPECT_EQ(f.h->ReadText(kTips + "/bg/Title"), "The mirror always shows one lamp more than the room.");
    f.h->Tap(kTips + "/bg/Close");
    f.h->StepFrames(2);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}
