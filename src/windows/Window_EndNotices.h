#pragma once
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

namespace engine {
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The end of the playable content: its own music, links to rate the game and follow the maker, and the
// way back to the office.
class Window_Advance : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Advance>& t);

    void Open() override;
    void Close() override;
    void Btn_Like();
    void OnClickSina();
    void OnClickTapTap();
    void OnClickGameOver();
    void Btn_MoveRecommend() {}

    engine::Ref<engine::Image> m_recommendButton;
};

// A prompt whose closing, by any button, also ends the dialogue and returns to the office.
class Window_Aprise : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Aprise>& t);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Close() override;
    void Btn_Aprise() { Close(); }

    engine::Ref<engine::Text> m_ContentText;
    engine::Ref<engine::Text> m_ApriseText;
    engine::Ref<engine::Text> m_CancelText;
    engine::Ref<engine::RectTransform> m_MaskTrans;
};

// The follow prompt; closes like the rating prompt.
class Window_Collect : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Collect>& t);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Close() override;
    static Window_Collect* OpenWindow();
    static Window_Collect* GetWindow();
    // Leaves an open prompt open: only its own buttons close it.
    static void CloseWindow() {}

    engine::Ref<engine::RectTransform> m_MaskTrans;
};
