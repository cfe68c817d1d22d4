/*
 * Gathers setting keys, channel names and log texts as compile-time string views, so that a
 * wording is changed in one place. The constants are inline, so the translation units that include
 * them share one object for each. Some are complete messages, while others are prefixes that need
 * more text after them.
 */
#pragma once
#include <string_view>

// Fixed names and log texts of the SDK's utilities: platform and channel, tools and time, files, zip and
// big numbers.
namespace Z_SDK {

// Settings.
inline constexpr std::string_view kZSDKSettingResource = "ZSDK/ZSDKSetting";
inline constexpr std::string_view kSettingChannelName = "channelName";
inline constexpr std::string_view kSettingDefineSymbols = "defineSymbols";
inline constexpr std::string_view kSettingBroken = "配置文件错误!";

// Channel detection.
inline constexpr std::string_view kChannelGooglePlay = "GooglePlay";
inline constexpr std::string_view kChannelTapTap = "TapTap";
inline constexpr std::string_view kSetChannelLog = "-------Set渠道: ";
inline constexpr std::string_view kSetChannelIdLog = " -----渠道ID:";

// Tools.
inline constexpr std::string_view kTimestampToLocalError = "时间戳转本地时间错误:{0}";
// A prefix only: Tools::md5file turns it into a std::string first, then appends the reason and the
// file path.
inline constexpr std::string_view kMd5FileFail = "md5file() fail, error:";

// Zip.
inline constexpr std::string_view kZipMainUnZip = "==开始主线程解压!";
inline constexpr std::string_view kZipAsyncUnZip = "==开始异步解压!";
inline constexpr std::string_view kZipAsyncZip = "==开始异步压缩!";
inline constexpr std::string_view kZipUnZipError = "==解压错误:";
inline constexpr std::string_view kZipEmptyFolder = "==要压缩的文件夹不能为空！";
inline constexpr std::string_view kZipMissingFolder = "==要压缩的文件夹不存在！";
inline constexpr std::string_view kZipAndroidName = "Android";
inline constexpr std::string_view kZipAndroidRename = "ZipAndroid";

// Files.
inline constexpr std::string_view kCopyDirFailed = "无法复制!";
inline constexpr std::string_view kFileUtilsSavePath = "存储路径: ";

// Big numbers.
inline constexpr std::string_view kSdkIntDivideByZero = "除零错误！";
// Ends inside an open quote, so the offending text and a closing quote have to follow it.
inline constexpr std::string_view kSdkIntNotANumber = "Z_SDKInt: not a decimal number '";

} // namespace Z_SDK
