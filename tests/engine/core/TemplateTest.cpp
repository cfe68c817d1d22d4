/*
 * Builds object trees from JSON text, clones them and calls component methods by name. Counter and
 * Panel describe themselves in Reflect, and RegisterTestTypes enters them under the names the JSON
 * uses, so it has to run before a template that mentions them. kTemplate puts references, an enum,
 * a colour, a list and callbacks into one tree, which the first test reads back and the clone test
 * copies. The other tests feed in bad names or damaged data and expect a logged message together
 * with a fallback value, a null or a false.
 */
#include "engine/core/Template.h"

#include "engine/core/CallbackList.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Ref;

enum class Mood { Calm, Angry };

// A plain struct rather than a component: it shows that elements of a reflected vector are read
// field by field, object references included.
struct Slot {
    int count = 0;
    std::string label;
    Ref<GameObject> marker;
    static void Reflect(engine::TypeBuilder<Slot>& t) {
        t.Field("count", &Slot::count);
        t.Field("label", &Slot::label);
        t.Field("marker", &Slot::marker);
    }
};

class Counter : public engine::Component {
public:
    // The strings here are the keys that templates and Invoke use, so renaming one means changing
    // the JSON too. m_Total and m_Label are left out as fields and change only through the
    // methods.
    static void Reflect(engine::TypeBuilder<Counter>& t) {
        t.Field("m_Step", &Counter::m_Step);
        t.Method("Add", &Counter::Add);
        t.Method("Reset", &Counter::Reset);
        t.Method("Label", &Counter::Label);
    }
    // Scaling by m_Step lets one total prove two things: that the argument arrived and that the
    // template's step was set. With step 10, Add(3) gives 30.
    void Add(int n) { m_Total += n * m_Step; }
    void Reset() { m_Total = 0; }
    void Label(std::string s) { m_Label = std::move(s); }
    int m_Step = 1;
    int m_Total = 0;
    std::string m_Label;
};

class Panel : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Panel>& t) {
        t.Field("m_Sibling", &Panel::m_Sibling);
        t.Field("m_Counter", &Panel::m_Counter);
        t.Field("m_Mood", &Panel::m_Mood);
        t.Field("m_Slots", &Panel::m_Slots);
        t.Field("m_OnOpen", &Panel::m_OnOpen);
        t.Field("m_Tint", &Panel::m_Tint);
    }
    // Records whether the reference was already filled in at this moment; checking later could not
    // tell early from late resolution.
    void Awake() override { awakeSawCounter = m_Counter.Get() != nullptr; }
    Ref<GameObject> m_Sibling;
    Ref<Counter> m_Counter;
    Mood m_Mood = Mood::Calm;
    std::vector<Slot> m_Slots;
    engine::CallbackList<> m_OnOpen;
    engine::Color m_Tint;
    bool awakeSawCounter = false;
};

void RegisterTestTypes() {
    // Enum values appear in templates by name, and a name missing from this list, such as "Sleepy"
    // below, leaves the field at its default.
    engine::EnumNames<Mood>::Set({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    auto& r = engine::TypeRegistry::Instance();
    r.Add<Counter>("TestCounter");
    r.Add<Panel>("TestPanel");
}

// Paths start with the template's own root name, "Window", even though the built root is called
// "Window(Clone)". Body comes before Footer, so its references point forward to objects described
// later, and Footer is inactive, so they must also reach inactive objects. The third callback and
// the NoSuchType component are wrong on purpose; what surrounds them must still work.
constexpr const char* kTemplate = R"({
  "name": "Window",
  "rect": {"sizeDelta": [400, 300]},
  "children": [
    {"name": "Body", "rect": {"anchoredPosition": [10, 20]},
     "components": [{"type": "TestPanel", "fields": {
        "m_Sibling": "Window/Footer",
        "m_Counter": {"path": "Window/Footer/Score", "type": "TestCounter"},
        "m_Mood": "Angry",
        "m_Tint": "#FF000080",
        "m_Slots": [{"count": 2, "label": "key", "marker": "Window/Footer"}, {"count": 5}],
        "m_OnOpen": [
          {"target": "Window/Footer/Score", "component": "TestCounter", "method": "Add", "arg": 3},
          {"target": "Window/Footer/Score", "method": "Label", "arg": "opened"},
          {"target": "Window/Missing", "method": "Add", "arg": 1},
          {"target": "Window/Footer/Score", "method": "Add", "arg": 4}
        ]}}]},
    {"name": "Footer", "active": false, "children": [
      {"name": "Score", "components": [{"type": "TestCounter", "fields": {"m_Step": 10}},
                                       {"type": "NoSuchType"}]}
    ]}
  ]
})";

TEST(Templates, NestedTreeWithReferencesAndCallbacks) {
    engine::testing::Harness h;
    RegisterTestTypes();
    GameObject* root = engine::Templates::InstantiateText(kTemplate, "test:Window");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Window(Clone)");
    EXPECT_EQ(root->rectTransform()->SizeDelta(), (engine::Vec2{400, 300}));

    GameObject* body = root->Find("Body");
    ASSERT_NE(body, nullptr);
    auto* panel = body->GetComponent<Panel>();
    ASSERT_NE(panel, nullptr);
    // Find reaches Footer although it is inactive.
    EXPECT_EQ(panel->m_Sibling.Get(), root->Find("Footer"));
    EXPECT_TRUE(panel->awakeSawCounter) << "references are resolved before Awake";
    EXPECT_EQ(panel->m_Mood, Mood::Angry);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(panel->m_Tint.a, 128 / 255.f, 1e-4);
    ASSERT_EQ(panel->m_Slots.size(), 2u);
    EXPECT_EQ(panel->m_Slots[0].label, "key");
    EXPECT_EQ(panel->m_Slots[0].marker.Get(), root->Find("Footer"));
    EXPECT_EQ(panel->m_Slots[1].count, 5);

    Counter* score = root->Find("Footer/Score")->GetComponent<Counter>();
    ASSERT_EQ(panel->m_Counter.Get(), score);
    EXPECT_EQ(score->m_Step, 10);
    EXPECT_FALSE(root->Find("Footer")->ActiveInHierarchy());

    // Had the entry with the missing target reached the counter, its argument 1 would have added
    // 10 and made the total 80.
    panel->m_OnOpen.Invoke();
    EXPECT_EQ(score->m_Total, 70) << "3*10 then 4*10: the missing target is skipped, the rest still run";
    EXPECT_EQ(score->m_Label, "opened");
    EXPECT_TRUE(h.Log().Contains("NoSuchType"));
    EXPECT_TRUE(h.Log().Contains("target of 'Add' is missing"));
}

TEST(Templates, ReferenceOutsideTemplateReadsNullAndBrokenDataGivesNull) {
    engine::testing::Harness h;
    RegisterTestTypes();
    GameObject* root = engine::Templates::InstantiateText(
        R"({"name":"A","components":[{"type":"TestPanel","fields":{"m_Sibling":"Elsewhere/B","m_Mood":"Sleepy"}}]})",
        "test:A");
    ASSERT_NE(root, nullptr);
    // A bad reference or enum name costs only that field: the object and its Panel are still
    // built.
    EXPECT_EQ(root->GetComponent<Panel>()->m_Sibling.Get(), nullptr);
    EXPECT_EQ(root->GetComponent<Panel>()->m_Mood, Mood::Calm);
    EXPECT_TRUE(h.Log().Contains("outside the template"));
    EXPECT_EQ(engine::Templates::InstantiateText("{not json", "test:bad"), nullptr);
    // The second argument of InstantiateText is the label by which the log names the faulty
    // source.
    EXPECT_TRUE(h.Log().Contains("test:bad"));
}

TEST(Templates, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    engine::testing::Harness h;
    RegisterTestTypes();
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = engine::Templates::InstantiateText(kTemplate, "test:Window");
    auto* panel = root->Find("Body")->GetComponent<Panel>();
    // Points one slot at an object outside the tree, so the clone holds both kinds of reference:
    // inner ones to remap and this one to keep.
    panel->m_Slots[1].marker = outside;

    GameObject* copy = engine::Templates::Clone(root);
    ASSERT_NE(copy, nullptr);
    // Cloning appends its suffix to the current name, which already carries one from the
    // instantiation.
    EXPECT_EQ(copy->Name(), "Window(Clone)(Clone)");
    auto* cp = copy->Find("Body")->GetComponent<Panel>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->m_Sibling.Get(), copy->Find("Footer"));
    EXPECT_EQ(cp->m_Counter.Get(), copy->Find("Footer/Score")->GetComponent<Counter>());
    EXPECT_EQ(cp->m_Slots[0].marker.Get(), copy->Find("Footer"));
    EXPECT_EQ(cp->m_Slots[1].marker.Get(), outside);
    // Invoked on the copy only. 70 there and 0 on the original prove that the callback targets
    // were remapped too, not just the plain references.
    cp->m_OnOpen.Invoke();
    EXPECT_EQ(copy->Find("Footer/Score")->GetComponent<Counter>()->m_Total, 70);
    EXPECT_EQ(root->Find("Footer/Score")->GetComponent<Counter>()->m_Total, 0);
}

TEST(Templates, InvokeByNameConvertsAndReportsMissingMethods) {
    engine::testing::Harness h;
    RegisterTestTypes();
    GameObject* g = GameObject::Create("G");
    // The cast holds only because "TestCounter" was registered for Counter.
    auto* c = static_cast<Counter*>(engine::TypeRegistry::Instance().AddComponent(*g, "TestCounter"));
    ASSERT_NE(c, nullptr);
    auto& reg = engine::TypeRegistry::Instance();
    EXPECT_TRUE(reg.Invoke(c, "Add", engine::MethodArg(2)));
    // A text argument is converted to the method's int, with the blanks around it ignored. The
    // step is still 1 here, so the total is 2 + 5 = 7.
    EXPECT_TRUE(reg.Invoke(c, "Add", engine::MethodArg(std::string(" 5 "))));
    EXPECT_EQ(c->m_Total, 7);
    EXPECT_FALSE(reg.Invoke(c, "Nope"));
    EXPECT_TRUE(h.Log().Contains("has no method 'Nope'"));
}

// Hostile or damaged template data: reported with the template and the field, never a crash, and no
// object of a refused template stays in the scene.
TEST(Templates, DamagedDataIsReportedAndLeavesNoStrays) {
    engine::testing::Harness h;
    RegisterTestTypes();
    // Each opening piece gets its matching "]}", so the text is well-formed JSON and only its
    // depth can be the reason for refusal.
    std::string deep;
    for (int i = 0; i < 10000; ++i) {
        deep += R"({"name":"N","children":[)";
    }
    deep += R"({"name":"Deep"})";
    for (int i = 0; i < 10000; ++i) {
        deep += "]}";
    }
    struct Case {
        const char* what;
        std::string text;
        bool built;         // whether the window is still built
        const char* logged; // names the field or the fault
    };
    const Case cases[] = {
        {"name of the wrong type", R"({"name":5,"children":[{"name":"Body"}]})", true, "'name' is number"},
        {"component type of the wrong type",
         R"({"name":"W","components":[{"type":42},{"type":"TestCounter","fields":{"m_Step":3}}]})", true,
         "'type' is number"},
        {"child name of the wrong type", R"({"name":"W","children":[{"name":["x"]}]})", true, "at W"},
        {"tag of the wrong type", R"({"name":"W","tag":{}})", true, "'tag' is object"},
        {"ten thousand levels of children", deep, false, "deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or a message from an earlier one could satisfy the checks below.
        h.Log().Clear();
        const size_t rootsBefore = engine::Scene::Current().RootCount();
        GameObject* root = engine::Templates::InstantiateText(c.text, "test:Hostile");
        EXPECT_EQ(root != nullptr, c.built);
        EXPECT_TRUE(h.Log().Contains("test:Hostile"));
        EXPECT_TRUE(h.Log().Contains(c.logged));
        if (root != nullptr) {
            EXPECT_EQ(engine::Scene::Current().RootCount(), rootsBefore + 1);
            // Removed at once so that the root count below must return to its starting value for
            // built and refused templates alike.
            GameObject::DestroyImmediate(root);
        }
        EXPECT_EQ(engine::Scene::Current().RootCount(), rootsBefore) << "nothing half-built is left";
    }
    // the good component beside the bad one is still there
    GameObject* w = engine::Templates::InstantiateText(cases[1].text, "test:Hostile");
    // This text is picked by its index, as is the one below, so reordering the cases breaks these
    // checks.
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(w->GetComponent<Counter>()->m_Step, 3);
    // The numeric name is refused, so the object falls back to "GameObject" before the clone
    // suffix is added.
    EXPECT_EQ(engine::Templates::InstantiateText(cases[0].text, "test:Hostile")->Name(), "GameObject(Clone)");
}

} // namespace
