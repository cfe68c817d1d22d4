#pragma once
#include "ui/TouchGates.h"

// One component's hold on a touch gate: it remembers whether this component closed the gate and has not
// opened it since, so every way an animation can end (its end, a kill, a deactivation, a destroy) opens
// the gate again, and only when this component is the one that closed it.
class HeldGate {
public:
    using Setter = void (*)(bool canTouch);
    [[nodiscard]] static HeldGate Game() { return HeldGate(&TouchGates::SetCanTouch); }
    [[nodiscard]] static HeldGate Ui() { return HeldGate(&TouchGates::SetCanUITouch); }

    void Close() {
        m_held = true;
        m_set(false);
    }
    // Opens the gate whoever closed it (the end of a play does, even after a callback closed it).
    void Open() {
        m_held = false;
        m_set(true);
    }
    // Opens it only if this component still holds it.
    void Release() {
        if (m_held) {
            Open();
        }
    }
    [[nodiscard]] bool Held() const { return m_held; }

private:
    explicit HeldGate(Setter set) : m_set(set) {}
    Setter m_set;
    bool m_held = false;
};
