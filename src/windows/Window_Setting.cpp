/*
 * Runs the settings window: language stepping, three on/off switches, outside links, the store and
 * the way back to the start. Init builds one paused knob tween per switch, and the switch buttons
 * go through Press, which flips the setting and plays that tween forwards or backwards. A language
 * change rewrites the labels here and then passes the refresh on to other views that exist.
 * InstallSettingsPort lets other code open the window through GameServices.
 */
#include "windows/Window_Setting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

namespace {

// Knob x when a switch is off. The on position is wherever the knob stands when Init builds its
// tween.
constexpr float kKnobOffX = 34.f;
constexpr float kKnobTime = 0.25f;

void Label(engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) {
        t->SetText(value);
    }
}

void Click() { SoundManager::Effect("TouchButton"); }

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

} // namespace

// One of the three switches: its image, knob tween, label and setting.
struct Window_Setting::Switch {
    // These point into the window's own members, so a Switch is meant to live just for one Press
    // call.
    engine::Ref<engine::Image>* trigger;
    engine::Tween* tween;
    engine::Ref<engine::Text>* label;
    // Plain function pointers, so the lambdas passed for turn cannot capture anything.
    bool (*isOn)();
    void (*turn)(bool on);
};

void Window_Setting::Reflect(engine::TypeBuilder<Window_Setting>& t) {
    t.Base<WindowBase>();
    t.Field("m_SoundTrigger", &Window_Setting::m_SoundTrigger);
    t.Field("m_TitleText", &Window_Setting::m_TitleText);
    t.Field("m_LanguageTitleText", &Window_Setting::m_LanguageTitleText);
    t.Field("m_LanguageText", &Window_Setting::m_LanguageText);
    t.Field("m_SoundTitleText", &Window_Setting::m_SoundTitleText);
    t.Field("m_SoundText", &Window_Setting::m_SoundText);
    t.Field("m_MaskTrans", &Window_Setting::m_MaskTrans);
    t.Field("m_SoundBtnTrans", &Window_Setting::m_SoundBtnTrans);
    t.Field("m_HomeGo", &Window_Setting::m_HomeGo);
    t.Field("m_SoundMusicText", &Window_Setting::m_SoundMusicText);
    t.Field("m_SoundBgTrigger", &Window_Setting::m_SoundBgTrigger);
    t.Field("m_SoundBgTitleText", &Window_Setting::m_SoundBgTitleText);
    t.Field("m_SoundBgText", &Window_Setting::m_SoundBgText);
    t.Field("m_SoundBgBtnTrans", &Window_Setting::m_SoundBgBtnTrans);
    t.Field("m_ShakeTrigger", &Window_Setting::m_ShakeTrigger);
    t.Field("m_ShakeText", &Window_Setting::m_ShakeText);
    t.Field("m_ShakeBgBtnTrans", &Window_Setting::m_ShakeBgBtnTrans);
    t.Field("m_BackText", &Window_Setting::m_BackText);
    t.Field("m_MoreGameText", &Window_Setting::m_MoreGameText);
    t.Field("m_LikeText", &Window_Setting::m_LikeText);
    t.Field("m_ShakeText2", &Window_Setting::m_ShakeText2);
    t.Method("Btn_LanguageClick", &Window_Setting::Btn_LanguageClick);
    t.Method("Btn_LanguageReduct", &Window_Setting::Btn_LanguageReduct);
    t.Method("Btn_SoundClick", &Window_Setting::Btn_SoundClick);
    t.Method("Btn_SoundBgClick", &Window_Setting::Btn_SoundBgClick);
    t.Method("Btn_ShakeClick", &Window_Setting::Btn_ShakeClick);
    t.Method("Btn_Like", &Window_Setting::Btn_Like);
    t.Method("Btn_MoreGame", &Window_Setting::Btn_MoreGame);
    t.Method("Btn_Store", &Window_Setting::Btn_Store);
    t.Method("Btn_Home", &Window_Setting::Btn_Home);
}

// Opens the window and then shows or hides its home button. Returns nullptr when there is no
// manager or the window does not open.
Window_Setting* Window_Setting::OpenWithHome(bool showHome) {
    WindowManager* wm = WindowManager::Instance();
    auto* setting = wm ? wm->OpenWindow<Window_Setting>(WindowName::Window_Setting) : nullptr;
    if (setting) {
        if (auto* home = setting->m_HomeGo.Get()) {
            home->SetActive(showHome);
        }
    }
    return setting;
}

void Window_Setting::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (auto* mask = m_MaskTrans.Get(); mask && UIRoot::Instance) {
        mask->SetSizeDelta(UIRoot::Instance->m_FullScreenSize);
    }
    // Builds a switch's tween from on (start) to off (end), so playing forwards turns the knob off
    // and backwards turns it on. Without a knob the label is still set and the tween stays empty.
    auto makeKnob = [](engine::Ref<engine::RectTransform>& knob, engine::Ref<engine::Image>& trigger,
                       engine::Tween& tween, engine::Ref<engine::Text>& label, bool on) {
        auto* rt = knob.Get();
        if (rt) {
            tween = engine::MoveAnchoredX(*rt, kKnobOffX, kKnobTime);
            // The tween must survive its own end, since later taps replay the same one in both
            // directions.
            tween.SetAutoKill(false).SetTarget(rt);
            // The switch takes taps again once its knob has arrived, either way.
            auto release = [ref = trigger] {
                if (auto* image = ref.Get()) {
                    image->SetRaycastTarget(true);
                }
            };
            // A forward run ends in OnComplete and a backward run in OnRewind; with one of them
            // missing, the switch would stay locked after half of its taps.
            tween.OnComplete(release).OnRewind(release);
            tween.Pause();
        }
        Label(label, OnOff(on));
        // A setting stored as off puts the knob at its end position at once, without the slide.
        if (!on && rt) {
            tween.Complete();
        }
    };
    makeKnob(m_SoundBtnTrans, m_SoundTrigger, m_SoundTweener, m_SoundText, GameDataManager::IsOpenSound());
    makeKnob(m_SoundBgBtnTrans, m_SoundBgTrigger, m_SoundBgTweener, m_SoundBgText,
             GameDataManager::IsOpenBgSound());
    makeKnob(m_ShakeBgBtnTrans, m_ShakeTrigger, m_ShakeTweener, m_ShakeText, GameDataManager::IsOpenShake());
}

// Labels are brought up to date before the window is shown; the call returns early if the language
// has not changed.
void Window_Setting::Open() {
    RefreshLanguage();
    WindowBase::Open();
}

void Window_Setting::AfterLanguageChange() {
    RefreshLanguage();
    if (auto* ui = UIRoot::Instance.Get()) {
        ui->RefreshLanguage();
    }
}

void Window_Setting::Btn_LanguageClick() {
    Click();
    // Steps through 1 to 4 and wraps: 1 gives 2, and 4 gives 4 % 4 + 1 = 1.
    GameDataManager::SetLanguage(GameDataManager::Language() % 4 + 1);
    AfterLanguageChange();
}

void Window_Setting::Btn_LanguageReduct() {
    Click();
    const int language = GameDataManager::Language();
    // The same circle backwards: 3 gives 2, and 1 gives 4.
    GameDataManager::SetLanguage(language < 2 ? 4 : language - 1);
    AfterLanguageChange();
}

// Rewrites the labels when the language differs from the one last applied, then updates the
// clinic, the controls and the bag. m_NowLanguage is the guard, so a label added here follows the
// language without further calls.
void Window_Setting::RefreshLanguage() {
    const int language = GameDataManager::Language();
    if (m_NowLanguage == language) {
        return;
    }
    Label(m_TitleText, LanguageManager::GetText("101"));
    Label(m_LanguageTitleText, LanguageManager::GetText("119"));
    Label(m_LanguageText, LanguageManager::GetText("100"));
    Label(m_SoundTitleText, LanguageManager::GetText("121"));
    Label(m_SoundMusicText, LanguageManager::GetText("120"));
    Label(m_SoundBgTitleText, LanguageManager::GetText("121"));
    Label(m_BackText, LanguageManager::GetText("602"));
    Label(m_MoreGameText, LanguageManager::GetText("122"));
    Label(m_LikeText, LanguageManager::GetText("123"));
    Label(m_ShakeText2, LanguageManager::GetText("136"));
    m_NowLanguage = language;
    GameServices& services = GameServices::Get();
    WindowManager* wm = WindowManager::Instance();
    // Each view is tested for existence first, as the settings can be open without it.
    if (wm && wm->HasWindow(WindowName::Window_Clinic)) {
        services.clinic->RefreshLanguage();
    }
    if (services.controls->Exists()) {
        services.controls->RefreshLanguageText();
    }
    if (services.bag->Exists()) {
        services.bag->RestLanguage();
    }
}

// Flips one switch. The image's raycast flag doubles as the lock: it is cleared here and set again
// by the tween's callbacks when the knob arrives.
void Window_Setting::Press(Switch s) {
    auto* image = s.trigger->Get();
    if (image && !image->RaycastTarget()) {
        return; // the knob is still moving
    }
    if (image) {
        image->SetRaycastTarget(false);
    }
    // The new state is worked out before turn runs, since isOn would answer differently
    // afterwards.
    const bool turnOn = !s.isOn();
    s.turn(turnOn);
    // Init creates no tween for a missing knob, so there may be nothing to play.
    if (s.tween->Core()) {
        // The tween starts at the on position, so turning on means running it back.
        if (turnOn) {
            s.tween->PlayBackwards();
        } else {
            s.tween->PlayForward();
        }
    } else if (image) {
        image->SetRaycastTarget(true); // no knob to wait for
    }
    Label(*s.label, OnOff(turnOn));
    Click(); // after the switch, so turning effects off is silent and turning them on clicks
}

void Window_Setting::Btn_SoundClick() {
    Press({&m_SoundTrigger, &m_SoundTweener, &m_SoundText, &GameDataManager::IsOpenSound, [](bool on) {
               // With a SoundManager the change goes through it; without one the setting is
               // written directly.
               if (SoundManager* sound = SoundManager::Instance()) {
                   sound->SetEffectsOn(on);
               } else {
                   GameDataManager::SetIsOpenSound(on);
               }
           }});
}

void Window_Setting::Btn_SoundBgClick() {
    Press({&m_SoundBgTrigger, &m_SoundBgTweener, &m_SoundBgText, &GameDataManager::IsOpenBgSound, [](bool on) {
               if (SoundManager* sound = SoundManager::Instance()) {
                   sound->SetMusicOn(on);
               } else {
                   GameDataManager::SetIsOpenBgSound(on);
               }
           }});
}

void Window_Setting::Btn_ShakeClick() {
    Press({&m_ShakeTrigger, &m_ShakeTweener, &m_ShakeText, &GameDataManager::IsOpenShake, [](bool on) {
               GameDataManager::SetIsOpenShake(on);
               // Turning shake on gives one vibration as a sample; turning it off gives none.
               if (on) {
                   engine::Application::Vibrate();
               }
           }});
}

void Window_Setting::Btn_Like() {
    Click();
    AppConst::Open(AppConst::LikeUrl());
}

void Window_Setting::Btn_MoreGame() {
    Click();
    AppConst::Open(AppConst::MoreGameUrl());
}

void Window_Setting::Btn_Store() {
    Click();
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->OpenWindowBase(WindowName::Window_Store);
    }
}

// Returns to the start screen behind a black fade. Without a UIRoot there is no fade and the same
// steps run at once.
void Window_Setting::Btn_Home() {
    Click();
    UIRoot* ui = UIRoot::Instance.Get();
    // Runs once the screen is black: go back, close this window, then lift the black. It captures
    // ui and not this, so nothing in it touches the window after it has been closed.
    auto leave = [ui] {
        if (GameManager* game = GameManager::Instance.Get()) {
            game->BackToStart();
        } else {
            // Even without a game manager the window closes and the black is lifted, so the player
            // is not left on a dark screen.
            engine::Log::Warning("no game manager: the chapter stays open");
        }
        if (WindowManager* wm = WindowManager::Instance()) {
            wm->CloseWindow(WindowName::Window_Setting);
        }
        if (ui) {
            ui->HideBlack(1.f, nullptr);
        }
    };
    if (ui) {
        ui->ShowBlack(1.f, leave);
    } else {
        leave();
    }
}

namespace {

// The settings window as the in-scene controls and the bag reach it.
class SettingsPort final : public ISettingsWindow {
public:
    // The returned window is dropped on purpose; callers of the port just need it opened.
    void OpenWindow(bool showHome) override { (void)Window_Setting::OpenWithHome(showHome); }
};

} // namespace

// Must run before anything uses GameServices' settings entry. GameServices owns the port, and a
// second call replaces the first one.
void InstallSettingsPort() {
    GameServices::Get().settings = std::make_unique<SettingsPort>();
}
