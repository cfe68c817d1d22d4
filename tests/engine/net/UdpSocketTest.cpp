/*
 * Exercises the UDP socket and the IPv4 lookup against a loopback time server and a resolver that
 * hangs on purpose. The socket tests connect, send one 48-byte request and then read the answer or
 * wait in vain for it. The lookup tests swap the system resolver for one that blocks, then check
 * that a time-out, a cancel flag or a stopping thread pool each free the caller.
 */
#include "engine/net/UdpSocket.h"

#include "engine/core/ThreadPool.h"
#include "support/LoopbackSntpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using engine::UdpSocket;

TEST(UdpSocket, ExchangesOneDatagramWithAConnectedPeer) {
    vktest::LoopbackSntpServer server;
    // The two words come back with their high byte first from byte 40 on: 0x01 at 40, 0x04 at 43,
    // then 0xA0 at 44.
    server.Answer(vktest::SntpAnswer::At(0x01020304, 0xA0B0C0D0));
    UdpSocket s;
    ASSERT_TRUE(s.Connect("127.0.0.1", server.Port())) << s.LastError();
    unsigned char buf[48] = {0x1B};
    ASSERT_TRUE(s.Send(buf, sizeof(buf)));
    // The answer overwrites the request in the same buffer, so the bytes checked below are the
    // server's.
    auto got = s.Receive(buf, sizeof(buf), 2000);
    ASSERT_TRUE(got.has_value()) << s.LastError();
    EXPECT_EQ(*got, 48u);
    EXPECT_EQ(buf[40], 0x01);
    EXPECT_EQ(buf[43], 0x04);
    EXPECT_EQ(buf[44], 0xA0);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST(UdpSocket, ReceiveGivesUpAfterItsTimeOutOrWhenCancelled) {
    vktest::LoopbackSntpServer server;
    server.Answer(vktest::SntpAnswer::Silent());
    UdpSocket s;
    ASSERT_TRUE(s.Connect("127.0.0.1", server.Port()));
    unsigned char buf[48] = {0x1B};
    ASSERT_TRUE(s.Send(buf, sizeof(buf)));
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(s.Receive(buf, sizeof(buf), 150).has_value());
    auto waited = std::chrono::steady_clock::now() - start;
    // Asks for 140 ms instead of the full 150, which leaves room for timer rounding.
    EXPECT_GE(waited, std::chrono::milliseconds(140));
    EXPECT_NE(s.LastError(), "");

    // Set before the call, so Receive has to notice the flag by itself and return long before its
    // 10 s are up.
    std::atomic<bool> cancel{true};
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(s.Receive(buf, sizeof(buf), 10000, &cancel).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(UdpSocket, ResolvesNumericAndLocalNamesToIPv4) {
    std::string error;
    EXPECT_EQ(engine::ResolveFirstIPv4("127.0.0.1", error).value_or(""), "127.0.0.1");
    EXPECT_EQ(engine::ResolveFirstIPv4("localhost", error).value_or(""), "127.0.0.1") << error;
}

TEST(UdpSocket, ConnectRejectsTextThatIsNoAddress) {
    UdpSocket s;
    EXPECT_FALSE(s.Connect("time.example", 123));
    EXPECT_FALSE(s.IsOpen());
    EXPECT_NE(s.LastError(), "");
}

namespace {

// A system resolver that hangs until the test lets it go, as one does offline with an unreachable
// name server.
struct HangingResolver {
    // The state is static because Lookup is installed as a plain function and has no object to
    // reach it through.
    static inline std::mutex mutex;
    static inline std::condition_variable wake;
    static inline bool released = false;
    static inline int entered = 0;

    static std::optional<std::string> Lookup(const std::string&, std::string& error) {
        std::unique_lock lock(mutex);
        ++entered;
        // Tells a test that waits on the entered count that one more lookup has begun; the next
        // line then blocks this one on the same condition variable.
        wake.notify_all();
        wake.wait(lock, [] { return released; });
        error = "late";
        return std::string("10.0.0.1");
    }
    static void Release() {
        std::lock_guard lock(mutex);
        released = true;
        wake.notify_all();
    }
    // Statics outlive each instance, so they are reset before the hook goes in.
    HangingResolver() {
        std::lock_guard lock(mutex);
        released = false;
        entered = 0;
        engine::SetLookupForTests(&Lookup);
    }
    // Lets the blocked lookups go first, so that their threads can end, and then puts the normal
    // resolver back.
    ~HangingResolver() {
        Release();
        engine::SetLookupForTests(nullptr);
    }
};

} // namespace

// Nobody waits for a lookup that does not answer: a cancel or the time-out ends the wait, the late
// answer is dropped, and a pool whose worker waits on one is destroyed without waiting for it.
TEST(UdpSocket, AHangingLookupNeverHoldsItsCaller) {
    HangingResolver resolver;
    std::string error;
    EXPECT_FALSE(engine::ResolveFirstIPv4("time.example", error, nullptr, 50).has_value());
    EXPECT_NE(error.find("no answer in 50 ms"), std::string::npos) << error;

    std::atomic<bool> cancel{true};
    EXPECT_FALSE(engine::ResolveFirstIPv4("time.example", error, &cancel).has_value());
    EXPECT_NE(error.find("cancelled"), std::string::npos) << error;
    // A numeric address needs no resolver, so it succeeds even with the cancel flag set and the
    // lookup hanging.
    EXPECT_EQ(engine::ResolveFirstIPv4("127.0.0.1", error, &cancel).value_or(""), "127.0.0.1");

    std::atomic<bool> workerDone{false};
    {
        engine::ThreadPool pool;
        pool.Run([&](const std::atomic<bool>& stop) {
            std::string why;
            // The limit is ten minutes, so within the test only the pool's stop flag can end this
            // wait.
            EXPECT_FALSE(engine::ResolveFirstIPv4("time.example", why, &stop, 600000).has_value());
            workerDone = true;
        });
        // Declared after the pool and so destroyed before it: the mutex is free again by the time
        // the pool's destructor runs.
        std::unique_lock lock(HangingResolver::mutex);
        // The two unanswered calls above made one entry each, so the third shows that the worker's
        // lookup is really under way.
        HangingResolver::wake.wait(lock, [] { return HangingResolver::entered >= 3; });
    } // the pool's destructor stops and joins its worker while the lookup still hangs
    EXPECT_TRUE(workerDone);
    {
        std::lock_guard lock(HangingResolver::mutex);
        // Still unreleased, so the pool cannot have ended because the lookup answered.
        EXPECT_FALSE(HangingResolver::released);
    }
}
