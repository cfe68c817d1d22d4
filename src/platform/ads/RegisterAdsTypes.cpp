#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "platform/ads/ADTYPE.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/ads/AdNetworkAssets.h"
#include "platform/ads/AdRandomCtr.h"
#include "platform/ads/NativeCallBack.h"

namespace vellmark {

// The ad layer's types that data and native messages name. The weighted configuration and the
// interstitial gap are per run, and each engine start is a fresh run of the game.
void RegisterAdsTypes() {
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<NativeCallBack>("NativeCallBack");
    RegisterAdNetworkAssets();
    std::vector<std::pair<std::string, ADTYPE>> names;
    for (ADTYPE t : AllAdTypes()) {
        names.emplace_back(AdTypeName(t), t);
    }
    engine::EnumNames<ADTYPE>::Set(std::move(names));
    engine::Engine::AddInitializer([](engine::Engine&) { AdRandomCtr::Reset(); });
}

} // namespace vellmark
