/*
 * Checks on which thread ad notices reach their listeners. A notice sent from a worker is held
 * until the next frame and then arrives on the main thread in sending order, while one sent on the
 * main thread arrives before Send returns. Both tests initialize Loom before sending.
 */
#include "platform/ads/AdNotices.h"

#include "AdTestSupport.h"
#include "sdk/Loom.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(AdNotices, ANoticeFromAWorkerReachesListenersOnTheMainThread) {
    engine::testing::Harness h;
    Z_SDK::Loom::Initialize();
    adtest::NoticeLog notices;
    std::thread worker([] {
        AdNotices::Send(EventCenterName::RewardComplete);
        AdNotices::Send(EventCenterName::PlayVideoName, "A_QRV");
    });
    // After the join both sends have returned, so an empty list here means the notices are waiting
    // for a frame.
    worker.join();
    EXPECT_TRUE(notices.notices.empty()) << "not on the worker";
    h.StepFrames(1);
    EXPECT_EQ(notices.notices, (std::vector<std::string>{"RewardComplete", "PlayVideoName(A_QRV)"}));
    ASSERT_EQ(notices.threads.size(), 2u);
    EXPECT_EQ(notices.threads[0], std::this_thread::get_id());
    EXPECT_EQ(notices.threads[1], std::this_thread::get_id());
}

TEST(AdNotices, OnTheMainThreadTheNoticeIsImmediate) {
    engine::testing::Harness h;
    Z_SDK::Loom::Initialize();
    adtest::NoticeLog notices;
    AdNotices::Send(EventCenterName::PlayAd);
    EXPECT_EQ(notices.notices, std::vector<std::string>{"PlayAd"});
}

} // namespace
