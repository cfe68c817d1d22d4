/*
 * Ties text names to the widget and animation classes and to the enums they use. The four enum
 * tables are set first, then the component types go into the one shared type registry, grouped by
 * purpose. Nothing is created here; the function only fills tables, and a new widget needs its own
 * line and its header among the includes.
 */
#include "engine/core/Reflection.h"
#include "ui/AnimBase.h"
#include "ui/AnimClipComponent.h"
#include "ui/AnimationComponent.h"
#include "ui/Blink.h"
#include "ui/ColliderAuto.h"
#include "ui/ColorButton.h"
#include "ui/ComponentCursorMove.h"
#include "ui/ComponentFloatingText.h"
#include "ui/DebugGetBagItem.h"
#include "ui/DrawLineUseImage.h"
#include "ui/FadeAuto.h"
#include "ui/IrregularButton.h"
#include "ui/MaterialEffects.h"
#include "ui/MoveAuto.h"
#include "ui/PlayFrameBySprites.h"
#include "ui/ProgressBar.h"
#include "ui/RepeatButton.h"
#include "ui/RotateAuto.h"
#include "ui/ScaleButton.h"
#include "ui/VKMFloatMove.h"

namespace vellmark {

// The animation components and the small widgets scene data places on UI objects, one line each.
void RegisterWidgetTypes() {
    // Each string pairs with one enumerator by name, so the order of the rows does not affect
    // which value a name gives.
    engine::EnumNames<AnimType>::Set({{"Move", AnimType::Move},
                                      {"Rotate", AnimType::Rotate},
                                      {"Jump", AnimType::Jump},
                                      {"Fade", AnimType::Fade},
                                      {"FadeCanvasGroup", AnimType::FadeCanvasGroup},
                                      {"Scale", AnimType::Scale},
                                      {"RotateFast", AnimType::RotateFast},
                                      {"Size", AnimType::Size},
                                      {"Color", AnimType::Color},
                                      {"FillAmount", AnimType::FillAmount},
                                      {"Interval", AnimType::Interval},
                                      {"TextFade", AnimType::TextFade}});
    engine::EnumNames<PlayFrameType>::Set(
        {{"Forward", PlayFrameType::Forward}, {"PingPong", PlayFrameType::PingPong}});
    // "None" also appears in the CursorDirection table; the two do not clash because EnumNames is
    // a separate template instance for each enum.
    engine::EnumNames<PlayFrameEndType>::Set({{"None", PlayFrameEndType::None},
                                              {"Disable", PlayFrameEndType::Disable},
                                              {"Destroy", PlayFrameEndType::Destroy},
                                              {"Hide", PlayFrameEndType::Hide},
                                              {"ShowLast", PlayFrameEndType::ShowLast}});
    engine::EnumNames<CursorDirection>::Set({{"Down", CursorDirection::Down},
                                             {"Up", CursorDirection::Up},
                                             {"Left", CursorDirection::Left},
                                             {"Right", CursorDirection::Right},
                                             {"LeftDown", CursorDirection::LeftDown},
                                             {"RightDown", CursorDirection::RightDown},
                                             {"None", CursorDirection::None}});

    // Held by reference, so every Add below goes into the shared registry and not into a copy.
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // Tween, clip and frame animation.
    r.Add<AnimComInfo>("AnimComInfo");
    r.Add<AnimationComponent>("AnimationComponent");
    r.Add<PlayFrameBySprites>("PlayFrameBySprites");
    r.Add<AnimBase>("AnimBase");
    r.Add<AnimatorBase>("AnimatorBase");
    r.Add<AnimClipComponent>("AnimClipComponent");
    // Motion and effects.
    r.Add<MoveInfo>("MoveInfo");
    r.Add<MoveAuto>("MoveAuto");
    r.Add<FadeAuto>("FadeAuto");
    // Its m_RotateMode and m_LoopType fields use engine enums, whose names are not set in this
    // function.
    r.Add<RotateAuto>("RotateAuto");
    // Declared in RotateAuto.h beside RotateAuto, so it has no include of its own. The "Rotate" in
    // the AnimType table is an enumerator and has nothing to do with this component.
    r.Add<Rotate>("Rotate");
    r.Add<VKMFloatMove>("VKMFloatMove");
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
    // Its Reflect names engine::Button as the base; ScaleButton itself adds only m_Trans,
    // m_ScaleVec and times.
    r.Add<ScaleButton>("ScaleButton");
    r.Add<RepeatButton>("RepeatButton");
    r.Add<IrregularButton>("IrregularButton");
    r.Add<ProgressBar>("ProgressBar");
    r.Add<DrawLineUseImage>("DrawLineUseImage");
    r.Add<ColliderAuto>("ColliderAuto");
    r.Add<ComponentFloatingText>("ComponentFloatingText");
    r.Add<DebugGetBagItem>("DebugGetBagItem");

}

} // namespace vellmark
