#pragma once
// Points every SDK time source at servers the test starts on 127.0.0.1 and answers the six time
// formats by path, each with a time the test sets.
#include "engine/testing/Harness.h"
#include "sdk/HttpTimeClient.h"
#include "sdk/NetSettings.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackSntpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace vktest {

using Rule = Z_SDK::HttpTimeClient::ParseRule;

// The six endpoints as the server sees them (path without the query), in their fixed order.
inline const std::pair<Rule, const char*> kTimePaths[] = {
    {Rule::JD, "//ajax/queryServerData.html"},
    {Rule::QQVideo, "/checktime"},
    {Rule::Suning, "/api/ct.do"},
    {Rule::Taobao, "/rest/api3.do"},
    {Rule::HK, "/cgi-bin/gts/time5a.pr"},
    {Rule::Tindrel, "/api/time_json.php"},
};

// An answer in the endpoint's own format telling `seconds` (with 123 ms where the format has them).
inline std::string TimeBody(Rule rule, std::int64_t seconds) {
    const std::string s = std::to_string(seconds);
    const std::string ms = std::to_string(seconds * 1000 + 123);
    switch (rule) {
    case Rule::JD:
        return R"({"serverTime":)" + ms + "}";
    case Rule::QQVideo:
        return R"(<?xml version="1.0" encoding="utf-8" ?><root><s>o</s><t>)" + s +
               "</t><ip>127.0.0.1</ip></root>";
    case Rule::Suning:
        return R"({"api":"time","code":"1","currentTime":)" + ms + R"(,"msg":""})";
    case Rule::Taobao:
        return R"({"api":"mtop.common.getTimestamp","v":"*","ret":["SUCCESS::ok"],"data":{"t":")" + ms +
               R"("}})";
    case Rule::HK:
        return "0=" + ms;
    case Rule::Tindrel:
        return R"({"time":)" + s + "}";
    }
    return "";
}

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Z_SDK::NetSettings& s = Z_SDK::NetSettings::Current();
        s.m_TimeEndpointBases.assign(6, http.BaseUrl());
        s.m_SntpHosts = {sntp.HostEntry()};
        s.m_SntpReceiveTimeoutMs = 300;
        s.m_TimeRequestTimeoutSeconds = 0.5;
        s.m_RequestTimeoutSeconds = 0.5;
        for (const auto& [rule, path] : kTimePaths) {
            http.Route(path, [this, rule = rule, path = std::string(path)](const HttpRequestSeen&) {
                std::lock_guard lock(m_mutex);
                if (m_hanging.count(path)) {
                    return HttpAnswer::Hanging();
                }
                return HttpAnswer::Ok(TimeBody(rule, m_times.count(path) ? m_times[path] : m_time));
            });
        }
        ServeTime(1700000000);
    }
    void TearDown() override { Z_SDK::NetSettings::Reset(); }

    // Every endpoint and the SNTP responder tell this time.
    void ServeTime(std::int64_t seconds) {
        {
            std::lock_guard lock(m_mutex);
            m_time = seconds;
            m_times.clear();
        }
        sntp.AnswerUnix(seconds);
    }
    void ServeTimeAt(const std::string& path, std::int64_t seconds) {
        std::lock_guard lock(m_mutex);
        m_times[path] = seconds;
    }
    void HangAll(bool hang) {
        std::lock_guard lock(m_mutex);
        m_hanging.clear();
        if (hang) {
            for (const auto& [rule, path] : kTimePaths) {
                m_hanging[path] = true;
            }
        }
    }
    [[nodiscard]] int TimeRequests() const {
        int n = 0;
        for (const auto& [rule, path] : kTimePaths) {
            n += http.RequestCount(path);
        }
        return n;
    }

    // Declared before the servers so the servers' threads stop before this state goes.
    std::mutex m_mutex;
    std::int64_t m_time = 0;
    std::map<std::string, std::int64_t> m_times;
    std::map<std::string, bool> m_hanging;

    LoopbackHttpServer http;
    LoopbackSntpServer sntp;
};

} // namespace vktest
