#include "engine/platform/AdNetworkStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using engine::AdNetworkStandIn;
using Kind = AdNetworkStandIn::Kind;

// Flattens each delivered message to text such as "Net.Earned(1)", so that receiver, method,
// argument and order are compared in one go.
std::vector<std::string> DeliveredMethods() {
    std::vector<std::string> out;
    for (const auto& m : engine::NativeMessages::Delivered()) {
        out.push_back(m.object + "." + m.method + "(" + m.message + ")");
    }
    return out;
}

// Gives every outcome its own reply list. A video watched to the end sends Earned and then Closed,
// one closed early only Closed, and a finished interstitial InterClosed.
AdNetworkStandIn::Replies ReceiverReplies(const std::string& object) {
    AdNetworkStandIn::Replies r;
    r.rewardEarned = {{object, "Earned", "1"}, {object, "Closed", ""}};
    r.rewardClosedEarly = {{object, "Closed", ""}};
    r.interstitialClosed = {{object, "InterClosed", ""}};
    return r;
}

TEST(AdNetworkStandIn, ReadinessFollowsTheSettingsWithPerNetworkOverrides) {
    engine::testing::Harness h;
    auto& ads = AdNetworkStandIn::Get();
    EXPECT_TRUE(ads.IsReady("A_Admob", Kind::Rewarded)) << "the desktop plays ads unless told otherwise";
    ads.SetReady("", Kind::Rewarded, false);
    // The named network wins over the default set just before it, so only the other networks
    // become unready.
    ads.SetReady("A_QRV", Kind::Rewarded, true);
    EXPECT_FALSE(ads.IsReady("A_Admob", Kind::Rewarded));
    EXPECT_TRUE(ads.IsReady("A_QRV", Kind::Rewarded));
    EXPECT_TRUE(ads.IsReady("A_Admob", Kind::Banner)) << "each kind has its own setting";
    // Readiness lives only as long as the run, and the instance is fetched again afterwards
    // instead of using the earlier reference.
    h.Restart();
    EXPECT_TRUE(AdNetworkStandIn::Get().IsReady("A_Admob", Kind::Rewarded))
        << "a new run starts from defaults";
}

TEST(AdNetworkStandIn, VideoReportsAfterItsOverlayFrames) {
    engine::testing::Harness h;
    auto& ads = AdNetworkStandIn::Get();
    ads.SetReplies("", ReceiverReplies("Net"));
    // With 3 overlay frames the ad is still up after 1 + 2 steps, the fourth step delivers the
    // report and the fifth finds the overlay gone.
    ads.SetOverlayFrames(3);
    ads.Show("A_Admob", Kind::Rewarded);
    ASSERT_EQ(ads.Overlays().size(), 1u);
    h.StepFrames(1);
    engine::GameObject* overlay = h.Find("[AdNetworkStandIn]");
    ASSERT_NE(overlay, nullptr);
    auto* label = h.Find("[AdNetworkStandIn]/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "AD  A_Admob  rewarded video");
    EXPECT_TRUE(h.Find("[AdNetworkStandIn]/Shade")->GetComponent<engine::Image>()->RaycastTarget())
        << "the game under the ad takes no taps";
    // A hit test at this point must return the shade itself, which the raycast flag alone would
    // not prove.
    EXPECT_EQ(h.HitAt({568, 320}), h.Find("[AdNetworkStandIn]/Shade"))
        << "and a tap really lands on the shade";
    h.StepFrames(2);
    EXPECT_TRUE(DeliveredMethods().empty()) << "the overlay is still on screen";
    h.StepFrames(1);
    EXPECT_EQ(DeliveredMethods(), (std::vector<std::string>{"Net.Earned(1)", "Net.Closed()"}));
    EXPECT_TRUE(ads.Overlays().empty());
    h.StepFrames(1);
    EXPECT_EQ(h.Find("[AdNetworkStandIn]"), nullptr) << "the overlay comes down with the report";
}

TEST(AdNetworkStandIn, ScriptedResultsThenWatchedToTheEnd) {
    engine::testing::Harness h;
    auto& ads = AdNetworkStandIn::Get();
    ads.SetReplies("", ReceiverReplies("Net"));
    ads.SetReplies("A_QRV", ReceiverReplies("Publisher"));
    // One scripted result serves one Show. The first ad takes it and closes early; the two after
    // it find the queue empty and count as watched to the end.
    ads.QueueResult(AdNetworkStandIn::Result::Closed);
    ads.Show("A_QRV", Kind::Rewarded); // headless: reported at once
    ads.Show("A_Admob", Kind::Rewarded);
    // A full-screen video answers with the interstitial reply, not with the reward ones.
    ads.Show("A_Admob", Kind::FullScreenVideo);
    h.StepFrames(1);
    EXPECT_EQ(h.Find("[AdNetworkStandIn]"), nullptr) << "no overlay for an ad that ends at once";
    EXPECT_EQ(DeliveredMethods(), (std::vector<std::string>{"Publisher.Closed()", "Net.Earned(1)",
                                                            "Net.Closed()", "Net.InterClosed()"}));
}

TEST(AdNetworkStandIn, OnScreenAdsAndTheRequestRecord) {
    engine::testing::Harness h;
    auto& ads = AdNetworkStandIn::Get();
    ads.Show("A_GDT", Kind::Banner);
    ads.Show("A_GDT", Kind::Feed);
    ads.Hide("A_GDT", Kind::Banner);
    EXPECT_FALSE(ads.IsOnScreen("A_GDT", Kind::Banner));
    EXPECT_TRUE(ads.IsOnScreen("A_GDT", Kind::Feed));
    // On-screen state is kept per network and per kind, so a feed from one network says nothing
    // about another.
    EXPECT_FALSE(ads.IsOnScreen("A_TTAd", Kind::Feed));
    // Hides are recorded along with shows in call order, so index 2 is the Hide of the banner.
    auto req = ads.Requests();
    ASSERT_EQ(req.size(), 3u);
    EXPECT_TRUE(req[0].show);
    EXPECT_EQ(req[2].kind, Kind::Banner);
    EXPECT_FALSE(req[2].show);
    h.StepFrames(2);
    EXPECT_TRUE(engine::NativeMessages::Delivered().empty()) << "on-screen ads report nothing";
}

TEST(AdNetworkStandIn, AVideoWithNoRepliesIsLogged) {
    engine::testing::Harness h;
    // No replies were set for any network, so the log has to name the one whose ad had nobody to
    // report to.
    AdNetworkStandIn::Get().Show("A_VungleAd", Kind::Interstitial);
    EXPECT_TRUE(h.Log().Contains("A_VungleAd"));
}

} // namespace
