// The store on the real root canvas: its labels follow the language, its gold total follows every change
// of gold, the publisher's build keeps the free-gold offer as the template has it, and its lights keep
// cycling through their animations.
#include "engine/anim/Animator.h"
#include "sdk/Platform.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "support/GoldBoot.h"
#include "windows/Window_Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace goldtest;

// Drives the store window in a booted game and reads back what the canvas shows. Each test boots
// its own GoldBoot and opens the store; the first two go on using the returned pointer after a tap
// on Close, so they rely on the closed window staying alive and being opened again. Language, gold
// and the publisher flag are global state, set around the window and not through it.
TEST(Store, LabelsFollowTheLanguageAndTheTotalFollowsTheGold) {
    GoldBoot b;
    GameDataManager::SetGold(7);
    auto* store = Window_Store::OpenWindow();
    ASSERT_NE(store, nullptr);
    b.h->StepSeconds(1);
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Sign/Title"), "Shop");
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Offers/Content/FreeGold/Button/Label"), "Free");
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Offers/Content/FreeGold/Text"), "Watch a short video for 1 free gold.");
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Gold/Count"), "7");
    GameDataManager::SetGold(19); // gold spent or won anywhere
    // No frame is stepped between the change and this read, so the total has to follow SetGold at
    // once, not on the window's next update.
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Gold/Count"), "19");

    b.h->Tap(kStore + "Frame/Close");
    GameDataManager::SetLanguage(3);
    LanguageManager::RefreshTexts(*store->GetGameObject());
    Window_Store::OpenWindow();
    b.h->StepSeconds(1);
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Sign/Title"), "ショップ");
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Offers/Content/FreeGold/Button/Label"), "無料");
    EXPECT_EQ(b.h->ReadText(kStore + "Frame/Offers/Content/Rate/Button/Label"), "評価する");
    EXPECT_EQ(store->m_NowLanguage, 3);
}

TEST(Store, ThePublisherBuildKeepsTheOfferAsTheTemplateHasIt) {
    GoldBoot b;
    auto* store = Window_Store::OpenWindow();
    ASSERT_NE(store, nullptr);
    b.h->Tap(kStore + "Frame/Close");
    // Hiding the offer by hand makes the next check meaningful: an open that switched the offer on
    // would undo this.
    store->m_freeObject->SetActive(false);
    Platform::IsQrv = true;
    Window_Store::OpenWindow();
    EXPECT_FALSE(b.h->ReadActive(kStore + "Frame/Offers/Content/FreeGold"));
    // The flag is static and outlives the window. It is cleared for the ordinary open below, which
    // must show the offer again, and for later tests.
    Platform::IsQrv = false;
    b.h->Tap(kStore + "Frame/Close");
    Window_Store::OpenWindow();
    EXPECT_TRUE(b.h->ReadActive(kStore + "Frame/Offers/Content/FreeGold"));
}

TEST(Store, TheLightsKeepCycling) {
    GoldBoot b;
    auto* store = Window_Store::OpenWindow();
    ASSERT_NE(store, nullptr);
    auto* lights = store->m_LightAni.Get();
    ASSERT_NE(lights, nullptr);
    const std::set<std::string> names(store->m_LigAnimName.begin(), store->m_LigAnimName.end());
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        b.h->StepSeconds(0.5);
        const std::string state = lights->CurrentStateName();
        EXPECT_TRUE(names.count(state)) << state;
        // A normalized time of 1 is the end of one pass; the extra 0.05 allows for a step that
        // lands just past it.
        EXPECT_LE(lights->NormalizedTime(), 1.05f) << "a finished light animation hands over to the next";
        seen.insert(state);
    }
    EXPECT_GE(seen.size(), 2u);
    b.h->Tap(kStore + "Frame/Close");
    EXPECT_TRUE(GoldBoot::InputFree());
}

} // namespace
