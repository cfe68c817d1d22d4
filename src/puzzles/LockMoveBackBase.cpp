/*
 * Steps pieces up and down between 0 and m_MaxKey, leaving the move and the answer test to StepTo.
 */
#include "puzzles/LockMoveBackBase.h"

#include "engine/core/Reflection.h"

void LockMoveBackBase::Reflect(engine::TypeBuilder<LockMoveBackBase>& t) {
    t.Base<LockMoveBase>();
    t.Field("UpOrDown", &LockMoveBackBase::UpOrDown);
}

void LockMoveBackBase::CloseInit() {
    UpOrDown = 1;
    LockMoveBase::CloseInit();
}

void LockMoveBackBase::Btn_TriggerClick(int index) {
    LockBase::Btn_TriggerClick(index);
    if (!CanStep(index)) {
        return;
    }
    int k = m_MyKey[index];
    if (UpOrDown == 1) {
        if (k < m_MaxKey) {
            ++k;
        } else {
            // At an end the piece turns and steps in the same press: with m_MaxKey 2 it runs 0, 1,
            // 2, 1, 0, 1.
            --k;
            UpOrDown = -1;
        }
    } else if (k > 0) {
        --k;
    } else {
        ++k;
        UpOrDown = 1;
    }
    StepTo(index, k);
}
