#include "engine/core/Reflection.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_Clinic>("Window_Clinic");
    r.Add<Window_Dossier>("Window_Dossier");
}

} // namespace vellmark
