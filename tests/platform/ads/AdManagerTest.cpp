/*
 * Tests AdManager from a caller's request to the callbacks that follow. Requests go down to the ad
 * backends, whose results come back as notices, from the overlay or sent by hand through
 * NativeCallBack. The front turns reward and close notices into queued actions, which run in order
 * on the main thread when the next frame is stepped. Trace records those steps, so most checks
 * compare an exact sequence. The later tests cover the countdown before interstitials, which runs
 * on game time, and a front without its host or controller.
 */
#include "platform/ads/AdManager.h"

#include "../AdFrontTestSupport.h"
#include "AdTestSupport.h"
#include "engine/core/Time.h"
#include "platform/ads/AdCtr.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/ads/StandInAdBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using engine::AdNetworkStandIn;
using fronttest::Trace;

// One outcome of a rewarded video: the result the overlay reports, the step the caller's callback
// should leave, and the notices expected in order.
struct RoadCase {
    const char* name;
    AdNetworkStandIn::Result result;
    const char* reward;
    std::vector<std::string> notices;
};

// The whole road on this desktop build: the front asks the controller, the publisher's backend asks its
// native side (the desktop stand-in), the overlay plays and reports, and the front's queue runs the
// caller's callback and the close hooks on the main thread.
TEST(AdFrontScenario, RewardedVideoEndsWithTheCallbackAndBothCloseHooks) {
    // Closing early still runs the callback, with false, and both close hooks. What is missing is
    // the RewardComplete notice, so a caller learns of the failure through the callback alone.
    const std::vector<RoadCase> cases = {
        {"watched",
         AdNetworkStandIn::Result::Rewarded,
         "reward(true)",
         {"PlayVideoName(A_QRV)", "PlayAd", "RewardComplete", "RewardClose", "AdClose"}},
        {"closed early",
         AdNetworkStandIn::Result::Closed,
         "reward(false)",
         {"PlayVideoName(A_QRV)", "PlayAd", "RewardClose", "AdClose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        Trace trace;
        AdManager& front = fronttest::StartFront(trace);
        adtest::NoticeLog notices;
        // What had run when each close-side notice reached the bus: the front only queues.
        std::vector<size_t> stepsAtNotice;
        std::vector<size_t> queuedAtNotice;
        for (auto name : {EventCenterName::RewardComplete, EventCenterName::RewardClose}) {
            // The address of stepsAtNotice identifies the listener. It is what RemoveEvent needs
            // at the end of the loop body.
            EventCenter::AddEvent(&stepsAtNotice, name, [&](const std::any&) {
                stepsAtNotice.push_back(trace.steps.size());
                queuedAtNotice.push_back(front.QueuedActions());
            });
        }
        auto& standIn = AdNetworkStandIn::Get();
        standIn.SetOverlayFrames(5);
        standIn.QueueResult(c.result);
        h.StepFrames(1); // the publisher answers the login

        ASSERT_TRUE(front.IsRewardAdOk(ADTYPE::A_Auto));
        front.ShowRewardAd(trace.Reward(), ADTYPE::A_Auto);
        EXPECT_EQ(standIn.Overlays().size(), 1u);
        // The overlay is set to last 5 frames, so after 5 steps it is still playing, and the sixth
        // delivers the result.
        h.StepFrames(5);
        EXPECT_TRUE(trace.steps.empty()) << "still playing";
        h.StepFrames(1);
        EXPECT_EQ(trace.steps, (std::vector<std::string>{c.reward, "OnRewardClose", "OnAdClose"}));
        EXPECT_TRUE(trace.AllOnThisThread());
        EXPECT_EQ(notices.notices, c.notices);
        for (size_t i = 0; i < stepsAtNotice.size(); ++i) {
            EXPECT_EQ(stepsAtNotice[i], 0u) << "nothing runs inside the notice";
            // A watched video sends RewardComplete and then RewardClose, so the queue holds 1 and
            // then 2 actions. An early close sends RewardClose alone, which leaves 1.
            EXPECT_EQ(queuedAtNotice[i], i + 1) << "each notice queues one action";
        }
        h.StepFrames(30);
        EXPECT_EQ(trace.steps.size(), 3u) << "the callback runs once";
        // The handlers capture locals of this iteration by reference, so they must be removed
        // before those locals go out of scope, or a later notice would write to dead objects.
        EventCenter::RemoveEvent(&stepsAtNotice);
    }
}

TEST(AdFront, NoticesFromAnotherThreadRunOnTheMainThreadInTheirOrder) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = fronttest::StartFront(trace);
    AdNetworkStandIn::Get().SetOverlayFrames(1000); // keeps playing; the notices come from the "SDK"
    h.StepFrames(1);
    front.ShowRewardAd(trace.Reward(), ADTYPE::A_Auto);
    std::thread sdk([&front] {
        // The handlers are called directly, as a callback on an SDK thread would do. They may only
        // add to the queue, because the caller's callback and the hooks belong on the main thread.
        front.OnRewardComplete({});
        front.OnAdRewardClose({});
    });
    // Joining first means both notices are queued before the checks read the queue and the trace,
    // so the test does not depend on timing.
    sdk.join();
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_EQ(front.QueuedActions(), 2u);
    h.StepFrames(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"reward(true)", "OnRewardClose", "OnAdClose"}));
    EXPECT_TRUE(trace.AllOnThisThread());
}

TEST(AdFront, RepeatedOrUnaskedRewardNoticesGrantNothing) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = fronttest::StartFront(trace);
    AdNetworkStandIn::Get().SetOverlayFrames(1000);
    h.StepFrames(1);

    // A notice before any video: a stored callback stays unrun.
    AdNetworkStandIn::Get().SetReady("A_QRV", AdNetworkStandIn::Kind::Rewarded, false);
    // Nothing is ready, so no video starts, but the callback is stored all the same. The reward
    // notice sent next must not find it and pay out.
    front.ShowRewardAd(trace.Reward("unshown"), ADTYPE::A_Auto);
    EXPECT_TRUE(AdNetworkStandIn::Get().Overlays().empty()) << "nothing was ready";
    h.SendNative("NativeCallBack", "RewardCallBack", "1");
    h.StepFrames(1);
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_TRUE(h.Log().Contains("====:激励发放奖励回调! 无回调函数"));

    // A video that plays, with its reward reported twice before it closes.
    AdNetworkStandIn::Get().SetReady("A_QRV", AdNetworkStandIn::Kind::Rewarded, true);
    // This request replaces the callback stored above, which is why "unshown" is absent from the
    // expected steps.
    front.ShowRewardAd(trace.Reward(), ADTYPE::A_Auto);
    h.SendNative("NativeCallBack", "RewardCallBack", "1");
    // The first reward notice uses up the callback, so the second has nothing left to run and the
    // steps hold one reward(true).
    h.SendNative("NativeCallBack", "RewardCallBack", "1");
    h.SendNative("NativeCallBack", "RewardClose", "");
    h.StepFrames(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"reward(true)", "OnRewardClose", "OnAdClose"}));

    // After the close a further reward notice is stray too.
    h.SendNative("NativeCallBack", "RewardCallBack", "1");
    h.StepFrames(1);
    EXPECT_EQ(trace.steps.size(), 3u);
}

TEST(AdFront, TheLatestRequestOwnsTheReward) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = fronttest::StartFront(trace);
    AdNetworkStandIn::Get().SetOverlayFrames(3);
    h.StepFrames(1);
    front.ShowRewardAd(trace.Reward("first"), ADTYPE::A_Auto);
    // The second request arrives before the first video has ended and takes over the callback, so
    // "first" is not called, not even with false.
    front.ShowRewardAd(trace.Reward("second"), ADTYPE::A_Auto);
    h.StepFrames(10);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"second(true)", "OnRewardClose", "OnAdClose"}));

    // Another video for no new callback: the earlier callback has run and is not run again.
    front.ShowRewardAd2();
    h.StepFrames(10);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"second(true)", "OnRewardClose", "OnAdClose",
                                                     "OnRewardClose", "OnAdClose"}));
    EXPECT_TRUE(h.Log().Contains("====:激励发放奖励回调! 无回调函数"));
}

// A window that offers the next video from inside its reward callback: the close of the video just
// rewarded must not end the new request.
TEST(AdFront, ARequestMadeInsideTheRewardCallbackGetsItsOwnResult) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = fronttest::StartFront(trace);
    auto& standIn = AdNetworkStandIn::Get();
    standIn.SetOverlayFrames(3);
    // Results are taken in the order queued: the first video is rewarded, the second closed early.
    // Different results make it visible if one video's outcome reaches the other's callback.
    standIn.QueueResult(AdNetworkStandIn::Result::Rewarded);
    standIn.QueueResult(AdNetworkStandIn::Result::Closed);
    h.StepFrames(1);
    front.ShowRewardAd(
        [&](bool ok) {
            trace.Add(ok ? "first(true)" : "first(false)");
            // This runs while the first video's close is still to be handled. If that close ended
            // whatever request is current, "second(false)" would appear among the first three
            // steps.
            front.ShowRewardAd(trace.Reward("second"), ADTYPE::A_Auto);
        },
        ADTYPE::A_Auto);
    // The first video takes 3 frames, so 5 are enough for its result and hooks but not for the
    // second video, which is still on screen.
    h.StepFrames(5);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"first(true)", "OnRewardClose", "OnAdClose"}));
    EXPECT_EQ(standIn.Overlays().size(), 1u) << "the second video plays";
    h.StepFrames(5);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"first(true)", "OnRewardClose", "OnAdClose",
                                                     "second(false)", "OnRewardClose", "OnAdClose"}));
}

TEST(AdFront, InterstitialCloseRunsTheLatestCloseCallbackThenTheHook) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = fronttest::StartFront(trace);
    front.ShowInterstitialAd([&trace] { trace.Add("inter"); }, ADTYPE::A_Auto);
    // The close is sent by hand, so the test does not need an interstitial network that is ready.
    h.SendNative("NativeCallBack", "InterstitialClose", "");
    h.StepFrames(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"inter", "OnAdClose"}));
    EXPECT_TRUE(h.Log().Contains("====:插页广告关闭回调!"));

    front.ShowInterstitialAd(ADTYPE::A_Auto); // no callback: clears the earlier one
    h.SendNative("NativeCallBack", "InterstitialClose", "");
    h.StepFrames(1);
    // Only one more OnAdClose is added. A second "inter" would mean that the old callback had
    // survived a request made without one.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"inter", "OnAdClose", "OnAdClose"}));
}

TEST(AdFront, AFailingCallerCallbackStillRunsTheCloseHooks) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = fronttest::StartFront(trace);
    h.StepFrames(1); // the publisher answers the login
    // The step is recorded before the throw, so the trace shows that the callback ran and that the
    // hooks came after it.
    auto failing = [&trace](const char* step) {
        trace.Add(step);
        throw std::runtime_error("the caller's bug");
    };
    struct Case {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"a video that fails, with a reward callback that throws",
         [&] {
             AdNetworkStandIn::Get().QueueResult(AdNetworkStandIn::Result::Closed);
             // Inside a lambda this assertion returns from the lambda only; the loop goes on and
             // the comparison of steps then fails.
             ASSERT_TRUE(front.IsRewardAdOk(ADTYPE::A_Auto));
             front.ShowRewardAd([&](bool) { failing("reward(false)"); }, ADTYPE::A_Auto);
         },
         {"reward(false)", "OnRewardClose", "OnAdClose"}},
        {"an interstitial whose close callback throws",
         [&] {
             front.ShowInterstitialAd([&] { failing("inter"); }, ADTYPE::A_Auto);
             h.SendNative("NativeCallBack", "InterstitialClose", "");
         },
         {"inter", "OnAdClose"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one front and one trace, so the steps and the log are cleared to keep
        // the first case's results out of the second.
        trace.steps.clear();
        h.Log().Clear();
        c.run();
        h.StepFrames(30);
        EXPECT_EQ(trace.steps, c.steps) << "the music hook runs after the failed callback";
        // The exception is caught on the way, but its text must reach the log so that the failing
        // callback can be traced.
        EXPECT_TRUE(h.Log().Contains("the caller's bug"));
    }
}

// The number logged right after `prefix` on the latest line that starts with it; -1 when none does.
double WaitLeftLogged(engine::testing::Harness& h, const std::string& prefix) {
    double value = -1;
    for (const auto& line : h.Log().Lines(engine::LogLevel::Info)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. Later matches overwrite earlier ones, which leaves the latest.
        if (line.rfind(prefix, 0) == 0) {
            // strtod skips leading spaces and stops at the first character that is not part of the
            // number, so a prefix works with or without its trailing space.
            value = std::strtod(line.c_str() + prefix.size(), nullptr);
        }
    }
    return value;
}

// A front with an interstitial network beside the publisher.
AdManager& FrontWithInterstitials(Trace& trace) {
    AdManager& front = fronttest::StartFront(trace);
    // A ready full-screen video would be played in place of the interstitial, and the requests the
    // tests expect would not match.
    AdNetworkStandIn::Get().SetReady("A_Admob", AdNetworkStandIn::Kind::FullScreenVideo, false);
    front.GetAdCtr()->RegisterAd(AdBase::CreateObj<StandInAd>(ADTYPE::A_Admob));
    // Opens the separate six-second gap of AdInterstitial, so that the front's own countdown
    // decides whether an interstitial may show.
    AdInterstitial::lastPlayTime = 0;
    return front;
}

TEST(AdFront, WaitTimeInterstitialCountsDownOnGameTime) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = FrontWithInterstitials(trace);
    h.StepSeconds(10);
    EXPECT_FALSE(front.IsInterAd_WaitTimeOk());
    // 180 s minus the 10 that have passed leaves 170. The tolerance allows for time advancing in
    // whole frames.
    EXPECT_NEAR(WaitLeftLogged(h, "====插页剩余等待时间==== "), 170.0, 0.05);
    // This makes 179 s, one short of the wait; the two seconds after it bring the total to 181.
    h.StepSeconds(169);
    EXPECT_FALSE(front.IsInterAd_WaitTimeOk());
    h.StepSeconds(2);
    EXPECT_TRUE(front.IsInterAd_WaitTimeOk()) << "180 s of game time have passed";

    // Drops whatever was recorded during the countdown, so the next check sees this show alone.
    AdNetworkStandIn::Get().ClearRequests();
    front.ShowInterstitialAd_WaitTime([&trace] { trace.Add("inter"); });
    EXPECT_EQ(adtest::Requests(), (std::vector<std::string>{"A_Admob show interstitial"}));
    h.StepSeconds(3);
    h.Log().Clear();
    front.ShowInterstitialAd_WaitTime(nullptr);
    // The show started a new, shorter wait of 5 s, and 3 have passed. The log was cleared above,
    // so the number cannot come from the first countdown.
    EXPECT_NEAR(WaitLeftLogged(h, "====插页剩余等待时间===="), 2.0, 0.05) << "of the 5 s gap";
    EXPECT_EQ(adtest::Requests().size(), 1u) << "nothing more was shown";
    h.StepSeconds(2.5);
    EXPECT_TRUE(front.isInterstitialWaitTimeOK) << "5 s after the previous show";
    h.StepFrames(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"inter", "OnAdClose"})) << "the stand-in closed it";
}

TEST(AdFront, WaitTimeStandsStillWhileTheGameIsPaused) {
    engine::testing::Harness h;
    Trace trace;
    AdManager& front = FrontWithInterstitials(trace);
    engine::Time::SetTimeScale(0.5f);
    // At half speed 200 real seconds count as 100, so the 180 s wait is not over although more
    // real time than that has gone by.
    h.StepSeconds(200);
    EXPECT_FALSE(front.isInterstitialWaitTimeOK) << "100 s of game time";
    engine::Time::SetTimeScale(0.f);
    // With a time scale of 0 these 500 s add nothing, and the count stays at 100.
    h.StepSeconds(500);
    EXPECT_FALSE(front.isInterstitialWaitTimeOK);
    engine::Time::SetTimeScale(1.f);
    // 100 + 81 = 181 s of game time, just over the 180 needed. Had the pause reset the count, 81
    // would not be enough.
    h.StepSeconds(81);
    EXPECT_TRUE(front.isInterstitialWaitTimeOK);
}

// A wait that reaches exactly zero on a frame boundary, or a wait of nothing, still runs out.
TEST(AdFront, AWaitEndingExactlyOnAFrameStillRunsOut) {
    for (bool noWait : {false, true}) {
        SCOPED_TRACE(noWait ? "no wait" : "two frames");
        engine::testing::Harness h;
        Trace trace;
        AdManager& front = FrontWithInterstitials(trace);
        h.StepFrames(1);
        // The wait is built from the actual frame length, so the subtraction ends at exactly 0. A
        // countdown that finished only below zero would need one frame more and fail here.
        const float dt = engine::Time::DeltaTime();
        ASSERT_GT(dt, 0.f);
        // Two frames of dt count 2·dt down to 0 exactly, with no rounding left over.
        front.SetInterstitialAdWaitTime(noWait ? 0.f : 2 * dt);
        h.StepFrames(noWait ? 1 : 2);
        EXPECT_TRUE(front.isInterstitialWaitTimeOK);
        front.ShowInterstitialAd_WaitTime(nullptr);
        // The show must clear the flag even when the wait is 0, so that the next frame has to set
        // it again.
        EXPECT_FALSE(front.isInterstitialWaitTimeOK);
        h.StepFrames(noWait ? 1 : 2);
        EXPECT_TRUE(front.isInterstitialWaitTimeOK) << "the gap after a show runs out the same way";
    }
}

TEST(AdFront, CreateNeedsTheSdkHostAndMakesOneFront) {
    {
        // The inner scope ends this harness before the next one starts, so the failed attempt
        // without a Z_SDK object leaves nothing behind for the second half.
        engine::testing::Harness h;
        AdManager::Create();
        EXPECT_FALSE(AdManager::Instance);
        EXPECT_TRUE(h.Log().Contains("====== new AdManager error! ========="));
    }
    engine::testing::Harness h;
    engine::GameObject::Create("Z_SDK");
    AdManager::Create();
    // The repeated call must find the existing front. A second one would show up as extra children
    // under Z_SDK.
    AdManager::Create();
    ASSERT_TRUE(AdManager::Instance);
    EXPECT_EQ(h.Find("Z_SDK/AdManager"), AdManager::Instance->GetGameObject());
    EXPECT_EQ(h.Find("Z_SDK")->ChildCount(), 2u) << "AdManager and NativeCallBack, once each";
    EXPECT_NE(h.Find("Z_SDK/NativeCallBack"), nullptr);
}

TEST(AdFront, WithoutAControllerQueriesAreFalseAndRequestsOnlyStoreTheirCallback) {
    engine::testing::Harness h;
    auto* obj = engine::GameObject::Create("AdManager");
    // Adding the component directly bypasses AdManager::Create, which is what leaves the front
    // without a controller.
    AdManager* front = obj->AddComponent<AdManager>(); // never initialised: no controller
    EXPECT_FALSE(front->IsRewardAdOk(ADTYPE::A_Auto));
    EXPECT_FALSE(front->IsInterAdOk(ADTYPE::A_Auto));
    EXPECT_FALSE(front->IsBannerReady());
    front->ShowRewardAd([](bool) {}, ADTYPE::A_Auto);
    // The callback is kept although no video can start, so a caller must not take the stored
    // callback as a sign that an ad is playing.
    EXPECT_TRUE(static_cast<bool>(front->OnAdRewarded));
    front->ShowBannerAd();
    front->ExitGame();
    // The frames let the front update without a controller; the log check after them would catch
    // an error raised there or by the calls above.
    h.StepFrames(2);
    EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
}

} // namespace
