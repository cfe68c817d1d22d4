/*
 * Runs the office screen between chapters: the title laid over it, the case file that slides in,
 * the ringing phone, the new patient's paper and the waste bin. A tap on the title leads to the
 * cut-scene, straight into a chapter, or into the office, depending on saved marks. Those marks
 * also choose the tutorial step once the office has slid in. Answering the phone plays a dialogue,
 * and hanging up may bring out the paper, which in turn flags a new patient on the case file. Most
 * steps are chained by tween ends and delayed actions, with touch locked in between, so each chain
 * has to reach its unlocking step. Marks that belong to one chapter are read and written by
 * opening that chapter's save for a moment.
 */
#include "windows/Window_Clinic.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/Log.h"
#include "sdk/Platform.h"
#include "shell/AppConst.h"
#include "shell/AssetBundleManager.h"
#include "shell/TemplateData.h"
#include "shell/Config_RoleData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "story/AchievementManager.h"
#include "story/ChatEndItem.h"
#include "story/Guide.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/OfficeParts.h"
#include "windows/Window_Dossier.h"
#include "windows/Window_Setting.h"
#include "windows/Window_SideInfo.h"

#include <filesystem>

namespace {

// Where the office rests: our office picture is exactly one screen wide.
constexpr float kOfficeX = 0;

// The office as the achievements see it.
class ClinicPort final : public IClinicWindow {
public:
    // Keeps a Ref to the window instead of owning it. The calls below look the window up each time
    // and do nothing when the Ref gives null.
    explicit ClinicPort(Window_Clinic& clinic) : m_Clinic(&clinic) {}
    bool IsOpen() override { return m_Clinic && m_Clinic->IsOpen; }
    void UpDatePeople() override {
        if (Window_Clinic* clinic = m_Clinic.Get()) {
            clinic->UpDatePeople();
        }
    }
    void ChangeNightAnim() override { Call(&Window_Clinic::ChangeNightAnim); }
    void PickUpRest() override { Call(&Window_Clinic::PickUpRest); }
    void GuideArrange() override { Call(&Window_Clinic::GuideArrange); }
    void RefreshLanguage() override { Call(&Window_Clinic::RefreshLanguage); }
    void UpdateButton() override { Call(&Window_Clinic::UpdateButton); }
    void UpdateDate() override { Call(&Window_Clinic::UpdateDate); }

private:
    // Shared forwarder for the methods without arguments: it takes a pointer to the member and
    // calls it only if the window is still reachable.
    void Call(void (Window_Clinic::*what)()) {
        if (Window_Clinic* clinic = m_Clinic.Get()) {
            (clinic->*what)();
        }
    }
    engine::Ref<Window_Clinic> m_Clinic;
};

using office::SetText;
using office::Show;

// Dereferences the service directly, so the chat service must be registered before a dialogue is
// started from here.
IChatWindow& Chat() { return *GameServices::Get().chat; }

// The recommended app is offered on the title only by the store builds of one maker flavour.
bool RecommendShown() {
    return GameManager::IsPombel && !Platform::IsQrv && !Platform::IsGooglePlay();
}

// The chapter whose save is open now, -1 for none.
int OpenChapter() {
    // The chapter number is read back from the open save's file name, which must start with the
    // mission prefix. The text after the prefix goes to stoi, which takes the leading digits and
    // ignores the rest, so "12" and "12.x" both give 12.
    Save_MissionData* open = GameDataManager::MissionData();
    if (!open) {
        return -1;
    }
    const std::string name = open->DataFileName();
    const std::string& prefix = GameDataManager::m_InitMissionFileName;
    if (name.rfind(prefix, 0) != 0) {
        return -1;
    }
    try {
        return std::stoi(name.substr(prefix.size()));
    } catch (...) {
        // stoi throws when no digits follow the prefix or the number is too large for an int; both
        // count as no chapter open.
        return -1;
    }
}

// Runs `work` with that chapter's save open, then puts back the save that was open.
template <typename F>
auto InChapter(int chapter, F work) {
    // Remembered before the switch, because GetMissionDatas below changes which save is the open
    // one.
    const int open = OpenChapter();
    // With the wanted save already open nothing is switched or restored, and the work runs on it
    // directly.
    if (open == chapter) {
        return work();
    }
    GameDataManager::GetMissionDatas(chapter);
    // The destructor puts the earlier save back after the return value of work() has been built,
    // and also if work() throws. When no chapter was open before (-1) there is nothing to go back
    // to, so the asked chapter's save stays open.
    struct Back {
        int open;
        ~Back() {
            if (open >= 0) {
                GameDataManager::GetMissionDatas(open);
            }
        }
    } back{open};
    return work();
}

} // namespace

// Each string is the name a member is registered under, held apart from the C++ identifier.
// Anything that finds a member by name depends on the string, so renaming the member alone does
// not change it.
void Window_Clinic::Reflect(engine::TypeBuilder<Window_Clinic>& t) {
    t.Base<WindowBase>();
    t.Field("m_buttions", &Window_Clinic::m_buttions);
    t.Field("m_BgImage", &Window_Clinic::m_BgImage);
    t.Field("m_DateText", &Window_Clinic::m_DateText);
    t.Field("m_TitleGroup", &Window_Clinic::m_TitleGroup);
    t.Field("m_TitleFade", &Window_Clinic::m_TitleFade);
    t.Field("m_ContinueImage", &Window_Clinic::m_ContinueImage);
    t.Field("m_TouchContinue", &Window_Clinic::m_TouchContinue);
    t.Field("m_ClinicTrans", &Window_Clinic::m_ClinicTrans);
    t.Field("m_DossierTrans", &Window_Clinic::m_DossierTrans);
    t.Field("m_DossierButton", &Window_Clinic::m_DossierButton);
    t.Field("m_DossierMaskImage", &Window_Clinic::m_DossierMaskImage);
    t.Field("m_Window_Dossier", &Window_Clinic::m_Window_Dossier);
    t.Field("m_UI", &Window_Clinic::m_UI);
    t.Field("m_CgAnim", &Window_Clinic::m_CgAnim);
    t.Field("m_RingImage", &Window_Clinic::m_RingImage);
    t.Field("m_PhoneImage", &Window_Clinic::m_PhoneImage);
    t.Field("m_PaperObject", &Window_Clinic::m_PaperObject);
    t.Field("m_PaperNameText", &Window_Clinic::m_PaperNameText);
    t.Field("m_PaperGenderText", &Window_Clinic::m_PaperGenderText);
    t.Field("m_PaperAgeText", &Window_Clinic::m_PaperAgeText);
    t.Field("m_PaperInfoText", &Window_Clinic::m_PaperInfoText);
    t.Field("m_NoMailTrans", &Window_Clinic::m_NoMailTrans);
    t.Field("m_TrashLetter", &Window_Clinic::m_TrashLetter);
    t.Field("m_SurplusObject", &Window_Clinic::m_SurplusObject);
    t.Field("m_SurplusText", &Window_Clinic::m_SurplusText);
    t.Field("m_GoldText", &Window_Clinic::m_GoldText);
    t.Field("m_People", &Window_Clinic::m_People);
    t.Field("m_PeopleNight", &Window_Clinic::m_PeopleNight);
    t.Field("m_Trophy", &Window_Clinic::m_Trophy);
    t.Field("m_Debug", &Window_Clinic::m_Debug);
    t.Field("m_PropertyTrans", &Window_Clinic::m_PropertyTrans);
    t.Field("m_CgSeconds", &Window_Clinic::m_CgSeconds);
    t.Method("TouchContinueGame", &Window_Clinic::TouchContinueGame);
    t.Method("CGEnd", &Window_Clinic::CGEnd);
    t.Method("OnClickButton", &Window_Clinic::OnClickButton);
    t.Method("OnClickDossierButton", &Window_Clinic::OnClickDossierButton);
    t.Method("OnClickphone", &Window_Clinic::OnClickphone);
    t.Method("OnClickPaper", &Window_Clinic::OnClickPaper);
    t.Method("OnClickTrash", &Window_Clinic::OnClickTrash);
    t.Method("MailAnimEnd", &Window_Clinic::MailAnimEnd);
    t.Method("OnClickSleep", &Window_Clinic::OnClickSleep);
    t.Method("ChangeNightAnim", &Window_Clinic::ChangeNightAnim);
    t.Field("m_RecommendImage", &Window_Clinic::m_RecommendImage);
    t.Method("OnClickCalendar", &Window_Clinic::OnClickCalendar);
    t.Method("OnClickWindow_CharacterAttribute", &Window_Clinic::OnClickWindow_CharacterAttribute);
    t.Method("OnClickWindow_Achievement", &Window_Clinic::OnClickWindow_Achievement);
    t.Method("OnClickphoneTip", &Window_Clinic::OnClickphoneTip);
    t.Method("OnClickWindows", &Window_Clinic::OnClickWindows);
    t.Method("Btn_Store", &Window_Clinic::Btn_Store);
    t.Method("Btn_Setting", &Window_Clinic::Btn_Setting);
    t.Method("Btn_Like", &Window_Clinic::Btn_Like);
    t.Method("Btn_MoreGame", &Window_Clinic::Btn_MoreGame);
    t.Method("OnClickmRecommend", &Window_Clinic::OnClickmRecommend);
    t.Method("Back", &Window_Clinic::Back);
    t.Method("PeopleActionEnd", &Window_Clinic::PeopleActionEnd);
    t.Method("Btn_Test", &Window_Clinic::Btn_Test);
    t.Method("Btn_OpenTest", &Window_Clinic::Btn_OpenTest);
}

Window_Clinic* Window_Clinic::GetWindow() {
    return WindowManager::Instance()->GetWindow<Window_Clinic>(WindowName::Window_Clinic);
}

void Window_Clinic::Init(WindowName Name) {
    WindowBase::Init(Name);
    // From here on other systems reach this window through the service instead of the class
    // itself.
    GameServices::Get().clinic = std::make_unique<ClinicPort>(*this);
    // Its gold total is refreshed with every other (src/windows/GoldWindows.cpp).
    const engine::Vec2 full = UIRoot::Instance ? UIRoot::Instance->m_FullScreenSize : engine::Vec2{1136, 640};
    // Parks the office one full screen width to the right, at x = 1136 with the fallback size, so
    // that BeginClinic can slide it in to kOfficeX. The case file below is parked in the same way.
    if (auto* office = m_ClinicTrans.Get()) {
        office->SetAnchoredPosition({full.x, 0});
    }
    if (auto* file = m_DossierTrans.Get()) {
        file->SetAnchoredPosition({full.x, 0});
    }
    Show(m_DossierMaskImage, false);
    Show(m_DossierButton, false);
    Show(m_UI, false);
    Show(m_PaperObject, false);
    Show(m_NoMailTrans, false);
    Show(m_Debug, false);
    Show(m_CgAnim, false);
    Show(m_RecommendImage, false);
    // The case file is a part of this window, so it is initialised by hand here. LastMission can
    // be -1 before a chapter has been chosen, and max turns that into index 0.
    if (Window_Dossier* file = m_Window_Dossier.Get()) {
        file->Init(WindowName::Window_Dossier);
        file->SetChooseIndex(std::max(0, GameDataManager::LastMission()));
        file->gameObject().SetActive(false); // lies closed on the desk until opened
    }
    RefreshLanguage();
    // The title comes in over the office.
    m_TitleShown = true;
    Show(m_TitleGroup, true);
    Show(m_ContinueImage, false);
    Show(m_TouchContinue, false);
    if (auto* fade = m_TitleFade.Get()) {
        fade->SetAlpha(0);
        // The continue prompt appears only when the four-second fade has ended. BeginClinic relies
        // on this: it refuses to start while the continue picture is inactive.
        engine::Fade(*fade, 1, 4.f).SetTarget(this).OnComplete([this] {
            Show(m_ContinueImage, true);
            Show(m_TouchContinue, true);
            Show(m_RecommendImage, RecommendShown());
        });
    } else {
        Show(m_ContinueImage, true);
        Show(m_TouchContinue, true);
        Show(m_RecommendImage, RecommendShown());
    }
}

// Brings everything that may have changed while the window was closed up to date: file, buttons,
// date, figures, music, gold, remaining actions and mail.
void Window_Clinic::Open() {
    WindowBase::Open();
    if (Window_Dossier* file = m_Window_Dossier.Get()) {
        file->Refresh();
    }
    UpdateButton();
    UpdateDate();
    UpDatePeople();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBGM("P_Room");
    }
    RefreshTotalGold();
    // AnswerPhone writes this mark into the save of the furthest chapter. Finding it here brings
    // the new-patient sign back on the file even if the paper was never tapped away.
    if (IsDoInChapter(GameDataManager::LastMaxMission(), "ShowNewPaper")) {
        m_IsNewPatient = true;
        if (Window_Dossier* file = m_Window_Dossier.Get()) {
            file->ShowNewPatient();
        }
    }
    UpDateSurplus();
    UpDateMail();
    // Back from a chapter with a call still waiting: the phone rings again.
    if (!m_TitleShown) {
        ShowPhoneRing();
    }
}

void Window_Clinic::Close() {
    WindowBase::Close();
    // Stops the ring cycle in Update. Open starts it afresh if a call is still waiting.
    m_Ringing = false;
    // While the story does not yet lead into the office, the title is put back for the next
    // opening. Its alpha must be set to 1 because the way into the chapter faded it to 0.
    if (!IsTouchClinic()) {
        m_TitleShown = true;
        Show(m_TitleGroup, true);
        Show(m_ContinueImage, true);
        Show(m_TouchContinue, true);
        if (auto* fade = m_TitleFade.Get()) {
            fade->SetAlpha(1);
        }
    }
}

void Window_Clinic::OnDestroy() {
    WindowBase::OnDestroy();
}

// ---- title ----

bool Window_Clinic::IsTouchClinic() const {
    // Tells whether a tap on the title leads into the office or straight into a chapter. With the
    // second guide done, last mission 0 and furthest mission 0, only "VKM_Negotiate0" opens the
    // office; a last mission of 1, or of -1, opens it at once. Before that guide, one of the three
    // early marks is needed.
    if (DataMgr::IsDoGame("NoviceGuide2")) {
        return GameDataManager::LastMission() != 0 || DataMgr::IsDoGame("VKM_Negotiate0") ||
               GameDataManager::LastMaxMission() > 0;
    }
    return DataMgr::IsDoGame("VKM_Negotiate0") || IsDoInChapter(0, "D0_031") || IsDoInChapter(0, "D0_032");
}

// Picks one of three ways. Without "CGBeginAnim" the opening cut-scene plays. With it, the tap
// enters the office if IsTouchClinic allows, otherwise it fades the title and starts the chapter.
void Window_Clinic::TouchContinueGame() {
    if (!m_TitleShown) {
        return;
    }
    if (DataMgr::IsDoGame("CGBeginAnim")) {
        if (IsTouchClinic()) {
            BeginClinic();
        } else {
            SoundManager::Effect("TouchButton");
            BegingGameAnim();
        }
        return;
    }
    SoundManager::Effect("TouchButton");
    Show(m_ContinueImage, false);
    Show(m_TouchContinue, false);
    Show(m_RecommendImage, false);
    auto afterTitle = [this] {
        auto* ui = UIRoot::Instance.Get();
        // Handed to ShowBlack so that the title is swapped for the cut-scene behind the black
        // picture, which is then taken away. Without a UIRoot the swap is made directly.
        auto cut = [this] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlayBGM("AnimP0_Start");
            }
            Show(m_TitleGroup, false);
            Show(m_CgAnim, true);
            if (auto* ui2 = UIRoot::Instance.Get()) {
                ui2->HideBlack(0, nullptr);
            }
            // The cut-scene's end event.
            DelayAction(m_CgSeconds, [this] { CGEnd(); });
        };
        if (ui) {
            ui->ShowBlack(1.f, cut, "");
        } else {
            cut();
        }
    };
    if (auto* fade = m_TitleFade.Get()) {
        engine::Fade(*fade, 0, 0.5f).SetTarget(this).OnComplete(afterTitle);
    } else {
        afterTitle();
    }
}

void Window_Clinic::CGEnd() {
    // The dialogue ends at some later time, so its callback holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<Window_Clinic> self(this);
    office::ChatThen(Chat(), "D0_028", [self] {
        if (Window_Clinic* clinic = self.Get()) {
            clinic->BegingGameNoAnim();
        }
    }, false, true);
}

void Window_Clinic::BegingGameAnim() {
    Show(m_RecommendImage, false);
    Show(m_ContinueImage, false);
    Show(m_TouchContinue, false);
    if (auto* fade = m_TitleFade.Get()) {
        engine::Fade(*fade, 0, 0.5f).SetTarget(this).OnComplete([this] { BegingGameNoAnim(); });
    } else {
        BegingGameNoAnim();
    }
}

void Window_Clinic::BegingGameNoAnim() {
    // Saved before the chapter starts, so the next tap on the title goes past the cut-scene.
    DataMgr::SaveDoGame("CGBeginAnim");
    // A last mission of -1 becomes chapter 0. The callback is passed on to StartMission and puts
    // the title group back in place of the cut-scene picture.
    StartChapter(std::max(0, GameDataManager::LastMission()), [this] {
        if (auto* ui = UIRoot::Instance.Get()) {
            ui->ShowUI();
        }
        Show(m_CgAnim, false);
        Show(m_TitleGroup, true);
    });
}

// Slides the office in from the title. The continue picture serves as the guard: it is hidden
// below, so a second tap during the slide returns here at once.
void Window_Clinic::BeginClinic() {
    if (!m_ContinueImage || !m_ContinueImage->ActiveSelf()) {
        return;
    }
    SoundManager::Effect("WindowOpen");
    // Touch stays locked through the half-second fade and the two-second slide, until
    // OfficeArrived releases it.
    SetCanUITouch(false);
    Show(m_DossierButton, true);
    Show(m_ContinueImage, false);
    Show(m_TouchContinue, false);
    Show(m_RecommendImage, false);
    // Cleared before the slide so that TouchContinueGame ignores further taps and a later Open may
    // ring the phone.
    m_TitleShown = false;
    auto slide = [this] {
        Show(m_TitleGroup, false);
        if (auto* office = m_ClinicTrans.Get()) {
            m_OfficeMove = engine::MoveAnchoredX(*office, kOfficeX, 2.f);
            m_OfficeMove.SetEase(engine::Ease::OutCirc).SetTarget(this).OnComplete([this] { OfficeArrived(); });
        } else {
            OfficeArrived();
        }
    };
    if (auto* fade = m_TitleFade.Get()) {
        engine::Fade(*fade, 0, 0.5f).SetTarget(this).OnComplete(slide);
    } else {
        slide();
    }
}

// Chooses what the player is led to next from the saved marks. With neither "NoviceGuide2" nor
// "PickupInM0P1" the case file is spotlit. With only the latter, the steps run in order: arranging
// until "IsArrange0" is set, then resting until "PickUpRest" is set, then the phone. Once
// "NoviceGuide2" is set it goes straight to the phone.
void Window_Clinic::OfficeArrived() {
    SetCanUITouch(true);
    Show(m_UI, true);
    const bool guide2 = DataMgr::IsDoGame("NoviceGuide2");
    if (guide2 || DataMgr::IsDoGame("PickupInM0P1")) {
        if (!guide2 && !DataMgr::IsDoGame("IsArrange0")) {
            GuideArrange();
        } else if (guide2 || DataMgr::IsDoGame("PickUpRest")) {
            ShowPhoneRing();
        } else {
            PickUpRest();
        }
    } else {
        PickUpDossier();
    }
}

// ---- buttons and the file ----

void Window_Clinic::OnClickButton(int index) {
    Log::i("OnClickButton" + std::to_string(index));
    switch (index) {
    case 0:
        if (IsRing()) {
            OnClickphoneTip();
            return;
        }
        WindowManager::Instance()->OpenWindowBase(WindowName::Window_Schedule);
        return;
    case 1:
        OnClickSleep();
        return;
    case 2: {
        SoundManager::Effect("TouchButton");
        // The -1 is replaced in the stored value too, so later readers of LastMission see chapter
        // 0 as the chosen one.
        if (GameDataManager::LastMission() == -1) {
            GameDataManager::SetLastMission(0);
        }
        StartChapter(GameDataManager::LastMission(), nullptr);
        return;
    }
    default:
        return;
    }
}

// Opens the case file over the office. With IsAnim false, as NoAnimDossier calls it, the
// waiting-call check and the automatic guide are skipped and every move takes zero seconds.
void Window_Clinic::OnClickWindow_Dossier(bool IsAnim) {
    if (IsAnim && IsRing()) {
        OnClickphoneTip();
        return;
    }
    const float d = IsAnim ? 0.5f : 0.f;
    SoundManager::Effect("WindowOpen");
    SetCanUITouch(false);
    Show(m_DossierMaskImage, true);
    Show(m_DossierButton, false);
    Window_Dossier* file = m_Window_Dossier.Get();
    if (file) {
        // The file lies inactive while closed, so it is switched on before its role is set and it
        // is opened.
        file->gameObject().SetActive(true);
        file->ChangeRole(file->GetChooseIndex());
        // The flag is used up by the first opening, so the file turns to its first title only once
        // for each new patient.
        if (m_IsNewPatient) {
            m_IsNewPatient = false;
            file->TouchTitleAnim(0, false);
        }
        file->Open();
    }
    // Common end of both branches below. It has to run in each of them, since it releases the
    // touch lock taken above.
    auto opened = [this, IsAnim] {
        if (Window_Dossier* f = m_Window_Dossier.Get()) {
            f->HideNewPatient();
            if (IsAnim) {
                f->AutoGuide();
            }
        }
        SetCanUITouch(true);
    };
    // The office stays visible behind the file, shifted left to -300 and scaled to 0.7.
    // RestoreFromDossier undoes both values.
    if (auto* office = m_ClinicTrans.Get()) {
        engine::MoveAnchoredX(*office, -300, d).SetTarget(this);
        engine::ScaleTo(*office, 0.7f, d).SetTarget(this);
    }
    const engine::Vec2 full = UIRoot::Instance ? UIRoot::Instance->m_FullScreenSize : engine::Vec2{1136, 640};
    // The slide is used only when there is a duration. Otherwise the file is placed at once and
    // opened() runs before this method returns.
    if (auto* place = m_DossierTrans.Get(); place && d > 0) {
        place->SetAnchoredPosition({full.x, 0});
        engine::MoveAnchored(*place, {0, 0}, d).SetEase(engine::Ease::OutCirc).SetTarget(this).OnComplete(opened);
    } else {
        if (place) {
            place->SetAnchoredPosition({0, 0});
        }
        opened();
    }
}

// Goes directly to the open file, setting by hand the state that BeginClinic and OfficeArrived
// would have left: title gone, office at rest, buttons shown.
void Window_Clinic::NoAnimDossier() {
    m_TitleShown = false;
    Show(m_RecommendImage, false);
    Show(m_TitleGroup, false);
    Show(m_ContinueImage, false);
    Show(m_TouchContinue, false);
    Show(m_UI, true);
    Show(m_DossierButton, true);
    if (auto* office = m_ClinicTrans.Get()) {
        office->SetAnchoredPosition({kOfficeX, 0});
    }
    OnClickWindow_Dossier(false);
}

// Reverses OnClickWindow_Dossier: office and file move back together in half a second. The file is
// switched off only after it has slid out, so it stays visible on the way, and `arrived` runs last
// if one was given.
void Window_Clinic::RestoreFromDossier(std::function<void()> arrived) {
    Show(m_DossierButton, true);
    Show(m_DossierMaskImage, false);
    if (auto* office = m_ClinicTrans.Get()) {
        engine::ScaleTo(*office, 1.f, 0.5f).SetTarget(this);
        engine::MoveAnchoredX(*office, kOfficeX, 0.5f).SetEase(engine::Ease::OutCirc).SetTarget(this);
    }
    auto closed = [this, arrived = std::move(arrived)] {
        if (Window_Dossier* file = m_Window_Dossier.Get()) {
            file->gameObject().SetActive(false);
        }
        if (arrived) {
            arrived();
        }
    };
    const engine::Vec2 full = UIRoot::Instance ? UIRoot::Instance->m_FullScreenSize : engine::Vec2{1136, 640};
    if (auto* place = m_DossierTrans.Get()) {
        engine::MoveAnchored(*place, {full.x, 0}, 0.5f).SetEase(engine::Ease::OutCirc).SetTarget(this).OnComplete(closed);
    } else {
        closed();
    }
}

// ---- phone and paper ----

bool Window_Clinic::IsRing() const {
    // A call waits only while the day is not yet arranged. The mark carries the day number, so day
    // 3 is checked as "IsArrange3".
    const int day = GameDataManager::GetCurrentDay();
    if (DataMgr::IsDoGame("IsArrange" + std::to_string(day))) {
        return false;
    }
    // The office tutorial lets the phone ring only from its rest step on; before that a waiting call
    // must not turn the spotlit case file and buttons into "answer the phone first".
    if (!DataMgr::IsDoGame("NoviceGuide2") && !DataMgr::IsDoGame("PickUpRest")) {
        return false;
    }
    PhoneChatManager* phones = PhoneChatManager::Instance();
    const PhoneChatInfo* call = phones ? phones->GetPhoneChatInfoForDay(day) : nullptr;
    // The dialogue id doubles as the mark for an answered call: AnswerPhone saves it on hanging
    // up, and from then on this returns false. A missing entry or an empty id means no call that
    // day.
    return call && !call->ChatId.empty() && !DataMgr::IsDoGame(call->ChatId);
}

// Starts a ring cycle only if a call is waiting. Sound and picture for time 0 are set here at
// once, and Update carries on from there.
void Window_Clinic::ShowPhoneRing() {
    if (IsRing()) {
        m_Ringing = true;
        m_RingClock = 0;
        SoundManager::Effect("Telephone");
        RingStep(0);
    }
}

// Returns early when nothing rings, so StopEffect is not called and other sound effects are left
// alone. Picture 0 is the phone at rest and is put back after all have been hidden.
void Window_Clinic::HidePhoneRing() {
    if (!m_Ringing) {
        return;
    }
    m_Ringing = false;
    for (const auto& ring : m_RingImage) {
        Show(ring, false);
    }
    if (!m_RingImage.empty()) {
        Show(m_RingImage[0], true);
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopEffect();
    }
}

// The ringing picture on at 0, 1.5 and 3 s for half a second each; again every 4.5 s.
void Window_Clinic::RingStep(float t) {
    // At t = 1.6 the second interval holds and the ringing picture shows; at t = 2.5 none does and
    // the resting one shows. From 3.5 on the phone rests until Update restarts the clock.
    const bool on = (t < 0.5f) || (t >= 1.5f && t < 2.f) || (t >= 3.f && t < 3.5f);
    if (m_RingImage.size() >= 2) {
        Show(m_RingImage[1], on);
        Show(m_RingImage[0], !on);
    }
}

// A waiting call is answered. Otherwise a short line is shown by day, and at night the tap has no
// effect.
void Window_Clinic::OnClickphone() {
    const int day = GameDataManager::GetCurrentDay();
    if (IsRing()) {
        if (Window_Dossier* file = m_Window_Dossier.Get()) {
            file->TouchTitleAnim(0, false);
        }
        if (PhoneChatManager* phones = PhoneChatManager::Instance()) {
            if (const PhoneChatInfo* call = phones->GetPhoneChatInfoForDay(day)) {
                AnswerPhone(*call);
            }
        }
        return;
    }
    if (!IsNight()) {
        ShowTop("C_010");
    }
}

// Picks up, waits a second, plays the dialogue and hangs up. Marks are saved at two points: those
// for the new patient and the end of the day at pick-up, the one for the call itself only when the
// dialogue has ended.
void Window_Clinic::AnswerPhone(const PhoneChatInfo& info) {
    SetCanUITouch(false);
    if (!m_Ringing) {
        m_Ringing = true; // a silent waiting call still hangs up cleanly
    }
    // Must come before the pick-up sound, because it stops the playing effects.
    HidePhoneRing();
    SoundManager::Effect("PhonePickUp");
    if (info.IsNewPatient > 0) {
        SaveDoInChapter(GameDataManager::LastMaxMission(), "ShowNewPaper");
    }
    DataMgr::SaveDoGame("ShowEndDay");
    if (m_PhoneImage.size() >= 2) {
        Show(m_PhoneImage[0], false);
        Show(m_PhoneImage[1], true);
    }
    // Copied out because `info` is only a reference, while the callbacks run a second later and
    // again at the end of the dialogue.
    const std::string chatId = info.ChatId;
    const int patient = info.IsNewPatient;
    auto hangUp = [this, chatId, patient] {
        if (m_PhoneImage.size() >= 2) {
            Show(m_PhoneImage[0], true);
            Show(m_PhoneImage[1], false);
        }
        SoundManager::Effect("PhoneHangUp");
        // From here IsRing is false for this call, so the office stops turning clicks away. It
        // comes before the paper so that the call counts as done while the paper is shown.
        DataMgr::SaveDoGame(chatId);
        UpDateSurplus();
        StarPaperAnim(patient);
    };
    DelayAction(1.f, [this, chatId, hangUp] {
        // Touch is released before the dialogue begins, so that the player can tap through it.
        SetCanUITouch(true);
        office::ChatThen(Chat(), chatId, hangUp);
    });
}

// Finds the patient by way of the case file: the chapter index gives a section, the section a
// patient name, and that name the role entry. If any link is missing an error is logged and the
// paper keeps its former texts.
void Window_Clinic::UpdatePaper(int index) {
    Window_Dossier* file = m_Window_Dossier.Get();
    const SectionData* section = file ? file->Section(index) : nullptr;
    Config_RoleData* roles = GameDataManager::ConfigRoleData();
    const auto* role = section && roles ? roles->GetRoleInfoById(section->m_PatientName) : nullptr;
    if (!role) {
        engine::Log::Error("Window_Clinic: no patient for the paper of chapter " + std::to_string(index));
        return;
    }
    SetText(m_PaperNameText, LanguageManager::GetText(role->NameID));
    SetText(m_PaperGenderText, LanguageManager::GetText(role->Gender));
    SetText(m_PaperAgeText, role->Age);
    SetText(m_PaperInfoText, LanguageManager::GetText(role->Info));
}

// The value comes from the call's IsNewPatient, which is both flag and chapter index: 0 or less
// shows no paper, 2 shows the patient of section 2.
void Window_Clinic::StarPaperAnim(int index) {
    if (index <= 0) {
        return;
    }
    UpdatePaper(index);
    // Lets OnClickPaper take the paper away. Touch is locked for the first second, so the tap
    // cannot come before the line below has been shown.
    m_IsNewPatientAnim = true;
    SetCanUITouch(false);
    Show(m_PaperObject, true);
    SoundManager::Effect("WindowOpen");
    DelayAction(1.f, [this] {
        ShowTop("C_017");
        SetCanUITouch(true);
    });
}

void Window_Clinic::OnClickPaper() {
    if (!m_IsNewPatientAnim) {
        return;
    }
    // Cleared at once instead of after the delay, so a second tap within the half second is
    // ignored.
    m_IsNewPatientAnim = false;
    SoundManager::Effect("WindowClose");
    DelayAction(0.5f, [this] {
        m_IsNewPatient = true;
        if (Window_Dossier* file = m_Window_Dossier.Get()) {
            file->ShowNewPatient();
        }
        UpDateSurplus();
        Show(m_PaperObject, false);
        if (GameDataManager::LastMission() == 2 && !GameDataManager::IsAppraise()) {
            Log::i("Window_Clinic: the rating offer waits for the confirm dialog");
        }
    });
}

// ---- waste bin ----

bool Window_Clinic::HasUnreadMail() const {
    MailManager* mails = MailManager::Instance();
    const MailInfo* mail = mails ? mails->GetMailInfoForDay(GameDataManager::GetCurrentDay()) : nullptr;
    // Content serves as both the letter's text and the mark for having read it. Content of one
    // character or none counts as no letter.
    return mail && mail->Content.size() > 1 && !DataMgr::IsDoGame(mail->Content);
}

void Window_Clinic::UpDateMail() {
    Show(m_TrashLetter, HasUnreadMail());
}

void Window_Clinic::OnClickTrash() {
    Log::i("OnClickTrash");
    if (IsRing()) {
        OnClickphoneTip();
        return;
    }
    if (m_IsFindAction) {
        return;
    }
    // Blocks further searches until ShowPlayer clears it, so both branches of MailAnimEnd must end
    // there.
    m_IsFindAction = true;
    // The search animation's end event.
    DelayAction(1.f, [this] { MailAnimEnd(); });
}

// Looks the mail up again without asking whether it was read, so searching the bin on the same day
// opens the same letter once more. Only the visible scrap in the bin depends on the unread check.
void Window_Clinic::MailAnimEnd() {
    MailManager* mails = MailManager::Instance();
    const MailInfo* mail = mails ? mails->GetMailInfoForDay(GameDataManager::GetCurrentDay()) : nullptr;
    if (mail && mail->Content.size() > 1) {
        // The delayed action gets its own copy of the entry, so it does not rely on the manager's
        // pointer 0.8 seconds later.
        const MailInfo row = *mail;
        SetCanUITouch(false);
        DelayAction(0.8f, [this, row] {
            SetCanUITouch(true);
            // Saved before UpDateMail below, which hides the scrap only for a letter marked as
            // read.
            DataMgr::SaveDoGame(row.Content);
            if (auto* letter = WindowManager::Instance()->OpenWindow<Window_Mail>(WindowName::Window_Mail)) {
                letter->SetContent(row);
            }
            UpDateMail();
            // The bin can be searched again one second after the letter opens, 2.8 seconds after
            // the tap in all. Without a letter it takes 1 + 2.6 = 3.6 seconds.
            DelayAction(1.f, [this] { ShowPlayer(); });
        });
        return;
    }
    Log::i("没有信件");
    Show(m_NoMailTrans, true);
    DelayAction(2.6f, [this] {
        Show(m_NoMailTrans, false);
        ShowPlayer();
    });
}

void Window_Clinic::ShowPlayer() {
    m_IsFindAction = false;
    UpDateMail();
}

// ---- the office's other objects and links ----

void Window_Clinic::OnClickCalendar() {
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_Calendar);
}

void Window_Clinic::OnClickWindow_CharacterAttribute() {
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_CharacterAttributes);
}

void Window_Clinic::OnClickWindow_Achievement() {
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_Achievement);
}

void Window_Clinic::OnClickphoneTip() {
    SoundManager::Effect("TouchButton");
    // Saving is off, so the hint is not refused for having been played before and can answer every
    // click while the call waits.
    Chat().StartChat("Dz_002", nullptr, false, false);
}

void Window_Clinic::OnClickWindows() {
    SoundManager::Effect("TouchButton");
    Chat().StartChat(IsNight() ? "Dz_004" : "Dz_005", nullptr, false, false);
}

void Window_Clinic::Btn_Store() {
    WindowManager::Instance()->OpenWindowBase(WindowName::Window_Store);
}

void Window_Clinic::Btn_Setting() {
    (void)Window_Setting::OpenWithHome(false);
}

void Window_Clinic::Btn_Like() {
    SoundManager::Effect("TouchButton");
    AppConst::Open(AppConst::LikeUrl());
}

void Window_Clinic::Btn_MoreGame() {
    SoundManager::Effect("TouchButton");
    AppConst::Open(AppConst::MoreGameUrl());
}

void Window_Clinic::OnClickmRecommend() {
    SoundManager::Effect("TouchButton");
    AppConst::Open(AppConst::RecommendUrl());
}

void Window_Clinic::Back() {
    if (GameManager* game = GameManager::Instance.Get()) {
        game->BackToStart();
    }
}

// ---- figures, texts ----

void Window_Clinic::UpDatePeople() {
    // Hides the whole group before showing one figure at random, so no more than one remains from
    // earlier draws. An empty group is left before an index is drawn. Day and night groups are
    // drawn separately.
    auto pickOne = [](const std::vector<engine::Ref<engine::GameObject>>& people) {
        for (const auto& p : people) {
            Show(p, false);
        }
        if (!people.empty()) {
            Show(people[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(people.size())))], true);
        }
    };
    pickOne(m_People);
    pickOne(m_PeopleNight);
    const int earned = GameServices::Get().achievements->GetCompleteAchievementCount();
    // Stops at the smaller of the two counts: five achievements with three trophies show three.
    // Trophies are only switched on here, not off.
    for (int i = 0; i < earned && i < static_cast<int>(m_Trophy.size()); ++i) {
        Show(m_Trophy[static_cast<size_t>(i)], true);
    }
}

void Window_Clinic::RefreshLanguage() {
    LanguageManager::RefreshTexts(gameObject());
    // The case file is refreshed as well, so that the texts it fills in itself follow the new
    // language.
    if (Window_Dossier* file = m_Window_Dossier.Get()) {
        file->Refresh();
    }
}

void Window_Clinic::RefreshTotalGold() {
    SetText(m_GoldText, std::to_string(GameDataManager::Gold()));
}

// ---- tutorial ----

namespace {
// Null for an index past the end or an unset button, which lets the tutorial steps pass a fixed
// index without checking the list.
const engine::RectTransform* ButtonRect(const std::vector<engine::Ref<engine::Image>>& buttons, size_t i) {
    return i < buttons.size() && buttons[i] ? buttons[i]->gameObject().rectTransform() : nullptr;
}
} // namespace

void Window_Clinic::PickUpDossier() { office::Spotlight("0_032", office::RectOf(m_DossierButton), "PickUpDossier"); }

// Speaks first and spotlights the schedule button after the dialogue. It can also be called from
// outside through ClinicPort, so it checks for itself that the step is still open.
void Window_Clinic::GuideArrange() {
    if (DataMgr::IsDoGame("NoviceGuide2") || DataMgr::IsDoGame("IsArrange0")) {
        return;
    }
    engine::Ref<Window_Clinic> self(this);
    office::ChatThen(Chat(), "D0_035", [self] {
        if (Window_Clinic* clinic = self.Get()) {
            clinic->PickUpArrange();
        }
    });
}

void Window_Clinic::PickUpArrange() { office::Spotlight("0_029", ButtonRect(m_buttions, 0), "PickUpArrange"); }

void Window_Clinic::PickUpRest() {
    if (DataMgr::IsDoGame("NoviceGuide2")) {
        return;
    }
    engine::Ref<Window_Clinic> self(this);
    office::ChatThen(Chat(), "D0_037", [self] {
        if (Window_Clinic* clinic = self.Get()) {
            // The step name is the same mark that IsRing and OfficeArrived test before they let
            // the phone ring.
            office::Spotlight("0_030", ButtonRect(clinic->m_buttions, 1), "PickUpRest");
        }
    });
}

void Window_Clinic::PickUpProperty() { office::Spotlight("0_027", m_PropertyTrans.Get(), "PickUpProperty"); }

// ---- developer ----

void Window_Clinic::Btn_Test() {
    // Only a tester's run (--dev-tools) or a development build counts the taps.
    if (!AppConst::DevToolsAllowed()) {
        return;
    }
    ++m_TouchCoun;
    // The debug switch and its button come on with the hundredth tap, and the count is not reset
    // here.
    if (m_TouchCoun >= 100) {
        GameDataManager::IsDubug = true;
        Show(m_Debug, true);
    }
}

void Window_Clinic::Btn_OpenTest() {
    if (GameDataManager::IsDubug) {
        WindowManager::Instance()->OpenWindowBase(WindowName::Window_Test);
    }
}

// ---- chapter saves ----

bool Window_Clinic::StartChapter(int chapter, std::function<void()> blackAction) {
    // The ChapterShipped hook decides when it is set. Only without it does the lambda run and look
    // for the chapter's bundle file on disk.
    const bool shipped = ChapterShipped ? ChapterShipped(chapter) : [chapter] {
        const std::string path = engine::AssetDatabase::Get().BundlePath(AssetBundleManager::PrefabChapterName(chapter));
        return std::filesystem::exists(path);
    }();
    GameManager* game = GameManager::Instance.Get();
    if (!shipped || !game) {
        engine::Log::Warning("Window_Clinic: chapter " + std::to_string(chapter) +
                             " is not in this build; the office stays open");
        return false;
    }
    game->StartMission(chapter, std::move(blackAction));
    return true;
}

void Window_Clinic::SaveDoInChapter(int chapter, const std::string& key) {
    // The key may be captured by reference, here and in the two methods below, because InChapter
    // runs the work before it returns.
    InChapter(chapter, [&key] { DataMgr::SaveDo(key); });
}

void Window_Clinic::DeleteInChapter(int chapter, const std::string& key) {
    InChapter(chapter, [&key] { GameDataManager::DeleteData(key); });
}

bool Window_Clinic::IsDoInChapter(int chapter, const std::string& key) {
    // The answer is read from the chapter's save before InChapter puts the earlier one back.
    return InChapter(chapter, [&key] { return DataMgr::IsDo(key); });
}

void Window_Clinic::Update() {
    if (m_Ringing) {
        m_RingClock += engine::Time::DeltaTime();
        if (m_RingClock >= 4.5f) {
            m_RingClock = 0;
            // The call is checked again once per cycle, not per frame. If it was settled in some
            // other way, the phone falls silent at the end of the running cycle, after 4.5 seconds
            // at most.
            if (!IsRing()) {
                HidePhoneRing();
                return;
            }
            SoundManager::Effect("Telephone");
        }
        // Runs after the clock has been wrapped, so the picture of a new cycle begins at time 0
        // together with its sound.
        RingStep(m_RingClock);
    }
}
