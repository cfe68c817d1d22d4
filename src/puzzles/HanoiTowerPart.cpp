/*
 * Lets a tower part leave its column's layout for the length of a drag. OnBeginDrag takes it out,
 * DragBase moves it, and OnEndDrag lets the lock judge the drop before the part goes back under
 * layout control.
 */
#include "puzzles/HanoiTowerPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "puzzles/LockHanoiTowerBase.h"

void HanoiTowerPart::Reflect(engine::TypeBuilder<HanoiTowerPart>& t) {
    t.Base<DragBase>();
    t.Field("m_ColIndex", &HanoiTowerPart::m_ColIndex);
    t.Field("m_Key", &HanoiTowerPart::m_Key);
    t.Field("m_Lock", &HanoiTowerPart::m_Lock);
}

void HanoiTowerPart::Init() {
    DragBase::Init();
    m_LayoutElement = GetComponent<engine::LayoutElement>();
    m_Trigger = GetComponent<engine::Image>();
}

void HanoiTowerPart::SetInLayout(bool inLayout) {
    if (engine::LayoutElement* element = m_LayoutElement.Get()) {
        element->SetIgnoreLayout(!inLayout);
    }
    // The parent is looked up on each call, not cached, because the part may sit in a different
    // column by the time it is released.
    engine::GameObject* parent = gameObject().Parent();
    if (auto* layout = parent ? parent->GetComponent<engine::LayoutGroup>() : nullptr) {
        layout->SetDirty();
    }
}

void HanoiTowerPart::OnBeginDrag(engine::PointerEventData& e) {
    // Measures the grab offset while the part is still in its slot, before the layout lets go of
    // it.
    DragBase::OnBeginDrag(e);
    SetInLayout(false);
}

void HanoiTowerPart::OnEndDrag(engine::PointerEventData& e) {
    DragBase::OnEndDrag(e);
    if (LockHanoiTowerBase* lock = m_Lock.Get()) {
        lock->ChargeMove(*this);
    }
    // Back under whichever column's layout it is in: a part that was not moved slides into its slot.
    SetInLayout(true);
}
