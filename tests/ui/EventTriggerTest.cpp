// Callback lists that scene data binds into a component's EventTrigger field, run end to end: template,
// by-name lookup along the target's type chain, constant arguments of every kind.
#include "ui/EventTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "ui/GameBase.h"
#include "ui/MPanelBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A component with two configurable moments, the way operations and puzzles carry theirs.
class TriggerHost : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TriggerHost>& t) {
        t.Field("m_CompleteCall", &TriggerHost::m_CompleteCall);
        t.Field("m_FailCall", &TriggerHost::m_FailCall);
    }
    EventTrigger m_CompleteCall;
    EventTrigger m_FailCall;
};

// An interactive object that writes down what it is asked, with which argument.
class CallRecorder : public GameBase {
public:
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    static void Reflect(engine::TypeBuilder<CallRecorder>& t) {
        t.Base<GameBase>();
        t.Method("Say", &CallRecorder::Say);
        t.Method("Count", &CallRecorder::Count);
        t.Method("Turn", &CallRecorder::Turn);
        t.Method("Flag", &CallRecorder::Flag);
        t.Method("Point", &CallRecorder::Point); // Init comes from GameBase's entry and dispatches here
    }
    void Say(const std::string& s) { Heard().push_back("Say " + s); }
    void Count(int n) { Heard().push_back("Count " + std::to_string(n)); }
    void Turn(float f) { Heard().push_back("Turn " + std::to_string(f).substr(0, 4)); }
    void Flag(bool b) { Heard().push_back(std::string("Flag ") + (b ? "true" : "false")); }
    void Point(GameObject* g) { Heard().push_back("Point " + (g ? g->Name() : std::string("null"))); }
    void Init() override {
        GameBase::Init();
        Heard().push_back("Init");
    }
};

// The host's list calls the recorder with each kind of argument, a target outside the template, a
// method nobody has, an inherited GameBase helper on the recorder, one on a plain GameBase, and an
// overridden Init by its base's name.
constexpr const char* kPop = R"({
  "name": "Pop",
  "components": [{"type": "TestTriggerHost", "fields": {
    "m_CompleteCall": {"m_CallBackEvent": [
      {"target": "Pop/Recorder", "component": "TestCallRecorder", "method": "Say", "arg": "first"},
      {"target": "Pop/Recorder", "method": "Count", "arg": 3},
      {"target": "Elsewhere/Recorder", "method": "Say", "arg": "lost"},
      {"target": "Pop/Recorder", "method": "Turn", "arg": 1.5, "argType": "float"},
      {"target": "Pop/Recorder", "method": "NoSuchMethod", "arg": 3},
      {"target": "Pop/Recorder", "method": "Point", "arg": "Pop/Door/Key", "argType": "object"},
      {"target": "Pop/Recorder", "method": "Flag", "arg": true},
      {"target": "Pop/Recorder", "component": "GameBase", "method": "RemoveChild", "arg": "Note"},
      {"target": "Pop/Door", "component": "GameBase", "method": "RemoveChild", "arg": "Key"},
      {"target": "Pop/Recorder", "component": "GameBase", "method": "Init"},
      {"target": "Pop/Recorder", "method": "Say", "arg": "last"}
    ]}}}],
  "children": [
    {"name": "Recorder", "components": [{"type": "TestCallRecorder"}], "children": [{"name": "Note"}]},
    {"name": "Door", "components": [{"type": "GameBase"}], "children": [{"name": "Key"}, {"name": "Handle"}]}
  ]
})";

class EventTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& registry = engine::TypeRegistry::Instance();
        registry.Add<TriggerHost>("TestTriggerHost");
        registry.Add<CallRecorder>("TestCallRecorder");
        CallRecorder::Heard().clear();
        pop = engine::Templates::InstantiateText(kPop, "pop fixture");
        ASSERT_NE(pop, nullptr);
        h.Log().Clear(); // the outside reference is reported at load too
    }
    engine::testing::Harness h;
    GameObject* pop = nullptr;
};

TEST_F(EventTriggerTest, RunsTheBoundCallsInOrderWithTheirArgumentsAndSkipsTheBrokenOnes) {
    pop->GetComponent<TriggerHost>()->m_CompleteCall.Invoke();

    EXPECT_EQ(CallRecorder::Heard(),
              (std::vector<std::string>{"Say first", "Count 3", "Turn 1.50", "Point Key", "Flag true", "Init",
                                        "Say last"}));
    h.StepFrames(1);
    EXPECT_EQ(h.Find("Pop(Clone)/Recorder/Note"), nullptr);
    EXPECT_EQ(h.Find("Pop(Clone)/Door/Key"), nullptr);
    EXPECT_NE(h.Find("Pop(Clone)/Door/Handle"), nullptr);
    EXPECT_TRUE(pop->Find("Recorder")->GetComponent<CallRecorder>()->IsInit());
    auto errors = h.Log().UnexpectedErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Say' is missing"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("NoSuchMethod"), std::string::npos) << errors[1];
}

TEST_F(EventTriggerTest, AnUnboundTriggerRunsNothing) {
    auto* host = pop->GetComponent<TriggerHost>();
    EXPECT_TRUE(host->m_FailCall.Empty());
    host->m_FailCall.Invoke();
    EventTrigger::Invoke(nullptr);
    EXPECT_TRUE(CallRecorder::Heard().empty());
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

TEST_F(EventTriggerTest, ACopyCallsIntoItselfNotIntoTheOriginal) {
    GameObject* copy = engine::Templates::Clone(pop);
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<TriggerHost>()->m_CompleteCall.Invoke();
    h.StepFrames(1);
    EXPECT_EQ(copy->Find("Door/Key"), nullptr);
    EXPECT_NE(pop->Find("Door/Key"), nullptr);
    EXPECT_FALSE(pop->Find("Recorder")->GetComponent<CallRecorder>()->IsInit());
}

} // namespace

namespace {

// The completion incidents of panels and pops bind their callback in the same form as every other
// trigger, and it runs once their keys are done.
TEST(CompletionIncidentTrigger, TakesTheTriggerFormAndRunsOnceTheKeysAreDone) {
    engine::testing::Harness h;
    engine::TypeRegistry::Instance().Add<CallRecorder>("TestCallRecorder");
    CallRecorder::Heard().clear();
    GameDataHooks::Reset(); // the saves only, without the tables this harness has no bundle for
    GameDataManager::Init();
    GameDataManager::GetMissionDatas(1);
    GameObject* panel = engine::Templates::InstantiateText(R"({
      "name": "Office",
      "components": [{"type": "MPanelBase", "fields": {"m_CompleteMPanelBase": {
        "m_CompletesName": "C1_Lamp",
        "m_CompletesCall": {"m_CallBackEvent": [
          {"target": "Office/Recorder", "method": "Say", "arg": "lit"}]}}}}],
      "children": [{"name": "Recorder", "components": [{"type": "TestCallRecorder"}]}]
    })", "completion fixture");
    ASSERT_NE(panel, nullptr);
    auto* office = panel->GetComponent<MPanelBase>();
    office->DoCompleteIncident();
    EXPECT_TRUE(CallRecorder::Heard().empty()) << "the lamp is not lit yet";
    DataMgr::SaveDo("C1_Lamp");
    office->DoCompleteIncident();
    EXPECT_EQ(CallRecorder::Heard(), (std::vector<std::string>{"Say lit"}));
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

} // namespace
