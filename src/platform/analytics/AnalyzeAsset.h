#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
template <typename T>
class TypeBuilder;
}

// The channel's analytics settings, the record "ZSDK/<platform>/<channel>/AnalyzeAsset" among the
// built-in resources (no platform folder on this desktop build). A found record is kept for the run; a
// missing one is looked for again on the next call. The ids and keys are never logged.
struct AnalyzeAsset {
    std::string BuglyAppID;
    std::string TalkingDataAppId;
    std::string TalkingDataChannel;
    std::string UmengAppKey;
    std::string UmengChannel;
    std::string GDTActionAppID;
    std::string GDTActionSecretKey;
    std::string GDTActionChannel;
    std::string BDActionAppID;
    std::string BDActionAppName;

    [[nodiscard]] static std::optional<AnalyzeAsset> GetConfig();
    // Each check answers true when nothing of its service is configured; otherwise it shows the
    // developer alert (the service is not built in) and answers false. None counts as nothing configured.
    [[nodiscard]] static bool CheckUmeng(const std::optional<AnalyzeAsset>& asset);
    [[nodiscard]] static bool CheckGDTAction(const std::optional<AnalyzeAsset>& asset);
    [[nodiscard]] static bool CheckBDAction(const std::optional<AnalyzeAsset>& asset);

    static void Reflect(engine::TypeBuilder<AnalyzeAsset>& t);
    static void ResetRunState();
};

// The third analytics service's settings, the record "BeaconAsset" beside AnalyzeAsset.
struct BeaconAsset {
    std::string AppKey;
    std::string ChannelID;
    std::string Version;

    [[nodiscard]] static std::optional<BeaconAsset> GetConfig();
    [[nodiscard]] static bool CheckBeacon(const std::optional<BeaconAsset>& asset);
    // Sets Version on the kept record, when there is one.
    static void SetVersion(const std::string& version);

    static void Reflect(engine::TypeBuilder<BeaconAsset>& t);
    static void ResetRunState();
};

// "ZSDK/<platform>/<channel>/<assetName>", or none when the channel name is empty.
[[nodiscard]] std::optional<std::string> AnalyticsConfigPath(std::string_view assetName);
// The developer alert of a configuration mistake: title "警告", one button "确定", no actions.
void ShowConfigAlert(std::string_view message);
