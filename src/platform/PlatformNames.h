#pragma once
#include <string_view>

// Fixed names of the platform layer: the native utility class, its method names, the receiver of the
// native answers and the build-set resource.
namespace platform_names {

inline constexpr std::string_view kAppUtilsClass = "com.tindrel.sdk.AppUtils";
inline constexpr std::string_view kCurrentActivityField = "currentActivity";

// Native method names, as the utility class (or, for getPackageName, the activity) spells them.
inline constexpr std::string_view kGetPackageName = "getPackageName";
inline constexpr std::string_view kPackageName = "packageName";
inline constexpr std::string_view kAppVer = "appVer";
inline constexpr std::string_view kVersionCode = "versionCode";
inline constexpr std::string_view kShowAlert = "ShowAlert";
inline constexpr std::string_view kShowPrivacyDialog = "ShowPrivacyDialog";
inline constexpr std::string_view kShowWeb = "ShowWeb";
inline constexpr std::string_view kIsNotificationOpen = "IsNotificationOpen";
inline constexpr std::string_view kOpenNotificationSetting = "OpenNotificationSetting";
inline constexpr std::string_view kRequestPermissions = "requestPermissions";
inline constexpr std::string_view kGetUUID = "GetUUID";
inline constexpr std::string_view kGetInternalPath = "GetInternalPath";
inline constexpr std::string_view kCopyTextToClipboard = "CopyTextToClipboard";

// The native side answers alerts and the privacy dialog with messages to the SDK host object.
inline constexpr std::string_view kSdkHostObject = "Z_SDK";
inline constexpr std::string_view kAlertCallBack = "AlertCallBack";
inline constexpr std::string_view kPrivacyCall = "PrivacyCall";

// Built-in text resource that marks a development build when it reads "500".
inline constexpr std::string_view kBuildSetResource = "BuildSet";
inline constexpr std::string_view kBuildSetDevValue = "500";

} // namespace platform_names
