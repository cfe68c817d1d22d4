/*
 * Offers a puzzle's reset through one of two hosts. Showing and hiding both branch on isPop, so it
 * must not change while the button is up, or the hide would go to the other host.
 */
#include "story/ComponentReset.h"

#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"

void ComponentReset::Reflect(engine::TypeBuilder<ComponentReset>& t) {
    t.Base<PuzzleButtonBase>();
    t.Field("isPop", &ComponentReset::isPop);
}

void ComponentReset::OnDisable() {
    if (isPop) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->HideReset();
        }
        return;
    }
    IInSceneControls& controls = *GameServices::Get().controls;
    if (controls.Exists()) {
        controls.HideReset();
    }
}

void ComponentReset::ShowButton() {
    // The callback is handed to the button, so it holds a Ref: a press after the puzzle is gone
    // does nothing.
    auto reset = [lock = engine::Ref<LockBase>(m_Lock)] {
        if (LockBase* target = lock.Get()) {
            target->LockReset();
        }
    };
    if (isPop) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowResetBtn(reset);
        }
        return;
    }
    GameServices::Get().controls->ShowResetBtn(reset);
}
