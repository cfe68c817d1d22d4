#pragma once
#include <string>
#include <vector>

namespace engine {

struct NativeMessage {
    std::string object;
    std::string method;
    std::string message;
};

// Messages from the native side to a named object's method (one string argument). Sent from any thread,
// delivered on the main thread between frames through the method registry.
class NativeMessages {
public:
    static void Send(std::string object, std::string method, std::string message);
    // Delivers everything queued so far; the frame loop calls it once per frame.
    static void Deliver();
    [[nodiscard]] static size_t Pending();
    // True while Deliver runs a handler on this thread: a receiver that must only hear the native side
    // (and not, say, a button's callback list naming the same method) checks it.
    [[nodiscard]] static bool IsDelivering();
    // What was delivered (tests read it); the list is cleared with Reset.
    [[nodiscard]] static std::vector<NativeMessage> Delivered();
    static void Reset();
};

} // namespace engine
