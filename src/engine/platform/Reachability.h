#pragma once
#include <functional>
#include <optional>

namespace engine {

// "Is there any network?" off the device. A forced setting wins; otherwise an optional probe answers;
// without either, the answer is yes in the game and no in test executables, so a test never reaches a
// real server by accident. The probe is asked at most once a second of real time; in between its last
// answer stands.
class Reachability {
public:
    [[nodiscard]] static bool AnyNetwork();
    // Tests toggle this; nullopt hands the answer back to the probe.
    static void SetForced(std::optional<bool> reachable);
    [[nodiscard]] static std::optional<bool> Forced();
    static void SetProbe(std::function<bool()> probe);
    // True when some interface other than loopback is up with an address.
    [[nodiscard]] static bool ProbeInterfaces();
    // Back to the defaults (between tests).
    static void Reset();
};

} // namespace engine
