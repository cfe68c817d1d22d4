#pragma once
// The office's case file on the real boot, with a chapter bundle of its own (tests/fixtures/dossier:
// patients Role04 and Role01 as figures, a clue close-up and clue pictures) and chapter 1's clues,
// transformations and dialogues as the game's tables would give them. A player in chapter 2 who has
// seen chapter 1 through: the letter found, the coin's tip bought, one transformation caught.
#include "engine/platform/Analytics.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Config_ChatData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "story/ClueManager.h"
#include "story/PhoneChatManager.h"
#include "story/TransformationManager.h"
#include "support/RecordingServices.h"
#include "support/ShippedBundles.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace casefile {


inline const std::string kRegion = "GameManager/UIRoot(Clone)/Region/";
inline const std::string kFile = kRegion + "WindowDown/Window_Clinic(Clone)/Dossier";
inline const std::string kCards = kFile + "/Clues/Cards/";
inline const std::string kCue = kRegion + "WindowMid/Window_Cue(Clone)";
inline const std::string kTips = kRegion + "WindowMid/Window_CueTips(Clone)";
inline const std::string kCw = kRegion + "WindowTop/Window_CW(Clone)";

inline const engine::testing::BundleFixtures& Bundles() {
    static const engine::testing::BundleFixtures fx(
        VK_BUILD_DIR "/vkbundle", testsupport::ShippedBundlesAnd({{VK_SOURCE_DIR "/tests/fixtures/dossier", {}}}),
        testsupport::ShippedArtArgs(VK_BUILD_ASSETS));
    return fx;
}

inline LanguageInfo Word(std::string id, std::string ch, std::string en, std::string ja, std::string tw) {
    LanguageInfo w;
    w.ID = std::move(id);
    w.Ch = std::move(ch);
    w.En = std::move(en);
    w.Ja = std::move(ja);
    w.Ch_TW = std::move(tw);
    return w;
}

// Chapter 1's clues (the letter found, the coin's tip bought, the lamp and the key locked), its two
// transformations and three of its dialogues, as the game's tables would give them.
inline void FillChapterOne() {
    ClueManager* clues = ClueManager::Instance();
    clues->m_ClueData.clueData = {
        {101, "Clue_Letter", "C1_SeeLetter", "C1_TipLetter", 1, "ch1_letter", "ch1_letter", "ClueTip_Letter", 30,
         "Cue_C1_Letter"},
        {102, "Clue_Coin", "C1_SeeCoin", "C1_TipCoin", 1, "ch1_coin", "ch1_coin", "ClueTip_Coin", 20, ""},
        {103, "Clue_Lamp", "C1_SeeLamp", "C1_TipLamp", 1, "ch1_lamp", "ch1_lamp", "ClueTip_Lamp", 20, ""},
        {104, "Clue_Key", "C1_SeeKey", "C1_TipKey", 1, "ch1_key", "ch1_key", "ClueTip_Key", 20, ""},
        {201, "Clue_Box", "C2_SeeBox", "C2_TipBox", 2, "ch2_box", "ch2_box", "ClueTip_Box", 40, ""},
    };
    clues->m_ClueData.Init();
    std::vector<ClueWordInfo> words;
    for (const LanguageInfo& w :
         {Word("Clue_Letter", "撕开的信", "Torn letter", "破れた手紙", "撕開的信"),
          Word("Clue_Coin", "旧硬币", "Old coin", "古い硬貨", "舊硬幣"),
          Word("ClueTip_Coin", "他口袋里总有一枚不属于这个城市的硬币。",
               "He always carries a coin from a city he has never visited.",
               "彼のポケットには、行ったこともない街の硬貨がいつも入っている。",
               "他口袋裡總有一枚不屬於這座城市的硬幣。")}) {
        ClueWordInfo row;
        static_cast<LanguageInfo&>(row) = w;
        words.push_back(row);
    }
    clues->m_ClueWordData.clueWord = words;

    TransformationManager* changes = TransformationManager::Instance();
    changes->m_TransformationData.transformationData = {
        {1, "C1_Clock", "Shape_Clock", 1, 5, 2, "ch1_key", "ShapeTip_Clock", 30},
        {2, "C1_Mirror", "Shape_Mirror", 1, 4, 3, "ch1_lamp", "ShapeTip_Mirror", 30},
    };
    std::vector<TransformationWordInfo> shapes;
    for (const LanguageInfo& w :
         {Word("Shape_Mirror", "镜子", "mirror", "鏡", "鏡子"),
          Word("ShapeTip_Mirror", "镜子里的灯总比房间里的多一盏。", "The mirror always shows one lamp more than the room.",
               "鏡の中には、部屋よりランプがひとつ多い。", "鏡子裡的燈總比房間裡的多一盞。")}) {
        TransformationWordInfo row;
        static_cast<LanguageInfo&>(row) = w;
        shapes.push_back(row);
    }
    changes->m_TransformationWordData.transformationWord = shapes;

    GameDataManager::SetConfigChatData(Config_ChatData::FromText(R"({"chatData": [
        {"ID": "T1_a", "NegotiateInSection": 1}, {"ID": "T1_b", "NegotiateInSection": 1},
        {"ID": "T1_c", "NegotiateInSection": 1}, {"ID": "T0_a", "NegotiateInSection": 100},
        {"ID": "T2_a", "NegotiateInSection": 2}, {"ID": "T_none"}]})",
                                                                 "ChatData"));
}

inline const std::string kOffice = kRegion + "WindowDown/Window_Clinic(Clone)";

struct CaseFile {
    // Boots into the office; with `openPage` the file lies open on chapter 1's clue tab.
    explicit CaseFile(bool openPage = true) {
        engine::testing::HarnessOptions o;
        o.assetsDir = Bundles().AssetsDir();
        o.resourcesDir = VK_SOURCE_DIR "/assets/resources";
        h = std::make_unique<engine::testing::Harness>(o);
        Window_Clinic::ChapterShipped = [](int) { return true; };
        Boot();
        DataMgr::SaveDoGame("CGBeginAnim");
        DataMgr::SaveDoGame("NoviceGuide2");
        DataMgr::SaveDoGame("VKM_Negotiate0");
        GameDataManager::SetLastMission(2);
        GameDataManager::GetMissionDatas(1);
        DataMgr::SaveDo("C1_SeeLetter");
        DataMgr::SaveDo("C1_TipCoin");
        DataMgr::SaveDo("C1_Clock");
        DataMgr::SaveDo("T1_b");
        // The day's call was answered: a ringing phone answers the desk instead of the file.
        if (const PhoneChatInfo* call =
                PhoneChatManager::Instance() ? PhoneChatManager::Instance()->GetPhoneChatInfoForDay(GameDataManager::GetCurrentDay())
                                             : nullptr) {
            DataMgr::SaveDoGame(call->ChatId);
        }
        IntoOffice();
        if (openPage) {
            Clinic().OnClickWindow_Dossier(true);
            h->StepSeconds(1);
            File().ChangeRole(1);
            h->Tap(kFile + "/TabClues");
            h->StepSeconds(0.5);
        }
    }
    void Boot() {
        fake = std::make_unique<testsupport::RecordingServices>();
        GameManager::CreateGame();
        h->StepSeconds(6);
        // No call waits over the case file: a ringing phone answers its taps with "Dz_002".
        if (PhoneChatManager* phones = PhoneChatManager::Instance()) {
            phones->phoneChatData.phoneChat.clear();
            phones->phoneChatData.Init();
        }
        FillChapterOne();
    }
    // Past the title, as a player taps it.
    void IntoOffice() {
        h->StepSeconds(4);
        h->Tap(kOffice + "/TitleGroup/Touch");
        h->StepSeconds(3);
    }
    // The game closed and started again on the same saves.
    void Restart() {
        h->Restart();
        Boot();
        IntoOffice();
    }
    ~CaseFile() { Window_Clinic::ChapterShipped = nullptr; }
    Window_Clinic& Clinic() { return *WindowManager::Instance()->GetWindow<Window_Clinic>(WindowName::Window_Clinic); }
    Window_Dossier& File() { return *Window_Dossier::GetWindow(); }
    [[nodiscard]] bool Open(const std::string& path) const {
        engine::GameObject* w = h->Find(path);
        return w && w->ActiveInHierarchy();
    }
    [[nodiscard]] bool Shown(const std::string& path) const {
        engine::GameObject* o = h->Find(path);
        return o && o->ActiveInHierarchy();
    }
    // Yes or No of the confirm dialog, once it has faded in.
    void Answer(bool yes) {
        h->StepSeconds(1);
        ASSERT_TRUE(Open(kCw));
        ASSERT_NE(h->Tap(kCw + (yes ? "/Frame/Content/YesNoGroup/Yes" : "/Frame/Content/YesNoGroup/No")), nullptr);
        h->StepSeconds(1);
    }
    // The sprite of an image on screen, "" for none.
    [[nodiscard]] std::string SpriteOf(const std::string& path) const {
        engine::GameObject* o = h->Find(path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->SpriteName() : std::string();
    }
    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<testsupport::RecordingServices> fake;
};

inline std::string TopTip() {
    engine::Text* text = UIRoot::Instance->m_TopText.Get();
    return text && text->Enabled() ? text->GetText() : std::string();
}

inline int ShopEvents(const std::string& trigger) {
    int count = 0;
    for (const auto& e : engine::Analytics::Events()) {
        auto it = e.parameters.find("触发方式");
        count += e.name == "打开商店" && it != e.parameters.end() && it->second == trigger ? 1 : 0;
    }
    return count;
}

} // namespace casefile
