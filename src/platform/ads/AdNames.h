/*
 * Holds the ad layer's shared asset and object names, log prefixes and alert texts as compile-time
 * string views, with no logic of its own. Many are fragments that a caller joins around a run-time
 * value, so their leading and trailing spaces are part of the text. A view has to be wrapped in
 * std::string before more text is appended with +, as AdRandomCtr::GetRandomItem2 does.
 */
#pragma once
#include <string_view>

// Fixed names and texts of the ad layer.
namespace ads {

inline constexpr std::string_view kAdConfigAsset = "adsdkconfig";
inline constexpr std::string_view kNativeCallBackObject = "NativeCallBack";
inline constexpr std::string_view kSdkHostObject = "Z_SDK";

// Weighted configuration.
inline constexpr std::string_view kLogDefaultConfig = "=======使用广告默认配置!";
inline constexpr std::string_view kLogServerConfig = "=======使用广告服务器配置!";
inline constexpr std::string_view kLogServerConfigText = "SeverConfig:";
// GetRandomItem2 puts the picked type's name directly after this text, with no separator.
inline constexpr std::string_view kLogPickWon = "恭喜获得一个";

// Rewarded-video selection.
inline constexpr std::string_view kLogRewardCn = "======CN 随机=======";
inline constexpr std::string_view kLogRewardOther = "======Other 随机=======";
inline constexpr std::string_view kLogRandomHit = "随机命中:";
inline constexpr std::string_view kLogRewardLookType = "  观看广告类型:";
inline constexpr std::string_view kLogPlayCount = " 播放次数: ";
inline constexpr std::string_view kLogRewardAbout = "   即将播放广告: ";

// Interstitial selection.
inline constexpr std::string_view kLogInterCn = "======插页 CN 随机=======";
inline constexpr std::string_view kLogInterOther = "======插页 Other 随机=======";
inline constexpr std::string_view kLogInterLookType = "  插页广告类型:";
inline constexpr std::string_view kLogInterAbout = "   即将播放插页广告: ";

// Banner, square and feed shows: "======显示 " + network name + the kind's suffix.
inline constexpr std::string_view kLogShowPrefix = "======显示 ";
// Starts with a space, which the square and feed suffixes lack: a network named X gives "======显示
// X Banner" here but "======显示 X信息流广告" for a feed.
inline constexpr std::string_view kLogBannerSuffix = " Banner";
inline constexpr std::string_view kLogCubeSuffix = "中间方形 Banner";
inline constexpr std::string_view kLogFeedSuffix = "信息流广告";

// Adapter base.
inline constexpr std::string_view kLogAlreadyCreated = "== 已经创建过了:";
inline constexpr std::string_view kAlertTitle = "警告";
inline constexpr std::string_view kAlertButton = "确定";
inline constexpr std::string_view kAlertNoChannelBefore = "未发现";
inline constexpr std::string_view kAlertNoChannelAfter = "配置 对应的渠道名称";
inline constexpr std::string_view kAlertIosChannel = "渠道选择错误,当前为安卓渠道,但是你选择的是IOS渠道配置";
inline constexpr std::string_view kAlertMissingAsset = "没找到广告配置文件: Resources/";
inline constexpr std::string_view kAlertIdsBefore = "未配置 ";
inline constexpr std::string_view kAlertIdsAfter = " 相关ID";
inline constexpr std::string_view kIosChannel = "IOS";
// Ends in the slash, so the platform part of a record's path follows without another one.
inline constexpr std::string_view kConfigRoot = "ZSDK/";

// Native callbacks.
inline constexpr std::string_view kLogInitCallBack = "===InitCallBack:";

} // namespace ads
