#pragma once

namespace engine {

// Turns the window's SDL events into raw input (left mouse button and touch fingers as pointers, Escape
// and Android back, text typing), resizes the screen, and quits on window close. Input phase, before
// the event system.
void PumpWindowEvents();

} // namespace engine
