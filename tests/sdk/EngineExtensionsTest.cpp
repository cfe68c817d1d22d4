/*
 * Runs the scene, colour, placement, animation, text and random helpers of EngineExtensions and
 * ExtendClass against a harness-driven engine. TreeFixture builds a small object tree with
 * labelled components, and the search and collection tests compare the order and identity of what
 * comes back. PathOf, IdOf and Ids turn results into strings, so tables of lambdas can check
 * different return types in the same way. A harness must exist before objects are made, and tests
 * that need frames or log lines reach them through it. The remaining tests build their own objects
 * or work on plain values.
 */
#include "sdk/EngineExtensions.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ExtendClass.h"
#include "sdk/SdkUtilFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Transform;

// Labels a node independently of its name. Two nodes are both called Target, so the id is what
// shows which of them a component search returned.
class Marker : public engine::Component {
public:
    std::string id;
};
// Not attached to a node of the tree. A look-up for it can therefore find the named node and still
// fail on the component, which is a different miss from an unknown name.
class Unused : public engine::Component {};

// Root
// ├─ A            Marker a
// │  ├─ Target    Marker t1, tag Goal   (depth-first finds this one)
// │  └─ A2
// │     └─ Deep   Marker deep
// ├─ Target       Marker t2, tag Goal   (breadth-first finds this one)
// └─ C            Marker c, inactive
//    └─ Hidden    Marker hidden
struct TreeFixture {
    // Declared first because members are initialised in declaration order and destroyed in
    // reverse. The harness is thus up before the first Create below and goes away last.
    engine::testing::Harness h;
    // Root carries no Marker, so an upward search that starts here has nothing to find.
    GameObject* root = GameObject::Create("Root");
    // Each parent pointer must be declared above the members that use it, because these
    // initialisers run from top to bottom. Siblings are also created in the order that the walks
    // are expected to follow.
    GameObject* a = Make("A", root, "a");
    GameObject* t1 = Make("Target", a, "t1");
    // Left without a Marker on purpose: an upward search from A2 has to climb to A, and the
    // collecting walks pass through A2 without adding an entry.
    GameObject* a2 = GameObject::Create("A2", a);
    GameObject* deep = Make("Deep", a2, "deep");
    GameObject* t2 = Make("Target", root, "t2");
    GameObject* c = Make("C", root, "c");
    GameObject* hidden = Make("Hidden", c, "hidden");

    TreeFixture() {
        t1->SetTag("Goal");
        t2->SetTag("Goal");
        // Only C's own flag is cleared. Hidden is inactive merely through its parent, so it tests
        // whether a walk respects the state of the whole branch.
        c->SetActive(false);
    }
    // Creates the node under the parent and gives it a Marker with the id. It needs no fixture
    // state, so it can be static and run while the members are still being initialised.
    static GameObject* Make(const char* name, GameObject* parent, const char* id) {
        GameObject* g = GameObject::Create(name, parent);
        g->AddComponent<Marker>()->id = id;
        return g;
    }
    // Converts pointers to ids in list order, so a failed comparison prints readable names instead
    // of addresses. Entries are dereferenced unchecked, so the list must hold no null.
    static std::vector<std::string> Ids(const std::vector<Marker*>& list) {
        std::vector<std::string> out;
        for (auto* m : list) {
            out.push_back(m->id);
        }
        return out;
    }
};

// The overloads let a row wrap a search that returns either a Transform or a GameObject. A null
// result becomes "(none)", which makes a miss an ordinary expected string.
std::string PathOf(const Transform* t) {
    return t ? t->gameObject().Path() : "(none)";
}
std::string PathOf(const GameObject* g) {
    return g ? g->Path() : "(none)";
}
// Does for components what PathOf does for nodes: null becomes "(none)", so misses and hits share
// one string comparison.
std::string IdOf(const Marker* m) {
    return m ? m->id : "(none)";
}

// The two Target nodes tell the search orders apart. Breadth-first visits Root, A, then
// Root/Target and stops there with t2; depth-first goes below A before its siblings and stops at
// Root/A/Target with t1. The GetChildByName rows show that inactive nodes stay reachable from an
// active start, while an inactive start needs the last argument set.
TEST(EngineExtensions, TreeSearches) {
    TreeFixture f;
    Transform& root = f.root->transform();
    const struct {
        const char* what;
        // Deferred, so the search runs inside the loop under its row's trace. The lambdas capture
        // the fixture by reference and must not outlive the test body.
        std::function<std::string()> run;
        const char* expected;
    } cases[] = {
        {"the start node's own name matches first",
         [&] { return PathOf(EngineExtensions::FindChild_ByName(root, "Root")); }, "Root"},
        {"breadth-first finds the second child",
         [&] { return PathOf(EngineExtensions::FindChild_ByName(root, "Target")); }, "Root/Target"},
        {"breadth-first from an object",
         [&] { return PathOf(EngineExtensions::FindChild_ByName(*f.root, "Target")); }, "Root/Target"},
        {"breadth-first by tag", [&] { return PathOf(EngineExtensions::FindChild_ByTag(root, "Goal")); },
         "Root/Target"},
        {"depth-first finds the grandchild",
         [&] { return PathOf(EngineExtensions::FindChildObjectByName(*f.root, "Target")); }, "Root/A/Target"},
        {"depth-first component",
         [&] { return IdOf(EngineExtensions::FindComponent_DFS<Marker>(root, "Target")); }, "t1"},
        {"breadth-first component",
         [&] { return IdOf(EngineExtensions::FindComponent_BFS<Marker>(root, "Target")); }, "t2"},
        {"searches see inactive nodes",
         [&] { return PathOf(EngineExtensions::FindChild_ByName(root, "Hidden")); }, "Root/C/Hidden"},
        {"path look-up",
         [&] { return IdOf(EngineExtensions::FindComponent<Marker>(root, "A/A2/Deep", true)); }, "deep"},
        {"ExtendClass path look-up",
         [&] { return IdOf(ExtendClass::GetComponent<Marker>(root, "C/Hidden")); }, "hidden"},
        {"ExtendClass path miss", [&] { return IdOf(ExtendClass::GetComponent<Marker>(root, "C/Nope")); },
         "(none)"},
        {"GetChildByName recursive",
         [&] { return PathOf(EngineExtensions::GetChildByName(root, "Deep", true, false)); },
         "Root/A/A2/Deep"},
        {"GetChildByName searches the whole subtree even when not asked to recurse",
         [&] { return PathOf(EngineExtensions::GetChildByName(root, "Deep", false, false)); },
         "Root/A/A2/Deep"},
        {"GetChildByName direct child",
         [&] { return PathOf(EngineExtensions::GetChildByName(root, "C", false, false)); }, "Root/C"},
        {"GetChildByName from an inactive start",
         [&] { return PathOf(EngineExtensions::GetChildByName(f.c->transform(), "Hidden", true, false)); },
         "(none)"},
        {"GetChildByName from an inactive start, inactive allowed",
         [&] { return PathOf(EngineExtensions::GetChildByName(f.c->transform(), "Hidden", true, true)); },
         "Root/C/Hidden"},
        {"the node's own T first",
         [&] { return IdOf(EngineExtensions::GetComponentsInParent<Marker>(&f.deep->transform())); }, "deep"},
        {"else the nearest ancestor's",
         [&] { return IdOf(EngineExtensions::GetComponentsInParent<Marker>(&f.a2->transform())); }, "a"},
        {"none on the way", [&] { return IdOf(EngineExtensions::GetComponentsInParent<Marker>(&root)); },
         "(none)"},
        {"absent node", [&] { return IdOf(EngineExtensions::GetComponentsInParent<Marker>(nullptr)); },
         "(none)"},
    };
    for (const auto& c : cases) {
        // All rows share the one expectation below, so without the trace a failure would not say
        // which row broke.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
    // Covers the whole table, including the misses such as C/Nope and the null node: they return
    // nothing without leaving an unexpected error in the log.
    EXPECT_TRUE(f.h.Log().UnexpectedErrors().empty());
}

// Order matters here, since the vectors are compared entry by entry. Post-order puts t1 and deep
// before their ancestor a, while pre-order gives a, t1, deep. The recursive flag of
// FindComponentsInChildren selects between these orders; it does not limit the depth, as deep and
// hidden are found with false as well.
TEST(EngineExtensions, CollectingComponents) {
    TreeFixture f;
    Transform& root = f.root->transform();
    const struct {
        const char* what;
        std::function<std::vector<Marker*>()> run;
        std::vector<std::string> expected;
    } cases[] = {
        {"post-order, inactive included",
         [&] {
             // GetChildren fills a list supplied by the caller. Starting with an empty one and
             // returning it gives this form the same signature as the rows that return a list
             // directly.
             std::vector<Marker*> l;
             EngineExtensions::GetChildren<Marker>(root, true, l);
             return l;
         },
         {"t1", "deep", "a", "t2", "hidden", "c"}},
        {"post-order, inactive subtree skipped",
         [&] {
             std::vector<Marker*> l;
             // With false, hidden drops out together with c, although Hidden's own active flag was
             // not cleared.
             EngineExtensions::GetChildren<Marker>(root, false, l);
             return l;
         },
         {"t1", "deep", "a", "t2"}},
        {"recursive uses the post-order walk",
         [&] { return EngineExtensions::FindComponentsInChildren<Marker>(root, true, true); },
         {"t1", "deep", "a", "t2", "hidden", "c"}},
        {"not recursive: the engine's pre-order",
         [&] { return EngineExtensions::FindComponentsInChildren<Marker>(root, false, true); },
         {"a", "t1", "deep", "t2", "c", "hidden"}},
        {"not recursive, active only",
         [&] { return EngineExtensions::FindComponentsInChildren<Marker>(root, false, false); },
         {"a", "t1", "deep", "t2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TreeFixture::Ids(c.run()), c.expected);
    }
}

// Separates the two ways a named search can miss: no such node, or a node without the wanted
// component. Each has its own message, while the path look-up reports only when its last argument
// asks for it.
TEST(EngineExtensions, SearchMissesWriteTheirErrorLines) {
    TreeFixture f;
    Transform& root = f.root->transform();
    EXPECT_EQ(EngineExtensions::FindComponent_BFS<Marker>(root, "Missing"), nullptr);
    EXPECT_TRUE(f.h.Log().Contains("cann't find child transform Missing in Root"));
    // Node A exists, so the search gets past the name and fails on the component, which gives the
    // second message.
    EXPECT_EQ(EngineExtensions::FindComponent_DFS<Unused>(root, "A"), nullptr);
    // The text includes the namespace of the type, so moving Unused out of the unnamed namespace
    // changes the expected string.
    EXPECT_TRUE(f.h.Log().Contains("Component is null, type = (anonymous namespace)::Unused"));
    // Drops the two lines logged above, so the empty-log check below sees only the quiet look-up.
    f.h.Log().Clear();
    EXPECT_EQ(EngineExtensions::FindComponent<Marker>(root, "A/Nope", false), nullptr);
    EXPECT_TRUE(f.h.Log().Entries().empty()) << "no report asked for";
    // The same failing path with reporting on: the result is still null, and the log now quotes
    // the path.
    EXPECT_EQ(EngineExtensions::FindComponent<Marker>(root, "A/Nope", true), nullptr);
    EXPECT_TRUE(f.h.Log().Contains("'A/Nope'"));
}

// The callbacks record every node they see and return the fail value -1 until they reach Hidden,
// where 7 ends the walk. The recorded names therefore show both the visiting order and the point
// where the walk stopped.
TEST(EngineExtensions, VisitsStopAtTheFirstResultThatIsNotTheFailValue) {
    TreeFixture f;
    std::vector<std::string> bfs;
    std::vector<std::string> dfs;
    std::function<int(Transform&, int)> countB = [&](Transform& t, int) {
        bfs.push_back(t.gameObject().Name());
        // Any value other than -1 would stop the walk; 7 is chosen to be recognisable as the
        // visit's own return value.
        return t.gameObject().Name() == "Hidden" ? 7 : -1;
    };
    std::function<int(Transform&, int)> countD = [&](Transform& t, int) {
        dfs.push_back(t.gameObject().Name());
        return t.gameObject().Name() == "Hidden" ? 7 : -1;
    };
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments. The 0 is the argument for the callback, and -1 is the value that means carry on.
    EXPECT_EQ((EngineExtensions::BFSVisit<int, int>(f.root->transform(), countB, 0, -1)), 7);
    EXPECT_EQ((EngineExtensions::DFSVisit<int, int>(f.root->transform(), countD, 0, -1)), 7);
    // Level by level: Root, then its three children, then Target, A2 and Hidden. Deep lies one
    // level further down, so it is missing because the walk ended at Hidden.
    EXPECT_EQ(bfs, (std::vector<std::string>{"Root", "A", "Target", "C", "Target", "A2", "Hidden"}));
    // Here Hidden is the last node in depth-first order, so all eight nodes appear, Deep included.
    EXPECT_EQ(dfs, (std::vector<std::string>{"Root", "A", "Target", "A2", "Deep", "Target", "C", "Hidden"}));
}

// Compares SetActive with SetActiveTry for combinations of the parent's and the child's flags. The
// difference shows under an inactive parent: SetActiveTry with false leaves the child's own flag
// on, since the child is already inactive in the tree.
TEST(EngineExtensions, ActivityHelpers) {
    engine::testing::Harness h;
    struct Case {
        const char* what;
        bool parentActive;
        bool ownActive;
        // Chooses the helper: true calls SetActiveTry on the object, false calls SetActive through
        // its Image component.
        bool useTry;
        bool value;
        bool expectedOwn;
    } cases[] = {
        {"SetActive leaves an own flag that already matches, whatever the parent", false, true, false, true,
         true},
        {"SetActive switches the own flag off", true, true, false, false, false},
        {"SetActiveTry: false under an inactive parent changes nothing", false, true, true, false, true},
        {"SetActiveTry: true under an inactive parent sets the own flag", false, false, true, true, true},
        {"SetActiveTry: true on an active object changes nothing", true, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child", parent, true);
        auto* image = child->AddComponent<engine::Image>();
        // Both flags are put in place with the engine's own calls first, so the helper under test
        // is the last thing to touch the child.
        child->SetActive(c.ownActive);
        parent->SetActive(c.parentActive);
        if (c.useTry) {
            EngineExtensions::SetActiveTry(*child, c.value);
        } else {
            EngineExtensions::SetActive(*image, c.value);
        }
        // Reads the child's own flag. The effective state would be false under an inactive parent
        // in either case and would hide what the helper did.
        EXPECT_EQ(child->ActiveSelf(), c.expectedOwn);
        // Every row builds a new pair, so this one is removed at once rather than left in the
        // scene for the next row.
        GameObject::DestroyImmediate(parent);
    }
}

// Shows which setters clamp and which pass values through. EngineExtensions::SetAlpha limits 300
// to 1 and -5 to 0, whereas ExtendClass::SetAlpha turns 300 into about 1.18. SetColor255 likewise
// turns 510 into 2, and the hex alpha 33 is 51, giving 51 / 255 = 0.2.
TEST(EngineExtensions, ColoursAndAlpha) {
    engine::testing::Harness h;
    GameObject* go = GameObject::Create("Img", nullptr, true);
    auto* image = go->AddComponent<engine::Image>();
    auto* text = GameObject::Create("Txt", nullptr, true)->AddComponent<engine::Text>();
    // The factor from a 0 to 255 channel to a float one, used for the row whose alpha goes past 1.
    const float k = 1.f / 255.f;
    const struct {
        const char* what;
        std::function<void()> run;
        engine::Color expected;
    } cases[] = {
        {"SetAlpha clamps high", [&] { EngineExtensions::SetAlpha(*image, 300); }, {0.2f, 0.4f, 0.6f, 1.f}},
        {"SetAlpha clamps low", [&] { EngineExtensions::SetAlpha(*image, -5); }, {0.2f, 0.4f, 0.6f, 0.f}},
        {"SetAlpha in range", [&] { EngineExtensions::SetAlpha(*image, 51); }, {0.2f, 0.4f, 0.6f, 0.2f}},
        {"ExtendClass::SetAlpha does not clamp",
         [&] { ExtendClass::SetAlpha(*image, 300); },
         {0.2f, 0.4f, 0.6f, 300 * k}},
        {"SetColor takes floats as they are",
         [&] { EngineExtensions::SetColor(*image, 0.1f, 2.f, 0.f, 0.5f); },
         {0.1f, 2.f, 0.f, 0.5f}},
        {"SetColor255 divides without clamping",
         [&] { EngineExtensions::SetColor255(*image, 255, 0, 510, 51); },
         {1.f, 0.f, 2.f, 0.2f}},
        {"SetColorHex with alpha",
         [&] { EngineExtensions::SetColorHex(*image, "#FF000033"); },
         {1.f, 0.f, 0.f, 0.2f}},
        {"SetColorHex that does not read",
         [&] { EngineExtensions::SetColorHex(*image, "red"); },
         {0.f, 0.f, 0.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the start colour so that rows do not depend on each other. Red, green and blue
        // differ, which exposes an alpha setter that disturbs them, and 0.8 is the expected alpha
        // of no row, so a setter that does nothing fails.
        image->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        c.run();
        engine::Color got = image->GetColor();
        // Channels are compared with a small tolerance because dividing by 255 does not give exact
        // floats.
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
    }
    // The ExtendClass setter takes whole channels from 0 to 255 and is tried on a Text: 51 becomes
    // 0.2.
    ExtendClass::SetColor(*text, 255, 51, 0, 255);
    EXPECT_EQ(text->GetColor(), (engine::Color{1.f, 0.2f, 0.f, 1.f}));
}

// Covers the single-axis setters, the two reset helpers and child removal. The parent is scaled
// and moved, so mixing up world and local coordinates gives a wrong number.
TEST(EngineExtensions, PlacementAndChildren) {
    engine::testing::Harness h;
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* child = GameObject::Create("C", parent);
    EngineExtensions::SetPositionX(child->transform(), 30); // world x 30 = 10 + 2 * local x
    EXPECT_FLOAT_EQ(child->transform().LocalPosition().x, 10.f);
    // Local y 4 under scale 2 and parent y 0 must read back as world y 8.
    EngineExtensions::SetLocalPositionY(child->transform(), 4);
    EXPECT_FLOAT_EQ(child->transform().Position().y, 8.f);
    // A rotation is set because it is what separates the two helpers: Reset leaves the 45 degrees
    // alone, InitTransformLocal clears them.
    child->transform().SetLocalEulerAngles({0, 0, 45});
    EngineExtensions::Reset(child);
    EXPECT_EQ(child->transform().LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(child->transform().LocalEulerAngles().z, 45.f) << "Reset keeps the rotation";
    EngineExtensions::InitTransformLocal(child->transform());
    EXPECT_FLOAT_EQ(child->transform().LocalEulerAngles().z, 0.f);
    // A null object is accepted; the call only has to return.
    EngineExtensions::Reset(nullptr);

    // The third argument gives the object a rectTransform, which the anchored-position helpers
    // work on.
    GameObject* ui = GameObject::Create("UI", nullptr, true);
    ui->rectTransform()->SetAnchoredPosition({5, 6});
    // Only x may change, so the 6 in y has to survive.
    EngineExtensions::SetAnchoredPositionX(*ui->rectTransform(), 1);
    EXPECT_EQ(ui->rectTransform()->AnchoredPosition(), (engine::Vec2{1, 6}));
    EngineExtensions::SetAnchoredPositionZero(ui->transform());
    EXPECT_EQ(ui->rectTransform()->AnchoredPosition(), (engine::Vec2{0, 0}));
    EngineExtensions::SetAnchoredPositionZero(child->transform()); // not a UI rectangle: nothing

    // Runs the removal both ways. The kept child sits between two others, so entries before and
    // after it must go.
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        GameObject* holder = GameObject::Create("Holder");
        GameObject::Create("x", holder);
        GameObject* keep = GameObject::Create("keep", holder);
        GameObject::Create("y", holder);
        EngineExtensions::RemoveAllChild(holder->transform(), keep, immediate);
        // Immediate removal leaves just the kept child at once. Deferred removal still counts all
        // three until a frame has passed.
        EXPECT_EQ(holder->ChildCount(), immediate ? 1u : 3u);
        h.StepFrames(1);
        // Fatal on purpose, because the next line reads child 0 and must not do so on an empty
        // holder.
        ASSERT_EQ(holder->ChildCount(), 1u);
        EXPECT_EQ(holder->Child(0), keep);
    }
}

// Counts the end events a clip sends to its object.
class ClipEnds : public engine::Component {
public:
    // Publishes the method under the text name that the clip's event uses. If the two strings
    // differ, the event cannot reach AnimEnd and a count of zero would prove nothing.
    static void Reflect(engine::TypeBuilder<ClipEnds>& t) { t.Method("AnimEnd", &ClipEnds::AnimEnd); }
    void AnimEnd() { ++ends; }
    int ends = 0;
};

// PlayLastFrame must put the object on the end pose of the default clip at once, without sending
// that clip's events, and leave it there while frames go by.
TEST(EngineExtensions, PlayLastFrameShowsTheDefaultClipsEndPoseWithoutItsEvents) {
    engine::testing::Harness h;
    // The type has to be registered before the template is instantiated, since the template refers
    // to it by this name.
    engine::TypeRegistry::Instance().Add<ClipEnds>("TestClipEnds");
    // Automatic play is off, so movement seen later comes from PlayLastFrame. The default clip is
    // named here before a clip of that name has been added.
    GameObject* door = engine::Templates::InstantiateText(
        R"({"name": "Door", "rect": {}, "components": [{"type": "TestClipEnds"},
            {"type": "Animation", "fields": {"m_DefaultClip": "Open", "m_PlayAutomatically": false}}]})",
        "door");
    auto* ends = door->GetComponent<ClipEnds>();
    auto* anim = door->GetComponent<engine::Animation>();
    // "Open" (the default) slides to x 100 in 1 s and ends with AnimEnd; "Shut" would go to -50.
    anim->AddClip(engine::AnimationClip::FromJson(engine::Json::parse(R"({"length": 0.5,
        "curves": [{"path": "", "property": "anchoredPosition", "keys": [[0, 0, 0], [0.5, -50, 0]]}]})"),
                                                  "Shut"));
    // Added second, so a helper that took the first clip instead of the default would end at -50
    // rather than 100.
    anim->AddClip(engine::AnimationClip::FromJson(engine::Json::parse(R"({"length": 1,
        "curves": [{"path": "", "property": "anchoredPosition", "keys": [[0, 0, 0], [1, 100, 0]]}],
        "events": [{"time": 1, "function": "AnimEnd"}]})"),
                                                  "Open"));
    // A speed other than 1 makes the later check meaningful: PlayLastFrame is expected to leave
    // the speed at 1.
    anim->SetSpeed(3);

    EngineExtensions::PlayLastFrame(anim);
    EXPECT_FLOAT_EQ(door->rectTransform()->AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(anim->Speed(), 1);
    // Gives a clip that was still running the chance to move the object or fire its event at time
    // 1.
    h.StepFrames(10);
    EXPECT_FLOAT_EQ(door->rectTransform()->AnchoredPosition().x, 100) << "it stays on the end pose";
    EXPECT_EQ(ends->ends, 0);
    EngineExtensions::PlayLastFrame(nullptr);
}

// Flat is created without a rectangle, so it stands for the failing side: reading it gives zero,
// and swapping with it leaves the partner alone.
TEST(ExtendClass, AnchoredPositionsOfUiElements) {
    engine::testing::Harness h;
    auto* a = GameObject::Create("A", nullptr, true)->AddComponent<engine::Image>();
    auto* b = GameObject::Create("B", nullptr, true)->AddComponent<engine::Image>();
    auto* flat = GameObject::Create("Flat")->AddComponent<engine::Image>();
    ExtendClass::SetUIPositionAn(*a, {1, 2});
    ExtendClass::SetUIPositionAn(*b, {3, 4});
    ExtendClass::SwapUIPositionAn(*a, *b);
    EXPECT_EQ(ExtendClass::GetUIPositionAn(*a), (engine::Vec2{3, 4}));
    EXPECT_EQ(ExtendClass::GetUIPositionAn(*b), (engine::Vec2{1, 2}));
    EXPECT_EQ(ExtendClass::GetUIPositionAn(*flat), (engine::Vec2{0, 0}));
    // The partner keeps {3, 4}. Had the swap written Flat's zero result into it, the position
    // would be lost.
    ExtendClass::SwapUIPositionAn(*a, *flat);
    EXPECT_EQ(ExtendClass::GetUIPositionAn(*a), (engine::Vec2{3, 4})) << "a failed swap changes nothing";
    // One line comes from the read of Flat and one from the failed swap.
    EXPECT_EQ(h.Log().Count("Flat has no RectTransform"), 2);
    // The cast states which kind of null is meant, because IsNull also accepts a std::string.
    EXPECT_TRUE(ExtendClass::IsNull(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(ExtendClass::IsNull(std::string()));
    // A single blank counts as content; the text is not trimmed before the test.
    EXPECT_FALSE(ExtendClass::IsNull(" "));
}

// The second argument of each reader is the fallback for text that does not parse. Surrounding
// blanks are accepted, while a decimal comma is refused.
TEST(EngineExtensions, ReadingNumbersFromText) {
    // ToInt cuts the fraction towards zero, so 12.7 gives 12 and -3.9 gives -3. Digits are
    // required before the point but not after it: ".5" falls back and "7." gives 7. The
    // eleven-digit number does not fit an int and falls back too.
    const struct {
        const char* text;
        int expected;
    } ints[] = {{"42", 42},  {" 42 ", 42}, {"12.7", 12}, {"-3.9", -3},        {".5", -1},  {"1.2.3", -1},
                {"4,2", -1}, {"", -1},     {"+7", 7},    {"99999999999", -1}, {"abc", -1}, {"7.", 7}};
    for (const auto& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EngineExtensions::ToInt(c.text, -1), c.expected);
    }
    // The value is beyond 32 bits, so it shows that ToLong works in 64. Unlike ToInt, ToLong
    // refuses a fraction: "1.5" yields the fallback 3.
    EXPECT_EQ(EngineExtensions::ToLong(" -9000000000 ", 0), -9000000000LL);
    EXPECT_EQ(EngineExtensions::ToLong("1.5", 3), 3);
    EXPECT_EQ(EngineExtensions::ToLong("", 3), 3);
    EXPECT_FLOAT_EQ(EngineExtensions::ToFloat(" 2.25", 0), 2.25f);
    EXPECT_FLOAT_EQ(EngineExtensions::ToFloat("2,25", 9), 9.f);
    // The suffix is what follows the last match of the separator, so "a.b.c" gives "c". No match,
    // or nothing after the match, gives an empty string.
    const struct {
        const char* str;
        const char* value;
        const char* expected;
    } suffixes[] = {
        {"name_3", "_", "3"}, {"name_3", "#", ""}, {"a.b.c", ".", "c"}, {"abc.", ".", ""}, {"", ".", ""}};
    for (const auto& c : suffixes) {
        SCOPED_TRACE(c.str);
        EXPECT_EQ(EngineExtensions::GetLastSuffix(c.str, c.value), c.expected);
    }
}

// Both ends of a range can be drawn. The loops repeat often enough that a missing value points to
// a wrong range rather than to bad luck.
TEST(EngineExtensions, RandomDrawsStayInRange) {
    sdk_test::RunWithResources run;
    run.WriteResource("BuildSet", "500"); // a development build, so Log::e writes
    std::set<std::int64_t> seen;
    std::vector<std::int64_t> range{2, 4};
    for (int i = 0; i < 200; ++i) {
        seen.insert(EngineExtensions::ToRandomValue(&range));
    }
    // Comparing whole sets checks both directions at once: 2, 3 and 4 must all turn up, and
    // nothing else may.
    EXPECT_EQ(seen, (std::set<std::int64_t>{2, 3, 4})) << "every value, and never max + 1";
    std::vector<std::int64_t> same{5, 5};
    EXPECT_EQ(EngineExtensions::ToRandomValue(&same), 5);
    // Bounds may also be given as text, and negative ones must be read with their sign.
    std::vector<std::string> texts{"-3", "-1"};
    for (int i = 0; i < 50; ++i) {
        std::int64_t v = EngineExtensions::ToRandomValue(&texts);
        EXPECT_TRUE(v >= -3 && v <= -1) << v;
    }
    // A range needs two entries. With one entry, or a null list, the result is 0 and an error line
    // is written, which makes the two lines counted below.
    std::vector<std::int64_t> one{1};
    EXPECT_EQ(EngineExtensions::ToRandomValue(&one), 0);
    // The cast picks the element type, since ToRandomValue also takes a list of strings and a bare
    // nullptr fits either.
    EXPECT_EQ(EngineExtensions::ToRandomValue(static_cast<const std::vector<std::int64_t>*>(nullptr)), 0);
    EXPECT_EQ(run.H().Log().Count("==数组长度不够或者为空"), 2);

    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        // Rebuilt on every turn, so each shuffle starts from 1, 2. Both orders must then appear in
        // the set within fifty tries.
        std::vector<int> pair{1, 2};
        EngineExtensions::RandomSortList(pair);
        orders.insert(pair);
    }
    EXPECT_EQ(orders.size(), 2u) << "a two-entry list is not simply reversed every time";
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    EngineExtensions::RandomSortList(many);
    // Sorting undoes the shuffle: if the result is 1 to 6 again, no entry was lost or doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The element type is spelled out because nullptr gives the template nothing to deduce it
    // from.
    EXPECT_TRUE(EngineExtensions::IsNullOrEmpty<int>(nullptr));
    EXPECT_FALSE(EngineExtensions::IsNullOrEmpty(&many));
}

} // namespace
