#include "engine/core/Engine.h"
#include "platform/AndroidJavaClassMgr.h"

namespace vellmark {

// The Android bridge's recorded calls and scripted answers belong to one run; each engine start is a
// fresh run of the game.
void RegisterPlatformTypes() {
    static bool once = false;
    if (once) {
        return;
    }
    once = true;
    engine::Engine::AddInitializer([](engine::Engine&) { AndroidJavaClassMgr::Instance().Reset(); });
}

} // namespace vellmark
