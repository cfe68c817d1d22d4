#pragma once
#include "puzzles/LockMoveBase.h"

// Stepping pieces that go there and back: positions run 0 to m_MaxKey and back again. The direction is
// one for all pieces, so the piece that turns it turns it for the next press of any piece.
class LockMoveBackBase : public LockMoveBase {
public:
    static void Reflect(engine::TypeBuilder<LockMoveBackBase>& t);

    void CloseInit() override;
    void Btn_TriggerClick(int index) override;

    int UpOrDown = 1; // 1 up, -1 down
};
