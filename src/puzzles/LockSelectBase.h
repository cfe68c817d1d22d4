#pragma once
#include "puzzles/LockBase.h"

#include <vector>

// Pick the right triggers: a press selects trigger i (tinted grey) or deselects it (white); the lock
// opens when exactly the answer's triggers are selected.
class LockSelectBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSelectBase>& t);

    void OpenInit() override;
    void Btn_TriggerClick(int index) override;

    std::vector<int> m_Key;   // the indexes that must be selected
    std::vector<int> m_MyKey; // the indexes selected, in the order they were
};
