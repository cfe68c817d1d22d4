/*
 * Builds the default network settings from compiled-in values and keeps one changeable copy for
 * the process, made on first use.
 */
#include "sdk/NetSettings.h"

#include "sdk/SdkNetNames.h"

namespace Z_SDK {

NetSettings NetSettings::Defaults() {
    NetSettings s;
    for (auto base : NetNames::kDefaultTimeEndpointBases) {
        s.m_TimeEndpointBases.emplace_back(base);
    }
    for (auto host : NetNames::kDefaultSntpHosts) {
        s.m_SntpHosts.emplace_back(host);
    }
    s.m_SntpPort = NetNames::kDefaultSntpPort;
    s.m_SntpReceiveTimeoutMs = NetNames::kSntpReceiveTimeoutMs;
    s.m_TimeRequestTimeoutSeconds = NetNames::kRequestTimeoutSeconds;
    s.m_RequestTimeoutSeconds = NetNames::kRequestTimeoutSeconds;
    return s;
}

NetSettings& NetSettings::Current() {
    static NetSettings current = Defaults();
    return current;
}

void NetSettings::Reset() {
    // Assigns into the same object, so a reference obtained from Current stays valid and sees the
    // defaults.
    Current() = Defaults();
}

} // namespace Z_SDK
