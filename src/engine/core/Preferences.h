#pragma once
#include <string>

namespace engine {

// Small key/value settings ("PlayerPrefs"): one JSON file in the data folder, rewritten atomically on
// every change. A damaged file is logged, kept aside as "<file>.damaged", and read as empty.
class Preferences {
public:
    static constexpr const char* kFileName = "prefs.json";

    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Forgets what is in memory; the next call reads the file again (a new data folder, a restart).
    static void Reload();
};

} // namespace engine
