#pragma once
#include "puzzles/DragBase.h"

namespace engine {
class LayoutElement;
}
class LockHanoiTowerBase;

// A part of the tower puzzle: it leaves its column's layout while dragged and, released, is dropped on
// the column under it or slides back into its slot.
class HanoiTowerPart : public DragBase {
public:
    static void Reflect(engine::TypeBuilder<HanoiTowerPart>& t);

    void Init() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    int m_ColIndex = 0;
    int m_Key = 0;
    engine::Ref<engine::LayoutElement> m_LayoutElement;
    engine::Ref<LockHanoiTowerBase> m_Lock;
    engine::Ref<engine::Image> m_Trigger;

private:
    void SetInLayout(bool inLayout);
};
