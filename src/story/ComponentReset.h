#pragma once
#include "story/PuzzleButtonBase.h"

// The reset button of a puzzle, on the root canvas over a pop (isPop) or in the in-scene controls. It
// stays shown after a reset; the puzzle's opening hides it.
class ComponentReset : public PuzzleButtonBase {
public:
    static void Reflect(engine::TypeBuilder<ComponentReset>& t);

    bool isPop = true;

protected:
    void OnDisable() override;
    void ShowButton() override;
};
