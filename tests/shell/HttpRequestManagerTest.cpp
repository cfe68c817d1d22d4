// The game's own GET and HEAD against a server on 127.0.0.1, with the device's zone pinned.
#include "shell/HttpRequestManager.h"

#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/Harness.h"
#include "support/LoopbackHttpServer.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>

namespace {

using vktest::HttpAnswer;
using vktest::LoopbackHttpServer;
using vktest::StepUntil;

// The flag is separate from the value because an empty answer is also an answer: without it, a
// failed request could not be told from one still under way.
struct TimeAnswer {
    bool called = false;
    std::optional<std::int64_t> seconds;
};

// Counts the calls, so a test can also show that a callback was not called at all.
struct TextAnswer {
    int calls = 0;
    bool succeeded = false;
    std::string text;
};

// The callback writes through a reference, so the TextAnswer has to live until the request is
// finished or cancelled.
HttpRequestManager::TextCallBack Into(TextAnswer& a) {
    return [&a](bool ok, const std::string& text) {
        ++a.calls;
        a.succeeded = ok;
        a.text = text;
    };
}

// One row describes the device's zone and what the server sends; an empty expected value means
// that no time could be read from the answer.
struct DateCase {
    const char* name;
    const char* zone;
    std::optional<std::string> dateHeader; // none: the answer carries no Date
    int status;
    std::optional<std::int64_t> expected;
};

class ServerTime : public ::testing::TestWithParam<DateCase> {};

TEST_P(ServerTime, TheDateHeaderIsTheServersClockInUnixSeconds) {
    const DateCase& c = GetParam();
    engine::testing::HarnessOptions options;
    // The zone is handed over before the harness is built, so the whole run takes place in it.
    options.timeZone = c.zone;
    engine::testing::Harness h(options);
    LoopbackHttpServer server;
    HttpAnswer answer = HttpAnswer::Status(c.status, "");
    if (c.dateHeader) {
        answer.WithHeader("Date", *c.dateHeader);
    }
    server.Route("/now", answer);
    TimeAnswer got;
    HttpRequestManager::Instance()->GetServerTime(server.BaseUrl() + "/now",
                                                  [&](std::optional<std::int64_t> t) {
                                                      got.called = true;
                                                      got.seconds = t;
                                                  });
    // The answer arrives over a real socket, so the number of frames it takes is not fixed and the
    // test steps until the callback has run.
    ASSERT_TRUE(StepUntil(h, [&] { return got.called; }));
    EXPECT_EQ(got.seconds, c.expected);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "HEAD");
    if (c.expected) {
        // The log line carries the parsed seconds and is written only when there are some, so its
        // absence is checked for the rows without a time.
        EXPECT_TRUE(h.Log().Contains("----RequestServerTime-----:" + std::to_string(*c.expected)));
    } else {
        EXPECT_FALSE(h.Log().Contains("----RequestServerTime-----:"));
    }
}

// In the first rows 8 hours times 3600 gives 28800 in both zones. The 2040 value, 2208988800, is
// above the signed 32-bit limit of 2147483647, and the 405 row shows that the status does not
// matter as long as the Date header is there. The row names become part of the test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Zones, ServerTime,
    ::testing::Values(
        // 08:00 GMT is 28800 wherever the device is; the zone never leaks into the answer.
        DateCase{"Shanghai", "Asia/Shanghai", "Thu, 01 Jan 1970 08:00:00 GMT", 200, 28800},
        DateCase{"NewYork", "America/New_York", "Thu, 01 Jan 1970 08:00:00 GMT", 200, 28800},
        // The epoch is a time like any other, not a failure.
        DateCase{"Epoch", "Asia/Shanghai", "Thu, 01 Jan 1970 00:00:00 GMT", 200, 0},
        // Past 2038: 64 bits.
        DateCase{"After2038", "UTC", "Sun, 01 Jan 2040 00:00:00 GMT", 200, 2208988800},
        DateCase{"ErrorStatusStillTellsTheTime", "UTC", "Tue, 15 Nov 1994 08:12:31 GMT", 405, 784887151},
        DateCase{"NoDate", "UTC", std::nullopt, 200, std::nullopt},
        DateCase{"NotADate", "UTC", "yesterday-ish", 200, std::nullopt}),
    [](const ::testing::TestParamInfo<DateCase>& row) { return std::string(row.param.name); });

TEST(ServerTimeFailures, AnEmptyOrDeadAddressAnswersEmptyInALaterFrame) {
    engine::testing::Harness h;
    HttpRequestManager* m = HttpRequestManager::Instance();
    ASSERT_NE(m, nullptr);
    // The manager sits on an object of its own that is marked persistent.
    EXPECT_EQ(m->gameObject().Path(), "HttpRequestManager");
    EXPECT_TRUE(m->gameObject().Persistent());

    TimeAnswer empty;
    m->GetServerTime("", [&](std::optional<std::int64_t> t) {
        empty.called = true;
        empty.seconds = t;
    });
    EXPECT_FALSE(empty.called) << "never within the call";
    // A single frame is enough for the empty address, whereas the dead one further down has to
    // wait for the connection to fail.
    h.StepFrames(1);
    EXPECT_TRUE(empty.called);
    EXPECT_EQ(empty.seconds, std::nullopt);

    std::string deadUrl;
    {
        // The server lives only inside this block. Its address is copied out first, and once the
        // block ends nothing listens on that port.
        LoopbackHttpServer gone;
        deadUrl = gone.BaseUrl() + "/now";
    }
    TimeAnswer dead;
    m->GetServerTime(deadUrl, [&](std::optional<std::int64_t> t) {
        dead.called = true;
        dead.seconds = t;
    });
    ASSERT_TRUE(StepUntil(h, [&] { return dead.called; }));
    EXPECT_EQ(dead.seconds, std::nullopt);
}

TEST(ServerTimeFailures, ASilentServerGivesUpAfterTheClientsTenRealSecondsWhateverTheGameTime) {
    engine::testing::Harness h;
    LoopbackHttpServer server;
    server.Hang("/now");
    engine::Time::SetTimeScale(0); // the game time stands; the HEAD's limit is the client's own
    TimeAnswer got;
    const auto start = std::chrono::steady_clock::now();
    HttpRequestManager::Instance()->GetServerTime(server.BaseUrl() + "/now",
                                                  [&](std::optional<std::int64_t> t) {
                                                      got.called = true;
                                                      got.seconds = t;
                                                  });
    // The result is kept and checked only after the time scale is back at 1. A failing ASSERT
    // leaves the test at once, and the next one would then start with the game time standing
    // still.
    const bool answered = StepUntil(
        h, [&] { return got.called; }, 1500, 10);
    const auto waited = std::chrono::steady_clock::now() - start;
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(answered);
    EXPECT_EQ(got.seconds, std::nullopt);
    // Measured on the real clock, since game time does not move here. The bound is a second below
    // the limit to leave room for timing differences.
    EXPECT_GE(waited, std::chrono::seconds(9));
    EXPECT_FALSE(h.Log().Contains("----RequestServerTime-----:"));
}

// Holds requests open on the server while the test moves game time by hand. The server is declared
// last and is therefore destroyed first, while the future its handlers wait on still exists.
class TimedGet : public ::testing::Test {
protected:
    // Frees a handler that is still waiting, so the server can shut down. A promise can be set
    // only once, so a test that releases the answer itself must put a fresh promise here.
    void TearDown() override { release.set_value(); }
    // An answer held until the test lets it go.
    void HoldThenAnswer(const std::string& path, std::string body) {
        server.Route(path, [this, body](const vktest::HttpRequestSeen&) {
            // The wait ends after 30 seconds even if nobody releases it, so a broken test cannot
            // block the handler forever.
            released.wait_for(std::chrono::seconds(30));
            return HttpAnswer::Ok(body);
        });
    }
    // Tells how many requests the engine's client still has under way, which shows whether a
    // timed-out one was really cancelled.
    [[nodiscard]] size_t Running() { return h.GetEngine().Service<engine::HttpClient>().RunningCount(); }

    engine::testing::Harness h;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    LoopbackHttpServer server;
};

TEST_F(TimedGet, AnAnswerWithinTenSecondsOfGameTimeDeliversTheBody) {
    server.Route("/fast", HttpAnswer::Ok("hello"));
    HoldThenAnswer("/late", "late but in time");
    TextAnswer fast, late;
    HttpRequestManager* m = HttpRequestManager::Instance();
    m->Request(server.BaseUrl() + "/fast", Into(fast), false, false);
    m->Request(server.BaseUrl() + "/late", Into(late), true, false);
    ASSERT_TRUE(StepUntil(h, [&] { return fast.calls > 0; }));
    EXPECT_TRUE(fast.succeeded);
    EXPECT_EQ(fast.text, "hello");

    // The frames stepped for the fast answer already count against the late request, so 9 more
    // seconds bring it close to the limit of 10 without crossing it.
    h.StepSeconds(9);
    EXPECT_EQ(late.calls, 0);
    engine::Time::SetTimeScale(0); // the game time stands while the held answer travels
    release.set_value();
    // Replaces the used promise so that TearDown can set it without throwing. The handler is not
    // affected, because it waits on the future taken from the first one.
    release = std::promise<void>();
    ASSERT_TRUE(StepUntil(h, [&] { return late.calls > 0; }));
    EXPECT_TRUE(late.succeeded);
    EXPECT_EQ(late.text, "late but in time");
    engine::Time::SetTimeScale(1);
}

TEST_F(TimedGet, NoAnswerIsOverTimeAndTheRequestIsCancelled) {
    server.Hang("/never");
    TextAnswer told, silent;
    HttpRequestManager* m = HttpRequestManager::Instance();
    const std::string url = server.BaseUrl() + "/never";
    m->Request(url, Into(told), true, false);
    m->Request(url, Into(silent), false, false);
    // Both requests must have reached the server before time moves on, so that what is cancelled
    // are requests truly waiting for an answer.
    ASSERT_TRUE(StepUntil(
        h, [&] { return server.HeldCount() == 2; }, 600));
    h.StepSeconds(10.5);
    EXPECT_EQ(told.calls, 1);
    EXPECT_FALSE(told.succeeded);
    EXPECT_EQ(told.text, "OverTime!");
    EXPECT_EQ(silent.calls, 0) << "without FailedDefaultInit only the log hears of it";
    // Both requests write this line with their address, including the one whose callback stays
    // silent.
    EXPECT_EQ(h.Log().Count("Request Server Failled : OverTime! url:" + url), 2);
    EXPECT_EQ(Running(), 0u) << "nobody waits for the answer any more";
}

TEST_F(TimedGet, TheLimitCountsScaledGameTime) {
    server.Hang("/never");
    TextAnswer told;
    engine::Time::SetTimeScale(0.5f);
    HttpRequestManager::Instance()->Request(server.BaseUrl() + "/never", Into(told), true, false);
    h.StepSeconds(15); // 7.5 s of game time
    EXPECT_EQ(told.calls, 0);
    // Six more seconds at half speed add 3, which makes 10.5 seconds of game time and crosses the
    // limit.
    h.StepSeconds(6);
    EXPECT_EQ(told.text, "OverTime!");
    engine::Time::SetTimeScale(1);
}

TEST_F(TimedGet, AnErrorStatusIsAFailureNotABody) {
    server.Route("/missing", HttpAnswer::Status(404, "not here"));
    TextAnswer told;
    HttpRequestManager::Instance()->Request(server.BaseUrl() + "/missing", Into(told), true, false);
    ASSERT_TRUE(StepUntil(h, [&] { return told.calls > 0; }));
    EXPECT_FALSE(told.succeeded);
    // The server's text for the 404 must not reach the caller as if it were the content asked for;
    // the callback gets a failure with a different text.
    EXPECT_NE(told.text, "not here");
    EXPECT_TRUE(h.Log().Contains("Request Server Failled : "));
}

} // namespace
