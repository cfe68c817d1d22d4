#pragma once
#include <cstdint>
#include <string>

// How gameplay code tests and saves progress. A key is done when its text is an integer above 0;
// saving it done stores "1". The chapter-save family is the default and every write of it runs the
// progress hub; the setting, game, negotiation and analytics families do not.
class DataMgr {
public:
    static inline bool IsRetrospect = false; // set by the dossier for a replayed chapter

    // The done test on a stored text: "1", "7" are done; "0", "-1", "x" and "" are not.
    [[nodiscard]] static bool IsDoneText(const std::string& text);

    // Chapter save.
    [[nodiscard]] static bool IsDo(const std::string& Key);
    [[nodiscard]] static bool HaveKey(const std::string& Key);
    static void SaveDo(const std::string& Key);
    static void SaveDo(const std::string& Key, const std::string& Value);
    static void SaveInt(const std::string& Key, int Value);
    static void SaveLong(const std::string& Key, std::int64_t Value);
    static void SaveFloat(const std::string& Key, float Value);
    static void SaveString(const std::string& Key, const std::string& Value);
    static void SaveBool(const std::string& Key, bool Value); // "1" or "0"
    [[nodiscard]] static int GetInt(const std::string& Key, int defaultValue);
    [[nodiscard]] static float GetFloat(const std::string& Key, float defaultValue);
    [[nodiscard]] static std::string GetString(const std::string& Key, const std::string& DefaultValue);
    // The default when absent or empty; false for "0" and for "False"/"false"; true otherwise.
    [[nodiscard]] static bool GetBool(const std::string& Key, bool defaultValue);
    static void DeleteData(const std::string& Key); // no progress hub

    // Chapter keys of the chapter in play (LastMission), and the compass counters.
    [[nodiscard]] static std::string ExitPanelName();
    static void SetExitPanelName(const std::string& value);
    [[nodiscard]] static std::string ExitPanelP1Name();
    static void SetExitPanelP1Name(const std::string& value);
    [[nodiscard]] static std::string ExitPanelP2Name();
    static void SetExitPanelP2Name(const std::string& value);
    [[nodiscard]] static int CompassCount();
    static void SetCompassCount(int value);
    [[nodiscard]] static int PassByCount();
    static void SetPassByCount(int value);
    [[nodiscard]] static int CompassDirection(); // -1 in a fresh chapter
    static void SetCompassDirection(int value);

    // Setting file.
    [[nodiscard]] static bool IsDoSetting(const std::string& Key);
    static void SaveDoSetting(const std::string& Key);
    [[nodiscard]] static int GetSettingInt(const std::string& Key, int defaultValue);
    static void SaveSettingInt(const std::string& Key, int Value);

    // Game save.
    [[nodiscard]] static bool IsDoGame(const std::string& Key);
    static void SaveDoGame(const std::string& Key);
    [[nodiscard]] static int GetGameInt(const std::string& Key, int defaultValue);
    static void SaveGameInt(const std::string& Key, int Value);
    static void DeleteGameData(const std::string& Key);
    [[nodiscard]] static bool IsNegotiate(int mission);
    static void DoNegotiate(int mission);
    [[nodiscard]] static bool IsDeleteChapter(int mission);
    static void DoDeleteChapter(int mission);
    [[nodiscard]] static bool IsGuide();
    [[nodiscard]] static bool IsGuide2();

    // Negotiation file.
    static void SaveDoNegotiate(const std::string& Key);
    [[nodiscard]] static bool IsDoNegotiate(const std::string& Key);

    // Analytics file.
    static void SaveDoAnalysis(const std::string& Key);
    [[nodiscard]] static bool IsDoAnalysis(const std::string& Key);
};
