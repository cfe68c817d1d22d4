/*
 * Loads the channel's analytics settings from JSON resources and checks them for services that are
 * not built in. GetConfig goes through Cached, which calls LoadRecord until a record is found and
 * then keeps it in a file-level variable. The Check functions take such a record and raise the
 * developer alert when it holds values for their service. ResetRunState empties the kept record,
 * so the next GetConfig reads the resource again.
 */
#include "platform/analytics/AnalyzeAsset.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "platform/AdFrontNames.h"
#include "sdk/Tools.h"
#include "sdk/ZSDKSetting.h"

namespace names = adfront_names;

namespace {
// Adds a slash only where one is missing: "a" and "b" give "a/b", and so do "a/" and "b". An empty
// left side gets no slash, so the path stays relative.
std::string JoinPath(std::string left, std::string_view right) {
    if (!left.empty() && left.back() != '/') {
        left += '/';
    }
    return left + std::string(right);
}

// Yields none when the channel name is empty, the resource can't be loaded or its root is not an
// object. Only the last case is logged here, since a channel may simply have no such record.
template <typename T>
std::optional<T> LoadRecord(std::string_view assetName) {
    auto path = AnalyticsConfigPath(assetName);
    if (!path) {
        return std::nullopt;
    }
    auto json = engine::Resources::LoadJson(*path);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_object()) {
        engine::Log::Warning("analytics settings " + *path + " are not a JSON object; ignored");
        return std::nullopt;
    }
    T record;
    // The path travels in the context as the source of the data being read.
    engine::ReadContext ctx;
    ctx.source = *path;
    engine::Codec<T>::Read(*json, record, ctx);
    return record;
}

// A found record is kept; a missing one is looked for again.
template <typename T>
std::optional<T> Cached(std::optional<T>& cache, std::string_view assetName) {
    // Callers get a copy, so changing the result does not change the kept record; that is why
    // BeaconAsset has SetVersion.
    if (!cache) {
        cache = LoadRecord<T>(assetName);
    }
    return cache;
}

std::optional<AnalyzeAsset> g_analyze;
std::optional<BeaconAsset> g_beacon;

// True means nothing is configured, not that the service is usable. Callers that go on after true
// must still handle an absent record.
bool Check(bool configured, std::string_view alert) {
    if (!configured) {
        return true;
    }
    ShowConfigAlert(alert);
    return false;
}
} // namespace

std::optional<std::string> AnalyticsConfigPath(std::string_view assetName) {
    const std::string channel = ZSDKSetting::GetChannelName(false);
    // Without this test an empty channel would drop out of the path and the lookup would land in
    // the platform folder itself.
    if (channel.empty()) {
        return std::nullopt;
    }
    std::string folder = std::string(names::kConfigRoot) + Z_SDK::Tools::GetPlatformName();
    return JoinPath(JoinPath(folder, channel), assetName);
}

void ShowConfigAlert(std::string_view message) {
    Z_SDK::Tools::ShowNativeAlert(std::string(names::kAlertTitle), std::string(message),
                                  std::string(names::kAlertButton), "", nullptr, nullptr);
}

// The strings are the keys looked up in the JSON record; renaming one cuts existing settings files
// off from its field.
void AnalyzeAsset::Reflect(engine::TypeBuilder<AnalyzeAsset>& t) {
    t.Field("BuglyAppID", &AnalyzeAsset::BuglyAppID);
    t.Field("TalkingDataAppId", &AnalyzeAsset::TalkingDataAppId);
    t.Field("TalkingDataChannel", &AnalyzeAsset::TalkingDataChannel);
    t.Field("UmengAppKey", &AnalyzeAsset::UmengAppKey);
    t.Field("UmengChannel", &AnalyzeAsset::UmengChannel);
    t.Field("GDTActionAppID", &AnalyzeAsset::GDTActionAppID);
    t.Field("GDTActionSecretKey", &AnalyzeAsset::GDTActionSecretKey);
    t.Field("GDTActionChannel", &AnalyzeAsset::GDTActionChannel);
    t.Field("BDActionAppID", &AnalyzeAsset::BDActionAppID);
    t.Field("BDActionAppName", &AnalyzeAsset::BDActionAppName);
}

std::optional<AnalyzeAsset> AnalyzeAsset::GetConfig() {
    return Cached(g_analyze, names::kAnalyzeAsset);
}

bool AnalyzeAsset::CheckUmeng(const std::optional<AnalyzeAsset>& asset) {
    return Check(asset && !asset->UmengAppKey.empty(), names::kAlertUmeng);
}

// One of the two values is enough: an empty id with a filled secret key still raises the alert.
// The channel field alone does not count.
bool AnalyzeAsset::CheckGDTAction(const std::optional<AnalyzeAsset>& asset) {
    return Check(asset && (!asset->GDTActionAppID.empty() || !asset->GDTActionSecretKey.empty()),
                 names::kAlertGDTAction);
}

bool AnalyzeAsset::CheckBDAction(const std::optional<AnalyzeAsset>& asset) {
    return Check(asset && (!asset->BDActionAppID.empty() || !asset->BDActionAppName.empty()),
                 names::kAlertBDAction);
}

void AnalyzeAsset::ResetRunState() {
    g_analyze.reset();
}

void BeaconAsset::Reflect(engine::TypeBuilder<BeaconAsset>& t) {
    t.Field("AppKey", &BeaconAsset::AppKey);
    t.Field("ChannelID", &BeaconAsset::ChannelID);
    t.Field("Version", &BeaconAsset::Version);
}

std::optional<BeaconAsset> BeaconAsset::GetConfig() {
    return Cached(g_beacon, names::kBeaconAsset);
}

bool BeaconAsset::CheckBeacon(const std::optional<BeaconAsset>& asset) {
    return Check(asset && !asset->AppKey.empty(), names::kAlertBeacon);
}

// Does nothing before GetConfig has found a record, so a version set too early is lost rather than
// kept for later.
void BeaconAsset::SetVersion(const std::string& version) {
    if (g_beacon) {
        g_beacon->Version = version;
    }
}

void BeaconAsset::ResetRunState() {
    g_beacon.reset();
}
