/*
 * Keeps a clock made of a base in Unix seconds and the engine's real time at which that base was
 * taken. DataStandardTime sets a provisional base from the device and starts a routine that waits
 * for a network, then asks for two HTTP samples and one NTP sample. A usable answer is stored with
 * its arrival time and leads to CheckTime, which adopts an agreeing pair or, after a disagreement,
 * clears the samples and starts a new round. The state is static and shared by all these
 * callbacks.
 */
#include "sdk/GetServerTime.h"

#include "engine/core/Preferences.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Reachability.h"
#include "sdk/DelayCallAction.h"
#include "sdk/HttpTimeClient.h"
#include "sdk/Log.h"
#include "sdk/NTPTimeClient.h"
#include "sdk/SdkNetNames.h"
#include "sdk/Tools.h"

#include <cmath>

namespace Z_SDK {

bool GetServerTime::HaveNetWork = false;
std::int64_t GetServerTime::NTPServerTime = 0;
bool GetServerTime::IsGetServerTime = false;
int GetServerTime::CST_Offset = 28800;
int GetServerTime::UTC_Offset = 0;
int GetServerTime::ServerTimeErrorCode1 = -1;
int GetServerTime::ServerTimeErrorCode2 = -1;
int GetServerTime::ServerTimeErrorCode3 = -1;
int GetServerTime::reqCount = 0;
std::int64_t GetServerTime::HttpTime1 = 0;
std::int64_t GetServerTime::HttpTime2 = 0;
std::int64_t GetServerTime::ntpTime = 0;
double GetServerTime::BaseRealTime = 0;
double GetServerTime::HttpTime1At = 0;
double GetServerTime::HttpTime2At = 0;
double GetServerTime::ntpTimeAt = 0;

namespace {

// The fetch routine and the one-second delays run on the SDK's delayed-call service, which lives for
// the whole run.
DelayCallAction* Host() {
    return DelayCallAction::Instance();
}

// A difference of 99 still agrees, 100 does not. The smaller value is subtracted from the larger,
// so the order of the arguments does not matter.
bool Agree(std::int64_t a, std::int64_t b) {
    return (a > b ? a - b : b - a) <= 99;
}

} // namespace

// With the base and its real time both 0, NowTimeStamp returns the engine's own running seconds
// until a new base is set.
void GetServerTime::Reset() {
    HaveNetWork = false;
    NTPServerTime = 0;
    IsGetServerTime = false;
    CST_Offset = 28800;
    UTC_Offset = 0;
    ServerTimeErrorCode1 = -1;
    ServerTimeErrorCode2 = -1;
    ServerTimeErrorCode3 = -1;
    reqCount = 0;
    HttpTime1 = 0;
    HttpTime2 = 0;
    ntpTime = 0;
    HttpTime1At = 0;
    HttpTime2At = 0;
    ntpTimeAt = 0;
    BaseRealTime = 0;
}

void GetServerTime::SetBase(std::int64_t base) {
    SetBase(base, engine::Time::RealTimeSinceStartup());
}

// The two values belong together: NowTimeStamp adds the time since takenAt to base, so changing
// one alone would shift the clock.
void GetServerTime::SetBase(std::int64_t base, double takenAt) {
    NTPServerTime = base;
    BaseRealTime = takenAt;
}

std::int64_t GetServerTime::LocalTime() {
    std::int64_t ms = engine::WallClock::NowUtcMs();
    std::int64_t whole = ms / 1000;
    std::int64_t rest = ms % 1000;
    // Division truncates toward zero, so a time before 1970 leaves a negative rest: -300 ms
    // becomes whole -1 and rest 700, which then rounds up to 0.
    if (rest < 0) {
        rest += 1000;
        --whole;
    }
    // 1500 ms has an odd whole part and becomes 2; 2500 ms has an even one and stays 2.
    if (rest > 500 || (rest == 500 && (whole & 1) != 0)) {
        ++whole;
    }
    return whole;
}

// A base of 1000 taken at 12.5 and read at 15.4 gives 1002. A negative elapsed time counts as 0,
// so the result does not fall below the base.
std::int64_t GetServerTime::NowTimeStamp() {
    double elapsed = engine::Time::RealTimeSinceStartup() - BaseRealTime;
    return NTPServerTime + static_cast<std::int64_t>(std::trunc(elapsed > 0 ? elapsed : 0));
}

void GetServerTime::DataStandardTime() {
    IsGetServerTime = false;
    const std::int64_t local = LocalTime();
    SetBase(local); // kept in 64 bits: no 2038 limit
    // Integer division drops part hours: an offset of 19800 s gives 5, which is stored as 18000.
    const int hours = engine::WallClock::UtcOffsetSeconds(engine::WallClock::NowUtcMs()) / 3600;
    const std::string key(NetNames::kUtcOffsetPref);
    UTC_Offset = engine::Preferences::GetInt(key, 0);
    // The default 0 of a missing preference lands here too; a stored value of 1 or more is used as
    // it is.
    if (UTC_Offset < 1) {
        UTC_Offset = hours * 3600;
        engine::Preferences::SetInt(key, UTC_Offset);
    }
    Log::i(std::string(NetNames::kLocalTimeLogPrefix) + std::to_string(local) + "   [" +
           Tools::GetDateTime(local, true).ToString(DataTimeExtensionConst::DateTimeFormatString) +
           std::string(NetNames::kLocalTimeLogZone) + std::to_string(UTC_Offset) + " (" +
           std::to_string(UTC_Offset / 3600) + std::string(NetNames::kLocalTimeLogHours));
    StartCoroutineHttpTime();
}

void GetServerTime::StartCoroutineHttpTime() {
    if (DelayCallAction* host = Host()) {
        host->StartRoutine(IEGetHttpTime());
    }
}

engine::Routine GetServerTime::IEGetHttpTime() {
    // Looks again every frame without a limit, so no request is sent while the device is offline.
    while (!engine::Reachability::AnyNetwork()) {
        co_await engine::NextFrame();
    }
    HaveNetWork = true;
    // The rotation sends the two HTTP requests to two different endpoints.
    GetHttpTime();
    GetHttpTime();
    GetNtpTime();
}

void GetServerTime::GetHttpTime() {
    HttpTimeClient::GetHttpTimeAsync(&GetServerTime::OnHttpTimeResult);
}

void GetServerTime::GetNtpTime() {
    NTPTimeClient::GetTimeAsync(&GetServerTime::OnNtpTimeResult, false);
}

void GetServerTime::RetryAfterOneSecond(void (*request)()) {
    // Once trusted, nothing more is asked: a retry would only cost traffic.
    DelayCallAction* host = Host();
    if (!IsGetServerTime && host) {
        // The flag is tested again when the second is over, because another answer may have made
        // the clock trusted meanwhile.
        host->DelayStart(1.f, [request] {
            if (!IsGetServerTime) {
                request();
            }
        });
    }
}

void GetServerTime::OnHttpTimeResult(ReqTimeResult result) {
    if (result.code != 0) {
        RetryAfterOneSecond(&GetServerTime::GetHttpTime);
        return;
    }
    Log::i(engine::ReplaceAll(engine::ReplaceAll(std::string(NetNames::kHttpSampleLog), "{0}", result.url),
                              "{1}", std::to_string(result.reqTime)));
    const double arrived = engine::Time::RealTimeSinceStartup();
    // 0 marks an empty slot. Samples fill the slots in order of arrival, whichever endpoint
    // answered.
    if (HttpTime1 == 0) {
        HttpTime1 = result.reqTime;
        HttpTime1At = arrived;
    } else if (HttpTime2 == 0) {
        HttpTime2 = result.reqTime;
        HttpTime2At = arrived;
    } else {
        return; // both slots taken: the extra sample is dropped
    }
    CheckTime();
}

void GetServerTime::OnNtpTimeResult(ReqTimeResult result) {
    if (result.code != 0) {
        RetryAfterOneSecond(&GetServerTime::GetNtpTime);
        return;
    }
    // There is one slot for this source, so a later sample replaces the earlier one.
    ntpTime = result.reqTime;
    ntpTimeAt = engine::Time::RealTimeSinceStartup();
    CheckTime();
}

void GetServerTime::Report(const std::string& trigger) {
    engine::Analytics::OnEvent(std::string(NetNames::kTimeAnomalyEvent),
                               {{std::string(NetNames::kTimeAnomalyParam), trigger}});
}

// Runs after each stored sample with whatever has arrived. HTTP samples 1000 and 1099 make 1000
// the base; 1000 and 1100 are reported and set code 1. Two samples that disagree are cleared
// without waiting for the third, which goes into the emptied slots when it comes.
void GetServerTime::CheckTime() {
    if (IsGetServerTime) {
        return;
    }
    bool disagreement = false;
    auto pair = [&](std::int64_t a, double aAt, std::int64_t b, std::string_view trigger, int code) {
        // A value below 1 means the sample is not there yet. The flag test keeps a later pair from
        // replacing the base that an earlier one has just set.
        if (IsGetServerTime || a < 1 || b < 1) {
            return;
        }
        if (Agree(a, b)) {
            SetBase(a, aAt); // the sample told the time when it arrived, not when its partner did
            IsGetServerTime = true;
            return;
        }
        Report(std::string(trigger));
        ServerTimeErrorCode3 = code;
        disagreement = true;
    };
    pair(HttpTime1, HttpTime1At, HttpTime2, NetNames::kHttpPairDisagrees, 1);
    pair(HttpTime1, HttpTime1At, ntpTime, NetNames::kHttpNtpPairDisagrees, 2);
    pair(HttpTime2, HttpTime2At, ntpTime, NetNames::kHttpNtpPairDisagrees, 3);
    if (disagreement && !IsGetServerTime) {
        // All three slots must be emptied, or the next round would find them taken or be compared
        // with the old samples.
        HttpTime1 = 0;
        HttpTime2 = 0;
        ntpTime = 0;
        if (DelayCallAction* host = Host()) {
            host->DelayStart(1.f, &GetServerTime::StartCoroutineHttpTime);
        }
    }
}

// With the first two codes at their start values and a last disagreement between the HTTP samples,
// the text is "-1_-1_1".
std::string GetServerTime::ErrorCode() {
    return std::to_string(ServerTimeErrorCode1) + "_" + std::to_string(ServerTimeErrorCode2) + "_" +
           std::to_string(ServerTimeErrorCode3);
}

bool GetServerTime::HaveNetWork1() {
    return engine::Reachability::AnyNetwork();
}

} // namespace Z_SDK
