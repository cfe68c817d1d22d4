/*
 * Fills the engine's tables that tie text names to panel and pop-up classes and to two of their
 * enums, and hooks the managers' reset into engine start. The type and enum tables are set on
 * every call, the start hook only on the first.
 */
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "ui/MPanelBase.h"
#include "ui/MSlidePanelBase.h"
#include "ui/MissionSceneBase.h"
#include "ui/PanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopBase.h"
#include "ui/PopMgr.h"

namespace vellmark {

// Every panel and pop-up type that data can name, one line each.
void RegisterPanelTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<PanelBase>("PanelBase");
    r.Add<MPanelBase>("MPanelBase");
    r.Add<MSlidePanelBase>("MSlidePanelBase");
    r.Add<CorridorScrollView>("CorridorScrollView");
    r.Add<MissionSceneBase>("MissionSceneBase");
    r.Add<UISceneBase>("UISceneBase");
    r.Add<PopBase>("PopBase");
    r.Add<BagPopBase>("BagPopBase");
    r.Add<ShowTextPop>("ShowTextPop");
    r.Add<PopComponent>("PopComponent");
    // The text is the spelling data has to use, so renaming an enumerator in code must leave its
    // string alone.
    engine::EnumNames<MPanelBase::EnterSoundName>::Set(
        {{"EnterSoundNone", MPanelBase::EnterSoundName::EnterSoundNone},
         {"EnterSoundIndoor", MPanelBase::EnterSoundName::EnterSoundIndoor},
         {"EnterSoundOutdoor", MPanelBase::EnterSoundName::EnterSoundOutdoor},
         {"EnterSoundSnowfield", MPanelBase::EnterSoundName::EnterSoundSnowfield},
         {"EnterSoundStairs", MPanelBase::EnterSoundName::EnterSoundStairs}});
    engine::EnumNames<PopBase::OpenType>::Set({{"OpenTypeNone", PopBase::OpenType::OpenTypeNone},
                                               {"OpenTypeErected", PopBase::OpenType::OpenTypeErected},
                                               {"OpenTypeHandstand", PopBase::OpenType::OpenTypeHandstand}});

    // The managers hold handles into one run's scene: each engine start begins with empty stacks.
    static bool once = false;
    // The flag outlives the call, so calling this function again adds no second initializer and
    // each start disposes each manager once.
    if (!once) {
        once = true;
        // Captures nothing and asks for both instances when it runs, so no manager pointer is kept
        // between starts.
        engine::Engine::AddInitializer([](engine::Engine&) {
            PanelMgr::Instance()->Dispose();
            PopMgr::Instance()->Dispose();
        });
    }
}

} // namespace vellmark
