/*
 * Runs the controls shown over a puzzle: the skip, reset and explanation buttons, the gold total,
 * the chapter's name, the ripple under a tap and the pulsing tip icon. InstallInSceneControls
 * registers a port through which the game reaches the window, and the port looks the window up
 * anew on each call. Init builds both animations once and hides the puzzle buttons, Open refreshes
 * the name and the gold, and Update looks for taps and for the end of the icon's rest. A puzzle
 * hands over its callback together with its button; the window keeps it until the button is
 * pressed, hidden or offered anew.
 */
#include "windows/Window_Common.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "shell/AppConst.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "story/MissionBase.h"
#include "story/MissionManager.h"
#include "ui/GameServices.h"
#include "ui/PanelMgr.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"
#include "windows/WindowTexts.h"
#include "windows/Window_AlreadyBuyTip.h"
#include "windows/Window_GamesPlayed.h"

namespace {

void Click() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
}

void SetLabel(engine::Text* text, std::string_view id) {
    if (text) {
        text->SetText(LanguageManager::GetText(std::string(id)));
    }
}

template <typename T>
void SetObjectActive(T* element, bool on) {
    // Missing elements are skipped, and SetActive is called only when the element's own state
    // really changes, so callers may repeat a call freely.
    if (element && element->gameObject().ActiveSelf() != on) {
        element->gameObject().SetActive(on);
    }
}

void SetObjectActive(engine::GameObject* obj, bool on) {
    if (obj && obj->ActiveSelf() != on) {
        obj->SetActive(on);
    }
}

double Now() {
    return engine::Time::GameTime();
}

void OpenByName(WindowName name) {
    (void)WindowManager::Instance()->OpenWindowBase(name);
}

// The controls as the game's port. Calls that need the window before it was first opened are logged and
// dropped: the puzzle shows its button again when it becomes active.
class ControlsPort final : public IInSceneControls {
public:
    bool Exists() override { return Window_Common::GetWindow() != nullptr; }
    // The manager having the window is what counts as opened, so this is the same test as Exists.
    bool WasEverOpened() override { return Exists(); }
    void OpenWindow() override { (void)Window_Common::OpenWindow(); }
    void RefreshLanguageText() override {
        if (Window_Common* w = Window_Common::GetWindow()) {
            w->RefreshLanguageText();
        }
    }
    void PlayTipsAnimation() override {
        if (Window_Common* w = Window_Common::GetWindow(); w) {
            w->PlayTipsAnimation();
        }
    }
    void ShowSkipBtn(int skipNum, std::function<bool()> skipCallBack) override {
        if (Window_Common* w = Need("ShowSkipBtn")) {
            w->ShowSkipBtn(skipNum, std::move(skipCallBack));
        }
    }
    void HideSkipBtn() override {
        if (Window_Common* w = Window_Common::GetWindow()) {
            w->HideSkipBtn();
        }
    }
    void ShowResetBtn(std::function<void()> resetCallBack) override {
        if (Window_Common* w = Need("ShowResetBtn")) {
            w->ShowResetBtn(std::move(resetCallBack));
        }
    }
    void HideReset() override {
        if (Window_Common* w = Window_Common::GetWindow()) {
            w->HideReset();
        }
    }
    void ShowGamesArePlayed(const std::string& info) override {
        if (Window_Common* w = Need("ShowGamesArePlayed")) {
            w->ShowGamesArePlayed(info);
        }
    }
    void HideGamesArePlayed() override {
        if (Window_Common* w = Window_Common::GetWindow()) {
            w->HideGamesArePlayed();
        }
    }
    void RefreshTotalGold() override {
        if (Window_Common* w = Window_Common::GetWindow()) {
            w->RefreshTotalGold();
        }
    }

private:
    // Used by the three Show calls, where a button, callback or text would be lost and the log
    // should tell. The hide and refresh calls have nothing to do without a window, so they stay
    // silent.
    static Window_Common* Need(const char* call) {
        Window_Common* w = Window_Common::GetWindow();
        if (!w) {
            engine::Log::Warning(std::string("the in-scene controls were never opened: ") + call + " does nothing");
        }
        return w;
    }
};

} // namespace

// Reflection knows the fields and handlers by these strings. A member that is to be reached by
// name has to be listed here, and renaming one means checking who uses its string.
void Window_Common::Reflect(engine::TypeBuilder<Window_Common>& t) {
    t.Base<WindowBase>();
    t.Field("m_SkipImage", &Window_Common::m_SkipImage);
    t.Field("m_MissionNameText", &Window_Common::m_MissionNameText);
    t.Field("m_SkipText", &Window_Common::m_SkipText);
    t.Field("m_ResetText", &Window_Common::m_ResetText);
    t.Field("m_GoldText", &Window_Common::m_GoldText);
    t.Field("m_FreeText", &Window_Common::m_FreeText);
    t.Field("m_TipText", &Window_Common::m_TipText);
    t.Field("m_ClickEffectTrans", &Window_Common::m_ClickEffectTrans);
    t.Field("m_SkipNumText", &Window_Common::m_SkipNumText);
    t.Field("m_GamePlayText", &Window_Common::m_GamePlayText);
    t.Field("m_ResetImage", &Window_Common::m_ResetImage);
    t.Field("m_HelpTrans", &Window_Common::m_HelpTrans);
    t.Field("m_GamePlayImage", &Window_Common::m_GamePlayImage);
    t.Field("m_magnifierImage", &Window_Common::m_magnifierImage);
    t.Field("m_Item", &Window_Common::m_Item);
    t.Field("m_Map", &Window_Common::m_Map);
    t.Field("m_Delete", &Window_Common::m_Delete);
    t.Method("Btn_Skip", &Window_Common::Btn_Skip);
    t.Method("Btn_Reset", &Window_Common::Btn_Reset);
    t.Method("Btn_Help", &Window_Common::Btn_Help);
    t.Method("Btn_Lucky", &Window_Common::Btn_Lucky);
    t.Method("Btn_Store", &Window_Common::Btn_Store);
    t.Method("Btn_BackToStart", &Window_Common::Btn_BackToStart);
    t.Method("Btn_PanelClose", &Window_Common::Btn_PanelClose);
    t.Method("Btn_PopClose", &Window_Common::Btn_PopClose);
    t.Method("OnClickGamesArePlayed", &Window_Common::OnClickGamesArePlayed);
    t.Method("Btn_PlayPrompt", &Window_Common::Btn_PlayPrompt);
    t.Method("Btn_Map", &Window_Common::Btn_Map);
    t.Method("Btn_Item", &Window_Common::Btn_Item);
    t.Method("Btn_Delete", &Window_Common::Btn_Delete);
    t.Method("RefreshTotalGold", &Window_Common::RefreshTotalGold);
    t.Method("RefreshLanguageText", &Window_Common::RefreshLanguageText);
}

Window_Common* Window_Common::OpenWindow() {
    // Callers must expect null: while the interface is hidden the controls are not opened at all.
    if (GameDataManager::IsHideUI) {
        return nullptr;
    }
    return WindowManager::Instance()->OpenWindow<Window_Common>(WindowName::Window_Common);
}

Window_Common* Window_Common::GetWindow() {
    // Asks whether the manager and then the window exist before fetching, so a mere query returns
    // null quietly. The port and CloseWindow rely on this.
    if (!WindowManager::Exists() || !WindowManager::Instance()->HasWindow(WindowName::Window_Common)) {
        return nullptr;
    }
    return WindowManager::Instance()->GetWindow<Window_Common>(WindowName::Window_Common);
}

void Window_Common::CloseWindow() {
    if (GetWindow()) {
        WindowManager::Instance()->CloseWindow(WindowName::Window_Common);
    }
}

void Window_Common::Init(WindowName Name) {
    WindowBase::Init(Name);
    BuildClickTweener();
    // m_MissionNameID is normally still empty here, so the chapter's name is left alone until Open
    // sets it.
    RefreshLanguageText();
    BuildTipsSequence();
    // Until a puzzle offers them, the puzzle buttons are off.
    SetObjectActive(m_SkipImage.Get(), false);
    SetObjectActive(m_ResetImage.Get(), false);
    SetObjectActive(m_GamePlayImage.Get(), false);
    ShowDeveloperButtons();
}

// The ripple spins once from 0 to 0.5 s, while shrinking and fading start at 0.1 s and last 0.4 s,
// so all of it ends together. Without the transform no sequence is built, and CheckRipple leaves
// early on the same test.
void Window_Common::BuildClickTweener() {
    engine::RectTransform* trans = m_ClickEffectTrans.Get();
    if (!trans) {
        return;
    }
    m_ClickTweener = engine::NewSequence();
    m_ClickTweener.Insert(0, engine::RotateTo(*trans, {0, 0, -360}, 0.5f, engine::RotateMode::FastBeyond360)
                                 .SetEase(engine::Ease::Linear));
    m_ClickTweener.Insert(0.1f, engine::ScaleTo(*trans, 0.f, 0.4f));
    if (auto* image = trans->GetComponent<engine::Image>()) {
        m_ClickTweener.Insert(0.1f, engine::Fade(*image, 0.f, 0.4f));
    }
    // Without this the finished sequence would be discarded, and CheckRipple could not restart it
    // for the next tap.
    m_ClickTweener.SetAutoKill(false).SetTarget(trans);
    // Played to its end at once: the ripple starts out invisible, and each restart replays it from the
    // template's own scale and alpha.
    m_ClickTweener.Complete();
}

// One beat lasts 0.3 s growing, 5 x 0.1 s shaking, 0.2 s shrinking and 0.5 s waiting, 1.5 s in
// all, so the three beats take 4.5 s.
void Window_Common::BuildTipsSequence() {
    engine::Image* icon = m_magnifierImage.Get();
    engine::RectTransform* trans = icon ? icon->rectTransform() : nullptr;
    if (!trans) {
        return;
    }
    m_tipsSequence = engine::NewSequence();
    for (int beat = 0; beat < 3; ++beat) {
        m_tipsSequence.Append(engine::ScaleTo(*trans, 1.1f, 0.3f));
        for (float angle : {20.f, -20.f, 20.f, -20.f, 0.f}) {
            // Each turn is added to the current rotation: 20 - 20 + 20 - 20 + 0 is 0, so the icon
            // ends a beat at the angle it began with. Changed angles must still add up to 0, or
            // the icon drifts with every pulse.
            m_tipsSequence.Append(engine::RotateTo(*trans, {0, 0, angle}, 0.1f, engine::RotateMode::LocalAxisAdd));
        }
        m_tipsSequence.Append(engine::ScaleTo(*trans, 0.85f, 0.2f));
        m_tipsSequence.AppendInterval(0.5f);
    }
    // Comes after the last wait, so the rest between pulses is counted from the very end of the
    // sequence.
    m_tipsSequence.AppendCallback([this] { OnTipsSequenceEnd(); });
    m_tipsSequence.SetAutoKill(false).SetTarget(trans);
    // To its end pose without the callback: the first pulse comes with the first frame.
    m_tipsSequence.GotoEnd();
}

void Window_Common::Open() {
    WindowBase::Open();
    // The title names the chapter in play, whichever chapter opened the controls.
    m_MissionNameID = std::to_string(MissionManager::GetNowChapter() + WindowTexts::kMissionNameBase);
    SetLabel(m_MissionNameText.Get(), m_MissionNameID);
    RefreshTotalGold();
    CheckTipsAnimation();
    ShowDeveloperButtons();
}

// Run at Init and at each Open, so a changed debug flag shows at the next opening.
void Window_Common::ShowDeveloperButtons() {
    const bool debug = GameDataManager::IsDubug;
    SetObjectActive(m_Item.Get(), debug);
    SetObjectActive(m_Map.Get(), debug);
    SetObjectActive(m_Delete.Get(), debug);
}

void Window_Common::Update() {
    CheckRipple();
    CheckTipsAnimation();
}

void Window_Common::CheckRipple() {
    engine::RectTransform* trans = m_ClickEffectTrans.Get();
    UIRoot* root = UIRoot::Instance.Get();
    if (!trans || !root || !engine::Input::PointerDownThisFrame()) {
        return;
    }
    const engine::Vec2 screen = engine::Input::PointerPosition();
    engine::GraphicRaycaster* raycaster = root->m_GraphicRaycast.Get();
    // A tap that hits something on the root canvas gets no ripple. If the raycaster is missing,
    // every tap gets one.
    if (raycaster && !raycaster->Raycast(screen).empty()) {
        return;
    }
    engine::Vec3 world = engine::RectTransformUtility::ScreenToWorldPoint(screen);
    // Only the x and y of the tap matter; the ripple stays in the plane z = 0.
    world.z = 0;
    trans->SetPosition(world);
    // A quick second tap cuts the first ripple short and replays it from the start at the new
    // place.
    m_ClickTweener.Restart();
}

void Window_Common::CheckTipsAnimation() {
    // Set while a pulse runs, and also by StopTipsAnimation to hold pulses back.
    if (m_isShowTipAnimation) {
        return;
    }
    // The timer holds the game time at which the next pulse is due. With 100 as the due time, 98
    // leaves 2 and exactly 100 leaves 0, which still waits; the first frame past 100 starts the
    // pulse.
    m_tipsInterWaitTime = m_tipsAttackTimer - Now();
    if (m_tipsInterWaitTime < 0) {
        m_tipsAttackTimer = 0;
        m_tipsInterWaitTime = 0;
        m_isShowTipAnimation = true;
        m_tipsSequence.Restart();
    }
}

// Called by the sequence itself. Clearing the flag lets CheckTipsAnimation count again, now
// towards a due time one full rest away.
void Window_Common::OnTipsSequenceEnd() {
    m_isShowTipAnimation = false;
    m_tipsAttackTimer = Now() + WindowTexts::kTipsRestSeconds;
}

// Ends a running pulse and begins a full rest; the next pulse then comes from CheckTipsAnimation.
// Jumping to the end skips the sequence's callback, so the flag and the due time are set here by
// hand. This also lifts an earlier StopTipsAnimation.
void Window_Common::PlayTipsAnimation() {
    m_tipsSequence.GotoEnd();
    m_isShowTipAnimation = false;
    m_tipsAttackTimer = Now() + WindowTexts::kTipsRestSeconds;
}

void Window_Common::StopTipsAnimation() {
    m_tipsSequence.GotoEnd();
    // The flag is set although nothing plays, so CheckTipsAnimation returns at once in each frame
    // and no new pulse starts until something clears it.
    m_isShowTipAnimation = true;
}

void Window_Common::ShowTipAnimation() {
    // Leaves the flag alone. After a stop, the callback at the end of this pulse clears it, and
    // the regular pulses resume.
    m_tipsSequence.Restart();
}

void Window_Common::RestTipsInterstitialTime() {
    // Moves only the due time. A pulse already running goes on and sets the time again when it
    // ends.
    m_tipsAttackTimer = Now() + WindowTexts::kTipsRestSeconds;
}

void Window_Common::RefreshTotalGold() {
    if (engine::Text* text = m_GoldText.Get()) {
        text->SetText(std::to_string(GameDataManager::Gold()));
    }
}

void Window_Common::RefreshLanguageText() {
    SetLabel(m_SkipText.Get(), WindowTexts::kSkip);
    SetLabel(m_ResetText.Get(), WindowTexts::kReset);
    SetLabel(m_GamePlayText.Get(), WindowTexts::kGamePlay);
    SetLabel(m_TipText.Get(), WindowTexts::kTip);
    SetLabel(m_FreeText.Get(), WindowTexts::kFree);
    // Empty until Open or RefreshName has chosen a title; there is no text to look up before that.
    if (!m_MissionNameID.empty()) {
        SetLabel(m_MissionNameText.Get(), m_MissionNameID);
    }
}

// Takes the title from the given mission instead of the chapter in play. The next Open replaces it
// again.
void Window_Common::RefreshName(const MissionBase& Mission) {
    m_MissionNameID = std::to_string(static_cast<int>(Mission.Name()) + WindowTexts::kMissionNameBase);
    SetLabel(m_MissionNameText.Get(), m_MissionNameID);
}

void Window_Common::ShowSkipBtn(int SkipNum, SkipAction SkipCallBack) {
    SetObjectActive(m_SkipImage.Get(), true);
    // The number shown on the button is the same one Btn_Skip passes on as the price, so both are
    // set together here.
    m_SkipNum = SkipNum;
    m_SkipCallBack = std::move(SkipCallBack);
    if (engine::Text* text = m_SkipNumText.Get()) {
        text->SetText(std::string(WindowTexts::kSkipPricePrefix) + std::to_string(SkipNum));
    }
}

void Window_Common::HideSkipBtn() {
    SetObjectActive(m_SkipImage.Get(), false);
    // Lets go of whatever the puzzle's callback captured, so it is not kept beyond the button's
    // use.
    m_SkipCallBack = nullptr;
}

void Window_Common::ShowResetBtn(std::function<void()> resetCallBack) {
    SetObjectActive(m_ResetImage.Get(), true);
    m_ResetCallBack = std::move(resetCallBack);
}

void Window_Common::HideReset() {
    SetObjectActive(m_ResetImage.Get(), false);
    // This may run from inside the reset callback itself, which is why Btn_Reset calls a copy.
    m_ResetCallBack = nullptr;
}

void Window_Common::ShowGamesArePlayed(const std::string& info) {
    SetObjectActive(m_GamePlayImage.Get(), true);
    m_gamePlayInfo = info;
}

void Window_Common::HideGamesArePlayed() {
    // The text is kept; the next ShowGamesArePlayed overwrites it.
    SetObjectActive(m_GamePlayImage.Get(), false);
}

void Window_Common::Btn_Skip() {
    Click();
    // The same rule as the root canvas's skip button, so both charge alike.
    UIRoot::PayForSkip(m_SkipNum, m_SkipCallBack);
}

void Window_Common::Btn_Reset() {
    Click();
    if (m_ResetCallBack) {
        // HideReset clears the member, and a function destroyed during its own call would lose its
        // captures while still using them. The copy lives until the call returns.
        std::function<void()> reset = m_ResetCallBack; // the reset may hide this button
        reset();
    }
}

void Window_Common::Btn_Help() {
    (void)Window_AlreadyBuyTip::OpenWindow();
}

void Window_Common::Btn_Lucky() {
    OpenByName(WindowName::Window_Lucky);
}

void Window_Common::Btn_Store(bool isShowAd) {
    // With the flag set the player gets the ad dialog and the store stays closed.
    if (isShowAd) {
        GameServices::Get().confirm->ShowADConfirm(1);
        return;
    }
    OpenByName(WindowName::Window_Store);
}

void Window_Common::Btn_BackToStart() {
    Click();
    // Opens the settings window; nothing here leaves the puzzle directly.
    GameServices::Get().settings->OpenWindow(true);
}

void Window_Common::Btn_PanelClose() {
    Click();
    PanelMgr::Instance()->ClosePanel();
}

void Window_Common::Btn_PopClose() {
    Click();
    PopMgr::Instance()->ClosePop();
}

void Window_Common::OnClickGamesArePlayed() {
    Click();
    // With no explanation stored, the click makes its sound and opens nothing.
    if (m_gamePlayInfo.empty()) {
        return;
    }
    if (auto* window = Window_GamesPlayed::OpenWindow()) {
        window->ShowContent(m_gamePlayInfo);
    }
}

void Window_Common::Btn_PlayPrompt() {
    Click();
}

void Window_Common::Btn_Map() {
    Click();
    OpenByName(WindowName::Window_Map);
}

void Window_Common::Btn_Item() {
    Click();
    OpenByName(WindowName::Window_GetBagItem);
}

// The button is shown under IsDubug, but deleting depends on DevToolsAllowed, so a visible button
// alone is not enough.
void Window_Common::Btn_Delete() {
    // A player's run deletes nothing, whatever the button's state.
    if (!AppConst::DevToolsAllowed()) {
        engine::Log::Warning("developer tools are not allowed: the newest chapter key stays");
        return;
    }
    GameDataManager::DeleteLastMissionData();
}

void InstallInSceneControls() {
    // The port holds no window of its own, so it can be installed before the controls are first
    // opened. Installing again replaces the earlier port.
    GameServices::Get().controls = std::make_unique<ControlsPort>();
    InstallGoldRefresh(); // the totals shown here are refreshed with the others
    // The root canvas is looked up when a text arrives, not now; a text that comes while there is
    // none is dropped.
    GameDataHooks::SetShowFloatingText([](const std::string& text) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowFloatingText(text);
        }
    });
}
