// The sliding corridor panel: its default and saved scroll position, the faster foreground and the hand
// hint completed by the first scroll.
#include "ChapterFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/DataMgr.h"
#include "ui/MSlidePanelBase.h"
#include "ui/PanelMgr.h"

using paneltest::ChapterTest;

class Corridor : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        BuildChapter();
    }
    std::string View() const { return sceneParentPath + "/Corridor/View"; }
};

TEST_F(Corridor, OpensAtTheDefaultThenWhereItWasLeft) {
    Panel("Corridor")->Btn_Open();
    // 3000 / 2 - 1136 / 2 in canvas units, whatever the window's pixel size.
    EXPECT_FLOAT_EQ(h.ReadAnchoredPosition(View() + "/Content").x, 932.f);
    EXPECT_NEAR(h.ReadAnchoredPosition(View() + "/Fg").x, 932.f * 1.3f, 0.01f);

    // A finger drags the corridor left; the foreground keeps 1.3 times the corridor's offset.
    h.Drag(View(), {-300, 0}, 10);
    const float x = h.ReadAnchoredPosition(View() + "/Content").x;
    EXPECT_LT(x, 932.f - 200.f);
    EXPECT_NEAR(h.ReadAnchoredPosition(View() + "/Fg").x, x * 1.3f, 0.01f);
    h.Find(View() + "/Content")->rectTransform()->SetAnchoredPosition({-200, 0});
    h.Find(View())->GetComponent<CorridorScrollView>()->OnValueChanged({0, 0});
    EXPECT_NEAR(h.ReadAnchoredPosition(View() + "/Fg").x, -260.f, 0.01f);

    PanelMgr::Instance()->ClosePanel(Panel("Corridor"), nullptr);
    EXPECT_FLOAT_EQ(DataMgr::GetFloat("C7_Corridorx", 0), -200.f);
    Panel("Corridor")->Btn_Open();
    EXPECT_FLOAT_EQ(h.ReadAnchoredPosition(View() + "/Content").x, -200.f);
}

TEST_F(Corridor, ScrollingRightCompletesTheHandHint) {
    Panel("Corridor")->Btn_Open();
    auto* hand = h.Find(sceneParentPath + "/Corridor/Hand")->GetComponent<paneltest::FixtureOperation>();
    ASSERT_NE(hand, nullptr);
    auto* slide = static_cast<MSlidePanelBase*>(Panel("Corridor"));
    slide->OnValueChanged({0.005f, 0});
    EXPECT_EQ(hand->m_Value, 0);
    slide->OnValueChanged({0.5f, 0});
    EXPECT_EQ(hand->m_Value, 1);
}
