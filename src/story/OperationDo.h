#pragma once
#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "story/OperationRecords.h"
#include "ui/EventTrigger.h"

#include <vector>

namespace engine {
template <typename T>
class TypeBuilder;
}

// A tap that tells what is still missing: the tip (or dialogue) of the first unmet condition, or, with
// every condition met, the bound callback.
class OperationDo : public engine::Component, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<OperationDo>& t);
    void OnPointerClick(engine::PointerEventData& e) override;

    std::vector<OperationDoItem> m_Items;
    EventTrigger OnClickCall;
};
