// The operations of the fixture chapter on the real game: the gate, the completion sequence and its
// waits, the bag transfer and the ways an operation starts (tap, drag, several items, conditions).
#include "story/MissionTestKit.h"
#include "story/OperationBase.h"
#include "story/OperationDo.h"
#include "story/OperationItem.h"
#include "story/OperationMoreSame.h"
#include "ui/AnimationComponent.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/TouchGates.h"

#include <algorithm>

namespace {

using missiontest::MissionGame;

// Takes a copy, so the caller's list keeps its order. Bag comparisons then ignore the order of
// items but still count duplicates, such as two lamps.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The marker tells a key that was not written from one that holds "0", a difference the failed
// transfer of the vase depends on.
std::string Saved(const std::string& key) {
    return GameDataManager::GetData(key, "<absent>");
}

// The safe needs the flashlight once the desk is open; the note gets its own tip.
struct GateCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores, as googletest requires.
    const char* name;
    bool deskOpen;
    // An empty string stands for no selected item.
    const char* selected;
    // False holds back the tips, but an unmet prerequisite still starts its dialogue and calls its
    // fail callback.
    bool showTip;
    bool passes;
    const char* tip;  // the English text shown, "" for none
    const char* chat; // the dialogue started, "" for none
    // Counts the fail callback of the safe's first prerequisite, the desk. A wrong item does not
    // raise it, so just the row with the desk shut expects 1.
    int failCalls;
};

// Each table row runs as a test of its own with a fresh game, so tips, dialogues and saved keys do
// not carry over between rows.
class SafeGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(SafeGate, AnswersAndSaysWhatTheTableSays) {
    const GateCase& c = GetParam();
    MissionGame game;
    game.Open(1);
    if (c.deskOpen) {
        DataMgr::SaveDo("C1_UseKey");
    }
    game.Select(c.selected);
    auto* safe = game.Get<OperationItem>("Hall/Safe");
    ASSERT_NE(safe, nullptr);
    int failCalls = 0;
    // The listener sits on the prerequisite entry, not on the safe's own fail call, so it tells a
    // blocked prerequisite from a wrong item.
    safe->m_LastCompleteItem[0].m_LastCompletesFailCall.m_CallBackEvent.AddListener([&] { ++failCalls; });

    EXPECT_EQ(safe->IsItemSelect(c.showTip), c.passes);
    EXPECT_EQ(game.TakeTip(), c.tip);
    // An empty chat field must turn into an empty list; a list holding one empty string would not
    // equal "no dialogue started".
    EXPECT_EQ(game.ChatIds(), c.chat[0] ? std::vector<std::string>{c.chat} : std::vector<std::string>{});
    EXPECT_EQ(failCalls, c.failCalls);
    EXPECT_EQ(Saved("C1_Safe"), "<absent>") << "a gate saves nothing";
}

// The last argument names each row, giving for example
// Fixture/SafeGate.AnswersAndSaysWhatTheTableSays/TheRightItemPasses. The rows change the desk,
// the selected item and the tip flag, so each kind of refusal is seen apart from the others.
INSTANTIATE_TEST_SUITE_P(
    Fixture, SafeGate,
    ::testing::Values(
        GateCase{"WrongItemWithTips", true, "C1_Note", true, false, "The note is no use here.", "", 0},
        GateCase{"WrongItemWithoutTipsFailsOnlyOnTheItem", true, "C1_Note", false, false, "", "", 0},
        GateCase{"PrerequisiteBlocksAndCallsBackWithoutTips", false, "C1_Lamp", false, false, "", "D1_020",
                 1},
        GateCase{"AnotherItemGetsTheDefaultTip", true, "C1_Coin", true, false, "That won't work here.", "",
                 0},
        GateCase{"NoItemGetsTheNoSelectionTip", true, "", true, false, "It's too dark in there.", "", 0},
        GateCase{"TheRightItemPasses", true, "C1_Lamp", true, true, "", "", 0}),
    [](const ::testing::TestParamInfo<GateCase>& row) { return std::string(row.param.name); });

TEST(SafeGateChat, ASavedChatPlaysOnceThenTheTipShows) {
    MissionGame game;
    game.Open(1);
    // The right item is selected and the desk is left shut, so the prerequisite is what refuses.
    game.Select("C1_Lamp");
    auto* safe = game.Get<OperationItem>("Hall/Safe");
    EXPECT_FALSE(safe->IsItemSelect(true));
    EXPECT_EQ(game.ChatIds(), std::vector<std::string>{"D1_020"});
    EXPECT_EQ(game.TakeTip(), "");
    // The dialogue has to end before the second try, so that the second refusal meets one that has
    // already played and falls back to the tip.
    game.FinishChats();
    EXPECT_FALSE(safe->IsItemSelect(true));
    EXPECT_EQ(game.ChatIds(), std::vector<std::string>{"D1_020"}) << "not again";
    EXPECT_EQ(game.TakeTip(), "It's still locked.");
}

// The safe: before chat, a clip, a 0.5 s tween sequence, the visual switch, an end chat, then the
// finishing step. Each moment is noted with whether the switch (Safe/Open active) had happened.
TEST(CompletionSequence, RunsItsStepsInOrderForBothOrders) {
    for (bool tweenFirst : {false, true}) {
        SCOPED_TRACE(tweenFirst ? "switch first" : "animations first");
        MissionGame game;
        game.Open(1);
        DataMgr::SaveDo("C1_UseKey");
        game.Give({"C1_Lamp"});
        game.Select("C1_Lamp");
        auto* safe = game.Get<OperationItem>("Hall/Safe");
        // True makes the visual switch before the animations, false after them.
        safe->isTweenFirstRun = tweenFirst;
        std::vector<std::string> steps;
        engine::GameObject* open = game.At("Hall/Safe/Open");
        // The suffix is "+" when Safe/Open is active at that moment and "-" when it is not. The
        // two orders therefore differ in a single entry: "tween+" with the switch first, "tween-"
        // with the animations first.
        auto note = [&](const char* step) {
            steps.push_back(std::string(step) + (open->ActiveSelf() ? "+" : "-"));
        };
        safe->m_BeginCall.m_CallBackEvent.AddListener([&] { note("begin"); });
        safe->m_AnimCom->m_CompleteCall.m_CallBackEvent.AddListener([&] { note("tween"); });
        // The two completion calls lie on either side of the save: this one must still find
        // C1_Safe absent, the next must find it "1". A wrong order puts "end-saved-early" or
        // "unsaved" into the list, so the failure names itself.
        safe->m_NoSaveDataCompleteCall.m_CallBackEvent.AddListener(
            [&] { note(Saved("C1_Safe") == "<absent>" ? "end" : "end-saved-early"); });
        safe->m_CompleteCall.m_CallBackEvent.AddListener(
            [&] { note(Saved("C1_Safe") == "1" ? "saved" : "unsaved"); });

        // The tap gets no further than the before chat; the tween and the waits are timed from the
        // end of that dialogue.
        game.Tap("Hall/Safe");
        EXPECT_EQ(game.ChatIds(), std::vector<std::string>{"D1_021"});
        game.FinishChats(); // the before chat ends
        // 1.2 s covers the 0.5 s tween and 0.7 s of the 1 s wait. The next 0.4 s brings the total
        // to 1.6 s, just past the 1.5 s at which the end chat is due.
        game.h->StepSeconds(1.2);
        EXPECT_EQ(game.ChatIds().size(), 1u) << "the 0.5 s tween, then the end chat waits 1 s";
        game.h->StepSeconds(0.4);
        ASSERT_EQ(game.ChatIds().size(), 2u);
        EXPECT_EQ(game.ChatIds()[1], "D1_022");
        // The finishing step waits for the end chat to finish, then gets two frames to save and to
        // call its listeners.
        game.FinishChats();
        game.h->StepFrames(2);
        const std::vector<std::string> expected =
            tweenFirst ? std::vector<std::string>{"begin-", "tween+", "end+", "saved+"}
                       : std::vector<std::string>{"begin-", "tween-", "end+", "saved+"};
        EXPECT_EQ(steps, expected);
        // The fixture's clip step logs this line when it is reached, so the count shows whether
        // the step ran: once with the animations first, not at all with the switch first.
        EXPECT_EQ(game.h->Log().Count("has no m_Anim"), tweenFirst ? 0 : 1) << "the clip plays only second";
        EXPECT_TRUE(TouchGates::CanTouch());
        // The lamp was spent and the note received, and neither happened twice.
        EXPECT_EQ(Sorted(game.BagItems()), std::vector<std::string>{"C1_Note"});
    }
}

TEST(CompletionSequence, FinishesAFrameLaterOrASecondLaterWithAnEndChat) {
    MissionGame game;
    game.Open(1);
    game.Give({"C1_Key"});
    game.Select("C1_Key");
    game.Tap("Hall/Desk");
    // The tap alone saves nothing; the key must appear after the single frame stepped next.
    EXPECT_EQ(Saved("C1_UseKey"), "<absent>");
    game.h->StepFrames(1);
    EXPECT_EQ(Saved("C1_UseKey"), "1") << "no end chat: one frame after the switch";

    // The safe's end chat was seen before: the finishing step still waits 1 s, then runs without it.
    DataMgr::SaveDo("D1_021");
    DataMgr::SaveDo("D1_022");
    // The desk just completed gives this lamp, so the test does not hand one out.
    game.Select("C1_Lamp");
    game.Tap("Hall/Safe");
    // 1.4 s is just short of the tween and wait together, 0.5 + 1 = 1.5 s; the further 0.2 s
    // passes that point.
    game.h->StepSeconds(0.5 + 0.9); // the tween, then most of the wait
    EXPECT_EQ(Saved("C1_Safe"), "<absent>");
    game.h->StepSeconds(0.2);
    EXPECT_EQ(Saved("C1_Safe"), "1");
    EXPECT_TRUE(game.ChatIds().empty());
}

TEST(CompletionSequence, ASecondTapDuringTheWaitsGivesNothingTwice) {
    MissionGame game;
    game.Open(1);
    DataMgr::SaveDo("C1_UseKey");
    DataMgr::SaveDo("D1_021");
    DataMgr::SaveDo("D1_022");
    // Two lamps, so that a second run would have one to spend. With a single lamp the second tap
    // could fail for want of the item and would not show that the start was refused.
    game.Give({"C1_Lamp", "C1_Lamp"});
    game.Select("C1_Lamp");
    game.Tap("Hall/Safe");
    // 0.8 s lies between the end of the tween at 0.5 s and the finishing step at 1.5 s, so the
    // first run is still under way.
    game.h->StepSeconds(0.8); // the tween is over; the 1 s wait runs, touches may be open again
    game.Tap("Hall/Safe");
    game.h->StepSeconds(2);
    // One lamp spent and one note gained: exactly one run's worth.
    EXPECT_EQ(Sorted(game.BagItems()), (std::vector<std::string>{"C1_Lamp", "C1_Note"}));
    EXPECT_TRUE(game.h->Log().Contains("is completing; the new start is refused"));
    EXPECT_TRUE(TouchGates::CanTouch());
}

// The safe waits for its before chat when its panel goes away: the run is dropped, and the chat's late
// end continues nothing; the next tap starts afresh.
TEST(CompletionSequence, ADisabledOperationDropsItsRunAndStartsAfreshLater) {
    MissionGame game;
    game.Open(1);
    DataMgr::SaveDo("C1_UseKey");
    // Just the end chat is marked as seen. The before chat D1_021 must still play, because it is
    // what holds the run open while the panel is switched off.
    DataMgr::SaveDo("D1_022");
    game.Give({"C1_Lamp", "C1_Lamp"});
    game.Select("C1_Lamp");
    auto* safe = game.Get<OperationItem>("Hall/Safe");
    game.Tap("Hall/Safe");
    ASSERT_TRUE(safe->IsRunning());
    engine::GameObject* hall = game.At("Hall");
    // Hiding the panel disables the safe beneath it. That must end the run and also give back the
    // touches it had blocked, or the player could tap nothing afterwards.
    hall->SetActive(false);
    EXPECT_FALSE(safe->IsRunning());
    EXPECT_TRUE(TouchGates::CanTouch());
    hall->SetActive(true);
    // The panel is active again before the late end arrives, so a run that had merely been paused
    // would go on here and spend a lamp.
    game.FinishChats(); // the dropped run's before chat ends late
    game.h->StepSeconds(2);
    EXPECT_EQ(Saved("C1_Safe"), "<absent>");
    EXPECT_EQ(Sorted(game.BagItems()), (std::vector<std::string>{"C1_Lamp", "C1_Lamp"}));

    // The before chat has played by now, so this tap needs no FinishChats: 0.5 s of tween and 1 s
    // of wait fit into the 2 s stepped.
    game.Tap("Hall/Safe");
    game.h->StepSeconds(2);
    EXPECT_EQ(Saved("C1_Safe"), "1");
    EXPECT_EQ(Sorted(game.BagItems()), (std::vector<std::string>{"C1_Lamp", "C1_Note"}));
}

TEST(TapOperation, AnUpsideDownPanelRefusesAnUprightOperationAfterTheGate) {
    MissionGame game;
    game.Open(1);
    // The right key is given and selected, so the item gate passes and the refusal has to come
    // from the panel's orientation.
    game.Give({"C1_Key"});
    game.Select("C1_Key");
    auto* desk = game.Get<OperationItem>("Hall/Desk");
    desk->m_OpenType = PopBase::OpenType::OpenTypeErected;
    int failCalls = 0;
    desk->m_FailCall.m_CallBackEvent.AddListener([&] { ++failCalls; });
    game.Get<MPanelBase>("Hall")->SetIsHandstand(true);
    // The refused tap shows the tip and calls the desk's own fail call once, but leaves its key
    // unsaved, so the desk can still be completed once the panel is upright.
    game.Tap("Hall/Desk");
    game.h->StepFrames(2);
    EXPECT_EQ(game.TakeTip(), "It won't open from this angle.");
    EXPECT_EQ(failCalls, 1);
    EXPECT_EQ(Saved("C1_UseKey"), "<absent>");

    game.Get<MPanelBase>("Hall")->SetIsHandstand(false);
    game.Tap("Hall/Desk");
    game.h->StepFrames(2);
    EXPECT_EQ(Saved("C1_UseKey"), "1");
    // Still 1: the successful tap does not call the fail call.
    EXPECT_EQ(failCalls, 1);
}

// The desk is done; chapter code calls the entry points that take whether an item is involved.
TEST(EntryPoints, OnlyTheRefusingOneLeavesADoneOperationAlone) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop run the three entry points on the same desk; all three
        // take the same bool.
        void (OperationItem::*entry)(bool);
        int lampsGiven;
        int doneLogs; // "已经完成了:" lines
    };
    // The desk gives a lamp, so the bag shows whether it ran again. OnPointerClickOne logs that
    // the desk is done and stops, OnPointerClick logs it yet still gives the lamp, and
    // OnPointerClickSave gives the lamp without the log line.
    for (const Case& c : {Case{"OnPointerClickOne", &OperationItem::OnPointerClickOne, 0, 1},
                          Case{"OnPointerClick", &OperationItem::OnPointerClick, 1, 1},
                          Case{"OnPointerClickSave", &OperationItem::OnPointerClickSave, 1, 0}}) {
        SCOPED_TRACE(c.name);
        MissionGame game;
        game.Open(1);
        DataMgr::SaveDo("C1_UseKey");
        (game.Get<OperationItem>("Hall/Desk")->*c.entry)(false);
        game.h->StepFrames(3);
        EXPECT_EQ(game.BagItems().size(), static_cast<size_t>(c.lampsGiven));
        EXPECT_EQ(game.h->Log().Count("已经完成了:C1_UseKey"), c.doneLogs);
    }
}

// The vase gives a coin, an item the table lacks, another coin, and takes the note: it fails half-way.
TEST(BagTransfer, AFailureGivesBackTakesBackAndSavesNothing) {
    for (bool saveFirst : {false, true}) {
        SCOPED_TRACE(saveFirst ? "save-first entry" : "tap");
        MissionGame game;
        game.Open(1);
        // Holding "0" beforehand makes restoring differ from deleting: C1_VaseSeen must return to
        // "0", while C1_Vase, not stored before, must become absent again.
        DataMgr::SaveDo("C1_VaseSeen", "0");
        game.Give({"C1_Note", "C1_Lamp"});
        game.Select("C1_Lamp");
        auto* vase = game.Get<OperationItem>("Hall/Vase");
        int completeCalls = 0;
        vase->m_CompleteCall.m_CallBackEvent.AddListener([&] { ++completeCalls; });
        // The save-first entry has both keys at "1" before the transfer runs, so its failure has
        // saved values to undo. A tap saves at its finishing step and has to leave the keys as
        // they were.
        if (saveFirst) {
            vase->OnPointerClickSave(true);
            EXPECT_EQ(Saved("C1_Vase"), "1");
            EXPECT_EQ(Saved("C1_VaseSeen"), "1");
        } else {
            game.Tap("Hall/Vase");
        }
        game.h->StepFrames(3);
        // The bag is back to its starting content: the coin received before the failure is gone
        // again and the note is still there.
        EXPECT_EQ(Sorted(game.BagItems()), (std::vector<std::string>{"C1_Lamp", "C1_Note"}));
        EXPECT_EQ(Saved("C1_Vase"), "<absent>");
        EXPECT_EQ(Saved("C1_VaseSeen"), "0") << "restored to what it held";
        EXPECT_EQ(completeCalls, 0);
        EXPECT_TRUE(TouchGates::CanTouch());
        EXPECT_TRUE(game.h->Log().Contains("没有对应要获得的道具:C1_Nothing"));
        // The two listed messages are the expected ones for a failed transfer; an error line with
        // other text fails the test.
        EXPECT_EQ(game.h->Log()
                      .UnexpectedErrors({"没有对应要获得的道具:", "获得||删除道具失败! 当前操作不保存!"})
                      .size(),
                  0u);
        EXPECT_FALSE(vase->IsRunning());
    }
}

// The box takes a coin only once it is done itself, the lock is solved and the desk is open: its own key
// is done at the finishing step only when an entry point saved it first.
TEST(BagTransfer, AConditionalRemovalWaitsForItsOperationsPuzzlesAndKeys) {
    struct Case {
        const char* name;
        bool saveFirst;
        bool lockSolved;
        bool deskOpen;
        bool coinTaken;
    };
    // With a tap the box's own key is still unsaved when the removal is judged, so the coin stays
    // although the lock and the desk are done. Save-first meets all three conditions, and the last
    // two rows each leave one unmet.
    for (const Case& c :
         {Case{"tap", false, true, true, false}, Case{"save-first", true, true, true, true},
          Case{"lock shut", true, false, true, false}, Case{"desk shut", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        MissionGame game;
        game.Open(1);
        game.Give({"C1_Coin"});
        if (c.lockSolved) {
            DataMgr::SaveDo("C1_Lock");
        }
        if (c.deskOpen) {
            DataMgr::SaveDo("C1_UseKey");
        }
        if (c.saveFirst) {
            game.Get<OperationItem>("Hall/Box")->OnPointerClickSave(false);
        } else {
            game.Tap("Hall/Box");
        }
        game.h->StepFrames(3);
        // The box completes in all four cases. An unmet condition skips just the removal of the
        // coin; it neither fails the transfer nor logs an error.
        EXPECT_EQ(Saved("C1_Box"), "1");
        EXPECT_EQ(game.BagItems().empty(), c.coinTaken);
        EXPECT_TRUE(game.h->Log().UnexpectedErrors().empty());
    }
}

// The crate starts 400 to the left of the spot; the drop zone is the open square of half side 50.
struct DropCase {
    float dx;
    bool completes;
};

TEST(DragOperation, TheDropZoneIsOpenAtItsEdge) {
    // The crate starts at x = -200 and the spot lies at 200. Moves of 350 and 450 end at 150 and
    // 250, exactly 50 away, and do not count; 360 ends at 160, 40 away, and completes with "160"
    // saved.
    for (const DropCase c : {DropCase{350, false}, DropCase{450, false}, DropCase{360, true}}) {
        SCOPED_TRACE(c.dx);
        MissionGame game;
        game.Open(1);
        // The crate lies in the Lab panel, which has to be opened and given its frames before a
        // drag can reach it.
        PanelMgr::Instance()->OpenPanelByNameNoAnim("Lab");
        game.h->StepFrames(2);
        game.h->Drag(game.At("Lab/Crate")->Path(), {c.dx, 0});
        game.h->StepFrames(2);
        EXPECT_EQ(Saved("C1_Crate"), c.completes ? "1" : "<absent>");
        EXPECT_EQ(Saved("C1_CrateX"), c.completes ? "160" : "<absent>");
        EXPECT_EQ(game.h->ReadAnchoredPosition(game.At("Lab/Crate")->Path()).x, -200 + c.dx)
            << "left where dropped";
    }
}

TEST(DragOperation, ADoneCrateNeitherMovesNorCompletesAgainAndComesBackWhereItWasDropped) {
    MissionGame game;
    game.Open(1);
    PanelMgr::Instance()->OpenPanelByNameNoAnim("Lab");
    game.h->StepFrames(2);
    // Drops the crate at x = -200 + 380 = 180, 20 from the spot in each direction, which is inside
    // the zone.
    game.h->Drag(game.At("Lab/Crate")->Path(), {380, 20});
    game.h->StepFrames(2);
    ASSERT_EQ(Saved("C1_Crate"), "1");
    // Were the crate still movable, this drag would take it to -120.
    game.h->Drag(game.At("Lab/Crate")->Path(), {-300, 0});
    EXPECT_EQ(game.h->ReadAnchoredPosition(game.At("Lab/Crate")->Path()).x, 180.f);
    // Leaving and reopening the chapter builds the panel anew, so the position read afterwards
    // must come from the saved values: the dropped 180 and 20, not the start or the centre of the
    // spot.
    game.BackToOffice();
    game.Open(1);
    const engine::Vec2 at = game.h->ReadAnchoredPosition(game.At("Lab/Crate")->Path());
    EXPECT_EQ(at.x, 180.f);
    EXPECT_EQ(at.y, 20.f);
}

TEST(MoreSame, OneTapCompletesAsManyMembersAsThereAreCopies) {
    struct Case {
        int copies;
        std::vector<std::string> done; // the members done afterwards
        bool shelfDone;
    };
    // One coin completes just the first slot and leaves the shelf open; three coins complete the
    // three slots and with them the shelf, from the same single tap.
    for (const Case& c :
         {Case{1, {"C1_Slot1"}, false}, Case{3, {"C1_Slot1", "C1_Slot2", "C1_Slot3"}, true}}) {
        SCOPED_TRACE(c.copies);
        MissionGame game;
        game.Open(1);
        PanelMgr::Instance()->OpenPanelByNameNoAnim("Lab");
        game.h->StepFrames(2);
        // The parentheses choose the constructor that repeats a value: with copies at 3 this gives
        // three "C1_Coin" entries.
        game.Give(std::vector<std::string>(static_cast<size_t>(c.copies), "C1_Coin"));
        game.Select("C1_Coin");
        game.Tap("Lab/Shelf");
        game.h->StepFrames(3);
        std::vector<std::string> done;
        // The keys are read in slot order, so the list also shows that members are filled from the
        // first onwards.
        for (const char* key : {"C1_Slot1", "C1_Slot2", "C1_Slot3"}) {
            if (DataMgr::IsDo(key)) {
                done.push_back(key);
            }
        }
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(DataMgr::IsDo("C1_Shelf"), c.shelfDone);
        EXPECT_TRUE(game.BagItems().empty()) << "each member took one copy";
        EXPECT_TRUE(game.h->Log().UnexpectedErrors().empty());
    }
}

TEST(MoreSame, WithNoItemTheLastUnmetMemberSaysWhatItNeeds) {
    MissionGame game;
    game.Open(1);
    PanelMgr::Instance()->OpenPanelByNameNoAnim("Lab");
    game.h->StepFrames(2);
    // Nothing is in the bag or selected, so no member can complete. The shelf shows a single tip,
    // for the coin.
    game.Tap("Lab/Shelf");
    EXPECT_EQ(game.TakeTip(), "Something like a coin goes here.");
    EXPECT_FALSE(DataMgr::IsDo("C1_Shelf"));
}

TEST(MeltConditions, CompletesAtTheNextLoadOnceItsKeysWereDoneElsewhere) {
    MissionGame game;
    // The chapter's data is fetched before the key is saved, since no chapter has been opened yet.
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("C1_UseKey");
    game.Open(1);
    EXPECT_FALSE(DataMgr::IsDo("C1_Gauge")) << "one key is still missing";
    EXPECT_FALSE(game.At("Lab/Gauge/Needle")->ActiveSelf());
    game.BackToOffice();
    // The crate's key is written directly while the chapter is closed, so no operation is running
    // that could complete the gauge. It has to find both keys done when the chapter loads again.
    DataMgr::SaveDo("C1_Crate");
    game.Open(1);
    EXPECT_EQ(Saved("C1_Gauge"), "1");
    EXPECT_TRUE(game.At("Lab/Gauge/Needle")->ActiveSelf()) << "the finished look at load";
}

TEST(OperationDoTaps, ShowTheFirstUnmetConditionThenTheCallback) {
    MissionGame game;
    game.Open(1);
    PanelMgr::Instance()->OpenPanelByNameNoAnim("Lab");
    game.h->StepFrames(2);
    // The sign checks its conditions in order: the desk's key comes first and answers with a
    // dialogue, the crate's key comes second and answers with a tip.
    game.Tap("Lab/Sign");
    EXPECT_EQ(game.ChatIds(), std::vector<std::string>{"D1_023"});
    game.FinishChats();
    game.Tap("Lab/Sign");
    EXPECT_EQ(game.ChatIds().size(), 1u) << "a seen dialogue starts nothing";
    EXPECT_EQ(game.TakeTip(), "");
    DataMgr::SaveDo("C1_UseKey");
    game.Tap("Lab/Sign");
    EXPECT_EQ(game.TakeTip(), "The crate isn't in place yet.");
    DataMgr::SaveDo("C1_Crate");
    // Tapped twice because the callback does not use the sign up: the second tap must give the
    // same text again.
    for (int tap = 0; tap < 2; ++tap) {
        game.Tap("Lab/Sign");
        EXPECT_EQ(game.TakeTip(), "The sign says: exit to the north.");
    }
}

} // namespace
