#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "puzzles/ToggleLightLockBase.h"

namespace vellmark {

// Every puzzle type that data can name, one line each.
void RegisterPuzzleTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<LockBase>("LockBase");
    r.Add<ToggleLightLockBase>("ToggleLightLockBase");
}

} // namespace vellmark
