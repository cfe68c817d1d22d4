// The scratch card on the real root canvas: which pixels a stamp touches, where the pointer lands on
// the picture, and when a release completes the operation.
#include "StoryHelperKit.h"
#include "shell/DataMgr.h"
#include "story/UIDETB.h"

#include <algorithm>

namespace {

// Stamps, taps and drags on a small card and counts the pixels that turn clear or opaque. Card()
// places a card, applies the settings and then steps the frame that sets it up, so settings have
// to be in by then. A rect unit is half a pixel: local (x, y) lands on pixel (50 + x / 2, 30 + y /
// 2). Stamps change pixels at once, while completion follows a release and shows as a saved key,
// "Fx" plus the card's name.
constexpr engine::Vec2 kScreenCentre{568, 320};
constexpr int kWidth = 100;
constexpr int kHeight = 60;

class ScratchTest : public storyhelpers::HelperTest {
protected:
    // A fresh card (100 x 60 opaque pixels shown in a 200 x 120 rect) in the middle of the screen, set up.
    UIDETB* Card(const std::function<void(UIDETB&)>& configure = nullptr,
                 const std::string& name = "Scratch") {
        UIDETB* card = Place<UIDETB>(name);
        if (card && configure) {
            configure(*card);
        }
        rc.h->StepFrames(1);
        return card;
    }
    [[nodiscard]] static int ClearPixels(const UIDETB& card) {
        const auto& pixels = card.NowTex()->Pixels();
        return static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [](const engine::Color& c) { return c.a == 0; }));
    }
    [[nodiscard]] static bool IsClear(const UIDETB& card, int x, int y) {
        return card.NowTex()->GetPixel(x, y).a == 0;
    }
    // Clears every pixel but `keep` of them in the top right corner.
    static void EraseAllBut(UIDETB& card, int keep) {
        // Counting starts at the top right, so with keep at 60 the survivors are columns 40 to 99
        // of row 59. A stamp at the centre reaches up to row 50 and leaves them alone.
        int kept = 0;
        for (int y = kHeight - 1; y >= 0; --y) {
            for (int x = kWidth - 1; x >= 0; --x) {
                if (kept < keep) {
                    ++kept;
                    continue;
                }
                card.Eraser(x, y, engine::Color::White());
            }
        }
    }
    void PressAndRelease(engine::Vec2 local = {}) {
        rc.h->PressAt(kScreenCentre + local);
        rc.h->Release();
    }
};

struct StampCase {
    const char* name;
    int brush;
    bool disc;
    engine::Vec2 local;
    int cleared;
};

TEST_F(ScratchTest, StampsTouchTheBrushShapeInsideThePicture) {
    // Brushes 40 and 41 both halve to radius 20, and a square spans that on either side of its
    // middle pixel, 41 in all. The disc takes the pixels with dx * dx + dy * dy up to 400, which
    // are 1257. Local x 98 is column 99, so just columns 79 to 99 lie inside, 21 by 41.
    const StampCase cases[] = {
        {"square, brush 40", 40, false, {0, 0}, 41 * 41},
        {"disc, brush 40: radius 20", 40, true, {0, 0}, 1257},
        {"disc, brush 41: radius 20 too", 41, true, {0, 0}, 1257},
        {"square at pixel (0, 0): a quarter", 40, false, {-100, -60}, 21 * 21},
        {"square at the last column", 40, false, {98, 0}, 21 * 41},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.name);
        UIDETB* card = Card([&](UIDETB& u) { u.m_BrushScale = c.brush; });
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->NowTex(), nullptr);
        EXPECT_EQ(card->Radius(), 20);
        if (c.disc) {
            card->DrawCircle(c.local);
        } else {
            // Despite its name this stamps the square.
            card->DrawDiamond(c.local);
        }
        EXPECT_EQ(ClearPixels(*card), c.cleared);
        // Switched off so that the next case has the middle of the screen to itself.
        card->gameObject().SetActive(false);
    }
}

TEST_F(ScratchTest, TheRectCentreIsThePictureCentre) {
    UIDETB* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Ratio(), (engine::Vec2{0.5f, 0.5f}));
    const UIDETB::Pixel corner = card->PixelOf({-100, -60});
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    // A press there on screen clears the corner pixel and its quarter of the square.
    rc.h->PressAt(kScreenCentre + engine::Vec2{-100, -60} + engine::Vec2{0.25f, 0.25f});
    rc.h->Release();
    // The added quarter unit is an eighth of a pixel. It puts the press inside pixel (0, 0)
    // instead of on its very edge, where rounding could tip it out.
    EXPECT_TRUE(IsClear(*card, 0, 0));
    EXPECT_TRUE(IsClear(*card, 20, 20));
    EXPECT_FALSE(IsClear(*card, 21, 0));
    EXPECT_EQ(ClearPixels(*card), 21 * 21);
}

TEST_F(ScratchTest, EraseCompletesOnlyBelowOnePercentLeft) {
    UIDETB* card = Card();
    ASSERT_NE(card, nullptr);
    EraseAllBut(*card, 60); // 1 % of 6000
    PressAndRelease();
    // Time enough for a completion to be saved: the same wait further down does find the key,
    // which gives its absence here a meaning.
    rc.h->StepSeconds(1.5);
    EXPECT_FALSE(Saved("FxScratch")) << "1 % left";
    EXPECT_FALSE(card->IsEnter());
    // Takes one of the 60 survivors and leaves 59 of 6000, just under 1 %. The drag does not reach
    // row 59; it supplies the release.
    card->Eraser(kWidth - 1, kHeight - 1, engine::Color::White());
    rc.h->DragAt(kScreenCentre, kScreenCentre + engine::Vec2{-60, 0});
    rc.h->StepSeconds(1.5);
    EXPECT_TRUE(Saved("FxScratch")) << "a drag and release on the same copy completes and saves the key";
    ClearEffects();
    PressAndRelease();
    EXPECT_TRUE(rc.h->Log().Contains("已经完成了:FxScratch")) << "a done card only logs";
}

TEST_F(ScratchTest, DrawModeStartsClearAndCompletesAboveTheRate) {
    UIDETB* card = Card([](UIDETB& u) { u.m_DrawType = UIDETB::DrawType::Draw; });
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(ClearPixels(*card), kWidth * kHeight);
    PressAndRelease();
    EXPECT_EQ(ClearPixels(*card), kWidth * kHeight - 41 * 41) << "a stamp paints the picture in";
    EXPECT_EQ(card->NowTex()->GetPixel(50, 30), (engine::Color{180 / 255.f, 150 / 255.f, 90 / 255.f, 1}));
    // One stamp fills 1681 of 6000 pixels, about 28 %, which is too little to complete.
    rc.h->StepSeconds(1.5);
    EXPECT_FALSE(Saved("FxScratch"));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            card->Draw(x, y, engine::Color::White());
        }
    }
    PressAndRelease();
    rc.h->StepSeconds(1.5);
    EXPECT_TRUE(Saved("FxScratch"));
}

TEST_F(ScratchTest, ADiscAtThePressThenSquaresWhileDragging) {
    UIDETB* card = Card([](UIDETB& u) { u.m_DrawShape = UIDETB::DrawShape::Circle; });
    ASSERT_NE(card, nullptr);
    rc.h->PressAt(kScreenCentre + engine::Vec2{0.25f, 0.25f});
    rc.h->StepFrames(2);
    EXPECT_EQ(ClearPixels(*card), 1257) << "a still finger keeps the disc";
    // Twenty units are 10 pixels, so the new centre is (60, 30) and its square covers columns 40
    // to 80 and rows 10 to 50.
    rc.h->MoveTo(kScreenCentre + engine::Vec2{20.25f, 0.25f});
    EXPECT_TRUE(IsClear(*card, 80, 50)) << "the corner of the square at the new point";
    // A square at the press point (50, 30) would have cleared this corner. The disc misses it, as
    // 20 * 20 + 20 * 20 is 800, and the dragged square starts at column 40.
    EXPECT_FALSE(IsClear(*card, 30, 10)) << "the press made a disc, not a square";
    rc.h->Release();
}

TEST_F(ScratchTest, DragSoundOnlyForAPressThatWasLetThrough) {
    // Saved before the card is placed, so the card comes up already done and refuses the press.
    DataMgr::SaveDo("FxScratch");
    UIDETB* done = Card([](UIDETB& u) { u.m_MoveSoundName = "TouchButton"; });
    ASSERT_NE(done, nullptr);
    ClearEffects();
    rc.h->DragAt(kScreenCentre, kScreenCentre + engine::Vec2{60, 0});
    EXPECT_EQ(CountEffect("TouchButton"), 0) << "a refused press drags silently";
    EXPECT_EQ(ClearPixels(*done), 0);
    // Both cards sit at the same spot; with this one off and the key deleted, the second drag
    // meets a new, unfinished card.
    done->gameObject().SetActive(false);

    DataMgr::DeleteData("FxScratch");
    UIDETB* card = Card([](UIDETB& u) { u.m_MoveSoundName = "TouchButton"; });
    ASSERT_NE(card, nullptr);
    ClearEffects();
    rc.h->DragAt(kScreenCentre, kScreenCentre + engine::Vec2{60, 0});
    EXPECT_GE(CountEffect("TouchButton"), 1);
    EXPECT_GT(ClearPixels(*card), 0);
}

TEST_F(ScratchTest, APictureWithoutAlphaIsReportedAndNeverCompletes) {
    UIDETB* card = Card(nullptr, "ScratchClear");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(rc.h->Log().Contains("ScratchClear(Clone): the scratch card's picture"));
    // A picture that starts with no alpha could pass for a card already scratched. Coverage stays
    // 0 instead, and the release saves no key.
    EXPECT_EQ(card->Coverage(), 0);
    rc.h->PressAt(kScreenCentre);
    rc.h->Release();
    rc.h->StepSeconds(1.5);
    EXPECT_FALSE(Saved("FxScratchClear"));
}

} // namespace
