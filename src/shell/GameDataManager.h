#pragma once
#include "shell/SaveKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Config_BagData;
class Config_ChatData;
class Config_ChatTextData;
class Config_RoleData;
class ItemInfo;
class Save_AnalysisData;
class Save_BagData;
class Save_GameData;
class Save_MissionData;
class Save_NegotiateData;
class Save_SettingData;

// The game's open save files and the typed settings over them. All state is static: the global files
// are opened at start-up, the chapter save and bag when a chapter is opened. Raw access differs per
// file: only chapter writes run the progress hub, and a write to a file that is not open is dropped
// (the game and analytics files log it).
class GameDataManager {
public:
    // File names.
    static const std::string m_gameMame; // the prefix "Vellmark"
    static const std::string m_SettingName;
    static const std::string m_InitMissionFileName;
    static const std::string m_InitBagFileName;
    static const std::string m_TipName;
    static const std::string m_GameName;
    static const std::string m_AnalysisName;
    static const std::string m_NegotiateName;
    // The open chapter's files; empty until a chapter is opened.
    [[nodiscard]] static const std::string& MissionFileName();
    [[nodiscard]] static const std::string& BagFileName();

    static constexpr std::string_view NoviceGuide = SaveKeys::kNoviceGuide;
    static constexpr std::string_view NoviceGuide2 = SaveKeys::kNoviceGuide2;
    static constexpr std::string_view GetVKMChild = SaveKeys::kGetVKMChild;
    static constexpr int BaseLuckyCount = 5;

    // Run-time flags kept here for the screens that read them.
    static inline bool ServerBackInfo = false;
    static inline bool IsShowAd = true;
    static inline std::int64_t ServerTime = 0; // start-up time stamp, Unix seconds
    static inline bool IsDubug = false;
    static inline bool IsHideUI = false;

    // The tables loaded at start-up; null when one failed to load.
    [[nodiscard]] static Config_ChatData* ConfigChatData();
    [[nodiscard]] static Config_ChatTextData* ConfigChatText();
    [[nodiscard]] static Config_RoleData* ConfigRoleData();
    [[nodiscard]] static Config_BagData* ConfigBagData();
    static void SetConfigChatData(std::unique_ptr<Config_ChatData> table);
    static void SetConfigChatText(std::unique_ptr<Config_ChatTextData> table);
    static void SetConfigRoleData(std::unique_ptr<Config_RoleData> table);
    static void SetConfigBagData(std::unique_ptr<Config_BagData> table);
    // The start-up step of the tables: "BagItem", "ChatData", "ChatTexts", "RoleData" from vk_gamedatas.
    // A repeated item name or paragraph id stops the start-up (GameDataHooks::StopStartUp).
    static void LoadConfigTables();

    // The open records; null while not open.
    [[nodiscard]] static Save_MissionData* MissionData();
    [[nodiscard]] static Save_SettingData* SettingData();
    [[nodiscard]] static Save_GameData* GameData();
    [[nodiscard]] static Save_AnalysisData* AnalysisData();
    [[nodiscard]] static Save_NegotiateData* NegotiateData();
    [[nodiscard]] static Save_BagData* BagData();
    static void SetMissionData(std::unique_ptr<Save_MissionData> record);
    static void SetSettingData(std::unique_ptr<Save_SettingData> record);
    static void SetGameData(std::unique_ptr<Save_GameData> record);
    static void SetAnalysisData(std::unique_ptr<Save_AnalysisData> record);
    static void SetNegotiateData(std::unique_ptr<Save_NegotiateData> record);
    static void SetBagData(std::unique_ptr<Save_BagData> record);

    // Start-up: closes whatever a previous run left open, opens the setting, game, analytics and
    // negotiation files in that order, then runs the registered start-up steps (GameDataHooks).
    static void Init();
    static void InitConfigData();

    // Chapter save. SaveData runs the progress hub with the key afterwards, always: also when no
    // chapter is open or the write was refused.
    static void SaveData(const std::string& Key, const std::string& Value);
    static void SaveDoMissionData(const std::string& Key, const std::string& Value);
    [[nodiscard]] static std::string GetData(const std::string& Key, const std::string& DefaultValue);
    static void DeleteData(const std::string& Key);
    static void DeleteLastMissionData();

    // Setting file. The bool readers: true for any stored text but "False" (and "false");
    // an absent key is false; the default only answers while the file is not open.
    static void SaveSetting(const std::string& Key, const std::string& Value);
    [[nodiscard]] static std::string GetSetttingData(const std::string& Key, const std::string& defaultValue);
    [[nodiscard]] static std::string GetSetttingData(const std::string& Key, const char* defaultValue) {
        return GetSetttingData(Key, std::string(defaultValue));
    }
    [[nodiscard]] static bool GetSetttingData(const std::string& Key, bool defaultValue);

    // Game save.
    static void SaveGame(const std::string& Key, const std::string& Value);
    [[nodiscard]] static std::string GetGameData(const std::string& Key, const std::string& defaultValue);
    [[nodiscard]] static std::string GetGameData(const std::string& Key, const char* defaultValue) {
        return GetGameData(Key, std::string(defaultValue));
    }
    [[nodiscard]] static bool GetGameData(const std::string& Key, bool defaultValue);
    static void DeleteGameData(const std::string& Key);

    // Negotiation file.
    static void SaveNegotiate(const std::string& Key, const std::string& Value);
    [[nodiscard]] static std::string GetNegotiateData(const std::string& Key,
                                                      const std::string& defaultValue);
    [[nodiscard]] static std::string GetNegotiateData(const std::string& Key, const char* defaultValue) {
        return GetNegotiateData(Key, std::string(defaultValue));
    }
    [[nodiscard]] static bool GetNegotiateData(const std::string& Key, bool defaultValue);

    // Analytics file.
    static void SaveAnalysisData(const std::string& Key, const std::string& Value);
    [[nodiscard]] static std::string GetAnalysisData(const std::string& Key, const std::string& defaultValue);

    // Opens the chapter's bag, then its save, replacing the records held before.
    static void GetMissionDatas(int mission);
    // The same for the chapter in the setting "NowChapter".
    static void GetMissionDatas();
    // Deletes the chapter's save and bag files; open records of that chapter start empty too, so the
    // next change cannot write the deleted chapter back.
    static void ClearMissionDatas(int MissionIndex);
    // Deletes the negotiation file and opens a new, empty record on the same name.
    static void ClearNegotiateData();

    // Bag of the open chapter.
    static void SaveGetBagData(const std::string& Key);
    static void SaveUseBagData(const std::string& Key);
    static void ClearBagData();
    [[nodiscard]] static bool HaveBagItem(const std::string& Key);
    // The bag item of that name with its pictures from the current chapter's texture bundle; null when
    // the bag table is missing or has no such item (the table logs it).
    [[nodiscard]] static std::unique_ptr<ItemInfo> GetItemInfo(const std::string& ItemName);

    // Typed settings.
    [[nodiscard]] static int Language();
    // The player's choice of language: stored with a mark, so the start-up never replaces it by the
    // device's language (LanguageManager::Init).
    static void SetLanguage(int value);
    [[nodiscard]] static bool IsLanguageChosen();
    [[nodiscard]] static int LastMission();
    static void SetLastMission(int value); // also raises LastMaxMission
    [[nodiscard]] static int LastMaxMission();
    static void SetLastMaxMission(int value);
    [[nodiscard]] static int NowChapter();
    static void SetNowChapter(int value);
    [[nodiscard]] static int GetCurrentDay();
    static void SetCurrentDay(int value);
    [[nodiscard]] static int Gold();
    static void SetGold(int value); // then RefreshGold()
    [[nodiscard]] static int Communication();
    static void SetCommunication(int value);
    [[nodiscard]] static int Observe();
    static void SetObserve(int value);
    [[nodiscard]] static int Memory();
    static void SetMemory(int value);
    [[nodiscard]] static int Inference();
    static void SetInference(int value);
    [[nodiscard]] static bool IsAppraise();
    static void SetIsAppraise(bool value);
    [[nodiscard]] static bool IsOpenSound();
    static void SetIsOpenSound(bool value);
    [[nodiscard]] static bool IsOpenBgSound();
    static void SetIsOpenBgSound(bool value);
    [[nodiscard]] static bool IsOpenShake();
    static void SetIsOpenShake(bool value);
    [[nodiscard]] static int AdCount();
    static void SetAdCount(int value);
    [[nodiscard]] static std::int64_t AdRefenshTime();
    static void SetAdRefenshTime(std::int64_t value);
    [[nodiscard]] static int LuckyCount();
    static void SetLuckyCount(int value);
    [[nodiscard]] static int LuckyTime();
    static void SetLuckyTime(int value);

    // Game-save values.
    [[nodiscard]] static bool IsArrange(int mission); // takes the story day
    static void SetArrange(int mission);
    [[nodiscard]] static int GetAdAlreadyCount(int mission);
    static void SetAdAlreadyCount(int mission, int value);

    // Chapter-save values; they go to the chapter save open at the time, whatever number they carry.
    [[nodiscard]] static int GetNegotiateScore(int mission);
    static void SetNegotiateScore(int mission, int value);
    [[nodiscard]] static int GetConsciousness(int mission);
    static void SetConsciousness(int mission, int value);
    [[nodiscard]] static int M5BombTime();
    static void SetM5BombTime(int value);

    static void RefreshGold();
    // Column of the current language in four-language arrays: 1 -> 0, 3 -> 2, 4 -> 3, else 1.
    [[nodiscard]] static int GetLanguageIndex();
    [[nodiscard]] static bool IsMissionOver(int mission);
    // The daily rewarded-video limit: 3 on the publisher flavour, else 999999.
    [[nodiscard]] static int AdMaxCount();
};
