/*
 * Shows the store: the gold total, the free-gold offer and the rating offer. Open refreshes the
 * texts, puts the window and its list back in place and, if the server time is still unknown, asks
 * for it. The two offer buttons pay out nothing themselves; they open Window_CW and hand it the
 * amount to confirm. The gold total is read from GameDataManager whenever RefreshTotalGold runs,
 * so the window holds no copy of it.
 */
#include "windows/Window_Store.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "sdk/Platform.h"
#include "shell/GameDataManager.h"
#include "shell/HttpRequestManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"
#include "windows/GoldNames.h"
#include "windows/Window_CW.h"

void Window_Store::Reflect(engine::TypeBuilder<Window_Store>& t) {
    t.Base<WindowBase>();
    t.Field("m_TitleText", &Window_Store::m_TitleText);
    t.Field("m_GoldCount", &Window_Store::m_GoldCount);
    t.Field("m_BtnFreeGoldText", &Window_Store::m_BtnFreeGoldText);
    t.Field("initPos", &Window_Store::initPos);
    t.Field("m_freeText", &Window_Store::m_freeText);
    t.Field("m_freeObject", &Window_Store::m_freeObject);
    t.Field("m_showTipText", &Window_Store::m_showTipText);
    t.Field("m_LightAni", &Window_Store::m_LightAni);
    t.Field("m_LigAnimName", &Window_Store::m_LigAnimName);
    t.Field("m_ScrollRect", &Window_Store::m_ScrollRect);
    t.Method("RefreshTotalGold", &Window_Store::RefreshTotalGold);
    t.Method("Btn_FreeGold", &Window_Store::Btn_FreeGold);
    t.Method("Btn_Appraise", &Window_Store::Btn_Appraise);
    t.Method("addGold", &Window_Store::addGold);
    t.Method("LightActionEnd", &Window_Store::LightActionEnd);
    t.Method("HideFreeGold", &Window_Store::HideFreeGold);
    t.Method("HideAppraise", &Window_Store::HideAppraise);
    t.Method("OnClickGif", &Window_Store::OnClickGif);
    t.Method("Btn_DeleteInfos", &Window_Store::Btn_DeleteInfos);
}

Window_Store* Window_Store::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_Store>(WindowName::Window_Store);
}

// Finds the store window without opening it. The result is null when there is no manager or the
// window was never made, so callers must test it. Exists is asked before Instance, so the manager
// is used only once it is there.
Window_Store* Window_Store::GetWindow() {
    if (!WindowManager::Exists() || !WindowManager::Instance()->HasWindow(WindowName::Window_Store)) {
        return nullptr;
    }
    return WindowManager::Instance()->GetWindow<Window_Store>(WindowName::Window_Store);
}

void Window_Store::Open() {
    // Scrolls the list back to its start, so an earlier visit's position is not kept.
    if (auto* scroll = m_ScrollRect.Get(); scroll && scroll->Content()) {
        scroll->Content()->SetAnchoredPosition({0, 0});
    }
    WindowBase::Open();
    if (auto* text = m_freeText.Get()) {
        // The translated sentence carries a placeholder, kNum, that is replaced by the amount. The
        // amount comes from the same constant that Btn_FreeGold passes on, so the text and the
        // offer agree.
        text->SetText(engine::ReplaceAll(LanguageManager::GetText(std::string(GoldNames::kVideoOffer)),
                                         GoldNames::kNum, std::to_string(GoldNames::kFreeGoldAmount)));
    }
    RefreshTotalGold();
    const int language = GameDataManager::Language();
    // The title and button label are fetched again only when the language differs from the one
    // they were last set in. The offer text above is rebuilt at each opening instead.
    if (m_NowLanguage != language) {
        if (auto* title = m_TitleText.Get()) {
            title->SetText(LanguageManager::GetText(std::string(GoldNames::kStoreTitle)));
        }
        if (auto* label = m_BtnFreeGoldText.Get()) {
            label->SetText(LanguageManager::GetText(std::string(GoldNames::kFreeGoldLabel)));
        }
        m_NowLanguage = language;
    }
    // The publisher's build keeps the offer as the template has it.
    if (auto* offer = m_freeObject.Get(); offer && !Platform::IsQrv) {
        offer->SetActive(true);
    }
    if (auto* rect = rectTransform()) {
        // Comes after WindowBase::Open and sets the window to its configured position on every
        // opening.
        rect->SetAnchoredPosition(initPos);
    }
    // A ServerTime of 0 means not known yet. The flag is set before the address is looked up, so
    // this window object tries once, even when no address is stored or the request brings no time.
    if (GameDataManager::ServerTime == 0 && !m_ServerTimeAsked) {
        m_ServerTimeAsked = true;
        const std::string url = engine::Preferences::GetString(std::string(GoldNames::kServerTimeUrlSetting), "");
        if (auto* http = HttpRequestManager::Instance(); http && !url.empty()) {
            // The answer arrives later and captures nothing of the window, so the store may be
            // closed by then.
            http->GetServerTime(url, [](std::optional<std::int64_t> time) {
                // An empty result or a time of 0 is dropped, which leaves ServerTime at its
                // unknown value.
                if (time && *time != 0) {
                    GameDataManager::ServerTime = *time;
                }
            });
        }
    }
}

void Window_Store::Close() {
    WindowBase::Close();
}

void Window_Store::RefreshTotalGold() {
    if (auto* text = m_GoldCount.Get()) {
        text->SetText(std::to_string(GameDataManager::Gold()));
    }
}

void Window_Store::Btn_FreeGold() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    // Only the confirmation opens here; if Window_CW cannot be had, the click has made its sound
    // and nothing else follows.
    if (auto* cw = Window_CW::OpenWindow()) {
        cw->ShowADConfirm(GoldNames::kFreeGoldAmount);
    }
}

void Window_Store::Btn_Appraise() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    if (auto* cw = Window_CW::OpenWindow()) {
        // Works like Btn_FreeGold, but with the rating confirmation and its own amount.
        cw->ShowAppraiseConfirm(GoldNames::kAppraiseAmount);
    }
}

void Window_Store::addGold() {
    GameDataManager::SetGold(GameDataManager::Gold() + GoldNames::kDeveloperGold);
}

// Starts one light animation picked at random from m_LigAnimName, so the same one may come up
// twice in a row. An empty list returns early, since there would be no valid index to pick.
void Window_Store::LightActionEnd() {
    auto* lights = m_LightAni.Get();
    if (!lights || m_LigAnimName.empty()) {
        return;
    }
    // Range must leave out its upper bound here: with three names the index may be 0, 1 or 2.
    lights->Play(m_LigAnimName[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_LigAnimName.size())))]);
}
