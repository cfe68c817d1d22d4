#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/testing/Harness.h"
#include "sdk/GetServerTime.h"
#include "sdk/Tools.h"

#include <gtest/gtest.h>

using engine::WallClock;
using Z_SDK::GetServerTime;
using Z_SDK::Tools;

namespace {

std::int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return WallClock::FromUtc(y, mo, d, h, mi, s) / 1000;
}

// Puts the trusted clock at `now` as if the base had just been taken.
void ClockAt(std::int64_t now, int savedOffset) {
    GetServerTime::NTPServerTime = now;
    GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
    GetServerTime::UTC_Offset = savedOffset;
}

} // namespace

TEST(ToolsTime, NowFollowsTheTrustedBase) {
    engine::testing::Harness h;
    h.StepSeconds(30);
    ClockAt(1700000000, 0);
    GetServerTime::IsGetServerTime = true;
    EXPECT_TRUE(Tools::IsGetServerTime());
    EXPECT_EQ(Tools::GetNowTimeStamp(), 1700000000);
    h.StepSeconds(3);
    EXPECT_EQ(Tools::GetNowTimeStamp(), 1700000003);
    EXPECT_EQ(Tools::GetAfterTime(2), 1700000003 + 7200);
}

TEST(ToolsTime, NextMidnightAndMondayInTheSavedZone) {
    struct Case {
        const char* name;
        const char* zone;
        std::int64_t now;
        int savedOffset;
        bool withOffset;
        std::int64_t next24;
        std::int64_t nextMonday;
    };
    const Case cases[] = {
        {"one second before midnight at UTC+8", "Asia/Shanghai", Utc(2026, 1, 1, 15, 59, 59), 28800, true,
         Utc(2026, 1, 1, 16) + 1, Utc(2026, 1, 4, 16)},
        // 00:10 in a +05:30 zone saved as +5: midnight of the saved zone is still ahead.
        {"device zone off the saved hours", "Asia/Kolkata", Utc(2025, 12, 31, 18, 40), 18000, true,
         Utc(2025, 12, 31, 19) + 1, Utc(2026, 1, 4, 19)},
        {"the UTC day without the offset", "Asia/Shanghai", Utc(2026, 1, 1, 20), 28800, false,
         Utc(2026, 1, 2) + 1, Utc(2026, 1, 4, 16)},
        {"a Sunday", "UTC", Utc(2026, 1, 4, 10), 0, true, Utc(2026, 1, 5) + 1, Utc(2026, 1, 5)},
        {"a Monday gives the next one", "UTC", Utc(2026, 1, 5, 10), 0, true, Utc(2026, 1, 6) + 1,
         Utc(2026, 1, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::HarnessOptions o;
        o.timeZone = c.zone;
        engine::testing::Harness h(o);
        ClockAt(c.now, c.savedOffset);
        EXPECT_EQ(Tools::GetNow24TimeStamp(c.withOffset), c.next24);
        EXPECT_EQ(Tools::GetNextWeekMondayTime(), c.nextMonday);
        if (c.withOffset) {
            EXPECT_EQ(Tools::GetNow24OverTimeStamp(), c.next24 - c.now);
            EXPECT_GT(Tools::GetNow24OverTimeStamp(), 0);
        }
    }
}

TEST(ToolsTime, TextsAndDayCounts) {
    engine::testing::Harness h;
    ClockAt(Utc(2026, 1, 1), 0);
    engine::Preferences::SetInt("utcOffset", 28800);
    EXPECT_EQ(Tools::GetStringTime(60), "2026-01-01 08:01:00");
    EXPECT_EQ(Tools::GetDayFormTimeStamp(3 * 86400 + 5), 3);
    EXPECT_EQ(Tools::GetDayFormTimeStamp(-86400 - 5), 1);
    EXPECT_EQ(Tools::GetTotalDay(), 20454); // 2026-01-01
    EXPECT_EQ(Tools::GetDateTime(Utc(2026, 1, 1, 8, 30), false).ToString("yyyy-MM-dd HH:mm"),
              "2026-01-01 08:30");
}
