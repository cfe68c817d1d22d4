#include "engine/core/Reflection.h"
#include "windows/Window_CW.h"
#include "windows/Window_Lucky.h"
#include "windows/Window_Store.h"

namespace vellmark {

void ConnectGoldWindows();

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_CW>("Window_CW");
    r.Add<Window_Lucky>("Window_Lucky");
    r.Add<Window_Store>("Window_Store");
    ConnectGoldWindows();
}

} // namespace vellmark
