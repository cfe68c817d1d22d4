#pragma once
#include <string_view>

// Names of the shipped content the shell reads: table assets and their members, bundle names, setting
// keys of the language and sound code, and the log lines of the tables, texts, bundles and sound.
namespace ContentNames {

// Table assets in vk_gamedatas.
inline constexpr std::string_view kBagItemTable = "BagItem";
inline constexpr std::string_view kChatDataTable = "ChatData";
inline constexpr std::string_view kChatTextsTable = "ChatTexts";
inline constexpr std::string_view kRoleDataTable = "RoleData";
inline constexpr std::string_view kLanguageTextTable = "LanguageText";
inline constexpr std::string_view kStatisticsLevelTable = "statisticsLevel";

// Row collections, one member of each table's root object.
inline constexpr std::string_view kBagItemRows = "bagItem";
inline constexpr std::string_view kChatDataRows = "chatData";
inline constexpr std::string_view kChatTextsRows = "chatTexts";
inline constexpr std::string_view kRoleDataRows = "roleData";
inline constexpr std::string_view kLanguageTextRows = "languageText";
inline constexpr std::string_view kTipsDataRows = "TipsData";
inline constexpr std::string_view kMapDataRows = "mapData";
inline constexpr std::string_view kAnalysisLevelRows = "analysisLevel";

// The character the tutorial chapter's dossier shows, whatever chapter its row names.
inline constexpr std::string_view kTutorialRole = "Role04";
// The dialogue section number of the tutorial chapter; chapters 1 to 6 use their own number.
inline constexpr int kTutorialChatSection = 100;

// Fixed bundles, in load order, and the prefixes of the numbered chapter bundles.
inline constexpr std::string_view kGameDatasBundle = "vk_gamedatas";
inline constexpr std::string_view kTexturesBundle = "vk_textures";
// Drawn UI kit sprites of the textures bundle the device dialogs wear.
inline constexpr std::string_view kDialogFrameSprite = "ui_window_frame";
inline constexpr std::string_view kPrimaryButtonSprite = "ui_btn_primary";
inline constexpr std::string_view kSecondaryButtonSprite = "ui_btn_secondary";
inline constexpr std::string_view kPrimaryButtonPressedSprite = "ui_btn_primary_pressed";
inline constexpr std::string_view kSecondaryButtonPressedSprite = "ui_btn_secondary_pressed";
inline constexpr std::string_view kSoundsBundle = "vk_sounds";
inline constexpr std::string_view kOthersBundle = "vk_others";
inline constexpr std::string_view kPrefabsBundle = "vk_prefabs";
inline constexpr std::string_view kPrefabChapterPrefix = "vk_prefabchapter";
inline constexpr std::string_view kTexturesChapterPrefix = "vk_textureschapter";
// A loaded bundle whose name holds this is dropped at every chapter switch.
inline constexpr std::string_view kChapterMark = "chapter";

// Object names of the managers when no game manager object hosts them.
inline constexpr std::string_view kGameManagerObject = "GameManager";
inline constexpr std::string_view kAssetBundleManagerObject = "AssetBundleManager";
inline constexpr std::string_view kSoundManagerObject = "SoundManager";
inline constexpr std::string_view kLevelManagerObject = "LevelManager";

// Replaced by a number in texts that show one ("Unlock this clue for [num] gold?").
inline constexpr std::string_view kNumberPlaceholder = "[num]";
// Table texts write a full-width space as these six characters.
inline constexpr std::string_view kIdeographicSpaceEscape = "\\u3000";
inline constexpr std::string_view kIdeographicSpace = "\u3000";

// System languages as the platform names them.
inline constexpr std::string_view kSystemChineseSimplified = "zh-Hans";
inline constexpr std::string_view kSystemChinese = "zh";
inline constexpr std::string_view kSystemChineseTraditional = "zh-Hant";
inline constexpr std::string_view kSystemJapanese = "ja";

// Log lines of the tables.
inline constexpr std::string_view kLogLoadFailedHead = "==";
inline constexpr std::string_view kLogLoadFailedTail = " : 加载失败!==";
inline constexpr std::string_view kLogDuplicateBagName = "------------>有相同的背包名称:  ";
inline constexpr std::string_view kLogDuplicateChatId = "------>对话配置表有相同的ID: ";
inline constexpr std::string_view kLogDuplicateChatTextId = "------>对话多语言配置表有相同的ID: ";
inline constexpr std::string_view kLogDuplicateLanguageId = "------>多语言表有相同的ID: ";
inline constexpr std::string_view kLogNoBagItemHead = "没有道具: ";
inline constexpr std::string_view kLogNoBagItemTail = " 的信息";
inline constexpr std::string_view kLogNoRole = "没找到对应的角色数据 ID:";
inline constexpr std::string_view kLogNoLanguageText = "没找到对应的多语言数据 ID:";
inline constexpr std::string_view kLogLevelManagerNull = " LevelManager is NUll";

// Log lines of the bundles and the sound.
inline constexpr std::string_view kLogNoAssetHead = "There is no asset with name ";
inline constexpr std::string_view kLogNoAssetTail = " in loadedAssetBundle ";
inline constexpr std::string_view kLogAdClosedMusic = "广告关闭了 播放背景音乐";

} // namespace ContentNames
