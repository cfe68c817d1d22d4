#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "ui/EventTrigger.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// What mission panels, mission scenes and pop-ups share: the opening dialogue, the completed look and the
// completion incident.

// The id the opening dialogue starts with: entry `chatIndex` of `ids`, the first one (with a warning
// naming `owner`) when the index is outside the list, empty when the list is empty.
[[nodiscard]] std::string OpeningChatId(const engine::GameObject& owner, const std::vector<std::string>& ids,
                                        int chatIndex);

// Starts a saved dialogue with a plain end (refused, and so never ending, when already done).
void StartSavedChat(const std::string& paragraphId, std::function<void()> finished);

// The opening dialogue of a panel or scene, with its ChatEnd as the end; nothing for an empty list.
template <typename Owner>
void StartOpeningChat(Owner& owner, const std::vector<std::string>& ids, int chatIndex) {
    const std::string id = OpeningChatId(owner.gameObject(), ids, chatIndex);
    if (id.empty()) {
        return;
    }
    engine::Ref<Owner> self(&owner);
    StartSavedChat(id, [self] {
        if (self) {
            self->ChatEnd();
        }
    });
}

// The completed look: the first list switched on, the second off; gone objects are skipped.
void SwitchCompletedLook(const std::vector<engine::Ref<engine::GameObject>>& activeTrue,
                         const std::vector<engine::Ref<engine::GameObject>>& activeFalse);

// Splits a ','-separated key list; true when every entry is empty or done.
[[nodiscard]] bool AllKeysDone(const std::string& commaKeys);

// A completion incident: once every key of `m_CompletesName` (','-separated) is done, a dialogue and a bound
// callback. Panels and pop-ups each carry it under their own record type.
struct CompletionIncident {
    std::string m_CompletesName;
    std::string m_CompletesChatId;
    bool m_CompletesChatIsSave = true;
    EventTrigger m_CompletesCall;

    void Run();
};

template <typename Record>
void ReflectCompletionIncident(engine::TypeBuilder<Record>& t) {
    t.Field("m_CompletesName", static_cast<std::string Record::*>(&Record::m_CompletesName));
    t.Field("m_CompletesChatId", static_cast<std::string Record::*>(&Record::m_CompletesChatId));
    t.Field("m_CompletesChatIsSave", static_cast<bool Record::*>(&Record::m_CompletesChatIsSave));
    t.Field("m_CompletesCall", static_cast<EventTrigger Record::*>(&Record::m_CompletesCall));
}
