/*
 * Puts the press gate in front of the text lock's two editing buttons: a refused press leaves the
 * entry alone, an accepted one runs the PasswordTextLock action.
 */
#include "puzzles/LockEnglishWordBase.h"

#include "engine/core/Reflection.h"
#include "puzzles/LockParts.h"

void LockEnglishWordBase::Reflect(engine::TypeBuilder<LockEnglishWordBase>& t) {
    t.Base<PasswordTextLock>();
    t.Method("Btn_Clear", &LockEnglishWordBase::Btn_Clear);
    t.Method("Btn_Delete", &LockEnglishWordBase::Btn_Delete);
}

void LockEnglishWordBase::Btn_Clear() {
    if (lockparts::ButtonAccepted(*this)) {
        PasswordTextLock::Btn_Clear();
    }
}

void LockEnglishWordBase::Btn_Delete() {
    if (lockparts::ButtonAccepted(*this)) {
        PasswordTextLock::Btn_Delete();
    }
}
