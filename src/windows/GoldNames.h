#pragma once
#include <string_view>

// Text ids, fixed texts and analytics names of the confirm dialog, the store and the lucky wheel. Ids
// without a row in the language table show as themselves, which is how the Chinese texts below read in
// a build without the table.
namespace GoldNames {

// Confirm dialog: labels, titles and contents.
inline constexpr std::string_view kLabelYes = "202";
inline constexpr std::string_view kLabelNo = "203";
inline constexpr std::string_view kLabelGetGold = "206";
inline constexpr std::string_view kLabelToStore = "134";
inline constexpr std::string_view kLabelRate = "128";
inline constexpr std::string_view kLabelSkip = "208";
inline constexpr std::string_view kGoldNotEnough = "111";
inline constexpr std::string_view kRewardTitle = "114";
inline constexpr std::string_view kRewardContent = "110";
inline constexpr std::string_view kVideoTitle = "126";
inline constexpr std::string_view kVideoOffer = "106";
inline constexpr std::string_view kVideoFailed = "108";
inline constexpr std::string_view kAdLimit = "已达到最大观看次数， 每天0点重置。";
inline constexpr std::string_view kAppraiseOffer = "118";
// The rating offer once the player has rated: it only opens the rating page.
inline constexpr std::string_view kAppraiseAgain = "CW_AppraiseAgain";
inline constexpr std::string_view kGuideBreak = "131";
inline constexpr std::string_view kUnlockConditionTitle = "620";
inline constexpr std::string_view kBuyClue = "630";
inline constexpr std::string_view kBuyTransformation = "631";
inline constexpr std::string_view kDeleteMission = "634";
inline constexpr std::string_view kSkipConfirm = "109";
inline constexpr std::string_view kNotice = "提示";
inline constexpr std::string_view kConnectionFailed = "103";
inline constexpr std::string_view kAdNotReady = "广告未准备好";
inline constexpr std::string_view kCongratulationTitle = "恭喜";
inline constexpr std::string_view kCongratulationContent = "通关";
inline constexpr std::string_view kNum = "[num]";
inline constexpr std::string_view kConsume = "[consume]";
inline constexpr std::string_view kName = "[name]";
inline constexpr std::string_view kLogRewardGiven = "奖励发放=====";
inline constexpr std::string_view kOneAdMaxCount = "OneAdMaxCount";

// Store.
inline constexpr std::string_view kStoreTitle = "124";
inline constexpr std::string_view kFreeGoldLabel = "205";
inline constexpr int kFreeGoldAmount = 1;
inline constexpr int kAppraiseAmount = 2;
inline constexpr int kDeveloperGold = 100;
// Where the store asks for the server's clock when the start-up has none; unset: no request goes out.
inline constexpr std::string_view kServerTimeUrlSetting = "ServerTimeUrl";

// Lucky wheel.
inline constexpr std::string_view kLuckyUsedUp = "抽奖次数已用完（每日0点刷新）";
inline constexpr std::string_view kLuckyLeft = "剩余抽奖次数:";
inline constexpr std::string_view kWatchVideo = "观看视频";
inline constexpr std::string_view kLuckyAdNotReady = "广告还未准备好";
inline constexpr std::string_view kLuckyAdFailed = "广告还未准备好或播放错误";
inline constexpr std::string_view kNoPrize = "谢谢惠顾";
// The same on the wheel's sectors, where a shorter word fits.
inline constexpr std::string_view kNoPrizeSector = "Lucky_NoPrize";
// "[num]" and a currency word: gold, or jade for the wheel's type 1.
inline constexpr std::string_view kWinGold = "获得[num]金币";
inline constexpr std::string_view kWinJade = "获得[num]碧玉";
inline constexpr std::string_view kSectorGold = "[num]金币";
inline constexpr std::string_view kSectorJade = "[num]碧玉";
inline constexpr std::string_view kVideoButtonText = "Text";

// Analytics.
inline constexpr std::string_view kVideoGoldEvent = "激励广告送金币";
inline constexpr std::string_view kVideoGoldReason = "看广告获得金币";
inline constexpr std::string_view kAppraiseGoldEvent = "评价送金币";
inline constexpr std::string_view kAppraiseGoldReason = "评价获得金币";

} // namespace GoldNames
