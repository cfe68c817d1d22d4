#pragma once
#include <functional>

namespace engine {

// The device's local notifications off the device: nothing is ever posted, but a tap on one can be
// played by tests (or a developer tool) to reach the handler the game set. Main thread only.
class LocalNotifications {
public:
    using ClickHandler = std::function<void(int id)>;
    // The latest handler wins; an empty one switches clicks off.
    static void SetClickHandler(ClickHandler handler);
    // A tap on the notification with this id; false when no handler is set.
    static bool Click(int id);
    static void Reset();
};

} // namespace engine
