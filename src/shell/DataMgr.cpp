/*
 * Converts typed values to text and back for the key-value stores behind GameDataManager, keeping
 * no copy of them itself. A save formats its value and passes the text on; a numeric read asks for
 * the text with "" as fallback and parses it, so an absent key and unparseable text both end in
 * the caller's default. Done flags use one stored text and one test across the chapter, setting,
 * game, negotiation and analytics stores, which differ only in the GameDataManager call used. Some
 * keys are built here from a prefix and a mission number.
 */
#include "shell/DataMgr.h"

#include "engine/core/Strings.h"
#include "shell/GameDataManager.h"
#include "shell/SaveKeys.h"

namespace {

const std::string kDoneText(SaveKeys::kDone);

// Adds no separator: prefix "Key_" with 12 gives "Key_12". Reader and writer must use the same
// prefix, or they address different keys.
std::string Numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

// The default replaces only text that does not parse; a stored "0" parses and comes back as 0.
int ParseOr(const std::string& text, int defaultValue) {
    return engine::ParseInt(text).value_or(defaultValue);
}

// LastMission is read on each call, so the same accessor addresses another key once the chapter
// changes. Code that holds a value across such a change must not write it back through the setter.
std::string InPlay(std::string_view prefix) {
    return Numbered(prefix, GameDataManager::LastMission());
}

} // namespace

// The optional is tested before it is read, so text that is no integer counts as not done.
bool DataMgr::IsDoneText(const std::string& text) {
    std::optional<int> n = engine::ParseInt(text);
    return n && *n > 0;
}

bool DataMgr::IsDo(const std::string& Key) {
    return IsDoneText(GameDataManager::GetData(Key, ""));
}
// Tests done, not presence: a key that holds "0" or a panel name gives false here.
bool DataMgr::HaveKey(const std::string& Key) {
    return IsDo(Key);
}
void DataMgr::SaveDo(const std::string& Key) {
    GameDataManager::SaveData(Key, kDoneText);
}
// The value is stored as given, so SaveDo(key, "0") leaves the key not done.
void DataMgr::SaveDo(const std::string& Key, const std::string& Value) {
    GameDataManager::SaveData(Key, Value);
}
void DataMgr::SaveInt(const std::string& Key, int Value) {
    GameDataManager::SaveData(Key, std::to_string(Value));
}
// The typed readers return only int and float, so a value beyond the range of int cannot come back
// through GetInt.
void DataMgr::SaveLong(const std::string& Key, std::int64_t Value) {
    GameDataManager::SaveData(Key, std::to_string(Value));
}
void DataMgr::SaveFloat(const std::string& Key, float Value) {
    GameDataManager::SaveData(Key, engine::FormatFloat(Value));
}
void DataMgr::SaveString(const std::string& Key, const std::string& Value) {
    GameDataManager::SaveData(Key, Value);
}
void DataMgr::SaveBool(const std::string& Key, bool Value) {
    GameDataManager::SaveData(Key, std::string(Value ? SaveKeys::kDone : SaveKeys::kNotDone));
}

int DataMgr::GetInt(const std::string& Key, int defaultValue) {
    return ParseOr(GameDataManager::GetData(Key, ""), defaultValue);
}

// Parsed as a double and then narrowed, so the result is rounded to what a float can hold.
float DataMgr::GetFloat(const std::string& Key, float defaultValue) {
    std::optional<double> v = engine::ParseDouble(GameDataManager::GetData(Key, ""));
    return v ? static_cast<float>(*v) : defaultValue;
}

// The caller's default goes down to GetData, which decides when it applies; the numeric readers
// pass "" and choose the default here.
std::string DataMgr::GetString(const std::string& Key, const std::string& DefaultValue) {
    return GameDataManager::GetData(Key, DefaultValue);
}

bool DataMgr::GetBool(const std::string& Key, bool defaultValue) {
    std::string text = GameDataManager::GetData(Key, "");
    // Must come before the last test: empty text is neither "0" nor "false" and would read as
    // true.
    if (text.empty()) {
        return defaultValue;
    }
    // Looser than IsDoneText: a stored "-1" or "yes" is true here, yet IsDo calls both not done.
    // The two agree on the texts that SaveBool writes.
    return text != SaveKeys::kNotDone && !engine::EqualsIgnoreCase(text, SaveKeys::kFalse);
}

void DataMgr::DeleteData(const std::string& Key) {
    GameDataManager::DeleteData(Key);
}

// With chapter 3 in play the key is the prefix followed by "3", so each chapter keeps its own
// panel name.
std::string DataMgr::ExitPanelName() {
    return GetString(InPlay(SaveKeys::kExitPanelNamePrefix), "");
}
void DataMgr::SetExitPanelName(const std::string& value) {
    SaveString(InPlay(SaveKeys::kExitPanelNamePrefix), value);
}
std::string DataMgr::ExitPanelP1Name() {
    return GetString(InPlay(SaveKeys::kExitPanelP1NamePrefix), "");
}
void DataMgr::SetExitPanelP1Name(const std::string& value) {
    SaveString(InPlay(SaveKeys::kExitPanelP1NamePrefix), value);
}
std::string DataMgr::ExitPanelP2Name() {
    return GetString(InPlay(SaveKeys::kExitPanelP2NamePrefix), "");
}
void DataMgr::SetExitPanelP2Name(const std::string& value) {
    SaveString(InPlay(SaveKeys::kExitPanelP2NamePrefix), value);
}
// This key has no mission number, so unlike the panel names it does not follow LastMission.
int DataMgr::CompassCount() {
    return GetInt(std::string(SaveKeys::kCompassCount), 0);
}
void DataMgr::SetCompassCount(int value) {
    SaveInt(std::string(SaveKeys::kCompassCount), value);
}
int DataMgr::PassByCount() {
    return GetInt(std::string(SaveKeys::kPassByCount), 0);
}
void DataMgr::SetPassByCount(int value) {
    SaveInt(std::string(SaveKeys::kPassByCount), value);
}
// The default is -1 rather than 0, so a stored direction 0 can be told from none.
int DataMgr::CompassDirection() {
    return GetInt(std::string(SaveKeys::kCompassDirection), -1);
}
void DataMgr::SetCompassDirection(int value) {
    SaveInt(std::string(SaveKeys::kCompassDirection), value);
}

bool DataMgr::IsDoSetting(const std::string& Key) {
    return IsDoneText(GameDataManager::GetSetttingData(Key, ""));
}
void DataMgr::SaveDoSetting(const std::string& Key) {
    GameDataManager::SaveSetting(Key, kDoneText);
}
int DataMgr::GetSettingInt(const std::string& Key, int defaultValue) {
    return ParseOr(GameDataManager::GetSetttingData(Key, ""), defaultValue);
}
void DataMgr::SaveSettingInt(const std::string& Key, int Value) {
    GameDataManager::SaveSetting(Key, std::to_string(Value));
}

bool DataMgr::IsDoGame(const std::string& Key) {
    return IsDoneText(GameDataManager::GetGameData(Key, ""));
}
void DataMgr::SaveDoGame(const std::string& Key) {
    GameDataManager::SaveGame(Key, kDoneText);
}
int DataMgr::GetGameInt(const std::string& Key, int defaultValue) {
    return ParseOr(GameDataManager::GetGameData(Key, ""), defaultValue);
}
void DataMgr::SaveGameInt(const std::string& Key, int Value) {
    GameDataManager::SaveGame(Key, std::to_string(Value));
}
void DataMgr::DeleteGameData(const std::string& Key) {
    GameDataManager::DeleteGameData(Key);
}
// A numbered flag in the game save; IsDoNegotiate below reads a different store, and neither sees
// the other's flags.
bool DataMgr::IsNegotiate(int mission) {
    return IsDoGame(Numbered(SaveKeys::kNegotiatePrefix, mission));
}
void DataMgr::DoNegotiate(int mission) {
    SaveDoGame(Numbered(SaveKeys::kNegotiatePrefix, mission));
}
bool DataMgr::IsDeleteChapter(int mission) {
    return IsDoGame(Numbered(SaveKeys::kDeleteChapterPrefix, mission));
}
void DataMgr::DoDeleteChapter(int mission) {
    SaveDoGame(Numbered(SaveKeys::kDeleteChapterPrefix, mission));
}
// The guide flags have no setter of their own here: SaveDoGame with the same key constant is what
// makes this true.
bool DataMgr::IsGuide() {
    return IsDoGame(std::string(GameDataManager::NoviceGuide));
}
bool DataMgr::IsGuide2() {
    return IsDoGame(std::string(GameDataManager::NoviceGuide2));
}

void DataMgr::SaveDoNegotiate(const std::string& Key) {
    GameDataManager::SaveNegotiate(Key, kDoneText);
}
bool DataMgr::IsDoNegotiate(const std::string& Key) {
    return IsDoneText(GameDataManager::GetNegotiateData(Key, ""));
}

// GameAnalysis::SaveData marks a key here once its reports went out, and asks IsDoAnalysis before
// it sends them.
void DataMgr::SaveDoAnalysis(const std::string& Key) {
    GameDataManager::SaveAnalysisData(Key, kDoneText);
}
bool DataMgr::IsDoAnalysis(const std::string& Key) {
    return IsDoneText(GameDataManager::GetAnalysisData(Key, ""));
}
