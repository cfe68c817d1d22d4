// One bag slot from the shipped slot template on the game's own root canvas: its select, deselect and
// combination-choice looks and timing, and what a tap hands to the bag window.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundleManager.h"
#include "shell/LanguageManager.h"
#include "story/BagItem.h"
#include "support/RecordingServices.h"
#include "ui/Blink.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using vktest::kRegion;

constexpr const char* kKey = "C0手术室_钥匙";
constexpr const char* kNote = "C0手术室_纸片1";

class BagSlot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(rc.root, nullptr);
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("vk_prefabs:BagItem");
        ASSERT_NE(made, nullptr);
        made->SetParent(rc.h->Find(std::string(kRegion) + "WindowStar"), false);
        slot = made->GetComponent<BagItem>();
        ASSERT_NE(slot, nullptr);
        slot->Init(nullptr);
        base = std::string(kRegion) + "WindowStar/BagItem(Clone)/";
        // The item names shown as top tips come from the shipped language table.
        AssetBundleManager::Instance()->LoadAssetBundleAsync(AssetBundleNames::vk_gamedatas);
        rc.h->StepFrames(3);
        LanguageManager::Instance()->Init();
        engine::AudioSystem::Get().ClearRecorded();
    }
    void TearDown() override { LanguageManager::Instance()->Reset(); }

    // What the bag window does with a picked-up item once its flight lands.
    void Fill(const std::string& name, ItemType type) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name + "_Pic";
        slot->Refresh(ItemInfo(name, sprite, type, nullptr));
        slot->m_Icon->SetEnabled(true);
    }
    [[nodiscard]] float X(const std::string& part) const {
        return rc.h->Find(base + part)->transform().LocalPosition().x;
    }
    [[nodiscard]] int TouchButtons() const {
        auto effects = rc.Effects();
        return static_cast<int>(std::count(effects.begin(), effects.end(), "TouchButton"));
    }

    vktest::RootCanvas rc;
    testsupport::RecordingServices fake;
    BagItem* slot = nullptr;
    std::string base;
};

struct LookAt {
    int frame; // after Select
    float triggerX;
    float cursorX;
};

TEST_F(BagSlot, SelectSlidesTheTriggerAndCursorThenBlinksAndUnselectParksThem) {
    Fill(kKey, ItemType::Normal);
    EXPECT_FLOAT_EQ(X("CursorAnchor/ChooseCursor"), 110.f) << "the cursor waits under the slot";
    slot->Select();
    EXPECT_TRUE(slot->m_OutLine->Enabled());
    EXPECT_EQ(rc.h->ReadText(std::string(kRegion) + "TopTip/Text"), "Small key")
        << "the item's name shows as a top tip";

    // Both slides take 0.2 s with the default ease (out-quad): 3/4 of the way at half time.
    const LookAt looks[] = {{6, -15.f, 27.5f}, {12, -20.f, 0.f}, {30, -20.f, 0.f}};
    int at = 0;
    for (const LookAt& l : looks) {
        SCOPED_TRACE(l.frame);
        rc.h->StepFrames(l.frame - at);
        at = l.frame;
        EXPECT_NEAR(X("Trigger"), l.triggerX, 0.3f);
        EXPECT_NEAR(X("CursorAnchor/ChooseCursor"), l.cursorX, 0.5f);
    }
    // The cursor blinks 3 times over 0.5 s from the end of its slide: off for the first 1/12 s.
    auto* cursor = rc.h->Find(base + "CursorAnchor/ChooseCursor");
    auto* blink = cursor->GetComponent<Blink>();
    ASSERT_NE(blink, nullptr) << "the slide's end starts a blink on the cursor";
    EXPECT_TRUE(blink->IsBlinking());
    rc.h->StepSeconds(0.45); // 0.2 + 0.5 s after Select
    EXPECT_FALSE(blink->IsBlinking());
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(base + "CursorAnchor/ChooseCursor"), 1.f);

    slot->ChooseChooseCompound();
    slot->UnSelect();
    EXPECT_FALSE(slot->m_OutLine->Enabled());
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(base + "Trigger/ChooseCompound"), 0.f) << "deselecting hides the choice";
    EXPECT_FALSE(rc.h->ReadRaycastTarget(base + "Trigger/ChooseCompound"));
    rc.h->StepFrames(1);
    EXPECT_FLOAT_EQ(X("CursorAnchor/ChooseCursor"), 110.f) << "the cursor jumps back at once";
    rc.h->StepFrames(5);
    EXPECT_NEAR(X("Trigger"), -5.f, 0.3f);
    rc.h->StepFrames(7);
    EXPECT_FLOAT_EQ(X("Trigger"), 0.f);
}

TEST_F(BagSlot, SelectingAgainLandsTheCursorsRunningTweensFirst) {
    Fill(kKey, ItemType::Normal);
    slot->Select();
    rc.h->StepFrames(6); // the cursor is still sliding in
    slot->Select();      // the bag window selects the same slot again
    rc.h->StepFrames(1);
    EXPECT_FLOAT_EQ(X("CursorAnchor/ChooseCursor"), 0.f) << "the running slide was completed, not overtaken";
    auto* blink = rc.h->Find(base + "CursorAnchor/ChooseCursor")->GetComponent<Blink>();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->IsBlinking()) << "a completed slide still ends in its blink";

    // Moving the selection away and back while the cursor blinks (frame 19; the blink began at 18 with
    // the second slide's end): the cursor parks, slides in anew and blinks again from frame 31.
    rc.h->StepFrames(12);
    ASSERT_TRUE(blink->IsBlinking());
    slot->UnSelect();
    slot->Select();
    rc.h->StepFrames(6);
    EXPECT_NEAR(X("CursorAnchor/ChooseCursor"), 27.5f, 0.5f);
    rc.h->StepFrames(29); // frame 54: past the end of the blink that began at 18
    EXPECT_TRUE(blink->IsBlinking());
    rc.h->StepFrames(12);
    EXPECT_FALSE(blink->IsBlinking());
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(base + "CursorAnchor/ChooseCursor"), 1.f);
}

TEST_F(BagSlot, TheCombinationHighlightFadesOverOneSecondAndTakesTouchesOnlyWhileChosen) {
    Fill(kNote, ItemType::Combi);
    const std::string highlight = base + "Trigger/ChooseCompound";
    slot->ChooseChooseCompound();
    EXPECT_TRUE(rc.h->ReadRaycastTarget(highlight));
    rc.h->StepSeconds(0.5);
    EXPECT_GT(rc.h->ReadAlpha(highlight), 0.5f);
    EXPECT_LT(rc.h->ReadAlpha(highlight), 1.f);
    rc.h->StepSeconds(0.55);
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(highlight), 1.f);

    slot->CancelChooseCompound();
    EXPECT_FALSE(rc.h->ReadRaycastTarget(highlight));
    rc.h->StepSeconds(0.5);
    EXPECT_GT(rc.h->ReadAlpha(highlight), 0.f);
    rc.h->StepSeconds(0.55);
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(highlight), 0.f);
}

TEST_F(BagSlot, RefreshAndClearSwitchTheSlotsParts) {
    slot->gameObject().SetActive(false);
    Fill(kNote, ItemType::Combi);
    EXPECT_TRUE(slot->gameObject().ActiveSelf()) << "a filled slot shows";
    EXPECT_EQ(rc.h->ReadSpriteName(base + "Trigger/Icon"), std::string(kNote) + "_Pic");
    EXPECT_TRUE(rc.h->ReadActive(base + "Trigger/CompoundIcon")) << "a combination host wears the badge";
    EXPECT_TRUE(rc.h->ReadRaycastTarget(base + "Trigger"));

    slot->ChooseChooseCompound();
    slot->Clear();
    EXPECT_FALSE(slot->m_Info.has_value());
    EXPECT_FALSE(slot->m_Icon->Enabled());
    EXPECT_FALSE(rc.h->ReadActive(base + "Trigger/CompoundIcon"));
    EXPECT_FLOAT_EQ(rc.h->ReadAlpha(base + "Trigger/ChooseCompound"), 0.f);
    EXPECT_FALSE(rc.h->ReadRaycastTarget(base + "Trigger"));
    engine::Vec2 centre;
    ASSERT_TRUE(rc.h->ScreenPointOf(base + "Trigger", centre));
    rc.h->StepFrames(1);
    EXPECT_NE(rc.h->HitAt(centre), rc.h->Find(base + "Trigger")) << "an emptied slot takes no taps";

    // Refilled with a plain item: the icon stays off until the bag window shows it, the badge stays off.
    slot->Refresh(ItemInfo(kKey, ItemType::Normal));
    EXPECT_FALSE(slot->m_Icon->Enabled());
    EXPECT_FALSE(rc.h->ReadActive(base + "Trigger/CompoundIcon"));
    ASSERT_NE(slot->m_IconTrans.Get(), nullptr);
    EXPECT_EQ(slot->m_IconTrans->GetGameObject(), rc.h->Find(base + "Trigger/Icon"));
}

TEST_F(BagSlot, ATapOnAnEmptySlotOnlySoundsAndAFilledOneGoesToTheBagWindow) {
    EXPECT_EQ(rc.h->Tap(base + "Trigger"), rc.h->Find(base + "Trigger"));
    EXPECT_EQ(TouchButtons(), 1);
    EXPECT_TRUE(fake.rec.slotsSelected.empty()) << "a slot without an item asks the bag window nothing";

    Fill(kKey, ItemType::BagPop);
    rc.h->Tap(base + "Trigger/Icon"); // the icon takes no touches: the tap lands on the trigger
    EXPECT_EQ(TouchButtons(), 2);
    EXPECT_EQ(fake.rec.slotsSelected, std::vector<std::string>{kKey});
    EXPECT_TRUE(rc.h->Log().UnexpectedErrors().empty());
}

} // namespace
