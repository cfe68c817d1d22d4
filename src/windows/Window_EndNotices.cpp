/*
 * Runs three closing windows: one swaps the background music and opens web links, and two prompts
 * send the player back to the start as they close. The prompts put that exit inside Close, so each
 * caller of Close gets it. Window_Advance leaves through OnClickGameOver instead, behind a black
 * screen, and its plain Close changes only the music.
 */
#include "windows/Window_EndNotices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <string>

namespace {

void PlayMusic(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBGM(name);
    }
}

// The prompts end the chapter for the office, whichever button closed them.
void LeaveToOffice() {
    // The dialogue window is closed before the return, and also when there is no GameManager to
    // return with.
    WindowManager::Instance()->CloseWindow(WindowName::Window_Chat);
    if (GameManager* game = GameManager::Instance.Get()) {
        game->BackToStart();
    }
}

// Without a UI root or an assigned mask the size stays as it was.
void FitMask(engine::RectTransform* mask) {
    if (UIRoot* root = UIRoot::Instance.Get(); root && mask) {
        mask->SetSizeDelta(root->m_FullScreenSize);
    }
}

} // namespace

void Window_Advance::Reflect(engine::TypeBuilder<Window_Advance>& t) {
    t.Base<WindowBase>();
    t.Field("m_recommendButton", &Window_Advance::m_recommendButton);
    t.Method("Btn_Like", &Window_Advance::Btn_Like);
    t.Method("OnClickSina", &Window_Advance::OnClickSina);
    t.Method("OnClickTapTap", &Window_Advance::OnClickTapTap);
    t.Method("OnClickGameOver", &Window_Advance::OnClickGameOver);
    t.Method("Btn_MoveRecommend", &Window_Advance::Btn_MoveRecommend);
}

void Window_Advance::Open() {
    WindowBase::Open();
    PlayMusic("ForeshowBg");
}

// Restoring the room music here covers OnClickGameOver too, because its callback goes through
// Close.
void Window_Advance::Close() {
    WindowBase::Close();
    PlayMusic("P_Room");
}

void Window_Advance::Btn_Like() {
    SoundManager::Effect("TouchButton");
    // IsPombel picks the target: true opens the game's TapTap link, false the address from
    // LikeUrl.
    AppConst::Open(GameManager::IsPombel ? AppLinks::Current().m_TapTapGame : AppConst::LikeUrl());
}

void Window_Advance::OnClickSina() {
    SoundManager::Effect("TouchButton");
    AppConst::Open(AppLinks::Current().m_Microblog);
}

void Window_Advance::OnClickTapTap() {
    SoundManager::Effect("TouchButton");
    AppConst::Open(AppLinks::Current().m_TapTapDeveloper);
}

void Window_Advance::OnClickGameOver() {
    SoundManager::Effect("TouchButton");
    // Holds the raw window pointer, so the window must still exist when this runs. The root is
    // looked up again inside, not carried over from the click.
    auto back = [this] {
        Close();
        if (GameManager* game = GameManager::Instance.Get()) {
            game->BackToStart();
        }
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->HideBlack(0.5f, nullptr);
        }
    };
    UIRoot* root = UIRoot::Instance.Get();
    if (!root) {
        // With no root there is no black screen to wait for, so the exit happens at once and the
        // HideBlack step is skipped.
        back();
        return;
    }
    root->ShowBlack(1.0f, back);
}

void Window_Aprise::Reflect(engine::TypeBuilder<Window_Aprise>& t) {
    t.Base<WindowBase>();
    t.Field("m_ContentText", &Window_Aprise::m_ContentText);
    t.Field("m_ApriseText", &Window_Aprise::m_ApriseText);
    t.Field("m_CancelText", &Window_Aprise::m_CancelText);
    t.Field("m_MaskTrans", &Window_Aprise::m_MaskTrans);
    t.Method("Btn_Aprise", &Window_Aprise::Btn_Aprise);
}

void Window_Aprise::Init(WindowName Name) {
    WindowBase::Init(Name);
    FitMask(m_MaskTrans.Get());
}

// Btn_Aprise only calls Close, so accepting and dismissing take the same way out.
void Window_Aprise::Close() {
    WindowBase::Close();
    LeaveToOffice();
}

void Window_Collect::Reflect(engine::TypeBuilder<Window_Collect>& t) {
    t.Base<WindowBase>();
    t.Field("m_MaskTrans", &Window_Collect::m_MaskTrans);
}

void Window_Collect::Init(WindowName Name) {
    WindowBase::Init(Name);
    FitMask(m_MaskTrans.Get());
}

void Window_Collect::Close() {
    WindowBase::Close();
    LeaveToOffice();
}

Window_Collect* Window_Collect::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_Collect>(WindowName::Window_Collect);
}

Window_Collect* Window_Collect::GetWindow() {
    return WindowManager::Instance()->GetWindow<Window_Collect>(WindowName::Window_Collect);
}
