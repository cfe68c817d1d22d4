// Time on the trusted clock: the Tools members that read GetServerTime.
#include "engine/core/Preferences.h"
#include "sdk/GetServerTime.h"
#include "sdk/SdkNetNames.h"
#include "sdk/Tools.h"

#include <cstdlib>

namespace Z_SDK {
namespace {

// Unix seconds of a wall-clock value of the saved zone. Reading it back with the same offset that made
// it keeps "the next midnight" in one zone, so it never lies in the past when the device zone differs
// from the saved whole-hour offset (a +05:30 zone, a daylight-saving change, a traveller).
std::int64_t FromSavedZone(const DateTime& wallClock, int offset) {
    return DateTimeExtension::ToTimestamp(DateTime{wallClock.Ticks, DateTimeKind::Utc}, false) - offset;
}

} // namespace

bool Tools::IsGetServerTime() {
    return GetServerTime::IsGetServerTime;
}

std::int64_t Tools::GetNowTimeStamp() {
    return GetServerTime::NowTimeStamp();
}

std::int64_t Tools::GetNow24TimeStamp(bool isUTC_Offset) {
    const int offset = isUTC_Offset ? GetServerTime::UTC_Offset : 0;
    const DateTime d = GetDateTime(GetNowTimeStamp() + offset, false);
    return FromSavedZone(d.Date().AddDays(1), offset) + 1;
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
    if (auto d = DateTimeExtension::ToDateTime(timeStamp, toLocal, false)) {
        return *d;
    }
    return *DateTime::Make(1970, 1, 1);
}

std::string Tools::GetStringTime(int offsetTime) {
    const int saved = engine::Preferences::GetInt(std::string(NetNames::kUtcOffsetPref), 0);
    return GetDateTime(GetNowTimeStamp() + offsetTime + saved, false)
        .ToString(DataTimeExtensionConst::DateTimeFormatString);
}

std::int64_t Tools::GetNextWeekMondayTime() {
    const int offset = GetServerTime::UTC_Offset;
    const DateTime d = GetDateTime(GetNowTimeStamp() + offset, false);
    static constexpr int kDaysToMonday[7] = {1, 7, 6, 5, 4, 3, 2}; // from Sunday .. Saturday
    return FromSavedZone(d.Date().AddDays(kDaysToMonday[d.DayOfWeek()]), offset);
}

int Tools::GetDayFormTimeStamp(std::int64_t timestamp) {
    const DateTime d = GetDateTime(timestamp, false);
    const std::int64_t seconds = DateTimeExtension::ToTimestamp(DateTime{d.Ticks, DateTimeKind::Utc}, false);
    return static_cast<int>(std::llabs(seconds / 86400));
}

int Tools::GetTotalDay() {
    return GetDayFormTimeStamp(GetNowTimeStamp());
}

} // namespace Z_SDK
