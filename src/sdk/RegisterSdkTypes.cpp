#include "engine/core/Reflection.h"
#include "sdk/DelayCallAction.h"
#include "sdk/Log.h"
#include "sdk/Loom.h"
#include "sdk/Platform.h"
#include "sdk/TimeManager.h"

namespace vellmark {

// Every SDK component type that data can name, one line each.
void RegisterSdkTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<DelayCallAction>("DelayCallAction");
    r.Add<Z_SDK::DelayCallAction>("Z_SDK::DelayCallAction");
    r.Add<Z_SDK::Loom>("Z_SDK::Loom");
    r.Add<Z_SDK::TimeManager>("Z_SDK::TimeManager");

    // Development messages of the SDK log follow the platform's debug flag.
    Log::SetDebugFlag(&Platform::IsDebug);
}

} // namespace vellmark
