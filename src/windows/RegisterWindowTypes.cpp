#include "engine/core/Reflection.h"
#include "windows/Window_Calendar.h"
#include "windows/Window_Schedule.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_Schedule>("Window_Schedule");
    r.Add<Window_Calendar>("Window_Calendar");
    r.Add<Window_CalendarAnim>("Window_CalendarAnim");
}

} // namespace vellmark
