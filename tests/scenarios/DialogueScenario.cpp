// A dialogue and a negotiation played on the real boot the way a player taps through them, read back
// from the saved files.
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "shell/LanguageManager.h"
#include "shell/Save_BagData.h"
#include "shell/TemplateData.h"
#include "support/DialogueBoot.h"
#include "support/PastTheTitle.h"
#include "ui/TouchGates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using dialoguetest::DialogueBoot;
using dialoguetest::kChat;
using dialoguetest::kGauge;
using dialoguetest::kNegotiate;

// P_A: two lines, one answer P_X leading to P_B; P_B: one line, then P_C through BreakID; P_C: one line. Item lists
// give and take in a set order.
constexpr std::string_view kParagraphs = R"({"chatData": [
  {"ID": "P_A", "ChatIDS": ["A_1", "A_2"], "OverChoose": ["P_X:P_B"], "UnlockCondition": [""],
   "ChooseGetSetItem": ["G_C0手术室_钥匙;G_C0手术室_纸片1"], "EndGetSetBagItem": "S_C0手术室_钥匙"},
  {"ID": "P_B", "ChatIDS": ["B_1"], "BreakID": "P_C"},
  {"ID": "P_C", "ChatIDS": ["C_1"], "EndGetSetBagItem": "G_C0手术室_密码纸;S_C0手术室_纸片1;G_C0手术室_纸片2"}
]})";
constexpr std::string_view kLines = R"({"chatTexts": [
  {"ID": "A_1", "RoleID": "Role01", "En": "Doctor?"},
  {"ID": "A_2", "RoleID": "Role00", "En": "Come in."},
  {"ID": "B_1", "RoleID": "Role01", "En": "Thank you."},
  {"ID": "C_1", "RoleID": "Role00", "En": "Sit down."}
]})";

std::vector<std::string> ChapterKeys() {
    auto record = TemplateData::Create<Save_MissionData>(GameDataManager::MissionFileName());
    std::vector<std::string> keys;
    for (const auto& [key, value] : record->Entries()) {
        keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> NegotiationKeys() {
    auto record = TemplateData::Create<Save_NegotiateData>(GameDataManager::m_NegotiateName);
    std::vector<std::string> keys;
    for (const auto& [key, value] : record->Entries()) {
        keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> BagOnFile() {
    return Save_BagData::Create(GameDataManager::BagFileName())->GetBagItems();
}

struct Reports {
    std::vector<bool> isLast;
    std::vector<std::string> ids;
    int plain = 0;
};

// Plays P_A through to its close, tapping as a player does: each tap first finishes the typing.
void PlayAToTheEnd(DialogueBoot& b) {
    b.h->StepFrames(2);
    b.TapChatTo(3); // A_1 typed out, A_2 shown, A_2 typed out
    b.TapChat();    // the answers
    ASSERT_TRUE(b.h->ReadActive(kChat + "Answers/Answer0"));
    b.h->Tap(kChat + "Answers/Answer0"); // P_X: P_B starts
    b.h->StepFrames(2);
    b.TapChatTo(2); // B_1 typed out, BreakID: P_C starts
    b.h->StepFrames(2);
    b.TapChatTo(2); // C_1 typed out, the close
}

TEST(DialogueScenario, ChainedDialogueSavesItsIdsInOrderAndReportsEachStep) {
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "saving on" : "saving off");
        DialogueBoot b;
        ASSERT_TRUE(b.UseTables(kParagraphs, kLines));
        GameDataManager::ClearBagData();
        Reports reports;
        ASSERT_NE(Window_Chat::StartChat(
                      "P_A",
                      [&](const ChatEndItem& item) {
                          reports.isLast.push_back(item.IsLast);
                          reports.ids.push_back(item.ChatId);
                      },
                      save, false),
                  nullptr);
        PlayAToTheEnd(b);

        const std::vector<std::string> keys = ChapterKeys();
        std::vector<std::string> played;
        for (const std::string& key : keys) {
            if (key == "P_A" || key == "P_X" || key == "P_B" || key == "P_C") {
                played.push_back(key);
            }
        }
        EXPECT_EQ(played, save ? std::vector<std::string>({"P_A", "P_X", "P_B", "P_C"}) : std::vector<std::string>{});
        EXPECT_EQ(reports.isLast, std::vector<bool>({false, true}));
        EXPECT_EQ(reports.ids, std::vector<std::string>({"P_A", "P_C"}));
        // Given by P_X, then P_A's end takes the key; P_C's end gives, takes and gives, in that order.
        EXPECT_EQ(BagOnFile(), std::vector<std::string>({"C0手术室_密码纸", "C0手术室_纸片2"}));
        EXPECT_FALSE(Window_Chat::GetWindow()->IsOpen);
    }
}

TEST(DialogueScenario, APlainCallbackRunsOnceAfterTheChainAndInputIsFree) {
    DialogueBoot b;
    ASSERT_TRUE(b.UseTables(kParagraphs, kLines));
    int plain = 0;
    ASSERT_TRUE(GameServices::Get().chat->StartChat1("P_A", [&] { ++plain; }, true, false));
    PlayAToTheEnd(b);
    EXPECT_EQ(plain, 1);
    EXPECT_TRUE(TouchGates::CanTouch());
    EXPECT_TRUE(TouchGates::CanUITouch());
    // Seen now: the saving start refuses it and calls nothing.
    EXPECT_FALSE(GameServices::Get().chat->StartChat1("P_A", [&] { ++plain; }, true, false));
    EXPECT_EQ(plain, 1);
}

// The negotiation: the patient speaks, the doctor answers three times (+20, -10, +100), then ends with
// an answer that leads to "0".
constexpr std::string_view kNegotiation = R"({"chatData": [
  {"ID": "N_1", "ChatIDS": ["N_1_1"], "OverChoose": ["Up:N_2"], "SuccessRate": [20]},
  {"ID": "N_2", "ChatIDS": ["N_2_1"], "OverChoose": ["Down:N_3"], "SuccessRate": [-10]},
  {"ID": "N_3", "ChatIDS": ["N_3_1"], "OverChoose": ["Win:N_4"], "SuccessRate": [100]},
  {"ID": "N_4", "ChatIDS": ["N_4_1"], "OverChoose": ["Bye:0"], "SuccessRate": [5]}
]})";
constexpr std::string_view kNegotiationLines = R"({"chatTexts": [
  {"ID": "N_1_1", "RoleID": "Role01", "En": "What do you want to know?"},
  {"ID": "N_2_1", "RoleID": "Role01", "En": "That helps."},
  {"ID": "N_3_1", "RoleID": "Role01", "En": "I don't believe you."},
  {"ID": "N_4_1", "RoleID": "Role01", "En": "Thank you, doctor."}
]})";

// Taps through a counterpart line to the answers and chooses the first.
void AnswerFirst(DialogueBoot& b) {
    b.h->StepFrames(2);
    for (int i = 0; i < 3 && !b.h->ReadActive(kNegotiate + "Answers/Answer0"); ++i) {
        b.h->StepSeconds(0.6); // the pose frees the taps
        b.TapNegotiation();
    }
    b.h->StepSeconds(1.1); // the answers take taps again after 1 s
    ASSERT_TRUE(b.h->ReadActive(kNegotiate + "Answers/Answer0"));
    b.h->Tap(kNegotiate + "Answers/Answer0");
}

TEST(DialogueScenario, NegotiationStoresItsScoreAndIdsAndTheGaugeFollows) {
    DialogueBoot b;
    ASSERT_TRUE(b.UseTables(kNegotiation, kNegotiationLines));
    GameDataManager::ClearNegotiateData();
    std::vector<int> shown;
    bool ended = false;
    int scoreAtEnd = -1;
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat(
        "N_1",
        [&](const ChatEndItem& item) {
            if (item.IsLast) {
                ended = true;
                scoreAtEnd = DataMgr::GetInt("NegotiateScore1", -1);
            }
        },
        false));
    for (int choice = 0; choice < 4; ++choice) {
        SCOPED_TRACE(choice);
        AnswerFirst(b);
        if (choice < 3) {
            b.h->StepFrames(2); // the next counterpart line applies the choice
            Window_Consciousness* gauge = Window_Consciousness::GetWindow();
            ASSERT_NE(gauge, nullptr);
            ASSERT_FALSE(gauge->Queue().empty());
            shown.push_back(gauge->Queue().back());
        }
    }
    EXPECT_EQ(shown, std::vector<int>({50, 40, 100}));
    EXPECT_TRUE(ended);
    EXPECT_EQ(scoreAtEnd, 100);
    EXPECT_EQ(DataMgr::GetInt("NegotiateScore1", -1), 100);
    const std::vector<std::string> ids{"N_1", "N_2", "N_3", "N_4"};
    for (const std::string& id : ids) {
        EXPECT_TRUE(DataMgr::IsDo(id)) << id;
    }
    EXPECT_EQ(NegotiationKeys(), ids);
    // The gauge shows the queue out: 40 then 100 after 50.
    b.h->StepSeconds(15);
    EXPECT_EQ(b.h->ReadText(kGauge + "Gauge/Bg/Number"), "100");
    EXPECT_TRUE(TouchGates::CanUITouch());
}

} // namespace

namespace {

struct Language {
    const char* device;
    const char* file;
};

// Chapter 1's first dialogue and its negotiation as shipped, drawn in each language; the names of what
// they show are read back.
class DialogueScreens : public ::testing::TestWithParam<Language> {
protected:
    void Shot(DialogueBoot& b, const std::string& window) {
        engine::Renderer::Get().Draw();
        if (const char* dir = std::getenv("VK_SCREENSHOT_DIR")) {
            EXPECT_TRUE(b.h->Screenshot(std::string(dir) + "/" + window + "_" + GetParam().file + ".png"));
        }
    }
};

TEST_P(DialogueScreens, ShippedDialogueNegotiationAndGauge) {
    DialogueBoot b(GetParam().device);
    DialogueBoot::FinishTutorial();
    ASSERT_TRUE(testsupport::PastTheTitle(*b.h));
    ASSERT_TRUE(GameServices::Get().chat->StartChat("D1_002", nullptr, false, false));
    b.h->StepFrames(2);
    b.TapChatTo(3); // the patient's line typed out, the doctor's shown and typed out
    b.h->StepSeconds(0.5);
    ASSERT_NE(Window_Chat::GetWindow()->LeftPortrait(), nullptr);
    ASSERT_NE(Window_Chat::GetWindow()->RightPortrait(), nullptr);
    EXPECT_EQ(b.h->ReadText(kChat + "Names/PlateLeft/Name"), LanguageManager::GetText("Role00_Name"));
    EXPECT_TRUE(b.h->ReadActive("GameManager/UIRoot(Clone)/Region/BreakButton") ||
                b.h->Find("GameManager/UIRoot(Clone)/Region/BreakButton") == nullptr);
    Shot(b, "Window_Chat");
    GameServices::Get().chat->ChatClose();

    GameDataManager::SetObserve(2);
    ASSERT_TRUE(GameServices::Get().negotiation->StartChat("N1_001", nullptr, false));
    b.h->StepFrames(2);
    for (int i = 0; i < 6 && !b.h->ReadActive(kNegotiate + "Answers/Answer2"); ++i) {
        b.h->StepSeconds(0.6);
        b.TapNegotiation();
    }
    b.h->StepSeconds(1.1);
    ASSERT_TRUE(b.h->ReadActive(kNegotiate + "Answers/Answer2"));
    EXPECT_EQ(b.h->ReadText(kNegotiate + "Answers/Answer2/Price/Gold"), "x30");
    Shot(b, "Window_Negotiate");

    b.h->Tap(kNegotiate + "Answers/Answer0"); // +20: the patient's reply shows the gauge
    b.h->StepSeconds(2.6);
    EXPECT_EQ(b.h->ReadText(kGauge + "Gauge/Bg/Number"), "50");
    Shot(b, "Window_Consciousness");
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogueScreens,
                         ::testing::Values(Language{"en", "en"}, Language{"zh-Hans", "ch"}, Language{"ja", "ja"},
                                           Language{"zh-Hant", "ch_tw"}),
                         [](const ::testing::TestParamInfo<Language>& p) { return std::string(p.param.file); });

} // namespace
