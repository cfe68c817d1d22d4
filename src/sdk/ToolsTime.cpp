// Z_SDK::Tools: time on the trusted clock and calendar dates.
//
// Midnights, Mondays and day counts are worked out on the device's calendar for both the date and the
// reading of the result. Taking the date in one zone and reading it in another (a saved whole-hour
// offset against a +05:30 zone, or across a daylight-saving change) would put "the next midnight" in
// the past for part of the day, and a daily reset keyed on it would fire every frame.
#include "engine/core/Preferences.h"
#include "sdk/GetServerTime.h"
#include "sdk/SdkNetNames.h"
#include "sdk/Tools.h"

#include <cstdlib>

namespace Z_SDK {
namespace {

// The device's calendar date of a Unix stamp, at 00:00, as local time.
DateTime LocalDateOf(std::int64_t unixSeconds) {
    DateTime local = Tools::GetDateTime(unixSeconds, true);
    DateTime date = local.Date();
    date.Kind = DateTimeKind::Local;
    return date;
}

} // namespace

bool Tools::IsGetServerTime() {
    return GetServerTime::IsGetServerTime;
}

std::int64_t Tools::GetNowTimeStamp() {
    return GetServerTime::NowTimeStamp();
}

std::int64_t Tools::GetNow24TimeStamp(bool isUTC_Offset) {
    const std::int64_t now = GetNowTimeStamp();
    if (isUTC_Offset) {
        return DateTimeExtension::ToTimestamp(LocalDateOf(now).AddDays(1), false) + 1;
    }
    DateTime utcDate = GetDateTime(now, false).Date();
    utcDate.Kind = DateTimeKind::Utc;
    return DateTimeExtension::ToTimestamp(utcDate.AddDays(1), false) + 1;
}

std::int64_t Tools::GetNow24OverTimeStamp() {
    return GetNow24TimeStamp(true) - GetNowTimeStamp();
}

std::int64_t Tools::GetAfterTime(int hour) {
    return GetNowTimeStamp() + static_cast<std::int64_t>(hour) * 3600;
}

std::int64_t Tools::GetTimeStamp(const DateTime& dt) {
    return DateTimeExtension::ToTimestamp(dt, false);
}

DateTime Tools::GetDateTime(std::int64_t timeStamp, bool toLocal) {
    auto dt = DateTimeExtension::ToDateTime(timeStamp, toLocal, false);
    return dt ? *dt : *DateTime::Make(1970, 1, 1);
}

std::string Tools::GetStringTime(int offsetTime) {
    const std::int64_t t = GetNowTimeStamp() + offsetTime +
                           engine::Preferences::GetInt(std::string(NetNames::kUtcOffsetPref), 0);
    return GetDateTime(t, false).ToString(DataTimeExtensionConst::DateTimeFormatString);
}

std::int64_t Tools::GetNextWeekMondayTime() {
    const DateTime today = LocalDateOf(GetNowTimeStamp());
    // Sunday 1 day, Monday 7 (a week later), Tuesday 6, ... Saturday 2.
    const int weekday = today.DayOfWeek();
    const int days = weekday == 0 ? 1 : 8 - weekday;
    return DateTimeExtension::ToTimestamp(today.AddDays(days), false);
}

int Tools::GetDayFormTimeStamp(std::int64_t timestamp) {
    // UTC days, whatever the device's zone: a day count must not jump when the player travels.
    const DateTime utc = GetDateTime(timestamp, false);
    const DateTime epoch = *DateTime::Make(1970, 1, 1);
    return static_cast<int>(std::llabs((utc.Ticks - epoch.Ticks) / DateTime::TicksPerDay));
}

int Tools::GetTotalDay() {
    return GetDayFormTimeStamp(GetNowTimeStamp());
}

} // namespace Z_SDK
