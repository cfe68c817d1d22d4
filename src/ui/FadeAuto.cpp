/*
 * Runs a looping alpha tween on one image, bound to the component's enabled time: OnEnable may
 * start it, OnDisable kills it. Play and Hide look the image up on demand, and Stop works on
 * whatever is set.
 */
#include "ui/FadeAuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "ui/Extension.h"

void FadeAuto::Reflect(engine::TypeBuilder<FadeAuto>& t) {
    t.Field("m_Image", &FadeAuto::m_Image);
    t.Field("m_times", &FadeAuto::m_times);
    t.Field("ease", &FadeAuto::ease);
    t.Field("m_LoopType", &FadeAuto::m_LoopType);
    t.Field("m_PlayOnEnable", &FadeAuto::m_PlayOnEnable);
    t.Method("Play", &FadeAuto::Play);
    t.Method("Stop", &FadeAuto::Stop);
    t.Method("Hide", &FadeAuto::Hide);
}

bool FadeAuto::FindImage() {
    if (!m_Image) {
        m_Image.Reset(GetComponent<engine::Image>());
    }
    if (!m_Image) {
        engine::Log::Warning("FadeAuto on " + gameObject().Path() + " has no image; nothing pulses");
    }
    return static_cast<bool>(m_Image);
}

void FadeAuto::OnEnable() {
    if (m_PlayOnEnable) {
        Play();
    }
}

void FadeAuto::OnDisable() {
    Stop();
}

void FadeAuto::Play() {
    if (!FindImage()) {
        return;
    }
    // From alpha 0.2 with m_times 2, the image climbs to 1 in two seconds; Restart then sets it
    // back to 0.2 and repeats.
    engine::Fade(*m_Image, 1, m_times).SetEase(ease).SetLoops(-1, m_LoopType);
}

void FadeAuto::Stop() {
    if (m_Image) {
        engine::KillTweens(m_Image.Get());
    }
}

void FadeAuto::Hide() {
    if (!FindImage()) {
        return;
    }
    // Killed first, the endless tween is gone before InVisiable writes the alpha and cannot raise
    // it again.
    Stop();
    Extension::InVisiable(m_Image.Get());
}
