/*
 * Gives the adapters without network code their empty creators and their callbacks. The callbacks
 * that have a body turn a network's reports into notices, log lines or the IsInitOk flag, and use
 * the incoming text only for logging. Apart from them there is a reader for the Tanv configuration
 * and the shared Pellorin instance.
 */
#include "platform/ads/DormantAds.h"

#include "engine/core/Log.h"
#include "platform/AdFrontNames.h"
#include "platform/ads/AdNotices.h"

// Every creator leaves the table as it is: these networks have no code in this build.
void OPPOAdsMgr::Create(ADTYPE, AdTable&) {}
void VIVOAdsMgr::Create(ADTYPE, AdTable&) {}
void GDTAdsMgr::Create(ADTYPE, AdTable&) {}
void M4399Ads::Create(ADTYPE, AdTable&) {}
void TTAdsMgr::Create(ADTYPE, AdTable&) {}
void Google_AdmobAdMgr::Create(ADTYPE, AdTable&) {}
void EngineAdsMgr::Create(ADTYPE, AdTable&) {}
void VungleAdMgr::Create(ADTYPE, AdTable&) {}
void QRVQuickAdMgr::Create(ADTYPE, AdTable&) {}
void FBAdsMgr::Create(ADTYPE, AdTable&) {}
void MintegralAdMgr::Create(ADTYPE, AdTable&) {}
void TanvADManager::Create(ADTYPE, AdTable&) {}
void PellorinMgr::Create(ADTYPE, AdTable&) {}

void OPPOAdsMgr::InterstitialClose(const std::string&) {
    AdNotices::Send(EventCenterName::InterstitialClose);
}
void OPPOAdsMgr::RewardCallBack(const std::string&) {
    // Complete goes out before close, the same order FBAD uses for a watched video.
    AdNotices::Send(EventCenterName::RewardComplete);
    AdNotices::Send(EventCenterName::RewardClose);
}
void OPPOAdsMgr::InitCallBack(const std::string&) {
    IsInitOk = true;
}

void GDTAdsMgr::OnEvent(const std::string&, const std::map<std::string, std::string>&) {}

void TTAdsMgr::TTCallBack(const std::string& str) {
    LogCallBack(str);
}
void TTAdsMgr::LogCallBack(const std::string& str) {
    engine::Log::Warning(str);
}
void TTAdsMgr::InitCallBack(const std::string&) {
    IsInitOk = true;
}
void TTAdsMgr::InterstitialClose(const std::string&) {
    AdNotices::Send(EventCenterName::InterstitialClose);
}
void TTAdsMgr::RewardClose(const std::string&) {
    AdNotices::Send(EventCenterName::RewardClose);
}
void TTAdsMgr::RewardCallBack(const std::string&) {
    AdNotices::Send(EventCenterName::RewardComplete);
}

std::optional<TanvADAsset> TanvADManager::GetTanvADConfig() {
    std::string json;
    // json is handed in to receive the text logged next; the log line is written whether or not a
    // record came back.
    auto asset = GetConfig<TanvADAsset>(std::string(adfront_names::kTanvADAsset), json);
    engine::Log::Info(std::string(adfront_names::kLogTanvConfig) + json);
    return asset;
}

PellorinMgr& PellorinMgr::Instance() {
    // Created on the first call and kept until the program ends.
    static PellorinMgr instance;
    return instance;
}
