// The negotiation window on the real boot: gates over clues and attributes, buying, the score rule and
// what a close leaves behind.
#include "story/ClueManager.h"
#include "support/DialogueBoot.h"
#include "ui/TouchGates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using dialoguetest::DialogueBoot;
using dialoguetest::kNegotiate;

// Plays short negotiations written as JSON on the booted game and checks what they change.
// UseTables must load the paragraphs and lines before StartChat names a paragraph; taps then carry
// the window through the lines to its answers. A paragraph lists its lines in ChatIDS and its
// answers in OverChoose, each with the paragraph that follows, where 0 ends the talk. Results are
// read from the window, the gold, the saved marks and the touch gates, which have to be free again
// afterwards.
constexpr std::string_view kLines = R"({"chatTexts": [
  {"ID": "P_1", "RoleID": "Role01", "En": "Go on."},
  {"ID": "P_2", "RoleID": "Role01", "En": "Hm."},
  {"ID": "D_1", "RoleID": "Role00", "En": "Listen."}
]})";

// Taps through the lines of a started negotiation until its answers take taps.
void ToAnswers(DialogueBoot& b) {
    b.h->StepFrames(2);
    // Four rounds at most, so a negotiation that never reaches its answers fails at the assertion
    // below instead of looping for good.
    for (int i = 0; i < 4 && !Window_Negotiate::GetWindow()->IsAnswering(); ++i) {
        b.h->StepSeconds(0.6);
        b.TapNegotiation();
    }
    // The answers appear before they can be used, so this waits until they take taps.
    b.h->StepSeconds(1.1);
    ASSERT_TRUE(Window_Negotiate::GetWindow()->IsAnswering());
}

std::string Paragraph(const std::string& gate) {
    // One paragraph with a single answer, Ask, which ends the talk. The gate is a kind and a
    // value, then the price after the colon: T_12:12 asks for Communication of 12 or 12 gold.
    return R"({"chatData": [{"ID": "GATE", "ChatIDS": ["P_1"], "OverChoose": ["Ask:0"], "UnlockCondition": [")" +
           gate + R"("], "SuccessRate": [10]}]})";
}

struct GateCase {
    const char* name;
    const char* gate;
    // Runs after the tables and the clue are in place and before the negotiation starts, so the
    // gate sees its result.
    std::function<void()> setUp;
    bool passes;
    const char* question; // the row's title while it is locked
};

class NegotiationGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(NegotiationGate, OpensOnceAndIsSavedOrStaysLockedWithItsPrice) {
    const GateCase& c = GetParam();
    DialogueBoot b;
    // Buying is refused until the second tutorial stage is done, and the locked cases below buy.
    DialogueBoot::FinishTutorial();
    ASSERT_TRUE(b.UseTables(Paragraph(c.gate), kLines));
    ClueManager* clues = ClueManager::Instance();
    ASSERT_NE(clues, nullptr);
    ClueInfo clue;
    // The gate S_7 finds the clue by this ID, Name leads to its wording in the word table, and
    // CompleteName is the mark that says it was found.
    clue.ID = 7;
    clue.Name = "Clue7";
    clue.CompleteName = "FoundClue7";
    clues->m_ClueData.clueData = {clue};
    clues->m_ClueData.Init();
    ClueWordInfo word;
    word.ID = "Clue7";
    word.En = "the torn letter";
    clues->m_ClueWordData.clueWord = {word};
    c.setUp();
    GameDataManager::SetGold(50);
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat("GATE", nullptr, false));
    b.h->StepFrames(2);
    // ToAnswers is not used here because its extra wait could run past the unlock animation, and
    // the next checks need the row as it looks before that.
    for (int i = 0; i < 3; ++i) {
        b.h->StepSeconds(0.6);
        b.TapNegotiation();
    }
    Window_Negotiate* window = Window_Negotiate::GetWindow();
    ASSERT_TRUE(window->IsAnswering());
    const std::string row = kNegotiate + "Answers/Answer0/";
    // Even a gate that is met shows its condition and price at first; the answer's own title
    // replaces them once it has opened.
    EXPECT_EQ(window->RowTitle(0), c.question);
    EXPECT_EQ(b.h->ReadText(row + "Price/Gold"), "x12");
    EXPECT_FLOAT_EQ(b.h->ReadAlpha(row + "Price"), 1.0f);
    EXPECT_EQ(b.h->ReadRaycastTarget(row + "Price/Buy"), !c.passes) << "an opening answer cannot be bought";
    b.h->StepSeconds(1.5); // the unlock animation ends
    EXPECT_EQ(window->CanChoose(0), c.passes);
    // The mark is the answer's name plus _Unlock. Saving it is what keeps the answer open later.
    EXPECT_EQ(DataMgr::IsDo("Ask_Unlock"), c.passes);
    EXPECT_EQ(b.h->ReadActive(row + "Lock"), !c.passes);
    EXPECT_EQ(window->RowTitle(0), c.passes ? "Ask" : c.question);
    EXPECT_TRUE(TouchGates::CanUITouch());
    if (!c.passes) {
        // Bought: paid when it opens, then open for good.
        b.h->Tap(row + "Price/Buy");
        // The tap alone takes nothing. The 12 gold go when the answer opens, leaving 38 of 50.
        EXPECT_EQ(GameDataManager::Gold(), 50);
        b.h->StepSeconds(1.2);
        EXPECT_EQ(GameDataManager::Gold(), 38);
        EXPECT_TRUE(window->CanChoose(0));
        EXPECT_TRUE(DataMgr::IsDo("Ask_Unlock"));
    }
}

// An attribute equal to the required value passes and one below it fails, so 12 opens and 11 does
// not. The last function gives each case its readable test name.
INSTANTIATE_TEST_SUITE_P(
    Gates, NegotiationGate,
    ::testing::Values(
        GateCase{"CommunicationAtTheValue", "T_12:12", [] { GameDataManager::SetCommunication(12); }, true,
                 "Needs Communication of 12"},
        GateCase{"CommunicationBelow", "T_12:12", [] { GameDataManager::SetCommunication(11); }, false,
                 "Needs Communication of 12"},
        GateCase{"ObservationAtTheValue", "L_12:12", [] { GameDataManager::SetObserve(12); }, true,
                 "Needs Observation of 12"},
        GateCase{"MemoryBelow", "M_12:12", [] { GameDataManager::SetMemory(11); }, false, "Needs Memory of 12"},
        GateCase{"ReasoningAtTheValue", "R_12:12", [] { GameDataManager::SetInference(12); }, true,
                 "Needs Reasoning of 12"},
        GateCase{"ClueFound", "S_7:12", [] { DataMgr::SaveDo("FoundClue7"); }, true, "Needs the clue: the torn letter"},
        GateCase{"ClueNotFound", "S_7:12", [] {}, false, "Needs the clue: the torn letter"}),
    [](const ::testing::TestParamInfo<GateCase>& p) { return std::string(p.param.name); });

TEST(NegotiationBuying, RefusedBeforeTheSecondTutorialStageAndWhenGoldIsShort) {
    DialogueBoot b;
    // Saves the first stage alone, so the purchase is refused for the tutorial and not for the 50
    // gold.
    DataMgr::SaveDoGame(std::string(GameDataManager::NoviceGuide));
    ASSERT_TRUE(b.UseTables(Paragraph("T_12:12"), kLines));
    GameDataManager::SetCommunication(0);
    GameDataManager::SetGold(50);
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat("GATE", nullptr, false));
    ToAnswers(b);
    Window_Negotiate* window = Window_Negotiate::GetWindow();
    window->BuyUnlockBtn(0);
    // Longer than a purchase needs to open an answer, so a locked row here means refused and not
    // merely still opening.
    b.h->StepSeconds(1.5);
    EXPECT_FALSE(window->CanChoose(0)) << "no buying before the second tutorial stage";
    EXPECT_EQ(GameDataManager::Gold(), 50);

    DataMgr::SaveDoGame(std::string(GameDataManager::NoviceGuide2));
    // One short of the price of 12.
    GameDataManager::SetGold(11);
    window->BuyUnlockBtn(0);
    EXPECT_TRUE(b.fake->rec.Has("confirm.ShowGoldNotEnough()"));
    EXPECT_TRUE(window->IsRunning()) << "the negotiation goes on";
    EXPECT_FALSE(window->CanChoose(0));
    // Tapping the question only explains the condition, and does so while the answer is still
    // locked.
    b.h->Tap(kNegotiate + "Answers/Answer0/Price/Question");
    EXPECT_TRUE(b.fake->rec.Has("confirm.ShowUnlockCondition(Needs Communication of 12)"));
}

TEST(NegotiationBuying, APriceThatIsNotANumberBuysNothing) {
    DialogueBoot b;
    DialogueBoot::FinishTutorial();
    ASSERT_TRUE(b.UseTables(Paragraph("T_12:twelve"), kLines));
    // More than enough gold, so what stops the purchase is the price text and nothing else.
    GameDataManager::SetGold(50);
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat("GATE", nullptr, false));
    ToAnswers(b);
    Window_Negotiate::GetWindow()->BuyUnlockBtn(0);
    b.h->StepSeconds(1.5);
    EXPECT_TRUE(b.h->Log().Contains("answer price is not a number"));
    EXPECT_FALSE(Window_Negotiate::GetWindow()->CanChoose(0));
    EXPECT_EQ(GameDataManager::Gold(), 50);
}

TEST(NegotiationScore, NoFloorNoShowForZeroAndAnEndingChoiceIsNeverApplied) {
    DialogueBoot b;
    // A negotiation starts at 30. Fall takes 50 and gives -20, Same adds 0, and End would add 40
    // but closes first. S_4 serves as the next negotiation.
    ASSERT_TRUE(b.UseTables(R"({"chatData": [
      {"ID": "S_1", "ChatIDS": ["P_1"], "OverChoose": ["Fall:S_2"], "SuccessRate": [-50]},
      {"ID": "S_2", "ChatIDS": ["P_2"], "OverChoose": ["Same:S_3"], "SuccessRate": [0]},
      {"ID": "S_3", "ChatIDS": ["P_1"], "OverChoose": ["End:0"], "SuccessRate": [40]},
      {"ID": "S_4", "ChatIDS": ["P_2"]}]})",
                            kLines));
    Window_Negotiate* window = nullptr;
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat("S_1", nullptr, false));
    window = Window_Negotiate::GetWindow();
    ToAnswers(b);
    b.h->Tap(kNegotiate + "Answers/Answer0");
    b.h->StepFrames(2);
    // 30 - 50 stays at -20; the score is not held at zero.
    EXPECT_EQ(window->GetSuccessRate(), -20);
    // The display is handed the new total, not the change of -50.
    EXPECT_EQ(Window_Consciousness::GetWindow()->Queue().back(), -20);
    ToAnswers(b);
    b.h->Tap(kNegotiate + "Answers/Answer0");
    b.h->StepFrames(2);
    EXPECT_EQ(window->GetSuccessRate(), -20);
    EXPECT_EQ(Window_Consciousness::GetWindow()->Queue().size(), 1u) << "a rate of 0 shows nothing";
    ToAnswers(b);
    b.h->Tap(kNegotiate + "Answers/Answer0"); // "End": closes before a reply could apply +40
    EXPECT_FALSE(window->IsRunning());
    // The score is saved as it stood before the ending choice, -20 and not 20.
    EXPECT_EQ(DataMgr::GetInt("NegotiateScore1", 0), -20);
    EXPECT_EQ(window->PendingChoice(), -1) << "the ending choice does not wait for the next negotiation";

    ASSERT_TRUE(GameServices::Get().negotiation->StartChat("S_4", nullptr, false));
    b.h->StepSeconds(1);
    // Back at the starting value. Had the earlier +40 been carried over, this would read 70.
    EXPECT_EQ(window->GetSuccessRate(), 30);
    EXPECT_TRUE(TouchGates::CanUITouch());
}

TEST(NegotiationLines, TheLastLineHandsOverToTheBreakParagraphWhoseAnswersThenCome) {
    DialogueBoot b;
    // B_1 has no answers, so after its second line BreakID leads on to B_2.
    ASSERT_TRUE(b.UseTables(R"({"chatData": [
      {"ID": "B_1", "ChatIDS": ["P_1", "D_1"], "BreakID": "B_2"},
      {"ID": "B_2", "ChatIDS": ["P_2"], "OverChoose": ["Ok:0"]}]})",
                            kLines));
    std::vector<std::string> ends;
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat(
        "B_1", [&](const ChatEndItem& end) { ends.push_back(end.ChatId); }, false));
    Window_Negotiate* window = Window_Negotiate::GetWindow();
    ToAnswers(b);
    EXPECT_EQ(window->ParagraphId(), "B_2");
    // A paragraph is collected once it has been left, so B_2 is not in the list yet.
    EXPECT_EQ(window->CollectedIds(), std::vector<std::string>{"B_1"});
    EXPECT_TRUE(ends.empty()) << "a hand-over is no end";
    b.h->Tap(kNegotiate + "Answers/Answer0");
    EXPECT_FALSE(window->IsRunning());
    // The end is reported once, with the paragraph it ended in and not the one it began with.
    EXPECT_EQ(ends, std::vector<std::string>{"B_2"});
    EXPECT_TRUE(TouchGates::CanUITouch());
}

TEST(NegotiationPoses, AMissingPortraitSkipsItsPoseAndTheAnswersStillCome) {
    DialogueBoot b;
    // Role99 stands for a speaker without a portrait, so the line has to play with nobody to pose.
    ASSERT_TRUE(b.UseTables(R"({"chatData": [{"ID": "LONE", "ChatIDS": ["X_1"], "OverChoose": ["Ok:0"]}]})",
                            R"({"chatTexts": [{"ID": "X_1", "RoleID": "Role99", "En": "Who am I?"}]})"));
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat("LONE", nullptr, false));
    ToAnswers(b);
    Window_Negotiate* window = Window_Negotiate::GetWindow();
    EXPECT_EQ(window->RightPortrait(), nullptr);
    EXPECT_NE(window->LeftPortrait(), nullptr);
    // A pose left waiting for the missing portrait would keep the gates shut.
    EXPECT_TRUE(TouchGates::CanUITouch());
    b.h->Tap(kNegotiate + "Answers/Answer0");
    EXPECT_FALSE(window->IsOpen);
    EXPECT_TRUE(TouchGates::CanUITouch());
}

} // namespace
