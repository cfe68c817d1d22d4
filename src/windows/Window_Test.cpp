/*
 * A developer panel that edits the game's saved state directly and then lets the normal screens
 * show it. The window fills its lists and fields from GameDataManager when it is set up and
 * opened, and each list entry or button leads to a handler that writes through GameDataManager,
 * DataMgr or MissionManager. Typed values go through ReadNumberField, and the chapter fields also
 * through a range check, so bad input stops an action before it writes. The scene and item lists
 * each have a vector of names in the same order, and a handler turns the chosen index into a name
 * through it.
 */
#include "windows/Window_Test.h"

#include "windows/DevToolsGate.h"
#include "windows/LogViewer.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdManager.h"
#include "shell/AppConst.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_BagData.h"
#include "shell/Config_ChatData.h"
#include "shell/DataMgr.h"
#include "shell/FileManager.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SaveKeys.h"
#include "shell/TemplateData.h"
#include "story/ClueManager.h"
#include "story/MissionManager.h"
#include "story/TransformationManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

// Accepts only text that is a whole number from its first to its last character. "12" and "-3"
// pass. "12a" fails because parsing stops before the end, " 12" and "+12" fail because from_chars
// skips neither blanks nor a plus sign, and a number too large for int fails through the error
// code. A null field counts as empty text, so it is logged and refused as well.
std::optional<int> ReadNumberField(const engine::InputField* field) {
    const std::string text = field ? field->GetText() : std::string();
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Log::Warning("developer field: \"" + text + "\" is not a number; nothing changed");
        return std::nullopt;
    }
    return value;
}

namespace {

// A chapter typed into a developer field: one of the chapter list's entries, or nothing (logged), so a
// stray number never opens a save file of a chapter that does not exist.
std::optional<int> ReadChapterField(const engine::InputField* field) {
    // A refused number has already been logged by ReadNumberField, so the range check runs only on
    // a parsed value and one mistake gives one warning. With eight entries the accepted range is 0
    // to 7.
    const auto chapter = ReadNumberField(field);
    if (chapter && (*chapter < 0 || *chapter >= Window_Test::kChapterEntries)) {
        engine::Log::Warning("developer field: chapter " + std::to_string(*chapter) + " is not between 0 and " +
                             std::to_string(Window_Test::kChapterEntries - 1) + "; nothing changed");
        return std::nullopt;
    }
    return chapter;
}

// Without a UIRoot the message is dropped; the action that reports through it has already been
// done.
void Floating(const std::string& text) {
    if (UIRoot* ui = UIRoot::Instance.Get()) {
        ui->ShowFloatingText(text);
    }
}

// An unbound field is skipped, so a template that lacks one of the inputs still opens.
void SetField(engine::Ref<engine::InputField>& field, int value) {
    if (auto* f = field.Get()) {
        f->SetText(std::to_string(value));
    }
}

} // namespace

void Window_Test::Reflect(engine::TypeBuilder<Window_Test>& t) {
    t.Base<WindowBase>();
    t.Field("_dropdown", &Window_Test::_dropdown);
    t.Field("m_Re", &Window_Test::m_Re);
    t.Field("m_SceneDropdown", &Window_Test::m_SceneDropdown);
    t.Field("m_ItemDropdown", &Window_Test::m_ItemDropdown);
    t.Field("m_DayText", &Window_Test::m_DayText);
    t.Field("m_DayField", &Window_Test::m_DayField);
    t.Field("m_MissionField", &Window_Test::m_MissionField);
    t.Field("m_TransformationField", &Window_Test::m_TransformationField);
    t.Field("m_ClueField", &Window_Test::m_ClueField);
    t.Field("m_SayField", &Window_Test::m_SayField);
    t.Field("m_PlayerField", &Window_Test::m_PlayerField);
    t.Field("m_ConsciousnessField", &Window_Test::m_ConsciousnessField);
    t.Field("m_debugText", &Window_Test::m_debugText);
    t.Method("Btn_TestClose", &Window_Test::Btn_TestClose);
    t.Method("Btn_AddGlobal", &Window_Test::Btn_AddGlobal);
    t.Method("Btn_DebugShow", &Window_Test::Btn_DebugShow);
    // The method has two overloads, so the cast is needed to say which one is meant; both are
    // registered under the same name.
    t.Method("Btn_DeleteInfos", static_cast<void (Window_Test::*)()>(&Window_Test::Btn_DeleteInfos));
    t.Method("Btn_DeleteInfos", static_cast<void (Window_Test::*)(int)>(&Window_Test::Btn_DeleteInfos));
    t.Method("Btn_DL", &Window_Test::Btn_DL);
    t.Method("Btn_GoMission", &Window_Test::Btn_GoMission);
    t.Method("Btn_BreakHands", &Window_Test::Btn_BreakHands);
    t.Method("HideUi", &Window_Test::HideUi);
    t.Method("GOMission", &Window_Test::GOMission);
    t.Method("AddDay", &Window_Test::AddDay);
    t.Method("JianDay", &Window_Test::JianDay);
    t.Method("OnClickArrange", &Window_Test::OnClickArrange);
    t.Method("OnClickNegotiate", &Window_Test::OnClickNegotiate);
    t.Method("AddConsciousness", &Window_Test::AddConsciousness);
    t.Method("DeleteConsciousness", &Window_Test::DeleteConsciousness);
    t.Method("DeleteAllConsciousness", &Window_Test::DeleteAllConsciousness);
    t.Method("OnClickButton", &Window_Test::OnClickButton);
    t.Method("Btn_UnlockAll", &Window_Test::Btn_UnlockAll);
    t.Method("Btn_MediationDebugger", &Window_Test::Btn_MediationDebugger);
    t.Method("OnChapterChosen", &Window_Test::OnChapterChosen);
    t.Method("OnSceneChosen", &Window_Test::OnSceneChosen);
    t.Method("OnItemChosen", &Window_Test::OnItemChosen);
}

// Runs the base setup first, then fills the lists that do not depend on the current chapter. Scene
// options depend on it and come later, through ReadScenes. The listeners capture this, so they
// must not be called after the window is gone.
void Window_Test::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (auto* chapters = _dropdown.Get()) {
        std::vector<std::string> entries;
        // The list position is the chapter number, 0 to 7, and OnChapterChosen uses it unchanged.
        // Reordering or filtering the entries would need a lookup there.
        for (int i = 0; i < kChapterEntries; ++i) {
            entries.push_back("章节" + std::to_string(i));
        }
        chapters->ClearOptions();
        chapters->AddOptions(entries);
        chapters->onValueChanged.AddListener(std::function<void(int)>([this](int i) { OnChapterChosen(i); }));
    }
    if (auto* items = m_ItemDropdown.Get()) {
        std::vector<std::string> entries;
        // Filled in step with the entries below, so the same index finds the raw name here and its
        // caption in the list. Clearing first keeps a second Init from shifting the two against
        // each other. Without the bag table both stay empty.
        m_ItemNames.clear();
        if (const Config_BagData* table = GameDataManager::ConfigBagData()) {
            for (const auto& info : table->bagItem) {
                m_ItemNames.push_back(info.Name);
                entries.push_back(LanguageManager::GetText(info.Name) + "(" + info.ID + ")");
            }
        }
        items->ClearOptions();
        items->AddOptions(entries);
        items->onValueChanged.AddListener(std::function<void(int)>([this](int i) { OnItemChosen(i); }));
    }
    if (auto* scenes = m_SceneDropdown.Get()) {
        scenes->onValueChanged.AddListener(std::function<void(int)>([this](int i) { OnSceneChosen(i); }));
    }
}

void Window_Test::Open() {
    // Checked before the base class opens anything, so a refused window reads no data and fills no
    // fields.
    if (RefuseWithoutDevTools(*this, "Window_Test")) {
        return;
    }
    WindowBase::Open();
    // The search is made only while the reference is unset, and is repeated at the next opening if
    // it found nothing. Comparing the object's name picks one viewer when the template holds
    // several.
    if (!m_Re.Get()) {
        for (LogViewer* viewer : gameObject().GetComponentsInChildren<LogViewer>(true)) {
            if (viewer->gameObject().Name() == LogViewer::kObjectName) {
                m_Re = viewer;
                break;
            }
        }
    }
    const int mission = GameDataManager::LastMission();
    // A negative last mission means there is no chapter to list, so the scene list is left as it
    // is.
    if (mission >= 0) {
        ReadScenes(mission);
    }
    ShowDay();
    // These fields all start with the last mission, so a button pressed without typing acts on the
    // current chapter. A negative value is shown too, and OnClickButton then refuses it.
    for (auto* field : {&m_MissionField, &m_TransformationField, &m_ClueField, &m_SayField, &m_PlayerField}) {
        SetField(*field, mission);
    }
    // The value is looked up by chapter, so a negative last mission falls back to chapter 0.
    SetField(m_ConsciousnessField, GameDataManager::GetConsciousness(std::max(mission, 0)));
}

// Days are stored from 0 and shown from 1: a stored 4 appears as 5 in both the label and the
// input. Case 0 of OnClickButton takes the one off again.
void Window_Test::ShowDay() {
    const int day = GameDataManager::GetCurrentDay() + 1;
    if (auto* text = m_DayText.Get()) {
        text->SetText(std::to_string(day));
    }
    SetField(m_DayField, day);
}

// Reads the chapter's template as data and creates no objects from it. A missing bundle or a
// missing template gives an empty list and one warning, which ReadScenes shows as an empty
// dropdown.
std::vector<std::string> Window_Test::ReadSceneNames(int mission) {
    std::vector<std::string> names;
    const std::string prefabs = AssetBundleManager::PrefabChapterName(mission);
    engine::AssetDatabase& db = engine::AssetDatabase::Get();
    // A chapter this build does not ship is one line, not the loader's errors for every missing bundle.
    if (!std::filesystem::exists(db.BundlePath(prefabs))) {
        engine::Log::Warning("chapter " + std::to_string(mission) + " is not in this build: no scene list");
        return names;
    }
    (void)db.LoadBundle(prefabs);
    (void)db.LoadBundle(AssetBundleManager::TexturesChapterName(mission));
    // The root template is named after the chapter, so chapter 3 is looked up as "Mission3" in the
    // prefab bundle.
    auto root = db.LoadAsset<engine::TemplateAsset>(prefabs, "Mission" + std::to_string(mission));
    if (!root) {
        engine::Log::Warning("no chapter template for chapter " + std::to_string(mission) + ": no scene list");
        return names;
    }
    engine::Log::Info("mission" + root->data.value("name", std::string()));
    const engine::TypeRegistry& types = engine::TypeRegistry::Instance();
    // Hierarchy order, inactive objects included.
    std::function<void(const engine::Json&)> walk = [&](const engine::Json& node) {
        if (!node.is_object()) {
            return;
        }
        if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
            for (const auto& c : *comps) {
                const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
                // A component type the registry does not know gives null and is passed over, so an
                // unregistered type does not stop the walk.
                const engine::TypeInfo* info = types.Find(type);
                if (info && info->IsA("MPanelBase")) {
                    names.push_back(node.value("name", std::string()));
                    // One matching component is enough; going on could list the same object twice.
                    break;
                }
            }
        }
        if (auto kids = node.find("children"); kids != node.end() && kids->is_array()) {
            for (const auto& child : *kids) {
                walk(child);
            }
        }
    };
    walk(root->data);
    return names;
}

// The names are replaced even when the dropdown is unbound. Options and names come from the same
// vector, which is what lets OnSceneChosen use the list index directly.
void Window_Test::ReadScenes(int mission) {
    m_SceneNames = ReadSceneNames(mission);
    if (auto* scenes = m_SceneDropdown.Get()) {
        scenes->ClearOptions();
        scenes->AddOptions(m_SceneNames);
    }
}

// Stores the chosen chapter first, then asks MissionManager for the current chapter, and finally
// rebuilds the scene list so that it belongs to the new chapter. The index is the chapter number
// itself.
void Window_Test::OnChapterChosen(int index) {
    GameDataManager::SetLastMission(index);
    GameDataManager::SetNowChapter(MissionManager::GetNowChapter());
    ReadScenes(index);
    Floating("进入章节" + std::to_string(index) + "成功");
}

void Window_Test::OnSceneChosen(int index) {
    // An index outside the names is ignored, which covers an empty list after a chapter without a
    // bundle.
    if (index < 0 || index >= static_cast<int>(m_SceneNames.size())) {
        return;
    }
    // The chapter's mission data is fetched before the panel name is written, the same order as in
    // OnItemChosen, Btn_DL and Btn_GoMission.
    GameDataManager::GetMissionDatas();
    DataMgr::SetExitPanelName(m_SceneNames[static_cast<size_t>(index)]);
    Floating("进入" + m_SceneNames[static_cast<size_t>(index)] + "场景成功");
}

// Saves the item under its raw table name, not under the translated caption, so the saved entry
// does not depend on the language.
void Window_Test::OnItemChosen(int index) {
    if (index < 0 || index >= static_cast<int>(m_ItemNames.size())) {
        return;
    }
    GameDataManager::SetNowChapter(MissionManager::GetNowChapter());
    GameDataManager::GetMissionDatas();
    GameDataManager::SaveGetBagData(m_ItemNames[static_cast<size_t>(index)]);
    const auto* items = m_ItemDropdown.Get();
    // The message prefers the caption, which is the translated name with the ID in brackets, and
    // falls back to the raw name when the list is unbound or shorter than the names.
    const std::string entry = items && index < static_cast<int>(items->Options().size())
                                  ? items->Options()[static_cast<size_t>(index)].text
                                  : m_ItemNames[static_cast<size_t>(index)];
    Floating("获得" + entry + "道具");
}

// Closes through the WindowManager by name, which needs no instance and so can be static. Without
// a manager nothing happens.
void Window_Test::CloseSelf() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->CloseWindow(WindowName::Window_Test);
    }
}

void Window_Test::Btn_TestClose() { CloseSelf(); }

void Window_Test::Btn_AddGlobal() { GameDataManager::SetGold(GameDataManager::Gold() + 50); }

void Window_Test::Btn_DebugShow() {
    if (LogViewer* viewer = m_Re.Get()) {
        viewer->Show();
    } else {
        engine::Log::Warning("Window_Test: no log viewer in the template");
    }
}

// The order matters: the sound switches are read while the old settings still exist, then the
// files go, then the copies in memory are replaced by empty ones, and only then are the switches
// written back. Reading them later would return the values of the empty settings.
void Window_Test::Btn_DeleteInfos() {
    const bool sound = GameDataManager::IsOpenSound();
    const bool music = GameDataManager::IsOpenBgSound();
    FileManager::DeleteFile(GameDataManager::m_SettingName);
    FileManager::DeleteFile(GameDataManager::m_GameName);
    FileManager::DeleteFile(GameDataManager::m_TipName);
    // Inclusive bound: chapters 0 to 6 are cleared.
    for (int chapter = 0; chapter <= kLastChapter; ++chapter) {
        GameDataManager::ClearMissionDatas(chapter);
    }
    // Emptied in memory without writing, or the next save would bring the deleted values back.
    GameDataManager::SetSettingData(TemplateData::CreateEmpty<Save_SettingData>(GameDataManager::m_SettingName));
    GameDataManager::SetGameData(TemplateData::CreateEmpty<Save_GameData>(GameDataManager::m_GameName));
    MissionManager* missions = MissionManager::Instance();
    if (missions) {
        missions->ClearAll();
    }
    GameDataManager::SetIsOpenSound(sound);
    GameDataManager::SetIsOpenBgSound(music);
    GameDataManager::SetLastMission(0);
    if (missions) {
        missions->ClearAll();
    }
    engine::Log::Info("--清除数据--");
}

// Clears a single chapter and leaves the settings and the game data alone. MissionManager is
// cleared too, so that it does not go on working with what was deleted.
void Window_Test::Btn_DeleteInfos(int Chapter) {
    GameDataManager::ClearMissionDatas(Chapter);
    engine::Log::Info("deleted " + GameDataManager::m_InitMissionFileName + std::to_string(Chapter) + " and " +
                      GameDataManager::m_InitBagFileName + std::to_string(Chapter));
    if (MissionManager* missions = MissionManager::Instance()) {
        missions->ClearAll();
    }
}

void Window_Test::Btn_DL() {
    GameDataManager::GetMissionDatas();
    DataMgr::SaveDo(std::string(GameDataManager::GetVKMChild));
}

// Index 0 only selects chapter 0. Indexes 1 and 2 both select chapter 1 and load its data, and
// differ only in the panel stored as the exit panel. Other values do nothing.
void Window_Test::Btn_GoMission(int index) {
    switch (index) {
    case 0:
        GameDataManager::SetLastMission(0);
        break;
    case 1:
    case 2:
        GameDataManager::SetLastMission(1);
        GameDataManager::GetMissionDatas(1);
        DataMgr::SetExitPanelName(index == 1 ? "C1_病房" : "C1_图书馆");
        break;
    default:
        break;
    }
}

void Window_Test::SaveTutorialKeys() {
    // The last key is spelled out as a string_view because a braced list in a range-for must have
    // one element type; a bare literal would not compile beside the other two.
    for (std::string_view key : {SaveKeys::kNoviceGuide, SaveKeys::kNoviceGuide2, std::string_view("CGBeginAnim")}) {
        GameDataManager::SaveGame(std::string(key), "1");
    }
}

void Window_Test::Btn_BreakHands() { SaveTutorialKeys(); }

void Window_Test::HideUi() { GameDataManager::IsHideUI = !GameDataManager::IsHideUI; }

// Starts the stored last mission, so a chapter picked in the list takes effect here. The
// retrospect flag is cleared before the start, so the mission does not begin with the flag still
// set from earlier.
void Window_Test::GOMission() {
    DataMgr::IsRetrospect = false;
    if (GameManager* game = GameManager::Instance.Get()) {
        game->StartMission(GameDataManager::LastMission(), nullptr);
    }
    CloseSelf();
}

void Window_Test::AddDay() {
    GameDataManager::SetCurrentDay(GameDataManager::GetCurrentDay() + 1);
    ShowDay();
}

// Stops at stored day 0, which is shown as 1. AddDay has no upper limit.
void Window_Test::JianDay() {
    GameDataManager::SetCurrentDay(std::max(GameDataManager::GetCurrentDay() - 1, 0));
    ShowDay();
}

void Window_Test::OnClickArrange() {
    GameDataManager::SetArrange(GameDataManager::GetCurrentDay());
    GameServices::Get().clinic->ChangeNightAnim();
    CloseSelf();
}

// Works on LastMaxMission, not on the chapter selected in this window.
void Window_Test::OnClickNegotiate() {
    DataMgr::DoNegotiate(GameDataManager::LastMaxMission());
    CloseSelf();
}

// Starts the chat D1_068 and closes this window; it changes no stored consciousness value itself.
// Case 6 of OnClickButton is where a typed value is stored.
void Window_Test::AddConsciousness() {
    GameServices::Get().chat->StartChatNoSave("D1_068", nullptr, false);
    CloseSelf();
}

// Opens the consciousness window over the current state and leaves this window open;
// DeleteAllConsciousness closes that window again.
void Window_Test::DeleteConsciousness() {
    if (WindowManager* wm = WindowManager::Instance()) {
        wm->OpenWindowBase(WindowName::Window_Consciousness);
    }
}

void Window_Test::DeleteAllConsciousness() {
    WindowManager* wm = WindowManager::Instance();
    if (wm && wm->HasWindow(WindowName::Window_Consciousness)) {
        wm->CloseWindow(WindowName::Window_Consciousness);
    }
}

// One handler for several buttons, told apart by index. A case that gets bad input returns, which
// keeps this window open for a correction; a case that breaks goes on to the common end, which
// refreshes the office, saves the tutorial keys and closes. An unknown index also reaches that
// end.
void Window_Test::OnClickButton(int index) {
    WindowManager* wm = WindowManager::Instance();
    // The common end refreshes the clinic's buttons, date and people, so nothing is started before
    // that window exists.
    if (!wm || !wm->HasWindow(WindowName::Window_Clinic)) {
        engine::Log::Warning("OnClickButton" + std::to_string(index) + ": the office is not open yet");
        return;
    }
    GameServices& services = GameServices::Get();
    switch (index) {
    case 0: {
        const auto day = ReadNumberField(m_DayField.Get());
        if (!day) {
            return;
        }
        // Typed days count from 1: 5 is stored as 4, and 0 or a negative number becomes day 0.
        GameDataManager::SetCurrentDay(std::max(*day - 1, 0));
        break;
    }
    case 1:
        GameDataManager::SetLastMission(kLastChapter);
        // With 6 as the last chapter this gives 7 * 3 - 4 = 17, the same day case 2 sets for
        // chapter 6.
        GameDataManager::SetCurrentDay((kLastChapter + 1) * 3 - 4);
        break;
    case 2: {
        const auto typed = ReadNumberField(m_MissionField.Get());
        if (!typed || *typed < 0) {
            return;
        }
        // A number that is too high is cut to the last chapter, so 9 acts as 6. A negative one has
        // already been refused above.
        const int last = std::min(*typed, kLastChapter);
        GameDataManager::SetLastMission(last);
        // The stored day follows from the chapter: 0 gives 0, 1 gives 2, 3 gives 8 and 6 gives 17.
        // Chapter 0 needs its own case because the formula would give -1.
        GameDataManager::SetCurrentDay(last == 1 ? 2 : last == 0 ? 0 : 3 * last - 1);
        SetField(m_MissionField, last);
        SetField(m_DayField, GameDataManager::GetCurrentDay());
        // Fills in every chapter up to the typed one, making each the last mission before its data
        // is fetched. Counting upward matters: the final pass leaves the typed chapter as the last
        // mission. For chapter 3 the finished mark is "M3P2Over", recorded both through SaveDo and
        // as a saved value.
        for (int k = 0; k <= last; ++k) {
            GameDataManager::SetLastMission(k);
            GameDataManager::GetMissionDatas(k);
            services.dossier->FillSection(k);
            DataMgr::DoNegotiate(k);
            const std::string over = "M" + std::to_string(k) + "P2Over";
            DataMgr::SaveDo(over);
            GameDataManager::SaveGame(over, "1");
        }
        break;
    }
    case 3: {
        const auto chapter = ReadChapterField(m_TransformationField.Get());
        if (!chapter) {
            return;
        }
        GameDataManager::GetMissionDatas(*chapter);
        // Records the BeforeName of each transformation in the chapter, and then reports the
        // achievement, whichever chapter was typed.
        for (const TransformationInfo* info : TransformationManager::Instance()->GetTransformationForMission(*chapter)) {
            DataMgr::SaveDo(info->BeforeName);
        }
        services.achievements->AchievementComplete("TransformationAll");
        break;
    }
    case 4: {
        const auto chapter = ReadChapterField(m_ClueField.Get());
        if (!chapter) {
            return;
        }
        GameDataManager::GetMissionDatas(*chapter);
        // Same course as case 3, but a clue is recorded by its CompleteName.
        for (const ClueInfo* info : ClueManager::Instance()->GetClueForMission(*chapter)) {
            DataMgr::SaveDo(info->CompleteName);
        }
        services.achievements->AchievementComplete("ClueAll");
        break;
    }
    case 5: {
        const auto chapter = ReadChapterField(m_SayField.Get());
        if (!chapter) {
            return;
        }
        if (const Config_ChatData* chats = GameDataManager::ConfigChatData()) {
            chats->TestChatCount(*chapter);
        }
        break;
    }
    case 6: {
        const auto chapter = ReadChapterField(m_PlayerField.Get());
        // Both fields are read before either is tested, so one press logs the mistakes in both.
        // The value itself has no range check here.
        const auto value = ReadNumberField(m_ConsciousnessField.Get());
        if (!chapter || !value) {
            return;
        }
        GameDataManager::SetConsciousness(*chapter, *value);
        break;
    }
    case 7: {
        AdManager* ads = AdManager::Instance.Get();
        // The ad is shown only when one is ready; otherwise the attempt is counted as a failure
        // event. Either way the window closes afterwards.
        if (ads && ads->IsInterAdOk(ADTYPE::A_Auto)) {
            ads->ShowInterstitialAd(nullptr, ADTYPE::A_Auto);
            engine::Log::Info("播放插页~~~~~~~~~~");
            GameAnalysis::ServiceEvent("Fullscreen_video_advertising_display");
        } else {
            GameAnalysis::ServiceEvent("Number_of_AD_failures");
            engine::Log::Info("未准备好~~~~~~~~~");
        }
        break;
    }
    case 8:
        services.confirm->ShowADConfirm(1);
        break;
    default:
        break;
    }
    // Reached only by actions that were not refused. The dossier and the clinic are redrawn here
    // because the cases above change the stored values without telling those screens.
    services.dossier->UpdateDossier();
    services.clinic->UpdateButton();
    services.clinic->UpdateDate();
    services.clinic->UpDatePeople();
    SaveTutorialKeys();
    CloseSelf();
}
