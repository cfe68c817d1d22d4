/*
 * Two touch gates, one for the game and one for the UI, each backed by a blocker object: an active
 * blocker means the gate is closed. The gates store no flag, so the getters read the object's own
 * state.
 */
#include "ui/TouchGates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <string>

namespace {

struct Blockers {
    engine::Ref<engine::GameObject> game;
    engine::Ref<engine::GameObject> ui;
};

Blockers& B() {
    static Blockers blockers;
    return blockers;
}

void Set(engine::GameObject* blocker, bool canTouch, const char* gate) {
    if (!blocker) {
        engine::Log::Warning(std::string(gate) + " set to " + (canTouch ? "True" : "False") +
                             " with no root canvas blocker; nothing changes");
        return;
    }
    // Inverted: canTouch true switches the blocker off.
    blocker->SetActive(!canTouch);
}

} // namespace

void TouchGates::SetBlockers(engine::GameObject* gameTouchGo, engine::GameObject* uiTouchGo) {
    // Replaces the earlier pair; with null, the gate reads as open.
    B().game.Reset(gameTouchGo);
    B().ui.Reset(uiTouchGo);
}

bool TouchGates::CanTouch() {
    engine::GameObject* g = B().game.Get();
    // A missing blocker counts as open.
    return !g || !g->ActiveSelf();
}

void TouchGates::SetCanTouch(bool canTouch) {
    Set(B().game.Get(), canTouch, "CanTouch");
}

bool TouchGates::CanUITouch() {
    engine::GameObject* g = B().ui.Get();
    return !g || !g->ActiveSelf();
}

void TouchGates::SetCanUITouch(bool canTouch) {
    Set(B().ui.Get(), canTouch, "CanUITouch");
}
