/*
 * Records the calls made to the ad SDK: initializations and test devices in process-wide state,
 * registrations and shows in the ad object itself, with no handler called from here.
 */
#include "platform/ads/AudienceNetwork.h"

#include "engine/core/GameObject.h"

namespace AudienceNetwork {
namespace {
int g_initializeCount = 0;
std::vector<std::string>& Devices() {
    static std::vector<std::string> devices;
    return devices;
}
} // namespace

void AudienceNetworkAds::Initialize() {
    ++g_initializeCount;
}
int AudienceNetworkAds::InitializeCount() {
    return g_initializeCount;
}
void AudienceNetworkAds::Reset() {
    g_initializeCount = 0;
}

void AdSettings::AddTestDevice(const std::string& deviceId) {
    Devices().push_back(deviceId);
}
const std::vector<std::string>& AdSettings::TestDevices() {
    return Devices();
}
void AdSettings::Reset() {
    Devices().clear();
}

// Stores only the host's name, empty for a null host, so the host need not outlive the ad.
void AdObject::Register(engine::GameObject* host) {
    m_registeredWith = host ? host->Name() : std::string();
}

bool AdObject::Show() {
    ++m_shows;
    return true;
}

} // namespace AudienceNetwork
