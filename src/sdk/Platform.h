#pragma once
#include <string>
#include <string_view>

// Distribution channels (store or publisher) the build can be made for. The channel's name is the
// value's name ("C_GooglePlay"); analytics and the SDK's configuration paths use it.
enum class ChannelID {
    C_None = 0,
    C_OPPO = 1,
    C_VIVO = 2,
    C_HuaWei = 3,
    C_MI = 4,
    C_TX = 5,
    C_UC = 6,
    C_MZ = 7,
    C_M4399 = 8,
    C_Samsung = 9,
    C_Baidu = 10,
    C_Nubia = 11,
    C_Qihoo360 = 12,
    C_YYH = 13,
    C_TapTap = 14,
    C_M3839 = 15,
    C_YLH = 16,
    C_IOS = 30,
    C_GooglePlay = 40,
    C_XQV = 50, // the channel publisher of the IsQrv flavour
    C_Other = 90,
};

// "C_GooglePlay" for C_GooglePlay; a number outside the list gives its decimal text.
[[nodiscard]] std::string ChannelIDName(ChannelID id);

// What the build has and where it runs. The fixed flags are this desktop build's: it targets Linux, so
// the Android-only roads (the publisher's start hook) stay closed.
class Platform {
public:
    static constexpr bool IsEditor = false;
    static constexpr bool IsAndroid = false;
    static constexpr bool IsiOS = false;
    static constexpr bool IsWebGL = false;
    static constexpr bool IsQRVQuick = false;
    static constexpr bool IsBugly = true;
    static constexpr bool IsTalkingData = true;
    static constexpr bool IsUmeng = false;
    static constexpr bool IsBeacon = false;
    static constexpr bool IsTanv = false;

    // The channel publisher's flavour; its start hook sets it before the first scene.
    static inline bool IsQrv = false;

    // The running platform reports itself as Android.
    [[nodiscard]] static bool IsRuntimeAndroid();
    [[nodiscard]] static bool IsGooglePlay();
    // Development build: "BuildSet" read as an integer is 500, or the bridge's IsDev says so. Worked
    // out once per run; safe from any thread, so the log may ask it from workers.
    [[nodiscard]] static bool IsDebug();

    // Forgets what was worked out (a new run); the engine calls it at start.
    static void ResetRunState();
};
