// The dialogue parts on this side of the dialogue windows: the result record, the speaker portrait and
// the negotiation window's answer row.
#include "engine/anim/Animator.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ShellDataSupport.h"
#include "story/AnswerItem.h"
#include "story/ChatEndItem.h"
#include "story/ChatRole.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds each part from plain values or JSON templates and drives it through its own calls, so no
// dialogue window has to be opened. The record is checked by value, while the portrait and the
// answer row are read back through their images, texts and animator. Tints, plate widths and
// animator states change over frames, so the tests step the harness clock between a call and its
// check. Steps inside one test build on the state left by the step before, so their order matters.
struct ReportCase {
    const char* what;
    ChatEndItem report;
};

TEST(ChatEndItemRecord, ClearGivesBackANewRecord) {
    // The cases complement each other: the first two carry answer fields that must be emptied, and
    // the last two carry the true flag that must be reset.
    const ReportCase cases[] = {
        {"an answer that leads on", {"D2_010", "D2_010_A1", "D2_011", false}},
        {"an answer that ends the dialogue", {"D2_011", "D2_011_A2", "0", true}},
        {"the end after the last line", {"D2_012", "", "", true}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, since the case table is const and Clear changes the record in place.
        ChatEndItem item = c.report;
        // Assigning through the result also checks that Clear returns the record itself; with a
        // returned copy, item.ChatId would not become D3_001.
        item.Clear().ChatId = "D3_001"; // the windows clear and refill the one record they reuse
        EXPECT_EQ(item.ChatId, "D3_001");
        EXPECT_EQ(item.AnswerID, "");
        EXPECT_EQ(item.AnswerChatID, "");
        EXPECT_FALSE(item.IsLast);
    }
    // A default-built record must match a cleared one, so code reading a record need not know
    // which of the two it has.
    ChatEndItem fresh;
    EXPECT_TRUE(fresh.ChatId.empty() && fresh.AnswerID.empty() && fresh.AnswerChatID.empty());
    EXPECT_FALSE(fresh.IsLast);
}

// A file that can't be read gives an empty string rather than a failure at this point.
std::string Png(const char* fixture) {
    return engine::Files::ReadAllBytes(std::string(VK_SOURCE_DIR "/tests/fixtures/bundles/") + fixture)
        .value_or("");
}

// References are written as a path from the root, with the component after the bar. The picture
// starts white with alpha 0, so it shows only once a tint has run. The plate starts 0 wide and 48
// high, and the name is anchored to its full area, so the name's rectangle grows with it.
constexpr const char* kPortrait = R"({
  "name": "Role", "rect": {"sizeDelta": [400, 600]},
  "components": [{"type": "ChatRole", "fields": {
      "m_RoleImage": "Role/Picture|Image", "m_RoleName": "Role/Plate/Name|Text", "m_NameBgTrans": "Role/Plate"}}],
  "children": [
    {"name": "Picture", "rect": {"sizeDelta": [300, 500]}, "components": [{"type": "Image", "fields": {"m_Color": [1, 1, 1, 0]}}]},
    {"name": "Plate", "rect": {"anchoredPosition": [0, -260], "sizeDelta": [0, 48]}, "components": [{"type": "Image"}],
     "children": [{"name": "Name", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Text", "fields": {"m_FontSize": 28, "m_HorizontalOverflow": "Overflow"}}]}]}
  ]
})";

// Two portraits of different native sizes in the game's texture bundle.
class SpeakerPortrait : public shelltest::ShellDataTest {
protected:
    // The two pictures differ in width, 20 for the doctor and 4 for the nurse, so a change to
    // native size can be told from a size that was left alone.
    SpeakerPortrait()
        : ShellDataTest({{"vk_textures/Role_Doctor.png", Png("fx_ui/HalfCut.png")},
                         {"vk_textures/Role_Nurse.png", Png("fx_basic/Palette.png")}}) {}
    // The base set-up runs first because the template is instantiated in the environment it
    // prepares. A failed ASSERT here makes GoogleTest skip the test body, so the tests can use
    // role without checking it.
    void SetUp() override {
        ShellDataTest::SetUp();
        engine::GameObject* made = engine::Templates::InstantiateText(kPortrait, "portrait fixture");
        ASSERT_NE(made, nullptr);
        role = made->GetComponent<ChatRole>();
        ASSERT_NE(role, nullptr);
    }
    [[nodiscard]] engine::Image& Picture() const { return *role->m_RoleImage; }
    [[nodiscard]] float PlateWidth() const { return role->m_NameBgTrans->SizeDelta().x; }
    // Gives the width the plate should reach: a name measuring 60 needs 100. If another text is
    // showing it gives -1, so a comparison with a real plate width fails instead of passing on a
    // stale name.
    [[nodiscard]] float PlateTarget(const std::string& name) const {
        return role->m_RoleName->GetText() == name ? role->m_RoleName->PreferredWidth() + 40.f : -1.f;
    }

    ChatRole* role = nullptr;
};

TEST_F(SpeakerPortrait, ANewSpeakerTakesItsPictureAndTheSameOneIsOnlyRetinted) {
    role->ShowRole("Role_Doctor", "Dr. Lin");
    EXPECT_EQ(Picture().SpriteName(), "Role_Doctor");
    EXPECT_FLOAT_EQ(Picture().rectTransform()->SizeDelta().x, 20.f) << "at the picture's native size";
    EXPECT_FLOAT_EQ(Picture().rectTransform()->SizeDelta().y, 10.f);
    EXPECT_EQ(role->m_RoleName->GetText(), "Dr. Lin");
    ASSERT_EQ(role->m_RoleId, std::optional<std::string>("Role_Doctor"));
    // Measured right after ShowRole, which sets the text at once while the plate is still growing.
    // A result above 40 proves that the name has a width of its own, as an empty text would give
    // just the margin.
    const float plate = PlateTarget("Dr. Lin");
    ASSERT_GT(plate, 40.f);
    h.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(PlateWidth(), plate) << "the plate fits the name + 40 in 0.25 s";
    EXPECT_FLOAT_EQ(role->m_NameBgTrans->SizeDelta().y, 48.f);
    // At 0.25 s the plate is done but the tint is still under way, so the alpha must lie strictly
    // between its two ends. The next step brings the total to 0.55 s, when the tint has finished.
    EXPECT_GT(Picture().Alpha(), 0.f);
    EXPECT_LT(Picture().Alpha(), 1.f);
    h.StepSeconds(0.3);
    EXPECT_EQ(Picture().GetColor(), engine::Color::White());

    // Silent, then speaking again with a new name: the picture and its size stay.
    role->ClearObj(false);
    EXPECT_EQ(role->m_RoleName->GetText(), "");
    // Name and plate are emptied with no time stepped, unlike the picture, which needs its tint to
    // run.
    EXPECT_FLOAT_EQ(PlateWidth(), 0.f);
    h.StepSeconds(0.55);
    // Half grey with alpha 1: a silent speaker is dimmed, not hidden.
    EXPECT_EQ(Picture().GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));
    EXPECT_EQ(role->m_RoleId, std::optional<std::string>("Role_Doctor")) << "a silent speaker stays";
    // A size that differs from the native 20 by 10, so a repeated resize for the same id would
    // show.
    Picture().rectTransform()->SetSizeDelta({123, 45}); // a layout the content gave it
    role->ShowRole("Role_Doctor", "Lin");
    h.StepSeconds(0.55);
    EXPECT_EQ(Picture().SpriteName(), "Role_Doctor");
    EXPECT_FLOAT_EQ(Picture().rectTransform()->SizeDelta().x, 123.f) << "the same speaker is not resized";
    EXPECT_EQ(Picture().GetColor(), engine::Color::White());
    EXPECT_FLOAT_EQ(PlateWidth(), PlateTarget("Lin"));

    // A different id replaces the picture and the custom size at once: the width goes from 123 to
    // the native 4 without a frame being stepped.
    role->ShowRole("Role_Nurse", "Mei");
    EXPECT_EQ(Picture().SpriteName(), "Role_Nurse");
    EXPECT_FLOAT_EQ(Picture().rectTransform()->SizeDelta().x, 4.f);
}

TEST_F(SpeakerPortrait, AMissingPictureKeepsTheOldOneButRecordsTheId) {
    role->ShowRole("Role_Doctor", "Dr. Lin");
    // Lets the first tint and plate tween end, so what follows starts from a settled portrait.
    h.StepSeconds(0.6);
    role->ShowRole("Role_Ghost", "Nobody");
    EXPECT_EQ(Picture().SpriteName(), "Role_Doctor");
    EXPECT_EQ(role->m_RoleId, std::optional<std::string>("Role_Ghost"));
    EXPECT_EQ(role->m_RoleName->GetText(), "Dr. Lin") << "nothing else changes for a picture that is missing";
    EXPECT_TRUE(h.Log().Contains("Role_Ghost"));
    // The id now counts as shown: the next line of that speaker re-tints what is there.
    role->ClearObj(false);
    // The picture has to reach grey first; otherwise the white checked at the end could be left
    // over from the doctor's first tint.
    h.StepSeconds(0.55);
    // The recorded id makes this the same-speaker path, which needs no new picture, so this time
    // the name does change.
    role->ShowRole("Role_Ghost", "Nobody");
    EXPECT_EQ(role->m_RoleName->GetText(), "Nobody");
    h.StepSeconds(0.55);
    EXPECT_EQ(Picture().GetColor(), engine::Color::White());
}

TEST_F(SpeakerPortrait, RemovingClearsAtOnceAndStopsTheRunningTweens) {
    role->ShowRole("Role_Doctor", "Dr. Lin");
    // Three frames leave both the tint and the plate tween unfinished, so the removal has
    // something to stop.
    h.StepFrames(3);
    role->ShowRole("", "ignored"); // an empty id removes
    EXPECT_FALSE(role->m_RoleId.has_value());
    EXPECT_FLOAT_EQ(Picture().Alpha(), 0.f);
    EXPECT_EQ(role->m_RoleName->GetText(), "");
    EXPECT_FLOAT_EQ(PlateWidth(), 0.f);
    // Longer than either tween, so one that had survived the removal would have shown its end
    // value by now.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Picture().Alpha(), 0.f) << "the killed tint does not bring the picture back";
    EXPECT_FLOAT_EQ(PlateWidth(), 0.f) << "the killed plate tween does not grow it back";

    // Greying out with nobody shown leaves the picture alone.
    role->ClearObj(false);
    // For a shown speaker the grey tint ends at alpha 1, so running it here would make the removed
    // picture visible.
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Picture().Alpha(), 0.f);

    role->ShowRole("Role_Nurse", "Mei");
    h.StepFrames(3);
    // Passing true removes like an empty id does: the id is dropped and the tint just started must
    // not finish.
    role->ClearObj(true);
    EXPECT_FALSE(role->m_RoleId.has_value());
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Picture().Alpha(), 0.f);
}

// The buy call is bound to the row's own UnlockAnim, so a click can be seen in the animator. No
// animator field is given, because the row has to find that component itself.
constexpr const char* kAnswerRow = R"({
  "name": "Answer", "rect": {"sizeDelta": [600, 80]},
  "components": [{"type": "Animator"},
                 {"type": "AnswerItem", "fields": {
                     "m_GoldText": "Answer/Price/Gold|Text", "m_TitleText": "Answer/Title|Text",
                     "m_PiceGroup": "Answer/Price|CanvasGroup",
                     "m_BuyCall": {"m_CallBackEvent": [{"target": "Answer", "component": "AnswerItem", "method": "UnlockAnim"}]}}}],
  "children": [
    {"name": "Title", "components": [{"type": "Text"}]},
    {"name": "Price", "components": [{"type": "CanvasGroup"}],
     "children": [{"name": "Gold", "components": [{"type": "Text"}]}]}
  ]
})";

// Locked, unlocking and unlocked looks as the negotiation window's controller switches them.
constexpr const char* kRowController = R"({
  "parameters": [{"name": "IsLocked", "type": "Bool"}, {"name": "IsUnlocking", "type": "Bool"}],
  "defaultState": "Unlocked",
  "states": [{"name": "Unlocked"}, {"name": "Locked"}, {"name": "Unlocking"}],
  "transitions": [
    {"from": "Any", "to": "Unlocking", "conditions": [{"param": "IsUnlocking", "mode": "If"}]},
    {"from": "Any", "to": "Locked", "conditions": [{"param": "IsLocked", "mode": "If"}, {"param": "IsUnlocking", "mode": "IfNot"}]},
    {"from": "Any", "to": "Unlocked", "conditions": [{"param": "IsLocked", "mode": "IfNot"}, {"param": "IsUnlocking", "mode": "IfNot"}]}
  ]
})";

// One call, with the flags and the state expected one frame after it.
struct RowStep {
    void (AnswerItem::*call)();
    bool isLocked;
    bool isUnlocking;
    const char* state;
};

TEST(AnswerRow, TheWindowsCallsSetTheRowsLooksTextsAndPrice) {
    engine::testing::Harness h;
    engine::GameObject* made = engine::Templates::InstantiateText(kAnswerRow, "answer row fixture");
    ASSERT_NE(made, nullptr);
    auto* row = made->GetComponent<AnswerItem>();
    auto* animator = made->GetComponent<engine::Animator>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->m_Animator.Get(), animator) << "the row finds its animator on its own object";
    // The template's animator comes without a controller, so the states and both flags exist only
    // from here on.
    animator->SetController(engine::AnimatorController::FromJson(engine::Json::parse(kRowController), "row"));

    // Each row differs from the one before in a single flag. While IsUnlocking is on the state
    // stays Unlocking whatever IsLocked says, as the other two transitions need it off; that is
    // why UnlockState alone does not yet show Unlocked.
    const RowStep steps[] = {
        {&AnswerItem::LockState, true, false, "Locked"},
        {&AnswerItem::UnlockAnim, true, true, "Unlocking"},
        {&AnswerItem::UnlockState, false, true, "Unlocking"},
        {&AnswerItem::UnlockAnimOver, false, false, "Unlocked"},
        {&AnswerItem::LockState, true, false, "Locked"},
    };
    for (const RowStep& s : steps) {
        SCOPED_TRACE(s.state);
        (row->*s.call)();
        // The animator gets one frame to take the transition before its state is read.
        h.StepFrames(1);
        EXPECT_EQ(animator->GetBool("IsLocked"), s.isLocked);
        EXPECT_EQ(animator->GetBool("IsUnlocking"), s.isUnlocking);
        EXPECT_EQ(animator->CurrentStateName(), s.state);
    }

    // The last step left the row Locked, so reaching Unlocking can only come from this click.
    row->OnClickBuy(); // the buy button fires the bound call: here the unlock look
    h.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Unlocking");

    row->SetTitleText("Ask about the night shift");
    row->SetGoldText("x30");
    // Hides the price through its group's alpha; the gold text object keeps its content.
    row->SetPiceGroup(0.f);
    // The instantiated root is found as Answer(Clone), while the template's own references use the
    // plain name.
    EXPECT_EQ(h.ReadText("Answer(Clone)/Title"), "Ask about the night shift");
    EXPECT_EQ(h.ReadText("Answer(Clone)/Price/Gold"), "x30");
    EXPECT_FLOAT_EQ(h.ReadAlpha("Answer(Clone)/Price"), 0.f);
    row->SetActive(false);
    EXPECT_FALSE(h.ReadActive("Answer(Clone)"));
    row->SetActive(true);
    EXPECT_TRUE(h.ReadActive("Answer(Clone)"));
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

} // namespace
