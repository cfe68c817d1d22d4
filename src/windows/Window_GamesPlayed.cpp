/*
 * Shows a window whose content fades in late and whose text is set separately. Open starts the
 * fade and ShowContent fills in the text; neither calls the other.
 */
#include "windows/Window_GamesPlayed.h"

#include "engine/core/Reflection.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/LanguageManager.h"
#include "ui/WindowManager.h"

void Window_GamesPlayed::Reflect(engine::TypeBuilder<Window_GamesPlayed>& t) {
    t.Base<WindowBase>();
    t.Field("m_contentObject", &Window_GamesPlayed::m_contentObject);
    t.Field("m_contentText", &Window_GamesPlayed::m_contentText);
    t.Method("ShowContent", &Window_GamesPlayed::ShowContent);
}

Window_GamesPlayed* Window_GamesPlayed::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_GamesPlayed>(WindowName::Window_GamesPlayed);
}

void Window_GamesPlayed::Open() {
    WindowBase::Open();
    engine::CanvasGroup* content = m_contentObject.Get();
    if (!content) {
        return;
    }
    // Ends the fade of an earlier opening, so that two tweens never drive the same alpha.
    m_contentFade.Kill();
    content->SetAlpha(0);
    // Content stays invisible for the first second, then reaches full alpha about two seconds
    // after opening.
    m_contentFade = engine::Fade(*content, 1.f, 1.f).SetDelay(1.f).SetTarget(content);
}

void Window_GamesPlayed::Close() {
    WindowBase::Close();
}

// The argument goes through the LanguageManager lookup before it is shown.
void Window_GamesPlayed::ShowContent(const std::string& text) {
    if (engine::Text* content = m_contentText.Get()) {
        content->SetText(LanguageManager::GetText(text));
    }
}
