/*
 * Connects the UI to the engine in two ways: it queues an initializer that adds the per-frame
 * hooks, and it fills the tables that tie text names to enum values and component types.
 * RegisterUiTypes is the entry point, and InstallUi runs later, when the engine calls it with
 * itself as the argument. The hooks then carry each frame through window events and event
 * processing in the Input phase, UI refresh in Layout and drawing in Render.
 */
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/input/EventSystem.h"
#include "engine/input/WindowInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The lambdas capture nothing and look their services up on each call, so no hook holds a pointer
// that could outlive its service. They also ignore the float they are passed.
void InstallUi(Engine& engine) {
    // Shares the Input phase with the EventSystem hook below; the -10 sets it apart from that
    // hook, which leaves the argument at its default.
    engine.AddHook(
        Engine::Phase::Input,
        [](float) {
            // The pointer is tested before HasWindow, so an engine with no renderer, or a renderer
            // with no window, skips the pump.
            if (Renderer* r = Engine::Current().FindService<Renderer>(); r && r->HasWindow()) {
                PumpWindowEvents();
            }
        },
        -10);
    engine.AddHook(Engine::Phase::Input, [](float) { EventSystem::Get().Process(); });
    engine.AddHook(Engine::Phase::Layout, [](float) { UiSystem::Get().Refresh(); });
    engine.AddHook(Engine::Phase::Render, [](float) { Renderer::Get().RenderPhase(); });
}

} // namespace

void RegisterUiTypes() {
    // A local static is initialised once, so calling RegisterUiTypes again does not queue
    // InstallUi twice and double the hooks. The name tables and type entries below are outside
    // this guard and run on every call.
    static const bool installed = [] {
        Engine::AddInitializer(InstallUi);
        return true;
    }();
    (void)installed;

    // Each name is paired with its enumerator explicitly, so reordering an enum does not disturb
    // its table, but a new enumerator needs a new row.
    EnumNames<ImageType>::Set({{"Simple", ImageType::Simple},
                               {"Sliced", ImageType::Sliced},
                               {"Tiled", ImageType::Tiled},
                               {"Filled", ImageType::Filled}});
    EnumNames<FillMethod>::Set({{"Horizontal", FillMethod::Horizontal},
                                {"Vertical", FillMethod::Vertical},
                                {"Radial90", FillMethod::Radial90},
                                {"Radial180", FillMethod::Radial180},
                                {"Radial360", FillMethod::Radial360}});
    EnumNames<TextAnchor>::Set({{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
    EnumNames<FontStyle>::Set({{"Normal", FontStyle::Normal},
                               {"Bold", FontStyle::Bold},
                               {"Italic", FontStyle::Italic},
                               {"BoldAndItalic", FontStyle::BoldAndItalic}});
    // "Overflow" appears in both wrap tables without a clash, because EnumNames is a separate
    // template instance for each enum type.
    EnumNames<HorizontalWrapMode>::Set(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    EnumNames<VerticalWrapMode>::Set(
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});

    EnumNames<GridCorner>::Set({{"UpperLeft", GridCorner::UpperLeft},
                                {"UpperRight", GridCorner::UpperRight},
                                {"LowerLeft", GridCorner::LowerLeft},
                                {"LowerRight", GridCorner::LowerRight}});
    EnumNames<GridAxis>::Set({{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    EnumNames<GridConstraint>::Set({{"Flexible", GridConstraint::Flexible},
                                    {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                    {"FixedRowCount", GridConstraint::FixedRowCount}});

    EnumNames<ScrollRect::MovementType>::Set({{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                              {"Elastic", ScrollRect::MovementType::Elastic},
                                              {"Clamped", ScrollRect::MovementType::Clamped}});
    EnumNames<InputField::ContentType>::Set({{"Standard", InputField::ContentType::Standard},
                                             {"IntegerNumber", InputField::ContentType::IntegerNumber},
                                             {"DecimalNumber", InputField::ContentType::DecimalNumber},
                                             {"Alphanumeric", InputField::ContentType::Alphanumeric}});

    // Types are entered under their bare class names, without the namespace. The string is
    // independent of the template argument, so renaming a class leaves its registered name alone
    // until the string is edited too.
    TypeRegistry& r = TypeRegistry::Instance();
    r.Add<Canvas>("Canvas");
    r.Add<CanvasScaler>("CanvasScaler");
    r.Add<CanvasGroup>("CanvasGroup");
    r.Add<Graphic>("Graphic");
    r.Add<Image>("Image");
    r.Add<RawImage>("RawImage");
    r.Add<Text>("Text");
    r.Add<Outline>("Outline");
    r.Add<GraphicRaycaster>("GraphicRaycaster");
    r.Add<Selectable>("Selectable");
    r.Add<Button>("Button");
    r.Add<Mask>("Mask");
    r.Add<RectMask2D>("RectMask2D");
    r.Add<LayoutElement>("LayoutElement");
    // A plain struct and not a component: it is the type of LayoutGroup's padding.
    r.Add<RectOffset>("RectOffset");
    r.Add<LayoutGroup>("LayoutGroup");
    // Its only ordinary constructor is protected and takes a bool, so this type cannot be
    // default-constructed from outside; the two final classes below supply the direction.
    r.Add<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.Add<GridLayoutGroup>("GridLayoutGroup");
    r.Add<UILineRenderer>("UILineRenderer");
    r.Add<Camera>("Camera");
    r.Add<ScrollRect>("ScrollRect");
    r.Add<InputField>("InputField");
    r.Add<DropdownOption>("DropdownOption");
    r.Add<Dropdown>("Dropdown");
}

} // namespace engine
