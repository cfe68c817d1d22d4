// The dialogue window on the real boot: answer gates and buying, the skip button, typing, takeovers and
// the end records callers dispatch on.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "support/DialogueBoot.h"
#include "ui/TouchGates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dialoguetest::DialogueBoot;
using dialoguetest::kChat;
using dialoguetest::kRegion;

// The skip button hangs directly under the region and not under the chat window's path, so a test
// must check separately that it disappears with the dialogue.
const std::string kBreak = kRegion + "BreakButton";

constexpr std::string_view kLines = R"({"chatTexts": [
  {"ID": "L_1", "RoleID": "Role01", "En": "First."},
  {"ID": "L_2", "RoleID": "Role00", "En": "Second."},
  {"ID": "L_3", "RoleID": "Role01", "En": "Third."}
]})";

// One line, then an open answer and one behind "S_key:20".
constexpr std::string_view kGated = R"({"chatData": [
  {"ID": "GATED", "ChatIDS": ["L_1"], "OverChoose": ["Open:0", "Locked:0"], "UnlockCondition": ["", "S_key:20"]}
]})";

// Starts a paragraph (saving on unless told) and taps to its answers.
void ToAnswers(DialogueBoot& b, const std::string& id, Window_Chat::RecordCallBack callback = nullptr,
               bool save = true) {
    // An ASSERT in this helper returns from the helper alone. The calling test runs on, so its own
    // checks may fail as well after this one.
    ASSERT_NE(Window_Chat::StartChat(id, std::move(callback), save, false), nullptr);
    b.h->StepFrames(2);
    b.TapChatTo(2); // the line typed out, then the answers
    // Answer1 is the second of the two slots, so seeing it active means the locked answer is on
    // screen too and the gate's timing can be checked from here.
    ASSERT_TRUE(b.h->ReadActive(kChat + "Answers/Answer1"));
}

// One row of the gate table: the state before the dialogue, whether the player taps Buy, and what
// must hold once the blink is over.
struct GateCase {
    const char* name;
    bool keyDone;
    int gold;
    bool buy;
    bool opens;   // slot 1 can be chosen after 1.5 s
    int goldLeft; // after 1.5 s
};

// The parameterised cases run under the name Gates/ChatGate, while the plain tests further down
// keep the name ChatGate. A test filter has to cover both.
class ChatGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(ChatGate, KeyAndGoldDecideWhetherTheAnswerOpens) {
    const GateCase& c = GetParam();
    DialogueBoot b;
    DialogueBoot::FinishTutorial();
    ASSERT_TRUE(b.UseTables(kGated, kLines));
    if (c.keyDone) {
        // The condition "S_key:20" names the record "key" between the prefix and the colon. Saving
        // it meets the condition, and the number after the colon is the price for a player who
        // lacks it.
        DataMgr::SaveDo("key");
    }
    GameDataManager::SetGold(c.gold);
    int reports = 0;
    // Counts the end reports by reference. The count has to stay valid until the last tap, so it
    // lives in the test body beside the boot.
    ToAnswers(b, "GATED", [&](const ChatEndItem&) { ++reports; });
    Window_Chat* chat = Window_Chat::GetWindow();
    EXPECT_TRUE(chat->CanChoose(0));
    // Holds even with the key record saved: meeting the condition starts a blink first, and the
    // slot can be chosen when that has run out.
    EXPECT_FALSE(chat->CanChoose(1)) << "a gated answer is never open at once";
    // The Buy button is the mark of a missing key. With the key saved it stays hidden and there is
    // nothing to pay.
    EXPECT_EQ(b.h->ReadActive(kChat + "Answers/Answer1/Buy"), !c.keyDone);
    if (!c.keyDone) {
        EXPECT_EQ(b.h->ReadText(kChat + "Answers/Answer1/Buy/Text"), "20");
    }
    if (c.buy) {
        b.h->Tap(kChat + "Answers/Answer1/Buy");
    }
    // Half way through the 1.5 s blink. A bought answer must still leave the gold untouched here,
    // so the price is taken at the opening and not at the tap.
    b.h->StepSeconds(0.75);
    EXPECT_EQ(GameDataManager::Gold(), c.gold) << "nothing is paid before the answer opens";
    // Brings the total to 1.65 s, just past the 1.5 s after which the slot's final state counts.
    b.h->StepSeconds(0.9);
    EXPECT_EQ(chat->CanChoose(1), c.opens);
    EXPECT_EQ(GameDataManager::Gold(), c.goldLeft);
    // Touch is blocked while the blink runs, so it has to be free again in each case, including
    // the one where nothing was bought.
    EXPECT_TRUE(TouchGates::CanTouch());
    if (c.opens) {
        b.h->Tap(kChat + "Answers/Answer1");
        // ToAnswers started the dialogue with saving on, so choosing an answer writes the
        // paragraph's record and reports its end exactly once.
        EXPECT_TRUE(DataMgr::IsDo("GATED"));
        EXPECT_EQ(reports, 1);
    }
}

// With the key, 19 gold is one less than the price and still enough, as nothing is charged.
// Without it, 20 gold stays 20 until Buy is tapped, and then 20 - 20 leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Gates, ChatGate,
    ::testing::Values(GateCase{"KeyDoneBlinksOpenForFree", true, 19, false, true, 19},
                      GateCase{"KeyDoneAndGoldStillFree", true, 20, false, true, 20},
                      GateCase{"ClosedWithoutBuyingStaysLocked", false, 20, false, false, 20},
                      GateCase{"BoughtWithJustEnoughGold", false, 20, true, true, 0}),
    [](const ::testing::TestParamInfo<GateCase>& p) { return std::string(p.param.name); });

TEST(ChatGate, GoldShortDropsTheDialogueWhichReplaysFromItsStart) {
    DialogueBoot b;
    DialogueBoot::FinishTutorial();
    ASSERT_TRUE(b.UseTables(kGated, kLines));
    // One short of the price of 20, the closest amount that must be refused.
    GameDataManager::SetGold(19);
    int reports = 0;
    int plainRuns = 0;
    // Started with a plain callback: dropped at the gold-short close, it never runs for a later dialogue.
    ASSERT_NE(Window_Chat::StartChat1("GATED", [&] { ++plainRuns; }, true, false), nullptr);
    b.h->StepFrames(2);
    b.TapChatTo(2);
    b.h->Tap(kChat + "Answers/Answer1/Buy");
    EXPECT_TRUE(b.fake->rec.Has("confirm.ShowGoldNotEnough()"));
    Window_Chat* chat = Window_Chat::GetWindow();
    // Gold running short ends the whole dialogue, not just the purchase: the window closes, the
    // run stops and the gold is left as it was.
    EXPECT_FALSE(chat->IsOpen);
    EXPECT_FALSE(chat->IsRunning());
    // The paragraph was played up to its answers with saving on. The collected ids must be dropped
    // at this close, or a later save would mark GATED as seen and it could not be replayed.
    EXPECT_TRUE(chat->CollectedIds().empty());
    EXPECT_FALSE(DataMgr::IsDo("GATED"));
    EXPECT_EQ(GameDataManager::Gold(), 19);
    EXPECT_TRUE(TouchGates::CanTouch());

    // Next time it plays from its first line, and only the new caller hears of its end.
    ToAnswers(b, "GATED", [&](const ChatEndItem& item) { reports += item.IsLast ? 1 : 0; });
    b.h->Tap(kChat + "Answers/Answer0");
    EXPECT_EQ(reports, 1);
    // The first caller's callback was held by the same window. If it survived the close, the end
    // of this second dialogue would run it.
    EXPECT_EQ(plainRuns, 0);
    EXPECT_TRUE(DataMgr::IsDo("GATED"));
}

TEST(ChatGate, ClosingDuringTheBlinkCancelsItCostsNothingAndFreesTouch) {
    DialogueBoot b;
    DialogueBoot::FinishTutorial();
    ASSERT_TRUE(b.UseTables(kGated, kLines));
    GameDataManager::SetGold(20);
    // Saving is off so that the same paragraph can be started twice in this test without leaving a
    // record.
    ToAnswers(b, "GATED", nullptr, false);
    b.h->Tap(kChat + "Answers/Answer1/Buy");
    // 0.6 s lies inside the 1.5 s blink, which the blocked touch on the next line confirms before
    // the close is tried.
    b.h->StepSeconds(0.6);
    EXPECT_FALSE(TouchGates::CanTouch());
    GameServices::Get().chat->ChatClose();
    // Checked with no frame step in between: closing has to release touch at once, as the
    // cancelled blink will no longer do it.
    EXPECT_TRUE(TouchGates::CanTouch());
    // The next dialogue shows the same answers: the old blink must not open the locked one.
    ToAnswers(b, "GATED", nullptr, false);
    // Longer than a full blink, so a timer left over from the first dialogue would have opened the
    // slot and taken the 20 gold by now.
    b.h->StepSeconds(2);
    EXPECT_FALSE(Window_Chat::GetWindow()->CanChoose(1));
    EXPECT_EQ(GameDataManager::Gold(), 20);
}

// The two guide flags say which tutorial stages are finished. plainStart picks StartChat1, whose
// callback takes no record, over StartChat, as both ways in must follow the same rule.
struct SkipCase {
    bool guide;
    bool guide2;
    int lines;
    bool plainStart;
    bool shown;
};

class ChatSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(ChatSkip, ShownOnlyForTwoLinesOrMoreAfterBothTutorialStages) {
    const SkipCase& c = GetParam();
    DialogueBoot b;
    ASSERT_TRUE(b.UseTables(R"({"chatData": [
      {"ID": "ONE", "ChatIDS": ["L_1"]}, {"ID": "TWO", "ChatIDS": ["L_1", "L_2"]},
      {"ID": "THREE", "ChatIDS": ["L_1", "L_2", "L_3"]}]})",
                            kLines));
    if (c.guide) {
        // The stages are saved one by one here instead of through FinishTutorial, so that either
        // can be left out.
        DataMgr::SaveDoGame(std::string(GameDataManager::NoviceGuide));
    }
    if (c.guide2) {
        DataMgr::SaveDoGame(std::string(GameDataManager::NoviceGuide2));
    }
    const std::string id = c.lines == 1 ? "ONE" : c.lines == 2 ? "TWO" : "THREE";
    // The service calls answer with a bool, unlike the window's own static calls, which return the
    // window. Saving is off in both.
    bool started = c.plainStart ? GameServices::Get().chat->StartChat1(id, nullptr, false, false)
                                : GameServices::Get().chat->StartChat(id, nullptr, false, false);
    ASSERT_TRUE(started);
    b.h->StepFrames(2);
    EXPECT_EQ(b.h->ReadActive(kBreak), c.shown);
    if (c.shown) {
        // The button is tapped in the shown cases alone; in the hidden ones there is nothing to
        // press and the check above ends the case.
        b.h->Tap(kBreak);
        EXPECT_FALSE(Window_Chat::GetWindow()->IsOpen) << "the skip ends the dialogue";
        EXPECT_FALSE(b.h->ReadActive(kBreak)) << "and goes with it";
        EXPECT_TRUE(TouchGates::CanTouch());
    }
}

// With both stages done, 2 and 3 lines show the button and 1 line does not, by either start. With
// one or both stages missing it stays hidden, even for 3 lines.
INSTANTIATE_TEST_SUITE_P(Rule, ChatSkip,
                         ::testing::Values(SkipCase{true, true, 2, false, true}, SkipCase{true, true, 3, true, true},
                                           SkipCase{true, true, 1, false, false}, SkipCase{true, true, 1, true, false},
                                           SkipCase{true, false, 2, false, false},
                                           SkipCase{false, true, 3, true, false},
                                           SkipCase{false, false, 2, true, false}));

TEST(ChatTyping, CountsAndCutsCodePointsAndKeepsTagsWhole) {
    // 30 CJK characters (3 bytes each) and a colour tag: the typing takes 0.05 s per code point.
    std::string line = "<color=#A9392C>";
    // The character takes 3 bytes in UTF-8, so a cut made by bytes instead of code points would
    // leave a broken character at the end.
    for (int i = 0; i < 30; ++i) {
        line += "脚";
    }
    line += "</color>";
    DialogueBoot b;
    ASSERT_TRUE(b.UseTables(R"({"chatData": [{"ID": "CJK", "ChatIDS": ["CJK_1", "L_1"]}]})",
                            std::string(R"({"chatTexts": [{"ID": "CJK_1", "RoleID": "Role01", "En": ")") + line +
                                R"("}, {"ID": "L_1", "RoleID": "Role01", "En": "Next."}]})"));
    ASSERT_TRUE(GameServices::Get().chat->StartChat("CJK", nullptr, false, false));
    b.h->StepFrames(1);
    const std::string content = kChat + "ContentBg/Content";
    // 30 characters, 15 for the opening tag and 8 for the closing one make 53. At 0.05 s each the
    // line takes 2.65 s, because the tags count towards the time although they are not seen.
    const int codePoints = 30 + 15 + 8;
    // Half of 2.65 s, about 1.33 s, stops the typing well away from both ends of the line.
    b.h->StepSeconds(0.05 * codePoints / 2);
    const std::string half = b.h->ReadText(content);
    EXPECT_TRUE(Window_Chat::GetWindow()->IsTyping());
    // rfind with position 0 tests just the start of the string, so this means "begins with the
    // opening tag".
    EXPECT_EQ(half.rfind("<color=#A9392C>", 0), 0u) << half;
    EXPECT_NE(half.find("</color>"), std::string::npos) << "tags appear whole: " << half;
    // Takes off the 15 and 8 bytes of the tags. They are plain ASCII, so bytes and code points are
    // the same there and what is left is the typed characters.
    const std::string inner = half.substr(15, half.size() - 15 - 8);
    EXPECT_EQ(inner.size() % 3, 0u) << "cut inside a character: " << inner;
    EXPECT_GT(inner.size(), 0u);
    // 30 characters of 3 bytes make 90, so the part shown must be more than nothing and less than
    // the full line.
    EXPECT_LT(inner.size(), 90u);
    // The second half plus 0.1 s, which keeps the end of the typing clear of rounding in the frame
    // steps.
    b.h->StepSeconds(0.05 * codePoints / 2 + 0.1);
    EXPECT_EQ(b.h->ReadText(content), line);
    EXPECT_FALSE(Window_Chat::GetWindow()->IsTyping());
}

TEST(ChatTyping, ATapWhileTypingShowsTheWholeLineAndTheNextTapGoesOn) {
    DialogueBoot b;
    ASSERT_TRUE(b.UseTables(R"({"chatData": [{"ID": "TWO", "ChatIDS": ["L_1", "MISSING", "L_2"]}]})", kLines));
    ASSERT_TRUE(GameServices::Get().chat->StartChat("TWO", nullptr, false, false));
    b.h->StepFrames(2);
    // Two frames have typed just the beginning of the line, so this tap completes it. Moving on
    // takes another tap.
    b.TapChat();
    EXPECT_EQ(b.h->ReadText(kChat + "ContentBg/Content"), "First.");
    b.TapChat(); // a line without a record: logged, nothing shown
    EXPECT_TRUE(b.h->Log().Contains("=====没有对话分类ID=====:MISSING"));
    // The first of these two taps leaves the missing line and starts "Second.", the next completes
    // it. A missing record therefore costs one tap but does not stop the dialogue.
    b.TapChat();
    b.TapChat();
    EXPECT_EQ(b.h->ReadText(kChat + "ContentBg/Content"), "Second.");
    // The last line is shown in full but has not been tapped away, so the dialogue still counts as
    // running.
    EXPECT_TRUE(Window_Chat::GetWindow()->IsRunning());
}

TEST(ChatRecords, EndRecordsNameTheRequestedOrTheLastShownParagraph) {
    DialogueBoot b;
    ASSERT_TRUE(b.UseTables(R"({"chatData": [
      {"ID": "EMPTY", "ChatIDS": []},
      {"ID": "FIRST", "ChatIDS": ["L_1"], "BreakID": "SEEN"},
      {"ID": "SEEN", "ChatIDS": ["L_2"]}]})",
                            kLines));
    std::vector<ChatEndItem> records;
    auto keep = [&](const ChatEndItem& item) { records.push_back(item); };
    // A start that fails still reports to its callback, and before the call returns. Callers that
    // wait for the end are therefore not left hanging by an empty or unknown paragraph.
    EXPECT_FALSE(GameServices::Get().chat->StartChat("EMPTY", keep, false, false));
    EXPECT_FALSE(GameServices::Get().chat->StartChat("NOWHERE", keep, false, false));
    ASSERT_EQ(records.size(), 2u);
    // Nothing was shown in either case, so the record carries the id that was asked for.
    EXPECT_EQ(records[0].ChatId, "EMPTY");
    EXPECT_EQ(records[1].ChatId, "NOWHERE");
    EXPECT_TRUE(b.h->Log().Contains("=====没有对话ID=====:NOWHERE"));

    // The follow-on was seen before: the saving start refuses it, and the end names the last paragraph.
    DataMgr::SaveDo("SEEN");
    records.clear();
    ASSERT_TRUE(GameServices::Get().chat->StartChat("FIRST", keep, true, false));
    b.h->StepFrames(2);
    b.TapChatTo(3);
    // One record, not two: the refused follow-on must neither add a report of its own nor put SEEN
    // in place of FIRST as the name.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].IsLast);
    EXPECT_EQ(records[0].ChatId, "FIRST");
    EXPECT_FALSE(Window_Chat::GetWindow()->IsOpen);
}

TEST(ChatTakeover, TheOldDialoguesIdsAreSavedUnderItsOwnFlag) {
    // The new dialogue gets the opposite flag in each pass, so using the wrong dialogue's flag for
    // a save fails whichever way round it happens.
    for (bool oldSaves : {true, false}) {
        SCOPED_TRACE(oldSaves);
        // Booted anew in each pass, which the second pass relies on: it expects OLD to be unsaved
        // although the first pass saved it.
        DialogueBoot b;
        ASSERT_TRUE(b.UseTables(R"({"chatData": [
          {"ID": "OLD", "ChatIDS": ["L_1"], "BreakID": "OLD_2"}, {"ID": "OLD_2", "ChatIDS": ["L_2"]},
          {"ID": "NEW", "ChatIDS": ["L_3"]}]})",
                                kLines));
        ASSERT_TRUE(GameServices::Get().chat->StartChat("OLD", nullptr, oldSaves, false));
        b.h->StepFrames(2);
        b.TapChatTo(2); // OLD is played out; OLD_2 runs
        // Started while OLD_2 is still open, without closing it first. The takeover itself has to
        // settle what becomes of the ids collected so far.
        ASSERT_TRUE(GameServices::Get().chat->StartChat("NEW", nullptr, !oldSaves, false));
        // Checked straight after the takeover, before NEW has played, so that a save made at the
        // end of NEW cannot be mistaken for this one.
        EXPECT_EQ(DataMgr::IsDo("OLD"), oldSaves);
        b.h->StepFrames(2);
        b.TapChatTo(2);
        EXPECT_EQ(DataMgr::IsDo("NEW"), !oldSaves);
    }
}

// In the item list G_ gives an item and S_ takes one away, with semicolons between the entries.
// The middle entry names an item that does not exist and must be passed over without stopping the
// one after it.
TEST(ChatItems, ListsUseTheBagWindowWhenItExistsElseTheBagSave) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window);
        DialogueBoot b;
        ASSERT_TRUE(b.UseTables(R"({"chatData": [
          {"ID": "GIVE", "ChatIDS": ["L_1"], "EndGetSetBagItem": "G_C0手术室_钥匙;G_NoSuchItem;S_C0手术室_纸片1"}]})",
                                kLines));
        b.fake->rec.bagExists = window;
        GameDataManager::ClearBagData();
        // The paper has to be in the bag beforehand, or taking it away would leave no trace in the
        // final list.
        GameDataManager::SaveGetBagData("C0手术室_纸片1");
        // Setting up the bag may have been recorded too. Clearing here makes the checks below
        // count the dialogue's calls alone.
        b.fake->rec.calls.clear();
        ASSERT_TRUE(GameServices::Get().chat->StartChat("GIVE", nullptr, false, false));
        b.h->StepFrames(2);
        b.TapChatTo(2);
        EXPECT_EQ(b.fake->rec.Has("bag.GetItem(C0手术室_钥匙)"), window);
        EXPECT_EQ(b.fake->rec.Has("bag.DeleteItem(C0手术室_纸片1)"), window);
        EXPECT_FALSE(b.fake->rec.Has("bag.GetItem(NoSuchItem)"));
        // The saved bag has to end up the same in both passes: the key added and the paper gone,
        // whether or not the window was there to be told.
        EXPECT_EQ(GameDataManager::BagData()->GetBagItems(), std::vector<std::string>({"C0手术室_钥匙"}));
    }
}

} // namespace
