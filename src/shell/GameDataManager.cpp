/*
 * Keeps the game's open save records and the loaded data tables in two function-local statics,
 * reached through R() and T(), and answers every typed getter from them as text converted on the
 * spot. InitConfigData must run first: it empties both holders, opens the four global files and
 * then runs the start-up steps. The chapter save and bag follow later through GetMissionDatas,
 * which can take its chapter number from the setting file. A typed setter turns its value into
 * text and hands it to the raw writer of its file, so no second copy of a value has to be kept in
 * step. While a record is null, reads give the caller's default.
 */
#include "shell/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "sdk/Platform.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_BagData.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_ChatTextData.h"
#include "shell/Config_RoleData.h"
#include "shell/ContentNames.h"
#include "shell/DataMgr.h"
#include "shell/FileManager.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataHooks.h"
#include "shell/ItemInfo.h"
#include "shell/Save_BagData.h"
#include "shell/TemplateData.h"

namespace {

// Used by the static name constants below, so each of them starts with the same prefix that
// InitConfigData passes to RemoveStaleTemporaries.
std::string Name(std::string_view suffix) {
    std::string s(SaveKeys::kFilePrefix);
    s.append(suffix);
    return s;
}

std::string Key(std::string_view key) {
    return std::string(key);
}

// Puts the number straight after the prefix with no separator, so number 12 gives the prefix
// followed by "12". Saved values are found by this exact text; changing the format would orphan
// them.
template <typename N>
std::string Key(std::string_view prefix, N number) {
    return std::string(prefix) + std::to_string(number);
}

// A null pointer means that the file is not open. The two names are set only by GetMissionDatas;
// replacing a record through its setter leaves them as they were.
struct OpenRecords {
    std::unique_ptr<Save_MissionData> mission;
    std::unique_ptr<Save_SettingData> setting;
    std::unique_ptr<Save_GameData> game;
    std::unique_ptr<Save_AnalysisData> analysis;
    std::unique_ptr<Save_NegotiateData> negotiate;
    std::unique_ptr<Save_BagData> bag;
    std::string missionFileName;
    std::string bagFileName;
};

// Built on first use, so a caller that runs during static initialisation of another file still
// finds a constructed object. There is no lock around it.
OpenRecords& R() {
    static OpenRecords records;
    return records;
}

// Kept apart from the save records because tables are replaced as a set by LoadConfigTables, while
// records come and go with the chapter.
struct ConfigTables {
    std::unique_ptr<Config_ChatData> chatData;
    std::unique_ptr<Config_ChatTextData> chatText;
    std::unique_ptr<Config_RoleData> roleData;
    std::unique_ptr<Config_BagData> bagData;
};

ConfigTables& T() {
    static ConfigTables tables;
    return tables;
}

// The bool readers of the setting, game and negotiation files: any stored text is true, except the
// "False" that the typed settings themselves write.
bool TextAsBool(const std::string& text) {
    // Empty text is false, which is how an absent key, read with "" as its default, ends up false.
    // "false" in any case is false too, but "0" is true.
    return !text.empty() && !engine::EqualsIgnoreCase(text, SaveKeys::kFalse);
}

// The default serves twice: as text for an absent key or a closed file, and again when the stored
// text does not parse. With a default of 10, an absent key reads "10" and gives 10, and a stored
// "abc" also gives 10.
int SettingInt(std::string_view key, int defaultValue) {
    return engine::ParseInt(GameDataManager::GetSetttingData(Key(key), std::to_string(defaultValue)))
        .value_or(defaultValue);
}

// Takes 64 bits so that the ad refresh time fits; the int settings widen without loss.
void SaveSettingInt(std::string_view key, std::int64_t value) {
    GameDataManager::SaveSetting(Key(key), std::to_string(value));
}

// The sound and rating switches: exactly "True" is on.
bool SettingSwitch(std::string_view key, std::string_view defaultText) {
    // The default text answers only when nothing is stored. A stored "true" in lower case is off,
    // even for a switch whose default is on, unlike in TextAsBool.
    return GameDataManager::GetSetttingData(Key(key), std::string(defaultText)) == SaveKeys::kTrue;
}

// Writes exactly the two texts that both SettingSwitch and TextAsBool read back correctly.
void SaveSettingSwitch(std::string_view key, bool value) {
    GameDataManager::SaveSetting(Key(key), std::string(value ? SaveKeys::kTrue : SaveKeys::kFalse));
}

} // namespace

const std::string GameDataManager::m_gameMame = std::string(SaveKeys::kFilePrefix);
const std::string GameDataManager::m_SettingName = Name(SaveKeys::kSettingSuffix);
// This name and the bag name below are only stems: GetMissionDatas and ClearMissionDatas append
// the chapter number, and both must build it the same way.
const std::string GameDataManager::m_InitMissionFileName = Name(SaveKeys::kMissionSuffix);
const std::string GameDataManager::m_InitBagFileName = Name(SaveKeys::kBagSuffix);
const std::string GameDataManager::m_TipName = Name(SaveKeys::kTipsInfoSuffix);
const std::string GameDataManager::m_GameName = Name(SaveKeys::kGameSuffix);
const std::string GameDataManager::m_AnalysisName = Name(SaveKeys::kAnalysisSuffix);
const std::string GameDataManager::m_NegotiateName = Name(SaveKeys::kNegotiateSuffix);

// Returns a reference to the held name, which changes when another chapter is opened; copy it to
// keep the old one.
const std::string& GameDataManager::MissionFileName() {
    return R().missionFileName;
}
const std::string& GameDataManager::BagFileName() {
    return R().bagFileName;
}

// The record getters lend a pointer and keep ownership. It dangles once the record is replaced, by
// its setter, by InitConfigData, or for the chapter records by GetMissionDatas and
// ClearMissionDatas.
Save_MissionData* GameDataManager::MissionData() {
    return R().mission.get();
}
Save_SettingData* GameDataManager::SettingData() {
    return R().setting.get();
}
Save_GameData* GameDataManager::GameData() {
    return R().game.get();
}
Save_AnalysisData* GameDataManager::AnalysisData() {
    return R().analysis.get();
}
Save_NegotiateData* GameDataManager::NegotiateData() {
    return R().negotiate.get();
}
Save_BagData* GameDataManager::BagData() {
    return R().bag.get();
}
// The record setters take ownership and destroy the record held before; passing null closes it.
void GameDataManager::SetMissionData(std::unique_ptr<Save_MissionData> record) {
    R().mission = std::move(record);
}
void GameDataManager::SetSettingData(std::unique_ptr<Save_SettingData> record) {
    R().setting = std::move(record);
}
void GameDataManager::SetGameData(std::unique_ptr<Save_GameData> record) {
    R().game = std::move(record);
}
void GameDataManager::SetAnalysisData(std::unique_ptr<Save_AnalysisData> record) {
    R().analysis = std::move(record);
}
void GameDataManager::SetNegotiateData(std::unique_ptr<Save_NegotiateData> record) {
    R().negotiate = std::move(record);
}
void GameDataManager::SetBagData(std::unique_ptr<Save_BagData> record) {
    R().bag = std::move(record);
}

// Borrowed pointers again: they, and rows reached through them, must not be kept across
// LoadConfigTables or InitConfigData.
Config_ChatData* GameDataManager::ConfigChatData() {
    return T().chatData.get();
}
Config_ChatTextData* GameDataManager::ConfigChatText() {
    return T().chatText.get();
}
Config_RoleData* GameDataManager::ConfigRoleData() {
    return T().roleData.get();
}
Config_BagData* GameDataManager::ConfigBagData() {
    return T().bagData.get();
}
void GameDataManager::SetConfigChatData(std::unique_ptr<Config_ChatData> table) {
    T().chatData = std::move(table);
}
void GameDataManager::SetConfigChatText(std::unique_ptr<Config_ChatTextData> table) {
    T().chatText = std::move(table);
}
void GameDataManager::SetConfigRoleData(std::unique_ptr<Config_RoleData> table) {
    T().roleData = std::move(table);
}
void GameDataManager::SetConfigBagData(std::unique_ptr<Config_BagData> table) {
    T().bagData = std::move(table);
}

// Loads the tables one after another and leaves at the first repeated item or paragraph id. The
// tables after that point keep what they held, which is null after InitConfigData.
void GameDataManager::LoadConfigTables() {
    // One string is enough for both checks, because the second table is loaded only if the first
    // left it empty.
    std::string duplicate;
    T().bagData = Config_BagData::Create(std::string(ContentNames::kBagItemTable), &duplicate);
    // The test looks at the reported id and not at the pointer, so a null table does not by itself
    // stop the start-up here.
    if (!duplicate.empty()) {
        GameDataHooks::StopStartUp(std::string(ContentNames::kBagItemTable), duplicate);
        return;
    }
    T().chatData = Config_ChatData::Create(std::string(ContentNames::kChatDataTable), &duplicate);
    if (!duplicate.empty()) {
        GameDataHooks::StopStartUp(std::string(ContentNames::kChatDataTable), duplicate);
        return;
    }
    // A repeated line or character id is logged by its loader and the table still loads.
    T().chatText = Config_ChatTextData::Create(std::string(ContentNames::kChatTextsTable));
    T().roleData = Config_RoleData::Create(std::string(ContentNames::kRoleDataTable));
}

void GameDataManager::Init() {
    InitConfigData();
}

// The order matters: old records are destroyed before the file layer is reset, and the global
// files are open before any step runs.
void GameDataManager::InitConfigData() {
    R() = OpenRecords{}; // a new run (or a restarted one) has no chapter open
    T() = ConfigTables{};
    // StopStartUp keeps its first reason, so one left from an earlier run would still count
    // against this one.
    GameDataHooks::ClearStartUpStop();
    FileManager::ForgetHeld();
    FileManager::RemoveStaleTemporaries(m_gameMame);
    R().setting = TemplateData::Create<Save_SettingData>(m_SettingName);
    R().game = TemplateData::Create<Save_GameData>(m_GameName);
    R().analysis = TemplateData::Create<Save_AnalysisData>(m_AnalysisName);
    R().negotiate = TemplateData::Create<Save_NegotiateData>(m_NegotiateName);
    // Comes last because a step that reads a typed setting earlier would find no setting record
    // and get the default instead of the stored value.
    GameDataHooks::RunSteps();
}

// The write comes first because the hub receives only the key; whatever it triggers can then read
// the new value back. The parameter Key hides the file's helper Key() inside this and the similar
// methods below.
void GameDataManager::SaveData(const std::string& Key, const std::string& Value) {
    if (R().mission) {
        R().mission->SaveData(Key, Value);
    }
    GameAnalysis::SaveData(Key);
}

// The same write as SaveData without the call to GameAnalysis, so storing a key this way does not
// set off the hub.
void GameDataManager::SaveDoMissionData(const std::string& Key, const std::string& Value) {
    if (R().mission) {
        R().mission->SaveData(Key, Value);
    }
}

std::string GameDataManager::GetData(const std::string& Key, const std::string& DefaultValue) {
    return R().mission ? R().mission->GetData(Key, DefaultValue) : DefaultValue;
}

void GameDataManager::DeleteData(const std::string& Key) {
    if (R().mission) {
        R().mission->RemoveData(Key, true);
    }
}

void GameDataManager::DeleteLastMissionData() {
    if (R().mission) {
        R().mission->DeleteLastData();
    }
}

// The open check comes before the key check, so an empty key is logged only while the file is
// open.
void GameDataManager::SaveSetting(const std::string& Key, const std::string& Value) {
    if (!R().setting) {
        return;
    }
    if (Key.empty()) {
        engine::Log::Warning(SaveKeys::kLogEmptySettingKey);
        return;
    }
    R().setting->SaveData(Key, Value);
}

std::string GameDataManager::GetSetttingData(const std::string& Key, const std::string& defaultValue) {
    return R().setting ? R().setting->GetData(Key, defaultValue) : defaultValue;
}

// The record is asked with "" and not with the default. With the file open and the key absent,
// passing true therefore still gives TextAsBool("") and so false.
bool GameDataManager::GetSetttingData(const std::string& Key, bool defaultValue) {
    return R().setting ? TextAsBool(R().setting->GetData(Key, "")) : defaultValue;
}

// The log line carries both key and value, since the dropped write is not kept for a later try.
void GameDataManager::SaveGame(const std::string& Key, const std::string& Value) {
    if (!R().game) {
        engine::Log::Error(std::string(SaveKeys::kLogNoGameSave) + Key +
                           std::string(SaveKeys::kLogValuePart) + Value);
        return;
    }
    if (Key.empty()) {
        engine::Log::Warning(SaveKeys::kLogEmptyGameKey);
        return;
    }
    R().game->SaveData(Key, Value);
}

std::string GameDataManager::GetGameData(const std::string& Key, const std::string& defaultValue) {
    return R().game ? R().game->GetData(Key, defaultValue) : defaultValue;
}

// Follows the same rule as the bool reader of the settings: the default is never passed on to the
// record.
bool GameDataManager::GetGameData(const std::string& Key, bool defaultValue) {
    return R().game ? TextAsBool(R().game->GetData(Key, "")) : defaultValue;
}

void GameDataManager::DeleteGameData(const std::string& Key) {
    if (R().game) {
        R().game->RemoveData(Key, true);
    }
}

void GameDataManager::SaveNegotiate(const std::string& Key, const std::string& Value) {
    if (!R().negotiate) {
        return;
    }
    if (Key.empty()) {
        engine::Log::Warning(SaveKeys::kLogEmptyNegotiateKey);
        return;
    }
    R().negotiate->SaveData(Key, Value);
}

std::string GameDataManager::GetNegotiateData(const std::string& Key, const std::string& defaultValue) {
    return R().negotiate ? R().negotiate->GetData(Key, defaultValue) : defaultValue;
}

bool GameDataManager::GetNegotiateData(const std::string& Key, bool defaultValue) {
    return R().negotiate ? TextAsBool(R().negotiate->GetData(Key, "")) : defaultValue;
}

// Works like SaveGame: a closed file is an error with key and value in the log, an empty key only
// a warning.
void GameDataManager::SaveAnalysisData(const std::string& Key, const std::string& Value) {
    if (!R().analysis) {
        engine::Log::Error(std::string(SaveKeys::kLogNoAnalysisSave) + Key +
                           std::string(SaveKeys::kLogValuePart) + Value);
        return;
    }
    if (Key.empty()) {
        engine::Log::Warning(SaveKeys::kLogEmptyAnalysisKey);
        return;
    }
    R().analysis->SaveData(Key, Value);
}

std::string GameDataManager::GetAnalysisData(const std::string& Key, const std::string& defaultValue) {
    return R().analysis ? R().analysis->GetData(Key, defaultValue) : defaultValue;
}

// Replaces both chapter records, which destroys the previous pair and invalidates pointers taken
// from MissionData or BagData. It does not store the number in NowChapter; a caller that wants the
// other overload to reopen this chapter must set that itself.
void GameDataManager::GetMissionDatas(int mission) {
    // For chapter 2 both stems get "2" appended, so each chapter has its own pair of files.
    R().missionFileName = m_InitMissionFileName + std::to_string(mission);
    R().bagFileName = m_InitBagFileName + std::to_string(mission);
    R().bag = Save_BagData::Create(R().bagFileName);
    R().mission = TemplateData::Create<Save_MissionData>(R().missionFileName);
}

void GameDataManager::GetMissionDatas() {
    // Needs the setting file open; before that NowChapter answers 0 and chapter 0 would be opened.
    GetMissionDatas(NowChapter());
}

// Works on the given chapter, open or not. Records of a different open chapter are left alone,
// while those of this one are swapped for empty ones, so the chapter stays open under the same
// file names.
void GameDataManager::ClearMissionDatas(int MissionIndex) {
    std::string missionName = m_InitMissionFileName + std::to_string(MissionIndex);
    std::string bagName = m_InitBagFileName + std::to_string(MissionIndex);
    FileManager::DeleteFile(missionName);
    FileManager::DeleteFile(bagName);
    // An open record of the deleted chapter would write it all back with its next change.
    if (R().mission && R().mission->DataFileName() == missionName) {
        R().mission = TemplateData::CreateEmpty<Save_MissionData>(missionName);
    }
    if (R().bag && R().bag->DataFileName() == bagName) {
        R().bag = Save_BagData::CreateEmpty(bagName);
    }
}

// Creates the empty record even if none was open before, so negotiation writes are accepted
// afterwards.
void GameDataManager::ClearNegotiateData() {
    FileManager::DeleteFile(m_NegotiateName);
    R().negotiate = TemplateData::CreateEmpty<Save_NegotiateData>(m_NegotiateName);
}

void GameDataManager::SaveGetBagData(const std::string& Key) {
    if (!R().bag) {
        engine::Log::Warning(SaveKeys::kLogNoBag);
        return;
    }
    R().bag->AddBagData(Key);
}

void GameDataManager::SaveUseBagData(const std::string& Key) {
    if (!R().bag) {
        engine::Log::Warning(SaveKeys::kLogNoBag);
        return;
    }
    R().bag->RemoveBagData(Key);
}

void GameDataManager::ClearBagData() {
    if (!R().bag) {
        engine::Log::Warning(SaveKeys::kLogNoBag);
        return;
    }
    R().bag->ClearData();
    // Runs after the bag is emptied, so rows rebuilt by the hook show the empty bag. Without an
    // open bag the method has already returned and nothing is refreshed.
    GameDataHooks::ResetBagInfo();
}

// Without an open bag the answer is simply false, with no log line.
bool GameDataManager::HaveBagItem(const std::string& Key) {
    return R().bag && R().bag->HaveBagData(Key);
}

// Combines the item's table row with its pictures. The row gives the names, and LastMission, not
// NowChapter, picks the texture bundle, so the pictures need not belong to the chapter whose bag
// is open.
std::unique_ptr<ItemInfo> GameDataManager::GetItemInfo(const std::string& ItemName) {
    if (!T().bagData) {
        return nullptr;
    }
    const Config_BagData::Config_BagInfo* row = T().bagData->GetConfig_BagInfo(ItemName);
    if (!row) {
        return nullptr;
    }
    // The current chapter is the one in play; -1 (none yet) means the tutorial chapter.
    const int chapter = LastMission() == -1 ? 0 : LastMission();
    const std::string bundle = AssetBundleManager::TexturesChapterName(chapter);
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    // Without a bundle manager each picture is a null handle, and the item is still returned with
    // its text fields.
    auto sprite = [&](const std::string& name) -> engine::AssetHandle<engine::Sprite> {
        return bundles ? bundles->LoadAsset<engine::Sprite>(bundle, name) : nullptr;
    };
    // Type is stored as text in the table; text that does not parse as a number becomes type 0.
    const int type = engine::ParseInt(row->Type).value_or(0);
    // An empty BigPicName gives a null large picture without asking the bundle, whereas PicName is
    // always looked up.
    auto info = std::make_unique<ItemInfo>(ItemName, sprite(row->PicName), static_cast<ItemType>(type),
                                           row->BigPicName.empty() ? nullptr : sprite(row->BigPicName));
    info->m_SecondaryCompound = row->SecondaryCompound;
    info->m_compoundName = row->CompoundName;
    info->m_ChatId = row->ChatId;
    return info;
}

int GameDataManager::Language() {
    return SettingInt(SaveKeys::kLanguage, 1);
}
void GameDataManager::SetLanguage(int value) {
    SaveSettingInt(SaveKeys::kLanguage, value);
    // The mark is written once and then left alone. It tells a chosen language 1 apart from the
    // default 1 that Language() gives when nothing is stored.
    if (!IsLanguageChosen()) {
        SaveSettingSwitch(SaveKeys::kLanguageChosen, true);
    }
}
bool GameDataManager::IsLanguageChosen() {
    return SettingSwitch(SaveKeys::kLanguageChosen, SaveKeys::kFalse);
}
int GameDataManager::LastMission() {
    return SettingInt(SaveKeys::kLastMission, 0);
}
void GameDataManager::SetLastMission(int value) {
    SaveSettingInt(SaveKeys::kLastMission, value);
    // Keeps the maximum from falling: with a maximum of 5, setting 3 leaves 5 and setting 6 raises
    // it to 6. SetLastMaxMission has no such check and can lower it.
    if (LastMaxMission() < value) {
        SetLastMaxMission(value);
    }
}
int GameDataManager::LastMaxMission() {
    return SettingInt(SaveKeys::kLastMaxMission, 0);
}
void GameDataManager::SetLastMaxMission(int value) {
    SaveSettingInt(SaveKeys::kLastMaxMission, value);
}
int GameDataManager::NowChapter() {
    return SettingInt(SaveKeys::kNowChapter, 0);
}
void GameDataManager::SetNowChapter(int value) {
    SaveSettingInt(SaveKeys::kNowChapter, value);
}
int GameDataManager::GetCurrentDay() {
    return SettingInt(SaveKeys::kCurrentDay, 0);
}
void GameDataManager::SetCurrentDay(int value) {
    // Logged before the write, so the line appears even when the setting file is closed and the
    // value is dropped.
    engine::Log::Info(std::string(SaveKeys::kLogSetCurrentDay) + std::to_string(value));
    SaveSettingInt(SaveKeys::kCurrentDay, value);
}
int GameDataManager::Gold() {
    return SettingInt(SaveKeys::kGold, 0);
}
void GameDataManager::SetGold(int value) {
    SaveSettingInt(SaveKeys::kGold, value);
    // Must follow the write, so that a screen reading Gold() during the refresh gets the new
    // total.
    RefreshGold();
}
// This value and the three after it start at 10 while nothing is stored. Their setters store the
// number as given, without limiting it to a range.
int GameDataManager::Communication() {
    return SettingInt(SaveKeys::kCommunication, 10);
}
void GameDataManager::SetCommunication(int value) {
    SaveSettingInt(SaveKeys::kCommunication, value);
}
int GameDataManager::Observe() {
    return SettingInt(SaveKeys::kObserve, 10);
}
void GameDataManager::SetObserve(int value) {
    SaveSettingInt(SaveKeys::kObserve, value);
}
int GameDataManager::Memory() {
    return SettingInt(SaveKeys::kMemory, 10);
}
void GameDataManager::SetMemory(int value) {
    SaveSettingInt(SaveKeys::kMemory, value);
}
int GameDataManager::Inference() {
    return SettingInt(SaveKeys::kInference, 10);
}
void GameDataManager::SetInference(int value) {
    SaveSettingInt(SaveKeys::kInference, value);
}
// Off until stored, whereas the sound, background sound and shake switches below are on until
// stored.
bool GameDataManager::IsAppraise() {
    return SettingSwitch(SaveKeys::kAppraise, SaveKeys::kFalse);
}
void GameDataManager::SetIsAppraise(bool value) {
    SaveSettingSwitch(SaveKeys::kAppraise, value);
}
bool GameDataManager::IsOpenSound() {
    return SettingSwitch(SaveKeys::kOpenSound, SaveKeys::kTrue);
}
void GameDataManager::SetIsOpenSound(bool value) {
    SaveSettingSwitch(SaveKeys::kOpenSound, value);
}
bool GameDataManager::IsOpenBgSound() {
    return SettingSwitch(SaveKeys::kOpenSoundBg, SaveKeys::kTrue);
}
void GameDataManager::SetIsOpenBgSound(bool value) {
    SaveSettingSwitch(SaveKeys::kOpenSoundBg, value);
}
bool GameDataManager::IsOpenShake() {
    return SettingSwitch(SaveKeys::kOpenShake, SaveKeys::kTrue);
}
void GameDataManager::SetIsOpenShake(bool value) {
    SaveSettingSwitch(SaveKeys::kOpenShake, value);
}
int GameDataManager::AdCount() {
    return SettingInt(SaveKeys::kAdCount, 0);
}
void GameDataManager::SetAdCount(int value) {
    SaveSettingInt(SaveKeys::kAdCount, value);
}
std::int64_t GameDataManager::AdRefenshTime() {
    // Parsed as 64 bits because SettingInt returns an int, which would cut off larger times. The
    // literal "0" picks the const char* overload; without that one, a literal would convert to
    // bool before std::string.
    return engine::ParseInt64(GetSetttingData(Key(SaveKeys::kAdRefenshTime), "0")).value_or(0);
}
void GameDataManager::SetAdRefenshTime(std::int64_t value) {
    SaveSettingInt(SaveKeys::kAdRefenshTime, value);
}
int GameDataManager::LuckyCount() {
    return SettingInt(SaveKeys::kLuckyCount, 0);
}
void GameDataManager::SetLuckyCount(int value) {
    SaveSettingInt(SaveKeys::kLuckyCount, value);
}
int GameDataManager::LuckyTime() {
    return SettingInt(SaveKeys::kLuckyTime, 0);
}
void GameDataManager::SetLuckyTime(int value) {
    SaveSettingInt(SaveKeys::kLuckyTime, value);
}

// The number is part of the key, so each value of it has its own mark: SetArrange(4) makes
// IsArrange(4) true and leaves IsArrange(5) alone.
bool GameDataManager::IsArrange(int mission) {
    return DataMgr::IsDoGame(Key(SaveKeys::kArrangePrefix, mission));
}
void GameDataManager::SetArrange(int mission) {
    engine::Log::Info(std::string(SaveKeys::kLogSetArrange) + std::to_string(mission));
    DataMgr::SaveDoGame(Key(SaveKeys::kArrangePrefix, mission));
}
int GameDataManager::GetAdAlreadyCount(int mission) {
    return DataMgr::GetGameInt(Key(SaveKeys::kAdAlreadyCountPrefix, mission), 0);
}
void GameDataManager::SetAdAlreadyCount(int mission, int value) {
    DataMgr::SaveGameInt(Key(SaveKeys::kAdAlreadyCountPrefix, mission), value);
}

// The number selects the key, not the file. Asking for chapter 2 while chapter 3 is open looks in
// chapter 3's save under the key ending in "2", and gives 10 if it is absent.
int GameDataManager::GetNegotiateScore(int mission) {
    return DataMgr::GetInt(Key(SaveKeys::kNegotiateScorePrefix, mission), 10);
}
void GameDataManager::SetNegotiateScore(int mission, int value) {
    engine::Log::Info(std::to_string(mission) + std::string(SaveKeys::kLogSetNegotiateScore) +
                      std::to_string(value));
    DataMgr::SaveInt(Key(SaveKeys::kNegotiateScorePrefix, mission), value);
}
// Follows the same key scheme as the negotiation score, but starts at 30.
int GameDataManager::GetConsciousness(int mission) {
    return DataMgr::GetInt(Key(SaveKeys::kConsciousnessPrefix, mission), 30);
}
void GameDataManager::SetConsciousness(int mission, int value) {
    DataMgr::SaveInt(Key(SaveKeys::kConsciousnessPrefix, mission), value);
}
// Its key carries no number, so each chapter save holds at most one such value.
int GameDataManager::M5BombTime() {
    return DataMgr::GetInt(Key(SaveKeys::kM5BombTime), 0);
}
void GameDataManager::SetM5BombTime(int value) {
    DataMgr::SaveInt(Key(SaveKeys::kM5BombTime), value);
}

void GameDataManager::RefreshGold() {
    GameDataHooks::RefreshGold();
}

// An unset language reads as 1 and gives column 0, while a stored code outside the cases, such as
// 7, falls to column 1 together with 2. The result always lies within 0 to 3, so it can index a
// four-entry array directly.
int GameDataManager::GetLanguageIndex() {
    switch (Language()) {
    case 1:
        return 0;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 1;
    }
}

bool GameDataManager::IsMissionOver(int mission) {
    // The answer is the negotiation mark kept by DataMgr, not a comparison with LastMission or
    // LastMaxMission.
    return DataMgr::IsNegotiate(mission);
}

int GameDataManager::AdMaxCount() {
    // Only states the limit; SetAdCount stores its value without comparing it with this number.
    return Platform::IsQrv ? 3 : 999999;
}
