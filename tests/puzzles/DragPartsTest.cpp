// Drag pieces and the magnifier played by finger paths on the real root canvas, on both window sizes
// and both camera modes: the grab point stays under the finger, the clamp box, the lens's range and
// the picture that moves against it, and the pieces that cannot move.
#include "DragFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "puzzles/DragBase.h"
#include "puzzles/MagnifierBase.h"
#include "ui/PopMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using droptest::DragTest;
using engine::Vec2;

constexpr float kNear = 0.05f;

class DragParts : public DragTest {
protected:
    // The magnifier close-up, shown on the pop layer; `edit` runs on it before its pieces start up.
    PopBase* OpenCloseUp(const std::function<void(engine::GameObject&)>& edit = nullptr) {
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("fx_puzzles:MagnifierBase");
        EXPECT_NE(made, nullptr);
        if (!made) {
            return nullptr;
        }
        if (edit) {
            edit(*made);
        }
        for (DragBase* piece : made->GetComponentsInChildren<DragBase>(true)) {
            piece->Init();
        }
        auto* pop = made->GetComponent<PopBase>();
        PopMgr::Instance()->OpenPop(pop);
        rc.h->StepSeconds(0.6);
        return pop;
    }
    static engine::RectTransform& Rect(PopBase& pop, const std::string& path) {
        return *pop.gameObject().Find(path)->rectTransform();
    }
};

TEST_P(DragParts, AnOffCentreGrabStaysUnderTheFingerAndTheDefaultBoxNeverLimits) {
    PopBase* pop = OpenCloseUp();
    ASSERT_NE(pop, nullptr);
    engine::GameObject& chip = *pop->gameObject().Find("Chip");
    const Vec2 start = chip.rectTransform()->AnchoredPosition();
    const Vec2 grab{30, 15}; // off the chip's centre
    const Vec2 mid = start + grab + Vec2{260, -180};
    // Then out of the close-up and far across the screen: the ±9999 defaults do not stop it.
    const Vec2 to = start + grab + Vec2{720, -380};
    ASSERT_TRUE(rc.h->PressAt(ScreenAt(chip, start + grab)) == &chip);
    rc.h->MoveTo(ScreenAt(chip, start + grab + Vec2{40, -20}));
    rc.h->MoveTo(ScreenAt(chip, mid));
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().x, mid.x - grab.x, kNear);
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().y, mid.y - grab.y, kNear);
    EXPECT_EQ(rc.h->HitAt(ScreenAt(chip, mid)), &chip) << "the grab point is still under the finger";
    rc.h->MoveTo(ScreenAt(chip, to));
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().x, to.x - grab.x, kNear);
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().y, to.y - grab.y, kNear);
    rc.h->Release();
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().x, to.x - grab.x, kNear);
}

TEST_P(DragParts, EachAxisClampsOnItsOwn) {
    PopBase* pop = OpenCloseUp();
    ASSERT_NE(pop, nullptr);
    engine::GameObject& chip = *pop->gameObject().Find("Chip");
    auto* piece = chip.GetComponent<DragBase>();
    piece->m_Min = {-9999, 100};
    piece->m_Max = {-180, 9999};
    // Right and down: x stops at -180, y at 100.
    DragPiece(chip, {{0, 0}, {20, 0}, {200, -200}});
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().x, -180, kNear);
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().y, 100, kNear);
    // Left and up are open: it follows exactly.
    DragPiece(chip, {{0, 0}, {-20, 0}, {-60, 40}});
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().x, -240, kNear);
    EXPECT_NEAR(chip.rectTransform()->AnchoredPosition().y, 140, kNear);
}

TEST_P(DragParts, TheLensReachesHalfTheSizeDifferenceOverTheRateAndThePictureStopsWithIt) {
    PopBase* pop = OpenCloseUp();
    ASSERT_NE(pop, nullptr);
    engine::GameObject& lens = *pop->gameObject().Find("Lens");
    engine::RectTransform& view = Rect(*pop, "View");
    engine::RectTransform& picture = Rect(*pop, "View/Picture");
    // Picture 480 x 320 behind an 80 x 80 viewport at twice the lens's movement: the lens may go
    // (480 - 80) / 2 / 2 = 100 sideways and (320 - 80) / 2 / 2 = 60 up or down.
    struct Case {
        Vec2 finger; // from the lens's start
        Vec2 lens;
    };
    const Case cases[] = {
        {{-30, 20}, {-30, 20}}, {{300, 0}, {100, 0}}, {{300, 200}, {100, 60}}, {{-500, -500}, {-100, -60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        const Vec2 at = lens.rectTransform()->AnchoredPosition();
        DragPiece(lens, {{0, 0}, c.finger * 0.5f - at, c.finger - at});
        EXPECT_NEAR(lens.rectTransform()->AnchoredPosition().x, c.lens.x, kNear);
        EXPECT_NEAR(lens.rectTransform()->AnchoredPosition().y, c.lens.y, kNear);
        EXPECT_NEAR(view.AnchoredPosition().x, c.lens.x, kNear);
        EXPECT_NEAR(view.AnchoredPosition().y, c.lens.y, kNear);
        EXPECT_NEAR(picture.AnchoredPosition().x, -2 * c.lens.x, kNear);
        EXPECT_NEAR(picture.AnchoredPosition().y, -2 * c.lens.y, kNear);
    }
    // At the edge the picture is off by exactly half the size difference.
    EXPECT_NEAR(picture.AnchoredPosition().x, 200, kNear);
    EXPECT_NEAR(picture.AnchoredPosition().y, 120, kNear);
}

TEST_P(DragParts, PiecesThatCannotMoveStayPut) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> edit;
        const char* piece;
        int errors; // logged for this close-up
    };
    const Case cases[] = {
        {"a picture as large as its viewport",
         [](engine::GameObject& g) {
             g.Find("View/Picture")->rectTransform()->SetSizeDelta({80, 80});
         },
         "Lens", 0},
        {"a zero rate on one axis",
         [](engine::GameObject& g) {
             g.Find("Lens")->GetComponent<MagnifierBase>()->m_PixelRate = {2, 0};
         },
         "Lens", 1},
        {"a piece whose parent is no UI rect",
         [](engine::GameObject& g) {
             engine::GameObject* holder = engine::GameObject::Create("Holder", &g, false);
             g.Find("Chip")->SetParent(holder, false);
         },
         "Holder/Chip", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rc.h->Log().Clear();
        PopBase* pop = OpenCloseUp(c.edit);
        ASSERT_NE(pop, nullptr);
        engine::GameObject& piece = *pop->gameObject().Find(c.piece);
        const Vec2 start = piece.rectTransform()->AnchoredPosition();
        const Vec2 screen = RectCentre(piece);
        rc.h->DragThrough({screen, screen + Vec2{30, 0}, screen + Vec2{60, 40}, screen + Vec2{90, 50}});
        EXPECT_NEAR(piece.rectTransform()->AnchoredPosition().x, start.x, kNear);
        EXPECT_NEAR(piece.rectTransform()->AnchoredPosition().y, start.y, kNear);
        const auto errors = rc.h->Log().Lines(engine::LogLevel::Error);
        ASSERT_EQ(static_cast<int>(errors.size()), c.errors) << testing::PrintToString(errors);
        if (c.errors > 0) {
            EXPECT_NE(errors.front().find(std::string("(Clone)/") + c.piece), std::string::npos)
                << errors.front();
        }
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(&pop->gameObject());
        rc.h->StepFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DragParts, droptest::kScreens, droptest::ScreenName);

} // namespace
