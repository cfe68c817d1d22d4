#include "engine/core/Engine.h"
#include "sdk/Log.h"
#include "sdk/Platform.h"
#include "sdk/Tools.h"
#include "sdk/ZSDKSetting.h"

namespace vellmark {

// The SDK utilities have no component types; what they keep is per run, and each engine start is a
// fresh run of the game.
void RegisterSdkUtilTypes() {
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::Engine::AddInitializer([](engine::Engine&) {
        // The SDK's warning and error lines are written in development builds only.
        Log::SetDebugFlag(&Platform::IsDebug);
        Platform::ResetRunState();
        Z_SDK::Tools::ResetRunState();
        ZSDKSetting::ResetRunState();
    });
}

} // namespace vellmark
