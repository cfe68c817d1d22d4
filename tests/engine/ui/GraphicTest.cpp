// Image and graphic state that game code and tweens rely on.
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/support/UiTestKit.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// Builds an Image from a template whose sprite cannot be found, then changes its state by hand.
// The unresolved name is held apart from the sprite itself, so MissingSprite reports it while
// SpriteName stays empty.
TEST(Image, NativeSizeFillClampAndMissingSpriteReference) {
    engine::testing::Harness h;
    GameObject* g = engine::Templates::InstantiateText(
        R"({"name": "Pic", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0]},
            "components": [{"type": "Image", "fields": {"m_Sprite": "vk_textures:Gone", "m_Type": "Filled",
                                                        "m_FillMethod": "Horizontal", "m_FillAmount": 0.25}}]})",
        "image");
    ASSERT_NE(g, nullptr);
    auto* img = g->GetComponent<engine::Image>();
    EXPECT_EQ(img->Type(), engine::ImageType::Filled);
    EXPECT_EQ(img->GetFillMethod(), engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.25f);
    EXPECT_EQ(img->MissingSprite(), "vk_textures:Gone");
    EXPECT_EQ(img->SpriteName(), "");
    // The unresolved reference is kept when the object is written back out.
    EXPECT_EQ(engine::Templates::Serialize(g)["components"][0]["fields"]["m_Sprite"], "vk_textures:Gone");

    // Fill amounts are clamped to 0..1 when set: 1.5 reads back as 1 and -1 as 0.
    img->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(img->FillAmount(), 1.f);
    img->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.f);

    img->SetNativeSize(); // no sprite: nothing changes
    // The template gives no sizeDelta, so 100 x 100 is the default size.
    EXPECT_EQ(g->rectTransform()->SizeDelta(), engine::Vec2(100, 100));
    auto sprite = uitest::SolidSprite("wide", 64, 16, 255, 255, 255);
    // The rect takes 48 of the 64 pixels across, so the 48 x 16 expected below shows that the
    // native size comes from the sprite's rect and not from its full width.
    sprite->rect = {8, 0, 48, 16};
    img->SetSprite(sprite);
    // A real sprite replaces the unresolved reference, so the old name is forgotten.
    EXPECT_EQ(img->MissingSprite(), "");
    EXPECT_EQ(img->SpriteName(), "wide");
    img->SetNativeSize();
    EXPECT_EQ(g->rectTransform()->SizeDelta(), engine::Vec2(48, 16));
}

TEST(Graphic, InstanceMaterialLeavesTheSharedOneAlone) {
    engine::testing::Harness h;
    GameObject* a = GameObject::Create("A", nullptr, true);
    GameObject* b = GameObject::Create("B", nullptr, true);
    auto shared = std::make_shared<engine::Material>();
    shared->shader = "UI/Dissolve";
    shared->SetFloat("_Factor", 0);
    auto* ia = a->AddComponent<engine::Image>();
    auto* ib = b->AddComponent<engine::Image>();
    ia->SetMaterial(shared);
    ib->SetMaterial(shared);
    // The first call gives this graphic a material of its own that starts with the shared one's
    // shader. Writing 0.7 to it must not reach the shared material, which the second image still
    // uses.
    auto own = ia->InstanceMaterial();
    own->SetFloat("_Factor", 0.7f);
    EXPECT_EQ(ia->InstanceMaterial(), own); // made once
    EXPECT_FLOAT_EQ(shared->GetFloat("_Factor"), 0.f);
    EXPECT_EQ(ib->GetMaterial(), shared);
    EXPECT_EQ(own->shader, "UI/Dissolve");
}

TEST(CanvasGroup, NestedGroupsMultiplyAndAnIgnoringGroupStopsTheChain) {
    engine::testing::Harness h;
    GameObject* outer = GameObject::Create("Outer", nullptr, true);
    GameObject* mid = GameObject::Create("Mid", outer, true);
    GameObject* leaf = GameObject::Create("Leaf", mid, true);
    auto* go = outer->AddComponent<engine::CanvasGroup>();
    auto* gm = mid->AddComponent<engine::CanvasGroup>();
    auto* img = leaf->AddComponent<engine::Image>();
    img->SetAlpha(0.5f);
    go->SetAlpha(0.5f);
    gm->SetAlpha(0.8f);
    go->SetInteractable(false);
    // The image's own alpha times both groups: 0.5 * 0.8 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.2f);
    // One group that is not interactable anywhere up the chain is enough to turn the leaf off;
    // blocking raycasts is a separate flag and stays on.
    EXPECT_FALSE(engine::CanvasGroup::InteractableFor(*leaf));
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsFor(*leaf));
    // The walk up from the leaf now ends at Mid, so Outer's alpha and its interactable flag no
    // longer count: 0.5 * 0.8 = 0.4.
    gm->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.4f);
    EXPECT_TRUE(engine::CanvasGroup::InteractableFor(*leaf));
    gm->SetEnabled(false); // a disabled group does nothing, so the outer one counts again
    // Mid's 0.8 and its ignore flag both drop out: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.25f);
    // Group alpha is clamped to 1 at the top.
    go->SetAlpha(3);
    EXPECT_FLOAT_EQ(go->Alpha(), 1.f);
}

} // namespace
