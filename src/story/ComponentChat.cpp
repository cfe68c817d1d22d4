/*
 * Turns a tap on a scene object into a paragraph, a top tip or both. A tap passes two gates first,
 * the panel's orientation and then the silencing key or operation. Past them the answer of
 * StartChat picks what follows, and the tap sound comes last.
 */
#include "story/ComponentChat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "shell/DataMgr.h"
#include "shell/SoundManager.h"
#include "story/MissionNames.h"
#include "story/OperationItem.h"
#include "story/PanelOrientation.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"

void ComponentChat::Reflect(engine::TypeBuilder<ComponentChat>& t) {
    t.Field("m_NextTopTipId", &ComponentChat::m_NextTopTipId);
    t.Field("m_FirstChatId", &ComponentChat::m_FirstChatId);
    t.Field("m_IsSave", &ComponentChat::m_IsSave);
    t.Field("m_lastOperationName", &ComponentChat::m_lastOperationName);
    t.Field("m_LastOperation", &ComponentChat::m_LastOperation);
    t.Field("m_SoundName", &ComponentChat::m_SoundName);
    t.Field("m_OpenType", &ComponentChat::m_OpenType);
}

// A failed check also puts the tip on screen, so ask once per tap.
bool ComponentChat::IsHandstand() const {
    if (PanelOrientationFits(m_OpenType)) {
        return true;
    }
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowTop(std::string(MissionNames::kTipWrongOrientation));
    }
    return false;
}

void ComponentChat::ShowTopTip() const {
    if (m_NextTopTipId.empty()) {
        return;
    }
    if (UIRoot* root = UIRoot::Instance.Get()) {
        root->ShowTop(m_NextTopTipId);
    }
}

// Either condition is enough. An empty name or an unset reference counts as not done, so an object
// with neither is never silenced.
bool ComponentChat::IsSilent() const {
    if (!m_lastOperationName.empty() && DataMgr::IsDo(m_lastOperationName)) {
        return true;
    }
    return m_LastOperation && m_LastOperation->m_Value() == 1;
}

void ComponentChat::OnPointerClick(engine::PointerEventData&) {
    if (!IsHandstand() || IsSilent()) {
        return;
    }
    if (m_FirstChatId.empty()) {
        ShowTopTip();
    } else if (GameServices::Get().chat->StartChat(m_FirstChatId, nullptr, m_IsSave, false)) {
        ShowTopTip();
    } else if (!m_IsSave || !m_NextTopTipId.empty()) {
        // A refused chat that is not saved leaves the object tappable even without a tip, so a
        // later tap asks StartChat again.
        ShowTopTip();
    } else if (auto* image = GetComponent<engine::Image>()) {
        // Seen already and nothing else to say: later taps go to what lies beneath.
        image->SetRaycastTarget(false);
    }
    // Reached from each branch above, also the one that switches taps off; a tap stopped at the
    // gates makes no sound here.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayEffectNoSuccession(m_SoundName);
    }
}
