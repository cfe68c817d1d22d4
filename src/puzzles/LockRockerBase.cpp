#include "puzzles/LockRockerBase.h"

#include "engine/core/Reflection.h"
#include "puzzles/RockerPart.h"

void LockRockerBase::Reflect(engine::TypeBuilder<LockRockerBase>& t) {
    t.Base<LockBase>();
    t.Field("m_Rocker", &LockRockerBase::m_Rocker);
    t.Field("m_Key", &LockRockerBase::m_Key);
}

void LockRockerBase::CloseInit() {
    LockBase::CloseInit();
    if (RockerPart* knob = m_Rocker.Get()) {
        knob->Init();
    }
}

void LockRockerBase::OpenInit() {
    LockBase::OpenInit();
    if (RockerPart* knob = m_Rocker.Get()) {
        knob->Init();
        DragBase::SetTouchable(knob->m_Trigger.Get(), false);
    }
}

void LockRockerBase::AddMyKey(int cell, engine::Tween tween) {
    m_MyKey += std::to_string(cell);
    if (m_MyKey.size() < m_Key.size()) {
        return;
    }
    if (m_MyKey == m_Key) {
        LockOpen();
        if (m_LockOpend) {
            tween.OnComplete(nullptr); // solved: the knob stays where it is, untouchable
            return;
        }
        // The opening waits for its key: the knob goes home as after a wrong code, so it stays playable.
    }
    m_MyKey.clear();
    engine::Ref<RockerPart> knob = m_Rocker;
    tween.OnComplete([knob] {
        if (RockerPart* k = knob.Get()) {
            k->ResetRocker();
        }
    });
}
