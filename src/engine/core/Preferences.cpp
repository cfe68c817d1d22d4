/*
 * Keeps key-value settings in one JSON object in memory, backed by a file in the data directory.
 * Each accessor locks the shared state, lets EnsureLoaded read the file if needed, and then works
 * on the object. Changes go through Save, which rewrites the whole file at once. A file that can
 * be neither read nor moved aside switches the state to memory only, so its contents are not
 * overwritten.
 */
#include "engine/core/Preferences.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace engine {
namespace {

struct PrefState {
    std::mutex mutex;
    bool loaded = false;
    // Path the data was read from. When the data directory changes, the mismatch makes
    // EnsureLoaded read again.
    std::string loadedFrom;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    // The file is there but could be neither read nor kept aside: it is never written over this run.
    bool heldInMemory = false;
};

PrefState& State() {
    static PrefState s;
    return s;
}

std::string FilePath() {
    return Files::Join(Paths::DataDir(), Preferences::kFileName);
}

// Temporary files of writes cut short by a crash or a kill.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string prefix = Files::FileName(path) + ".tmp";
    for (const std::string& file : Files::ListFiles(Files::DirectoryOf(path))) {
        // rfind with position 0 is a starts-with test, so names with further characters after
        // ".tmp" are deleted too.
        if (Files::FileName(file).rfind(prefix, 0) == 0) {
            Files::Delete(file);
        }
    }
}

// The caller must hold s.mutex. State is reset before reading, so each early return leaves an
// empty object, and loaded is already set, so a failure is logged once and not on every access.
void EnsureLoaded(PrefState& s) {
    std::string path = FilePath();
    if (s.loaded && s.loadedFrom == path) {
        return;
    }
    s.loaded = true;
    s.loadedFrom = path;
    s.data = nlohmann::ordered_json::object();
    s.heldInMemory = false;
    RemoveStaleTemporaries(path);
    // A missing file is not an error: settings start empty and the next Save writes the file.
    if (!Files::Exists(path)) {
        return;
    }
    auto text = Files::ReadAllText(path);
    if (!text) {
        Log::Error("preferences file " + path +
                   " cannot be read; it is left as it is and settings stay in memory for this run");
        s.heldInMemory = true;
        return;
    }
    // The false argument turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    // Valid JSON of another kind, such as an array, is rejected as well, because lookups by key
    // need an object.
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Once the damaged file is kept aside, heldInMemory stays false and later changes are
        // saved to a new file.
        if (auto aside = Files::KeepAside(path, ".damaged")) {
            Log::Error("preferences file " + path + " is damaged; kept as " + *aside + " and read as empty");
        } else {
            Log::Error("preferences file " + path +
                       " is damaged and cannot be kept aside; it is left as it " +
                       "is and settings stay in memory for this run");
            s.heldInMemory = true;
        }
        return;
    }
    s.data = std::move(parsed);
}

// The caller must hold s.mutex. If writing fails, the new value still stays in memory and goes out
// with the next successful save.
void Save(PrefState& s) {
    if (s.heldInMemory) {
        return;
    }
    if (!Files::WriteAtomic(FilePath(), s.data.dump(1))) {
        Log::Error("preferences could not be written to " + FilePath());
    }
}

} // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.data.find(key);
    // A value of another type counts as missing, so a stored string yields the default.
    if (it == s.data.end() || !it->is_number()) {
        return defaultValue;
    }
    // Reading through double accepts fractional numbers too and cuts them toward zero: 2.9 gives
    // 2.
    return static_cast<int>(it->get<double>());
}

void Preferences::SetInt(const std::string& key, int value) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.data[key] = value;
    Save(s);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.data.find(key);
    if (it == s.data.end() || !it->is_number()) {
        return defaultValue;
    }
    return it->get<float>();
}

void Preferences::SetFloat(const std::string& key, float value) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.data[key] = value;
    Save(s);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.data.find(key);
    if (it == s.data.end() || !it->is_string()) {
        return defaultValue;
    }
    return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.data[key] = value;
    Save(s);
}

bool Preferences::HasKey(const std::string& key) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.data.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // The file is rewritten only if the key existed.
    if (s.data.erase(key) > 0) {
        Save(s);
    }
}

void Preferences::DeleteAll() {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // heldInMemory is left as it is, so a file held back from writing stays untouched even here.
    s.data = nlohmann::ordered_json::object();
    Save(s);
}

bool Preferences::HeldInMemory() {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    // Loading first makes the answer apply to the current path even when this is the first call.
    EnsureLoaded(s);
    return s.heldInMemory;
}

void Preferences::Reload() {
    PrefState& s = State();
    std::lock_guard lock(s.mutex);
    // Only marks the data as stale; the next access reads the file again, and values that were
    // never saved are lost then.
    s.loaded = false;
}

} // namespace engine
