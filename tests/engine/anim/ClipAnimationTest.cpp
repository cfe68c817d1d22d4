// Clip player and state-machine animator, frame-stepped headless.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Receives clip events by name, as the game's animation components do.
class EventProbe : public Component {
public:
    // These strings are what the clip JSON refers to: its events name the methods and its tint
    // curve names m_Tint. A name missing here could not be matched to the member.
    static void Reflect(TypeBuilder<EventProbe>& t) {
        t.Field("m_Tint", &EventProbe::m_Tint);
        t.Method("AnimEnd", &EventProbe::AnimEnd);
        t.Method("DoShake", &EventProbe::DoShake);
        t.Method("PlaySound", &EventProbe::PlaySound);
        t.Method("SetLevel", &EventProbe::SetLevel);
        t.Method("UnlockActionEnd", &EventProbe::UnlockActionEnd);
    }
    void AnimEnd() { calls.push_back("AnimEnd"); }
    // Each call is logged with its argument, so one list shows the order of events and which
    // payload (int, string or float) reached the method.
    void DoShake(int n) { calls.push_back("DoShake " + std::to_string(n)); }
    void PlaySound(std::string s) { calls.push_back("PlaySound " + s); }
    // std::to_string gives six decimals, so 0.5 becomes "0.500000" and the first four characters
    // leave "0.50".
    void SetLevel(float f) { calls.push_back("SetLevel " + std::to_string(f).substr(0, 4)); }
    void UnlockActionEnd(int n) { calls.push_back("UnlockActionEnd " + std::to_string(n)); }
    std::vector<std::string> calls;
    Color m_Tint = Color::White();
};

// SetUp runs before each test while the registry is one shared instance, so the type is added only
// when it is not there yet.
void RegisterProbe() {
    if (!TypeRegistry::Instance().Find("EventProbe")) {
        TypeRegistry::Instance().Add<EventProbe>("EventProbe");
    }
}

// Each key is a time followed by its values. The events are listed out of time order on purpose:
// the tests expect them by time, with PlaySound at 0 first and AnimEnd at 0.5 last. The wobble
// curve names an unknown property and must not stop the other curves from playing.
const char* kDoorClip = R"({
  "length": 0.5, "wrap": "Once",
  "curves": [
    {"property": "anchoredPosition", "keys": [[0, 0, 0], [0.5, 100, 50]]},
    {"path": "Glow", "property": "active", "keys": [[0, 0], [0.3, 1]]},
    {"component": "EventProbe", "field": "m_Tint", "channel": 3, "keys": [[0, 1], [0.5, 0]]},
    {"property": "wobble", "keys": [[0, 1]]}
  ],
  "events": [
    {"time": 0.5, "function": "AnimEnd"},
    {"time": 0.25, "function": "DoShake", "int": 3},
    {"time": 0, "function": "PlaySound", "string": "Door"},
    {"time": 0.1, "function": "SetLevel", "float": 0.5}
  ]})";

class ClipAnimation : public ::testing::Test {
protected:
    // Declared first, so the harness exists before SetUp creates any object in it.
    testing::Harness h;
    GameObject* door = nullptr;
    GameObject* glow = nullptr;
    EventProbe* probe = nullptr;

    void SetUp() override {
        RegisterProbe();
        door = GameObject::Create("Door", nullptr, true);
        glow = GameObject::Create("Glow", door, true);
        probe = door->AddComponent<EventProbe>();
    }
};

TEST_F(ClipAnimation, EventsCallMethodsByNameAndTheEndEventFiresOncePerPlay) {
    auto* anim = door->AddComponent<Animation>();
    anim->AddClip(AnimationClip::FromJson(Json::parse(kDoorClip), "bundle:DoorOpen"));
    ASSERT_TRUE(anim->Play("DoorOpen"));
    // Halfway through the clip, x is halfway from 0 to 100 and alpha halfway from 1 to 0. The
    // active flag does not blend: its next key is at 0.3 s, so it still reads 0, where a straight
    // line would already give about 0.83.
    h.StepFrames(15); // 0.25 s
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"PlaySound Door", "SetLevel 0.50", "DoShake 3"}));
    EXPECT_NEAR(door->rectTransform()->AnchoredPosition().x, 50.f, 0.5f);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_NEAR(probe->m_Tint.a, 0.5f, 0.01f);
    // That makes 60 frames, or 1 s, twice the clip's length. The frames past the end must neither
    // repeat AnimEnd nor move the pose off the last keys.
    h.StepFrames(45);
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "AnimEnd"), 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(door->rectTransform()->AnchoredPosition(), (Vec2{100, 50}));
    EXPECT_TRUE(glow->ActiveSelf());

    // A second play must start over with nothing remembered as already fired, including the event
    // at time 0.
    probe->calls.clear();
    anim->Play("DoorOpen");
    h.StepFrames(60);
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"PlaySound Door", "SetLevel 0.50", "DoShake 3", "AnimEnd"}));
}

TEST_F(ClipAnimation, LoopFiresEachCycleAndJumpToEndFinishesAtOnce) {
    auto clip = AnimationClip::FromJson(Json::parse(kDoorClip), "Loop");
    clip->wrap = WrapMode::Loop;
    auto* anim = door->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play();
    h.StepFrames(75); // 1.25 s: two full cycles and a quarter
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "AnimEnd"), 2);
    // PlaySound sits at time 0 and so fires at 0, 0.5 and 1.0 s, while AnimEnd at the end of the
    // cycle fires only at 0.5 and 1.0 s.
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "PlaySound Door"), 3);
    EXPECT_TRUE(anim->IsPlaying());

    auto* other = GameObject::Create("Other", nullptr, true);
    auto* otherProbe = other->AddComponent<EventProbe>();
    auto* quick = other->AddComponent<Animation>();
    quick->AddClip(AnimationClip::FromJson(Json::parse(kDoorClip), "Door"));
    quick->Play();
    // No frame is stepped before the next checks, so the jump itself must apply the last keys and
    // fire AnimEnd. The five frames after it prove the event is not fired again.
    quick->JumpToEnd(true);
    EXPECT_EQ(other->rectTransform()->AnchoredPosition(), (Vec2{100, 50}));
    EXPECT_EQ(std::count(otherProbe->calls.begin(), otherProbe->calls.end(), "AnimEnd"), 1);
    h.StepFrames(5);
    EXPECT_EQ(std::count(otherProbe->calls.begin(), otherProbe->calls.end(), "AnimEnd"), 1);
}

// The curves fail in three ways: an unknown property, an object with neither property nor keys,
// and a bare number. The event is dropped for having no time, though its function name is a real
// one.
TEST_F(ClipAnimation, BadClipDataIsLoggedAndSkipped) {
    auto clip = AnimationClip::FromJson(
        Json::parse(R"({"length": 1, "curves": [{"property": "nope", "keys": [[0, 1]]},
        {"path": "x"}, 5], "events": [{"function": "AnimEnd"}]})"),
        "broken");
    EXPECT_TRUE(clip->curves.empty());
    EXPECT_TRUE(clip->events.empty());
    EXPECT_TRUE(h.Log().Contains("unknown property 'nope'"));
    // Even a top-level value of the wrong type gives a clip object, with length 0, so callers get
    // no null.
    auto empty = AnimationClip::FromJson(Json::parse("[1, 2]"), "array");
    EXPECT_FLOAT_EQ(empty->length, 0.f);
}

// Idle needs both of its conditions before it gives way to Unlock, which then leaves by exit time
// alone. IsLocked defaults to true and the test leaves it so, which means Stage equal to 9 is
// enough to take the Any transition back to Idle.
const char* kLockController = R"({
  "parameters": [{"name": "IsLocked", "type": "Bool", "default": true},
                 {"name": "IsUnlocking", "type": "Trigger"},
                 {"name": "Stage", "type": "Int"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "wrap": "Loop"}},
    {"name": "Unlock", "clip": {"length": 0.5, "events": [{"time": 0.5, "function": "UnlockActionEnd", "int": 2}]}},
    {"name": "Open", "clip": {"length": 1}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Unlock", "conditions": [{"param": "IsUnlocking", "mode": "If"},
                                                     {"param": "Stage", "mode": "Greater", "value": 1}]},
    {"from": "Unlock", "to": "Open", "exitTime": 1},
    {"from": "Any", "to": "Idle", "conditions": [{"param": "IsLocked", "mode": "If"}, {"param": "Stage", "mode": "Equals", "value": 9}]}
  ]})";

TEST_F(ClipAnimation, AnimatorFollowsParametersAndExitTime) {
    auto* animator = door->AddComponent<Animator>();
    animator->SetController(AnimatorController::FromJson(Json::parse(kLockController), "lock"));
    // The default state and the parameter defaults apply as soon as the controller is set, before
    // any frame runs.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("IsLocked"));

    animator->SetTrigger("IsUnlocking");
    h.StepFrames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle"); // Stage is not above 1 yet: the trigger waits
    EXPECT_TRUE(animator->GetBool("IsUnlocking"));
    animator->SetInteger("Stage", 2);
    h.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Unlock");
    EXPECT_FALSE(animator->GetBool("IsUnlocking")); // used up
    // Unlock lasts 0.5 s, so 15 frames are half of it. One frame is about 0.033 of the state, more
    // than the tolerance, so the frame that made the transition must not also have advanced the
    // new state.
    h.StepFrames(15);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    // Now 35 frames into a state of 30. Its event lies at the very end, the same moment as the
    // exit, and must still fire once before Open takes over.
    h.StepFrames(20);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"UnlockActionEnd 2"}));

    animator->SetInteger("Stage", 9);
    h.StepFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Play enters a state directly, with no transition, at a position given as a fraction of its
    // length. For an unknown state it returns false, and the time checked further down is still
    // 0.5.
    EXPECT_TRUE(animator->Play("Open", 0.5f));
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    EXPECT_FALSE(animator->Play("Missing"));
    animator->SetSpeed(0);
    // Stage is still 9 here, which together with IsLocked would meet the Any transition and pull
    // the animator back to Idle during the next frames.
    animator->SetInteger("Stage", 0);
    h.StepFrames(10);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f); // speed 0 holds the pose
}

} // namespace
} // namespace engine
