#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "platform/analytics/AnalyzeInit.h"
#include "platform/qel/QelSdk.h"
#include "sdk/SdkTest.h"
#include "sdk/TindrelDebugPanel.h"
#include "sdk/ZSDK.h"
#include "sdk/ZSDK_Factory.h"

namespace vellmark {

// The SDK host's component types, the per-run reset of what the host, the consent and alert helpers and
// the developer tools keep, and the two start-up hooks the platform layer calls back through.
void RegisterSdkHostTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<ZSDK>("ZSDK");
    r.Add<TindrelDebugPanel>("TindrelDebugPanel");
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::Engine::AddInitializer([](engine::Engine&) {
        ZSDK::ResetRunState();
        ZSDK_Factory::ResetRunState();
        Z_SDK::Test::ResetRunState();
        TindrelDebugPanel::self.Reset();
        // The analytics start-up starts the crash reporter through the SDK's factory (device id first).
        AnalyzeInit::InitBugly = &ZSDK_Factory::InitBugly;
        // The publisher's start hook runs the SDK start-up before it registers its backend.
        QelSdkRegister::StartSdk = [] {
            if (ZSDK* host = ZSDK::Instance()) {
                host->Init();
            }
        };
    });
}

} // namespace vellmark
