/*
 * Checks the two singleton kits, the global one and the one in Z_SDK, first for plain objects and
 * then for components carried by game objects. The small classes below differ in constructor
 * access or in their path attribute, and those differences decide whether and where an instance is
 * made. Plain instances belong to the process and can outlast a test, so the checks don't assume
 * that none exists yet. Component tests build a Harness before they ask for an instance, because
 * the carrier objects live in its scene.
 */
#include "sdk/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/ComponentSingleton.h"
#include "sdk/TimeManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Kept outside the class so that it counts across instances: if the race made two objects, a
// member counter would read 1 in both. It is atomic because initialisation may happen on one of
// several threads.
std::atomic<int> g_hiddenInits{0};

class HiddenCtor : public Singleton<HiddenCtor> {
    // The leading :: matters. An unqualified name would declare a new class inside this unnamed
    // namespace, and the real creator could not reach the private constructor.
    friend class ::SingletonCreator;
    HiddenCtor() = default;

public:
    void OnSingletonInit() override { ++g_hiddenInits; }
};

// The public constructor is the point of this class: the global kit must refuse it.
class PublicCtor : public Singleton<PublicCtor> {
public:
    PublicCtor() = default;
};

class SdkPublicCtor : public Z_SDK::Singleton<SdkPublicCtor> {
public:
    SdkPublicCtor() = default;
    // Counted per object, so that a replacement made after Dispose can be told from a second
    // initialisation of the old one.
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

// Has no default constructor, so the kit can't build it. Instance must still compile for such a
// type and report the problem at run time.
class SdkNoDefaultCtor : public Z_SDK::Singleton<SdkNoDefaultCtor> {
public:
    explicit SdkNoDefaultCtor(int) {}
};

// A class that cannot take the base: held by SingletonProperty.
class HeldElsewhere : public ISingleton {
    friend class ::SingletonCreator;
    HeldElsewhere() = default;

public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

// Eight threads ask for the first instance together. All must see the same pointer, and the
// initialiser must have run once in total.
TEST(Singleton, RacingThreadsGetOneInstanceInitialisedOnce) {
    std::vector<HiddenCtor*> seen(8, nullptr);
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop goes on changing it. Each thread writes
        // its own slot of a vector that is never resized, so the slots need no lock.
        threads.emplace_back([&, i] {
            // Holds the threads back until all have been created. Otherwise the first might finish
            // before the last starts, and there would be no race to test.
            while (!go) {
            }
            seen[i] = HiddenCtor::Instance();
        });
    }
    go = true;
    for (auto& t : threads) {
        // The slots may be read only after the joins, which make the threads' writes visible here.
        t.join();
    }
    ASSERT_NE(seen[0], nullptr);
    for (auto* s : seen) {
        EXPECT_EQ(s, seen[0]);
    }
    EXPECT_EQ(g_hiddenInits.load(), 1);
}

TEST(Singleton, ConstructorRulesOfTheTwoKits) {
    // Must exist before the refused calls, since their messages are checked afterwards.
    engine::LogRecorder log;
    EXPECT_EQ(PublicCtor::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Non-Public Constructor() not found! in " +
                             singleton_kit::FullName(typeid(PublicCtor))));

    SdkPublicCtor* sdk = SdkPublicCtor::Instance();
    ASSERT_NE(sdk, nullptr) << "the SDK's kit accepts a public constructor";
    EXPECT_EQ(sdk->inits, 1);

    EXPECT_EQ(SdkNoDefaultCtor::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("缺少构造函数   " + singleton_kit::FullName(typeid(SdkNoDefaultCtor))));
}

TEST(Singleton, DisposeForgetsTheInstanceAndTheNextOneIsNew) {
    // This may be an instance left by an earlier test in the same process. The checks hold either
    // way, because an instance is initialised once.
    SdkPublicCtor* first = SdkPublicCtor::Instance();
    // Drops the kit's hold without deleting the object, which is still read below. As the old
    // object is alive, the new one can't share its address.
    first->Dispose();
    SdkPublicCtor* second = SdkPublicCtor::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->inits, 1) << "OnSingletonInit runs again on the new instance";
    EXPECT_EQ(first->inits, 1) << "the old instance stays valid for whoever still holds it";

    HeldElsewhere* held = SingletonProperty<HeldElsewhere>::Instance();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(SingletonProperty<HeldElsewhere>::Instance(), held);
    SingletonProperty<HeldElsewhere>::Dispose();
    EXPECT_NE(SingletonProperty<HeldElsewhere>::Instance(), held);
}

// Component singletons.

class PlainSingletonA : public ComponentSingleton<PlainSingletonA> {
public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};
class PlainSingletonB : public ComponentSingleton<PlainSingletonB> {};

class PathSingleton : public Z_SDK::ComponentSingleton<PathSingleton> {
public:
    // The path names the carrier and its parents, one object for each segment. The false keeps the
    // root from being marked persistent.
    static constexpr ComponentSingletonAttribute kComponentSingletonAttribute{"Outer/Inner/Leaf", false};
};

class EmptyPathSingleton : public ComponentSingleton<EmptyPathSingleton> {
public:
    // The second argument is left out, and the carrier is then expected to be persistent.
    static constexpr ComponentSingletonAttribute kComponentSingletonAttribute{""};
};

// Covers three placements. Without an attribute the carrier is named after its class under a
// shared root, with a path it sits at that path, and with an empty path it becomes a root object
// with a generated name.
TEST(ComponentSingleton, CarrierObjectPaths) {
    engine::testing::Harness h;
    PlainSingletonA* a = PlainSingletonA::Instance();
    PlainSingletonB* b = PlainSingletonB::Instance();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(PlainSingletonA::Instance(), a);
    EXPECT_EQ(a->gameObject().Path(), "[ComponentSingelton]/PlainSingletonA");
    EXPECT_EQ(b->gameObject().Path(), "[ComponentSingelton]/PlainSingletonB");
    EXPECT_EQ(a->gameObject().Parent(), b->gameObject().Parent()) << "one shared root";
    EXPECT_TRUE(a->gameObject().Root()->Persistent());

    PathSingleton* p = PathSingleton::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject().Path(), "Outer/Inner/Leaf");
    EXPECT_FALSE(p->gameObject().Root()->Persistent()) << "DontDestroy false";

    EmptyPathSingleton* e = EmptyPathSingleton::Instance();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->gameObject().Path(), "Singleton of EmptyPathSingleton");
    EXPECT_TRUE(e->gameObject().Persistent());
}

TEST(ComponentSingleton, TimeManagerGoesUnderTheSdkHost) {
    struct Case {
        const char* what;
        bool hostExists;
    } cases[] = {{"an existing Z_SDK gets the child", true}, {"a missing Z_SDK is made, persistent", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case. With a shared scene, the second case would find the host left
        // by the first.
        engine::testing::Harness h;
        engine::GameObject* host = nullptr;
        if (c.hostExists) {
            host = engine::GameObject::Create("Z_SDK");
        }
        Z_SDK::TimeManager* tm = Z_SDK::TimeManager::Instance();
        ASSERT_NE(tm, nullptr);
        EXPECT_EQ(tm->gameObject().Path(), "Z_SDK/TimeManager");
        engine::GameObject* root = tm->gameObject().Parent();
        if (c.hostExists) {
            EXPECT_EQ(root, host);
            EXPECT_FALSE(root->Persistent()) << "a found object keeps its own lifetime";
        } else {
            EXPECT_TRUE(root->Persistent());
        }
        // Two roots could both be called "Z_SDK" and give the same path, so the path check above
        // can't reveal a duplicate. Counting the roots does.
        int hosts = 0;
        h.GetEngine().GetScene().ForEachRoot(
            [&](engine::GameObject& r) { hosts += r.Name() == "Z_SDK" ? 1 : 0; });
        EXPECT_EQ(hosts, 1);
    }
}

TEST(ComponentSingleton, AnExistingActiveComponentIsAdopted) {
    engine::testing::Harness h;
    // Placed before the first request, so the lookup finds it. Adoption still runs the
    // initialiser, once.
    auto* placed = engine::GameObject::Create("Placed")->AddComponent<PlainSingletonA>();
    PlainSingletonA* got = PlainSingletonA::Instance();
    EXPECT_EQ(got, placed);
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(h.Find("[ComponentSingelton]"), nullptr) << "nothing new is made";
}

TEST(ComponentSingleton, AnInactiveComponentIsNotAdopted) {
    engine::testing::Harness h;
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    auto* placed = hidden->AddComponent<PlainSingletonB>();
    // The component stays attached and only its object is switched off, so activity alone
    // separates this case from the adopted one.
    hidden->SetActive(false);
    EXPECT_NE(PlainSingletonB::Instance(), placed);
}

// Walks one singleton through both disposal modes. Normally the object lives until the frame ends,
// while unit-test mode removes it at once along with its parents.
TEST(ComponentSingleton, DestroyedInstanceIsRemadeAndDisposeFollowsTheMode) {
    engine::testing::Harness h;
    PlainSingletonA* first = PlainSingletonA::Instance();
    // Tells whether the object was destroyed without reading through the plain pointer, which
    // dangles after the next frame.
    const engine::Ref<PlainSingletonA> firstRef(first);
    first->Dispose(); // deferred to the end of the frame
    EXPECT_EQ(PlainSingletonA::Instance(), first) << "usable until the frame ends";
    // Lets the deferred destruction happen. Without this step Instance would go on returning the
    // first object.
    h.StepFrames(1);
    // Judged by the life token, not the address: an optimized build may place the new one where the old was.
    EXPECT_TRUE(firstRef.WasDestroyed());
    PlainSingletonA* second = PlainSingletonA::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroying());

    ComponentSingletonCreator::SetIsUnitTestMode(true);
    second->Dispose(); // at once, with its ancestors
    EXPECT_EQ(h.Find("[ComponentSingelton]"), nullptr);
    PlainSingletonA* third = PlainSingletonA::Instance();
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->gameObject().Root()->Persistent()) << "unit-test mode marks nothing persistent";
    EXPECT_FALSE(Z_SDK::ComponentSingletonCreator::IsUnitTestMode()) << "the SDK's kit has its own flag";
    // The flag is static and outlives this harness, so it has to be put back or later tests in the
    // process would dispose and mark objects differently.
    ComponentSingletonCreator::SetIsUnitTestMode(false);
}

// The holder offers the same create, reuse and dispose cycle from outside the class. Disposal is
// deferred here as well, hence the frame step before the lookup.
TEST(ComponentSingleton, PropertyHolderMakesAndDisposes) {
    engine::testing::Harness h;
    PlainSingletonB* b = ComponentSingletonProperty<PlainSingletonB>::Instance();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ComponentSingletonProperty<PlainSingletonB>::Instance(), b);
    ComponentSingletonProperty<PlainSingletonB>::Dispose();
    h.StepFrames(1);
    EXPECT_EQ(h.Find("[ComponentSingelton]/PlainSingletonB"), nullptr);
}

TEST(ComponentSingleton, FindObjectByPathWalk) {
    engine::testing::Harness h;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B", a);
    // The rows share one scene and their order counts: "A/C" must be looked up without building
    // before "A/C/D" creates C.
    const struct {
        const char* path;
        bool build;
        const char* expectedPath; // nullptr: nothing
    } cases[] = {
        {"", true, nullptr},     {"A/B", false, "A/B"},
        {"B", false, "A/B"}, // the first step finds an active object anywhere
        {"A/C", false, nullptr}, {"A/C/D", true, "A/C/D"},
        {"X/Y", true, "X/Y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The last argument asks for persistence, but it takes effect just on a root that the walk
        // creates: X is marked and the existing A is not.
        engine::GameObject* got = ComponentSingletonCreator::FindObjectByPath(c.path, c.build, true);
        if (!c.expectedPath) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->Path(), c.expectedPath);
        }
    }
    // Finding B on its own must not have moved it out of A.
    EXPECT_EQ(a->Find("B"), b);
    EXPECT_FALSE(a->Persistent()) << "found roots are not marked";
    EXPECT_TRUE(h.Find("X")->Persistent()) << "a root the walk made is marked";
}

} // namespace
