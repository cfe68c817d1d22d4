#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "shell/ItemInfo.h"
#include "ui/WindowBase.h"

#include <set>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class ClueInfo;
class TransformationInfo;

// The case file on the office desk: a page per chapter, its result count and stamp. There is one, the
// office's; it is never registered with the window manager.
class Window_Dossier : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Dossier>& t);
    // The office's file (null before the office was made); never a second one.
    [[nodiscard]] static Window_Dossier* GetWindow();
    static Window_Dossier* OpenWindow();
    // The chapter start calls it; the office's file closes with the office.
    static void CloseWindow() {}

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void OnDestroy() override;

    // Turns the file to a chapter and opens that chapter's save files.
    void SetChooseIndex(int chapter);
    void ChangeRole(int chapter);
    // Redraws the page from the chapter save that is open (ChangeRole opens the page's).
    void Refresh();
    [[nodiscard]] int GetChooseIndex() const { return m_ChooseIndex; }
    [[nodiscard]] const SectionData* Section(int chapter) const;
    [[nodiscard]] const SectionData* Section() const { return Section(m_ChooseIndex); }

    void ShowConsciousness(int mission);
    void ShowStamp();
    [[nodiscard]] bool IsCounting() const { return m_IsAddAction; }
    [[nodiscard]] std::string ShownConsciousness() const;
    // The follow-up dialogue of a stamped chapter, "" for none.
    [[nodiscard]] static std::string FollowUpChat(int chapter, int score, bool answered40, bool answered41,
                                                  bool answered49, bool answered50);

    void TouchTitleAnim(int index, bool isSound);
    // The tab buttons: 0 case history, 1 clues.
    void TouchTitle(int index) { TouchTitleAnim(index, true); }
    void OnClickRole(int index);
    void OnClickRoleTips();
    void OnClickInMission(int type);
    void OnClickTransformation();
    // The clue cards' callbacks: a bought tip, a found clue's close-up.
    void OnClickClue(const ClueInfo& info);
    void ShowClue(const ClueInfo& info);
    // Asks first; yes deletes the chapter's record, its stamp included, and starts it from the beginning.
    void OnClickDelete();
    void DeleteRecord(int chapter);
    void OnClickClose();
    void Btn_Setting();
    void ShowNewPatient();
    void HideNewPatient();
    void AutoGuide();
    // Tutorial steps after the first result: the case-history tab, then the close button.
    void PickupMedicalHistory();
    void PickupInM0P1();
    void PickUpCloseDossier();
    [[nodiscard]] bool IsCompleteMission(int mission) const;
    [[nodiscard]] bool IsNewPatientShown() const;
    [[nodiscard]] bool IsShowMedicalHistory() const { return m_IsShowMedicalHistory; }
    // Which tab the next refresh shows.
    void SetIsShowMedicalHistory(bool isShow) { m_IsShowMedicalHistory = isShow; }
    // A new copy of the named object of the shown chapter's template bundle, or null.
    [[nodiscard]] engine::GameObject* GetRole(const std::string& name, engine::GameObject* parent);
    // The chapter's first transformation not caught yet, or null.
    [[nodiscard]] static const TransformationInfo* NextTransformation(int chapter);

    std::vector<SectionData> m_SectionData;
    engine::Ref<engine::GameObject> m_RoleImage;
    engine::Ref<engine::RectTransform> m_RoleTrans;
    engine::Ref<engine::RectTransform> m_ShadowTrans;
    engine::Ref<engine::RectTransform> m_ClueParent;
    engine::Ref<engine::GameObject> m_ClueObject;
    engine::Ref<engine::Image> m_TransformationImage;
    engine::Ref<engine::Image> m_TransformationShadowImage;
    std::vector<engine::AssetHandle<engine::Sprite>> m_TransformationSprite; // one per chapter
    engine::Ref<engine::GameObject> m_TransformationLock;
    engine::Ref<engine::GameObject> m_TransformationMagnifyingGlass;
    engine::Ref<engine::Text> m_TransformationCompleteText;
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Text> m_GenderText;
    engine::Ref<engine::Text> m_AgeText;
    engine::Ref<engine::Text> m_InfoText;
    engine::Ref<engine::Text> m_ChapterText;
    std::vector<engine::Ref<engine::GameObject>> m_UnlockImage; // [0] phase 1, [1] phase 2
    std::vector<engine::Ref<engine::GameObject>> m_UnlockComplete;
    engine::Ref<engine::GameObject> m_WinLoseImage;
    engine::Ref<engine::Text> m_WinLoseText;
    engine::Ref<engine::Text> m_ConsciousnessText;
    std::vector<engine::Ref<engine::Image>> m_ConsciousnessImage; // digit places
    std::vector<engine::AssetHandle<engine::Sprite>> m_ConsciousnessSprite; // digits 0 to 9
    engine::Ref<engine::Text> m_ChatCompleteText;
    std::vector<engine::Ref<engine::GameObject>> m_HeadImage;
    std::vector<engine::Ref<engine::GameObject>> m_ShowOjbect; // [0] case history, [1] clues
    engine::Ref<engine::GameObject> m_NewTipsImage;
    engine::Ref<engine::GameObject> m_HistoryTab;  // tutorial targets
    engine::Ref<engine::GameObject> m_CloseButton;
    engine::Ref<engine::CanvasGroup> m_SettingImage;
    // The file itself when it opens as a window of its own (the office slides its file in itself).
    engine::Ref<engine::RectTransform> m_DossierTans;
    engine::Ref<engine::Image> m_ArrowImage; // on the closed file
    std::vector<engine::AssetHandle<engine::Sprite>> m_NewPatientSprite; // [0] plain, [1] a new patient
    engine::Sequence m_NewPatientTweener; // the arrow's wiggle, kept paused while no patient waits

protected:
    void Update() override;

private:
    void UpdateRole();
    void UpdateRoleFigure();
    void UpdateClue();
    void UpdateTransformation();
    void UpdateChatCount();
    void UpdateCaseHistory();
    void UpdateWinLose();
    void UpDatemMedicalHistory();
    void ChooseHead(int index);
    // Touch blocked by the file's own animation; a file destroyed mid-way gives it back.
    void HoldTouch(bool hold);
    void BounceBadge();
    void UptateConsciousness(int value);
    void FollowUp();

    int m_ChooseIndex = 0;
    bool m_IsShowMedicalHistory = true;
    bool m_IsAddAction = false;
    float m_addScore = 0;
    int m_CountMission = 0;
    int m_CountFrom = 0;
    int m_CountTo = 0;
    std::set<int> m_LoggedMissing;
    std::string m_ShownConsciousness;
    std::set<std::string> m_LoggedMissingAssets;
    bool m_HoldsTouch = false;
    float m_HeadShadeAlpha = -1; // the portraits' cover as drawn; read once
};
