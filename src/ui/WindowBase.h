#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/GameBase.h"
#include "ui/WindowName.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// Base of every full-screen window: made once from its template, then only shown and hidden. An
// interactive object like the rest, with the touch gates and helpers of GameBase.
class WindowBase : public GameBase {
public:
    static void Reflect(engine::TypeBuilder<WindowBase>& t);

    // The object base's set-up, which windows inherit as it is.
    using GameBase::Init;

    // Once, right after the window is instantiated.
    virtual void Init(WindowName Name);
    // On every opening, also of an open window.
    virtual void Open();
    virtual void Close();
    void Btn_CloseWindow();

    [[nodiscard]] WindowName GetWindowName() const { return m_WindowName; }
    [[nodiscard]] Depth GetDepth() const { return m_Depth; }

    Depth m_Depth = Depth::Down;
    std::string OpenWindowSoundName = "TouchButton";
    std::string CloseWindowSoundName = "TouchButton";
    bool IsOpen = false;

protected:
    WindowName m_WindowName = WindowName::Window_Start;
    engine::Tween m_PopScaleTweener;
    engine::Ref<engine::RectTransform> m_PopScaleTrans;
    engine::Ref<engine::Image> m_MaskImage;
    engine::Tween m_MaskTweener;
};
