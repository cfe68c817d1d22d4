#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "ui/PopBase.h"

#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
} // namespace engine
class OperationItem;

// A talking object: a tap plays its paragraph and/or shows its top tip, until a given key or operation
// is done. An object with nothing left to say stops taking taps.
class ComponentChat : public engine::Component, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<ComponentChat>& t);

    void OnPointerClick(engine::PointerEventData& e) override;
    // The scene panel's orientation fits m_OpenType; else the "wrong way up" tip shows.
    [[nodiscard]] bool IsHandstand() const;
    void ShowTopTip() const;

    std::string m_NextTopTipId;
    std::string m_FirstChatId;
    bool m_IsSave = true;
    std::string m_lastOperationName;
    engine::Ref<OperationItem> m_LastOperation;
    std::string m_SoundName = "TouchButton";
    PopBase::OpenType m_OpenType = PopBase::OpenType::OpenTypeNone;

private:
    [[nodiscard]] bool IsSilent() const;
};
