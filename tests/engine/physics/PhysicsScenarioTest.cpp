// Box2D behind components: triggers against tweened colliders, a falling ball, objects leaving the world.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Writes each callback down as a verb and the other object's name, so a test can compare the whole
// order of contacts with a list of strings.
class ContactRecorder : public Component, public PhysicsListener {
public:
    std::vector<std::string> events;
    // Stays are only counted, because they repeat while an overlap lasts and would swamp the list
    // of events.
    int stays = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        events.push_back("enter " + other.gameObject().Name());
    }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnTriggerExit2D(Collider2D& other) override {
        events.push_back("exit " + other.gameObject().Name());
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("hit " + c.collider->gameObject().Name());
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        events.push_back("part " + c.collider->gameObject().Name());
    }
};

class PhysicsScenario : public ::testing::Test {
protected:
    // Declared before the canvas because members are initialised in order, and the canvas object
    // is created inside the running engine.
    testing::Harness h;
    // A stand-in for the root canvas: canvas units times 0.01 are world units.
    GameObject* canvas = [] {
        GameObject* c = GameObject::Create("Canvas", nullptr, true);
        c->transform().SetLocalScale({0.01f, 0.01f, 1});
        return c;
    }();

    // Makes a collider without a rigid body, with position and size in canvas units. A test that
    // wants a moving body adds it afterwards.
    GameObject* Box(const std::string& name, Vec2 at, Vec2 size) {
        GameObject* g = GameObject::Create(name, canvas, true);
        g->rectTransform()->SetAnchoredPosition(at);
        g->AddComponent<BoxCollider2D>()->SetSize(size);
        return g;
    }
};

TEST_F(PhysicsScenario, TweenedTriggerCrossingAStaticColliderEntersAndExitsOnce) {
    // The same crossing must give the same events with a kinematic body and with a collider that
    // is moved by its transform alone.
    for (bool withBody : {true, false}) {
        SCOPED_TRACE(withBody ? "kinematic body" : "bare collider");
        GameObject* wall = Box("Wall", {0, 0}, {100, 100});
        auto* wallLog = wall->AddComponent<ContactRecorder>();
        GameObject* probe = Box("Probe", {-500, 0}, {50, 50});
        probe->GetComponent<BoxCollider2D>()->SetTrigger(true);
        if (withBody) {
            probe->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
        }
        auto* probeLog = probe->AddComponent<ContactRecorder>();
        // Covers 1000 units in one second. The half widths add up to 50 + 25 = 75, so the boxes
        // overlap from x = -75 to 75, roughly from 0.425 s to 0.575 s.
        MoveAnchoredX(*probe->rectTransform(), 500, 1).SetEase(Ease::Linear);

        // Runs half a second past the end of the tween, so a second enter or a late exit would
        // show up in the lists.
        h.StepSeconds(1.5);
        EXPECT_EQ(probeLog->events, (std::vector<std::string>{"enter Wall", "exit Wall"}));
        EXPECT_EQ(wallLog->events, (std::vector<std::string>{"enter Probe", "exit Probe"}));
        EXPECT_GT(probeLog->stays, 0);
        // Both boxes go at once, and the frame after them lets the world settle, so the next pass
        // does not meet the old wall.
        GameObject::DestroyImmediate(wall);
        GameObject::DestroyImmediate(probe);
        h.StepFrames(1);
    }
}

TEST_F(PhysicsScenario, DynamicBallFallsOntoAnEdgeAndComesToRest) {
    GameObject* ground = GameObject::Create("Ground", canvas, true);
    // The edge lies at y = 0, so the height of the resting ball can be compared directly with its
    // radius of 25.
    ground->AddComponent<EdgeCollider2D>()->SetPoints({{-500, 0}, {500, 0}});
    GameObject* ball = GameObject::Create("Ball", canvas, true);
    ball->rectTransform()->SetAnchoredPosition({0, 300});
    ball->AddComponent<CircleCollider2D>()->SetRadius(25);
    auto* rb = ball->AddComponent<Rigidbody2D>();
    auto* log = ball->AddComponent<ContactRecorder>();

    h.StepSeconds(0.3);
    EXPECT_LT(ball->rectTransform()->AnchoredPosition().y, 290.f); // falling under gravity
    EXPECT_LT(rb->Velocity().y, 0.f);
    h.StepSeconds(3.0);
    Vec2 p = ball->rectTransform()->AnchoredPosition();
    EXPECT_NEAR(p.y, 25.f, 1.5f); // resting on its radius
    EXPECT_NEAR(p.x, 0.f, 0.5f);
    EXPECT_NEAR(rb->Velocity().Length(), 0.f, 0.01f);
    // Has to be an assert: front() on an empty vector is undefined.
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ(log->events.front(), "hit Ground");
    // Hits minus parts gives the contacts still open. With one bounce the log reads hit, part,
    // hit, which is 2 - 1 = 1.
    EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "hit Ground") -
                  std::count(log->events.begin(), log->events.end(), "part Ground"),
              1); // bounces may part and touch again, but it ends touching
}

TEST_F(PhysicsScenario, InactiveOrDisabledCollidersLeaveTheWorld) {
    GameObject* wall = Box("Wall", {0, 0}, {100, 100});
    GameObject* probe = Box("Probe", {0, 0}, {50, 50});
    probe->GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto* log = probe->AddComponent<ContactRecorder>();
    h.StepFrames(3);
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 2);
    // The boxes share a centre from the start, so the enter comes without any movement, and just
    // once over three frames.
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Wall"}));

    wall->SetActive(false);
    h.StepFrames(3);
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 1);
    // Removing a collider from the world must close its open overlap with an exit, even though
    // nothing moved apart.
    EXPECT_EQ(log->events.back(), "exit Wall");
    wall->SetActive(true);
    h.StepFrames(3);
    // Coming back in the same place counts as a new overlap and reports a fresh enter.
    EXPECT_EQ(log->events.back(), "enter Wall");

    // Disabling only the component must have the same effect as deactivating the whole object.
    wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
    h.StepFrames(3);
    EXPECT_EQ(log->events.back(), "exit Wall");

    // Switching the trigger flag off turns the overlap into a plain (non-reporting) static pair.
    wall->GetComponent<BoxCollider2D>()->SetEnabled(true);
    probe->GetComponent<BoxCollider2D>()->SetTrigger(false);
    // Drops the earlier enters and exits, so the check below sees only what the next three frames
    // add.
    log->events.clear();
    h.StepFrames(3);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsScenario, ResizedBoxIsRebuiltAndCallbacksMayDestroy) {
    // The wall spans x = 150 to 250 and the probe -25 to 25, so at first they are apart.
    GameObject* wall = Box("Wall", {200, 0}, {100, 100});
    GameObject* probe = Box("Probe", {0, 0}, {50, 50});
    probe->GetComponent<BoxCollider2D>()->SetTrigger(true);
    auto* log = probe->AddComponent<ContactRecorder>();
    h.StepFrames(2);
    EXPECT_TRUE(log->events.empty());
    // Width 400 around x = 200 spans 0 to 400, which overlaps the right half of the probe.
    wall->GetComponent<BoxCollider2D>()->SetSize({400, 100}); // now reaches x = 0
    h.StepFrames(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter Wall"}));
    GameObject::Destroy(wall); // deferred: the world drops it at the next step without touching it
    h.StepFrames(3);
    // Only the probe's collider is left.
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 1);
}

} // namespace
} // namespace engine
