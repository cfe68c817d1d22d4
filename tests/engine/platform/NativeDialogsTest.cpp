/*
 * Raises alerts and a consent dialog through NativeDialogs, answers them by taps at scene paths or
 * by id with Press, and checks which messages come out. A test builds its Harness first, shows a
 * dialog, answers it, then steps a frame before it reads the delivered messages. Two views of the
 * state are compared along the way: the dialogs still open and the scene objects that draw them.
 */
#include "engine/platform/NativeDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

using engine::NativeDialogs;

// Flattens a message to object.method(message), so one comparison covers receiver, payload, count
// and order. An empty payload reads as Host.PrivacyCall().
std::vector<std::string> Delivered() {
    std::vector<std::string> out;
    for (const auto& m : engine::NativeMessages::Delivered()) {
        out.push_back(m.object + "." + m.method + "(" + m.message + ")");
    }
    return out;
}

// A full-screen game button under the dialogs: it must never see a tap while a dialog is up.
int* GameButtonUnderneath() {
    // Static because the button's listener and the returned pointer both use it after this
    // function has returned.
    static int clicks;
    // The static keeps its value between calls, so the count has to be cleared here. Two buttons
    // made in one test would share it.
    clicks = 0;
    engine::GameObject* root = engine::GameObject::Create("Game", nullptr, true);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* b = engine::GameObject::Create("Everything", root, true);
    // Anchors at opposite corners plus a zero size delta stretch the button over its whole parent,
    // so a tap at (5, 5) has something to hit.
    b->rectTransform()->SetAnchors({0, 0}, {1, 1});
    b->rectTransform()->SetSizeDelta({0, 0});
    b->AddComponent<engine::Image>();
    b->AddComponent<engine::Button>()->onClick.AddListener(std::function<void()>([] { ++clicks; }));
    return &clicks;
}

TEST(NativeDialogs, AlertButtonsAnswerTheirNumberAndCloseTheAlert) {
    engine::testing::Harness h;
    int* gameClicks = GameButtonUnderneath();
    NativeDialogs::Get().ShowAlert("提示", "确认退出游戏?", "退出", "取消", {"Host", "AlertCallBack"});
    h.StepFrames(1);
    EXPECT_EQ(h.ReadText("[NativeAlert]/Panel/Title"), "提示");
    EXPECT_EQ(h.ReadText("[NativeAlert]/Panel/Message"), "确认退出游戏?");
    EXPECT_EQ(h.ReadText("[NativeAlert]/Panel/Button1/Text"), "退出");
    EXPECT_EQ(h.ReadText("[NativeAlert]/Panel/Button2/Text"), "取消");

    h.TapAt({5, 5}); // the corner of the screen, outside the panel
    EXPECT_EQ(*gameClicks, 0) << "the alert is modal";
    EXPECT_TRUE(Delivered().empty());

    h.Tap("[NativeAlert]/Panel/Button2");
    h.StepFrames(1);
    EXPECT_EQ(Delivered(), std::vector<std::string>{"Host.AlertCallBack(2)"});
    EXPECT_TRUE(NativeDialogs::Get().Open().empty());
    EXPECT_EQ(h.Find("[NativeAlert]"), nullptr);
    // The same point as the blocked tap above: that it counts now shows the alert was what stopped
    // it, not a spot the button misses.
    h.TapAt({5, 5});
    EXPECT_EQ(*gameClicks, 1) << "with the alert gone the game takes taps again";
}

TEST(NativeDialogs, AnEmptySecondButtonGivesAOneButtonAlert) {
    engine::testing::Harness h;
    auto& dialogs = NativeDialogs::Get();
    const int id =
        dialogs.ShowAlert("Network error", "Please enable network", "Exit", "", {"Host", "Answer"});
    EXPECT_EQ(h.Find("[NativeAlert]/Panel/Button2"), nullptr);
    // A refused press must leave the alert open: after 2 (no such button) and 0 (numbers start at
    // 1), pressing 1 still succeeds.
    EXPECT_FALSE(dialogs.Press(id, 2));
    EXPECT_FALSE(dialogs.Press(id, 0));
    EXPECT_TRUE(dialogs.Press(id, 1));
    EXPECT_FALSE(dialogs.Press(id, 1)) << "a closed alert answers no more";
    h.StepFrames(1);
    EXPECT_EQ(Delivered(), std::vector<std::string>{"Host.Answer(1)"});
}

TEST(NativeDialogs, ConsentLinksOpenTheirPagesAndOnlyAcceptAnswers) {
    engine::testing::Harness h;
    NativeDialogs::Get().ShowPrivacy(
        "欢迎", "请阅读", {{"《用户协议》", "https://a.invalid/u"}, {"《隐私政策》", "https://a.invalid/p"}},
        "接受并继续", {"Host", "PrivacyCall"});
    h.StepFrames(1);
    EXPECT_EQ(h.ReadText("[NativePrivacy]/Panel/Link1/Text"), "《用户协议》");
    h.Tap("[NativePrivacy]/Panel/Link2");
    EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{"https://a.invalid/p"});
    EXPECT_EQ(NativeDialogs::Get().Open().size(), 1u) << "reading a page leaves the dialog up";
    EXPECT_TRUE(Delivered().empty());

    h.Tap("[NativePrivacy]/Panel/Button1");
    h.StepFrames(1);
    // Unlike an alert, which sends the button's number, accepting sends an empty payload.
    EXPECT_EQ(Delivered(), std::vector<std::string>{"Host.PrivacyCall()"});
    EXPECT_TRUE(NativeDialogs::Get().Open().empty());
}

TEST(NativeDialogs, TheNewerDialogIsOnTopAndAnswersFirst) {
    engine::testing::Harness h;
    auto& dialogs = NativeDialogs::Get();
    const int older = dialogs.ShowAlert("old", "", "A", "B", {"Host", "Old"});
    dialogs.ShowAlert("new", "", "A", "B", {"Host", "New"});
    h.StepFrames(1);
    // Both panels sit at the same place; the tap lands on whichever draws on top.
    h.Tap("[NativeAlert]/Panel/Button1");
    h.StepFrames(1);
    EXPECT_EQ(Delivered(), std::vector<std::string>{"Host.New(1)"});
    // An assertion rather than an expectation, since Open()[0] below would read past the end of an
    // empty list.
    ASSERT_EQ(dialogs.Open().size(), 1u);
    EXPECT_EQ(dialogs.Open()[0].id, older);
    // Shown still counts the answered dialog: two were shown, one is left open.
    EXPECT_EQ(dialogs.Shown().size(), 2u);
}

} // namespace
