#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_Common.h"
#include "windows/Window_GamesPlayed.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_Common>("Window_Common");
    r.Add<Window_GamesPlayed>("Window_GamesPlayed");
    r.Add<Window_AlreadyBuyTip>("Window_AlreadyBuyTip");

    static bool controlsOnce = false;
    if (!controlsOnce) {
        controlsOnce = true;
        engine::Engine::AddInitializer([](engine::Engine&) { InstallInSceneControls(); });
    }
}

} // namespace vellmark
