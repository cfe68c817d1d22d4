/*
 * Connects one carousel entry's button to whoever set OnClickCall, and picks the address that the
 * entry leads to. Awake hooks the button, SetIndex stores the place and labels it, and a click
 * passes the entry itself to the handler.
 */
#include "windows/Window_MoreGameItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/GameManager.h"

void Window_MoreGameItem::Reflect(engine::TypeBuilder<Window_MoreGameItem>& t) {
    t.Field("m_GameName", &Window_MoreGameItem::m_GameName);
    t.Field("m_AppStoreUrl", &Window_MoreGameItem::m_AppStoreUrl);
    t.Field("m_GooglePlayUrl", &Window_MoreGameItem::m_GooglePlayUrl);
    t.Field("m_TapTapUrl", &Window_MoreGameItem::m_TapTapUrl);
    t.Field("m_WebUrl", &Window_MoreGameItem::m_WebUrl);
    t.Field("m_OtherUrl", &Window_MoreGameItem::m_OtherUrl);
    t.Field("m_BigSprite", &Window_MoreGameItem::m_BigSprite);
    t.Field("m_ID", &Window_MoreGameItem::m_ID);
    t.Method("OnClick", &Window_MoreGameItem::OnClick);
}

void Window_MoreGameItem::Awake() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        // Going through OnClick means OnClickCall is read at click time, so a handler set after
        // Awake still works and an unset one does nothing.
        button->onClick.AddListener(std::function<void()>([this] { OnClick(); }));
    }
}

void Window_MoreGameItem::SetIndex(int index) {
    m_Index = index;
    if (engine::GameObject* child = gameObject().FindChild("Text")) {
        if (auto* text = child->GetComponent<engine::Text>()) {
            // Index 0 is shown as "#1".
            text->SetText("#" + std::to_string(index + 1));
        }
    }
}

void Window_MoreGameItem::OnClick() {
    if (OnClickCall) {
        OnClickCall(*this);
    }
}

std::string Window_MoreGameItem::Link() const {
    const std::string& store = GameManager::IsPombel ? m_TapTapUrl : m_GooglePlayUrl;
    // Only the store address chosen by the flavour is tested; an empty one falls through to the
    // web page, not to the other store.
    if (!store.empty()) {
        return store;
    }
    return m_WebUrl.empty() ? AppConst::MoreGameUrl() : m_WebUrl;
}
