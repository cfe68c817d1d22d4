// The case file's clue tab on the real office (support/CaseFileBoot.h): clue cards opening the close-up
// and the tip, buying a transformation's tip, the dialogue count, deleting a record, missing bundles.
#include "support/CaseFileBoot.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "ui/TouchGates.h"

#include <algorithm>
#include <cstdlib>

using namespace casefile;

// The three openings share one fixture, and the input block is read after each close: a block left
// behind by one window would otherwise swallow the next card's tap and show up as a failure of the
// wrong step.
TEST(CaseFile, ClueCardsOpenTheCloseUpAndTheTipAndCloseFreeingInput) {
    CaseFile f;
    for (const char* card : {"Clue101", "Clue102", "Clue103", "Clue104"}) {
        EXPECT_TRUE(f.Shown(kCards + card)) << card;
    }
    // Find has to return null here, which is stricter than the card being hidden: the card of
    // chapter 2 must not exist on chapter 1's page.
    EXPECT_EQ(f.h->Find(kCards + "Clue201"), nullptr) << "only the page's chapter";
    EXPECT_EQ(f.h->ReadText(kCards + "Clue101/Title"), "Torn letter");

    // A found clue: its close-up, from the chapter's own bundle.
    ASSERT_NE(f.h->Tap(kCards + "Clue101"), nullptr);
    f.h->StepSeconds(1);
    ASSERT_TRUE(f.Open(kCue));
    // The path runs through a (Clone) child of Show, so this holds when a prefab instance was
    // placed there, not merely when the window opened.
    EXPECT_TRUE(f.Shown(kCue + "/bg/Show/Cue_C1_Letter(Clone)/Letter"));
    f.h->Tap(kCue + "/bg/Close");
    f.h->StepFrames(2);
    EXPECT_FALSE(f.Open(kCue));
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());

    // A bought tip: its words and its picture.
    ASSERT_NE(f.h->Tap(kCards + "Clue102"), nullptr);
    f.h->StepSeconds(1);
    ASSERT_TRUE(f.Open(kTips));
    EXPECT_EQ(f.h->ReadText(kTips + "/bg/Title"), "He always carries a coin from a city he has never visited.");
    EXPECT_EQ(f.SpriteOf(kTips + "/bg/Card/Picture"), "ch1_coin");
    f.h->Tap(kTips + "/bg/Close");
    f.h->StepFrames(2);
    EXPECT_FALSE(f.Open(kTips));
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());

    // Opening the close-up again shows one close-up, not two.
    f.h->Tap(kCards + "Clue101");
    f.h->StepSeconds(1);
    // ShowClue is called directly because the close-up is already up from the tap on the same
    // clue. The lookup result is dereferenced, so clue 101 has to exist in the clue data.
    f.File().ShowClue(*ClueManager::Instance()->GetClueInfoForId(101));
    f.h->StepFrames(2);
    // Counted two frames after the second call, which leaves time for a replaced instance to go. A
    // ShowClue that added to Show without emptying it would give 2.
    EXPECT_EQ(f.h->Find(kCue + "/bg/Show")->ChildCount(), 1u);
    f.h->Tap(kCue + "/bg/Close");
    f.h->StepFrames(2);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}

TEST(CaseFile, TransformationsShowProgressAndSellTheNextTip) {
    // The fields up to gold set up the save and the answer, the rest is what must follow.
    // answerYes matters just for rows that are neither done nor bought, since the question comes
    // up in no other row.
    struct Case {
        const char* name;
        bool allDone, bought, answerYes;
        int gold;
        const char* topTip;
        bool tipsOpen, cwOpen;
        int goldAfter;
        bool unlockedAfter;
    };
    // The tip costs 30 gold, as the question's text says: from 100 a purchase leaves 70, while 29
    // is one short, so nothing is taken or unlocked and a dialog stays open. The done, bought and
    // "no" rows keep their 100.
    const Case cases[] = {
        {"all done", true, false, false, 100, "You have found every transformation in this chapter.", false, false, 100,
         false},
        {"tip bought", false, true, false, 100, "", true, false, 100, true},
        {"yes with the gold", false, false, true, 100, "", true, false, 70, true},
        {"yes short of gold", false, false, true, 29, "", false, true, 29, false},
        {"no", false, false, false, 100, "", false, false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaseFile f;
        GameDataManager::SetGold(c.gold);
        if (c.allDone) {
            DataMgr::SaveDo("C1_Mirror");
        }
        if (c.bought) {
            DataMgr::SaveDo("C1_MirrorUnlock");
        }
        // Gold and save flags were changed after the fixture had built the page, so the page has
        // to read them again before its counts and icons are checked.
        f.File().Refresh();
        // The fixture's chapter has two transformations with one found, hence 1/2 and a
        // half-filled bar. Saving C1_Mirror finds the second and gives 2/2 and a full bar.
        EXPECT_EQ(f.h->ReadText(kFile + "/Clues/Changes/Count"), c.allDone ? "2/2" : "1/2");
        EXPECT_FLOAT_EQ(f.h->Find(kFile + "/Clues/Changes/Fill")->GetComponent<engine::Image>()->FillAmount(),
                        c.allDone ? 1.f : 0.5f);
        // The lock stands for a tip that can still be bought. With everything found both lock and
        // magnifier are hidden; with the tip bought the magnifier takes the lock's place.
        EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Lock"), !c.allDone && !c.bought);
        EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Magnifier"), c.bought);

        ASSERT_NE(f.h->Tap(kFile + "/Clues/Changes"), nullptr);
        f.h->StepFrames(2);
        EXPECT_EQ(TopTip(), c.topTip);
        if (!c.allDone && !c.bought) {
            EXPECT_EQ(f.h->ReadText(kCw + "/Frame/Content/Body"), "Spend 30 gold to unlock the transformation \"mirror\"?");
            // Answered inside the branch because the question is up just in these rows; elsewhere
            // there is no dialog with buttons to press.
            f.Answer(c.answerYes);
        }
        f.h->StepSeconds(1);
        EXPECT_EQ(f.Open(kTips), c.tipsOpen);
        if (c.tipsOpen) {
            EXPECT_EQ(f.h->ReadText(kTips + "/bg/Title"), "The mirror always shows one lamp more than the room.");
            EXPECT_EQ(f.SpriteOf(kTips + "/bg/Card/Picture"), "ch1_lamp");
        }
        EXPECT_EQ(f.Open(kCw), c.cwOpen) << "short of gold: the not-enough-gold dialog";
        EXPECT_EQ(GameDataManager::Gold(), c.goldAfter);
        // The flag is the one the "tip bought" row saves by hand, so that row expects true without
        // a purchase. In the others it turns true only when Yes was paid for.
        EXPECT_EQ(Window_Clinic::IsDoInChapter(1, "C1_MirrorUnlock"), c.unlockedAfter) << "read back from the save";
        // The finished row is left out because it shows neither icon: its unlockedAfter is false,
        // so the lock check below would wrongly expect a lock.
        if (!c.allDone) {
            EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Magnifier"), c.unlockedAfter);
            EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Lock"), !c.unlockedAfter);
        }
        if (c.cwOpen) {
            // The event is counted before and after the button: 0 and then 1 shows that pressing
            // OK records it, not the dialog coming up.
            EXPECT_EQ(ShopEvents("变形物购买提示界面入口"), 0);
            f.h->Tap(kCw + "/Frame/Content/OkGroup/Ok");
            f.h->StepSeconds(1);
            EXPECT_EQ(ShopEvents("变形物购买提示界面入口"), 1) << "the dialog's button goes to the shop";
            // The OK button opened the store, so it is closed by hand before the input check at
            // the end of the row.
            WindowManager::Instance()->CloseWindow(WindowName::Window_Store);
        }
        if (c.tipsOpen) {
            f.h->Tap(kTips + "/bg/Close");
        }
        f.h->StepFrames(2);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    }
}

// Three chapters with different counts are read in turn (1/3, 1/1, 0/1), so a count carried over
// from the page before, or summed over chapters, would not match.
TEST(CaseFile, TheDialogueCountIsThePagesChapters) {
    CaseFile f;
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "1/3");
    // Saved before the page turns to chapter 0, and no Refresh follows: ChangeRole itself has to
    // read the count anew.
    Window_Clinic::SaveDoInChapter(0, "T0_a");
    f.File().ChangeRole(0);
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "1/1") << "the tutorial's dialogues are chapter 0's";
    f.File().ChangeRole(2);
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "0/1");
}

// Chapter 1 is an earlier chapter and chapter 2 the current one, which is the one difference the
// expectations make between the two passes. Each pass answers No first and Yes second in the same
// fixture, so the No half also proves the starting state for the Yes half.
TEST(CaseFile, DeletingARecordAsksThenDeletesItsStampAndStartsItAgain) {
    for (const int chapter : {1, 2}) {
        SCOPED_TRACE(chapter);
        CaseFile f;
        // GetMissionDatas comes before the write here and again before the read at the end, so
        // both work on the same chapter's data.
        GameDataManager::GetMissionDatas(chapter);
        // 85 is chosen to differ from the default of 30 passed to GetInt at the end. If the record
        // survived the deletion, the read would give 85 instead of 30.
        DataMgr::SaveInt("Consciousness" + std::to_string(chapter), 85);
        DataMgr::DoNegotiate(chapter);
        // The page is turned after the values are saved, so the delete button acts on this chapter
        // and the question names its patient.
        f.File().ChangeRole(chapter);
        f.h->Tap(kFile + "/TabHistory");
        f.h->StepFrames(1);

        // No keeps everything.
        ASSERT_NE(f.h->Tap(kFile + "/History/Delete"), nullptr);
        f.h->StepFrames(2);
        EXPECT_EQ(f.h->ReadText(kCw + "/Frame/Content/Body"),
                  chapter == 1 ? "Delete the record of \"Tomas Reed\"? This can't be undone."
                               : "Delete the record of \"Margaret Lowe\"? This can't be undone.");
        f.Answer(false);
        EXPECT_TRUE(DataMgr::IsNegotiate(chapter));
        // The call must be absent from the recorder after No. Without this check, finding it after
        // Yes would not show which answer made it.
        EXPECT_EQ(f.fake->rec.calls.end(),
                  std::find(f.fake->rec.calls.begin(), f.fake->rec.calls.end(),
                            "mission.OpenMission(" + std::to_string(chapter) + ")"));

        f.h->Tap(kFile + "/History/Delete");
        f.Answer(true);
        f.h->StepSeconds(2);
        EXPECT_FALSE(DataMgr::IsNegotiate(chapter)) << "the stamp went with the record";
        // The marker, M1DeleteRecord for chapter 1, has to be set although the chapter's own
        // values are wiped by the same deletion.
        EXPECT_TRUE(DataMgr::IsDoGame("M" + std::to_string(chapter) + "DeleteRecord"));
        // Only an earlier chapter becomes replayable; the current one just starts again.
        EXPECT_EQ(DataMgr::IsDeleteChapter(chapter), chapter == 1);
        EXPECT_EQ(GameDataManager::LastMission(), chapter);
        GameDataManager::GetMissionDatas(chapter);
        EXPECT_EQ(DataMgr::GetInt("Consciousness" + std::to_string(chapter), 30), 30) << "the chapter save is empty";
        // The counterpart of the search after No: the recorder now holds the call that opens the
        // deleted chapter again.
        EXPECT_NE(std::find(f.fake->rec.calls.begin(), f.fake->rec.calls.end(),
                            "mission.OpenMission(" + std::to_string(chapter) + ")"),
                  f.fake->rec.calls.end());
    }
}

TEST(CaseFile, AMissingBundleOrFigureLogsOnceAndThePageShowsTheRest) {
    CaseFile f;
    // The figure is placed twice from the same prefab, once under Figure and once under Shadow.
    // The low alpha checked below tells the shadow copy apart.
    EXPECT_TRUE(f.Shown(kFile + "/Role/Photo/Figure/Role01(Clone)/Role"));
    EXPECT_TRUE(f.Shown(kFile + "/Role/Photo/Shadow/Role01(Clone)/Role"));
    engine::GameObject* shadow = f.h->Find(kFile + "/Role/Photo/Shadow/Role01(Clone)/Role");
    ASSERT_NE(shadow, nullptr);
    const engine::Color tint = shadow->GetComponent<engine::Image>()->GetColor();
    EXPECT_LT(tint.a, 0.6f) << "the shadow copy is tinted";
    // Three round trips and the last turn after the loop show chapter 2 four times. A page that
    // logged on each visit would leave four lines per bundle where one is expected.
    for (int i = 0; i < 3; ++i) {
        f.File().ChangeRole(2);
        f.h->StepFrames(1);
        f.File().ChangeRole(1);
        f.h->StepFrames(1);
    }
    f.File().ChangeRole(2);
    f.h->StepFrames(1);
    EXPECT_EQ(f.h->Log().Count("bundle vk_prefabchapter2 is not in this build"), 1);
    EXPECT_EQ(f.h->Log().Count("bundle vk_textureschapter2 is not in this build"), 1);
    EXPECT_TRUE(f.Shown(kFile + "/Role/Photo/Figure/Role02(Clone)/Role")) << "the shipped bust stands in";
    EXPECT_EQ(f.h->ReadText(kFile + "/Role/Name"), "Margaret Lowe");
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "0/1");
    EXPECT_TRUE(f.Shown(kCards + "Clue201")) << "a card without its picture still shows";
    // The text passed in names the errors this test expects, the ones about missing pictures; what
    // is left after them must be empty.
    EXPECT_TRUE(f.h->Log().UnexpectedErrors({"no picture"}).empty());
}

// With VK_SCREENSHOT_DIR set, the clue tab, both clue windows and the delete question are written there.
TEST(CaseFile, TheScreensInEveryLanguage) {
    // Without the variable dir is null and no files are written, but the windows are still opened,
    // drawn and closed in each language, and the input check still counts.
    const char* dir = std::getenv("VK_SCREENSHOT_DIR");
    // Each pair is the language number and the suffix for the file names. Spelling out std::pair
    // in the first entry gives the list its element type, which the bare braces after it convert
    // to.
    for (const auto& [language, tag] : {std::pair{1, "Ch"}, {2, "En"}, {3, "Ja"}, {4, "Ch_TW"}}) {
        CaseFile f;
        GameDataManager::SetLanguage(language);
        // The windows are already built when the language changes, so root, clinic and case file
        // are each told to redraw their texts, after SetLanguage and before the first picture.
        UIRoot::Instance->RefreshLanguage();
        f.Clinic().RefreshLanguage();
        f.File().Refresh();
        f.h->StepSeconds(1);
        auto shot = [&](const std::string& name) {
            engine::Renderer::Get().Draw();
            if (dir) {
                EXPECT_TRUE(f.h->Screenshot(std::string(dir) + "/" + name + "_" + tag + ".png"));
            }
        };
        shot("Window_Dossier_clues");
        f.h->Tap(kCards + "Clue101");
        f.h->StepSeconds(1);
        shot("Window_Cue");
        f.h->Tap(kCue + "/bg/Close");
        f.h->Tap(kCards + "Clue102");
        f.h->StepSeconds(1);
        shot("Window_CueTips");
        f.h->Tap(kTips + "/bg/Close");
        f.h->Tap(kFile + "/TabHistory");
        // The delete button sits on the history page, so the tab has to be tapped before it.
        f.h->Tap(kFile + "/History/Delete");
        // Longer than the waits for the clue windows because the confirm dialog takes about two
        // seconds to pop, wait and fade its content in.
        f.h->StepSeconds(2.5);
        shot("Window_Dossier_delete");
        f.Answer(false);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
        // Closed on the desk with a new patient waiting: the badge and the arrow over the papers.
        f.h->Tap(kFile + "/Close");
        f.File().ShowNewPatient();
        f.h->StepSeconds(2.15);
        shot("Window_Clinic_newpatient");
    }
}

namespace {

std::string Head(int i) { return kFile + "/Heads/Head" + std::to_string(i); }

// Reads x alone as the measure of the scale. The path has to exist, since the result of Find is
// dereferenced at once.
float ScaleOf(const CaseFile& f, const std::string& path) { return f.h->Find(path)->transform().LocalScale().x; }

float AlphaOf(const CaseFile& f, const std::string& path) {
    return f.h->Find(path)->GetComponent<engine::Image>()->GetColor().a;
}

// The arrow's turn in degrees, either way round.
float TurnOf(const CaseFile& f, const std::string& path) {
    const float z = f.h->Find(path)->transform().LocalEulerAngles().z;
    // An angle above 180 is taken as a turn the other way: 355 becomes -5, the tilt expected of
    // the lifted file further down, while 8 stays 8.
    return z > 180 ? z - 360 : z;
}

} // namespace

TEST(CaseFile, TheChosenPortraitGrowsAndTheCoversFollowTheChaptersReached) {
    CaseFile f; // on chapter 1, chapter 2 reached
    f.h->StepSeconds(1);
    EXPECT_NEAR(ScaleOf(f, Head(1)), 1.2f, 1e-3f);
    EXPECT_NEAR(ScaleOf(f, Head(2)), 0.8f, 1e-3f);

    f.File().OnClickRole(2);
    // At 0.15 s both portraits must lie well inside the range from 0.8 to 1.2, so a scale that
    // jumps straight to its end value fails. By 0.35 s after the click both have arrived.
    f.h->StepSeconds(0.15);
    const float growing = ScaleOf(f, Head(2));
    const float shrinking = ScaleOf(f, Head(1));
    EXPECT_GT(growing, 0.85f);
    EXPECT_LT(growing, 1.15f);
    EXPECT_GT(shrinking, 0.85f);
    EXPECT_LT(shrinking, 1.15f);
    f.h->StepSeconds(0.2);
    EXPECT_NEAR(ScaleOf(f, Head(2)), 1.2f, 1e-3f);
    EXPECT_NEAR(ScaleOf(f, Head(1)), 0.8f, 1e-3f);
    engine::GameObject* heads = f.h->Find(kFile + "/Heads");
    // Later siblings are drawn over earlier ones, so the front portrait is the last child.
    // Choosing one therefore reorders the children, which is why the tests find portraits by name
    // and not by index.
    EXPECT_EQ(heads->Child(heads->ChildCount() - 1)->Name(), "Head2") << "the chosen one in front";
    EXPECT_FLOAT_EQ(AlphaOf(f, Head(2)), 1.f);
    EXPECT_EQ(f.h->Find(Head(1))->GetComponent<engine::Image>()->GetColor().r, 125.f / 255.f) << "the others grey";

    // Turned again mid-way: the half-done turn completes first, the new one ends where it should.
    f.File().OnClickRole(0);
    f.h->StepSeconds(0.1);
    f.File().OnClickRole(1);
    // Portrait 0 was 0.1 s into growing when portrait 1 was chosen. Afterwards all seven must rest
    // at 1.2 or 0.8; one left in between would mean the interrupted turn was cut off rather than
    // completed.
    f.h->StepSeconds(0.35);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(ScaleOf(f, Head(i)), i == 1 ? 1.2f : 0.8f, 1e-3f) << i;
    }

    // The covers fade over a second: off the chapters reached, over the ones to come.
    GameDataManager::SetLastMaxMission(3);
    // Raising the highest chapter changes only the data; Refresh is what starts the fades. Cover 3
    // is then read half-way, at 0.5 s, and the whole row at 1.1 s, after the one-second fade has
    // ended.
    f.File().Refresh();
    f.h->StepSeconds(0.5);
    const float lifting = AlphaOf(f, Head(3) + "/shadow");
    EXPECT_GT(lifting, 0.05f);
    EXPECT_LT(lifting, 0.85f);
    f.h->StepSeconds(0.6);
    for (int i = 0; i < 7; ++i) {
        if (i <= 3) {
            EXPECT_FLOAT_EQ(AlphaOf(f, Head(i) + "/shadow"), 0.f) << i;
        } else {
            EXPECT_GT(AlphaOf(f, Head(i) + "/shadow"), 0.85f) << i;
        }
    }
    // A cover faded out takes no taps: the portrait under it answers.
    f.h->Tap(Head(3));
    f.h->StepFrames(1);
    EXPECT_EQ(f.File().GetChooseIndex(), 3);
}

TEST(CaseFile, ANewPatientWigglesTheArrowAndBouncesTheBadgeUntilTheFileOpens) {
    // Started with the file closed, so the desk's papers, arrow and badge are in view. The tap on
    // the papers further down opens it.
    CaseFile f(false);
    const std::string papers = kOffice + "/Office/Papers";
    const std::string arrow = papers + "/Arrow";
    const std::string badge = papers + "/NewTip";
    EXPECT_FALSE(f.Shown(badge));
    EXPECT_EQ(f.SpriteOf(arrow), "ui_dossier_arrow");
    EXPECT_FLOAT_EQ(TurnOf(f, arrow), 0.f) << "paused while no patient waits";

    f.File().ShowNewPatient();
    EXPECT_TRUE(f.Shown(badge));
    EXPECT_EQ(f.SpriteOf(arrow), "ui_dossier_arrow_new");
    // Over two wiggles and bounces: the arrow turns up to 8 degrees and back, the badge runs between its
    // two marks and nowhere else.
    float minTurn = 99, maxTurn = -99, minX = 0, maxX = -999;
    // The extremes start outside the expected ranges (99 and -99 degrees, 0 and -999 for x), so
    // the first frame replaces them and they end up holding measured values.
    for (int frame = 0; frame < 75; ++frame) {
        f.h->StepFrames(1);
        minTurn = std::min(minTurn, TurnOf(f, arrow));
        maxTurn = std::max(maxTurn, TurnOf(f, arrow));
        const engine::Vec2 at = f.h->Find(badge)->rectTransform()->AnchoredPosition();
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        // The marks are (-64, 45) and (-50, 38): at x = -50 the formula gives 45 - 14 * 0.5 = 38.
        // A badge that left the straight line between them would miss y in some frame.
        EXPECT_NEAR(at.y, 45 - (at.x + 64) * 0.5f, 0.05f) << "on the line between its marks";
    }
    // The tolerances are wide because the values are sampled once a frame, and a frame need not
    // fall exactly on the turning point.
    EXPECT_NEAR(maxTurn, 8.f, 0.5f);
    EXPECT_NEAR(minTurn, 0.f, 0.5f);
    EXPECT_NEAR(minX, -64.f, 0.6f);
    EXPECT_NEAR(maxX, -50.f, 0.6f);

    // Opening the file takes the marker away: a plain, still arrow.
    ASSERT_NE(f.h->Tap(papers), nullptr);
    f.h->StepSeconds(1);
    EXPECT_FALSE(f.Shown(badge));
    EXPECT_EQ(f.SpriteOf(arrow), "ui_dossier_arrow");
    EXPECT_FLOAT_EQ(TurnOf(f, arrow), 0.f);
    f.h->StepSeconds(1);
    EXPECT_FLOAT_EQ(TurnOf(f, arrow), 0.f) << "the wiggle stays paused";

    // Closed again: the file is lifted off as it goes, the arrow fades back in after it has gone.
    ASSERT_NE(f.h->Tap(kFile + "/Close"), nullptr);
    f.h->StepFrames(1);
    // The arrow vanishes in the first frame of closing. At about 0.55 s the file has reached its
    // lifted pose, scale 1.5 and -5 degrees; at about 1 s the arrow is part-way back, and a second
    // later it is fully visible.
    EXPECT_FLOAT_EQ(AlphaOf(f, arrow), 0.f);
    f.h->StepSeconds(0.55);
    EXPECT_NEAR(ScaleOf(f, kFile), 1.5f, 1e-3f);
    EXPECT_NEAR(TurnOf(f, kFile), -5.f, 1e-3f);
    f.h->StepSeconds(0.45);
    const float fading = AlphaOf(f, arrow);
    EXPECT_GT(fading, 0.f);
    EXPECT_LT(fading, 1.f);
    f.h->StepSeconds(1);
    EXPECT_FLOAT_EQ(AlphaOf(f, arrow), 1.f);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    EXPECT_TRUE(TouchGates::CanUITouch());

    // Opened again it lies flat, and its buttons answer.
    ASSERT_NE(f.h->Tap(papers), nullptr);
    f.h->StepSeconds(1);
    // Closing left the file at scale 1.5 and tilted by -5 degrees, so opening has to undo that
    // pose; otherwise the file would come back enlarged and askew.
    EXPECT_NEAR(ScaleOf(f, kFile), 1.f, 1e-3f);
    EXPECT_NEAR(TurnOf(f, kFile), 0.f, 1e-3f);
    ASSERT_NE(f.h->Tap(kFile + "/TabClues"), nullptr);
    f.h->StepFrames(1);
    EXPECT_TRUE(f.Shown(kFile + "/Clues"));
}

TEST(CaseFile, OpenedOnItsOwnTheFileSlidesInOverASecond) {
    CaseFile f;
    engine::RectTransform* file = f.h->Find(kFile)->rectTransform();
    // The slide moves the transform held in this member, so the test points it at the file itself
    // and then puts the file 900 to the right as the starting place.
    f.File().m_DossierTans = engine::Ref<engine::RectTransform>(file);
    file->SetAnchoredPosition({900, 0});
    f.File().Open();
    f.h->StepSeconds(0.5);
    const float x = file->AnchoredPosition().x;
    EXPECT_GT(x, 0.f);
    // Out-circ at half time has covered sqrt(1 - 0.25), about 0.87 of the way, which leaves x near
    // 121. A linear slide would still be at 450 and fail.
    EXPECT_LT(x, 450.f) << "out-circ: most of the way in the first half";
    f.h->StepSeconds(0.55);
    EXPECT_FLOAT_EQ(file->AnchoredPosition().x, 0.f);
}

// Closing shuts the touch gate for the length of the animation, so whatever ends that animation
// early must open it again. The first part lets the close run out while other animations are
// going; the second destroys the office half-way, once for closing and once for the stamp.
TEST(CaseFile, ClosedOrDestroyedMidAnimationTheFileLeavesInputFree) {
    {
        // Closed while the portraits turn and the arrow wiggles.
        CaseFile f;
        f.File().ShowNewPatient();
        f.File().OnClickRole(2);
        f.h->StepFrames(2);
        ASSERT_NE(f.h->Tap(kFile + "/Close"), nullptr);
        f.h->StepFrames(3);
        EXPECT_FALSE(TouchGates::CanUITouch()) << "while it closes";
        f.h->StepSeconds(1);
        EXPECT_FALSE(f.Shown(kFile));
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
        EXPECT_TRUE(TouchGates::CanUITouch());
    }
    {
        // The office goes away while the file is closing and while the stamp comes down.
        for (const bool stamping : {false, true}) {
            SCOPED_TRACE(stamping);
            CaseFile f;
            if (stamping) {
                f.File().ShowConsciousness(1);
                f.h->StepSeconds(1.1);
            } else {
                f.File().ShowNewPatient();
                f.h->Tap(kFile + "/Close");
                f.h->StepFrames(3);
            }
            // The gate has to be shut at this moment. If the animation were already over, the
            // checks after the destruction would pass without testing anything.
            ASSERT_FALSE(TouchGates::CanUITouch());
            engine::GameObject::Destroy(f.h->Find(kOffice));
            // Two seconds outlast the closing animation, so a callback left over from it would
            // have had time to run against the destroyed window.
            f.h->StepSeconds(2);
            EXPECT_EQ(Window_Dossier::GetWindow(), nullptr);
            EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
            EXPECT_TRUE(TouchGates::CanUITouch());
        }
    }
}
