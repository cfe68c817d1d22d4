/*
 * Runs the case file: one page per chapter, redrawn from the saved state, with buttons that enter,
 * delete or buy things for that chapter. m_ChooseIndex is the page on show; ChangeRole sets it,
 * swaps the chapter's bundles and save data, and then calls Refresh, whose parts all read that
 * index. After a negotiation the result view takes over: ShowConsciousness saves the score, Update
 * counts to it, ShowStamp stamps it and FollowUp picks the next chat. Touch is held through such
 * animations and must be given back at their end. Callbacks handed to other windows hold a Ref and
 * check it, since the file may be gone when they run.
 */
#include "windows/Window_Dossier.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Log.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_ChatData.h"
#include "shell/Config_RoleData.h"
#include "shell/DataMgr.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SaveKeys.h"
#include "shell/SoundManager.h"
#include "story/AchievementManager.h"
#include "story/ChatEndItem.h"
#include "story/ClueItem.h"
#include "story/ClueManager.h"
#include "story/Guide.h"
#include "story/TransformationManager.h"
#include "ui/GameServices.h"
#include "ui/TouchGates.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/DossierArt.h"
#include "windows/OfficeParts.h"
#include "windows/Window_CW.h"
#include "windows/Window_Clinic.h"
#include "windows/Window_Cue.h"
#include "windows/Window_CueTips.h"

#include <algorithm>
#include <filesystem>

namespace {

// The one registered case file. Init sets it and OnDestroy clears it, so GetWindow answers null
// before and after.
engine::Ref<Window_Dossier>& TheFile() {
    static engine::Ref<Window_Dossier> file;
    return file;
}

// What the rest of the game reaches the file through. It can outlive the window, so it looks the
// window up at each call: a lost result is worth a warning, a lost redraw is not, because the page
// is redrawn when it opens.
class DossierPort final : public IDossier {
public:
    explicit DossierPort(Window_Dossier& file) : m_File(&file) {}
    void ShowConsciousness(int mission) override {
        if (Window_Dossier* file = m_File.Get()) {
            file->ShowConsciousness(mission);
        } else {
            engine::Log::Warning("the office's case file is gone: ShowConsciousness(" + std::to_string(mission) + ")");
        }
    }

    void UpdateDossier() override {
        if (Window_Dossier* file = m_File.Get()) {
            file->Refresh();
        }
    }

private:
    engine::Ref<Window_Dossier> m_File;
};

using office::ChatThen;
using office::SetText;
using office::Show;

// Save keys are the prefix with the chapter number directly behind it, as in "Consciousness3" for
// chapter 3.
std::string Key(const char* prefix, int chapter) { return prefix + std::to_string(chapter); }

// The shadow copy of the patient is a dark, half-clear figure.
constexpr engine::Color kShadowTint{75.f / 255.f, 75.f / 255.f, 75.f / 255.f, 130.f / 255.f};
// The chosen portrait stands out in full light, the others are greyed.
constexpr engine::Color kHeadChosen{1, 1, 1, 1};
constexpr engine::Color kHeadOther{125.f / 255.f, 125.f / 255.f, 125.f / 255.f, 1};
// Where the new-patient badge bounces on the closed file.
constexpr engine::Vec2 kBadgeUp{-64, 45};
constexpr engine::Vec2 kBadgeDown{-50, 38};

// Hidden at once, gone at the end of the frame: a layout never sees the old and the new side by side.
void ClearChildren(engine::RectTransform* holder) {
    if (!holder) {
        return;
    }
    engine::GameObject& parent = holder->gameObject();
    // Counting up works only because Destroy leaves the child in its place until the end of the
    // frame. If it were removed at once, the walk would skip every second child.
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject* child = parent.Child(i);
        child->SetActive(false);
        engine::GameObject::Destroy(child);
    }
}

} // namespace

void Window_Dossier::Reflect(engine::TypeBuilder<Window_Dossier>& t) {
    t.Base<WindowBase>();
    t.Field("m_SectionData", &Window_Dossier::m_SectionData);
    t.Field("m_RoleImage", &Window_Dossier::m_RoleImage);
    t.Field("m_RoleTrans", &Window_Dossier::m_RoleTrans);
    t.Field("m_ShadowTrans", &Window_Dossier::m_ShadowTrans);
    t.Field("m_ClueParent", &Window_Dossier::m_ClueParent);
    t.Field("m_ClueObject", &Window_Dossier::m_ClueObject);
    t.Field("m_TransformationImage", &Window_Dossier::m_TransformationImage);
    t.Field("m_TransformationShadowImage", &Window_Dossier::m_TransformationShadowImage);
    t.Field("m_TransformationSprite", &Window_Dossier::m_TransformationSprite);
    t.Field("m_TransformationLock", &Window_Dossier::m_TransformationLock);
    t.Field("m_TransformationMagnifyingGlass", &Window_Dossier::m_TransformationMagnifyingGlass);
    t.Field("m_TransformationCompleteText", &Window_Dossier::m_TransformationCompleteText);
    t.Field("m_NameText", &Window_Dossier::m_NameText);
    t.Field("m_GenderText", &Window_Dossier::m_GenderText);
    t.Field("m_AgeText", &Window_Dossier::m_AgeText);
    t.Field("m_InfoText", &Window_Dossier::m_InfoText);
    t.Field("m_ChapterText", &Window_Dossier::m_ChapterText);
    t.Field("m_UnlockImage", &Window_Dossier::m_UnlockImage);
    t.Field("m_UnlockComplete", &Window_Dossier::m_UnlockComplete);
    t.Field("m_WinLoseImage", &Window_Dossier::m_WinLoseImage);
    t.Field("m_WinLoseText", &Window_Dossier::m_WinLoseText);
    t.Field("m_ConsciousnessText", &Window_Dossier::m_ConsciousnessText);
    t.Field("m_ConsciousnessImage", &Window_Dossier::m_ConsciousnessImage);
    t.Field("m_ConsciousnessSprite", &Window_Dossier::m_ConsciousnessSprite);
    t.Field("m_ChatCompleteText", &Window_Dossier::m_ChatCompleteText);
    t.Field("m_HeadImage", &Window_Dossier::m_HeadImage);
    t.Field("m_ShowOjbect", &Window_Dossier::m_ShowOjbect);
    t.Field("m_NewTipsImage", &Window_Dossier::m_NewTipsImage);
    t.Field("m_HistoryTab", &Window_Dossier::m_HistoryTab);
    t.Field("m_CloseButton", &Window_Dossier::m_CloseButton);
    t.Field("m_SettingImage", &Window_Dossier::m_SettingImage);
    t.Field("m_DossierTans", &Window_Dossier::m_DossierTans);
    t.Field("m_ArrowImage", &Window_Dossier::m_ArrowImage);
    t.Field("m_NewPatientSprite", &Window_Dossier::m_NewPatientSprite);
    t.Method("TouchTitle", &Window_Dossier::TouchTitle);
    t.Method("OnClickRole", &Window_Dossier::OnClickRole);
    t.Method("OnClickRoleTips", &Window_Dossier::OnClickRoleTips);
    t.Method("OnClickInMission", &Window_Dossier::OnClickInMission);
    t.Method("OnClickDelete", &Window_Dossier::OnClickDelete);
    t.Method("OnClickTransformation", &Window_Dossier::OnClickTransformation);
    t.Method("OnClickClose", &Window_Dossier::OnClickClose);
    t.Method("Btn_Setting", &Window_Dossier::Btn_Setting);
}

Window_Dossier* Window_Dossier::GetWindow() { return TheFile().Get(); }

// Opens the registered file but never creates one; the answer is null while there is none.
Window_Dossier* Window_Dossier::OpenWindow() {
    Window_Dossier* file = GetWindow();
    if (file) {
        file->Open();
    }
    return file;
}

// Registers the window and its port first, then draws the page of the last played chapter. A
// negative last mission counts as chapter 0.
void Window_Dossier::Init(WindowName Name) {
    WindowBase::Init(Name);
    TheFile() = engine::Ref<Window_Dossier>(this);
    GameServices::Get().dossier = std::make_unique<DossierPort>(*this);
    Show(m_NewTipsImage, false);
    if (engine::Image* arrow = m_ArrowImage.Get()) {
        engine::Transform& turn = arrow->gameObject().transform();
        // The wobble turns the arrow by 8 degrees and back, each in 0.3 s, for ever. It is built
        // paused and kept alive so that ShowNewPatient can play it and HideNewPatient can rewind
        // it.
        m_NewPatientTweener = engine::NewSequence();
        m_NewPatientTweener.Append(engine::RotateTo(turn, {0, 0, 8}, 0.3f, engine::RotateMode::LocalAxisAdd))
            .Append(engine::RotateTo(turn, {0, 0, -8}, 0.3f, engine::RotateMode::LocalAxisAdd));
        m_NewPatientTweener.SetTarget(&turn).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        m_NewPatientTweener.Pause();
    }
    ChangeRole(std::max(0, GameDataManager::LastMission()));
    BounceBadge();
}

// The badge bounces for ever; it is only seen while a new patient waits.
void Window_Dossier::BounceBadge() {
    engine::GameObject* badge = m_NewTipsImage.Get();
    engine::RectTransform* rect = badge ? badge->rectTransform() : nullptr;
    if (!rect) {
        return;
    }
    // The first move is separate so that the endless loop swings between the two fixed points,
    // wherever the template placed the badge.
    engine::MoveAnchored(*rect, kBadgeUp, 0.3f).OnComplete([rect] {
        engine::MoveAnchored(*rect, kBadgeDown, 0.3f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

// The flag remembers that this window closed the gate, so that OnDestroy opens it only in that
// case and does not lift a hold set by someone else.
void Window_Dossier::HoldTouch(bool hold) {
    m_HoldsTouch = hold;
    SetCanUITouch(!hold);
}

void Window_Dossier::OnDestroy() {
    // A newer file may already have registered itself; only the registered one may clear the
    // handle.
    if (TheFile().Get() == this) {
        TheFile() = {};
    }
    // Gone mid-animation: its end would have given touch back.
    if (m_HoldsTouch) {
        HoldTouch(false);
    }
    WindowBase::OnDestroy();
}

void Window_Dossier::Open() {
    IsOpen = true;
    // Put back flat from its last close; it is out of sight until the office brings it in.
    engine::Transform& lie = gameObject().transform();
    // The enlarging and tilting begun by OnClickClose may still be running and would carry on over
    // the values set below.
    engine::KillTweens(&lie);
    lie.SetLocalScale({1, 1, 1});
    lie.SetLocalEulerAngles({0, 0, 0});
    Show(m_RoleImage, true);
    Refresh();
    if (engine::RectTransform* file = m_DossierTans.Get()) {
        engine::MoveAnchoredX(*file, 0, 1.f).SetEase(engine::Ease::OutCirc);
    }
}

// Null for a chapter outside the list, which callers have to check. The pointer leads into
// m_SectionData and holds only while that list is unchanged.
const SectionData* Window_Dossier::Section(int chapter) const {
    if (chapter < 0 || chapter >= static_cast<int>(m_SectionData.size())) {
        return nullptr;
    }
    return &m_SectionData[static_cast<size_t>(chapter)];
}

void Window_Dossier::SetChooseIndex(int chapter) { ChangeRole(chapter); }

// The order matters: the index first, since everything below reads it, then the bundles that the
// figure comes from, then the chapter's save data, and Refresh last because it draws from all
// three.
void Window_Dossier::ChangeRole(int chapter) {
    m_ChooseIndex = std::max(0, chapter);
    if (AssetBundleManager* bundles = AssetBundleManager::Instance()) {
        bundles->UnloadMission();
        for (const std::string& name : {AssetBundleManager::PrefabChapterName(m_ChooseIndex),
                                        AssetBundleManager::TexturesChapterName(m_ChooseIndex)}) {
            // A bundle that is not on disk is skipped instead of loaded. The insert succeeds only
            // the first time for a name, so turning back to the same page does not repeat the
            // warning.
            if (std::filesystem::exists(engine::AssetDatabase::Get().BundlePath(name))) {
                bundles->LoadAssetBundleName(name);
            } else if (m_LoggedMissingAssets.insert(name).second) {
                engine::Log::Warning("Window_Dossier: bundle " + name + " is not in this build; the page shows the rest");
            }
        }
    }
    GameDataManager::GetMissionDatas(m_ChooseIndex);
    Refresh();
}

// Redraws the page from the saved state and may be called at any time. UpdateClue also draws the
// stamp and the score digits, so they need no call of their own here.
void Window_Dossier::Refresh() {
    UpdateRole();
    UpdateClue();
    UpdateCaseHistory();
    UpdateTransformation();
    UpdateChatCount();
    ChooseHead(m_ChooseIndex);
    UpDatemMedicalHistory();
}

// The position in m_HeadImage is the chapter number. With chapter 2 as the furthest reached, heads
// 0 to 2 lose their cover and heads from 3 on keep it; the chosen head grows to 1.2, the others
// shrink to 0.8.
void Window_Dossier::ChooseHead(int index) {
    const int reached = GameDataManager::LastMaxMission();
    for (size_t i = 0; i < m_HeadImage.size(); ++i) {
        engine::GameObject* head = m_HeadImage[i].Get();
        if (!head) {
            continue;
        }
        const bool chosen = static_cast<int>(i) == index;
        engine::GameObject* shadeObject = head->FindChild("shadow");
        engine::Image* shade = shadeObject ? shadeObject->GetComponent<engine::Image>() : nullptr;
        // A page turned mid-way starts from where the last turn would have ended.
        engine::CompleteTweens(&head->transform());
        if (shade) {
            engine::CompleteTweens(shade);
            // A negative value means not measured yet. The template's own alpha is read once, from
            // the first cover found, because the fades below change it afterwards.
            if (m_HeadShadeAlpha < 0) {
                m_HeadShadeAlpha = shade->GetColor().a;
            }
            // The cover stays over the patients still to come.
            shadeObject->SetActive(true);
            engine::Fade(*shade, static_cast<int>(i) > reached ? m_HeadShadeAlpha : 0.f, 1.f);
        }
        if (auto* frame = head->GetComponent<engine::Image>()) {
            frame->SetColor(chosen ? kHeadChosen : kHeadOther);
        }
        engine::ScaleTo(head->transform(), chosen ? 1.2f : 0.8f, 0.3f);
        if (chosen) {
            // Moved to the end of its siblings so that the enlarged head is drawn over its
            // neighbours. The loop is not disturbed, as it walks m_HeadImage and not the children.
            head->SetAsLastSibling();
        }
    }
}

void Window_Dossier::UpdateRole() {
    const SectionData* section = Section();
    Config_RoleData* roles = GameDataManager::ConfigRoleData();
    const auto* role = section && roles ? roles->GetRoleInfoById(section->m_PatientName) : nullptr;
    SetText(m_ChapterText, std::to_string(m_ChooseIndex));
    // Drawn before the patient row is checked, so a chapter without a row still gets its figure.
    UpdateRoleFigure();
    if (!role) {
        // Once per chapter; the rest of the page still shows.
        if (m_LoggedMissing.insert(m_ChooseIndex).second) {
            engine::Log::Error("Window_Dossier: no patient row for chapter " + std::to_string(m_ChooseIndex));
        }
        return;
    }
    SetText(m_NameText, LanguageManager::GetText(role->NameID));
    SetText(m_GenderText, LanguageManager::GetText(role->Gender));
    SetText(m_AgeText, role->Age);
    SetText(m_InfoText, LanguageManager::GetText(role->Info));
}

// Builds a figure from the chapter's bundle under the given parent. The template is resolved
// first, so a missing one gives null and one warning per reference; UpdateRoleFigure takes the
// null as the sign to use the bust.
engine::GameObject* Window_Dossier::GetRole(const std::string& name, engine::GameObject* parent) {
    const std::string ref = AssetBundleManager::PrefabChapterName(m_ChooseIndex) + ":" + name;
    auto made = std::dynamic_pointer_cast<engine::TemplateAsset>(
        engine::AssetDatabase::Get().Resolve(ref, engine::AssetKind::Template));
    if (!made) {
        if (m_LoggedMissingAssets.insert(ref).second) {
            engine::Log::Warning("Window_Dossier: no patient figure " + ref);
        }
        return nullptr;
    }
    engine::InstantiateOptions at;
    at.parent = parent;
    at.localPosition = engine::Vec3{0, 0, 0};
    at.localScale = engine::Vec3{1, 1, 1};
    return engine::Templates::Instantiate(made->data, ref, at);
}

void Window_Dossier::UpdateRoleFigure() {
    ClearChildren(m_RoleTrans.Get());
    ClearChildren(m_ShadowTrans.Get());
    const SectionData* section = Section();
    // The holders are already empty here, so a chapter without section data shows no figure rather
    // than the previous patient's.
    if (!section || !m_RoleTrans) {
        return;
    }
    if (!GetRole(section->m_PatientName, &m_RoleTrans->gameObject())) {
        // No figure in the chapter's bundle: the patient's bust from the shipped role templates.
        dossierart::ShowFigure(section->m_PatientName, m_RoleTrans.Get(), m_ShadowTrans.Get());
        return;
    }
    if (!m_ShadowTrans) {
        return;
    }
    // The shadow is a second copy of the same figure, darkened through its child "Role". A figure
    // without that child keeps its own colours.
    if (engine::GameObject* shadow = GetRole(section->m_PatientName, &m_ShadowTrans->gameObject())) {
        engine::GameObject* figure = shadow->FindChild("Role");
        if (auto* graphic = figure ? figure->GetComponent<engine::Graphic>() : nullptr) {
            graphic->SetColor(kShadowTint);
        }
    }
}

void Window_Dossier::UpdateClue() {
    // Destroys whatever lies under the holder, so the card template m_ClueObject must not be one
    // of its children.
    ClearChildren(m_ClueParent.Get());
    ClueManager* clues = ClueManager::Instance();
    if (clues && m_ClueParent && m_ClueObject) {
        // The cards keep these callbacks, which therefore hold a Ref and do nothing once the file
        // is gone.
        engine::Ref<Window_Dossier> self(this);
        for (const ClueInfo* row : clues->GetClueForMission(m_ChooseIndex)) {
            engine::InstantiateOptions at;
            at.parent = &m_ClueParent->gameObject();
            at.localScale = engine::Vec3{1, 1, 1};
            engine::GameObject* card = engine::Templates::Clone(m_ClueObject.Get(), at);
            if (!card) {
                continue;
            }
            card->SetName("Clue" + std::to_string(row->ID));
            card->transform().SetLocalEulerAngles({0, 0, 0});
            card->SetActive(true);
            if (auto* item = card->GetComponent<ClueItem>()) {
                item->Init(
                    *row,
                    [self](const ClueInfo& info) {
                        if (Window_Dossier* file = self.Get()) {
                            file->OnClickClue(info);
                        }
                    },
                    [self](const ClueInfo& info) {
                        if (Window_Dossier* file = self.Get()) {
                            file->ShowClue(info);
                        }
                    });
            }
        }
    }
    UpdateWinLose();
    // 30 is the score of a chapter that has none saved. UpdateWinLose, ShowConsciousness and
    // ShowStamp use the same default, and the four have to stay in step.
    UptateConsciousness(DataMgr::GetInt(Key("Consciousness", m_ChooseIndex), 30));
}

// The first row, in the manager's order, whose BeforeName is not marked as done. Null means that
// all are done, that the chapter has none, or that there is no manager.
const TransformationInfo* Window_Dossier::NextTransformation(int chapter) {
    TransformationManager* changes = TransformationManager::Instance();
    if (!changes) {
        return nullptr;
    }
    for (const TransformationInfo* row : changes->GetTransformationForMission(chapter)) {
        if (!DataMgr::IsDo(row->BeforeName)) {
            return row;
        }
    }
    return nullptr;
}

void Window_Dossier::UpdateTransformation() {
    const int chapter = m_ChooseIndex;
    engine::AssetHandle<engine::Sprite> picture;
    if (chapter < static_cast<int>(m_TransformationSprite.size())) {
        picture = m_TransformationSprite[static_cast<size_t>(chapter)];
    }
    TransformationManager* changes = TransformationManager::Instance();
    const int total = changes ? changes->GetTransformationCountForMission(chapter) : 0;
    const int done = changes ? changes->GetTransformationCompleteCountForMission(chapter) : 0;
    // Shadow and picture share one sprite; a chapter without a sprite hides both.
    for (engine::Image* image : {m_TransformationShadowImage.Get(), m_TransformationImage.Get()}) {
        if (image) {
            image->SetSprite(picture);
            image->gameObject().SetActive(picture != nullptr);
        }
    }
    if (engine::Image* fill = m_TransformationImage.Get()) {
        // The picture fills with progress: 1 of 4 done gives 0.25. A chapter without
        // transformations gives 0 and avoids dividing by zero.
        fill->SetFillAmount(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.f);
    }
    SetText(m_TransformationCompleteText, std::to_string(done) + "/" + std::to_string(total));
    // Both are hidden first, so a chapter with nothing left to do shows neither. Otherwise exactly
    // one comes back: the glass if the tip of the next transformation is bought, the lock if not.
    Show(m_TransformationLock, false);
    Show(m_TransformationMagnifyingGlass, false);
    if (const TransformationInfo* next = NextTransformation(chapter)) {
        const bool bought = DataMgr::IsDo(next->BeforeName + "Unlock");
        Show(m_TransformationMagnifyingGlass, bought);
        Show(m_TransformationLock, !bought);
    }
}

void Window_Dossier::UpdateChatCount() {
    const Config_ChatData* chats = GameDataManager::ConfigChatData();
    const int total = chats ? chats->GetChatCount(m_ChooseIndex) : 0;
    const int done = chats ? chats->GetChatCompleteCount(m_ChooseIndex) : 0;
    SetText(m_ChatCompleteText, std::to_string(done) + "/" + std::to_string(total));
}

void Window_Dossier::UpdateCaseHistory() {
    const SectionData* section = Section();
    // A chapter counts as complete once a later one has been reached, unless its record was
    // deleted to play it again.
    const bool complete = m_ChooseIndex < GameDataManager::LastMaxMission() &&
                          !DataMgr::IsDeleteChapter(m_ChooseIndex);
    for (size_t i = 0; i < m_UnlockImage.size(); ++i) {
        bool shown = section && i < section->UnlockImageSprite.size();
        // The second entry waits for the first unlock condition, except in chapter 0, where having
        // a sprite is enough. In chapter 2 with two sprites and the condition still open, entry 0
        // shows and entry 1 stays hidden; entry 0 shows in every case.
        if (shown && i == 1 && m_ChooseIndex != 0) {
            shown = !section->UnlockCondition.empty() && DataMgr::IsDo(section->UnlockCondition[0]);
        }
        Show(m_UnlockImage[i], shown || i == 0);
        if (i < m_UnlockComplete.size()) {
            Show(m_UnlockComplete[i], complete);
        }
    }
}

// There is no stamp before the negotiation. After it 80 is the lowest winning score: 79 is stamped
// as lost, 80 as won.
void Window_Dossier::UpdateWinLose() {
    if (!DataMgr::IsNegotiate(m_ChooseIndex)) {
        Show(m_WinLoseImage, false);
        return;
    }
    Show(m_WinLoseImage, true);
    const bool win = DataMgr::GetInt(Key("Consciousness", m_ChooseIndex), 30) >= 80;
    SetText(m_WinLoseText, LanguageManager::GetText(win ? "Dossier_Win" : "Dossier_Lose"));
}

void Window_Dossier::UpDatemMedicalHistory() {
    if (m_ShowOjbect.size() >= 2) {
        Show(m_ShowOjbect[0], m_IsShowMedicalHistory);
        Show(m_ShowOjbect[1], !m_IsShowMedicalHistory);
    }
}

void Window_Dossier::UptateConsciousness(int value) {
    SetText(m_ConsciousnessText, std::to_string(std::max(0, value)));
    // ShowDigits answers with a string, which is kept for ShownConsciousness.
    m_ShownConsciousness = dossierart::ShowDigits(value, m_ConsciousnessImage, m_ConsciousnessSprite);
}

std::string Window_Dossier::ShownConsciousness() const { return m_ShownConsciousness; }

// Index 0 turns to the medical history, any other index to the second page. The choice is kept in
// the flag, so later refreshes stay on the same page.
void Window_Dossier::TouchTitleAnim(int index, bool isSound) {
    if (isSound) {
        SoundManager::Effect("Page");
    }
    m_IsShowMedicalHistory = index == 0;
    UpDatemMedicalHistory();
}

// ---- the result view ----

void Window_Dossier::ShowConsciousness(int mission) {
    HoldTouch(true);
    if (Window_Clinic* office = Window_Clinic::GetWindow()) {
        office->NoAnimDossier();
        // Held again, so that touch is closed from here on whatever the call to the office did to
        // the gate.
        HoldTouch(true);
    }
    // The page is drawn before the new result is stored, so it still shows the old score;
    // ShowStamp brings in the verdict after the count.
    ChangeRole(mission);
    m_CountMission = mission;
    // Has to be read before the save below overwrites this key with the new score.
    m_CountFrom = DataMgr::GetInt(Key("Consciousness", mission), 30);
    m_CountTo = DataMgr::GetInt(Key("NegotiateScore", mission), 10);
    if (m_CountFrom != m_CountTo) {
        SoundManager::Effect("Number");
    }
    // The result is saved before it is shown: a game closed during the count or the stamp keeps it.
    DataMgr::SaveInt(Key("Consciousness", mission), m_CountTo);
    DataMgr::DoNegotiate(mission);
    m_addScore = 0;
    m_IsAddAction = true;
    TouchTitleAnim(1, false);
}

// Counts half a point per frame, and the cut to a whole number makes the digits move every second
// frame. From 30 to 80 takes 100 frames, from 30 down to 10 takes 40.
void Window_Dossier::Update() {
    if (!m_IsAddAction) {
        return;
    }
    const int c = m_CountFrom;
    const int s = m_CountTo;
    if (c < s) {
        m_addScore += 0.5f;
    } else if (c > s) {
        m_addScore -= 0.5f;
    }
    const int shown = c + static_cast<int>(m_addScore);
    // The sign of m_addScore tells the direction. With equal scores it stays 0, the second test
    // holds at once, and the stamp follows in the first frame.
    const bool done = m_addScore > 0 ? shown >= s : shown <= s;
    if (!done) {
        UptateConsciousness(shown);
        return;
    }
    // The flag goes down before ShowStamp, so the stamp is started once and not again in the next
    // frame.
    m_addScore = 0;
    m_IsAddAction = false;
    UptateConsciousness(s);
    ShowStamp();
}

void Window_Dossier::ShowStamp() {
    // Touch stays closed until the stamp has landed, because UpdateWinLose and FollowUp read
    // m_ChooseIndex, which a page turn would change.
    HoldTouch(true);
    const int chapter = m_ChooseIndex;
    DelayAction(1.f, [this, chapter] {
        SoundManager::Effect("Seal");
        UpdateWinLose();
        if (engine::GameObject* stamp = m_WinLoseImage.Get()) {
            // The stamp starts at double size and drops to 1 in 0.3 s. Only when it lands are
            // touch, the achievement and the follow-up chat released.
            stamp->transform().SetLocalScale({2, 2, 1});
            engine::ScaleTo(stamp->transform(), 1.f, 0.3f).SetTarget(this).OnComplete([this, chapter] {
                HoldTouch(false);
                // The mark set by DeleteRecord, "M3DeleteRecord" for chapter 3, decides which of
                // the two achievements a finished negotiation earns.
                const bool deleted = DataMgr::IsDoGame("M" + std::to_string(chapter) + "DeleteRecord");
                GameServices::Get().achievements->AchievementComplete(deleted ? "DeleteRecord" : "XSZ");
                FollowUp();
            });
        } else {
            HoldTouch(false);
            FollowUp();
        }
        // Counted from the stamp and not from its landing, so the verdict sound comes 2 s after
        // ShowStamp was called.
        DelayAction(1.f, [chapter] {
            const bool win = DataMgr::GetInt(Key("Consciousness", chapter), 30) >= 80;
            SoundManager::Effect(win ? "TalkSuccess" : "TalkFail");
        });
    });
}

// Works on its arguments alone; an empty answer means no chat. Chapter 3 ignores the score and
// goes by the answers, with 50 checked before 49. In chapter 2 a score of 85 with only answer 41
// gives "D2_044", while 79 gives "D2_042" whatever was answered.
std::string Window_Dossier::FollowUpChat(int chapter, int score, bool answered40, bool answered41,
                                         bool answered49, bool answered50) {
    const bool win = score >= 80;
    switch (chapter) {
    case 1:
        return win ? "D1_067" : "";
    case 2:
        if (!win) {
            return "D2_042";
        }
        return answered40 ? "D2_043" : answered41 ? "D2_044" : "";
    case 3:
        return answered50 ? "D3_042" : answered49 ? "D3_043" : "D3_044";
    case 4:
        return win ? "D4_064" : "D4_065";
    case 5:
        return win ? "D5_037" : "D5_038";
    case 6:
        return win ? "D6_057" : "D6_058";
    default:
        return "";
    }
}

void Window_Dossier::FollowUp() {
    const int chapter = m_ChooseIndex;
    const int score = DataMgr::GetInt(Key("NegotiateScore", chapter), 10);
    IChatWindow& chat = *GameServices::Get().chat;
    // Until the tutorial mark is set, its own chats replace the chapter's. The first pass plays
    // D0_030 and leads to the history tab; once that is marked as done, the score picks the chat
    // that leads to the close button.
    if (!DataMgr::IsDoGame("NoviceGuide2")) {
        if (!DataMgr::IsDo("D0_030")) {
            ChatThen(chat, "D0_030", [this] { PickupMedicalHistory(); });
        } else {
            ChatThen(chat, score < 80 ? "D0_032" : "D0_031", [this] { PickUpCloseDossier(); });
        }
        return;
    }
    const std::string id =
        FollowUpChat(chapter, score, DataMgr::IsDoNegotiate("D2_040"), DataMgr::IsDoNegotiate("D2_041"),
                     DataMgr::IsDoNegotiate("D3_049"), DataMgr::IsDoNegotiate("D3_050"));
    if (!id.empty()) {
        chat.StartChat(id, nullptr, false, false);
    }
}

// ---- page buttons ----

void Window_Dossier::OnClickRole(int index) {
    // A patient not reached yet only brings up a hint, and the page stays. A tap on the page
    // already open does nothing, not even a sound.
    if (index > GameDataManager::LastMaxMission()) {
        SoundManager::Effect("TouchButton");
        ShowTop("C_018");
        return;
    }
    if (index != m_ChooseIndex) {
        SoundManager::Effect("Page");
        ChangeRole(index);
    }
}

void Window_Dossier::OnClickRoleTips() {
    const SectionData* section = Section();
    Config_RoleData* roles = GameDataManager::ConfigRoleData();
    const auto* role = section && roles ? roles->GetRoleInfoById(section->m_PatientName) : nullptr;
    if (role) {
        ShowTop(role->Hint);
    }
}

// Type 1 enters the second phase, any other type the first. The checks run in order: a finished
// chapter whose record was not deleted only starts a chat, then a closed second phase only shows a
// hint.
void Window_Dossier::OnClickInMission(int type) {
    SoundManager::Effect("TouchButton");
    const int chapter = m_ChooseIndex;
    const SectionData* section = Section();
    const bool phase2Open = section && !section->UnlockCondition.empty() && DataMgr::IsDo(section->UnlockCondition[0]);
    if (chapter != GameDataManager::LastMaxMission() && !DataMgr::IsDeleteChapter(chapter)) {
        GameServices::Get().chat->StartChat("Dz_013", nullptr, false, false);
        return;
    }
    if (type == 1 && !phase2Open) {
        ShowTop("C_019");
        return;
    }
    GameDataManager::SetLastMission(chapter);
    // The phase to enter is stored only when there are two to choose from; before that the saved
    // panel name is left as it is.
    if (phase2Open) {
        DataMgr::SetExitPanelName(type == 1 ? DataMgr::ExitPanelP2Name() : DataMgr::ExitPanelP1Name());
    }
    Window_Clinic::StartChapter(chapter, nullptr);
}

// Three outcomes for the next open transformation: none left gives a hint, a bought one shows its
// tip, and one not bought yet asks for the purchase.
void Window_Dossier::OnClickTransformation() {
    const int chapter = m_ChooseIndex;
    const TransformationInfo* next = NextTransformation(chapter);
    if (!next) {
        SoundManager::Effect("TouchButton");
        ShowTop("C_020");
        return;
    }
    if (DataMgr::IsDo(next->BeforeName + "Unlock")) {
        SoundManager::Effect("TouchButton");
        if (Window_CueTips* tips = Window_CueTips::OpenWindow()) {
            tips->UpdateTransformation(*next, chapter);
        }
        return;
    }
    Window_CW* cw = Window_CW::OpenWindow();
    if (!cw) {
        return;
    }
    const TransformationManager* changes = TransformationManager::Instance();
    const std::string name = changes ? changes->GetTransformationWord(next->Name) : next->Name;
    engine::Ref<Window_Dossier> self(this);
    // The row is copied and the chapter kept by value, because the answer may come after the page
    // was turned and its data replaced.
    cw->BuyTransformationConfirm(next->UseGold, name, [self, row = *next, chapter] {
        Window_Dossier* file = self.Get();
        // A second yes of an older dialog sells nothing twice; the key goes to the page's chapter even
        // if another chapter's save was opened meanwhile.
        if (!file || Window_Clinic::IsDoInChapter(chapter, row.BeforeName + "Unlock")) {
            return;
        }
        // Checked when the player says yes, not when the dialog opens, because the gold may have
        // changed in between. Too little gold leads to the shop offer, and nothing is taken or
        // unlocked.
        if (GameDataManager::Gold() < row.UseGold) {
            if (Window_CW* shortOf = Window_CW::OpenWindow()) {
                shortOf->ShowGoldNotEnough(
                    [] { GameAnalysis::EventOpenShop(std::string(SaveKeys::kShopFromTransformation)); });
            }
            return;
        }
        // With 300 gold and a price of 100 the balance becomes 200 and the unlock mark is written
        // for the captured chapter. From then on the same button shows the tip without a charge.
        GameDataManager::SetGold(GameDataManager::Gold() - row.UseGold);
        Window_Clinic::SaveDoInChapter(chapter, row.BeforeName + "Unlock");
        Show(file->m_TransformationLock, false);
        Show(file->m_TransformationMagnifyingGlass, true);
        if (Window_CueTips* tips = Window_CueTips::OpenWindow()) {
            tips->UpdateTransformation(row, chapter);
        }
    });
}

// The cards are rebuilt whenever the page is drawn, so m_ChooseIndex is the chapter of the card
// that was tapped.
void Window_Dossier::OnClickClue(const ClueInfo& info) {
    if (Window_CueTips* tips = Window_CueTips::OpenWindow()) {
        tips->UpdateClue(info, m_ChooseIndex);
    }
}

void Window_Dossier::ShowClue(const ClueInfo& info) {
    if (Window_Cue* cue = Window_Cue::OpenWindow()) {
        cue->ShowCue(info, m_ChooseIndex);
    }
}

void Window_Dossier::OnClickDelete() {
    SoundManager::Effect("TouchButton");
    Window_CW* cw = Window_CW::OpenWindow();
    if (!cw) {
        return;
    }
    const SectionData* section = Section();
    Config_RoleData* roles = GameDataManager::ConfigRoleData();
    const auto* role = section && roles ? roles->GetRoleInfoById(section->m_PatientName) : nullptr;
    // Without a patient row the dialog falls back to the section's patient name, and without a
    // section to an empty one.
    const std::string name = role ? LanguageManager::GetText(role->NameID) : section ? section->m_PatientName : "";
    engine::Ref<Window_Dossier> self(this);
    // Kept by value, so the yes deletes the record that was asked about even if another page is
    // open by then.
    const int chapter = m_ChooseIndex;
    cw->DeleteMission(name, [self, chapter] {
        if (Window_Dossier* file = self.Get()) {
            file->DeleteRecord(chapter);
        }
    });
}

// Clears the chapter's data, reads it in again and starts the chapter anew. The marks are written
// after the clearing, so that it cannot take them along.
void Window_Dossier::DeleteRecord(int chapter) {
    GameDataManager::SetLastMission(chapter);
    GameDataManager::ClearBagData();
    GameDataManager::ClearMissionDatas(chapter);
    GameDataManager::GetMissionDatas(chapter);
    // The furthest chapter can be entered anyway. An earlier one needs this mark, or
    // OnClickInMission would turn it away as finished.
    if (chapter != GameDataManager::LastMaxMission()) {
        DataMgr::DoDeleteChapter(chapter);
    }
    DataMgr::SaveDoGame("M" + std::to_string(chapter) + "DeleteRecord");
    // The stamp was the deleted record's: the chapter is negotiated again before its last day ends.
    DataMgr::DeleteGameData(Key("VKM_Negotiate", chapter));
    Window_Clinic::StartChapter(chapter, nullptr);
}

// Closing ends in the callback below, once the office has taken the file back. Until then touch is
// held and the arrow stays invisible.
void Window_Dossier::OnClickClose() {
    HoldTouch(true);
    SoundManager::Effect("WindowClose");
    IsOpen = false;
    if (engine::Image* arrow = m_ArrowImage.Get()) {
        arrow->SetColor({1, 1, 1, 0});
    }
    engine::Ref<Window_Dossier> self(this);
    auto arrived = [self] {
        Window_Dossier* file = self.Get();
        // Without the window there is no HoldTouch to call, so the gate is opened directly.
        if (!file) {
            TouchGates::SetCanUITouch(true);
            return;
        }
        file->HoldTouch(false);
        Show(file->m_RoleImage, false);
        if (engine::Image* arrow = file->m_ArrowImage.Get()) {
            engine::Fade(*arrow, 1, 1.f);
        }
        if (engine::CanvasGroup* setting = file->m_SettingImage.Get()) {
            engine::Fade(*setting, 1, 1.f);
        }
    };
    // Lifted off the desk as the office takes it away.
    engine::ScaleTo(gameObject().transform(), 1.5f, 0.5f);
    engine::RotateTo(gameObject().transform(), {0, 0, -5}, 0.5f);
    if (Window_Clinic* office = Window_Clinic::GetWindow()) {
        office->RestoreFromDossier(arrived);
    } else {
        // With no office to carry the file away, the end of the closing runs at once; otherwise
        // touch would stay held.
        arrived();
    }
}

void Window_Dossier::Btn_Setting() {
    // The button works only when fully faded in and with the file closed. The exact comparison
    // ignores taps during the fade, which ends at 1.
    if (m_SettingImage && m_SettingImage->Alpha() == 1.f && !IsOpen) {
        WindowManager::Instance()->OpenWindowBase(WindowName::Window_Setting);
    }
}

// Sprite 1 is the arrow with a patient waiting, sprite 0 the usual one that HideNewPatient puts
// back.
void Window_Dossier::ShowNewPatient() {
    if (engine::Image* arrow = m_ArrowImage.Get(); arrow && m_NewPatientSprite.size() > 1) {
        arrow->SetSprite(m_NewPatientSprite[1]);
    }
    m_NewPatientTweener.Play();
    Show(m_NewTipsImage, true);
}

void Window_Dossier::HideNewPatient() {
    // The stored notice belongs to the furthest chapter, not to the page on show.
    Window_Clinic::DeleteInChapter(GameDataManager::LastMaxMission(), "ShowNewPaper");
    Show(m_NewTipsImage, false);
    if (engine::Image* arrow = m_ArrowImage.Get()) {
        if (!m_NewPatientSprite.empty()) {
            arrow->SetSprite(m_NewPatientSprite[0]);
        }
        // Rewound and set level, because the wobble turns relative to the arrow's own angle and a
        // leftover tilt would remain.
        m_NewPatientTweener.Rewind();
        arrow->gameObject().transform().SetLocalEulerAngles({0, 0, 0});
    }
}

bool Window_Dossier::IsNewPatientShown() const { return m_NewTipsImage && m_NewTipsImage->ActiveSelf(); }

// Skipped once the tutorial is over or this step is marked as done.
void Window_Dossier::AutoGuide() {
    if (DataMgr::IsDoGame("NoviceGuide2") || DataMgr::IsDoGame("PickupInM0P1")) {
        return;
    }
    PickupInM0P1();
}

void Window_Dossier::PickupInM0P1() {
    if (!m_UnlockImage.empty()) {
        office::Spotlight("0_033", office::RectOf(m_UnlockImage[0]), "PickupInM0P1");
    }
}

// When this step ends the tutorial moves straight on to the chapter entry; the Ref covers a file
// that has gone by then.
void Window_Dossier::PickupMedicalHistory() {
    engine::Ref<Window_Dossier> self(this);
    office::Spotlight("0_023", office::RectOf(m_HistoryTab), "PickupMedicalHistory", [self] {
        if (Window_Dossier* file = self.Get()) {
            file->PickupInM0P1();
        }
    });
}

void Window_Dossier::PickUpCloseDossier() {
    office::Spotlight("0_026", office::RectOf(m_CloseButton), "PickUpCloseDossier", [] {
        // The chain runs from the close button to a chat and then to the office, which is looked
        // up only when the chat ends because it may not exist by then.
        ChatThen(*GameServices::Get().chat, "D0_033", [] {
            if (Window_Clinic* clinic = Window_Clinic::GetWindow()) {
                clinic->PickUpProperty();
            }
        }, true);
    });
}

bool Window_Dossier::IsCompleteMission(int mission) const {
    const SectionData* section = Section(mission);
    if (!section) {
        return false;
    }
    // A chapter without conditions counts as complete, since all_of is true for an empty range; a
    // chapter outside the list does not.
    return std::all_of(section->UnlockCondition.begin(), section->UnlockCondition.end(),
                       [](const std::string& key) { return DataMgr::IsDo(key); });
}
