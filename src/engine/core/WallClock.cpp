/*
 * Gives the current time as UTC milliseconds and converts between such instants and calendar
 * fields. Unless pinned, the time comes from the system clock. The zone is process-wide:
 * SetTimeZone changes the TZ environment variable, and the local conversions follow it through the
 * C library. The mutex guards the pin and the remembered zone settings.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Time.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::optional<std::int64_t> g_pinned;
double g_pinnedAtReal = 0;
std::optional<std::string> g_originalTz;
std::string g_zone;

LocalDateTime FromTm(const std::tm& t, std::int64_t utcMs) {
    LocalDateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.weekday = t.tm_wday;
    d.yearDay = t.tm_yday;
    // The remainder is negative before 1970, so it is shifted into 0 to 999.
    std::int64_t ms = utcMs % 1000;
    d.millisecond = static_cast<int>(ms < 0 ? ms + 1000 : ms);
    return d;
}

std::time_t Seconds(std::int64_t utcMs) {
    std::int64_t s = utcMs / 1000;
    // Division truncates toward zero, so times before 1970 are rounded down instead: -1 ms gives
    // second -1, which FromTm completes with millisecond 999.
    if (utcMs % 1000 < 0) {
        --s;
    }
    return static_cast<std::time_t>(s);
}
} // namespace

std::int64_t WallClock::NowUtcMs() {
    std::lock_guard lock(g_mutex);
    if (g_pinned) {
        // Pinned at 1000 and read after 0.5 s of engine time, this gives 1500; it stands still
        // between frames.
        return *g_pinned + static_cast<std::int64_t>((Time::RealTimeSinceStartup() - g_pinnedAtReal) * 1000.0);
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::Pin(std::int64_t utcMs) {
    std::lock_guard lock(g_mutex);
    g_pinned = utcMs;
    g_pinnedAtReal = Time::RealTimeSinceStartup();
}

void WallClock::Unpin() {
    std::lock_guard lock(g_mutex);
    g_pinned.reset();
}

bool WallClock::IsPinned() {
    std::lock_guard lock(g_mutex);
    return g_pinned.has_value();
}

void WallClock::SetTimeZone(const std::string& zone) {
    std::lock_guard lock(g_mutex);
    // Saved on the first call only, before TZ is overwritten; a later call would otherwise save an
    // earlier override as the original.
    if (!g_originalTz) {
        const char* tz = std::getenv("TZ");
        g_originalTz = tz ? tz : "";
    }
    g_zone = zone;
    if (zone.empty()) {
        if (g_originalTz->empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", g_originalTz->c_str(), 1);
        }
    } else {
        setenv("TZ", zone.c_str(), 1);
    }
    // Makes the C library take up the changed TZ.
    tzset();
}

std::string WallClock::TimeZone() {
    std::lock_guard lock(g_mutex);
    if (!g_zone.empty()) {
        return g_zone;
    }
    const char* tz = std::getenv("TZ");
    return tz ? tz : "";
}

LocalDateTime WallClock::ToLocal(std::int64_t utcMs) {
    std::time_t s = Seconds(utcMs);
    std::tm t{};
    localtime_r(&s, &t);
    return FromTm(t, utcMs);
}

LocalDateTime WallClock::ToUtc(std::int64_t utcMs) {
    std::time_t s = Seconds(utcMs);
    std::tm t{};
    gmtime_r(&s, &t);
    return FromTm(t, utcMs);
}

std::int64_t WallClock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime decide whether daylight saving applies on that date.
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t)) * 1000;
}

std::int64_t WallClock::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm reads the fields as UTC, whatever zone is set, where mktime would read them as local
    // time.
    return static_cast<std::int64_t>(timegm(&t)) * 1000;
}

int WallClock::UtcOffsetSeconds(std::int64_t utcMs) {
    std::time_t s = Seconds(utcMs);
    std::tm t{};
    localtime_r(&s, &t);
    return static_cast<int>(t.tm_gmtoff);
}

} // namespace engine
