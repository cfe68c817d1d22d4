/*
 * Turns messages from the ad networks' native code into bus notices or log lines. Create puts the
 * receiver under the SDK host, and Reflect gives its handlers the names that messages call them
 * by. The handlers keep no state, so notices go out in the order the messages arrive.
 */
#include "platform/ads/NativeCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/ads/AdNames.h"
#include "platform/ads/AdNotices.h"

// These strings are what a sender uses; StandInAdBackend::Init names three of them, so a rename
// here must be made there too.
void NativeCallBack::Reflect(engine::TypeBuilder<NativeCallBack>& t) {
    t.Method("InterstitialClose", &NativeCallBack::InterstitialClose);
    t.Method("RewardClose", &NativeCallBack::RewardClose);
    t.Method("RewardCallBack", &NativeCallBack::RewardCallBack);
    t.Method("InitCallBack", &NativeCallBack::InitCallBack);
    t.Method("AdLog", &NativeCallBack::AdLog);
}

void NativeCallBack::Create() {
    engine::GameObject* host = engine::GameObject::FindAny(ads::kSdkHostObject);
    if (!host) {
        return;
    }
    auto* obj = engine::GameObject::Create(std::string(ads::kNativeCallBackObject), host);
    Instance = obj->AddComponent<NativeCallBack>();
}

void NativeCallBack::InterstitialClose(std::string) {
    AdNotices::Send(EventCenterName::InterstitialClose);
}

void NativeCallBack::RewardClose(std::string) {
    AdNotices::Send(EventCenterName::RewardClose);
}

void NativeCallBack::RewardCallBack(std::string) {
    AdNotices::Send(EventCenterName::RewardComplete);
}

void NativeCallBack::InitCallBack(std::string str) {
    engine::Log::Info(std::string(ads::kLogInitCallBack) + str);
}

void NativeCallBack::AdLog(std::string str) {
    engine::Log::Info(str);
}
