// The upside-down control played by taps on the real root canvas: when it shows, what a flip does
// over its two seconds, the remark after the first flip in mission 1, the flag across a restart, and a
// flip cut short by its panel closing or going.
#include "LockFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraFilters.h"
#include "puzzles/OverturnBase.h"
#include "shell/DataMgr.h"
#include "ui/MPanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/UIRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using locktest::LockTest;

constexpr const char* kPanels = "UIRoot(Clone)/Region/PanelParent/";
// This image covers the region while a flip runs; as long as it is a raycast target, it takes the
// taps meant for the control beneath it.
constexpr const char* kBlack = "UIRoot(Clone)/Region/LoadingBg";

class Overturn : public LockTest {
protected:
    // Initialises the panel without opening it, so a test can still change its fields. Returns
    // null if the template or its panel component is missing.
    MPanelBase* Make(const std::string& name) {
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("fx_puzzles:" + name);
        auto* panel = made ? made->GetComponent<MPanelBase>() : nullptr;
        if (panel) {
            panel->Init();
        }
        return panel;
    }
    // Opens without an animation, so a test can check the panel straight away without stepping
    // time.
    MPanelBase* OpenPanel(const std::string& name) {
        MPanelBase* panel = Make(name);
        if (panel) {
            PanelMgr::Instance()->OpenPanelNoAnim(panel, nullptr);
        }
        return panel;
    }
    [[nodiscard]] static std::string Control() {
        return std::string(kPanels) + "OverturnPanel(Clone)/Overturn";
    }
    [[nodiscard]] static std::string Picture() { return std::string(kPanels) + "OverturnPanel(Clone)/Bg"; }
    // The vertical scale tells which way up the picture is: 1 upright, -1 upside down, and values
    // between while it turns.
    [[nodiscard]] float PictureY() const { return rc.h->ReadScale(Picture()).y; }
    // Read from disk: "1" after a flip, "0" once turned back, and empty if the flag was never
    // saved.
    [[nodiscard]] std::string SavedFlag() const {
        auto record = TemplateData::Create<Save_MissionData>(GameDataManager::MissionFileName());
        return record->GetData("FxHall_Handstand", "");
    }
    [[nodiscard]] bool InputBlocked() const { return rc.h->ReadRaycastTarget(kBlack); }
    [[nodiscard]] bool Wobbles() const {
        auto* drunk = rc.root->m_Drunk.Get();
        return drunk && drunk->Enabled();
    }
    [[nodiscard]] int RemarkAsked() const {
        const auto& calls = fake->rec.calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "chat.StartChat(D1_018)"));
    }
    // Saves the key that makes the control appear. A panel decides this as it opens, so call it
    // before opening one.
    static void GiveControl() { DataMgr::SaveDo(std::string(GameDataManager::GetVKMChild)); }
};

TEST_F(Overturn, TheControlShowsOnlyAfterTheKeyAndOnlyOnAPanelThatHasOne) {
    auto* panel = OpenPanel("OverturnPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(rc.h->ReadActive(Control())) << "hidden before the story gives it";
    auto* plain = OpenPanel("PlainPanel");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(rc.h->ReadActive(Control()));
    PanelMgr::Instance()->CloseAllPanel();

    GiveControl();
    // The same panel that hid its control before now shows it, because the key is looked up again
    // at each opening. It has not been flipped yet, so the picture is upright.
    PanelMgr::Instance()->OpenPanelNoAnim(panel, nullptr);
    EXPECT_TRUE(rc.h->ReadActive(Control()));
    EXPECT_EQ(PictureY(), 1.f);

    // A close-up on a panel without a control asks the control to decide: it hides.
    PanelMgr::Instance()->OpenPanelNoAnim(plain, nullptr);
    panel->m_OverturnBase->GetComponent<OverturnBase>()->SetHandstand();
    EXPECT_FALSE(rc.h->ReadActive(Control()));

    // A panel whose control object lacks the control says so, naming itself.
    auto* broken = Make("PlainPanel");
    ASSERT_NE(broken, nullptr);
    // The background's object stands in for a control: it exists but has no OverturnBase, which is
    // a different case from a panel with no control object.
    broken->m_OverturnBase = broken->m_BgImage->GetGameObject();
    rc.h->Log().Clear();
    PanelMgr::Instance()->OpenPanelNoAnim(broken, nullptr);
    EXPECT_TRUE(rc.h->Log().Contains("PlainPanel(Clone): its upside-down control Bg has no OverturnBase"));
}

// Timeline from the tap: at 0 s the sound, the save, the input block and the wobble; from 1 s the
// picture turns; at 2 s it is upside down, input returns and the remark starts.
TEST_F(Overturn, AFlipBlocksInputForTwoSecondsTurnsThePictureAndThenRemarksOnceInMissionOne) {
    GiveControl();
    OpenPanel("OverturnPanel");
    ClearEffects();
    rc.h->Tap(Control());
    EXPECT_EQ(CountEffect("Toy"), 1);
    EXPECT_EQ(SavedFlag(), "1") << "saved at once";
    EXPECT_TRUE(InputBlocked());
    EXPECT_TRUE(Wobbles());

    rc.h->StepSeconds(0.95);
    EXPECT_EQ(PictureY(), 1.f) << "the picture waits a second";
    // Tap returns the object it hit, so this shows that something else took the tap; the unchanged
    // sound count confirms that no flip began.
    engine::GameObject* hit = rc.h->Tap(Control());
    EXPECT_NE(hit, rc.h->Find(Control())) << "a second flip cannot start";
    EXPECT_EQ(CountEffect("Toy"), 1);
    // Now 1.45 s after the tap, partway through the turn, so the scale lies strictly between 1 and
    // -1.
    rc.h->StepSeconds(0.5);
    EXPECT_LT(PictureY(), 1.f);
    EXPECT_GT(PictureY(), -1.f);
    EXPECT_TRUE(InputBlocked());
    EXPECT_TRUE(ChatIds().empty());

    rc.h->StepSeconds(0.55); // two seconds since the tap
    EXPECT_EQ(PictureY(), -1.f);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(ChatIds(), std::vector<std::string>{"D1_018"});
    rc.h->StepSeconds(3.0);
    EXPECT_FALSE(Wobbles()) << "the wobble eases out by itself";

    // The dialogue window marks the remark seen as it ends; the second flip turns back and says nothing.
    DataMgr::SaveDo("D1_018");
    rc.h->Tap(Control());
    rc.h->StepSeconds(2.1);
    EXPECT_EQ(PictureY(), 1.f);
    EXPECT_EQ(SavedFlag(), "0");
    // Counted over the whole test, so 1 means the first flip's remark and none from the second.
    EXPECT_EQ(RemarkAsked(), 1);
}

TEST_F(Overturn, AFlipInAnotherMissionMakesNoRemark) {
    // The fixture starts in chapter 1, so the mission and its data are switched before the key is
    // given and the panel opened.
    GameDataManager::SetLastMission(2);
    GameDataManager::GetMissionDatas(2);
    GiveControl();
    OpenPanel("OverturnPanel");
    rc.h->Tap(Control());
    rc.h->StepSeconds(2.1);
    EXPECT_EQ(PictureY(), -1.f);
    EXPECT_EQ(SavedFlag(), "1");
    // The remark has not been marked as seen here, so the mission alone keeps it from starting.
    EXPECT_EQ(RemarkAsked(), 0);
}

TEST_F(Overturn, AfterARestartThePanelOpensUpsideDownAtOnceWithoutSoundOrWobble) {
    GiveControl();
    OpenPanel("OverturnPanel");
    rc.h->Tap(Control());
    rc.h->StepSeconds(2.1);
    ASSERT_EQ(PictureY(), -1.f);

    Restart();
    // Leaves only the sounds made from the opening on to be counted below.
    ClearEffects();
    OpenPanel("OverturnPanel");
    // Checked with no time stepped: the saved flag sets the scale outright, with no turn. The half
    // second that follows would bring out a sound or wobble that started late.
    EXPECT_EQ(PictureY(), -1.f);
    EXPECT_TRUE(rc.h->ReadActive(Control()));
    rc.h->StepSeconds(0.5);
    EXPECT_EQ(CountEffect("Toy"), 0);
    EXPECT_FALSE(Wobbles());
    EXPECT_FALSE(InputBlocked());
}

// The flip ends at 2 s, but the panel goes at 1.5 s. The input block must be lifted then, or the
// player would be locked out, and the rest of the flip must not act on the picture.
TEST_F(Overturn, APanelClosedOrGoneMidFlipLetsInputInAndLeavesThePictureAlone) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        GiveControl();
        auto* panel = OpenPanel("OverturnPanel");
        ASSERT_NE(panel, nullptr);
        rc.h->Tap(Control());
        rc.h->StepSeconds(1.5);
        ASSERT_TRUE(InputBlocked());
        // Held by pointer so that the closed panel's picture can still be read. In the destroyed
        // round it no longer exists, so it is read only in the other one.
        engine::GameObject* picture = rc.h->Find(Picture());
        const float halfway = picture->transform().LocalScale().y;
        if (destroy) {
            engine::GameObject::Destroy(panel->GetGameObject());
            rc.h->StepFrames(1);
        } else {
            PanelMgr::Instance()->ClosePanelNoAnim(panel);
            EXPECT_FALSE(InputBlocked());
        }
        // Runs past the moment when the flip would have ended, so any step of it still pending
        // would show.
        rc.h->StepSeconds(1.0);
        EXPECT_FALSE(InputBlocked());
        if (!destroy) {
            EXPECT_EQ(picture->transform().LocalScale().y, halfway) << "nothing touched the picture";
            // Opened again, it shows the saved flag at once.
            PanelMgr::Instance()->OpenPanelNoAnim(panel, nullptr);
            // The flag was saved at the tap, so the cut-short flip counts as done and the picture
            // opens fully turned.
            EXPECT_EQ(PictureY(), -1.f);
            // Puts the flag back so the next round starts upright, and the panel is then destroyed
            // so that its path finds only the new one.
            panel->SetIsHandstand(false);
            PanelMgr::Instance()->CloseAllPanel();
            engine::GameObject::Destroy(panel->GetGameObject());
            rc.h->StepFrames(1);
        }
    }
}

} // namespace
