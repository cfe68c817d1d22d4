#include "platform/ads/StandInAdBackend.h"

#include "platform/ads/AdNames.h"

StandInAdBackend::StandInAdBackend(ADTYPE network) : m_network(AdTypeName(network)) {}

void StandInAdBackend::Init() {
    const std::string receiver(ads::kNativeCallBackObject);
    engine::AdNetworkStandIn::Replies replies;
    // The order matters: the reward message comes before the close, so listeners know of the
    // reward when RewardClose arrives. A video closed early sends only the close.
    replies.rewardEarned = {{receiver, "RewardCallBack", "1"}, {receiver, "RewardClose", ""}};
    replies.rewardClosedEarly = {{receiver, "RewardClose", ""}};
    replies.interstitialClosed = {{receiver, "InterstitialClose", ""}};
    engine::AdNetworkStandIn::Get().SetReplies(m_network, std::move(replies));
}

bool StandInAdBackend::Ready(Kind kind) const {
    return engine::AdNetworkStandIn::Get().IsReady(m_network, kind);
}
void StandInAdBackend::Show(Kind kind) {
    engine::AdNetworkStandIn::Get().Show(m_network, kind);
}
void StandInAdBackend::Hide(Kind kind) {
    engine::AdNetworkStandIn::Get().Hide(m_network, kind);
}

bool StandInAdBackend::IsBannerReady(ADTYPE) {
    return Ready(Kind::Banner);
}
void StandInAdBackend::ShowBannerAd(ADTYPE) {
    Show(Kind::Banner);
}
void StandInAdBackend::HideBannerAd() {
    Hide(Kind::Banner);
}
bool StandInAdBackend::IsCubeReady(ADTYPE) {
    return Ready(Kind::Square);
}
void StandInAdBackend::ShowClueAd(ADTYPE) {
    Show(Kind::Square);
}
void StandInAdBackend::HideClueAd() {
    Hide(Kind::Square);
}
bool StandInAdBackend::IsInterAdReady(ADTYPE) {
    return Ready(Kind::Interstitial);
}
// Gives the same answer as IsInterAdReady, because no waiting time is counted here.
bool StandInAdBackend::IsInterAd_WaitTimeReady(ADTYPE) {
    return Ready(Kind::Interstitial);
}
void StandInAdBackend::ShowInterstitialAd_WaitTime(ADTYPE) {
    Show(Kind::Interstitial);
}
void StandInAdBackend::ShowInterstitialAd(ADTYPE) {
    Show(Kind::Interstitial);
}
bool StandInAdBackend::IsRewardAdReady(ADTYPE) {
    return Ready(Kind::Rewarded);
}
void StandInAdBackend::ShowRewardAd(ADTYPE) {
    Show(Kind::Rewarded);
}
// The reward variants carry no settings of their own here; all three show the same rewarded kind.
void StandInAdBackend::ShowRewardAdConfig() {
    Show(Kind::Rewarded);
}
void StandInAdBackend::ShowRewardAd2() {
    Show(Kind::Rewarded);
}
bool StandInAdBackend::IsFullScreenVideoAdReady() {
    return Ready(Kind::FullScreenVideo);
}
void StandInAdBackend::ShowFullScreenVideoAd() {
    Show(Kind::FullScreenVideo);
}
void StandInAdBackend::ShowExpressFeedAd(ADTYPE) {
    Show(Kind::Feed);
}
void StandInAdBackend::HideExpressFeedAd() {
    Hide(Kind::Feed);
}
bool StandInAdBackend::IsExpressFeedReady(ADTYPE) {
    return Ready(Kind::Feed);
}

// The replies are registered before the backend is handed over, because the move leaves the local
// pointer empty.
void StandInAd::Init() {
    auto backend = std::make_unique<StandInAdBackend>(adType);
    backend->Init();
    OwnBackend(std::move(backend));
}
