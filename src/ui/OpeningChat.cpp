/*
 * Picks the id an opening dialogue starts with, switches objects to their completed look, and runs
 * a follow-up gated by save keys. Nothing here remembers that it ran: the keys are read from
 * DataMgr each time, so Run repeats its work on every call once they are done.
 */
#include "ui/OpeningChat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "shell/DataMgr.h"
#include "ui/GameServices.h"

std::string OpeningChatId(const engine::GameObject& owner, const std::vector<std::string>& ids,
                          int chatIndex) {
    if (ids.empty()) {
        return {};
    }
    // With three ids, both 3 and -1 fall back to entry 0.
    if (chatIndex < 0 || chatIndex >= static_cast<int>(ids.size())) {
        engine::Log::Warning(owner.Path() + ": chat_index " + std::to_string(chatIndex) +
                             " is outside the opening dialogue list; starting with the first id");
        chatIndex = 0;
    }
    return ids[static_cast<size_t>(chatIndex)];
}

void SwitchCompletedLook(const std::vector<engine::Ref<engine::GameObject>>& activeTrue,
                         const std::vector<engine::Ref<engine::GameObject>>& activeFalse) {
    for (const auto& obj : activeTrue) {
        if (obj) {
            obj->SetActive(true);
        }
    }
    // Runs second, so an object in both lists ends up off.
    for (const auto& obj : activeFalse) {
        if (obj) {
            obj->SetActive(false);
        }
    }
}

bool AllKeysDone(const std::string& commaKeys) {
    size_t start = 0;
    // For "a,b" start goes 0, 2, 4 and the loop ends. An empty string gives one empty entry and so
    // counts as done.
    while (start <= commaKeys.size()) {
        size_t end = commaKeys.find(',', start);
        if (end == std::string::npos) {
            end = commaKeys.size();
        }
        std::string key = commaKeys.substr(start, end - start);
        if (!key.empty() && !DataMgr::IsDo(key)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void CompletionIncident::Run() {
    if (!AllKeysDone(m_CompletesName)) {
        return;
    }
    if (!m_CompletesChatId.empty()) {
        GameServices::Get().chat->StartChat(m_CompletesChatId, nullptr, m_CompletesChatIsSave, false);
    }
    // Called as soon as StartChat returns; it is not tied to the dialogue's end.
    m_CompletesCall.Invoke();
}
