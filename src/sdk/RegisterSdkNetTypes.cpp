#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "sdk/DownRequest.h"
#include "sdk/GetServerTime.h"
#include "sdk/HttpRequest.h"
#include "sdk/HttpTimeClient.h"

namespace vellmark {

// The SDK network layer's component types, and the per-run reset of its static state: each engine
// start is a fresh run of the game.
void RegisterSdkNetTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Z_SDK::HttpRequest>("Z_SDK::HttpRequest");
    r.Add<Z_SDK::DownRequest>("Z_SDK::DownRequest");
    static bool once = false;
    if (!once) {
        once = true;
        engine::Engine::AddInitializer([](engine::Engine&) {
            Z_SDK::GetServerTime::Reset();
            Z_SDK::HttpTimeClient::Reset();
        });
    }
}

} // namespace vellmark
