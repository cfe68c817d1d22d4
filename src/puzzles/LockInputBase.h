#pragma once
#include "engine/core/Math.h"
#include "puzzles/LockBase.h"

#include <string>
#include <vector>

// A keypad: triggers 0 to 9 type their digit, 10 deletes the last one, 11 clears, 12 confirms. A full
// entry that is wrong disables the keys and flashes the display red three times (0.6 s), then clears.
// With autoComplete the lock opens on the key that completes the right code; without it the right code
// waits for the confirm key.
class LockInputBase : public LockBase {
public:
    static void Reflect(engine::TypeBuilder<LockInputBase>& t);

    void CloseInit() override;
    void Btn_TriggerClick(int index) override;

    // Opens when the entry is the code.
    void Complete();
    [[nodiscard]] bool IsComplete() const;
    // The display shows the whole entry; text i of displayTexts entry i (empty past the entry).
    void UpdataShow();

    std::vector<std::string> stringList;   // one entry per key
    engine::Ref<engine::Text> displayText; // may be absent
    std::string needString;                // the code
    int length = 0;                        // the code's length, taken at set-up
    bool autoComplete = true;              // compare after every key
    Texts displayTexts;
    engine::Color textDefaultColor;

protected:
    void OnDestroy() override;

private:
    [[nodiscard]] std::string Entry() const;
    void SetButtonsEnabled(bool enabled);
    void EndFlash();
    bool m_Flashing = false;
};
