#pragma once
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// What mission panels, mission scenes and pop-ups share about their opening dialogue and completed look.

// The id the opening dialogue starts with: entry `chatIndex` of `ids`, the first one (with a warning
// naming `owner`) when the index is outside the list, empty when the list is empty.
[[nodiscard]] std::string OpeningChatId(const engine::GameObject& owner, const std::vector<std::string>& ids,
                                        int chatIndex);

// The completed look: the first list switched on, the second off; gone objects are skipped.
void SwitchCompletedLook(const std::vector<engine::Ref<engine::GameObject>>& activeTrue,
                         const std::vector<engine::Ref<engine::GameObject>>& activeFalse);
