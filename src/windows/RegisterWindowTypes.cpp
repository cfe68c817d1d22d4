#include "engine/core/Reflection.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
}

} // namespace vellmark
