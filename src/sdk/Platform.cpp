/*
 * Tells which channel and platform the game runs as and whether it is a development build. The
 * development answer is worked out once under a lock, then read without it from two atomics until
 * ResetRunState clears them.
 */
#include "sdk/Platform.h"

#include "engine/core/Resources.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "platform/PlatformNames.h"
#include "sdk/Tools.h"

#include <array>
#include <atomic>
#include <mutex>
#include <utility>

namespace {

std::mutex g_debugLock;
std::atomic<bool> _IsDebug{false};
std::atomic<bool> isCheck{false};

// A new channel needs an entry here and a larger array size. A size above the number of entries
// would add pairs of C_None and an empty name.
constexpr std::array<std::pair<ChannelID, std::string_view>, 21> kChannelNames{{
    {ChannelID::C_None, "C_None"},
    {ChannelID::C_OPPO, "C_OPPO"},
    {ChannelID::C_VIVO, "C_VIVO"},
    {ChannelID::C_HuaWei, "C_HuaWei"},
    {ChannelID::C_MI, "C_MI"},
    {ChannelID::C_TX, "C_TX"},
    {ChannelID::C_UC, "C_UC"},
    {ChannelID::C_MZ, "C_MZ"},
    {ChannelID::C_M4399, "C_M4399"},
    {ChannelID::C_Samsung, "C_Samsung"},
    {ChannelID::C_Baidu, "C_Baidu"},
    {ChannelID::C_Nubia, "C_Nubia"},
    {ChannelID::C_Qihoo360, "C_Qihoo360"},
    {ChannelID::C_YYH, "C_YYH"},
    {ChannelID::C_TapTap, "C_TapTap"},
    {ChannelID::C_M3839, "C_M3839"},
    {ChannelID::C_YLH, "C_YLH"},
    {ChannelID::C_IOS, "C_IOS"},
    {ChannelID::C_GooglePlay, "C_GooglePlay"},
    {ChannelID::C_XQV, "C_XQV"},
    {ChannelID::C_Other, "C_Other"},
}};

// The SDK's integer reading: a text with exactly one point keeps its whole part ("500.9" is 500).
int ToInt(const std::string& text, int defaultValue) {
    if (text.empty()) {
        return defaultValue;
    }
    auto parts = engine::Split(text, '.');
    // Text with two or more points, such as "1.2.3", goes to ParseInt whole.
    return engine::ParseInt(parts.size() == 2 ? parts[0] : text).value_or(defaultValue);
}

} // namespace

std::string ChannelIDName(ChannelID id) {
    for (const auto& [value, name] : kChannelNames) {
        if (value == id) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<int>(id));
}

bool Platform::IsRuntimeAndroid() {
    return engine::Application::PlatformName() == "Android";
}

bool Platform::IsGooglePlay() {
    return Z_SDK::Tools::GetChannelID() == ChannelID::C_GooglePlay;
}

bool Platform::IsDebug() {
    if (isCheck) {
        return _IsDebug;
    }
    std::lock_guard lock(g_debugLock);
    // Another thread may have finished the work while this one waited for the lock.
    if (isCheck) {
        return _IsDebug;
    }
    auto text = engine::Resources::LoadText(std::string(platform_names::kBuildSetResource));
    bool flag = text && !text->empty() && ToInt(*text, 0) == 500;
    // Asked whatever the resource said.
    bool dev = Z_SDK::Tools::IsDev();
    _IsDebug = flag || dev;
    // Set last: a reader that sees isCheck true without the lock must find the finished answer in
    // _IsDebug.
    isCheck = true;
    return _IsDebug;
}

void Platform::ResetRunState() {
    std::lock_guard lock(g_debugLock);
    IsQrv = false;
    _IsDebug = false;
    isCheck = false;
}
