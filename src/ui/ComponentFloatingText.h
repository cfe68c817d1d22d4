#pragma once
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"

#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// Shows the root canvas's top text of m_TextId when its object is tapped.
class ComponentFloatingText : public engine::Component, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<ComponentFloatingText>& t);

    void OnPointerClick(engine::PointerEventData& e) override;

    std::string m_TextId;
};
