#pragma once
#include "puzzles/PasswordTextLock.h"

// String keys as PasswordTextLock, except that delete and clear sound like a key and ask the press gate
// first.
class LockEnglishWordBase : public PasswordTextLock {
public:
    static void Reflect(engine::TypeBuilder<LockEnglishWordBase>& t);

    void Btn_Clear() override;
    void Btn_Delete();
};
