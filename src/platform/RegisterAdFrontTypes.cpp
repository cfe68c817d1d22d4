#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/ads/AdManager.h"
#include "platform/ads/AudienceNetwork.h"
#include "platform/analytics/AnalyticsFacades.h"
#include "platform/analytics/AnalyzeAsset.h"
#include "platform/analytics/AnalyzeInit.h"
#include "platform/qel/QelReceive.h"
#include "platform/qel/QelSdk.h"
#include "platform/quick/QRVQuick.h"
#include "platform/quick/QRVQuickAdapter.h"
#include "platform/quick/QuickStandIns.h"

namespace vellmark {

// The ad front's, the publishers' and the analytics start-up's types that data and native messages
// name. Their static state belongs to one run, and each engine start is a fresh run of the game.
void RegisterAdFrontTypes() {
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<AdManager>("AdManager");
    r.Add<QelReceive>("QelReceive");
    r.Add<QRVQuick>("QRVQuick");
    r.Add<QRVQuickAdapter>("QRVQuickAdapter");
    r.Add<UmengAndroidLifeCycleCallBack>("UmengAndroidLifeCycleCallBack");
    engine::Engine::AddInitializer([](engine::Engine&) {
        // The interstitial gap belongs to one run like the rest; a new run may show one at once.
        AdInterstitial::lastPlayTime = 0;
        QelSdkAdapter::ResetRunState();
        AnalyzeAsset::ResetRunState();
        BeaconAsset::ResetRunState();
        BuglyAgent2::IsInitialized = false;
        BeaconAction::m_isInit = false;
        QuickSDK::getInstance().Reset();
        Sorvane::NativeControl::Instance().Reset();
        AudienceNetwork::AudienceNetworkAds::Reset();
        AudienceNetwork::AdSettings::Reset();
    });
}

} // namespace vellmark
