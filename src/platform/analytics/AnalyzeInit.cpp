/*
 * Starts the analytics session and the crash reporter from the channel's settings, and warns about
 * services that are missing or not set up. AnalyzeInit::Init runs the service starters one after
 * another, and each gives up on its own without stopping the next. The crash reporter comes last,
 * started through the InitBugly slot if that is filled and otherwise by BuglyAgent2. The services
 * share the kept AnalyzeAsset record, while BeaconAction uses its own.
 */
#include "platform/analytics/AnalyzeInit.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/CrashReporter.h"
#include "platform/AdFrontNames.h"
#include "platform/analytics/AnalyzeAsset.h"
#include "sdk/Log.h"
#include "sdk/Platform.h"
#include "sdk/Tools.h"
#include "sdk/ZSDKSetting.h"

namespace names = adfront_names;

namespace {
std::string Channel() {
    return ZSDKSetting::GetChannelName(false);
}

// "渠道 [<channel>" + rest, as a development warning.
void ChannelWarning(std::string_view rest) {
    Log::w(std::string(names::kWarnChannelBefore) + Channel() + std::string(rest));
}
} // namespace

void AnalyzeInit::Init() {
    TalkingDataInit::Init();
    UmengInit::Init();
    BeaconAction::Init();

    auto asset = AnalyzeAsset::GetConfig();
    // A missing record and an empty id are treated alike, so both end in the same warning.
    const std::string id = asset ? asset->BuglyAppID : std::string();
    if (id.empty()) {
        ChannelWarning(names::kWarnNoBuglyId);
        return;
    }
    if constexpr (!Platform::IsBugly) {
        ChannelWarning(names::kWarnNoBuglyBuild);
        return;
    }
    // The slot takes an Android and an iOS id; the settings hold just one, so it is passed for
    // both, with debug off.
    if (InitBugly) {
        InitBugly(id, id, false);
    } else {
        BuglyAgent2::InitWithAppId(id);
    }
}

std::string TalkingDataInit::ReportedChannel(const std::string& assetChannel) {
    if (!assetChannel.empty()) {
        return assetChannel;
    }
    std::string channel = Z_SDK::Tools::GetChannelStr();
    // These two names say nothing about the actual channel, so the settings' channel name replaces
    // them. Any other name is reported as it is.
    if (channel == names::kChannelOther || channel == names::kChannelNone) {
        channel = Channel();
    }
    return channel;
}

void TalkingDataInit::Init() {
    auto asset = AnalyzeAsset::GetConfig();
    const std::string appId = asset ? asset->TalkingDataAppId : std::string();
    if (appId.empty()) {
        ChannelWarning(names::kWarnNoTalkingDataId);
        return;
    }
    // A non-empty appId proves that the record exists, so asset can be dereferenced from here on.
    const std::string channel = ReportedChannel(asset->TalkingDataChannel);
    if constexpr (!Platform::IsTalkingData) {
        ChannelWarning(names::kWarnNoTalkingDataBuild);
        return;
    }
    TalkingDataGA::OnStart(appId, channel);
    Log::i(std::string(names::kLogTalkingDataInit) + appId + std::string(names::kLogTalkingDataChannel) +
           channel);
    // The device id serves as the account name, so no login is needed before the session has an
    // account.
    TalkingDataGA::SetAccount(TalkingDataGA::GetDeviceId(), TalkingDataGA::AccountType::ANONYMOUS);
    const std::string version = Z_SDK::Tools::GetAppVersion();
    TalkingDataGA::SetGameServer(version);
    Log::i(std::string(names::kLogTalkingDataServer) + version + " ");
}

void UmengInit::Init() {
    auto asset = AnalyzeAsset::GetConfig();
    // CheckUmeng is false when a key is set, and the alert has then been shown. It is true for a
    // missing record too, hence the second test; the warning is left for a record without a key.
    if (!AnalyzeAsset::CheckUmeng(asset) || !asset) {
        return;
    }
    ChannelWarning(names::kWarnNoUmeng);
}

void BeaconAction::Init() {
    auto asset = BeaconAsset::GetConfig();
    if (!BeaconAsset::CheckBeacon(asset) || !asset) {
        return;
    }
    // The version goes into the kept record, because the local asset is only a copy. GetConfig
    // above has already filled that record, which SetVersion depends on.
    BeaconAsset::SetVersion(Z_SDK::Tools::GetAppVersion());
    ChannelWarning(names::kWarnNoBeacon);
}

// The service is never started in this build, so there is nothing to send to.
void BeaconAction::Event(const std::string&, const std::map<std::string, std::string>&) {}

void BuglyAgent2::InitWithAppId(const std::string& appId) {
    // An empty id leaves IsInitialized false, so a later call with a real id can still start the
    // reporter.
    if (IsInitialized || appId.empty()) {
        return;
    }
    // The native reporter class takes the activity and the id; off the device the recording stand-in.
    engine::CrashReporter::Start(appId);
    Log::i(std::string(names::kLogBuglyInit) + appId);
    IsInitialized = true;
}

void TalkingDataGA::OnStart(const std::string& appId, const std::string& channelId) {
    engine::Analytics::StartSession(appId, channelId);
}

std::string TalkingDataGA::GetDeviceId() {
    return engine::Analytics::DeviceId();
}

void TalkingDataGA::SetAccount(const std::string& accountId, AccountType type) {
    (void)type;
    // The type can be ignored because ANONYMOUS is the only value; a new account type would need
    // its own name passed here.
    engine::Analytics::SetAccount(accountId, std::string(names::kTalkingDataAnonymous));
}

void TalkingDataGA::SetGameServer(const std::string& server) {
    engine::Analytics::SetGameServer(server);
}
