#include "engine/core/Reflection.h"
#include "windows/DialoguePorts.h"
#include "windows/DialogueWindow.h"
#include "windows/NegotiateRowRelay.h"
#include "windows/Window_Chat.h"
#include "windows/Window_Consciousness.h"
#include "windows/Window_Negotiate.h"

namespace vellmark {

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<DialogueWindow>("DialogueWindow");
    r.Add<Window_Chat>("Window_Chat");
    r.Add<Window_Negotiate>("Window_Negotiate");
    r.Add<NegotiateRowRelay>("NegotiateRowRelay");
    r.Add<Window_Consciousness>("Window_Consciousness");
    ConnectDialoguePorts();
}

} // namespace vellmark
