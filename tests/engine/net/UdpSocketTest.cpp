#include "engine/net/UdpSocket.h"

#include "support/LoopbackSntpServer.h"

#include <gtest/gtest.h>

#include <chrono>

using engine::UdpSocket;

TEST(UdpSocket, ExchangesOneDatagramWithAConnectedPeer) {
    vktest::LoopbackSntpServer server;
    server.Answer(vktest::SntpAnswer::At(0x01020304, 0xA0B0C0D0));
    UdpSocket s;
    ASSERT_TRUE(s.Connect("127.0.0.1", server.Port())) << s.LastError();
    unsigned char buf[48] = {0x1B};
    ASSERT_TRUE(s.Send(buf, sizeof(buf)));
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
    EXPECT_GE(waited, std::chrono::milliseconds(140));
    EXPECT_NE(s.LastError(), "");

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
