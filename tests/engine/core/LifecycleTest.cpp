/*
 * Pins down the order of component hooks, the lifetime of objects and references, the transform
 * and rect layout rules, and how events treat dead listeners. Each test runs its own Harness and
 * steps frames by hand, because Start, Update and deferred destruction happen only as frames run.
 * Probe reports its hooks through the global g_events, which an EventLog points at its own list
 * for as long as it lives.
 */
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Ref;

// Null unless an EventLog is alive; probes then record nothing.
std::vector<std::string>* g_events = nullptr;

class Probe : public engine::Component {
public:
    std::string tag = "p";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted instead of noted, so events.back() still names the last other hook after frames have
    // run.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;

private:
    void Note(const char* what) {
        if (g_events) {
            g_events->push_back(tag + ":" + what);
        }
    }
};

// Only one may live at a time, as they share g_events. Declared after the Harness, it is destroyed
// first, so hooks that run while the engine shuts down find null and not a dead list.
struct EventLog {
    std::vector<std::string> events;
    EventLog() { g_events = &events; }
    ~EventLog() { g_events = nullptr; }
};

TEST(Lifecycle, HooksRunInOrderAcrossActivation) {
    engine::testing::Harness h;
    EventLog log;
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent);
    auto* p = child->AddComponent<Probe>();
    EXPECT_TRUE(log.events.empty()) << "an inactive object wakes at its first activation";
    parent->SetActive(true);
    EXPECT_EQ(log.events, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    h.StepFrames(1);
    EXPECT_EQ(log.events.back(), "p:Start");
    EXPECT_EQ(p->updates, 1);
    parent->SetActive(true); // same flag: nothing happens
    parent->SetActive(false);
    EXPECT_EQ(log.events.back(), "p:OnDisable");
    h.StepFrames(2);
    EXPECT_EQ(p->updates, 1);
    // The component is disabled while its object is inactive, so activating the parent again
    // brings no OnEnable. That is why the last event is still the earlier OnDisable when Destroy
    // is checked below.
    p->SetEnabled(false);
    parent->SetActive(true);
    h.StepFrames(1);
    EXPECT_EQ(p->updates, 1) << "a disabled component gets no update";
    GameObject::Destroy(parent);
    EXPECT_EQ(log.events.back(), "p:OnDisable") << "destroy is deferred";
    h.StepFrames(1);
    EXPECT_EQ(log.events.back(), "p:OnDestroy");
}

TEST(Lifecycle, RefReadsNullAfterDeferredAndImmediateDestroy) {
    engine::testing::Harness h;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a);
    Ref<GameObject> ra(a), rb(b);
    Ref<Probe> probe(b->AddComponent<Probe>());
    GameObject::Destroy(a);
    GameObject::Destroy(a); // twice is harmless
    EXPECT_TRUE(ra) << "still valid until the end of the frame";
    h.StepFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb) << "children go with their parent";
    EXPECT_FALSE(probe);
    EXPECT_TRUE(probe.WasDestroyed());

    GameObject* c = GameObject::Create("C");
    Ref<GameObject> rc(c);
    GameObject::DestroyImmediate(c);
    EXPECT_FALSE(rc);
}

// Destroys every other object of the list while the update loop walks it, and adds new ones.
class Destroyer : public engine::Component {
public:
    // Must be set before the first Update, which dereferences it unchecked.
    std::vector<Ref<GameObject>>* victims = nullptr;
    void Update() override {
        for (auto& v : *victims) {
            // Reads null for victims already gone, so later frames skip them.
            if (GameObject* g = v.Get()) {
                GameObject::Destroy(g);
            }
        }
        GameObject::Create("Spawned")->AddComponent<Probe>();
        // Created and removed within the same call, so it adds nothing to the root count;
        // "Spawned" adds one per frame.
        GameObject::DestroyImmediate(GameObject::Create("Gone"));
    }
};

TEST(Lifecycle, DestroyAndCreateInsideUpdateLoopIsSafe) {
    engine::testing::Harness h;
    std::vector<Ref<GameObject>> victims;
    for (int i = 0; i < 20; ++i) {
        GameObject* g = GameObject::Create("V" + std::to_string(i));
        g->AddComponent<Probe>();
        if (i % 2 == 0) {
            victims.emplace_back(g);
        }
    }
    GameObject::Create("D")->AddComponent<Destroyer>()->victims = &victims;
    h.StepFrames(3);
    for (auto& v : victims) {
        EXPECT_FALSE(v);
    }
    // Ten of the 20 probes survive, plus the Destroyer's object and one "Spawned" for each of the
    // 3 frames.
    EXPECT_EQ(h.GetEngine().GetScene().RootCount(), 10u + 1u + 3u);
}

TEST(Hierarchy, LookupParentingAndSiblingOrder) {
    engine::testing::Harness h;
    GameObject* root = GameObject::Create("C3_海岸", nullptr, true);
    GameObject* a = GameObject::Create("a", root, true);
    GameObject* b = GameObject::Create("b", root, true);
    GameObject* deep = GameObject::Create("c", a, true);
    deep->SetActive(false);
    EXPECT_EQ(root->Find("a/c"), deep);
    EXPECT_EQ(GameObject::FindActive("C3_海岸/a"), a);
    EXPECT_EQ(GameObject::FindActive("c"), nullptr) << "inactive objects are not found by active lookup";
    EXPECT_EQ(GameObject::FindAny("c"), deep);
    EXPECT_EQ(deep->Path(), "C3_海岸/a/c");

    b->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);

    a->rectTransform()->SetAnchoredPosition({100, 50});
    a->transform().SetLocalScale({2, 2, 1});
    deep->rectTransform()->SetAnchoredPosition({10, 0});
    engine::Vec3 world = deep->transform().Position();
    // The parent sits at 100 with scale 2, so the local offset of 10 counts double: 100 + 2 * 10 =
    // 120.
    EXPECT_NEAR(world.x, 120, 1e-3);
    deep->SetParent(b, true);
    // b has no offset or scale of its own, so keeping the world placement turns the local values
    // into position 120 and scale 2.
    EXPECT_NEAR(deep->transform().Position().x, 120, 1e-3) << "keep-world re-parenting";
    EXPECT_NEAR(deep->transform().LocalScale().x, 2, 1e-4);
    deep->SetParent(a, false);
    // Going back to a without keeping the world placement leaves the local 120 untouched, although
    // the object now lands elsewhere in the world.
    EXPECT_NEAR(deep->rectTransform()->AnchoredPosition().x, 120, 1e-3) << "keep-local re-parenting";
}

TEST(RectLayout, StretchAnchorsPivotAndCorners) {
    engine::testing::Harness h;
    GameObject* parent = GameObject::Create("P", nullptr, true);
    parent->rectTransform()->SetSizeDelta({1136, 640});
    GameObject* child = GameObject::Create("C", parent, true);
    auto* r = child->rectTransform();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({-100, -40});
    // With stretched anchors the size delta is added to the parent's size: 1136 - 100 = 1036 and
    // 640 - 40 = 600.
    EXPECT_EQ(r->Size(), (engine::Vec2{1036, 600}));
    r->SetAnchors({0, 1}, {0, 1}); // top-left corner
    r->SetPivot({0, 1});
    r->SetSizeDelta({200, 100});
    r->SetAnchoredPosition({0, 0});
    // The parent is centred on the origin, so its top-left corner is (-568, 320). The child's
    // pivot sits there, and its 200 x 100 extend right and down.
    auto corners = r->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -568, 1e-3); // bottom-left
    EXPECT_NEAR(corners[0].y, 220, 1e-3);
    EXPECT_NEAR(corners[2].x, -368, 1e-3); // top-right
    EXPECT_NEAR(corners[2].y, 320, 1e-3);
    child->transform().SetLocalEulerAngles({0, 0, -90});
    // Angles read back in the range from 0 to 360, so -90 returns as 270.
    EXPECT_NEAR(child->transform().LocalEulerAngles().z, 270, 1e-4);
}

struct Listener {
    int hits = 0;
    void OnHit(int n) { hits += n; }
};

// A newly bound delegate equals an earlier one with the same object and method, and Remove takes
// out one match. So a is hit twice, then once, making 3. Of four listeners, one is removed and one
// loses its owner, leaving 2.
TEST(Delegates, RemoveByIdentityAndDropDeadOwners) {
    engine::testing::Harness h;
    Listener a, b;
    engine::Event<int> ev;
    ev.Add(engine::Delegate<int>::Bind(&a, &Listener::OnHit));
    ev.Add(engine::Delegate<int>::Bind(&a, &Listener::OnHit)); // duplicates run twice
    ev.Add(engine::Delegate<int>::Bind(&b, &Listener::OnHit));
    GameObject* g = GameObject::Create("Owner");
    int ownedHits = 0;
    ev.Add(engine::Delegate<int>::Owned(g, &ownedHits, [&](int n) { ownedHits += n; }));
    ev.Invoke(1);
    EXPECT_EQ(a.hits, 2);
    EXPECT_EQ(ownedHits, 1);
    EXPECT_TRUE(ev.Remove(engine::Delegate<int>::Bind(&a, &Listener::OnHit)));
    GameObject::DestroyImmediate(g);
    ev.Invoke(1);
    EXPECT_EQ(a.hits, 3);
    EXPECT_EQ(b.hits, 2);
    EXPECT_EQ(ownedHits, 1) << "a listener whose owner is gone never runs";
    EXPECT_EQ(ev.Count(), 2u);
}

} // namespace
