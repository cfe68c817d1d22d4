#include "engine/core/Reflection.h"
#include "ui/CoroutineManager.h"
#include "ui/EventTrigger.h"
#include "ui/GameBase.h"

namespace vellmark {

// The interactive-object base, the delayed-call manager and the callback record, one line each.
void RegisterUiBaseTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<GameBase>("GameBase");
    r.Add<CoroutineManager>("CoroutineManager");
    r.Add<EventTrigger>("EventTrigger");
}

} // namespace vellmark
