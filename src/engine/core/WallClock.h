#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4; // Sunday = 0
    int yearDay = 0; // 0-based
};

// Calendar time. Tests pin it (and the time zone); a pinned clock then advances with the engine's
// real-time clock, so stepping frames moves it too.
class WallClock {
public:
    // Milliseconds since 1970-01-01 UTC.
    [[nodiscard]] static std::int64_t NowUtcMs();
    static void Pin(std::int64_t utcMs);
    static void Unpin();
    [[nodiscard]] static bool IsPinned();

    // IANA zone ("Asia/Shanghai", "UTC"); empty restores the process's own.
    static void SetTimeZone(const std::string& zone);
    [[nodiscard]] static std::string TimeZone();

    [[nodiscard]] static LocalDateTime ToLocal(std::int64_t utcMs);
    [[nodiscard]] static LocalDateTime ToUtc(std::int64_t utcMs);
    // Local calendar fields to UTC ms; daylight-saving gaps resolve as the C library does.
    [[nodiscard]] static std::int64_t FromLocal(int year, int month, int day, int hour = 0, int minute = 0,
                                                int second = 0);
    [[nodiscard]] static std::int64_t FromUtc(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0);
    // Local minus UTC at that instant, in seconds.
    [[nodiscard]] static int UtcOffsetSeconds(std::int64_t utcMs);
};

} // namespace engine
