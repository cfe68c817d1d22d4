#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "sdk/TindrelDebugPanel.h"

namespace vellmark {

// The SDK host's component types and the per-run reset of what the developer tools keep.
void RegisterSdkHostTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<TindrelDebugPanel>("TindrelDebugPanel");
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::Engine::AddInitializer([](engine::Engine&) { TindrelDebugPanel::self.Reset(); });
}

} // namespace vellmark
