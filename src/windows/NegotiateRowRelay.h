#pragma once
#include "engine/core/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
} // namespace engine

// On a negotiation answer row: its unlock animation's end event reaches the window above the row.
class NegotiateRowRelay : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<NegotiateRowRelay>& t);
    void UnlockActionEnd(int index);
};
