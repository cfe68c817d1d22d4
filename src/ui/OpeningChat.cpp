#include "ui/OpeningChat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

std::string OpeningChatId(const engine::GameObject& owner, const std::vector<std::string>& ids,
                          int chatIndex) {
    if (ids.empty()) {
        return {};
    }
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
    for (const auto& obj : activeFalse) {
        if (obj) {
            obj->SetActive(false);
        }
    }
}
