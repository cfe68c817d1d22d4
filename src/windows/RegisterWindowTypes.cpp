#include "engine/core/Reflection.h"
#include "windows/Window_Bag.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_Bag>("Window_Bag");
}

} // namespace vellmark
