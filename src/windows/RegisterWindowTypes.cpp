#include "engine/core/Reflection.h"
#include "windows/Window_Calendar.h"
#include "windows/Window_EndNotices.h"
#include "windows/Window_Schedule.h"
#include "windows/Window_SideInfo.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_Schedule>("Window_Schedule");
    r.Add<Window_Calendar>("Window_Calendar");
    r.Add<Window_CalendarAnim>("Window_CalendarAnim");
    r.Add<Window_CharacterAttribute>("Window_CharacterAttribute");
    r.Add<Window_Achievement>("Window_Achievement");
    r.Add<Window_Mail>("Window_Mail");
    r.Add<Window_Advance>("Window_Advance");
    r.Add<Window_Aprise>("Window_Aprise");
    r.Add<Window_Collect>("Window_Collect");
}

} // namespace vellmark
