#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "sdk/DelayCallAction.h"
#include "sdk/Loom.h"
#include "sdk/TimeManager.h"

namespace vellmark {

// Every SDK component type that data can name, one line each.
void RegisterSdkTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<DelayCallAction>("DelayCallAction");
    r.Add<Z_SDK::DelayCallAction>("Z_SDK::DelayCallAction");
    r.Add<Z_SDK::Loom>("Z_SDK::Loom");
    r.Add<Z_SDK::TimeManager>("Z_SDK::TimeManager");

    // The thread that makes an engine is its main thread; Loom uses it to tell workers apart.
    engine::Engine::AddInitializer([](engine::Engine&) { Z_SDK::Loom::NoteMainThread(); });
}

} // namespace vellmark
