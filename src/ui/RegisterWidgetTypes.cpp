#include "engine/core/Reflection.h"
#include "ui/Blink.h"
#include "ui/ColliderAuto.h"
#include "ui/ColorButton.h"
#include "ui/ComponentCursorMove.h"
#include "ui/DebugGetBagItem.h"
#include "ui/DrawLineUseImage.h"
#include "ui/IrregularButton.h"
#include "ui/MaterialEffects.h"
#include "ui/MoveAuto.h"
#include "ui/ProgressBar.h"
#include "ui/RepeatButton.h"
#include "ui/RotateAuto.h"
#include "ui/ScaleButton.h"

namespace vellmark {

// The animation components and the small widgets scene data places on UI objects, one line each.
void RegisterWidgetTypes() {
    engine::EnumNames<CursorDirection>::Set({{"Down", CursorDirection::Down},
                                             {"Up", CursorDirection::Up},
                                             {"Left", CursorDirection::Left},
                                             {"Right", CursorDirection::Right},
                                             {"LeftDown", CursorDirection::LeftDown},
                                             {"RightDown", CursorDirection::RightDown},
                                             {"None", CursorDirection::None}});

    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // Motion and effects.
    r.Add<MoveInfo>("MoveInfo");
    r.Add<MoveAuto>("MoveAuto");
    r.Add<RotateAuto>("RotateAuto");
    r.Add<Rotate>("Rotate");
    r.Add<ComponentCursorMove>("ComponentCursorMove");
    r.Add<ImageBlink>("ImageBlink");
    r.Add<CanvasGroupBlink>("CanvasGroupBlink");
    r.Add<Blink>("Blink");
    r.Add<HotAir>("HotAir");
    r.Add<HotAirSlow>("HotAirSlow");
    r.Add<SnowScreen>("SnowScreen");
    r.Add<ParticleMask>("ParticleMask");
    // Buttons and layout.
    r.Add<ColorButton>("ColorButton");
    r.Add<ScaleButton>("ScaleButton");
    r.Add<RepeatButton>("RepeatButton");
    r.Add<IrregularButton>("IrregularButton");
    r.Add<ProgressBar>("ProgressBar");
    r.Add<DrawLineUseImage>("DrawLineUseImage");
    r.Add<ColliderAuto>("ColliderAuto");
    r.Add<DebugGetBagItem>("DebugGetBagItem");
}

} // namespace vellmark
