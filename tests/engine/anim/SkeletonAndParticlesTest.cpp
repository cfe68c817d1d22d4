// The skeletal-style player's timing and callbacks, and the particle emitter.
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The durations are chosen for sums of callback times: Entry ends at 0.5 s, and an Idle queued
// behind it then blinks half a second into each loop.
const char* kFigure = R"({
  "skins": ["Role_Chapter1", "NoLeft", "NoAll"],
  "animations": {
    "Entry": {"duration": 0.5},
    "Idle": {"duration": 1, "events": [{"time": 0.5, "name": "Blink", "int": 2}]},
    "Attack": {"duration": 0.4}
  }})";

class Skeleton : public ::testing::Test {
protected:
    // Members are initialised in this order, and each line needs the ones above it: the harness,
    // then the object, then the components added to that object.
    testing::Harness h;
    GameObject* go = GameObject::Create("Figure", nullptr, true);
    Image* image = go->AddComponent<Image>();
    SkeletonAnimation* sk = go->AddComponent<SkeletonAnimation>();
    std::vector<std::string> log;

    void SetUp() override { sk->SetData(SkeletonData::FromJson(Json::parse(kFigure), "figure")); }
    // Callbacks are attached after SetAnimation has returned, yet the tests still see "start
    // Entry", so the start must be reported later than that call. The lambdas hold this, which
    // ties them to the fixture's lifetime.
    void Watch(const std::shared_ptr<TrackEntry>& e) {
        ASSERT_TRUE(e);
        e->onStart = [this](TrackEntry& x) { log.push_back("start " + x.animation); };
        e->onComplete = [this](TrackEntry& x) { log.push_back("complete " + x.animation); };
        e->onEnd = [this](TrackEntry& x) { log.push_back("end " + x.animation); };
        e->onEvent = [this](TrackEntry&, const SkeletonData::Event& ev) {
            log.push_back(ev.name + " " + std::to_string(ArgToInt(ev.arg)));
        };
    }
};

TEST_F(Skeleton, QueuedAnimationsFollowWithTheirDelays) {
    EXPECT_TRUE(sk->HasSkeleton());
    EXPECT_TRUE(sk->HasAnimation("Idle"));
    EXPECT_FALSE(sk->HasAnimation("Run"));
    Watch(sk->SetAnimation(0, "Entry", false));
    Watch(sk->AddAnimation(0, "Idle", true, 0)); // at Entry's end
    h.StepSeconds(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"start Entry"}));
    h.StepSeconds(0.5); // 0.75 s: Idle runs since 0.5 s
    // At the changeover the old entry reports complete, then end, and only then does the next one
    // start.
    EXPECT_EQ(log, (std::vector<std::string>{"start Entry", "complete Entry", "end Entry", "start Idle"}));
    h.StepSeconds(1.0); // 1.75 s: Idle's event at 1.0 s, its first loop done at 1.5 s
    // A looping entry reports complete after each pass but no end, since it stays current. The
    // second Blink would come at 2.0 s, after this check.
    EXPECT_EQ(log, (std::vector<std::string>{"start Entry", "complete Entry", "end Entry", "start Idle",
                                             "Blink 2", "complete Idle"}));
    EXPECT_EQ(sk->Current(0)->animation, "Idle");
}

TEST_F(Skeleton, TwoTracksSkinsAndTint) {
    Watch(sk->SetAnimation(1, "Attack", false));
    // A positive delay counts from the start of the previous entry, not from its end. Attack lasts
    // 0.4 s, yet at 1.0 s it is still the current entry, and Idle takes over at 2.0 s, just before
    // the check at 2.1 s.
    Watch(sk->AddAnimation(1, "Idle", true, 2.f)); // two seconds after Attack starts
    h.StepSeconds(1.0);
    EXPECT_EQ(sk->Current(1)->animation, "Attack");
    h.StepSeconds(1.1);
    EXPECT_EQ(sk->Current(1)->animation, "Idle");
    EXPECT_TRUE(sk->SetSkin("NoLeft"));
    EXPECT_FALSE(sk->SetSkin("Role_Chapter9"));
    EXPECT_EQ(sk->Skin(), "NoLeft");
    sk->SetTint(Color::From255(75, 75, 75, 130));
    EXPECT_EQ(image->GetColor(), Color::From255(75, 75, 75, 130)); // drawn through the figure's image
    EXPECT_EQ(sk->SetAnimation(0, "Run", true), nullptr);
    // Clearing reports end for the running entry within the call, as no frame is stepped before
    // the log is read.
    sk->ClearTracks();
    EXPECT_EQ(log.back(), "end Idle");
}

TEST(Particles, PlayEmitsStopLetsThemRunOutAndBurstsLandAtTheirPoint) {
    testing::Harness h;
    GameObject* go = GameObject::Create("Sparks", nullptr, true);
    auto* ps = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying()); // plays on awake
    h.StepSeconds(0.5);
    EXPECT_NEAR(ps->ParticleCount(), 5, 1); // 10 a second
    // Stop ends emission only. Particles already out live on, so IsAlive stays true until the last
    // has expired, which must happen within the 1.1 s stepped next.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    h.StepSeconds(1.1);
    EXPECT_FALSE(ps->IsAlive());
    // Emits while the system is stopped: a burst needs no Play, and its particles are there at
    // once, before any frame moves them.
    ps->EmitAt({30, -20}, 4);
    ASSERT_EQ(ps->ParticleCount(), 4);
    EXPECT_EQ(ps->Particles()[0].position, (Vec2{30, -20}));
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

} // namespace
} // namespace engine
