#pragma once
#include <string_view>

// Every name the save store writes or logs. These are part of the players' save files: a changed
// spelling silently orphans stored progress.
namespace SaveKeys {

// File names: the prefix, then a suffix; chapter files add the chapter number.
inline constexpr std::string_view kFilePrefix = "Vellmark";
inline constexpr std::string_view kSettingSuffix = "_Setting";
inline constexpr std::string_view kGameSuffix = "_Game";
inline constexpr std::string_view kAnalysisSuffix = "_Analysis";
inline constexpr std::string_view kNegotiateSuffix = "_Negotiate";
inline constexpr std::string_view kTipsInfoSuffix = "_TipsInfo";
inline constexpr std::string_view kMissionSuffix = "_Mission";
inline constexpr std::string_view kBagSuffix = "_Bag";
// A file that could not be read is copied aside under its name plus this before it is replaced.
inline constexpr std::string_view kDamagedSuffix = ".damaged";

// JSON member names inside a save file.
inline constexpr std::string_view kDataMember = "data";
inline constexpr std::string_view kValueMember = "Value";

// Value texts.
inline constexpr std::string_view kDone = "1";
inline constexpr std::string_view kNotDone = "0";
inline constexpr std::string_view kTrue = "True";
inline constexpr std::string_view kFalse = "False";

// Setting file.
inline constexpr std::string_view kLanguage = "Language";
// "True" once the player has picked a language: the start-up then keeps "Language" whatever the device says.
inline constexpr std::string_view kLanguageChosen = "LanguageChosen";
inline constexpr std::string_view kLastMission = "LastMission";
inline constexpr std::string_view kLastMaxMission = "LastMaxMission";
inline constexpr std::string_view kNowChapter = "NowChapter";
inline constexpr std::string_view kCurrentDay = "CurrentDay";
inline constexpr std::string_view kGold = "Gold";
inline constexpr std::string_view kCommunication = "Communication";
inline constexpr std::string_view kObserve = "Observe";
inline constexpr std::string_view kMemory = "Memory";
inline constexpr std::string_view kInference = "Inference";
inline constexpr std::string_view kAppraise = "Appraise";
inline constexpr std::string_view kOpenSound = "OpenSound";
inline constexpr std::string_view kOpenSoundBg = "OpenSoundBg";
inline constexpr std::string_view kOpenShake = "OpenShake";
inline constexpr std::string_view kAdCount = "AdCount";
inline constexpr std::string_view kAdRefenshTime = "AdRefenshTime";
inline constexpr std::string_view kLuckyCount = "LuckyCount";
inline constexpr std::string_view kLuckyTime = "LuckyTime";
inline constexpr std::string_view kInstallTime = "InstallTime";
inline constexpr std::string_view kSaveInstallTime = "SaveInstallTime";
inline constexpr std::string_view kOneAdMaxCount = "OneAdMaxCount";

// Game save; the chapter or day number follows the prefixed keys.
inline constexpr std::string_view kNoviceGuide = "NoviceGuide";
inline constexpr std::string_view kNoviceGuide2 = "NoviceGuide2";
inline constexpr std::string_view kGetVKMChild = "GetVKMChild";
inline constexpr std::string_view kNegotiatePrefix = "VKM_Negotiate";
inline constexpr std::string_view kDeleteChapterPrefix = "IsDeleteChapter";
inline constexpr std::string_view kArrangePrefix = "IsArrange";
inline constexpr std::string_view kAdAlreadyCountPrefix = "AdAlreadyCount";

// Chapter save.
inline constexpr std::string_view kNegotiateScorePrefix = "NegotiateScore";
inline constexpr std::string_view kConsciousnessPrefix = "Consciousness";
inline constexpr std::string_view kM5BombTime = "M5BombTime";
inline constexpr std::string_view kExitPanelNamePrefix = "ExitPanelName";
inline constexpr std::string_view kExitPanelP1NamePrefix = "ExitPanelP1Name";
inline constexpr std::string_view kExitPanelP2NamePrefix = "ExitPanelP2Name";
inline constexpr std::string_view kCompassCount = "CompassCount";
inline constexpr std::string_view kPassByCount = "PassByCount";
inline constexpr std::string_view kCompassDirection = "CompassDirection";

// Tables the hint manager is started with.
inline constexpr std::string_view kTipConfigTable = "TipConfig";
inline constexpr std::string_view kTipsWordTable = "Tipsword";

// Log lines.
inline constexpr std::string_view kLogEmptyKey = "---⚠️警告--保存的Key为空 放弃保存---";
inline constexpr std::string_view kLogRepeatSave = "---⚠️警告--重复保存---";
inline constexpr std::string_view kLogRemoveFile = "文件";
inline constexpr std::string_view kLogRemoveAbsentKey = "不存在删除的KEY:";
inline constexpr std::string_view kLogEmptySettingKey = "---保存的设置数据 key 不能为空----";
inline constexpr std::string_view kLogEmptyGameKey = "---保存的游戏数据 key 不能为空----";
inline constexpr std::string_view kLogEmptyNegotiateKey = "---保存的谈判 key 不能为空----";
inline constexpr std::string_view kLogEmptyAnalysisKey = "---保存统计等级任务数据 key 不能为空----";
inline constexpr std::string_view kLogNoGameSave = "-----SaveGame is NULL---Key:";
inline constexpr std::string_view kLogNoAnalysisSave = "-----SaveAnalysisData is NULL---Key:";
inline constexpr std::string_view kLogValuePart = ",Value:";
inline constexpr std::string_view kLogNoBag = "--BagData is NULL--";
inline constexpr std::string_view kLogSetCurrentDay = "SetCurrentDay";
inline constexpr std::string_view kLogSetArrange = "SetArrange";
inline constexpr std::string_view kLogSetNegotiateScore = "SetNegotiateScoremission";
inline constexpr std::string_view kLogSaveWriteFailed =
    "save file not written, the change stays in memory and is "
    "written again shortly: ";
inline constexpr std::string_view kLogSaveWriteFailedAtQuit =
    "save file still not written at quit, the last changes to it are lost: ";
inline constexpr std::string_view kLogSaveWrittenLate = "save file written after earlier failures: ";
inline constexpr std::string_view kLogSaveUnreadable =
    "save file cannot be read; it is left as it is and this run keeps its changes in memory only: ";
inline constexpr std::string_view kLogSaveNotKeptAside =
    "damaged save file cannot be kept aside; it is left as it is and this run keeps its changes in "
    "memory only: ";
inline constexpr std::string_view kLogSaveBadBase64 = "save file is not valid Base64, starting it empty: ";
inline constexpr std::string_view kLogSaveBadJson =
    "save file does not hold a valid record, starting it empty: ";
inline constexpr std::string_view kLogSaveKeptAside = "damaged save file kept as ";
inline constexpr std::string_view kLogSaveDeleteFailed = "save file could not be deleted: ";

// Analytics: events of the first service, with their parameter names and trigger texts.
inline constexpr std::string_view kEventLucky = "抽奖";
inline constexpr std::string_view kEventOpenShop = "打开商店";
inline constexpr std::string_view kParamTrigger = "触发方式";
inline constexpr std::string_view kEventGuideMission = "新手引导任务";
inline constexpr std::string_view kEventReView = "回顾章节";
inline constexpr std::string_view kShopFromTips = "提示界面入口";
inline constexpr std::string_view kShopFromClues = "线索界面入口";
inline constexpr std::string_view kShopFromAchievements = "成就界面入口";
inline constexpr std::string_view kShopFromTransformation = "变形物购买提示界面入口";
inline constexpr std::string_view kMissionBeginText = "开始任务:";
inline constexpr std::string_view kMissionEndText = "结束任务:";

// Events of the second service (names only).
inline constexpr std::string_view kServiceVideoShown = "Encourage_video_advertising_display";
inline constexpr std::string_view kServiceAdFailed = "Number_of_AD_failures";
inline constexpr std::string_view kServiceFullscreenShown = "Fullscreen_video_advertising_display";
inline constexpr std::string_view kServiceMoreGames = "More_games";

// How the recording sink files the first service's reports and the second service's names. Nothing
// leaves the machine; these only tell the recorded entries apart.
inline constexpr std::string_view kReportMissionBegin = "report.mission.begin";
inline constexpr std::string_view kReportMissionCompleted = "report.mission.completed";
inline constexpr std::string_view kReportAccount = "report.account";
inline constexpr std::string_view kReportItemUse = "report.item.use";
inline constexpr std::string_view kReportReward = "report.reward";
inline constexpr std::string_view kParamAmount = "amount";
inline constexpr std::string_view kParamReason = "reason";
inline constexpr std::string_view kParamGet = "Get";
inline constexpr std::string_view kParamMission = "mission";
inline constexpr std::string_view kParamAccount = "account";
inline constexpr std::string_view kParamAccountType = "type";
inline constexpr std::string_view kParamLevel = "level";
inline constexpr std::string_view kParamItem = "item";
inline constexpr std::string_view kParamItemNumber = "number";
inline constexpr std::string_view kParamService = "service";
inline constexpr std::string_view kAccountAnonymous = "anonymous";
inline constexpr std::string_view kSecondService = "second";
// The account the level reports name; off the device there is no vendor device id.
inline constexpr std::string_view kAnalyticsDeviceId = "local-device";

} // namespace SaveKeys
