#include "engine/core/Reflection.h"
#include "windows/Window_GetBagItem.h"
#include "windows/Window_Map.h"
#include "windows/Window_MoreGame.h"
#include "windows/Window_MoreGameItem.h"
#include "windows/Window_Setting.h"
#include "windows/Window_Start.h"
#include "windows/Window_Test.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_GetBagItem>("Window_GetBagItem");
    r.Add<Window_Map>("Window_Map");
    r.Add<Window_MoreGame>("Window_MoreGame");
    r.Add<Window_MoreGameItem>("Window_MoreGameItem");
    r.Add<Window_Setting>("Window_Setting");
    r.Add<Window_Start>("Window_Start");
    r.Add<Window_Test>("Window_Test");
}

} // namespace vellmark
