#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The settings: the display language, the switches for sound effects, music and vibration, the rating
// and other-games links, the store, and (opened from a chapter) the way back to the office.
class Window_Setting : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Setting>& t);

    // Opens the settings with the leave-chapter button shown (from a chapter) or hidden; null when the
    // window could not be made.
    static Window_Setting* OpenWithHome(bool showHome);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;

    void Btn_LanguageClick();
    void Btn_LanguageReduct();
    void Btn_SoundClick();
    void Btn_SoundBgClick();
    void Btn_ShakeClick();
    void Btn_Like();
    void Btn_MoreGame();
    void Btn_Store();
    void Btn_Home();

    // Relabels this window when the language changed since the last time, then the office, the in-scene
    // controls and the bag.
    void RefreshLanguage();

    engine::Ref<engine::Image> m_SoundTrigger;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_LanguageTitleText;
    engine::Ref<engine::Text> m_LanguageText;
    engine::Ref<engine::Text> m_SoundTitleText;
    engine::Ref<engine::Text> m_SoundText;
    engine::Ref<engine::RectTransform> m_MaskTrans;
    engine::Ref<engine::RectTransform> m_SoundBtnTrans;
    engine::Ref<engine::GameObject> m_HomeGo;
    int m_NowLanguage = 0;
    engine::Ref<engine::Text> m_SoundMusicText;
    engine::Ref<engine::Image> m_SoundBgTrigger;
    engine::Ref<engine::Text> m_SoundBgTitleText;
    engine::Ref<engine::Text> m_SoundBgText;
    engine::Ref<engine::RectTransform> m_SoundBgBtnTrans;
    engine::Ref<engine::Image> m_ShakeTrigger;
    engine::Ref<engine::Text> m_ShakeText;
    engine::Ref<engine::RectTransform> m_ShakeBgBtnTrans;
    engine::Ref<engine::Text> m_BackText;
    engine::Ref<engine::Text> m_MoreGameText;
    engine::Ref<engine::Text> m_LikeText;
    engine::Ref<engine::Text> m_ShakeText2;

    engine::Tween m_SoundTweener;
    engine::Tween m_SoundBgTweener;
    engine::Tween m_ShakeTweener;

private:
    struct Switch;
    void Press(Switch s);
    void AfterLanguageChange();
};

// Fills the settings port of the game services (at every engine start).
void InstallSettingsPort();
