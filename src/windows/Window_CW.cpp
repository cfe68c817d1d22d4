/*
 * Runs the game's shared message and confirm dialog, and carries out the gold, reward video and
 * rating actions behind its buttons. Each preset writes the title and content, picks a one-button
 * or yes/no layout, then stores what the button should do. The layout step clears both stored
 * callbacks and resets the labels, so a preset must set its own callback and label after it. A
 * button press closes the dialog first and then runs the stored callback, which may open the
 * dialog again with another preset. Other parts of the game reach a subset of the presets through
 * the port installed in GameServices.
 */
#include "windows/Window_CW.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdManager.h"
#include "sdk/DelayCallAction.h"
#include "shell/AppConst.h"
#include "shell/GameAnalysis.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/LanguageManager.h"
#include "shell/SaveKeys.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"
#include "windows/GoldNames.h"
#include "windows/Window_Store.h"

namespace {

// An empty id gives an empty string without a language lookup; presets without a title rely on
// this.
std::string Word(std::string_view id) {
    return id.empty() ? std::string() : LanguageManager::GetText(std::string(id));
}

// The key can be any placeholder, not just the number one: the delete and skip texts pass kName
// and kConsume. With value "50", each occurrence of the key in the translated text becomes 50.
std::string WithNum(std::string_view id, std::string_view key, const std::string& value) {
    return engine::ReplaceAll(Word(id), key, value);
}

void SetLabel(const engine::Ref<engine::Text>& label, std::string_view id) {
    if (auto* text = label.Get()) {
        text->SetText(Word(id));
    }
}

// SetActive is called only when the state really changes, so reapplying the same layout leaves the
// object alone.
void Show(const engine::Ref<engine::GameObject>& go, bool active) {
    if (auto* g = go.Get(); g && g->ActiveSelf() != active) {
        g->SetActive(active);
    }
}

// The dialog port: each call opens the dialog and applies the preset.
class ConfirmPort final : public IConfirmDialog {
public:
    // As in the other port methods, when the dialog can't be opened the request is dropped and the
    // callback never runs.
    void ShowGoldNotEnough(std::function<void()> yesCall) override {
        if (auto* cw = Window_CW::OpenWindow()) {
            cw->ShowGoldNotEnough(std::move(yesCall));
        }
    }
    void BuyClueConfirm(int number, std::function<void()> callBack) override {
        if (auto* cw = Window_CW::OpenWindow()) {
            cw->BuyClueConfirm(number, std::move(callBack));
        }
    }
    void ShowGuidBreak(std::function<void()> callBack) override {
        if (auto* cw = Window_CW::OpenWindow()) {
            cw->ShowGuidBreak(std::move(callBack));
        }
    }
    void ShowADConfirm(int num) override {
        if (auto* cw = Window_CW::OpenWindow()) {
            cw->ShowADConfirm(num);
        }
    }
    void ShowDeleteSave(const std::string& chapterName, std::function<void()> yesCall) override {
        if (auto* cw = Window_CW::OpenWindow()) {
            cw->ShowDeleteSave(chapterName, std::move(yesCall));
        }
    }
    void ShowUnlockCondition(const std::string& content) override {
        if (auto* cw = Window_CW::OpenWindow()) {
            cw->ShowUnlockCondition(content);
        }
    }
};

} // namespace

// Assigning the unique_ptr destroys any port installed earlier. The port holds no state, so
// installing it again loses nothing.
void InstallConfirmDialog() {
    GameServices::Get().confirm = std::make_unique<ConfirmPort>();
}

// Members are registered under string names that are separate from the C++ identifiers, so
// renaming a member means deciding about its string too. The callbacks and the fade are runtime
// state and stay unregistered.
void Window_CW::Reflect(engine::TypeBuilder<Window_CW>& t) {
    t.Base<WindowBase>();
    t.Field("m_CWTitleText", &Window_CW::m_CWTitleText);
    t.Field("m_CWContent", &Window_CW::m_CWContent);
    t.Field("m_CWOKText", &Window_CW::m_CWOKText);
    t.Field("m_CWYesText", &Window_CW::m_CWYesText);
    t.Field("m_CWNoText", &Window_CW::m_CWNoText);
    t.Field("m_CWYNGo", &Window_CW::m_CWYNGo);
    t.Field("m_CWOkGo", &Window_CW::m_CWOkGo);
    t.Field("m_MaskTrans", &Window_CW::m_MaskTrans);
    t.Field("m_contentObject", &Window_CW::m_contentObject);
    t.Method("Btn_CWYes", &Window_CW::Btn_CWYes);
    t.Method("Btn_CWCancel", &Window_CW::Btn_CWCancel);
}

Window_CW* Window_CW::OpenWindow() {
    return WindowManager::Instance()->OpenWindow<Window_CW>(WindowName::Window_CW);
}

void Window_CW::Init(WindowName Name) {
    WindowBase::Init(Name);
    // Without a UIRoot the mask keeps the size it already has.
    if (auto* mask = m_MaskTrans.Get(); mask && UIRoot::Instance) {
        mask->SetSizeDelta(UIRoot::Instance->m_FullScreenSize);
    }
}

void Window_CW::Open() {
    WindowBase::Open();
    if (auto* group = m_contentObject.Get()) {
        // The previous fade must stop before alpha is reset, or it could go on writing alpha
        // alongside the new one. The content then stays at 0 until the delay of 1 has passed.
        m_ContentFade.Kill();
        group->SetAlpha(0);
        m_ContentFade = engine::Fade(*group, 1.f, 1.f);
        m_ContentFade.SetDelay(1.f).SetTarget(group);
    }
}

void Window_CW::Close() {
    WindowBase::Close();
    // Finishes a fade that is still waiting or running, so it doesn't carry on after the window
    // has closed.
    m_ContentFade.Complete();
}

// One-button layout. Callbacks are cleared so that an action left by an earlier preset can't run
// from this one; a preset that only informs leaves them empty, and its button just closes the
// dialog. One-button presets also keep their action in m_YesCallback.
void Window_CW::OpenCWOk() {
    SetLabel(m_CWOKText, GoldNames::kLabelYes);
    Show(m_CWOkGo, true);
    Show(m_CWYNGo, false);
    m_YesCallback = nullptr;
    m_CancelCallback = nullptr;
}

// Two-button layout with the same reset. A preset that sets only m_YesCallback gets a cancel
// button that simply closes the dialog.
void Window_CW::OpenCWYesNo() {
    SetLabel(m_CWYesText, GoldNames::kLabelYes);
    SetLabel(m_CWNoText, GoldNames::kLabelNo);
    Show(m_CWOkGo, false);
    Show(m_CWYNGo, true);
    m_YesCallback = nullptr;
    m_CancelCallback = nullptr;
}

void Window_CW::Btn_CWYes() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    // The local copy is needed because the callback may reopen this dialog, and the layout step
    // then clears m_YesCallback while the function is still running. Closing comes before the call
    // for the same reason: closing afterwards would hide the dialog the callback had just opened,
    // such as the gold shortage notice from SpendGold.
    std::function<void()> yes = m_YesCallback;
    Close();
    if (yes) {
        yes();
    }
}

void Window_CW::Btn_CWCancel() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    std::function<void()> cancel = m_CancelCallback;
    Close();
    if (cancel) {
        cancel();
    }
}

// The title is a text id, while the content is finished text. An empty title id still writes an
// empty string, which removes the title of the preset shown before.
void Window_CW::SetTexts(std::string_view titleId, std::string content) {
    if (auto* title = m_CWTitleText.Get()) {
        title->SetText(Word(titleId));
    }
    if (auto* text = m_CWContent.Get()) {
        text->SetText(std::move(content));
    }
}

void Window_CW::ShowGoldNotEnough(std::function<void()> yesCall) {
    SetTexts("", Word(GoldNames::kGoldNotEnough));
    OpenCWOk();
    // Has to follow OpenCWOk, which puts the plain yes label on this button.
    SetLabel(m_CWOKText, GoldNames::kLabelGetGold);
    m_YesCallback = [yesCall = std::move(yesCall)] {
        // The hint window goes first: its close re-arms the hint pulse.
        auto* wm = WindowManager::Instance();
        // The window is looked up only if it exists, and closed only if it is open.
        if (wm->HasWindow(WindowName::Window_AlreadyBuyTip)) {
            if (auto* hints = wm->GetWindowBase(WindowName::Window_AlreadyBuyTip); hints && hints->IsOpen) {
                hints->Close();
            }
        }
        // The store opens before yesCall, so the caller's action runs with the store already
        // requested.
        Window_Store::OpenWindow();
        if (yesCall) {
            yesCall();
        }
    };
}

// Only displays the amount; callers have already added the gold. That is why the store's total is
// refreshed here, if the store window exists.
void Window_CW::ShowRewardGold(int Num) {
    if (auto* store = Window_Store::GetWindow()) {
        store->RefreshTotalGold();
    }
    SetTexts(GoldNames::kRewardTitle, WithNum(GoldNames::kRewardContent, GoldNames::kNum, std::to_string(Num)));
    OpenCWOk();
}

void Window_CW::ShowADConfirm(int Num) {
    // The daily limit is checked before anything is offered. With a maximum of 5, a count of 4
    // still gets the offer and a count of 5 gets the limit notice.
    if (GameDataManager::AdCount() >= GameDataManager::AdMaxCount()) {
        ShowAdEnough();
        return;
    }
    SetTexts(GoldNames::kVideoTitle, WithNum(GoldNames::kVideoOffer, GoldNames::kNum, std::to_string(Num)));
    OpenCWYesNo();
    // Captures only the amount, not the window: the video steps are static, so the result can be
    // handled whatever has become of this dialog.
    m_YesCallback = [Num] { PlayRewardVideo(Num); };
}

void Window_CW::PlayRewardVideo(int Num) {
    AdManager* ads = AdManager::Instance.Get();
    // A missing ad manager and an ad that isn't ready end the same way as an unrewarded video: a
    // floating text, with no gold and no count used.
    if (!ads || !ads->IsRewardAdOk(ADTYPE::A_Auto)) {
        VideoFailed();
        return;
    }
    ads->ShowRewardAd([Num](bool isRewarded) { RewardVideoResult(Num, isRewarded); }, ADTYPE::A_Auto);
}

void Window_CW::VideoFailed() {
    GameAnalysis::ServiceEvent(std::string(SaveKeys::kServiceAdFailed));
    if (UIRoot::Instance) {
        UIRoot::Instance->ShowFloatingText(Word(GoldNames::kVideoFailed));
    }
}

void Window_CW::RewardVideoResult(int Num, bool isRewarded) {
    engine::Log::Info(GoldNames::kLogRewardGiven);
    if (!isRewarded) {
        VideoFailed();
        return;
    }
    // The gold and the day's count go together, here and only here.
    GameDataManager::SetAdCount(GameDataManager::AdCount() + 1);
    GameDataManager::SetGold(GameDataManager::Gold() + Num);
    // Reads the count after the increment above. With a maximum of 5, the video that takes the
    // count from 4 to 5 is the one that saves the marker.
    if (GameManager::IsPombel && GameDataManager::AdCount() >= GameDataManager::AdMaxCount()) {
        GameDataManager::SaveSetting(std::string(GoldNames::kOneAdMaxCount), "1");
    }
    // The dialog was closed by the button press that started the video, so it is opened again for
    // the notice.
    if (auto* cw = OpenWindow()) {
        cw->ShowRewardGold(Num);
    }
    GameAnalysis::OnReward(Num, std::string(GoldNames::kVideoGoldReason));
    GameAnalysis::GetGoldEvent(std::string(GoldNames::kVideoGoldEvent));
    GameAnalysis::ServiceEvent(std::string(SaveKeys::kServiceVideoShown));
}

void Window_CW::ShowAdEnough() {
    SetTexts("", Word(GoldNames::kAdLimit));
    OpenCWOk();
    SetLabel(m_CWOKText, GoldNames::kLabelToStore);
    m_YesCallback = [] {
        // The limit notice can appear over the store itself; in that case pressing the button just
        // returns to it.
        auto* store = Window_Store::GetWindow();
        if (!store || !store->IsOpen) {
            Window_Store::OpenWindow();
        }
    };
}

void Window_CW::ShowAppraiseConfirm(int Num) {
    // Once rated, the text is the one without an amount, matching AppraiseReward, which then pays
    // nothing.
    const bool rated = GameDataManager::IsAppraise();
    SetTexts("", rated ? Word(GoldNames::kAppraiseAgain)
                       : WithNum(GoldNames::kAppraiseOffer, GoldNames::kNum, std::to_string(Num)));
    OpenCWOk();
    SetLabel(m_CWOKText, GoldNames::kLabelRate);
    m_YesCallback = [Num] { AppraiseReward(Num); };
}

void Window_CW::AppraiseReward(int Num) {
    // Rating pays once; afterwards the offer only leads to the rating page.
    const bool pays = !GameDataManager::IsAppraise();
    if (pays) {
        GameAnalysis::OnReward(Num, std::string(GoldNames::kAppraiseGoldReason));
        GameAnalysis::GetGoldEvent(std::string(GoldNames::kAppraiseGoldEvent));
    }
    AppConst::Open(AppConst::LikeUrl());
    if (!pays) {
        return;
    }
    GameDataManager::SetGold(GameDataManager::Gold() + Num);
    GameDataManager::SetIsAppraise(true);
    // The notice waits for the player to come back from the rating page.
    if (auto* delay = DelayCallAction::Instance()) {
        delay->DelayAction(5.f, [Num] {
            if (auto* cw = OpenWindow()) {
                cw->ShowRewardGold(Num);
            }
        });
    }
}

void Window_CW::ShowGuidBreak(std::function<void()> callBack) {
    SetTexts("", Word(GoldNames::kGuideBreak));
    OpenCWYesNo();
    // Set after OpenCWYesNo, which would otherwise erase it.
    m_YesCallback = std::move(callBack);
}

// The content arrives as finished text and is shown without a language lookup.
void Window_CW::ShowUnlockCondition(const std::string& content) {
    SetTexts(GoldNames::kUnlockConditionTitle, content);
    OpenCWOk();
}

// Only asks the question: the balance is neither checked nor charged here, so that is left to the
// callback.
void Window_CW::BuyClueConfirm(int number, std::function<void()> callBack) {
    SetTexts("", WithNum(GoldNames::kBuyClue, GoldNames::kNum, std::to_string(number)));
    OpenCWYesNo();
    m_YesCallback = std::move(callBack);
}

void Window_CW::BuyTransformationConfirm(int number, const std::string& name, std::function<void()> callBack) {
    std::string content = WithNum(GoldNames::kBuyTransformation, GoldNames::kNum, std::to_string(number));
    // The name goes in last, so a name that happens to contain the number placeholder is shown
    // unchanged.
    SetTexts("", engine::ReplaceAll(std::move(content), GoldNames::kName, name));
    OpenCWYesNo();
    m_YesCallback = std::move(callBack);
}

void Window_CW::DeleteMission(const std::string& name, std::function<void()> callBack) {
    SetTexts("", WithNum(GoldNames::kDeleteMission, GoldNames::kName, name));
    OpenCWYesNo();
    m_YesCallback = std::move(callBack);
}

void Window_CW::ShowDeleteSave(const std::string& chapterName, std::function<void()> deleteSave) {
    DeleteMission(chapterName, std::move(deleteSave));
}

// The balance is tested when the player confirms, as it may have changed while the dialog was
// open. An exact balance is enough: 30 gold covers a cost of 30 and leaves 0, while 29 leads to
// the shortage notice and YesCallback isn't run.
void Window_CW::SpendGold(int ConsumeNum, const std::function<void()>& YesCallback) {
    if (GameDataManager::Gold() < ConsumeNum) {
        if (auto* cw = OpenWindow()) {
            cw->ShowGoldNotEnough(nullptr);
        }
        return;
    }
    if (YesCallback) {
        YesCallback();
    }
    // Gold is read again rather than reused from the check, so a change YesCallback made to the
    // balance is kept.
    GameDataManager::SetGold(GameDataManager::Gold() - ConsumeNum);
}

// Shown whatever the balance is; a shortage comes up only on confirming, through SpendGold.
void Window_CW::ShowSkipConfirm(int ConsumeNum, std::function<void()> YesCallback) {
    SetTexts("", WithNum(GoldNames::kSkipConfirm, GoldNames::kConsume, std::to_string(ConsumeNum)));
    OpenCWYesNo();
    SetLabel(m_CWYesText, GoldNames::kLabelSkip);
    // The callback goes through a Ref and does nothing when that yields null, instead of relying
    // on a raw this pointer.
    engine::Ref<Window_CW> self(this);
    m_YesCallback = [self, ConsumeNum, YesCallback = std::move(YesCallback)] {
        if (auto* cw = self.Get()) {
            cw->SpendGold(ConsumeNum, YesCallback);
        }
    };
}

void Window_CW::ShowUseGoldConfirm(int ConsumeNum, std::function<void()> YesCallback) {
    // Unlike the skip dialog, a shortage is reported before the question is asked. SpendGold still
    // tests the balance again on confirming.
    if (GameDataManager::Gold() < ConsumeNum) {
        ShowGoldNotEnough(nullptr);
        return;
    }
    SetTexts("", Word(GoldNames::kNotice));
    OpenCWYesNo();
    engine::Ref<Window_CW> self(this);
    m_YesCallback = [self, ConsumeNum, YesCallback = std::move(YesCallback)] {
        if (auto* cw = self.Get()) {
            cw->SpendGold(ConsumeNum, YesCallback);
        }
    };
}

void Window_CW::ShowConnectionFailed() {
    SetTexts(GoldNames::kNotice, Word(GoldNames::kConnectionFailed));
    OpenCWOk();
}

void Window_CW::ShowAdNotReady() {
    SetTexts("", Word(GoldNames::kAdNotReady));
    OpenCWOk();
}

void Window_CW::ShowCongratulation(std::function<void()> m_SelectFinishCallBack) {
    SetTexts(GoldNames::kCongratulationTitle, Word(GoldNames::kCongratulationContent));
    OpenCWYesNo();
    // Both buttons share this action, so either choice returns to the start and then notifies the
    // caller. Each callback member holds its own copy.
    auto backToOffice = [callBack = std::move(m_SelectFinishCallBack)] {
        if (GameManager::Instance) {
            GameManager::Instance->BackToStart();
        }
        if (callBack) {
            callBack();
        }
    };
    m_YesCallback = backToOffice;
    m_CancelCallback = backToOffice;
}
