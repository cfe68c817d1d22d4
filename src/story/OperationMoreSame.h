#pragma once
#include "engine/input/EventHandlers.h"
#include "story/OperationBase.h"

class OperationItem;

// Several tap operations whose items may come in any order: a tap runs every member the selected item
// fits, and once all members are done the group completes itself.
class OperationMoreSame : public OperationBase, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<OperationMoreSame>& t);
    void OnPointerClick(engine::PointerEventData& e) override;

    std::vector<engine::Ref<OperationItem>> m_UseItemAnim;
    EventTrigger m_FailCall;
};
