/*
 * Plays a window's opening animation and sound and switches its object on and off. Init builds the
 * scale and mask tweens once and leaves them paused; Open restarts them and Close rewinds them, so
 * Init has to run before the first Open. A window lacking either part gets no tween for it.
 */
#include "ui/WindowBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "shell/SoundManager.h"

void WindowBase::Reflect(engine::TypeBuilder<WindowBase>& t) {
    t.Field("m_Depth", &WindowBase::m_Depth);
    t.Field("OpenWindowSoundName", &WindowBase::OpenWindowSoundName);
    t.Field("CloseWindowSoundName", &WindowBase::CloseWindowSoundName);
    t.Field("m_PopScaleTrans", &WindowBase::m_PopScaleTrans);
    t.Field("m_MaskImage", &WindowBase::m_MaskImage);
    // Open and Close are virtual, so a call through these pointers reaches a derived window's
    // override.
    t.Method("Open", &WindowBase::Open);
    t.Method("Close", &WindowBase::Close);
    t.Method("Btn_CloseWindow", &WindowBase::Btn_CloseWindow);
}

void WindowBase::Init(WindowName Name) {
    m_WindowName = Name;
    if (auto* trans = m_PopScaleTrans.Get()) {
        m_PopScaleTweener = engine::ScaleTo(*trans, engine::Vec3{1, 1, 1}, 0.5f);
        // Without SetAutoKill(false) the tween would be gone after its first run and later
        // openings could not restart it.
        m_PopScaleTweener.SetEase(engine::Ease::OutBack).SetAutoKill(false).SetTarget(trans);
        m_PopScaleTweener.Pause();
    }
    if (auto* mask = m_MaskImage.Get()) {
        // OutBack overshoots, so the mask's alpha passes 0.8 briefly before settling there.
        m_MaskTweener = engine::Fade(*mask, 0.8f, 0.5f);
        m_MaskTweener.SetEase(engine::Ease::OutBack).SetAutoKill(false).SetTarget(mask);
        m_MaskTweener.Pause();
    }
}

void WindowBase::Open() {
    SoundManager::Effect(OpenWindowSoundName);
    if (!gameObject().ActiveSelf()) {
        gameObject().SetActive(true);
    }
    // Moves the window behind no sibling: the last one is drawn on top. This also brings an
    // already open window forward.
    gameObject().SetAsLastSibling();
    IsOpen = true;
    m_PopScaleTweener.Restart();
    m_MaskTweener.Restart();
}

void WindowBase::Close() {
    SoundManager::Effect(CloseWindowSoundName);
    // Rewinding puts scale and alpha back to their start values before the object is hidden, so
    // the next opening does not begin from the finished look.
    m_PopScaleTweener.Rewind();
    m_MaskTweener.Rewind();
    if (gameObject().ActiveSelf()) {
        gameObject().SetActive(false);
    }
    IsOpen = false;
}

void WindowBase::Btn_CloseWindow() {
    Close();
}
