#pragma once
#include "engine/core/Routine.h"
#include "sdk/ReqTimeResult.h"

#include <cstdint>
#include <string>

namespace Z_SDK {

// The SDK's trusted clock. It starts on the device clock, then collects two HTTP samples and one SNTP
// sample and adopts the first pair that agrees within 99 s; from then on the clock is trusted for the
// rest of the run. Main thread only.
class GetServerTime {
public:
    static bool HaveNetWork;
    // The base in Unix seconds: the device clock at start, then the accepted sample.
    static std::int64_t NTPServerTime;
    static bool IsGetServerTime;
    static int CST_Offset;
    // The device zone's whole-hour offset in seconds, kept in the preference "utcOffset".
    static int UTC_Offset;
    static int ServerTimeErrorCode1;
    static int ServerTimeErrorCode2;
    // The pair that disagreed last: 1 = both HTTP samples, 2 = first HTTP and SNTP, 3 = second HTTP and SNTP.
    static int ServerTimeErrorCode3;
    static int reqCount;
    static std::int64_t HttpTime1;
    static std::int64_t HttpTime2;
    static std::int64_t ntpTime;
    // The engine's real time at which each sample arrived: an adopted sample is "now" as of then.
    static double HttpTime1At;
    static double HttpTime2At;
    static double ntpTimeAt;
    // The engine's real time (seconds since start) at the moment NTPServerTime was taken.
    static double BaseRealTime;

    // Provisional base from the device clock, zone offset, log line, then the fetch.
    static void DataStandardTime();
    // The device's UTC clock in whole Unix seconds (half a second rounds to even).
    [[nodiscard]] static std::int64_t LocalTime();
    // Now on this clock: the base plus the whole real seconds elapsed since the base was taken.
    [[nodiscard]] static std::int64_t NowTimeStamp();
    static void StartCoroutineHttpTime();
    static engine::Routine IEGetHttpTime();
    static void GetHttpTime();
    static void GetNtpTime();
    static void CheckTime();
    static void OnHttpTimeResult(ReqTimeResult result);
    static void OnNtpTimeResult(ReqTimeResult result);
    [[nodiscard]] static std::string ErrorCode();
    [[nodiscard]] static bool HaveNetWork1();

    // Back to the state at the start of a run.
    static void Reset();

private:
    static void SetBase(std::int64_t base);
    static void SetBase(std::int64_t base, double takenAt);
    static void Report(const std::string& trigger);
    static void RetryAfterOneSecond(void (*request)());
};

} // namespace Z_SDK
