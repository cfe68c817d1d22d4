/*
 * Lets the player complete an operation by dragging an object onto a target. The begin event arms
 * m_IsBeginTouch, drag events move m_Trans inside a fixed box, and the end event tests the drop,
 * saves its position and runs the completion. Init reads the same two saved floats back, so a
 * placed object reappears where it was dropped. The three tap entry points bypass the drag and the
 * drop zone and go straight to RunEntry.
 */
#include "story/OperationMoveItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "shell/DataMgr.h"
#include "shell/SoundManager.h"
#include "story/MissionNames.h"
#include "ui/UIRoot.h"

#include <algorithm>

void OperationMoveItem::Reflect(engine::TypeBuilder<OperationMoveItem>& t) {
    t.Base<OperationBase>();
    t.Field("m_Trans", &OperationMoveItem::m_Trans);
    t.Field("m_MoveTrans", &OperationMoveItem::m_MoveTrans);
    t.Field("m_Excursion", &OperationMoveItem::m_Excursion);
    t.Field("minX", &OperationMoveItem::minX);
    t.Field("minY", &OperationMoveItem::minY);
    t.Field("maxX", &OperationMoveItem::maxX);
    t.Field("maxY", &OperationMoveItem::maxY);
    t.Field("m_IsBeginTouch", &OperationMoveItem::m_IsBeginTouch);
    t.Field("m_SoundName", &OperationMoveItem::m_SoundName);
    t.Field("m_TouchBeginCall", &OperationMoveItem::m_TouchBeginCall);
    t.Field("m_FailCall", &OperationMoveItem::m_FailCall);
    t.Method("OnPointerClick",
             static_cast<void (OperationMoveItem::*)()>(&OperationMoveItem::OnPointerClick));
    t.Method("OnPointerClick",
             static_cast<void (OperationMoveItem::*)(bool)>(&OperationMoveItem::OnPointerClick));
    t.Method("OnPointerClickSave", &OperationMoveItem::OnPointerClickSave);
    t.Method("SetAsLastSibling", &OperationMoveItem::SetAsLastSibling);
}

void OperationMoveItem::Init() {
    OperationBase::Init();
    if (engine::RectTransform* trans = m_Trans.Get()) {
        // The current position doubles as the default for both reads, so an object with no saved
        // drop stays where it is.
        const engine::Vec2 at = trans->AnchoredPosition();
        const std::string key(m_OperationName);
        trans->SetAnchoredPosition({DataMgr::GetFloat(key + std::string(MissionNames::kDragXSuffix), at.x),
                                    DataMgr::GetFloat(key + std::string(MissionNames::kDragYSuffix), at.y)});
    }
}

void OperationMoveItem::OnBeginDrag(engine::PointerEventData&) {
    if (m_Value() != 0) {
        return; // a done item cannot be dragged
    }
    SetAsLastSibling();
    // OnDrag and OnEndDrag act only while this flag is set, so a drag refused above moves nothing
    // and completes nothing.
    m_IsBeginTouch = true;
    m_TouchBeginCall.Invoke();
}

void OperationMoveItem::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* trans = m_Trans.Get();
    if (!m_IsBeginTouch || !trans) {
        return;
    }
    UIRoot* root = UIRoot::Instance.Get();
    // Without a root, or with a scale of 0 or less, the divisor is 1, which keeps the division
    // below valid. At scale 2 a pointer step of 30 moves the object by 15.
    const float scale = root && root->m_screenMovescale > 0 ? root->m_screenMovescale : 1.f;
    engine::Vec2 at = trans->AnchoredPosition();
    // std::clamp needs each minimum to be no greater than its maximum. With minX 0 and maxX 100,
    // an object at 95 moved by 10 stops at 100.
    at.x = std::clamp(at.x + e.delta.x / scale, static_cast<float>(minX), static_cast<float>(maxX));
    at.y = std::clamp(at.y + e.delta.y / scale, static_cast<float>(minY), static_cast<float>(maxY));
    trans->SetAnchoredPosition(at);
    SoundManager* sound = SoundManager::Instance();
    // Drag events come in quick succession, so the sound starts only when no effect is playing.
    if (!m_SoundName.empty() && sound && !sound->EffectIsPlay()) {
        sound->PlayEffect(m_SoundName);
    }
}

bool OperationMoveItem::InDropZone() const {
    const engine::RectTransform* trans = m_Trans.Get();
    const engine::RectTransform* target = m_MoveTrans.Get();
    if (!trans || !target) {
        return false;
    }
    // With m_Excursion 50 and a target at x 200, a drop at 151 fits and one at 150 misses; with
    // m_Excursion 0 nothing fits.
    const engine::Vec2 at = trans->AnchoredPosition();
    const engine::Vec2 goal = target->AnchoredPosition();
    // The zone is open: a drop exactly m_Excursion away misses.
    return goal.x - m_Excursion < at.x && at.x < goal.x + m_Excursion && goal.y - m_Excursion < at.y &&
           at.y < goal.y + m_Excursion;
}

void OperationMoveItem::OnEndDrag(engine::PointerEventData&) {
    const bool began = m_IsBeginTouch;
    // Cleared before the tests, so a missed or refused drop also ends the drag and the next one
    // must begin afresh.
    m_IsBeginTouch = false;
    // The start and item checks are reached only by a drop inside the zone. A miss leaves the
    // object where it was released, unsaved.
    if (!began || !InDropZone() || RefusesStart(false) || !IsItemSelect(true)) {
        return;
    }
    // InDropZone has already returned false for an empty m_Trans, so it needs no second check
    // here.
    const engine::Vec2 at = m_Trans->AnchoredPosition();
    DataMgr::SaveFloat(m_OperationName + std::string(MissionNames::kDragXSuffix), at.x);
    DataMgr::SaveFloat(m_OperationName + std::string(MissionNames::kDragYSuffix), at.y);
    RunCompletion(false);
}

void OperationMoveItem::OnPointerClick() {
    RunEntry(DoneTest::Refuse, true, false, m_FailCall);
}

void OperationMoveItem::OnPointerClick(bool isHaveItem) {
    RunEntry(DoneTest::LogAndGoOn, isHaveItem, false, m_FailCall);
}

void OperationMoveItem::OnPointerClickSave(bool isHaveItem) {
    RunEntry(DoneTest::Skip, isHaveItem, true, m_FailCall);
}

void OperationMoveItem::SetAsLastSibling() {
    if (engine::RectTransform* trans = m_Trans.Get()) {
        trans->gameObject().SetAsLastSibling();
    }
}

float OperationMoveItem::GetPointY() const {
    const engine::RectTransform* trans = m_Trans.Get();
    return trans ? trans->AnchoredPosition().y : 0.f;
}
