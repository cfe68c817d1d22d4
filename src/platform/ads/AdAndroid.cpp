/*
 * Maps the ad interface onto named static methods of one native class. Queries go through CallBool
 * and commands through Call, which counts a call only once Init has bound the class. The ad source
 * passed to a method is ignored, since the native side is given only a method name.
 */
#include "platform/ads/AdAndroid.h"

#include "sdk/Platform.h"

AdAndroid* AdAndroid::Init(const std::string& jsonConfig, const std::string& androidJavaClass) {
    // Stored before the platform test, so the name is kept even when the result is null.
    javaClass = androidJavaClass;
    if constexpr (!Platform::IsAndroid) {
        (void)jsonConfig;
        return nullptr;
    }
    // Must precede the "init" call, because Call ignores anything sent while unbound; a first
    // successful Init thus leaves the count at 1.
    m_bound = true;
    Call("init");
    return this;
}

// No build of this game carries a native bridge for static calls, so a bound class is only counted.
bool AdAndroid::CallBool(std::string_view method) {
    // The call is counted when bound, but the answer is false either way.
    Call(method);
    return false;
}

void AdAndroid::Call(std::string_view method) {
    (void)method;
    if (m_bound) {
        ++m_nativeCalls;
    }
}

void AdAndroid::RetryInitSdk() {
    (void)CallBool("retryInitSdk");
}
bool AdAndroid::IsBannerReady(ADTYPE) {
    return CallBool("isBannerReady");
}
void AdAndroid::ShowBannerAd(ADTYPE) {
    Call("showBanner");
}
void AdAndroid::HideBannerAd() {
    Call("hideBanner");
}
bool AdAndroid::IsCubeReady(ADTYPE) {
    return CallBool("isCubeReady");
}
void AdAndroid::ShowClueAd(ADTYPE) {
    Call("showCube");
}
void AdAndroid::HideClueAd() {
    Call("hideCube");
}
bool AdAndroid::IsInterAdReady(ADTYPE) {
    return CallBool("isInterstitialReady");
}
void AdAndroid::ShowInterstitialAd(ADTYPE) {
    Call("showInterteristal");
}
bool AdAndroid::IsRewardAdReady(ADTYPE) {
    return CallBool("isRewardVideoReady");
}
void AdAndroid::ShowRewardAd(ADTYPE) {
    Call("showRewardVideo");
}
void AdAndroid::ShowRewardAdConfig() {
    // All three reward shows reach the same native method, so the native side cannot tell them
    // apart.
    Call("showRewardVideo");
}
void AdAndroid::ShowRewardAd2() {
    Call("showRewardVideo");
}
bool AdAndroid::IsFullScreenVideoAdReady() {
    return CallBool("isFullScreenVideoReady");
}
void AdAndroid::ShowFullScreenVideoAd() {
    Call("showFullScreenVideo");
}
void AdAndroid::ShowExpressFeedAd(ADTYPE) {
    Call("showExpressFeedAd");
}
void AdAndroid::HideExpressFeedAd() {
    Call("hideExpressFeedAd");
}
bool AdAndroid::IsExpressFeedReady(ADTYPE) {
    return CallBool("isExpressFeedReady");
}
void AdAndroid::OnExitGame() {
    Call("OnExit");
}
