#include "engine/platform/Reachability.h"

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
};
ReachState& S() {
    static ReachState s;
    return s;
}
} // namespace

bool Reachability::AnyNetwork() {
    std::function<bool()> probe;
    {
        std::lock_guard lock(S().mutex);
        if (S().forced) {
            return *S().forced;
        }
        probe = S().probe;
    }
    if (probe) {
        return probe();
    }
    return !Application::IsUnitTest();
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
}

bool Reachability::ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool any = false;
    for (ifaddrs* a = list; a && !any; a = a->ifa_next) {
        const unsigned flags = a->ifa_flags;
        any = a->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return any;
}

void Reachability::Reset() {
    std::lock_guard lock(S().mutex);
    S().forced.reset();
    S().probe = nullptr;
}

} // namespace engine
