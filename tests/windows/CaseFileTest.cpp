// The case file's clue tab on the real office, with a chapter bundle of its own (tests/fixtures/dossier:
// patient Role01's figure, a clue close-up and four clue pictures): clue cards opening the close-up and
// the tip, buying a transformation's tip, the dialogue count, deleting a record, missing bundles.
#include "engine/platform/Analytics.h"
#include "engine/render/Renderer.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/Config_ChatData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "story/ClueManager.h"
#include "story/TransformationManager.h"
#include "support/RecordingServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kRegion = "GameManager/UIRoot(Clone)/Region/";
const std::string kFile = kRegion + "WindowDown/Window_Clinic(Clone)/Dossier";
const std::string kCards = kFile + "/Clues/Cards/";
const std::string kCue = kRegion + "WindowMid/Window_Cue(Clone)";
const std::string kTips = kRegion + "WindowMid/Window_CueTips(Clone)";
const std::string kCw = kRegion + "WindowTop/Window_CW(Clone)";

const engine::testing::BundleFixtures& Bundles() {
    static const engine::testing::BundleFixtures fx(
        VK_BUILD_DIR "/vkbundle",
        std::vector<engine::testing::BundleFixtures::Source>{
            {VK_SOURCE_DIR "/assets/bundles", {"vk_gamedatas", "vk_others", "vk_prefabs", "vk_sounds", "vk_textures"}},
            {VK_SOURCE_DIR "/tests/fixtures/dossier", {}}},
        std::vector<std::string>{"--symbols", VK_SOURCE_DIR "/assets/symbols", "--cache",
                                 VK_BUILD_ASSETS "/Linux/.svg-cache"});
    return fx;
}

LanguageInfo Word(std::string id, std::string ch, std::string en, std::string ja, std::string tw) {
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
void FillChapterOne() {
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

struct CaseFile {
    CaseFile() {
        engine::testing::HarnessOptions o;
        o.assetsDir = Bundles().AssetsDir();
        o.resourcesDir = VK_SOURCE_DIR "/assets/resources";
        h = std::make_unique<engine::testing::Harness>(o);
        Window_Clinic::ChapterShipped = [](int) { return true; };
        fake = std::make_unique<testsupport::RecordingServices>();
        GameManager::CreateGame();
        h->StepSeconds(6);
        FillChapterOne();
        // A player in chapter 2 who has seen chapter 1 through.
        DataMgr::SaveDoGame("CGBeginAnim");
        DataMgr::SaveDoGame("NoviceGuide2");
        DataMgr::SaveDoGame("VKM_Negotiate0");
        GameDataManager::SetLastMission(2);
        h->StepSeconds(4);
        h->Tap(kRegion + "WindowDown/Window_Clinic(Clone)/TitleGroup/Touch");
        h->StepSeconds(3);
        GameDataManager::GetMissionDatas(1);
        DataMgr::SaveDo("C1_SeeLetter");
        DataMgr::SaveDo("C1_TipCoin");
        DataMgr::SaveDo("C1_Clock");
        DataMgr::SaveDo("T1_b");
        Clinic().OnClickWindow_Dossier(true);
        h->StepSeconds(1);
        File().ChangeRole(1);
        h->Tap(kFile + "/TabClues");
        h->StepSeconds(0.5);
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

std::string TopTip() {
    engine::Text* text = UIRoot::Instance->m_TopText.Get();
    return text && text->Enabled() ? text->GetText() : std::string();
}

int ShopEvents(const std::string& trigger) {
    int count = 0;
    for (const auto& e : engine::Analytics::Events()) {
        auto it = e.parameters.find("触发方式");
        count += e.name == "打开商店" && it != e.parameters.end() && it->second == trigger ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(CaseFile, ClueCardsOpenTheCloseUpAndTheTipAndCloseFreeingInput) {
    CaseFile f;
    for (const char* card : {"Clue101", "Clue102", "Clue103", "Clue104"}) {
        EXPECT_TRUE(f.Shown(kCards + card)) << card;
    }
    EXPECT_EQ(f.h->Find(kCards + "Clue201"), nullptr) << "only the page's chapter";
    EXPECT_EQ(f.h->ReadText(kCards + "Clue101/Title"), "Torn letter");

    // A found clue: its close-up, from the chapter's own bundle.
    ASSERT_NE(f.h->Tap(kCards + "Clue101"), nullptr);
    f.h->StepSeconds(1);
    ASSERT_TRUE(f.Open(kCue));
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
    f.File().ShowClue(*ClueManager::Instance()->GetClueInfoForId(101));
    f.h->StepFrames(2);
    EXPECT_EQ(f.h->Find(kCue + "/bg/Show")->ChildCount(), 1u);
    f.h->Tap(kCue + "/bg/Close");
    f.h->StepFrames(2);
    EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
}

TEST(CaseFile, TransformationsShowProgressAndSellTheNextTip) {
    struct Case {
        const char* name;
        bool allDone, bought, answerYes;
        int gold;
        const char* topTip;
        bool tipsOpen, cwOpen;
        int goldAfter;
        bool unlockedAfter;
    };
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
        f.File().Refresh();
        EXPECT_EQ(f.h->ReadText(kFile + "/Clues/Changes/Count"), c.allDone ? "2/2" : "1/2");
        EXPECT_FLOAT_EQ(f.h->Find(kFile + "/Clues/Changes/Fill")->GetComponent<engine::Image>()->FillAmount(),
                        c.allDone ? 1.f : 0.5f);
        EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Lock"), !c.allDone && !c.bought);
        EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Magnifier"), c.bought);

        ASSERT_NE(f.h->Tap(kFile + "/Clues/Changes"), nullptr);
        f.h->StepFrames(2);
        EXPECT_EQ(TopTip(), c.topTip);
        if (!c.allDone && !c.bought) {
            EXPECT_EQ(f.h->ReadText(kCw + "/Frame/Content/Body"), "Spend 30 gold to unlock the transformation \"mirror\"?");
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
        EXPECT_EQ(Window_Clinic::IsDoInChapter(1, "C1_MirrorUnlock"), c.unlockedAfter) << "read back from the save";
        if (!c.allDone) {
            EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Magnifier"), c.unlockedAfter);
            EXPECT_EQ(f.Shown(kFile + "/Clues/Changes/Lock"), !c.unlockedAfter);
        }
        if (c.cwOpen) {
            EXPECT_EQ(ShopEvents("变形物购买提示界面入口"), 0);
            f.h->Tap(kCw + "/Frame/Content/OkGroup/Ok");
            f.h->StepSeconds(1);
            EXPECT_EQ(ShopEvents("变形物购买提示界面入口"), 1) << "the dialog's button goes to the shop";
            WindowManager::Instance()->CloseWindow(WindowName::Window_Store);
        }
        if (c.tipsOpen) {
            f.h->Tap(kTips + "/bg/Close");
        }
        f.h->StepFrames(2);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    }
}

TEST(CaseFile, TheDialogueCountIsThePagesChapters) {
    CaseFile f;
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "1/3");
    Window_Clinic::SaveDoInChapter(0, "T0_a");
    f.File().ChangeRole(0);
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "1/1") << "the tutorial's dialogues are chapter 0's";
    f.File().ChangeRole(2);
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "0/1");
}

TEST(CaseFile, DeletingARecordAsksThenDeletesItsStampAndStartsItAgain) {
    for (const int chapter : {1, 2}) {
        SCOPED_TRACE(chapter);
        CaseFile f;
        GameDataManager::GetMissionDatas(chapter);
        DataMgr::SaveInt("Consciousness" + std::to_string(chapter), 85);
        DataMgr::DoNegotiate(chapter);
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
        EXPECT_EQ(f.fake->rec.calls.end(),
                  std::find(f.fake->rec.calls.begin(), f.fake->rec.calls.end(),
                            "mission.OpenMission(" + std::to_string(chapter) + ")"));

        f.h->Tap(kFile + "/History/Delete");
        f.Answer(true);
        f.h->StepSeconds(2);
        EXPECT_FALSE(DataMgr::IsNegotiate(chapter)) << "the stamp went with the record";
        EXPECT_TRUE(DataMgr::IsDoGame("M" + std::to_string(chapter) + "DeleteRecord"));
        // Only an earlier chapter becomes replayable; the current one just starts again.
        EXPECT_EQ(DataMgr::IsDeleteChapter(chapter), chapter == 1);
        EXPECT_EQ(GameDataManager::LastMission(), chapter);
        GameDataManager::GetMissionDatas(chapter);
        EXPECT_EQ(DataMgr::GetInt("Consciousness" + std::to_string(chapter), 30), 30) << "the chapter save is empty";
        EXPECT_NE(std::find(f.fake->rec.calls.begin(), f.fake->rec.calls.end(),
                            "mission.OpenMission(" + std::to_string(chapter) + ")"),
                  f.fake->rec.calls.end());
    }
}

TEST(CaseFile, AMissingBundleOrFigureLogsOnceAndThePageShowsTheRest) {
    CaseFile f;
    EXPECT_TRUE(f.Shown(kFile + "/Role/Figure/Role01(Clone)/Role"));
    EXPECT_TRUE(f.Shown(kFile + "/Role/Shadow/Role01(Clone)/Role"));
    engine::GameObject* shadow = f.h->Find(kFile + "/Role/Shadow/Role01(Clone)/Role");
    ASSERT_NE(shadow, nullptr);
    const engine::Color tint = shadow->GetComponent<engine::Image>()->GetColor();
    EXPECT_LT(tint.a, 0.6f) << "the shadow copy is tinted";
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
    EXPECT_EQ(f.h->Find(kFile + "/Role/Figure")->ChildCount(), 0u);
    EXPECT_EQ(f.h->ReadText(kFile + "/Role/Name"), "Margaret Lowe");
    EXPECT_EQ(f.h->ReadText(kFile + "/Clues/ChatCount"), "0/1");
    EXPECT_TRUE(f.Shown(kCards + "Clue201")) << "a card without its picture still shows";
    EXPECT_TRUE(f.h->Log().UnexpectedErrors({"no picture"}).empty());
}

// With VK_SCREENSHOT_DIR set, the clue tab, both clue windows and the delete question are written there.
TEST(CaseFile, TheScreensInEveryLanguage) {
    const char* dir = std::getenv("VK_SCREENSHOT_DIR");
    for (const auto& [language, tag] : {std::pair{1, "Ch"}, {2, "En"}, {3, "Ja"}, {4, "Ch_TW"}}) {
        CaseFile f;
        GameDataManager::SetLanguage(language);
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
        f.h->Tap(kFile + "/History/Delete");
        f.h->StepSeconds(2.5);
        shot("Window_Dossier_delete");
        f.Answer(false);
        EXPECT_FALSE(UIRoot::Instance->IsInputBlocked());
    }
}
