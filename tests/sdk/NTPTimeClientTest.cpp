/*
 * Tests a network time client at two levels: the pure functions that turn a 48-byte reply into
 * Unix seconds, and whole passes over a host list against loopback servers. In the pass tests the
 * hosts are asked while the harness is stepped, and the result callback arrives on the test thread
 * after GetTimeAsync has returned. Hosts and timeouts come from the shared NetSettings, so they
 * are set before GetTimeAsync and reset afterwards.
 */
#include "sdk/NTPTimeClient.h"

#include "sdk/NetFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using Ntp = Z_SDK::NTPTimeClient::RequestNtp;
using vktest::SntpAnswer;
using vktest::StepUntil;

TEST(SntpConversion, TransmitTimestampToUnixSeconds) {
    struct Case {
        std::uint32_t seconds;
        std::uint32_t fraction;
        std::int64_t expected;
    };
    // Unix time is the NTP seconds minus 2208988800, and the fraction counts 1/2^32 s. Small
    // seconds are taken as belonging to the second era, so 2^32 is added first: 1000 + 4294967296
    // - 2208988800 = 2085979496.
    const Case cases[] = {
        {3908000000u, 1u << 31, 1699011200}, // half a second rounds to the even second
        {3908000001u, 1u << 31, 1699011202}, // ... and up from an odd one
        {3908000000u, 3u << 30, 1699011201}, // 0.75 s rounds up
        {3908000000u, 0, 1699011200},        // whole second
        {2208988800u, 0, 0},                 // the Unix epoch
        {61505151u, 0, 2147483647},          // 2038-01-19 03:14:07, past the first era's end
        {4294967295u, 0, 2085978495},        // the last second of the first NTP era
        {0u, 1u, 2085978496},                // 2036-02-07 06:28:16: the second era begins
        {1000u, 0, 2085979496},              // well into the second era
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Ntp::ToUnixSeconds(c.seconds, c.fraction), c.expected);
    }
}

TEST(SntpConversion, RepliesThatCarryNoTrustworthyTimeAreRejected) {
    struct Case {
        const char* name;
        std::uint8_t first; // leap indicator, version, mode
        std::uint8_t stratum;
        std::uint32_t seconds;
        size_t size;
        bool accepted;
    };
    // Each rejected row changes one input of the accepted one. 0x1C is leap 0, version 3, mode 4
    // (server); 0x1B has mode 3 (client), and 0xDC has leap 3.
    const Case cases[] = {
        {"server reply", 0x1C, 2, 3908000000u, 48, true},
        {"client mode echoed back", 0x1B, 2, 3908000000u, 48, false},
        {"kiss of death", 0x1C, 0, 3908000000u, 48, false},
        {"unsynchronised", 0xDC, 2, 3908000000u, 48, false},
        {"no transmit time", 0x1C, 2, 0, 48, false},
        {"short datagram", 0x1C, 2, 3908000000u, 47, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint8_t reply[48] = {c.first, c.stratum};
        for (int i = 0; i < 4; ++i) {
            // The transmit seconds sit big-endian at offset 40: 3908000000 becomes E8 EF 59 00.
            // The fraction after them stays zero, so no rounding enters the accepted value.
            reply[40 + i] = static_cast<std::uint8_t>(c.seconds >> (24 - 8 * i));
        }
        std::string why;
        auto time = Ntp::ReadReply(reply, c.size, why);
        EXPECT_EQ(time.has_value(), c.accepted) << why;
        if (time) {
            EXPECT_EQ(*time, 1699011200);
        } else {
            EXPECT_NE(why, "");
        }
    }
}

class NTPTimeClientTest : public vktest::NetFixture {
protected:
    engine::testing::Harness h;
    std::vector<Z_SDK::ReqTimeResult> results;
    Z_SDK::ReqTimeCallback Collect() {
        return [this](Z_SDK::ReqTimeResult r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            results.push_back(std::move(r));
        };
    }
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(NTPTimeClientTest, TheFirstHostThatAnswersWinsAfterASilentOne) {
    vktest::LoopbackSntpServer silent;
    silent.Answer(SntpAnswer::Silent());
    sntp.Answer(SntpAnswer::At(3908000000u, 1u << 31));
    Z_SDK::NetSettings::Current().m_SntpHosts = {silent.HostEntry(), sntp.HostEntry()};
    Z_SDK::NTPTimeClient::GetTimeAsync(Collect(), false);
    EXPECT_TRUE(results.empty()); // never inside the call
    ASSERT_TRUE(StepUntil(h, [&] { return !results.empty(); }));
    // Extra frames after the first result give a second one time to show up, so the count of one
    // below means the pass ended with its first good answer.
    vktest::StepFramesSlowly(h, 20);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, 0);
    EXPECT_EQ(results[0].reqTime, 1699011200);
    EXPECT_EQ(results[0].url, sntp.HostEntry());
    EXPECT_EQ(silent.RequestCount(), 1);
    EXPECT_EQ(sntp.RequestCount(), 1);
    EXPECT_TRUE(h.Log().Contains("====NTPServer:[" + silent.HostEntry() + "], "));
    EXPECT_TRUE(h.Log().Contains("===NTPServer:[" + sntp.HostEntry() + "], NTPTime:[1699011200]"));
}

TEST_F(NTPTimeClientTest, WhenEveryHostFailsOneFailureResultEndsThePass) {
    vktest::LoopbackSntpServer kissOfDeath;
    SntpAnswer kod = SntpAnswer::At(3908000000u);
    kod.stratum = 0;
    kissOfDeath.Answer(kod);
    std::string closed;
    {
        // The server is gone after this block, so closed names a port it no longer listens on.
        vktest::LoopbackSntpServer gone;
        closed = gone.HostEntry();
    }
    Z_SDK::NetSettings::Current().m_SntpHosts = {kissOfDeath.HostEntry(), closed};
    Z_SDK::NTPTimeClient::GetTimeAsync(Collect(), false);
    ASSERT_TRUE(StepUntil(h, [&] { return !results.empty(); }));
    vktest::StepFramesSlowly(h, 30);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, 1);
    EXPECT_EQ(results[0].msg, "NTPTime Request Error!");
    EXPECT_EQ(results[0].url, "All Error");
    EXPECT_EQ(kissOfDeath.RequestCount(), 1);
}

TEST_F(NTPTimeClientTest, TestModeAsksEveryHostAndEndsWithTheFailure) {
    vktest::LoopbackSntpServer second;
    second.AnswerUnix(1700000000);
    Z_SDK::NetSettings::Current().m_SntpHosts = {sntp.HostEntry(), second.HostEntry()};
    Z_SDK::NTPTimeClient::GetTimeAsync(Collect(), true);
    ASSERT_TRUE(StepUntil(h, [&] { return !results.empty(); }));
    // Both servers answer well, yet the first result delivered is the failure: in test mode a good
    // answer neither ends the pass nor reaches the callback.
    EXPECT_EQ(results[0].code, 1);
    EXPECT_EQ(sntp.RequestCount(), 1);
    EXPECT_EQ(second.RequestCount(), 1);
}

// A worker still waiting on a silent server must not outlive the engine or hand back into a new one.
TEST(NTPTimeClientShutdown, APassInFlightEndsWithTheEngine) {
    vktest::LoopbackSntpServer silent;
    silent.Answer(SntpAnswer::Silent());
    Z_SDK::NetSettings::Current().m_SntpHosts = {silent.HostEntry()};
    // Far above the five-second bound below, so the test passes only if shutdown cuts the receive
    // short.
    Z_SDK::NetSettings::Current().m_SntpReceiveTimeoutMs = 60000;
    int calls = 0;
    auto start = std::chrono::steady_clock::now();
    {
        engine::testing::Harness h;
        Z_SDK::NTPTimeClient::GetTimeAsync([&](Z_SDK::ReqTimeResult) { ++calls; }, false);
        // Stepping until the request reaches the server means the harness is destroyed while the
        // worker is waiting for a reply.
        vktest::StepUntil(h, [&] { return silent.RequestCount() == 1; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    engine::testing::Harness next;
    vktest::StepFramesSlowly(next, 10);
    EXPECT_EQ(calls, 0);
    // This test does not use NetFixture, whose TearDown resets the settings, so it must do so
    // itself or the 60 s timeout would leak into later tests.
    Z_SDK::NetSettings::Reset();
}
