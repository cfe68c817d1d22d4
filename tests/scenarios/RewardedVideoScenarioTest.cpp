// A rewarded video on this desktop build, from the window's request to the music coming back: the ad
// front asks the publisher's backend, the desktop stand-in plays its overlay and reports, and after the
// callback the sound manager's close hook resumes the music.
#include "engine/core/GameObject.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/testing/Harness.h"
#include "platform/ads/AdManager.h"
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RewardedVideoScenario, TheRewardComesThenTheMusicResumes) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        engine::testing::Harness h;
        engine::GameObject::Create("Z_SDK")->SetPersistent(true);
        ASSERT_NE(SoundManager::Instance(), nullptr);
        SoundManager::Instance()->Init(); // as the game's start-up does
        AdManager::Create();
        ASSERT_TRUE(AdManager::Instance);
        auto& standIn = engine::AdNetworkStandIn::Get();
        standIn.SetOverlayFrames(30);
        if (!watched) {
            standIn.QueueResult(engine::AdNetworkStandIn::Result::Closed);
        }
        h.StepFrames(1);

        std::vector<bool> rewards;
        ASSERT_TRUE(AdManager::Instance->IsRewardAdOk(ADTYPE::A_Auto));
        AdManager::Instance->ShowRewardAd([&](bool ok) { rewards.push_back(ok); }, ADTYPE::A_Auto);
        h.StepSeconds(0.25);
        EXPECT_TRUE(rewards.empty()) << "the overlay still plays";
        EXPECT_FALSE(h.Log().Contains("广告关闭了 播放背景音乐"));
        h.StepSeconds(1);
        EXPECT_EQ(rewards, std::vector<bool>{watched});
        EXPECT_EQ(h.Log().Count("广告关闭了 播放背景音乐"), 1);
        EXPECT_TRUE(h.Log().UnexpectedErrors().empty());
    }
}

} // namespace
