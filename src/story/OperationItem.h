#pragma once
#include "engine/input/EventHandlers.h"
#include "story/OperationBase.h"

// An operation run by a tap on its object, or by chapter code and editor callbacks through the
// entry points that take whether an item is involved.
class OperationItem : public OperationBase, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<OperationItem>& t);

    void OnPointerClick(engine::PointerEventData& e) override;
    // A done operation is refused; the gate only when `isHaveItem`.
    void OnPointerClickOne(bool isHaveItem);
    // A done operation runs again (logged).
    void OnPointerClick(bool isHaveItem);
    // Saves the keys before the sequence; the done test is skipped.
    void OnPointerClickSave(bool isHaveItem);

    EventTrigger m_FailCall;
};
