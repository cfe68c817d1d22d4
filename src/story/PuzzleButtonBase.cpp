/*
 * Holds back a puzzle's button until its prerequisite keys are done. Enabling runs Begin, which
 * splits the key list and either decides at once or starts a routine that checks again each frame.
 */
#include "story/PuzzleButtonBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "puzzles/LockBase.h"
#include "shell/DataMgr.h"

void PuzzleButtonBase::Reflect(engine::TypeBuilder<PuzzleButtonBase>& t) {
    t.Field("m_Lock", &PuzzleButtonBase::m_Lock);
    t.Field("m_NeedPreOperation", &PuzzleButtonBase::m_NeedPreOperation);
    t.Field("m_NeedName", &PuzzleButtonBase::m_NeedName);
}

bool PuzzleButtonBase::IsComplete() const {
    for (const std::string& key : m_NeedName) {
        if (!key.empty() && !DataMgr::IsDo(key)) {
            return false;
        }
    }
    return true;
}

bool PuzzleButtonBase::IsLockDone() const {
    const LockBase* lock = m_Lock.Get();
    return lock && lock->m_Value();
}

void PuzzleButtonBase::MetAtOnce() {
    if (IsLockDone()) {
        SetEnabled(false);
        return;
    }
    ShowButton();
}

// Unlike MetAtOnce, this leaves the component enabled when the lock is already solved.
void PuzzleButtonBase::MetLater() {
    if (!IsLockDone()) {
        ShowButton();
    }
}

void PuzzleButtonBase::OnEnable() {
    Begin();
}

void PuzzleButtonBase::Begin() {
    if (!m_Lock) {
        engine::Log::Error(gameObject().Name() +
                           ": the puzzle button has no puzzle (m_Lock); it shows nothing");
        return;
    }
    // Ends a wait left from an earlier Begin, so two waits never run side by side and show the
    // button twice.
    StopAllRoutines();
    m_NeedName = engine::Split(m_NeedPreOperation, ',');
    if (IsComplete()) {
        MetAtOnce();
        return;
    }
    StartRoutine(WaitForNeeds());
}

engine::Routine PuzzleButtonBase::WaitForNeeds() {
    while (!IsComplete()) {
        co_await engine::NextFrame();
    }
    // The wait can last many frames, so the puzzle reference is tested again before use.
    if (m_Lock) {
        MetLater();
    }
}
