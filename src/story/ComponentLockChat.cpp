/*
 * Waits for a puzzle to open by polling its flag once a frame, then starts a paragraph. OnEnable
 * chooses between logging an error, switching off and starting the wait.
 */
#include "story/ComponentLockChat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "ui/GameServices.h"

void ComponentLockChat::Reflect(engine::TypeBuilder<ComponentLockChat>& t) {
    t.Field("m_Lock", &ComponentLockChat::m_Lock);
    t.Field("m_ParagraphId", &ComponentLockChat::m_ParagraphId);
}

void ComponentLockChat::OnEnable() {
    if (!m_Lock) {
        engine::Log::Error(gameObject().Name() +
                           ": the solving chat has no puzzle (m_Lock); it plays nothing");
        return;
    }
    // A puzzle already open at this point gets no paragraph; only an opening seen by the wait
    // does.
    if (m_Lock->m_LockOpend) {
        SetEnabled(false);
        return;
    }
    StartRoutine(WaitForOpen());
}

engine::Routine ComponentLockChat::WaitForOpen() {
    while (m_Lock && !m_Lock->m_LockOpend) {
        co_await engine::NextFrame();
    }
    // The loop also ends when the puzzle is destroyed, which must not pass for an opening.
    if (!m_Lock) {
        co_return;
    }
    (void)GameServices::Get().chat->StartChat(m_ParagraphId, nullptr, true, false);
    SetEnabled(false);
}
