// The pop-up manager on the game's own root canvas: where a framed pop, its frame and the close button
// end up, and that the root canvas's close button closes the pop.
#include "UiTestSupport.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Mask.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kLetter = R"({
  "name": "Letter", "rect": {"sizeDelta": [600, 400]},
  "components": [{"type": "Image"}, {"type": "PopBase", "fields": {"m_IsMoveScene": false}}]
})";

TEST(PopLayer, AFramedPopSitsInTheFrameAndTheCloseButtonClosesIt) {
    vktest::RootCanvas rc;
    ASSERT_NE(rc.root, nullptr);
    engine::GameObject* letter = engine::Templates::InstantiateText(kLetter, "letter fixture");
    ASSERT_NE(letter, nullptr);
    auto* pop = letter->GetComponent<PopBase>();
    pop->Init({});
    PopMgr::Instance()->OpenPop(pop);
    rc.h->StepSeconds(0.6);

    const std::string layer = std::string(vktest::kRegion) + "PopLayer/";
    EXPECT_EQ(letter->Path(), layer + "PopPanel/Letter(Clone)");
    EXPECT_TRUE(pop->m_IsOpen);
    // The clip region is the pop's own size; the frame around it is 40 x 37 larger.
    engine::GameObject* clip = rc.h->Find(layer + "PopPanel");
    EXPECT_FLOAT_EQ(clip->rectTransform()->Width(), 600.f);
    EXPECT_FLOAT_EQ(clip->rectTransform()->Height(), 400.f);
    ASSERT_NE(clip->GetComponent<engine::RectMask2D>(), nullptr);
    EXPECT_TRUE(clip->GetComponent<engine::RectMask2D>()->Enabled());
    engine::GameObject* frame = rc.h->Find(layer + "PopScale/PopFg");
    EXPECT_TRUE(rc.h->ReadActive(layer + "PopScale/PopFg"));
    EXPECT_FLOAT_EQ(frame->rectTransform()->Width(), 640.f);
    EXPECT_FLOAT_EQ(frame->rectTransform()->Height(), 437.f);
    EXPECT_NEAR(rc.h->Find(layer + "PopScale")->transform().LocalScale().x, 1.f, 1e-3f);

    // The close button sits on the frame's corner, outside the pop, and takes the tap.
    const std::string close = layer + "PopScale/PopFg/PopClose";
    EXPECT_EQ(rc.h->Tap(close), rc.h->Find(close));
    EXPECT_TRUE(PopMgr::Instance()->OpenedPops().empty());
    EXPECT_FALSE(pop->m_IsOpen);
    EXPECT_FALSE(letter->ActiveSelf());
}

} // namespace
