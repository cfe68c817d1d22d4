#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/core/Log.h"
#include "shell/DataMgr.h"
#include "story/ChatEndItem.h"
#include "story/Guide.h"
#include "ui/GameServices.h"

#include <functional>
#include <string>

// Small helpers of the office and its case file over template references that may be missing.
namespace office {

inline void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

inline void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) {
        text->SetText(s);
    }
}

// Plays a dialogue, then runs `then` at its last line; at once when the dialogue does not start (a
// missing row must not leave the tutorial waiting).
inline void ChatThen(IChatWindow& chat, const std::string& id, std::function<void()> then, bool isSave = false,
                     bool isPureText = false) {
    const bool started = chat.StartChat(id, [then](const ChatEndItem& item) {
        if (item.IsLast && then) {
            then();
        }
    }, isSave, isPureText);
    if (!started && then) {
        then();
    }
}

// A tutorial spotlight of the office or its file on `target` (radius 40, over once "NoviceGuide2" is
// done); `after` runs when the player taps it.
inline void Spotlight(const std::string& text, const engine::RectTransform* target, const std::string& name,
                      std::function<void()> after = nullptr) {
    if (DataMgr::IsDoGame("NoviceGuide2")) {
        return;
    }
    Guide* guide = Guide::Instance.Get();
    if (!guide || !target) {
        engine::Log::Warning("office: no tutorial guide or target for " + name);
        return;
    }
    guide->InitClick(text, target, 40, name, std::move(after), "NoviceGuide2", false);
}

inline const engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->rectTransform() : nullptr;
}

} // namespace office
