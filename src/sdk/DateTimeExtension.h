#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a calendar value is to be read: as UTC, as the device's local time, or unspecified (which
// conversions to UTC read as local).
enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and time from 0001-01-01 to 9999-12-31, counted in 100-ns ticks of its own calendar.
struct DateTime {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    std::int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    // Nothing for a date outside the calendar (month 13, 31 February, year 0).
    [[nodiscard]] static std::optional<DateTime> Make(int year, int month, int day, int hour = 0,
                                                      int minute = 0, int second = 0,
                                                      DateTimeKind kind = DateTimeKind::Unspecified);

    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Millisecond() const;
    // Sunday = 0 ... Saturday = 6.
    [[nodiscard]] int DayOfWeek() const;
    // 00:00 of the same day, same kind.
    [[nodiscard]] DateTime Date() const;
    // Clamped to the calendar.
    [[nodiscard]] DateTime AddDays(int days) const;
    // "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd" (the patterns in DataTimeExtensionConst).
    [[nodiscard]] std::string ToString(std::string_view format) const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

struct DataTimeExtensionConst {
    static constexpr std::string_view DateTimeFormatString = "yyyy-MM-dd HH:mm:ss";
    static constexpr std::string_view DateHmFormatString = "yyyy-MM-dd HH:mm";
    static constexpr std::string_view DateFormatString = "yyyy-MM-dd";
    // 1970-01-01 00:00 UTC in ticks from the start of year 1.
    static constexpr std::int64_t TiksUtc1970 = 621'355'968'000'000'000;
};

class DateTimeExtension {
public:
    // Unix seconds (or milliseconds) of dt; an unspecified or local value is read as device-local time.
    // Truncates toward zero.
    [[nodiscard]] static std::int64_t ToTimestamp(const DateTime& dt, bool millisecond);
    // The UTC date-time of a Unix stamp, converted to device-local time when localTime. A stamp outside
    // the calendar logs "时间戳转本地时间错误:" with the stamp and gives nothing.
    [[nodiscard]] static std::optional<DateTime> ToDateTime(std::int64_t timestamp, bool localTime,
                                                            bool millisecond);
    // The text read as a 64-bit integer first; text that is not one gives nothing.
    [[nodiscard]] static std::optional<DateTime> ToDateTime(std::string_view timestamp, bool localTime,
                                                            bool millisecond);

    // The value as UTC and as device-local time.
    [[nodiscard]] static DateTime ToUniversalTime(const DateTime& dt);
    [[nodiscard]] static DateTime ToLocalTime(const DateTime& dt);
};
