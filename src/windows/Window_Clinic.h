#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class PhoneChatInfo;
class Window_Dossier;

// The doctor's office, the game's home screen: the title, the phone and the new patient's paper, the
// waste bin's letter, the case file on the desk and the day loop (Window_ClinicDay.cpp).
class Window_Clinic : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_Clinic>& t);
    // The open office, or null (with the window manager's warning) before its first opening.
    [[nodiscard]] static Window_Clinic* GetWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    // Title.
    void TouchContinueGame();
    void CGEnd();
    void BegingGameAnim();
    void BegingGameNoAnim();
    void BeginClinic();
    [[nodiscard]] bool IsTouchClinic() const;
    [[nodiscard]] bool IsTitleShown() const { return m_TitleShown; }

    // Hub buttons: 0 schedule, 1 sleep, 2 enter the chapter.
    void OnClickButton(int index);
    void OnClickWindow_Dossier(bool IsAnim);
    void OnClickDossierButton() { OnClickWindow_Dossier(true); }
    // The calendar, the attributes (the shelf) and the trophies.
    void OnClickCalendar();
    void OnClickWindow_CharacterAttribute();
    void OnClickWindow_Achievement();
    void NoAnimDossier();
    // The dossier's own close gives the office back.
    void RestoreFromDossier(std::function<void()> arrived);

    // Phone and paper.
    [[nodiscard]] bool IsRing() const;
    [[nodiscard]] bool IsRinging() const { return m_Ringing; }
    void ShowPhoneRing();
    void HidePhoneRing();
    void OnClickphone();
    void AnswerPhone(const PhoneChatInfo& info);
    void StarPaperAnim(int index);
    void UpdatePaper(int index);
    void OnClickPaper();

    // Waste bin.
    void UpDateMail();
    void OnClickTrash();
    void MailAnimEnd();
    void ShowPlayer();
    [[nodiscard]] bool HasUnreadMail() const;

    // Figures and trophies.
    void UpDatePeople();
    void RefreshLanguage();
    void RefreshTotalGold();

    // Day loop.
    void UpdateButton();
    void UpdateDate();
    void UpdateSurplusDay();
    void UpDateSurplus();
    void ChangeNightAnim();
    void OnClickSleep();
    [[nodiscard]] bool IsNight() const;

    // Tutorial.
    void PickUpDossier();
    void GuideArrange();
    void PickUpArrange();
    void PickUpRest();
    void PickUpProperty();

    void Btn_Test();
    void Btn_OpenTest();
    [[nodiscard]] int DeveloperTaps() const { return m_TouchCoun; }

    // Whether the chapter's bundles are in this build (a build without a chapter keeps the player in the
    // office with a warning rather than opening an empty scene). Tests that fake chapters replace it.
    static inline std::function<bool(int)> ChapterShipped;
    // Starts the chapter through the game manager when it is shipped; whether it started.
    static bool StartChapter(int chapter, std::function<void()> blackAction);

    // Saves into the save of the chapter in reach, whatever page the dossier shows.
    static void SaveDoInChapter(int chapter, const std::string& key);
    static void DeleteInChapter(int chapter, const std::string& key);
    [[nodiscard]] static bool IsDoInChapter(int chapter, const std::string& key);

    std::vector<engine::Ref<engine::Image>> m_buttions;
    std::vector<engine::Ref<engine::CanvasGroup>> m_BgImage;
    engine::Ref<engine::Text> m_DateText;
    engine::Ref<engine::GameObject> m_TitleGroup;
    engine::Ref<engine::CanvasGroup> m_TitleFade;
    engine::Ref<engine::GameObject> m_ContinueImage;
    engine::Ref<engine::GameObject> m_TouchContinue;
    engine::Ref<engine::RectTransform> m_ClinicTrans;
    engine::Ref<engine::RectTransform> m_DossierTrans;
    engine::Ref<engine::GameObject> m_DossierButton;
    engine::Ref<engine::GameObject> m_DossierMaskImage;
    engine::Ref<Window_Dossier> m_Window_Dossier;
    engine::Ref<engine::GameObject> m_UI;
    engine::Ref<engine::GameObject> m_CgAnim;
    std::vector<engine::Ref<engine::GameObject>> m_RingImage;
    std::vector<engine::Ref<engine::GameObject>> m_PhoneImage;
    engine::Ref<engine::GameObject> m_PaperObject;
    engine::Ref<engine::Text> m_PaperNameText;
    engine::Ref<engine::Text> m_PaperGenderText;
    engine::Ref<engine::Text> m_PaperAgeText;
    engine::Ref<engine::Text> m_PaperInfoText;
    engine::Ref<engine::GameObject> m_NoMailTrans;
    engine::Ref<engine::GameObject> m_TrashLetter;
    engine::Ref<engine::GameObject> m_SurplusObject;
    engine::Ref<engine::Text> m_SurplusText;
    engine::Ref<engine::Text> m_GoldText;
    std::vector<engine::Ref<engine::GameObject>> m_People;
    std::vector<engine::Ref<engine::GameObject>> m_PeopleNight;
    std::vector<engine::Ref<engine::GameObject>> m_Trophy;
    engine::Ref<engine::GameObject> m_Debug;
    engine::Ref<engine::RectTransform> m_PropertyTrans;
    float m_CgSeconds = 3.f; // the cut-scene's length; its end calls CGEnd

    // Seconds into a sleep (negative while none runs), for tests and the developer window.
    [[nodiscard]] float SleepClock() const { return m_SleepAt; }
    bool m_IsNewPatient = false;
    bool m_IsNewPatientAnim = false;
    bool m_IsFindAction = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SleepSequence();
    void DayAdvance();
    void SleepFinish();
    void SetBg(int index, float alpha);
    void ShowButton(int index, bool shown);
    void RingStep(float t);
    void OfficeArrived();

    int m_TouchCoun = 0;
    bool m_TitleShown = true;
    bool m_Ringing = false;
    float m_RingClock = 0;
    float m_SleepAt = -1;
    engine::Tween m_OfficeMove;
};
