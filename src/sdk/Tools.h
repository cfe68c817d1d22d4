#pragma once
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/RunSlot.h"
#include "sdk/DateTimeExtension.h"
#include "sdk/Platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Z_SDK {

// The SDK's static toolbox: channel and app identity, calls to the native side, time on the trusted
// clock, time texts, colours, hashes, Base64, random letters and shuffles. Nothing here throws: bad
// input is logged and gives the default named at each member.
class Tools {
public:
    using Action = std::function<void()>;

    // Channel and identity.
    [[nodiscard]] static ChannelID GetChannelID();
    [[nodiscard]] static std::string GetChannelStr();
    static void SetChannelID(ChannelID id);
    // The detection rules: the settings' channel name when it is "GooglePlay" or "TapTap", else the
    // package name, lower-cased and matched by substring in a fixed order; C_Other when nothing matches.
    [[nodiscard]] static ChannelID DetectChannel(std::string_view settingsChannelName,
                                                 std::string_view packageName);
    [[nodiscard]] static bool IsGooglePlayOrIOS();
    [[nodiscard]] static bool IsShowLuckyBtn();
    // Chinese or simplified Chinese; traditional Chinese does not count.
    [[nodiscard]] static bool IsChinese();
    // Fetched from the native side once per run; empty here.
    [[nodiscard]] static std::string GetAppVersion();
    [[nodiscard]] static std::string GetAppVersionCode();
    // "OSX", "Windows", "IOS", "Android", "WebGL"; empty for any other platform, this one included.
    [[nodiscard]] static std::string GetPlatformName();
    [[nodiscard]] static bool IsDev();
    [[nodiscard]] static bool IsNotificationOpen();
    static void OpenNotificationSetting();
    // A two-button native alert; an empty sTwoBtn gives one button. The native answer "1" or "2"
    // reaches OnAlertCallBack, which calls the matching action when it was given.
    static void ShowNativeAlert(const std::string& sTitle, const std::string& sMsg,
                                const std::string& sOneBtn, const std::string& sTwoBtn,
                                Action btnOneCall = {}, Action btnTwoCall = {});
    static void RequestPermissions(const std::string& permissions);
    [[nodiscard]] static std::string GetIdfa();
    static void CopyToClipboard(const std::string& text);

    // The latest native alert's button handler; the SDK host's AlertCallBack message calls it with the
    // button id. An older alert's answer after a newer alert reaches the newer handler; a new engine run
    // starts without one.
    static inline engine::RunSlot<void(const std::string&)> OnAlertCallBack;
    // The advertising id from the native IdafCallBack message.
    static inline std::string IOSADFA;

    // Time on the trusted clock, in Unix seconds (64-bit).
    [[nodiscard]] static bool IsGetServerTime();
    [[nodiscard]] static std::int64_t GetNowTimeStamp();
    // The next midnight + 1 s: of the device's day with isUTC_Offset, of the UTC day without it.
    [[nodiscard]] static std::int64_t GetNow24TimeStamp(bool isUTC_Offset);
    // Seconds left in the device's day, plus 1.
    [[nodiscard]] static std::int64_t GetNow24OverTimeStamp();
    [[nodiscard]] static std::int64_t GetAfterTime(int hour);
    [[nodiscard]] static std::int64_t GetTimeStamp(const DateTime& dt);
    // 1970-01-01 00:00:00 (unspecified kind) when the stamp is outside the calendar.
    [[nodiscard]] static DateTime GetDateTime(std::int64_t timeStamp, bool toLocal);
    // "yyyy-MM-dd HH:mm:ss" of now + offsetTime + the preference "utcOffset", read as UTC.
    [[nodiscard]] static std::string GetStringTime(int offsetTime);
    // The coming Monday 00:00 of the device's calendar; on a Monday, the one a week later.
    [[nodiscard]] static std::int64_t GetNextWeekMondayTime();
    // Whole days from 1970-01-01 00:00 to the stamp's local date and time on the device's calendar,
    // truncated toward zero, as an absolute value.
    [[nodiscard]] static int GetDayFormTimeStamp(std::int64_t timestamp);
    [[nodiscard]] static int GetTotalDay();

    // Texts and numbers.
    // The standard time-span text: [-][d.]hh:mm:ss (one day and one hour: 1.01:00:00).
    [[nodiscard]] static std::string FormatTime(int time);
    // A short countdown: 59 s give 00:59, 3725 s with isHMSFomart give 1:02:05.
    [[nodiscard]] static std::string FormatTime1(int value, bool isHMSFomart);
    // A signed decimal 32-bit integer with white space around it allowed; 0 otherwise.
    [[nodiscard]] static int Str2Int(std::string_view str);

    // Colours.
    // "#RRGGBB" or "#RRGGBBAA"; anything else logs and gives (0, 0, 0, 0).
    [[nodiscard]] static engine::Color GetColorHex(std::string_view strHexColor);
    [[nodiscard]] static engine::Color GetColorFloat(float r, float g, float b, float a);
    [[nodiscard]] static engine::Color GetColor255(int r, int g, int b, int a);

    // Hashes and encodings.
    // 32 lower-case hex digits of the MD5 of the UTF-8 bytes.
    [[nodiscard]] static std::string md5(std::string_view source);
    // MD5 of the file's bytes; an unreadable file logs "md5file() fail, error:" and the cause, and gives "".
    [[nodiscard]] static std::string md5file(const std::string& file);
    // Standard Base64 with "=" padding and no line breaks.
    [[nodiscard]] static std::string Base64Encode(std::string_view message);
    // White space inside the text is skipped. Invalid Base64 logs and gives "".
    [[nodiscard]] static std::string Base64Decode(std::string_view message);
    // As Base64Decode, but invalid text gives nothing (and no log line), so callers can tell it from "".
    [[nodiscard]] static std::optional<std::string> TryBase64Decode(std::string_view message);

    // Random values, all from the one seedable generator of the process.
    [[nodiscard]] static std::string RandomString(int size, bool lowerCase);
    // The same elements in random order; the input is not changed.
    template <typename T>
    [[nodiscard]] static std::vector<T> RandomSort(const std::vector<T>& array) {
        std::vector<T> result = array;
        engine::Random::Shuffle(result);
        return result;
    }
    // As RandomSort; a null list gives an empty list.
    template <typename T>
    [[nodiscard]] static std::vector<T> RandomSortList(const std::vector<T>* list) {
        return list ? RandomSort(*list) : std::vector<T>{};
    }
    template <typename T>
    [[nodiscard]] static std::vector<T> RandomSortList(const std::vector<T>& list) {
        return RandomSort(list);
    }

    // Copies: C++ values copy themselves, field by field.
    template <typename T>
    [[nodiscard]] static T DeepCopy(const T& obj) {
        return obj;
    }
    template <typename T>
    [[nodiscard]] static T DeepCopy2(const T& obj) {
        return obj;
    }

    // File forwards.
    static void DeleteDirectory(const std::string& directoryPath, bool isDeleteRoot);
    static void DeleteAllFile(const std::string& dir);
    static void CopyFolder(const std::string& sourcePath, const std::string& destPath, bool CopyChildFolder);
    static void Z_UnZip(const std::string& sPath, const std::string& sDestination);
    [[nodiscard]] static std::string GetEngineBuildVersion() { return {}; }

    // Forgets the values worked out on first use (a new run); the engine calls it at start.
    static void ResetRunState();

private:
    static inline ChannelID channelID = ChannelID::C_None;
    static inline std::optional<std::string> AppVersion;
    static inline std::optional<std::string> AppVersionCode;
};

} // namespace Z_SDK
