/*
 * Gives each window and row type the string name under which data can ask for it, and sets up the
 * ports and services these windows need. The types go into the one TypeRegistry as soon as
 * RegisterWindowTypes runs, while the ports are only queued as engine initializers and do their
 * work when an engine starts. ConnectGoldWindows and ConnectDialoguePorts are called in the middle
 * of the list, next to the windows they belong to.
 */
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "windows/Window_Bag.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_Common.h"
#include "windows/Window_GamesPlayed.h"
#include "windows/Window_CW.h"
#include "windows/Window_Lucky.h"
#include "windows/Window_Store.h"
#include "windows/DialoguePorts.h"
#include "windows/DialogueWindow.h"
#include "windows/NegotiateRowRelay.h"
#include "windows/Window_Chat.h"
#include "windows/Window_Consciousness.h"
#include "windows/Window_Negotiate.h"
#include "windows/Window_Calendar.h"
#include "windows/Window_EndNotices.h"
#include "windows/Window_Schedule.h"
#include "windows/Window_SideInfo.h"
#include "windows/Window_GetBagItem.h"
#include "windows/Window_Map.h"
#include "windows/Window_MoreGame.h"
#include "windows/Window_MoreGameItem.h"
#include "windows/Window_Setting.h"
#include "windows/Window_Start.h"
#include "windows/Window_Test.h"
#include "windows/LogViewer.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Dossier.h"
#include "windows/Window_Cue.h"
#include "windows/Window_CueTips.h"

namespace vellmark {

// Defined in GoldWindows.cpp and declared here by hand, so a change to its signature must be made
// in both places.
void ConnectGoldWindows();

// Every window type that data can name, one line each (keep the includes and lines one per window).
void RegisterWindowTypes() {
    [[maybe_unused]] engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<Window_Bag>("Window_Bag");
    r.Add<Window_Common>("Window_Common");
    r.Add<Window_GamesPlayed>("Window_GamesPlayed");
    r.Add<Window_AlreadyBuyTip>("Window_AlreadyBuyTip");
    r.Add<Window_CW>("Window_CW");
    r.Add<Window_Lucky>("Window_Lucky");
    r.Add<Window_Store>("Window_Store");
    // Keeps its own once flag, so it may stay outside the guard further down.
    ConnectGoldWindows();

    r.Add<DialogueWindow>("DialogueWindow");
    r.Add<Window_Chat>("Window_Chat");
    r.Add<Window_Negotiate>("Window_Negotiate");
    r.Add<NegotiateRowRelay>("NegotiateRowRelay");
    r.Add<Window_Consciousness>("Window_Consciousness");
    ConnectDialoguePorts();

    // The windows' ports, at every engine start (tests may put stand-ins over them afterwards).
    static bool once = false;
    // AddInitializer queues one more callback per call, so without this flag a second call of
    // RegisterWindowTypes would install every port twice at each start. The Add lines lie outside
    // the guard and run again on each call.
    if (!once) {
        once = true;
        engine::Engine::AddInitializer([](engine::Engine&) { InstallBagWindowPort(); });
        engine::Engine::AddInitializer([](engine::Engine&) { InstallInSceneControls(); });
        engine::Engine::AddInitializer([](engine::Engine&) { InstallSettingsPort(); });
        // Asking for the service is what creates the LogTail, and its constructor adds the log
        // sink. Without this line the tail would start listening only when a viewer first asked
        // for it, and earlier lines would be lost to the tester.
        engine::Engine::AddInitializer([](engine::Engine& e) { (void)e.Service<LogTail>(); });
    }
    r.Add<Window_Schedule>("Window_Schedule");
    r.Add<Window_Calendar>("Window_Calendar");
    r.Add<Window_CalendarAnim>("Window_CalendarAnim");
    r.Add<Window_CharacterAttribute>("Window_CharacterAttribute");
    r.Add<Window_Achievement>("Window_Achievement");
    r.Add<Window_Mail>("Window_Mail");
    r.Add<Window_Advance>("Window_Advance");
    r.Add<Window_Aprise>("Window_Aprise");
    r.Add<Window_Collect>("Window_Collect");
    r.Add<Window_GetBagItem>("Window_GetBagItem");
    r.Add<Window_Map>("Window_Map");
    r.Add<Window_MoreGame>("Window_MoreGame");
    r.Add<Window_MoreGameItem>("Window_MoreGameItem");
    r.Add<Window_Setting>("Window_Setting");
    r.Add<Window_Start>("Window_Start");
    r.Add<Window_Test>("Window_Test");
    r.Add<LogViewer>("LogViewer");
    r.Add<Window_Clinic>("Window_Clinic");
    r.Add<Window_Dossier>("Window_Dossier");
    r.Add<Window_Cue>("Window_Cue");
    r.Add<Window_CueTips>("Window_CueTips");
}

} // namespace vellmark
