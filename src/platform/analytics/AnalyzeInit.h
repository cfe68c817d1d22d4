#pragma once
#include "engine/core/RunSlot.h"

#include <functional>
#include <map>
#include <string>

// Starts the analytics and crash-report services from the channel's AnalyzeAsset at SDK start-up.
// Off the device every service is the engine's recording stand-in: nothing is sent anywhere.
class AnalyzeInit {
public:
    // The analytics service, the two services this build does not include (they only warn about stray
    // settings), then the crash reporter.
    static void Init();

    // How the crash reporter is started: (Android id, iOS id, debug). The SDK's factory takes it over
    // when it is built; until then the reporter is started directly.
    // Set at every engine start.
    using CrashReporterStart = engine::RunSlot<void(const std::string&, const std::string&, bool)>;
    static inline CrashReporterStart InitBugly;
};

class TalkingDataInit {
public:
    static void Init();
    // The channel name reported to the service: the asset's own wins, then the channel value's name,
    // then (for C_Other and C_None) the SDK settings' channel name.
    [[nodiscard]] static std::string ReportedChannel(const std::string& assetChannel);
};

class UmengInit {
public:
    static void Init();
};

class BeaconAction {
public:
    static inline bool m_isInit = false;
    static void Init();
    // Nothing unless the service was started, which this build never does.
    static void Event(const std::string& actionId, const std::map<std::string, std::string>& parameters);
};

// The crash reporter's start, once per run.
class BuglyAgent2 {
public:
    static inline bool IsInitialized = false;
    // An empty id, or any call after the first start, does nothing.
    static void InitWithAppId(const std::string& appId);
};

// The analytics SDK's calls used at start-up. Off the device they go to the engine's recording sink.
class TalkingDataGA {
public:
    enum class AccountType { ANONYMOUS };
    static void OnStart(const std::string& appId, const std::string& channelId);
    [[nodiscard]] static std::string GetDeviceId();
    static void SetAccount(const std::string& accountId, AccountType type);
    static void SetGameServer(const std::string& server);
};
