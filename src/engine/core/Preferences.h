#pragma once
#include <string>

namespace engine {

// Small key/value settings ("PlayerPrefs"): one JSON file in the data folder, rewritten atomically on
// every change. A damaged file is logged, kept aside as "<file>.damaged" (see Files::KeepAside), and read
// as empty. A file that can be neither read nor kept aside is logged and never written over: the
// settings of that run live in memory only.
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
    // True when this run cannot write the preferences without losing the file that is there.
    [[nodiscard]] static bool HeldInMemory();
    // Forgets what is in memory; the next call reads the file again (a new data folder, a restart).
    static void Reload();
};

} // namespace engine
