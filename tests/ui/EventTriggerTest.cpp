// Callback lists that scene data binds into a component's EventTrigger field, run end to end: template,
// by-name lookup on the target's type chain, constant arguments.
#include "ui/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "ui/GameBase.h"
#include "ui/TouchGates.h"
#include "ui/UiServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A component with one configurable moment, the way operations and puzzles carry theirs.
class TriggerHost : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TriggerHost>& t) {
        t.Field("m_CompleteCall", &TriggerHost::m_CompleteCall);
        t.Field("m_FailCall", &TriggerHost::m_FailCall);
    }
    EventTrigger m_CompleteCall;
    EventTrigger m_FailCall;
};

// Door's list: a tip, a shake with and without its argument, a call whose target lies outside the
// template, a method GameBase does not have, a sound, closing the game gate and removing a child.
constexpr const char* kPop = R"({
  "name": "Pop",
  "components": [{"type": "TestTriggerHost", "fields": {
    "m_CompleteCall": {"m_CallBackEvent": [
      {"target": "Pop/Door", "component": "GameBase", "method": "ShowTop", "arg": "535"},
      {"target": "Pop/Door", "method": "DoShake", "arg": 1.5, "argType": "float"},
      {"target": "Elsewhere/Door", "method": "ShowTop", "arg": "lost"},
      {"target": "Pop/Door", "method": "DoShake"},
      {"target": "Pop/Door", "method": "NoSuchMethod", "arg": 3},
      {"target": "Pop/Door", "method": "PlayEffect", "arg": "Pickup"},
      {"target": "Pop/Door", "method": "SetCanTouch", "arg": false},
      {"target": "Pop/Door", "method": "RemoveChild", "arg": "Key"}
    ]}}}],
  "children": [
    {"name": "Door", "components": [{"type": "GameBase"}],
     "children": [{"name": "Key"}, {"name": "Handle"}]},
    {"name": "Blocker", "active": false}
  ]
})";

class EventTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry::Instance().Add<TriggerHost>("TestTriggerHost");
        UiServices::Reset();
        UiServices& s = UiServices::Get();
        s.m_ShowTop = [this](const std::string& id) { calls.push_back("ShowTop " + id); };
        s.m_DoShake = [this](float t) { calls.push_back("DoShake " + std::to_string(t).substr(0, 3)); };
        s.m_PlayEffect = [this](const std::string& n) { calls.push_back("PlayEffect " + n); };
    }
    void TearDown() override {
        UiServices::Reset();
        TouchGates::SetBlockers(nullptr, nullptr);
    }
    std::vector<std::string> calls;
    engine::testing::Harness h;
};

TEST_F(EventTriggerTest, RunsTheBoundCallsInOrderAndSkipsTheBrokenOnes) {
    GameObject* pop = engine::Templates::InstantiateText(kPop, "pop fixture");
    ASSERT_NE(pop, nullptr);
    TouchGates::SetBlockers(h.Find("Pop(Clone)/Blocker"), nullptr);
    h.Log().Clear();
    auto* host = pop->GetComponent<TriggerHost>();

    host->m_CompleteCall.Invoke();

    EXPECT_EQ(calls,
              (std::vector<std::string>{"ShowTop 535", "DoShake 1.5", "DoShake 0.5", "PlayEffect Pickup"}));
    EXPECT_FALSE(TouchGates::CanTouch());
    h.StepFrames(1);
    EXPECT_EQ(h.Find("Pop(Clone)/Door/Key"), nullptr);
    EXPECT_NE(h.Find("Pop(Clone)/Door/Handle"), nullptr);
    auto errors = h.Log().UnexpectedErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ShowTop"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("NoSuchMethod"), std::string::npos) << errors[1];
}

TEST_F(EventTriggerTest, AnUnboundTriggerRunsNothing) {
    GameObject* pop = engine::Templates::InstantiateText(kPop, "pop fixture");
    auto* host = pop->GetComponent<TriggerHost>();
    EXPECT_TRUE(host->m_FailCall.Empty());
    host->m_FailCall.Invoke();
    EventTrigger::Invoke(nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(EventTriggerTest, ACopyCallsIntoItselfNotIntoTheOriginal) {
    GameObject* pop = engine::Templates::InstantiateText(kPop, "pop fixture");
    GameObject* copy = engine::Templates::Clone(pop);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<TriggerHost>()->m_CompleteCall.Invoke();
    h.StepFrames(1);
    EXPECT_EQ(copy->Find("Door/Key"), nullptr);
    EXPECT_NE(pop->Find("Door/Key"), nullptr);
}

} // namespace
