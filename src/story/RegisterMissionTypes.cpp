/*
 * Makes the chapter, record and operation types known to the type registry under fixed names, and
 * arranges for the mission ports to be installed. The registrations run on each call, while the
 * initializer is added only on the first.
 */
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "story/MissionBase.h"
#include "story/MissionManager.h"
#include "story/OperationBase.h"
#include "story/OperationDo.h"
#include "story/OperationItem.h"
#include "story/OperationMeltConditions.h"
#include "story/OperationMoreSame.h"
#include "story/OperationMoveItem.h"
#include "story/OperationRecords.h"
#include "story/OperationTransformation.h"

namespace vellmark {

// The chapters and their operations, one line per type data can name.
void RegisterMissionTypes() {
    // Each string is the name its type is registered under, so renaming a class in C++ does not
    // require changing the string, and changing the string breaks data that uses the old name.
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<MissionManager>("MissionManager");
    r.Add<MissionBase>("MissionBase");
    r.Add<Mission0>("Mission0");
    r.Add<Mission1>("Mission1");
    r.Add<Mission2>("Mission2");
    r.Add<Mission3>("Mission3");
    r.Add<Mission4>("Mission4");
    r.Add<Mission5>("Mission5");
    r.Add<Mission6>("Mission6");
    r.Add<Mission7>("Mission7");
    r.Add<OperSelectItem>("OperSelectItem");
    r.Add<LastCompleteItem>("LastCompleteItem");
    r.Add<SelectErrorTips>("SelectErrorTips");
    r.Add<DeleteItem>("DeleteItem");
    r.Add<CompleteConditionItem>("CompleteConditionItem");
    r.Add<ChapterOperationDatas>("ChapterOperationDatas");
    r.Add<OperationDoItem>("OperationDoItem");
    r.Add<OperationBase>("OperationBase");
    r.Add<OperationItem>("OperationItem");
    r.Add<OperationMoveItem>("OperationMoveItem");
    r.Add<OperationMoreSame>("OperationMoreSame");
    r.Add<OperationMeltConditions>("OperationMeltConditions");
    r.Add<OperationDo>("OperationDo");
    r.Add<OperationTransformation>("OperationTransformation");

    // Each engine run reaches this run's chapters through the game's ports.
    static bool once = false;
    // The static flag outlives the call, so calling this function again does not queue a second
    // installation of the ports.
    if (!once) {
        once = true;
        engine::Engine::AddInitializer([](engine::Engine&) { InstallMissionPorts(); });
    }
}

} // namespace vellmark
