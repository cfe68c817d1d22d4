/*
 * Converts between calendar fields, 100-ns tick counts and Unix stamps. Make turns checked fields
 * into ticks by way of a day count from 1970, and the field getters and ToString work back from
 * Ticks, so only Ticks and Kind are stored. Kind decides whether a zone conversion shifts a value
 * or returns it unchanged. The shift comes from engine::WallClock, and the stamp functions build
 * on these conversions.
 */
#include "sdk/DateTimeExtension.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WallClock.h"
#include "sdk/SdkUtilNames.h"

#include <algorithm>

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Proleptic Gregorian calendar <-> days since 1970-01-01 (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so a leap day falls at the end of its year and January belongs
    // to the year before. For 1970-01-01 y becomes 1969, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 is the leap day that
    // ends the fourth year: 1460 / 365 would give year 4, while (1460 - 1) / 365 keeps it in year
    // 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::int64_t Clamp(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks);
}

// Ticks start at 0001-01-01, so the day number is rebased to 1970: 0 ticks is day -719162.
Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay - kDaysTo1970);
}

std::int64_t SecondOfDay(std::int64_t ticks) {
    return (ticks % DateTime::TicksPerDay) / DateTime::TicksPerSecond;
}

} // namespace

std::optional<DateTime> DateTime::Make(int year, int month, int day, int hour, int minute, int second,
                                       DateTimeKind kind) {
    // The month is tested before the day, and || stops at the first failure, so DaysInMonth
    // indexes its table only with months 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    std::int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    DateTime dt;
    dt.Ticks = days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond;
    dt.Kind = kind;
    return dt;
}

int DateTime::Year() const {
    return CivilOf(Ticks).year;
}
int DateTime::Month() const {
    return CivilOf(Ticks).month;
}
int DateTime::Day() const {
    return CivilOf(Ticks).day;
}
int DateTime::Hour() const {
    return static_cast<int>(SecondOfDay(Ticks) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>(SecondOfDay(Ticks) / 60 % 60);
}
int DateTime::Second() const {
    return static_cast<int>(SecondOfDay(Ticks) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(Ticks % TicksPerSecond / 10'000);
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((Ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return {Ticks - Ticks % TicksPerDay, Kind};
}

DateTime DateTime::AddDays(int days) const {
    return {Clamp(Ticks + days * TicksPerDay), Kind};
}

std::string DateTime::ToString(std::string_view format) const {
    const Civil c = CivilOf(Ticks);
    std::string out;
    size_t i = 0;
    // Moves i on only when it matches. Case matters: MM is the month, mm the minute.
    auto token = [&](std::string_view t) {
        if (format.substr(i, t.size()) == t) {
            i += t.size();
            return true;
        }
        return false;
    };
    while (i < format.size()) {
        if (token("yyyy")) {
            out += engine::PadInt(c.year, 4);
        } else if (token("MM")) {
            out += engine::PadInt(c.month, 2);
        } else if (token("dd")) {
            out += engine::PadInt(c.day, 2);
        } else if (token("HH")) {
            out += engine::PadInt(Hour(), 2);
        } else if (token("mm")) {
            out += engine::PadInt(Minute(), 2);
        } else if (token("ss")) {
            out += engine::PadInt(Second(), 2);
        } else {
            // Text that starts no full token is copied as it stands, so a single M stays an M.
            out.push_back(format[i++]);
        }
    }
    return out;
}

DateTime DateTimeExtension::ToUniversalTime(const DateTime& dt) {
    if (dt.Kind == DateTimeKind::Utc) {
        return dt;
    }
    // The C library places the local wall time in the device zone, daylight saving included.
    const Civil c = CivilOf(dt.Ticks);
    const std::int64_t s = SecondOfDay(dt.Ticks);
    const std::int64_t utcMs =
        engine::WallClock::FromLocal(c.year, c.month, c.day, static_cast<int>(s / 3600),
                                     static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    // FromLocal was given whole seconds, so the part below a second is added back from dt, down to
    // the last tick.
    const std::int64_t ticks = DataTimeExtensionConst::TiksUtc1970 + utcMs / 1000 * DateTime::TicksPerSecond +
                               dt.Ticks % DateTime::TicksPerSecond;
    // The zone shift can carry a time near either end of the calendar past it, hence the clamp.
    return {Clamp(ticks), DateTimeKind::Utc};
}

// An Unspecified value is shifted as if it were UTC here, while ToUniversalTime reads it as local,
// so the Kind must be right before converting.
DateTime DateTimeExtension::ToLocalTime(const DateTime& dt) {
    if (dt.Kind == DateTimeKind::Local) {
        return dt;
    }
    const std::int64_t utcMs = (dt.Ticks - DataTimeExtensionConst::TiksUtc1970) / 10'000;
    const std::int64_t offset = engine::WallClock::UtcOffsetSeconds(utcMs);
    return {Clamp(dt.Ticks + offset * DateTime::TicksPerSecond), DateTimeKind::Local};
}

std::int64_t DateTimeExtension::ToTimestamp(const DateTime& dt, bool millisecond) {
    const DateTime utc = ToUniversalTime(dt);
    // Half a second before 1970 is -5'000'000 ticks, which gives 0 in seconds and -500 in
    // milliseconds.
    return (utc.Ticks - DataTimeExtensionConst::TiksUtc1970) /
           (millisecond ? 10'000 : DateTime::TicksPerSecond);
}

std::optional<DateTime> DateTimeExtension::ToDateTime(std::int64_t timestamp, bool localTime,
                                                      bool millisecond) {
    const std::int64_t unit = millisecond ? 10'000 : DateTime::TicksPerSecond;
    // The limits are in the stamp's own unit and are tested before the multiplication below, which
    // therefore cannot overflow. In seconds they are -62135596800 and 253402300799, so a
    // millisecond stamp such as 1700000000000 passed as seconds is refused.
    const std::int64_t minStamp = -DataTimeExtensionConst::TiksUtc1970 / unit;
    const std::int64_t maxStamp = (DateTime::MaxTicks - DataTimeExtensionConst::TiksUtc1970) / unit;
    if (timestamp < minStamp || timestamp > maxStamp) {
        engine::Log::Error(
            engine::ReplaceAll(std::string(Z_SDK::kTimestampToLocalError), "{0}", std::to_string(timestamp)));
        return std::nullopt;
    }
    DateTime utc{DataTimeExtensionConst::TiksUtc1970 + timestamp * unit, DateTimeKind::Utc};
    return localTime ? ToLocalTime(utc) : utc;
}

std::optional<DateTime> DateTimeExtension::ToDateTime(std::string_view timestamp, bool localTime,
                                                      bool millisecond) {
    auto value = engine::ParseInt64(timestamp);
    if (!value) {
        return std::nullopt;
    }
    // The parsed value is a std::int64_t, so this picks the numeric overload, which checks the
    // range.
    return ToDateTime(*value, localTime, millisecond);
}
