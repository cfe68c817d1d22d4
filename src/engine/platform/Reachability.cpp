/*
 * Decides whether there is a network from three sources in turn: the forced value, the probe's
 * recent or fresh answer, and a default for when no probe is set. The settings sit in one state
 * object behind a mutex. AnyNetwork copies the probe and releases the lock before calling it, so a
 * slow probe does not block the other calls.
 */
#include "engine/platform/Reachability.h"

#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <atomic>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>

namespace engine {
namespace {
struct ReachState {
    std::mutex mutex;
    std::optional<bool> forced;
    std::function<bool()> probe;
    // The probe's last answer: asking the system costs several system calls, and waiting code asks
    // every frame.
    std::optional<bool> cached;
    double cachedAt = 0;
};

constexpr double kProbeInterval = 1.0; // seconds of real time between two questions to the system
ReachState& S() {
    static ReachState s;
    return s;
}
} // namespace

bool Reachability::AnyNetwork() {
    std::function<bool()> probe;
    const double now = Time::RealTimeSinceStartup();
    {
        std::lock_guard lock(S().mutex);
        if (S().forced) {
            return *S().forced;
        }
        // An answer from 10.0 s serves a call at 10.4 s; at 11.0 s the probe is asked again. The
        // last test rejects an answer stamped later than now, which would otherwise stand until
        // the clock caught up.
        if (S().cached && now - S().cachedAt < kProbeInterval && now >= S().cachedAt) {
            return *S().cached;
        }
        probe = S().probe;
    }
    if (!probe) {
        return !Application::IsUnitTest();
    }
    const bool answer = probe();
    std::lock_guard lock(S().mutex);
    if (S().probe) { // not replaced or reset meanwhile
        S().cached = answer;
        S().cachedAt = now;
    }
    return answer;
}

void Reachability::SetForced(std::optional<bool> reachable) {
    std::lock_guard lock(S().mutex);
    S().forced = reachable;
}

std::optional<bool> Reachability::Forced() {
    std::lock_guard lock(S().mutex);
    return S().forced;
}

void Reachability::SetProbe(std::function<bool()> probe) {
    std::lock_guard lock(S().mutex);
    S().probe = std::move(probe);
    // Without this the old probe's answer could stand for up to a second.
    S().cached.reset();
}

bool Reachability::ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool any = false;
    for (ifaddrs* a = list; a && !any; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        // An interface without an address has a null ifa_addr and does not count.
        any = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return any;
}

void Reachability::Reset() {
    std::lock_guard lock(S().mutex);
    S().forced.reset();
    S().probe = nullptr;
    S().cached.reset();
}

} // namespace engine
