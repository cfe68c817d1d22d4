/*
 * Checks how Tools and DateTimeExtension turn Unix stamps into days, midnights and text in
 * different device time zones. Each test first builds a Harness, with a zone where it matters, and
 * the clock tests then call SetNow, which writes the static fields of GetServerTime. From there
 * the current time is the stored stamp plus the real time that has passed since, so stepping the
 * harness moves the clock. The saved UTC offset is separate from the device zone, and the tests
 * pin down which results use which.
 */
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "sdk/DateTimeExtension.h"
#include "sdk/GetServerTime.h"
#include "sdk/Tools.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

using Z_SDK::GetServerTime;
using Z_SDK::Tools;

// Only the zone differs from the default harness options.
engine::testing::HarnessOptions InZone(const char* zone) {
    engine::testing::HarnessOptions options;
    options.timeZone = zone;
    return options;
}

// The trusted clock reads `unixSeconds` now; stepped frames move it on.
void SetNow(std::int64_t unixSeconds) {
    // The stamp and the real time belong together: an old BaseRealTime would add the seconds since
    // that earlier moment to the new stamp. The harness must therefore exist, and any warm-up
    // steps be done, before this call.
    GetServerTime::NTPServerTime = unixSeconds;
    GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
    GetServerTime::IsGetServerTime = true;
}

// Expected values come from Python's zoneinfo: the first instant of the next local date, and the coming
// Monday 00:00, for the local time given in the comment.
struct DayCase {
    const char* zone;
    std::int64_t now;
    std::int64_t next24; // next local midnight + 1 s
    std::int64_t monday;
    const char* local;
};

// GoogleTest finds this overload by the argument's type and prints the zone and local time instead
// of the struct's raw bytes.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.zone << ' ' << c.local;
}

// Runs the same checks for each row of the table below.
class DeviceDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(DeviceDay, MidnightAndMondayComeFromTheDeviceCalendar) {
    const DayCase& c = GetParam();
    engine::testing::Harness h(InZone(c.zone));
    SetNow(c.now);
    EXPECT_EQ(Tools::GetNow24TimeStamp(true), c.next24);
    // No frame is stepped after SetNow, so the time left is exactly next24 - now. At Monday
    // 00:00:00 in Shanghai that is 86401 s, a whole day plus the extra second.
    EXPECT_EQ(Tools::GetNow24OverTimeStamp(), c.next24 - c.now);
    EXPECT_GT(Tools::GetNow24OverTimeStamp(), 0) << "the next midnight is never in the past";
    EXPECT_EQ(Tools::GetNextWeekMondayTime(), c.monday);
}

// The Berlin rows show why a day can't be taken as 86400 s: from 1774738800 to midnight at
// 1774821600 is 82800 s, or 23 hours, and from 1792879200 to 1792969200 is 90000 s, or 25 hours.
// The second Shanghai row is exactly Monday 00:00, where the coming Monday is a full 604800 s
// later.
INSTANTIATE_TEST_SUITE_P(
    Zones, DeviceDay,
    ::testing::Values(
        DayCase{"UTC", 1773619199, 1773619201, 1773619200, "Sun 2026-03-15 23:59:59"},
        DayCase{"Asia/Shanghai", 1773590399, 1773590401, 1773590400, "Sun 2026-03-15 23:59:59"},
        DayCase{"Asia/Shanghai", 1773590400, 1773676801, 1774195200, "Mon 2026-03-16 00:00:00"},
        // +05:30: a whole-hour offset would read this as the previous day.
        DayCase{"Asia/Kolkata", 1773600000, 1773685801, 1774204200, "Mon 2026-03-16 00:10:00"},
        DayCase{"Asia/Kolkata", 1773598500, 1773599401, 1773599400, "Sun 2026-03-15 23:45:00"},
        // Spring forward on 2026-03-29 (a 23-hour day), fall back on 2026-10-25 (25 hours).
        DayCase{"Europe/Berlin", 1774738799, 1774738801, 1774821600, "Sat 2026-03-28 23:59:59 CET"},
        DayCase{"Europe/Berlin", 1774738800, 1774821601, 1774821600, "Sun 2026-03-29 00:00:00 CET"},
        DayCase{"Europe/Berlin", 1774778400, 1774821601, 1774821600, "Sun 2026-03-29 12:00:00 CEST"},
        DayCase{"Europe/Berlin", 1792879200, 1792969201, 1792969200, "Sun 2026-10-25 00:00:00 CEST"},
        DayCase{"Europe/Berlin", 1792969199, 1792969201, 1792969200, "Sun 2026-10-25 23:59:59 CET"},
        // Daylight saving starts at midnight here: the day ends when the clocks jump to 01:00.
        DayCase{"America/Havana", 1772944200, 1772946001, 1773028800, "Sat 2026-03-07 23:30:00 CST"}),
    [](const ::testing::TestParamInfo<DayCase>& p) {
        // Zones repeat in the table, so the stamp is added to keep each test name unique.
        return vktest::ParamName({p.param.zone, std::to_string(p.param.now)});
    });

TEST(ToolsTime, NowFollowsTheTrustedBase) {
    engine::testing::Harness h;
    // Moves real time away from zero before the base is taken. If the base were not subtracted,
    // the first reading would be 30 s too high.
    h.StepSeconds(30);
    SetNow(1700000000);
    EXPECT_TRUE(Tools::IsGetServerTime());
    EXPECT_EQ(Tools::GetNowTimeStamp(), 1700000000) << "counted from when the base was taken";
    h.StepSeconds(3);
    EXPECT_EQ(Tools::GetNowTimeStamp(), 1700000003);
    // The argument counts hours: 2 adds 7200 s.
    EXPECT_EQ(Tools::GetAfterTime(2), 1700000003 + 7200);
}

TEST(ToolsTime, TheSavedOffsetDoesNotMoveTheDeviceMidnight) {
    engine::testing::Harness h(InZone("Asia/Kolkata"));
    SetNow(1773600000);                // Mon 2026-03-16 00:10 IST
    GetServerTime::UTC_Offset = 18000; // the whole hours of +05:30
    // A midnight worked out from the saved five hours would fall at 1773601200, and the result
    // would be 1773601201, only 1201 s ahead.
    EXPECT_EQ(Tools::GetNow24TimeStamp(true), 1773685801) << "the end of Monday, not 00:30 IST";
    EXPECT_EQ(Tools::GetNextWeekMondayTime(), 1774204200);
}

// The reset point lies one second after midnight, but the answer already changes at midnight
// itself: 1773599401 becomes 1773685801, which is 86400 s later. Code that keeps the first value
// still has a second to wait, while code that asks again at 00:00:00 gets the next day's.
TEST(ToolsTime, AcrossMidnightTheResetPointMovesToTheNextDay) {
    engine::testing::Harness h(InZone("Asia/Kolkata"));
    SetNow(1773599398); // 2026-03-15 23:59:58 IST
    EXPECT_EQ(Tools::GetNow24TimeStamp(true), 1773599401);
    h.StepSeconds(2.0);
    EXPECT_EQ(Tools::GetNowTimeStamp(), 1773599400);
    EXPECT_EQ(Tools::GetNow24TimeStamp(true), 1773685801) << "now 00:00:00: the day that just began";
    h.StepSeconds(1.5);
    EXPECT_EQ(Tools::GetNowTimeStamp(), 1773599401) << "fractions of a second are dropped";
}

// The argument chooses whose midnight counts. At this moment UTC still has eight hours of the day
// left and Shanghai one second, so the two answers are 28800 s apart.
TEST(ToolsTime, WithoutTheOffsetTheDayIsTheUtcDay) {
    engine::testing::Harness h(InZone("Asia/Shanghai"));
    SetNow(1773590399); // 2026-03-15 15:59:59 UTC, 23:59:59 in Shanghai
    EXPECT_EQ(Tools::GetNow24TimeStamp(false), 1773619201);
    EXPECT_EQ(Tools::GetNow24TimeStamp(true), 1773590401);
}

// The day number is the stamp divided by 86400 with the remainder dropped, and it carries no sign:
// -1 gives 0 and -86401 gives 1. For 1774821600 the result is 20541 with 79200 s left over,
// although Berlin is already at the next local date.
TEST(ToolsTime, DayCountsAreUtcDaysInEveryZone) {
    struct Case {
        const char* zone;
        std::int64_t stamp;
        int days;
    } cases[] = {{"UTC", 0, 0},
                 {"UTC", 86399, 0},
                 {"UTC", 86400, 1},
                 {"UTC", -1, 0},
                 {"UTC", -86401, 1},
                 {"Asia/Shanghai", 57600, 0},           // local midnight, still UTC day 0
                 {"Asia/Shanghai", 86399, 0},           // 07:59:59 local on the 2nd
                 {"Asia/Kolkata", 1773600000, 20527},   // 2026-03-15 18:40 UTC, past midnight local
                 {"Europe/Berlin", 1774821600, 20541}}; // 2026-03-30 00:00 local, 22:00 UTC the day before
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.stamp));
        engine::testing::Harness h(InZone(c.zone));
        EXPECT_EQ(Tools::GetDayFormTimeStamp(c.stamp), c.days);
        // With the clock set to the same stamp, the count for the current time must agree with the
        // count for a given stamp.
        SetNow(c.stamp);
        EXPECT_EQ(Tools::GetTotalDay(), c.days);
    }
}

TEST(ToolsTime, StringTimeAddsTheSavedOffset) {
    engine::testing::Harness h(InZone("Europe/Berlin"));
    SetNow(1700000000); // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(Tools::GetStringTime(0), "2023-11-14 22:13:20");
    // The offset is read from the preferences at each call: 22:13:20 plus 28800 s and the 60 s
    // passed in is 06:14:20 on the next date. The Berlin device zone plays no part in either text.
    engine::Preferences::SetInt("utcOffset", 28800);
    EXPECT_EQ(Tools::GetStringTime(60), "2023-11-15 06:14:20");
    EXPECT_TRUE(Tools::IsGetServerTime());
}

TEST(DateTimeExtension, StampsAndDatesInEachZone) {
    {
        engine::testing::Harness h(InZone("UTC"));
        auto oneSecond = DateTime::Make(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc);
        // Stops the test if no date was made, since the lines below dereference the result.
        ASSERT_TRUE(oneSecond);
        // The second argument of ToTimestamp selects milliseconds, so the same instant is 1000 or
        // 1.
        EXPECT_EQ(DateTimeExtension::ToTimestamp(*oneSecond, true), 1000);
        EXPECT_EQ(DateTimeExtension::ToTimestamp(*oneSecond, false), 1);
        EXPECT_EQ(DateTimeExtension::ToDateTime(0, false, false)->DayOfWeek(), 4)
            << "1970-01-01 was a Thursday";
        auto ms = DateTimeExtension::ToDateTime("1700000000123", false, true);
        ASSERT_TRUE(ms);
        EXPECT_EQ(ms->ToString(DataTimeExtensionConst::DateTimeFormatString), "2023-11-14 22:13:20");
        EXPECT_EQ(ms->Millisecond(), 123);
        // Text must be plain digits: "17e8" is refused rather than read as a number with an
        // exponent.
        EXPECT_FALSE(DateTimeExtension::ToDateTime("17e8", false, false));
        auto before = DateTime::Make(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc);
        // Instants before the epoch give negative stamps; they are not cut off at zero.
        EXPECT_EQ(DateTimeExtension::ToTimestamp(*before, true), -1000);
    }
    {
        engine::testing::Harness h(InZone("Asia/Shanghai"));
        auto local = DateTime::Make(1970, 1, 1, 8, 0, 0); // unspecified: read as device-local
        // Shanghai is eight hours ahead of UTC, so 08:00 local on the first day is stamp 0, and
        // the conversion back gives the same local time.
        EXPECT_EQ(DateTimeExtension::ToTimestamp(*local, false), 0);
        EXPECT_EQ(Tools::GetTimeStamp(*local), 0);
        EXPECT_EQ(Tools::GetDateTime(0, true).ToString(DataTimeExtensionConst::DateTimeFormatString),
                  "1970-01-01 08:00:00");
        EXPECT_EQ(Tools::GetDateTime(0, false).Kind, DateTimeKind::Utc);
    }
    {
        engine::testing::Harness h(InZone("Asia/Kolkata"));
        EXPECT_EQ(Tools::GetDateTime(1773600000, true).ToString(DataTimeExtensionConst::DateHmFormatString),
                  "2026-03-16 00:10");
    }
    {
        engine::testing::Harness h(InZone("Europe/Berlin"));
        // 02:30 on 2026-10-25 happens twice; either reading is one of the two instants.
        auto twice = DateTime::Make(2026, 10, 25, 2, 30, 0, DateTimeKind::Local);
        std::int64_t stamp = DateTimeExtension::ToTimestamp(*twice, false);
        // The two accepted stamps are 3600 s apart: the first 02:30 is still on summer time, the
        // second comes after the clocks go back.
        EXPECT_TRUE(stamp == 1792888200 || stamp == 1792891800) << stamp;
        EXPECT_EQ(Tools::GetDateTime(1792891800, true).ToString(DataTimeExtensionConst::DateFormatString),
                  "2026-10-25");
    }
}

// Both ends are tested to the second: 253402300799 is the last accepted stamp and one more is
// refused. ToDateTime returns nothing on failure, while Tools::GetDateTime replaces the failure
// with the epoch. That fallback has Kind Unspecified, which sets it apart from the Utc kind of
// GetDateTime(0, false).
TEST(DateTimeExtension, StampsOutsideTheCalendarAreLoggedAndGiveTheEpoch) {
    engine::testing::Harness h;
    EXPECT_FALSE(DateTimeExtension::ToDateTime(253402300800, false, false)) << "year 10000";
    EXPECT_TRUE(DateTimeExtension::ToDateTime(253402300799, false, false)) << "9999-12-31 23:59:59";
    EXPECT_FALSE(DateTimeExtension::ToDateTime(-62135596801, false, false)) << "before year 1";
    EXPECT_FALSE(DateTimeExtension::ToDateTime(INT64_MAX, false, true));
    EXPECT_TRUE(h.Log().Contains("时间戳转本地时间错误:253402300800"));
    DateTime fallback = Tools::GetDateTime(INT64_MIN, true);
    EXPECT_EQ(fallback.ToString(DataTimeExtensionConst::DateTimeFormatString), "1970-01-01 00:00:00");
    EXPECT_EQ(fallback.Kind, DateTimeKind::Unspecified);
    EXPECT_FALSE(DateTime::Make(2025, 2, 29)) << "not a leap year";
    EXPECT_TRUE(DateTime::Make(2024, 2, 29));
    EXPECT_FALSE(DateTime::Make(2024, 13, 1));
}

} // namespace
