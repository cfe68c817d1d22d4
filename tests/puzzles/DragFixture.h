#pragma once
// The drag puzzles on the real root canvas, played by finger paths on screen points, on two window
// sizes and with the UI camera orthographic or in perspective:
//
//   TEST_P(KlotskiBoard, ...) {
//       auto* board = OpenLock<LockKlotskiBase>("LockKlotskiBase");
//       DragPiece(*board, "Bar", {{0, -20}, {0, -200}});   // canvas units from the piece's centre
//   }
//   INSTANTIATE_TEST_SUITE_P(Screens, KlotskiBoard, droptest::kScreens, droptest::ScreenName);
#include "LockFixture.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ScenePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace droptest {

struct Screen {
    int width;
    int height;
    bool perspective;
};

inline const auto kScreens = ::testing::Values(Screen{1136, 640, false}, Screen{1136, 640, true},
                                               Screen{1704, 960, false}, Screen{1704, 960, true});

inline std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.perspective ? "Perspective" : "Orthographic");
}

class DragTest : public locktest::LockTest, public ::testing::WithParamInterface<Screen> {
protected:
    DragTest() : LockTest(GetParam().width, GetParam().height) {}

    void SetUp() override {
        LockTest::SetUp();
        if (GetParam().perspective) {
            rc.root->IsOrthographic(true);
        }
    }

    // The screen point of a point given in the piece's parent's space (canvas units, parent's pivot
    // origin): where the piece's anchored position would put its centre.
    [[nodiscard]] static engine::Vec2 ScreenAt(const engine::GameObject& piece, engine::Vec2 parentLocal) {
        const engine::GameObject* parent = piece.Parent();
        EXPECT_NE(parent, nullptr);
        return parent ? engine::testing::ScreenPointOf(*parent, parentLocal) : engine::Vec2{};
    }
    // The screen point of the object's rect centre.
    [[nodiscard]] static engine::Vec2 RectCentre(const engine::GameObject& g) {
        return engine::testing::ScreenPointOf(g);
    }

    // A finger path over a piece: pressed on the piece's centre moved by the first offset, then moved
    // to the centre plus each later offset, released at the last. Offsets are canvas units.
    void DragPiece(const engine::GameObject& piece, const std::vector<engine::Vec2>& offsets) {
        const engine::Vec2 centre = piece.rectTransform()->AnchoredPosition();
        std::vector<engine::Vec2> points;
        for (engine::Vec2 o : offsets) {
            points.push_back(ScreenAt(piece, centre + o));
        }
        rc.h->DragThrough(points);
    }

    // A lock's part by its path under the lock.
    static engine::GameObject& Piece(const LockBase& lock, const std::string& path) {
        return *lock.gameObject().Find(path);
    }
    // Closes and destroys a lock, for a table that opens a fresh one per case.
    void Close(LockBase* lock) {
        PopMgr::Instance()->CloseAllPop();
        engine::GameObject::Destroy(&lock->gameObject());
        rc.h->StepFrames(1);
    }
};

} // namespace droptest
