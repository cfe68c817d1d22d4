/*
 * Shows a puzzle's how-to-play text through the in-scene controls and takes the button away when
 * the component is disabled.
 */
#include "story/ComponentGamesPlayed.h"

#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "ui/GameServices.h"

void ComponentGamesPlayed::Reflect(engine::TypeBuilder<ComponentGamesPlayed>& t) {
    t.Base<PuzzleButtonBase>();
    t.Field("m_infoStr", &ComponentGamesPlayed::m_infoStr);
}

void ComponentGamesPlayed::OnDisable() {
    IInSceneControls& controls = *GameServices::Get().controls;
    if (controls.Exists()) {
        controls.HideGamesArePlayed();
    }
}

// An unset or already opened puzzle brings up no button here, so the help does not return once the
// lock is open.
void ComponentGamesPlayed::MetLater() {
    if (m_Lock && !m_Lock->m_LockOpend) {
        ShowButton();
    }
}

void ComponentGamesPlayed::ShowButton() {
    // Without a text the how-to-play window would open empty.
    if (!m_infoStr.empty()) {
        GameServices::Get().controls->ShowGamesArePlayed(m_infoStr);
    }
}
