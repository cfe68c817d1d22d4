#include "platform/ads/NativeCallBack.h"

#include "AdTestSupport.h"
#include "engine/core/GameObject.h"
#include "platform/ads/AdReward.h"

#include <gtest/gtest.h>

namespace {

using adtest::Kind;

struct HandlerCase {
    const char* handler;
    const char* argument;
    std::vector<std::string> notices;
    const char* logged; // "" when nothing is expected in the log
};

TEST(NativeCallBack, EachHandlerBecomesItsNoticeOrLogLine) {
    engine::testing::Harness h;
    engine::GameObject::Create("Z_SDK");
    NativeCallBack::Create();
    ASSERT_TRUE(NativeCallBack::Instance);
    EXPECT_NE(h.Find("Z_SDK/NativeCallBack"), nullptr);
    const std::vector<HandlerCase> cases = {
        {"InterstitialClose", "x", {"InterstitialClose"}, ""},
        {"RewardClose", "", {"RewardClose"}, ""},
        {"RewardCallBack", "1", {"RewardComplete"}, ""}, // the reward only: the close comes separately
        {"RewardCallBack", "0", {"RewardComplete"}, ""},
        {"InitCallBack", "ok", {}, "===InitCallBack:ok"},
        {"AdLog", "网络日志 line", {}, "网络日志 line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + "(" + c.argument + ")");
        // A fresh collector per row keeps one row's notices out of the next, while the harness and
        // its log are shared by all rows.
        adtest::NoticeLog notices;
        h.SendNative("NativeCallBack", c.handler, c.argument);
        // The comparison waits for one frame, so a message may take that long to be delivered.
        h.StepFrames(1);
        EXPECT_EQ(notices.notices, c.notices);
        if (*c.logged) {
            EXPECT_TRUE(h.Log().Contains(c.logged));
        }
    }
    // Checked once after the loop, this catches any row whose handler name the component does not
    // know.
    EXPECT_FALSE(h.Log().Contains("no component handles it"));
}

TEST(NativeCallBack, WithoutTheSdkHostNobodyReceives) {
    engine::testing::Harness h;
    NativeCallBack::Create();
    EXPECT_FALSE(NativeCallBack::Instance);
    adtest::NoticeLog notices;
    h.SendNative("NativeCallBack", "RewardCallBack", "1");
    h.StepFrames(1);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_TRUE(h.Log().Contains("NativeCallBack")) << "the undelivered message is logged";
}

struct VideoCase {
    const char* name;
    engine::AdNetworkStandIn::Result result;
    std::vector<std::string> notices;
};

// The desktop road of a rewarded video: the mediation picks the stand-in network, the overlay plays for
// a few frames, the stand-in calls the native handlers and they raise the notices, on the main thread.
TEST(NativeCallBack, StandInVideoReportsThroughTheHandlers) {
    const std::vector<VideoCase> cases = {
        {"watched",
         engine::AdNetworkStandIn::Result::Rewarded,
         {"PlayVideoName(A_Admob)", "PlayAd", "RewardComplete", "RewardClose"}},
        {"closed early",
         engine::AdNetworkStandIn::Result::Closed,
         {"PlayVideoName(A_Admob)", "PlayAd", "RewardClose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        engine::GameObject::Create("Z_SDK");
        NativeCallBack::Create();
        adtest::NoticeLog notices;
        AdTable table = adtest::MakeTable({{ADTYPE::A_Admob}}, Kind::Rewarded);
        auto& standIn = engine::AdNetworkStandIn::Get();
        standIn.SetOverlayFrames(5);
        standIn.QueueResult(c.result);
        LookCount look;
        AdReward::ShowRewardAd(look, ADTYPE::A_Auto, table);
        // With a five-frame overlay, five steps leave only PlayVideoName and PlayAd; the sixth
        // brings the rest, so a watched video goes from two notices to four and one closed early
        // from two to three.
        h.StepFrames(5);
        EXPECT_EQ(notices.notices.size(), 2u) << "still playing";
        h.StepFrames(1);
        EXPECT_EQ(notices.notices, c.notices);
        for (auto id : notices.threads) {
            EXPECT_EQ(id, std::this_thread::get_id());
        }
    }
}

} // namespace
