#pragma once
#include "platform/AdFrontNames.h"

#include <string>

// The iOS counterparts of the Android bridge. Nothing calls them in this build; they answer as the iOS
// stubs do.
class DeviceInfo_IOS {
public:
    static void hideLoading() {}
    static void showLoading() {}
    static void OpenNotification() {}
    static void ShowPrivacy(const std::string&, const std::string&, const std::string&, const std::string&) {}
    static void ShowPrivacyWeb(const std::string&) {}
    [[nodiscard]] static bool IsMessageNotificationServiceOpen() { return true; }
    [[nodiscard]] static std::string GetBundleVersion_IOS() { return {}; }
    [[nodiscard]] static std::string GetAppInfo() { return {}; }
    static void Z_ShowAlert(const std::string&, const std::string&, const std::string&, const std::string&) {}
    static void Z_UnZip(const std::string&, const std::string&) {}
    // A fixed stand-in id, not a device's advertising id.
    [[nodiscard]] static std::string Z_GetIdfa() { return std::string(adfront_names::kIdfaStub); }
    static void Z_CopyTextToClipboard(const std::string&) {}
    [[nodiscard]] static bool z_IsDev() { return true; }
};
