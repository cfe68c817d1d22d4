#pragma once
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

// A press order: the lock opens as soon as the answer shows anywhere in what was pressed since the
// close-up opened. Its start button (bound on the template) opens on an exact entry or clears it.
class LockSequenceBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockSequenceBase>& t);

    // Every visit starts a fresh entry.
    void Open() override;
    void OpenInit() override;
    void Btn_TriggerClick(int index) override;
    [[nodiscard]] std::vector<std::string> ConfigFaults() const override;

    // An exact entry opens (and, with m_CompleteClose, closes the close-up at once); anything else is
    // cleared. Once the lock has opened it does nothing.
    void Btn_StartClick();

    std::string m_Key;   // the answer, trigger indexes written one after the other
    std::string m_MyKey; // the presses since the close-up opened
};
