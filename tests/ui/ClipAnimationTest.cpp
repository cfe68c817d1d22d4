// Clip event receivers and the clip component's UI touch gate, with real clips on the engine's player.
#include "GateFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/AnimBase.h"
#include "ui/AnimClipComponent.h"
#include "ui/WidgetTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using widgettest::TallyCall;

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, const std::string& json) {
    return engine::AnimationClip::FromJson(engine::Json::parse(json), name);
}

// Half a second; a sound at 0.2, a shake at 0.3, the end event at 0.5.
constexpr const char* kOpen = R"({"length": 0.5, "events": [
    {"time": 0.2, "function": "PlaySound", "string": "Door"}, {"time": 0.3, "function": "DoShake"},
    {"time": 0.5, "function": "AnimEnd"}]})";
constexpr const char* kNoEnd = R"({"length": 0.5})";
constexpr const char* kLoop =
    R"({"length": 0.5, "wrap": "Loop", "events": [{"time": 0.5, "function": "AnimEnd"}]})";

// Box carries the clip player and its AnimBase; Op the clip component that plays it (kept apart, or a
// clip event would also reach the object base's helpers of the same name); Bare has an AnimBase without
// a player.
struct ClipFixture : widgettest::GateFixture {
    GameObject* screen = nullptr;
    GameObject* box = nullptr;
    GameObject* op = nullptr;
    engine::Animation* player = nullptr;
    AnimBase* anim = nullptr;
    AnimClipComponent* clip = nullptr;
    // The sound manager warns about each sound it was asked for: no sound bundle is loaded here.
    engine::LogRecorder log;
    UIRoot* root = nullptr;
    int callbacks = 0;

    explicit ClipFixture(const char* clipJson) {
        widgettest::Tally::Register();
        widgettest::Tally::Counts().clear();
        root = AddRootCanvas();
        screen = widgettest::MakeScreen(R"(
            {"name": "Box", "rect": {}, "components": [{"type": "TestTally"},
                {"type": "Animation", "fields": {"m_PlayAutomatically": false}},
                {"type": "AnimBase", "fields": {"m_CompleteCall": {"m_CallBackEvent": [)" +
                                        TallyCall("Screen/Box", "complete") + R"(]}}}]},
            {"name": "Op", "rect": {}, "components": [{"type": "AnimClipComponent", "fields": {"m_Anim": "Screen/Box"}}]},
            {"name": "Bare", "rect": {}, "components": [{"type": "AnimBase"}]})");
        box = screen->Find("Box");
        player = box->GetComponent<engine::Animation>();
        anim = box->GetComponent<AnimBase>();
        op = screen->Find("Op");
        clip = op->GetComponent<AnimClipComponent>();
        if (clipJson) {
            player->AddClip(Clip("clip", clipJson));
        }
    }
    void PlayClip() {
        clip->PlayAnim([this] { ++callbacks; });
    }
};

TEST(AnimBase, TheClipsEventsReachTheReceiverAndItsCallbackRunsAtEveryEnd) {
    ClipFixture f(kOpen);
    int ends = 0;
    f.anim->PlayAnim([&] { ++ends; });
    f.h.StepSeconds(0.25);
    EXPECT_EQ(f.log.Count("sound \"Door\""), 1);
    ASSERT_NE(f.root, nullptr);
    const std::string region = "UIRoot(Clone)/Region";
    EXPECT_FLOAT_EQ(f.h.ReadAnchoredPosition(region).x, 0.f);
    f.h.StepSeconds(0.1);
    EXPECT_NE(f.h.ReadAnchoredPosition(region).x, 0.f) << "the clip's shake event shakes the screen";
    f.h.StepSeconds(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(widgettest::Tally::Counts()["complete"], 1);
    // A plain replay keeps the stored callback.
    f.anim->Play();
    f.h.StepSeconds(0.6);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(widgettest::Tally::Counts()["complete"], 2);
}

TEST(AnimBase, WithoutAClipPlayerNothingPlays) {
    ClipFixture f(nullptr);
    auto* bare = f.screen->Find("Bare")->GetComponent<AnimBase>();
    int ends = 0;
    bare->PlayAnim([&] { ++ends; });
    EXPECT_FALSE(bare->IsClipPlaying());
    f.h.StepSeconds(1);
    EXPECT_EQ(ends, 0);
    bare->AnimEnd(); // a direct end still runs the stored callback
    EXPECT_EQ(ends, 1);
}

TEST(AnimatorBase, PlayCallbacksByIndexIgnoreIndicesOutsideTheList) {
    engine::testing::Harness h;
    widgettest::Tally::Register();
    widgettest::Tally::Counts().clear();
    GameObject* screen = widgettest::MakeScreen(R"(
        {"name": "Lock", "rect": {}, "components": [{"type": "TestTally"}, {"type": "AnimatorBase", "fields": {
            "m_CompleteCall": {"m_CallBackEvent": [)" +
                                                TallyCall("Screen/Lock", "complete") + R"(]},
            "m_PlayCall": [{"m_CallBackEvent": [)" +
                                                TallyCall("Screen/Lock", "p0") + R"(]},
                           {"m_CallBackEvent": []},
                           {"m_CallBackEvent": [)" +
                                                TallyCall("Screen/Lock", "p2") + R"(]}]}}]})");
    auto* receiver = screen->Find("Lock")->GetComponent<AnimatorBase>();
    for (int i : {-1, 0, 1, 2, 3, 40}) {
        receiver->AnimatormPlayCallback(i);
    }
    auto& counts = widgettest::Tally::Counts();
    EXPECT_EQ(counts["p0"], 1);
    EXPECT_EQ(counts["p2"], 1);
    int ends = 0;
    receiver->PlayAnim([&] { ++ends; });
    EXPECT_EQ(ends, 0);
    engine::TypeRegistry::Instance().Invoke(receiver, "AnimEnd"); // as the animator's clip event calls it
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(counts["complete"], 1);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

// ---- The UI touch gate on every way a clip play can end ----------------------------------------------

struct ClipEnd {
    const char* name;
    const char* clip;
    // Acts after the play started (0.1 s in); returns how many callbacks are expected once things settle.
    std::function<int(ClipFixture&)> act;
};

class ClipGate : public ::testing::TestWithParam<ClipEnd> {};

TEST_P(ClipGate, NoEndPathLeavesUiTouchesBlocked) {
    const ClipEnd& c = GetParam();
    ClipFixture f(c.clip);
    f.PlayClip();
    f.h.StepSeconds(0.1);
    const int callbacks = c.act(f);
    f.h.StepSeconds(1);
    EXPECT_TRUE(TouchGates::CanUITouch());
    EXPECT_EQ(f.callbacks, callbacks);
    f.h.StepSeconds(2); // nothing more comes
    EXPECT_EQ(f.callbacks, callbacks);
    EXPECT_TRUE(TouchGates::CanUITouch());
    EXPECT_TRUE(f.h.Log().UnexpectedErrors({"\"Door\""}).empty()) << "only the missing sound may complain";
}

INSTANTIATE_TEST_SUITE_P(
    EndPaths, ClipGate,
    ::testing::Values(
        ClipEnd{"TheEndEvent", kOpen,
                [](ClipFixture& f) {
                    EXPECT_FALSE(TouchGates::CanUITouch()) << "blocked while the clip plays";
                    EXPECT_EQ(f.callbacks, 0);
                    return 1;
                }},
        ClipEnd{"AClipWithoutAnEndEvent", kNoEnd, [](ClipFixture&) { return 1; }},
        ClipEnd{"NoClipAtAll", nullptr,
                [](ClipFixture&) {
                    EXPECT_TRUE(TouchGates::CanUITouch()) << "ends at once";
                    return 1;
                }},
        ClipEnd{"Stopped", kOpen,
                [](ClipFixture& f) {
                    f.player->Stop();
                    return 1;
                }},
        ClipEnd{"JumpedToTheEndWithEvents", kOpen,
                [](ClipFixture& f) {
                    f.player->JumpToEnd(true);
                    EXPECT_TRUE(TouchGates::CanUITouch());
                    return 1;
                }},
        ClipEnd{"JumpedToTheEndSilently", kOpen,
                [](ClipFixture& f) {
                    f.player->JumpToEnd(false);
                    return 1;
                }},
        // The clip goes on while the component's object is away; its end still continues the chain.
        ClipEnd{"ComponentObjectDisabled", kOpen,
                [](ClipFixture& f) {
                    f.op->SetActive(false);
                    EXPECT_TRUE(TouchGates::CanUITouch());
                    EXPECT_EQ(f.callbacks, 0);
                    return 1;
                }},
        ClipEnd{"ComponentObjectDestroyed", kOpen,
                [](ClipFixture& f) {
                    GameObject::Destroy(f.op);
                    return 0;
                }},
        // A clip whose object goes inactive stops there: the play ends, once, even when it comes back.
        ClipEnd{"ClipObjectDisabled", kOpen,
                [](ClipFixture& f) {
                    f.box->SetActive(false);
                    f.h.StepFrames(2);
                    EXPECT_TRUE(TouchGates::CanUITouch());
                    f.box->SetActive(true);
                    return 1;
                }},
        ClipEnd{"ClipObjectDestroyed", kOpen,
                [](ClipFixture& f) {
                    GameObject::Destroy(f.box);
                    return 1;
                }},
        ClipEnd{"ReplayedAfterItsEnd", kOpen,
                [](ClipFixture& f) {
                    f.h.StepSeconds(0.5);
                    EXPECT_EQ(f.callbacks, 1);
                    f.PlayClip();
                    EXPECT_FALSE(TouchGates::CanUITouch());
                    return 2;
                }},
        // A looping clip raises its end every loop; the play ends once.
        ClipEnd{"ALoopingClip", kLoop, [](ClipFixture&) { return 1; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AnimClipComponent, WithoutAnAnimBaseItEndsAtOnceWithALogLine) {
    ClipFixture f(kOpen);
    f.clip->m_Anim.Reset();
    f.PlayClip();
    EXPECT_TRUE(TouchGates::CanUITouch());
    EXPECT_EQ(f.callbacks, 1);
    EXPECT_TRUE(f.h.Log().Contains("has no m_Anim"));
}

} // namespace
