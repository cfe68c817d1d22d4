/*
 * Exercises a static clock that takes up to three time samples, two over HTTP and one over NTP,
 * and adopts a base once two of them agree. Samples come from a fetch started with
 * DataStandardTime, from a direct call to a result handler, or from values written straight into
 * the sample fields. CheckTime compares them pair by pair, and NowTimeStamp then counts on from
 * the adopted base as the harness steps. Because the clock's state is static, it outlives a single
 * check and has to be reset or set up before a new scenario.
 */
#include "sdk/GetServerTime.h"

#include "engine/core/Preferences.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Reachability.h"
#include "sdk/NetFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using engine::Analytics;
using engine::Reachability;
using vktest::StepUntil;
using Z_SDK::GetServerTime;

namespace {

// Lies far from the times the servers give in these tests, so a base equal to it shows that no
// sample was adopted.
constexpr std::int64_t kHarnessEpoch = 1767225600; // the harness's pinned 2026-01-01 00:00:00 UTC

// Lists the trigger of each recorded event in the order sent, so a test can compare the whole
// sequence at once. An event without the parameter adds "<missing>", which makes the comparison
// fail with readable text instead of dereferencing the end iterator. An empty result means that no
// event was sent.
std::vector<std::string> Triggers() {
    std::vector<std::string> out;
    for (const auto& e : Analytics::Events()) {
        EXPECT_EQ(e.name, "服务器时间异常");
        auto it = e.parameters.find("触发条件");
        out.push_back(it == e.parameters.end() ? "<missing>" : it->second);
    }
    return out;
}

} // namespace

// The harness is a member of the derived class, so it is built after the NetFixture base and
// destroyed before it.
class TrustedClockTest : public vktest::NetFixture {
protected:
    engine::testing::Harness h;
};

TEST_F(TrustedClockTest, OfflineStartWaitsForTheNetworkThenTrustsTheServers) {
    Reachability::SetForced(false);
    // The servers could answer from the start, so the zero request counts below are due to the
    // forced offline state alone.
    ServeTime(1700000000);
    GetServerTime::DataStandardTime();
    // Until samples agree, the base is the local clock's time and IsGetServerTime stays false.
    EXPECT_EQ(GetServerTime::NTPServerTime, kHarnessEpoch);
    EXPECT_FALSE(GetServerTime::IsGetServerTime);
    EXPECT_TRUE(h.Log().Contains("==本地时间:== 1767225600   [2026-01-01 00:00:00] 时区:0 (0小时)"));

    h.StepSeconds(10); // offline for ten seconds
    EXPECT_EQ(TimeRequests(), 0);
    EXPECT_EQ(sntp.RequestCount(), 0);
    EXPECT_FALSE(GetServerTime::HaveNetWork);
    EXPECT_EQ(GetServerTime::NowTimeStamp(), kHarnessEpoch + 10);

    Reachability::SetForced(true);
    ASSERT_TRUE(StepUntil(h, [] { return GetServerTime::IsGetServerTime; }));
    EXPECT_TRUE(GetServerTime::HaveNetWork);
    EXPECT_EQ(GetServerTime::NTPServerTime, 1700000000);
    // Counted from when the base was taken, not from the start: the offline seconds do not count.
    EXPECT_EQ(GetServerTime::NowTimeStamp(), 1700000000);
    h.StepSeconds(2);
    EXPECT_EQ(GetServerTime::NowTimeStamp(), 1700000002);
    EXPECT_TRUE(Analytics::Events().empty());
    // Two agreeing samples are enough for trust, so how many requests have gone out by then
    // depends on timing. These are upper limits, two HTTP requests and one NTP request, not exact
    // counts.
    EXPECT_LE(TimeRequests(), 2);
    EXPECT_LE(sntp.RequestCount(), 1);
}

// CheckTime over three samples already in, as after the third of them arrived.
TEST_F(TrustedClockTest, AgreementCases) {
    constexpr std::int64_t a = 1700000000;
    struct Case {
        const char* name;
        // The three samples as CheckTime finds them; 0 stands for one that has not arrived.
        std::int64_t http1, http2, ntp;
        std::optional<std::int64_t> base; // nullopt: not trusted
        std::vector<std::string> triggers;
        // Number of the last pair that disagreed, or -1 when no comparison failed.
        int code3;
    };
    const std::string httpPair = "HTTP时间对比异常";
    const std::string httpNtp = "HTTP_NTP时间对比异常";
    // The pairs are tried in the order http1/http2, http1/ntp, http2/ntp, and a difference of 100
    // s already counts as disagreement. In the fourth row a against a+500 and a against a+505 both
    // fail, which gives two triggers and code 2; a+500 against a+505 differs by 5 s, so a+500
    // becomes the base.
    const Case cases[] = {
        {"first pair agrees at 99 s", a, a + 99, 0, a, {}, -1},
        {"first disagrees at 100 s, second agrees", a, a + 100, a + 50, a, {httpPair}, 1},
        {"only the second pair is complete", a, 0, a + 5, a, {}, -1},
        {"third pair agrees: its first sample is the base",
         a,
         a + 500,
         a + 505,
         a + 500,
         {httpPair, httpNtp},
         2},
        {"no pair complete yet", a, 0, 0, std::nullopt, {}, -1},
        {"samples below 1 never compare", -5, 0, -5, std::nullopt, {}, -1},
    };
    Reachability::SetForced(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one harness and the static clock, so the last row's trust, codes and
        // events must go first. The base is set after the reset, which lets
        // value_or(kHarnessEpoch) show whether CheckTime left it alone.
        GetServerTime::Reset();
        GetServerTime::NTPServerTime = kHarnessEpoch;
        Analytics::Clear();
        GetServerTime::HttpTime1 = c.http1;
        GetServerTime::HttpTime2 = c.http2;
        GetServerTime::ntpTime = c.ntp;
        GetServerTime::CheckTime();
        EXPECT_EQ(GetServerTime::IsGetServerTime, c.base.has_value());
        EXPECT_EQ(GetServerTime::NTPServerTime, c.base.value_or(kHarnessEpoch));
        EXPECT_EQ(Triggers(), c.triggers);
        EXPECT_EQ(GetServerTime::ServerTimeErrorCode3, c.code3);
        // No restart follows any of these.
        vktest::StepFramesSlowly(h, 70);
        EXPECT_EQ(TimeRequests(), 0);
    }
}

TEST_F(TrustedClockTest, AnAdoptedSampleCountsFromWhenItArrived) {
    constexpr std::int64_t a = 1700000000;
    GetServerTime::Reset();
    // A single sample has no partner to be compared with, so the clock is still untrusted while
    // the minute passes.
    GetServerTime::OnHttpTimeResult(Z_SDK::ReqTimeResult(a, "first"));
    h.StepSeconds(60); // the partner sample is a minute late
    // The samples differ by 60 s, under the 100 s limit, so the pair agrees and its first sample a
    // is the base. Counting starts at that sample's arrival 60 s ago, hence a + 60 now; counting
    // from the moment of agreement would give a and leave the clock a minute slow.
    GetServerTime::OnNtpTimeResult(Z_SDK::ReqTimeResult(a + 60, "ntp"));
    ASSERT_TRUE(GetServerTime::IsGetServerTime);
    EXPECT_EQ(GetServerTime::NTPServerTime, a);
    EXPECT_EQ(GetServerTime::NowTimeStamp(), a + 60) << "the minute since the first sample arrived counts";
    h.StepSeconds(5);
    EXPECT_EQ(GetServerTime::NowTimeStamp(), a + 65);
}

TEST_F(TrustedClockTest, NoPairAgreesSoTheSamplesClearAndTheFetchStartsOver) {
    Reachability::SetForced(true);
    ServeTime(1700009999);
    GetServerTime::NTPServerTime = kHarnessEpoch;
    // The differences are 500, 1000 and 500 s, so all three pairs fail and each one reports a
    // trigger.
    GetServerTime::HttpTime1 = 1700000000;
    GetServerTime::HttpTime2 = 1700000500;
    GetServerTime::ntpTime = 1700001000;
    GetServerTime::CheckTime();
    EXPECT_EQ(Triggers(),
              (std::vector<std::string>{"HTTP时间对比异常", "HTTP_NTP时间对比异常", "HTTP_NTP时间对比异常"}));
    EXPECT_EQ(GetServerTime::ServerTimeErrorCode3, 3);
    // The last part equals ServerTimeErrorCode3; the other two parts are still -1 here.
    EXPECT_EQ(GetServerTime::ErrorCode(), "-1_-1_3");
    EXPECT_FALSE(GetServerTime::IsGetServerTime);
    EXPECT_EQ(GetServerTime::HttpTime1, 0);
    EXPECT_EQ(GetServerTime::HttpTime2, 0);
    EXPECT_EQ(GetServerTime::ntpTime, 0);
    EXPECT_EQ(GetServerTime::NTPServerTime, kHarnessEpoch); // the restart leaves the base alone

    vktest::StepFramesSlowly(h, 50); // the restart waits a second
    EXPECT_EQ(TimeRequests(), 0);
    EXPECT_EQ(sntp.RequestCount(), 0);
    ASSERT_TRUE(StepUntil(h, [] { return GetServerTime::IsGetServerTime; }));
    EXPECT_EQ(GetServerTime::NTPServerTime, 1700009999);
    // Still the three events from the first round: the samples fetched after the restart agree and
    // add none.
    EXPECT_EQ(Analytics::Events().size(), 3u);
}

TEST_F(TrustedClockTest, HangingEndpointsTimeOutAndTheClockAsksTheNextOnes) {
    Reachability::SetForced(true);
    sntp.Answer(vktest::SntpAnswer::Silent());
    HangAll(true);
    ServeTime(1700000000);
    // NTP has to be silent when the fetch starts, so that trust can come from two HTTP samples and
    // nothing else.
    sntp.Answer(vktest::SntpAnswer::Silent());
    GetServerTime::DataStandardTime();
    // Both first HTTP requests must be held before the endpoints answer again, otherwise one of
    // them could succeed at once and no retry would be needed.
    ASSERT_TRUE(StepUntil(h, [&] { return http.HeldCount() == 2; }));
    HangAll(false);
    ASSERT_TRUE(StepUntil(h, [] { return GetServerTime::IsGetServerTime; }));
    EXPECT_EQ(GetServerTime::NTPServerTime, 1700000000);
    EXPECT_GE(TimeRequests(), 4); // two that hung, two retries at the next endpoints
}

TEST_F(TrustedClockTest, OnceTrustedNothingChangesAndFailedSourcesAreNotAskedAgain) {
    Reachability::SetForced(true);
    ServeTime(1700000000);
    GetServerTime::DataStandardTime();
    ASSERT_TRUE(StepUntil(h, [] { return GetServerTime::IsGetServerTime; }));
    vktest::StepFramesSlowly(h, 30); // let the third sample land
    const int httpBefore = TimeRequests();
    const int sntpBefore = sntp.RequestCount();

    // This sample is an hour off the base. The explicit std::int64_t and std::string arguments
    // choose between a result that carries a time and one that carries an error.
    GetServerTime::OnNtpTimeResult(Z_SDK::ReqTimeResult(std::int64_t{1700003600}, "late"));
    GetServerTime::OnHttpTimeResult(Z_SDK::ReqTimeResult(std::string("boom"), "u"));
    GetServerTime::OnNtpTimeResult(Z_SDK::ReqTimeResult(std::string("boom"), "All Error"));
    vktest::StepFramesSlowly(h, 150);
    EXPECT_EQ(GetServerTime::NTPServerTime, 1700000000);
    EXPECT_EQ(TimeRequests(), httpBefore);
    EXPECT_EQ(sntp.RequestCount(), sntpBefore);
}

TEST_F(TrustedClockTest, AnUntrustedClockRetriesAFailedSourceAfterOneSecond) {
    Reachability::SetForced(true);
    GetServerTime::NTPServerTime = kHarnessEpoch;
    // The same kind of failure that is ignored once the clock is trusted; here no base has been
    // adopted, so the source is asked again.
    GetServerTime::OnHttpTimeResult(Z_SDK::ReqTimeResult(std::string("boom"), "u"));
    vktest::StepFramesSlowly(h, 50);
    EXPECT_EQ(TimeRequests(), 0);
    ASSERT_TRUE(StepUntil(h, [&] { return TimeRequests() == 1; }));
    ASSERT_TRUE(StepUntil(h, [] { return GetServerTime::HttpTime1 != 0; }));
    EXPECT_EQ(GetServerTime::HttpTime1, 1700000000);
}

TEST(TrustedClockZone, TheStoredOffsetIsKeptOnlyWhenItIsPositive) {
    struct Case {
        const char* zone;
        std::optional<int> stored;
        int expected;
    };
    // Offsets are in seconds and cut to whole hours: +05:30 is 19800 s, of which 5 * 3600 = 18000
    // is kept. Sao Paulo at -3 hours gives -10800 and replaces the stored -18000.
    const Case cases[] = {
        {"Asia/Kolkata", std::nullopt, 18000}, // +05:30 keeps its whole hours
        {"America/Sao_Paulo", -18000, -10800}, // a stored negative value is worked out again
        {"Europe/Berlin", 28800, 28800},       // a stored positive value stays, zone or not
        {"UTC", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        engine::testing::HarnessOptions o;
        o.timeZone = c.zone;
        // The zone is a harness option, so each row needs a harness of its own.
        engine::testing::Harness h(o);
        if (c.stored) {
            engine::Preferences::SetInt("utcOffset", *c.stored);
        }
        GetServerTime::DataStandardTime();
        EXPECT_EQ(GetServerTime::UTC_Offset, c.expected);
        // The default 12345 matches no expected value, so a preference that was not written would
        // show up.
        EXPECT_EQ(engine::Preferences::GetInt("utcOffset", 12345), c.expected);
        h.Restart(); // the preference survives a restart
        EXPECT_EQ(engine::Preferences::GetInt("utcOffset", 12345), c.expected);
    }
}
