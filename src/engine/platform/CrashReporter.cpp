/*
 * Keeps the app id of each start, repeats included, in one static list that Starts hands out by
 * reference and Clear empties.
 */
#include "engine/platform/CrashReporter.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string>& Recorded() {
    static std::vector<std::string> starts;
    return starts;
}
} // namespace

void CrashReporter::Start(const std::string& appId) {
    Log::Info("crash reporter: started (nothing is sent off the device)");
    Recorded().push_back(appId);
}

const std::vector<std::string>& CrashReporter::Starts() {
    return Recorded();
}

void CrashReporter::Clear() {
    Recorded().clear();
}

} // namespace engine
