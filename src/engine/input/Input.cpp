/*
 * Forwards polling calls to the EventSystem service, which holds the state. Push only appends to
 * its queue, so the answers change when Process next runs.
 */
#include "engine/input/Input.h"

#include "engine/input/EventSystem.h"

namespace engine {

int Input::TouchCount() {
    return EventSystem::Get().TouchCount();
}
bool Input::MultiTouchEnabled() {
    return EventSystem::Get().multiTouch;
}
void Input::SetMultiTouchEnabled(bool on) {
    EventSystem::Get().multiTouch = on;
}
// A quick tap can set both this and the up flag in one frame, with PointerHeld already false.
bool Input::PointerDownThisFrame() {
    return EventSystem::Get().ThisFrame().pointerDown;
}
bool Input::PointerUpThisFrame() {
    return EventSystem::Get().ThisFrame().pointerUp;
}
bool Input::PointerHeld() {
    return EventSystem::Get().PointerHeld();
}
Vec2 Input::PointerPosition() {
    return EventSystem::Get().LastPosition();
}
bool Input::EscapeReleasedThisFrame() {
    return EventSystem::Get().ThisFrame().escapeUp;
}
void Input::Push(RawInput e) {
    EventSystem::Get().Queue(std::move(e));
}

} // namespace engine
