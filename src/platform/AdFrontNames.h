/*
 * Holds constants and no logic: names that are matched by exact spelling, texts for logs and
 * alerts, and a few numeric codes and delays. Many log texts are only the beginning or middle of a
 * line and leave the value to the code that uses them. The views point at literals, so they stay
 * valid for the whole run, and size() counts bytes, not characters.
 */
#pragma once
#include <string_view>

// Fixed names and texts of the ad front, the mediation controller, the publisher adapters, the analytics
// start-up and the dormant backends: object names, native class and method names, message members and
// log texts, spelt as the native side, the data and the logs expect them.
namespace adfront_names {

// Objects.
inline constexpr std::string_view kSdkHostObject = "Z_SDK";
inline constexpr std::string_view kAdManagerObject = "AdManager";
inline constexpr std::string_view kQelReceiveObject = "QelReceive";
// Goes with the object name above it: receiver and method are matched as text, so the compiler
// cannot notice a mismatch. The spelling, "recieve" included, has to stay.
inline constexpr std::string_view kQelReceiveHandler = "recieveMessageFromAndroid";
inline constexpr std::string_view kQRVQuickObject = "QRVQuickMgr";
inline constexpr std::string_view kQRVQuickAdapterObject = "QRVQuickAdapter";

// Mediation controller.
inline constexpr std::string_view kLogReadyBanner = "======准备好了的Banner广告======:";
// Reads "ready banner ads, middle square", as against the plain banner above. All five ready texts
// end in a colon, so a list can follow directly.
inline constexpr std::string_view kLogReadyCube = "======准备好了的 中间方形 Banner广告======:";
inline constexpr std::string_view kLogReadyInter = "======准备好了的插页广告======:";
inline constexpr std::string_view kLogReadyReward = "======准备好了的激励广告======:";
inline constexpr std::string_view kLogReadyFeed = "======准备好了的 信息流广告======:";
inline constexpr std::string_view kLogUsedAds = "===使用了的广告:";
// Reads "already created", with the name to follow the colon.
inline constexpr std::string_view kLogAlreadyRegistered = "==  已经创建过了:";
inline constexpr std::string_view kLogDesktopPublisher =
    "ads: off the device the desktop stand-in serves as the channel publisher (A_QRV)";

// Ad front.
inline constexpr std::string_view kLogNewAdManagerError = "====== new AdManager error! =========";
inline constexpr std::string_view kLogShowBanner = "====显示 底部横条广告====";
inline constexpr std::string_view kLogHideBanner = "====隐藏 底部横条广告====";
// The text calls this the square ad in the middle, with the same words as kLogReadyCube, while the
// banner pair above speaks of the strip at the bottom.
inline constexpr std::string_view kLogShowClue = "====显示 中间方形广告====";
inline constexpr std::string_view kLogHideClue = "====隐藏 中间方形广告====";
inline constexpr std::string_view kLogRewardGranted = "====:激励发放奖励回调! ";
// This and the next text say whether there is a callback function. kLogRewardGranted ends in a
// space, so either can follow it on the same line.
inline constexpr std::string_view kLogHasCallback = "有回调调函数";
inline constexpr std::string_view kLogNoCallback = "无回调函数";
// Closing a rewarded ad has a text of its own, apart from the granting of the reward, so a log
// shows which of the two callbacks came.
inline constexpr std::string_view kLogRewardClosed = "====:激励广告关闭回调!";
inline constexpr std::string_view kLogInterClosed = "====:插页广告关闭回调!";
inline constexpr std::string_view kLogInterWaitLeft = "====插页剩余等待时间====";
inline constexpr std::string_view kLogUnaskedReward =
    "ads: a reward notice came while no rewarded video was asked for; it grants nothing";
inline constexpr std::string_view kLogSecondAdManager =
    "ads: the ad front exists already; Create made nothing";

// Channel publisher: outbound message types, inbound message types and members, queries.
inline constexpr int kSendLogin = 1;
// The outbound numbers have gaps and are part of the message format, so they cannot be renumbered
// for neatness.
inline constexpr int kSendShowRewardedVideo = 5;
inline constexpr int kSendExit = 8;
// Inbound types are numbered apart from the outbound ones, and the same value differs by
// direction: 1 goes out as a login request but comes in as a failed initialisation, and 5 goes out
// as a request for a rewarded video but comes in as a logout.
inline constexpr int kFromInitSDKSuccessful = 0;
inline constexpr int kFromInitSDKFail = 1;
inline constexpr int kFromLoginSuccess = 2;
inline constexpr int kFromLoginFail = 3;
inline constexpr int kFromExit = 4;
inline constexpr int kFromLoginOut = 5;
inline constexpr int kFromSwitchAccount = 6;
inline constexpr int kFromOnResult = 7;
// Member names are case-sensitive JSON keys.
inline constexpr std::string_view kMemberType = "type";
inline constexpr std::string_view kMemberMsg = "msg";
inline constexpr std::string_view kGetVideoFlag = "getVideoFlag";
inline constexpr std::string_view kIsSupportExit = "isSupportExit";
// A text, unlike the integer message types, so it has to be compared with a string; a number 1
// would need converting first.
inline constexpr std::string_view kRewardGrantedCode = "1";

inline constexpr std::string_view kLogQelReceived = "QelReceive 收到消息: ";
inline constexpr std::string_view kLogQelNotNative =
    "QelReceive: a message that did not come from the native side was dropped";
// The type has to be a number because the kFrom codes are integers; a quoted "7" counts as a bad
// message.
inline constexpr std::string_view kLogQelBadMessage =
    "QelReceive: not a message object with a numeric type, dropped";
inline constexpr std::string_view kLogQelAskLogin = "QelReceive 请求登录";
inline constexpr std::string_view kLogQelVideoFlag = "QelReceive getVideoFlag: ";
inline constexpr std::string_view kLogQelResult = "QelReceive onResult: ";
inline constexpr std::string_view kLogQelRegister = "QelSdkRegister 注册 QelSdk";
inline constexpr std::string_view kLogQelRegisterAd = "QelSdkRegister 注册广告 A_QRV";
// The next six texts match inbound types 0 to 3, 5 and 6 in that order; the exit, type 4, has none
// in this run.
inline constexpr std::string_view kLogQelInitOk = "QelSdk 初始化成功";
inline constexpr std::string_view kLogQelInitFail = "QelSdk 初始化失败";
inline constexpr std::string_view kLogQelLoginOk = "QelSdk 登录成功";
inline constexpr std::string_view kLogQelLoginFail = "QelSdk 登录失败";
inline constexpr std::string_view kLogQelLoginOut = "QelSdk 退出登录";
inline constexpr std::string_view kLogQelSwitch = "QelSdk 切换账号";
inline constexpr std::string_view kLogRewardVideoOk = "激励视频播放成功";
inline constexpr std::string_view kLogRewardVideoFail = "激励视频播放失败";
inline constexpr std::string_view kLogUnaskedResult =
    "QelSdk: a video result came while no rewarded video was asked for; ignored";
inline constexpr std::string_view kLogOnExitGame = "===OnExitGame";
inline constexpr std::string_view kLogSupportExitIn = "===isSupportExit go in 进入";
inline constexpr std::string_view kLogSupportExitOut = "===isSupportExit 未进入";
// The quit dialog: the title "Notice", the question whether to really quit the game, and the
// buttons "Quit" and "Cancel".
inline constexpr std::string_view kExitTitle = "提示";
inline constexpr std::string_view kExitMessage = "确认退出游戏?";
inline constexpr std::string_view kExitQuit = "退出";
inline constexpr std::string_view kExitCancel = "取消";

// Alerts of configuration mistakes.
inline constexpr std::string_view kAlertTitle = "警告";
// The button says "OK", under the title "Warning".
inline constexpr std::string_view kAlertButton = "确定";

// Analytics start-up.
inline constexpr std::string_view kAnalyzeAsset = "AnalyzeAsset";
inline constexpr std::string_view kBeaconAsset = "BeaconAsset";
// Ends in a slash so that an asset name can be appended as it is, giving ZSDK/AnalyzeAsset.
inline constexpr std::string_view kConfigRoot = "ZSDK/";
// These four alerts tell of an ID that is configured while the macro for its service is not
// defined. The kWarnNo texts below tell of a service skipped because its ID or its macro is
// missing.
inline constexpr std::string_view kAlertUmeng = "你配置了友盟统计ID,但是你没有使用宏定义";
inline constexpr std::string_view kAlertGDTAction = "你配置 [广点通] 归因ID,但是你没有使用[宏定义]";
inline constexpr std::string_view kAlertBDAction = "你配置 [数说] 归因[ID],但是你没有使用[宏定义]";
inline constexpr std::string_view kAlertBeacon = "你配置了[腾讯灯塔]ID,但是你没有使用宏定义";
// Opens a bracket that each kWarnNo text closes, so the channel name goes between the two. With
// C_Other and kWarnNoBuglyBuild the line starts "渠道 [C_Other] ===未设置 [Bugly]". Changing one half
// means changing the other.
inline constexpr std::string_view kWarnChannelBefore = "渠道 [";
inline constexpr std::string_view kWarnNoBuglyId = "] ===AnalyzeAsset 中未发现 [Bugly] ID 跳过加载";
inline constexpr std::string_view kWarnNoBuglyBuild = "] ===未设置 [Bugly] 宏定义 跳过加载";
inline constexpr std::string_view kWarnNoTalkingDataId =
    "] ===AnalyzeAsset 中未发现 TalkingData 未配置跳过加载";
inline constexpr std::string_view kWarnNoTalkingDataBuild = "] ===未设置 [TalkingData] 宏定义 跳过加载";
inline constexpr std::string_view kWarnNoUmeng = "] ===AnalyzeAsset 中未发现 [友盟] 未配置跳过加载";
inline constexpr std::string_view kWarnNoBeacon = "] ===未发现 [腾讯灯塔统计] 未配置跳过加载";
inline constexpr std::string_view kLogTalkingDataInit = "=== TalkingData Init appID:";
// The leading spaces part it from the app ID that comes before it on the same line.
inline constexpr std::string_view kLogTalkingDataChannel = "     Channel:";
inline constexpr std::string_view kLogTalkingDataServer = "=== TalkingData SetGameServer: ";
inline constexpr std::string_view kTalkingDataAnonymous = "ANONYMOUS";
inline constexpr std::string_view kChannelOther = "C_Other";
inline constexpr std::string_view kChannelNone = "C_None";
// The class and the method below it are found by name at run time, so a rename on the Java side
// breaks the call without a compile error.
inline constexpr std::string_view kBuglyAgentClass = "com.tindrel.bugly.BuglyAgent";
inline constexpr std::string_view kBuglyInitWithAppId = "InitWithAppId";
inline constexpr std::string_view kLogBuglyInit = "==BuglyAgent2 InitWithAppId:";

// Second channel route.
inline constexpr std::string_view kLogQRVQuick = "QRVQuick=== : ";
// A middle piece, with its own comma and spaces around the word, to be put between two values.
inline constexpr std::string_view kLogQRVQuickMessage = ", message: ";
inline constexpr std::string_view kLogErrorPrefix = "msg: ";
// The same word as kExitTitle, kept as a separate constant so that either dialog can be reworded
// alone.
inline constexpr std::string_view kAlertInfoTitle = "提示";
inline constexpr std::string_view kAlertQuickInitFailed = "QRVQuick initFailed";
inline constexpr std::string_view kAlertLoginFailed = "登录失败";
// Reads "Retry" and goes with the failed login text above.
inline constexpr std::string_view kAlertRetry = "重试";
inline constexpr std::string_view kLogVideoFailed = "播放视频失败";
inline constexpr std::string_view kLogInterstitialClose = "interstitial close.....";
inline constexpr std::string_view kMemberUserName = "userName";
inline constexpr std::string_view kMemberUserId = "userId";
inline constexpr std::string_view kMemberToken = "token";
inline constexpr std::string_view kRoleServerName = "tindrel";
inline constexpr std::string_view kRolePartyName = "tindrel";
// Reads "male"; a fixed value like the other role details here.
inline constexpr std::string_view kRoleGender = "男";
inline constexpr std::string_view kRoleProfession = "tindrel主角";
inline constexpr std::string_view kRolePartyRoleName = "tindrel游戏";
// The word "none", so the field is filled even without friends.
inline constexpr std::string_view kRoleFriendList = "无";

// Audience Network backend.
inline constexpr std::string_view kLogFbConfig = "==Facebook==:";
inline constexpr std::string_view kFbTestDevicesSetting = "FBAdAsset.TestDeviceID";
inline constexpr std::string_view kLogFbRetrySdk = "-----重新加载sdk 暂时不可用-----";
// Not ready yet is a different case from the kLogFbRewardNoId text below, where the ID is empty
// and loading is skipped altogether.
inline constexpr std::string_view kLogFbRewardNotReady = "==Fb激励广告还未准备好!";
inline constexpr std::string_view kLogFbInterNotReady = "==Fb插页广告还未准备好!";
inline constexpr std::string_view kLogFbRewardNoId = "==Facebook 激励ID为空,跳过加载";
inline constexpr std::string_view kLogFbRewardLoading = "==Facebook 激励开始加载:";
inline constexpr std::string_view kLogFbRewardLoaded = "==Facebook 激励加载成功!";
inline constexpr std::string_view kLogFbRewardLoadFailed = "==Facebook 激励加载失败: ";
inline constexpr std::string_view kLogFbRewardValidateFailed = "==Facebook 激励发放奖励失败!";
inline constexpr std::string_view kLogFbRewardGranted = "==Facebook 激励发放奖励";
// The first of two lines that make up one notice: the video's activity was destroyed before it was
// closed, so the game resumes and no reward is due.
inline constexpr std::string_view kLogFbDestroyed1 =
    "Rewarded video activity destroyed without being closed first.";
inline constexpr std::string_view kLogFbDestroyed2 = "Game should resume. User should not get a reward.";
inline constexpr std::string_view kLogFbInterNoId = "==Facebook 插页ID为空,跳过加载";
inline constexpr std::string_view kLogFbInterLoading = "==Facebook 插页开始加载:";
inline constexpr std::string_view kLogFbInterLoaded = "==Facebook 插页加载成功!";
inline constexpr std::string_view kLogFbInterLoadFailed = "== Facebook 插页加载失败: ";
// Delays in seconds. For both kinds of ad the retry is longer than the reload: 60 against 30 for
// rewarded, 5 against 3 for interstitial.
inline constexpr float kFbRewardRetrySeconds = 60;
inline constexpr float kFbRewardReloadSeconds = 30;
inline constexpr float kFbInterRetrySeconds = 5;
inline constexpr float kFbInterReloadSeconds = 3;

// Dormant adapters.
inline constexpr std::string_view kTanvADAsset = "TanvADAsset";
inline constexpr std::string_view kLogTanvConfig = "==:";
inline constexpr std::string_view kIdfaStub = "sd0xky8yr553uzv05xc80";

} // namespace adfront_names
