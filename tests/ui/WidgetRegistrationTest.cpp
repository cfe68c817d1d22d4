// Scene data reaches the animation and widget components only through the registry: a field left out
// is silently dropped from every template, a method left out makes its bindings fail. Each row lists
// what scene data sets and calls by name.
#include "engine/core/Reflection.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one component type must offer by name. The strings have to match the registered spelling
// exactly, odd ones such as m_m_OperationName included. A type with both lists empty, like
// IrregularButton, is still checked for being registered at all.
struct Registered {
    const char* type;
    // Names only: neither the type of a field nor its default is compared, so a field registered
    // under the right name with another type still passes.
    std::vector<const char*> fields;
    std::vector<const char*> methods;
};

// The table is kept by hand and the check runs one way: a listed name that is not registered
// fails, but a registered name that is not listed goes unnoticed. A new field or method that scene
// data uses therefore needs an entry here to be covered.
const std::vector<Registered>& Rows() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<Registered> rows = {
        // Tween sequence.
        {"AnimComInfo",
         {"m_AnimType", "m_Image", "m_Value", "m_Delay", "m_Time", "m_jumpHeight", "m_Ease", "m_Text",
          "m_CallBack"},
         {}},
        {"AnimationComponent",
         {"m_SequenceType", "m_AnimInfos", "m_CompleteCall", "m_repetitionAnim", "m_m_OperationName"},
         {"Init", "InitSequence", "PlayTweener", "SetComplete", "CompleteTween"}},
        // Frame and clip animation.
        {"PlayFrameBySprites",
         {"m_MyImage", "m_SpriteList", "m_PlayType", "m_EndType", "m_PlaySpd", "m_PlayOnEnable", "m_Delay",
          "m_RepeatTime", "m_BeginCallEvent", "m_EndCallEvent", "m_IsRandomDelay"},
         {"Play", "Stop", "ShowLastImage", "SetEnabled", "Show", "Hide", "End"}},
        {"AnimBase",
         {"m_anim", "m_CompleteCall"},
         {"Play", "AnimEnd", "DoShake", "PlaySound", "PlayEffectNoSuccession"}},
        {"AnimatorBase",
         {"m_CompleteCall", "m_anim", "m_PlayCall"},
         {"AnimEnd", "DoShake", "PlaySound", "PlayEffectNoSuccession", "AnimatormPlayCallback"}},
        {"AnimClipComponent", {"m_Anim"}, {"Init"}},
        // Motion and effects.
        {"MoveInfo",
         {"m_Times", "m_MovePoint", "m_ScaleVect", "m_BeginCallEvent", "m_EndCallEvent", "m_WaiteTimes"},
         {}},
        {"MoveAuto", {"m_trans", "m_MoveInfo", "m_WaiteTimes", "m_BeginCallEvent", "m_EndCallEvent"}, {}},
        {"FadeAuto",
         {"m_Image", "m_times", "ease", "m_LoopType", "m_PlayOnEnable"},
         {"Play", "Stop", "Hide"}},
        {"RotateAuto", {"m_trans", "m_times", "angle", "m_RotateMode", "m_LoopType"}, {"Stop", "Player"}},
        {"Rotate", {"angle"}, {}},
        {"VKMFloatMove", {"m_tans", "m_Move", "m_MoveTimes", "m_InitPoint"}, {}},
        {"ComponentCursorMove", {"m_Direction", "m_Trans"}, {}},
        {"ImageBlink",
         {"duration", "blinks", "image", "slice", "start_a", "countTime", "m_EndCallEvent", "m_PlayOnEnable"},
         {"Play", "Stop"}},
        {"CanvasGroupBlink",
         {"duration", "blinks", "image", "slice", "start_a", "countTime", "m_EndCallEvent", "m_PlayOnEnable"},
         {"Play", "Stop"}},
        {"Blink", {"duration", "blinks", "image", "slice", "start_a", "countTime"}, {"Stop"}},
        {"HotAir", {"m_XOffset", "m_YOffset", "m_Time", "m_Power", "m_Material"}, {}},
        {"HotAirSlow", {"m_XOffset", "m_YOffset", "m_Time", "m_Power", "m_Material"}, {}},
        {"SnowScreen", {"m_Height", "m_Width", "Speed", "m_Material"}, {}},
        {"ParticleMask", {"m_Material"}, {"Init"}},
        // Buttons and layout.
        {"ColorButton", {"m_initColor", "onClick"}, {"Press"}},
        {"ScaleButton", {"m_Trans", "m_ScaleVec", "times", "onClick"}, {"Press"}},
        {"RepeatButton",
         {"position", "interactable", "invokeOnce", "hadInvoke", "interval", "isPointerDown", "recordTime",
          "onClickDown", "onPress", "onRelease", "isLoosen", "isTouchImage", "m_touchImage"},
         {"RemoveAddListener"}},
        {"IrregularButton", {}, {}},
        {"ProgressBar", {"m_BarImage", "m_Value"}, {"UpdateImageFill", "SetActive", "SetValue"}},
        {"DrawLineUseImage",
         {"lineWidth", "Point1", "Point2", "Line", "SetParent", "lineObjRT", "lineObjImg"},
         {}},
        {"ColliderAuto", {"m_Trans", "m_Box", "m_Excursion"}, {}},
        {"ComponentFloatingText", {"m_TextId"}, {}},
        {"DebugGetBagItem", {"m_ItemName"}, {"Btn_OnClick"}},
    };
    return rows;
}

TEST(WidgetRegistration, EveryTypeCarriesItsFieldsAndByNameMethods) {
    engine::testing::Harness h; // the engine's own types (the button base) register with the engine
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    for (const Registered& row : Rows()) {
        // Puts the type name into failure messages, since the field and method messages name only
        // the member.
        SCOPED_TRACE(row.type);
        const engine::TypeInfo* info = registry.Find(row.type);
        // The lookups below go through this pointer, so a null has to stop the test. The rows
        // after a missing type are then not checked, whereas a missing field or method lets the
        // loop go on and is reported with the others.
        ASSERT_NE(info, nullptr);
        for (const char* field : row.fields) {
            // The lookup returns a pair whose second part is null when the name is not found.
            EXPECT_NE(info->FindField(field).second, nullptr) << "field " << field;
        }
        for (const char* method : row.methods) {
            // Each method is asked for with ArgKind::None, and a row cannot name another kind, so
            // the listed methods must all resolve under that one.
            EXPECT_NE(info->FindMethod(method, engine::ArgKind::None).second, nullptr) << "method " << method;
        }
    }
}

} // namespace
