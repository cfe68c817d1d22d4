#pragma once
#include <string_view>

// Names of the story area's shipped content: the progress managers' tables, their row lists, objects,
// the progress keys they save and the texts and log lines they show.
namespace StoryNames {

// Table assets in vk_gamedatas, and the list member of each root object.
inline constexpr std::string_view kSkipConsumeTable = "SkipConsume";
inline constexpr std::string_view kSkipConsumeRows = "skipConsume";
inline constexpr std::string_view kTipConfigTable = "TipConfig";
inline constexpr std::string_view kTipConfigRows = "tipConfig";
inline constexpr std::string_view kTipsWordTable = "Tipsword";
inline constexpr std::string_view kTipsWordRows = "tipsword";
inline constexpr std::string_view kNeedSkipTipTable = "NeedSkipTip";
inline constexpr std::string_view kNeedSkipTipRows = "needSkipTip";
inline constexpr std::string_view kStatisticsMissionTable = "StatisticsMission";
inline constexpr std::string_view kStatisticsMissionRows = "statisticsMission";
inline constexpr std::string_view kScheduleDataTable = "scheduleData";
inline constexpr std::string_view kScheduleDataRows = "scheduleData";
inline constexpr std::string_view kMailDataTable = "MailData";
inline constexpr std::string_view kMailDataRows = "mailData";
inline constexpr std::string_view kMailWordTable = "MailWord";
inline constexpr std::string_view kMailWordRows = "mailWord";
inline constexpr std::string_view kPhoneChatTable = "phoneChat";
inline constexpr std::string_view kPhoneChatRows = "phoneChat";
inline constexpr std::string_view kClueDataTable = "ClueData";
inline constexpr std::string_view kClueDataRows = "clueData";
inline constexpr std::string_view kClueWordTable = "ClueWord";
inline constexpr std::string_view kClueWordRows = "clueWord";
inline constexpr std::string_view kAchievementDataTable = "AchievementData";
inline constexpr std::string_view kAchievementDataRows = "achievementData";
inline constexpr std::string_view kAchievementWordTable = "AchievementWord";
inline constexpr std::string_view kAchievementWordRows = "achievementWord";
inline constexpr std::string_view kTransformationDataTable = "TransformationData";
inline constexpr std::string_view kTransformationDataRows = "transformationData";
inline constexpr std::string_view kTransformationWordTable = "TransformationWord";
inline constexpr std::string_view kTransformationWordRows = "transformationWord";

// Objects of the progress managers.
inline constexpr std::string_view kSkipManagerObject = "SkipManager";
inline constexpr std::string_view kTipManagerObject = "TipManager";
inline constexpr std::string_view kTaskManagerObject = "TaskManager";
inline constexpr std::string_view kScheduleManagerObject = "ScheduleManager";
inline constexpr std::string_view kPhoneChatManagerObject = "PhoneChatManager";
inline constexpr std::string_view kMailManagerObject = "MailManager";
inline constexpr std::string_view kClueManagerObject = "ClueManager";
inline constexpr std::string_view kAchievementManagerObject = "AchievementManager";
inline constexpr std::string_view kTransformationManagerObject = "TransformationManager";

// Progress keys.
inline constexpr std::string_view kBuyTipKey = "BuyTip";
inline constexpr std::string_view kUseSkipSuffix = "UseSkip";

// Names the achievement rules are told besides saved keys: every clue of the chapter found, every
// transformation recorded, a negotiation result stamped (or stamped after a deleted record).
inline constexpr std::string_view kClueAll = "ClueAll";
inline constexpr std::string_view kTransformationAll = "TransformationAll";
inline constexpr std::string_view kNegotiationStamped = "XSZ";
inline constexpr std::string_view kNegotiationRecordDeleted = "DeleteRecord";
// The consciousness rule's rest.
inline constexpr std::string_view kPatientRule = "Patient100";

// Texts of the schedule unlock banner; "[name]" takes the activity's name.
inline constexpr std::string_view kScheduleBannerTitleTextId = "Title_8";
inline constexpr std::string_view kScheduleBannerContentTextId = "TitleColor_5";
inline constexpr std::string_view kNamePlaceholder = "[name]";
// Texts of the transformation, achievement and clue banners.
inline constexpr std::string_view kTransformationBannerTitleTextId = "Title_1";
inline constexpr std::string_view kTransformationBannerContentTextId = "TitleColor_1";
inline constexpr std::string_view kAchievementBannerTitleTextId = "Title_2";
inline constexpr std::string_view kAchievementBannerContentTextId = "TitleColor_3";
inline constexpr std::string_view kClueBannerTitleTextId = "Title_3";
inline constexpr std::string_view kClueBannerContentTextId = "TitleColor_2";
// An achievement description not bought yet.
inline constexpr std::string_view kHiddenDescription = "???";

// Schedule attribute codes, in attribute order (Communication, Observe, Memory, Inference).
inline constexpr std::string_view kAttributeCodes[] = {"T_", "L_", "M_", "R_"};

// Log lines.
inline constexpr std::string_view kLogManagerNullTail = " is NUll";
inline constexpr std::string_view kLogTipConfigError = "提示配置文件错误!";
inline constexpr std::string_view kLogWordTableError = "提示多语言配置文件错误!";
inline constexpr std::string_view kLogConfigError = "配置文件错误!";
inline constexpr std::string_view kLogTipBoughtHead = "=====当前提示已经购买过了:";
inline constexpr std::string_view kLogTipBoughtTail = "======";
inline constexpr std::string_view kLogScheduleCount = "m_ScheduleData.scheduleData.Count";
inline constexpr std::string_view kLogUsableScheduleCount = " m_UsableScheduleData.scheduleData.Count";
inline constexpr std::string_view kLogAchievementWordError = "成就多语言配置文件错误!";
inline constexpr std::string_view kLogClueUnlocked = "完成解锁";
inline constexpr std::string_view kLogNoTransformationLeft = "没有未解锁的变形物";

} // namespace StoryNames
