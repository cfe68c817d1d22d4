#pragma once
#include <array>
#include <string_view>

// Fixed names and texts of the SDK's network layer: object names, headers, log and error texts,
// analytics names, the paths of the time endpoints and the default public time services.
namespace Z_SDK::NetNames {

// Persistent service objects.
inline constexpr std::string_view kHttpRequestObject = "ZSDk_HttpRequest";
inline constexpr std::string_view kDownRequestObject = "[ZSDK_DownRequest]";

// The browser identity of the plain GET.
inline constexpr std::string_view kBrowserUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/55.0.2883.87 "
    "Safari/537.36";
inline constexpr std::string_view kJsonContentType = "application/json";

// Time endpoints: fixed paths (the hosts are settings), in their order before shuffling.
inline constexpr std::string_view kPathJD = "//ajax/queryServerData.html";
inline constexpr std::string_view kPathQQVideo = "/checktime";
inline constexpr std::string_view kPathSuning = "/api/ct.do";
inline constexpr std::string_view kPathTaobao = "/rest/api3.do?api=mtop.common.getTimestamp";
inline constexpr std::string_view kPathHK = "/cgi-bin/gts/time5a.pr?a={0}";
inline constexpr std::string_view kPathTindrel = "/api/time_json.php";
inline constexpr std::string_view kRandomPlaceholder = "{0}";

// Default hosts of the six endpoints, in the same order. The maker's own endpoint has no public host:
// it stays empty (a request to it fails at once and the rotation moves on) until one is configured.
inline constexpr std::array<std::string_view, 6> kDefaultTimeEndpointBases = {
    "https://a.jd.com",         "https://vv.video.qq.com", "https://f.m.suning.com",
    "https://api.m.taobao.com", "https://www.hko.gov.hk",  "",
};

// Default SNTP servers, tried in order: mainland China first, then other regions.
inline constexpr std::array<std::string_view, 14> kDefaultSntpHosts = {
    "ntp.aliyun.com",
    "ntp1.aliyun.com",
    "ntp.tencent.com",
    "cn.pool.ntp.org",
    "ntp.ntsc.ac.cn",
    "time.asia.apple.com",
    "hk.pool.ntp.org",
    "jp.pool.ntp.org",
    "time.cloudflare.com",
    "time.google.com",
    "time.windows.com",
    "europe.pool.ntp.org",
    "north-america.pool.ntp.org",
    "pool.ntp.org",
};
inline constexpr int kDefaultSntpPort = 123;
inline constexpr int kSntpReceiveTimeoutMs = 4000;
inline constexpr int kSntpPauseMs = 200;
// Timed GET and JSON POST.
inline constexpr double kRequestTimeoutSeconds = 15.0;

// Texts of the HTTP time sources and the SNTP client.
inline constexpr std::string_view kUrlErrorPrefix = "==URL [ ";
inline constexpr std::string_view kUrlErrorSuffix = " ] Request Error! ";
inline constexpr std::string_view kHttpSampleLog = "==={0} : {1}";
inline constexpr std::string_view kNtpError = "NTPTime Request Error!";
inline constexpr std::string_view kNtpErrorUrl = "All Error";
inline constexpr std::string_view kNtpSuccessLog = "===NTPServer:[{0}], NTPTime:[{1}]";
inline constexpr std::string_view kNtpFailurePrefix = "====NTPServer:[";

// Trusted clock.
inline constexpr std::string_view kUtcOffsetPref = "utcOffset";
inline constexpr std::string_view kLocalTimeLogPrefix = "==本地时间:== ";
inline constexpr std::string_view kLocalTimeLogZone = "] 时区:";
inline constexpr std::string_view kLocalTimeLogHours = "小时)";
inline constexpr std::string_view kTimeAnomalyEvent = "服务器时间异常";
inline constexpr std::string_view kTimeAnomalyParam = "触发条件";
inline constexpr std::string_view kHttpPairDisagrees = "HTTP时间对比异常";
inline constexpr std::string_view kHttpNtpPairDisagrees = "HTTP_NTP时间对比异常";

} // namespace Z_SDK::NetNames
