// Mission scenes on the fixture chapter: the buttons hand every switch to the mission manager, and the
// UI scene runs its opening dialogue and completed look without any visit or exit keys.
#include "ChapterFixture.h"
#include "engine/core/GameObject.h"
#include "shell/DataMgr.h"
#include "ui/MissionSceneBase.h"
#include "ui/PanelMgr.h"

using paneltest::ChapterTest;
using Names = std::vector<std::string>;

class MissionScenes : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        BuildChapter();
        for (auto* scene : chapter->GetComponentsInChildren<MissionSceneBase>(true)) {
            scene->Init();
        }
    }
    std::string Lab() const { return chapterPath + "/Lab/"; }
    UISceneBase* LabScene() const { return static_cast<UISceneBase*>(Scene("Lab")); }
};

TEST_F(MissionScenes, FirstVisitPlaysTheOpeningDialogueThenShowsTheCompletedLook) {
    h.Tap(sceneParentPath + "/MainPanel/LabBtn");
    EXPECT_EQ(rec.sceneCalls, (Names{"anim:Lab"}));
    EXPECT_TRUE(LabScene()->IsOpen);
    EXPECT_TRUE(h.ReadActive(chapterPath + "/Lab"));
    EXPECT_TRUE(h.ReadActive(Lab() + "Mess"));
    EXPECT_FALSE(h.ReadActive(Lab() + "Done"));

    // The dialogue waits 0.3 s and starts at chat_index, saved.
    h.StepSeconds(0.25);
    EXPECT_TRUE(rec.chats.empty());
    h.StepSeconds(0.1);
    ASSERT_EQ(rec.chats.size(), 1u);
    EXPECT_EQ(rec.chats[0].id, "D7_011");
    EXPECT_TRUE(rec.chats[0].isSave);
    EXPECT_EQ(DataMgr::GetString("C7_Lab", "0"), "0");
    rec.chatEnds[0]();
    EXPECT_EQ(DataMgr::GetString("C7_Lab", "0"), "1");
    EXPECT_TRUE(h.ReadActive(Lab() + "Done"));
    EXPECT_FALSE(h.ReadActive(Lab() + "Mess"));
    // A mission scene writes no visit or exit-panel keys and shows no tip.
    EXPECT_FALSE(DataMgr::IsDo("OpenC7_Lab"));
    EXPECT_EQ(DataMgr::ExitPanelName(), "MainPanel");
    EXPECT_EQ(TopTip(), "");

    // Leaving for the yard closes the lab; coming back plays no dialogue again. The mission scenes lie
    // under the scene panels on the root canvas, so the main panel makes way first.
    PanelMgr::Instance()->CloseAllPanel();
    h.StepFrames(1);
    h.Tap(Lab() + "ExitBtn");
    EXPECT_EQ(rec.sceneCalls, (Names{"anim:Lab", "byname:Yard:anim"}));
    EXPECT_FALSE(LabScene()->IsOpen);
    EXPECT_FALSE(h.ReadActive(chapterPath + "/Lab"));
    EXPECT_TRUE(Scene("Yard")->IsOpen);
    h.Tap(chapterPath + "/Yard/LabBtn");
    h.StepSeconds(0.5);
    EXPECT_TRUE(LabScene()->IsOpen);
    EXPECT_EQ(rec.chats.size(), 1u);

    // A chapter built again over a completed scene shows its completed look at once.
    h.Find(Lab() + "Done")->SetActive(false);
    LabScene()->Init();
    EXPECT_TRUE(h.ReadActive(Lab() + "Done"));
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(MissionScenes, AnUnnamedSceneCompletesWithoutSaving) {
    UISceneBase* lab = LabScene();
    lab->m_OperationName.clear();
    lab->m_OpenChatID.clear();
    lab->Btn_OpenNoAnim(nullptr);
    EXPECT_EQ(rec.sceneCalls, (Names{"noanim:Lab"}));
    EXPECT_TRUE(h.ReadActive(Lab() + "Done"));
    EXPECT_EQ(DataMgr::GetString("", "absent"), "absent");
    EXPECT_EQ(lab->m_Value(), "0");
}

TEST_F(MissionScenes, ButtonsRunTheirActionAndAnUnknownSceneOpensNothing) {
    bool ran = false;
    Scene("Yard")->Btn_Open([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(rec.sceneCalls, (Names{"anim:Yard"}));
    Scene("Yard")->Btn_Close("NoSuchScene");
    EXPECT_EQ(rec.sceneCalls, (Names{"anim:Yard", "byname:NoSuchScene:anim"}));
    EXPECT_TRUE(Scene("Yard")->IsOpen);
}
