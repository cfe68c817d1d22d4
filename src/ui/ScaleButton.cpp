/*
 * Adds a scale tween to the ordinary button press. Both pointer handlers start the tween through
 * ScaleTo and then pass the event on to engine::Button.
 */
#include "ui/ScaleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void ScaleButton::Reflect(engine::TypeBuilder<ScaleButton>& t) {
    t.Base<engine::Button>();
    t.Field("m_Trans", &ScaleButton::m_Trans);
    t.Field("m_ScaleVec", &ScaleButton::m_ScaleVec);
    t.Field("times", &ScaleButton::times);
}

void ScaleButton::Awake() {
    // Only a warning: the button still handles presses, since ScaleTo returns early without a
    // rectangle.
    if (!m_Trans) {
        engine::Log::Warning("ScaleButton on " + gameObject().Path() +
                             " has no m_Trans; presses scale nothing");
    }
}

void ScaleButton::ScaleTo(engine::Vec3 scale) {
    engine::RectTransform* rect = m_Trans.Get();
    if (!rect) {
        return;
    }
    // A press in the middle of the release (or the other way round) starts from the end of the last one.
    engine::CompleteTweens(rect);
    // With the default fields a press goes from 1 to 0.85 in 0.1 seconds, and the release takes as
    // long.
    engine::ScaleTo(*rect, scale, times);
}

void ScaleButton::OnPointerDown(engine::PointerEventData& e) {
    ScaleTo(m_ScaleVec);
    engine::Button::OnPointerDown(e);
}

void ScaleButton::OnPointerUp(engine::PointerEventData& e) {
    ScaleTo(engine::Vec3::One());
    engine::Button::OnPointerUp(e);
}
