#pragma once
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Dropdown;
class GameObject;
class InputField;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class LogViewer;

// Developer window: jumps to chapters, days and scenes, fills in progress, grants items and gold, tests
// ads and clears the saves. Opens only where the developer tools are allowed.
class Window_Test : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Test>& t);

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;

    void Btn_TestClose();
    void Btn_AddGlobal();
    void Btn_DebugShow();
    // Every save file goes; the two sound switches stay as they were.
    void Btn_DeleteInfos();
    // The chapter's mission and bag files go.
    void Btn_DeleteInfos(int Chapter);
    void Btn_DL();
    void Btn_GoMission(int index);
    void Btn_BreakHands();
    void HideUi();
    void GOMission();
    void AddDay();
    void JianDay();
    void OnClickArrange();
    void OnClickNegotiate();
    void AddConsciousness();
    void DeleteConsciousness();
    void DeleteAllConsciousness();
    void OnClickButton(int index);
    void Btn_UnlockAll() {}
    void Btn_MediationDebugger() {}

    void OnChapterChosen(int index);
    void OnSceneChosen(int index);
    void OnItemChosen(int index);

    // The scene panels of chapter m as its template lists them; empty (logged) when its bundle is missing.
    [[nodiscard]] static std::vector<std::string> ReadSceneNames(int mission);

    engine::Ref<engine::Dropdown> _dropdown;
    // The on-screen log, found by its object's name at the first opening.
    engine::Ref<LogViewer> m_Re;
    engine::Ref<engine::Dropdown> m_SceneDropdown;
    engine::Ref<engine::Dropdown> m_ItemDropdown;
    engine::Ref<engine::Text> m_DayText;
    engine::Ref<engine::InputField> m_DayField;
    engine::Ref<engine::InputField> m_MissionField;
    engine::Ref<engine::InputField> m_TransformationField;
    engine::Ref<engine::InputField> m_ClueField;
    engine::Ref<engine::InputField> m_SayField;
    engine::Ref<engine::InputField> m_PlayerField;
    engine::Ref<engine::InputField> m_ConsciousnessField;
    engine::Ref<engine::Text> m_debugText;

    // Chapter entries of the chapter list: one per chapter plus the chapter-7 scene group.
    static constexpr int kChapterEntries = 8;
    static constexpr int kLastChapter = 6;

private:
    void ReadScenes(int mission);
    void ShowDay();
    static void SaveTutorialKeys();
    static void CloseSelf();

    std::vector<std::string> m_SceneNames;
    std::vector<std::string> m_ItemNames;
};

// The whole number a developer typed; logs and answers nothing for anything else.
[[nodiscard]] std::optional<int> ReadNumberField(const engine::InputField* field);
