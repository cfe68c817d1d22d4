/*
 * Gives the completion sequence its tap and callback entry points, which differ in how they treat
 * a done operation, when the gate applies and whether keys are saved first.
 */
#include "story/OperationItem.h"

#include "engine/core/Reflection.h"

void OperationItem::Reflect(engine::TypeBuilder<OperationItem>& t) {
    t.Base<OperationBase>();
    t.Field("m_FailCall", &OperationItem::m_FailCall);
    t.Method("OnPointerClickOne", &OperationItem::OnPointerClickOne);
    t.Method("OnPointerClick", static_cast<void (OperationItem::*)(bool)>(&OperationItem::OnPointerClick));
    t.Method("OnPointerClickSave", &OperationItem::OnPointerClickSave);
}

void OperationItem::OnPointerClick(engine::PointerEventData&) {
    if (RefusesStart(true)) {
        return;
    }
    // Orientation is tested only on a real tap, after the item gate; RunEntry does not check it.
    // Either refusal fires m_FailCall.
    if (IsItemSelect(true) && IsHandstand()) {
        RunCompletion(false);
        return;
    }
    m_FailCall.Invoke();
}

void OperationItem::OnPointerClickOne(bool isHaveItem) {
    RunEntry(DoneTest::Refuse, isHaveItem, false, m_FailCall);
}

void OperationItem::OnPointerClick(bool isHaveItem) {
    RunEntry(DoneTest::LogAndGoOn, isHaveItem, false, m_FailCall);
}

void OperationItem::OnPointerClickSave(bool isHaveItem) {
    RunEntry(DoneTest::Skip, isHaveItem, true, m_FailCall);
}
