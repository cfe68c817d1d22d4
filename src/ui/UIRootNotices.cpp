// The root canvas's notices, buttons and camera filters.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraFilters.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/DelayCallAction.h"
#include "sdk/Log.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"

#include <algorithm>

namespace {
// Switches the component only; its game object stays as active as it was.
void SetShown(engine::Component* c, bool on) {
    if (c) {
        c->SetEnabled(on);
    }
}

// Holds the root by Ref and looks it up after the wait, because the root may be destroyed during
// those three seconds.
engine::Routine HideTopAfter(engine::Ref<UIRoot> root) {
    co_await engine::WaitSeconds{3.f};
    if (auto* r = root.Get()) {
        SetShown(r->m_TopText.Get(), false);
        SetShown(r->m_TopMaskBg.Get(), false);
    }
}
} // namespace

// Treats the argument as a language id and shows it as it stands when no translation is found. An
// empty string is ignored and leaves the current notice up.
void UIRoot::ShowTop(const std::string& Text) {
    if (Text.empty()) {
        return;
    }
    std::string shown = LanguageManager::GetText(Text);
    ShowTopText(shown.empty() ? Text : shown);
}

void UIRoot::ShowTopText(const std::string& Text) {
    auto* delay = DelayCallAction::Instance();
    // Cancels the previous notice's timer. Otherwise a notice shown 2 s after another would be
    // hidden by the old timer after 1 s instead of getting its own 3 s.
    if (delay) {
        delay->RemoveCoroutine(std::string(UiNames::kHideTopTextRoutine));
    }
    if (auto* text = m_TopText.Get()) {
        text->SetText(Text);
    }
    SetShown(m_TopText.Get(), true);
    SetShown(m_TopMaskBg.Get(), true);
    // Without the delay runner nothing hides the notice until HideTopText is called.
    if (delay) {
        delay->AddCoroutine(std::string(UiNames::kHideTopTextRoutine),
                            HideTopAfter(engine::Ref<UIRoot>(this)));
    }
}

void UIRoot::HideTopText() {
    // The timer goes too, so that it cannot fire later into a new notice.
    if (auto* delay = DelayCallAction::Instance()) {
        delay->RemoveCoroutine(std::string(UiNames::kHideTopTextRoutine));
    }
    SetShown(m_TopText.Get(), false);
    SetShown(m_TopMaskBg.Get(), false);
}

// Builds one sequence that every message reuses: the box moves to local y 200 while box and text
// fade out together over 3 s. Init must have set m_FloatingTrans before, or nothing is built.
void UIRoot::BuildFloatingSequence() {
    auto* bg = m_FloatingBg.Get();
    auto* trans = m_FloatingTrans.Get();
    if (!bg || !trans) {
        return;
    }
    m_FloatingTweener = engine::NewSequence();
    m_FloatingTweener.Append(engine::MoveLocalY(*trans, 200.f, 3.f)).Join(engine::Fade(*bg, 0.f, 3.f));
    if (auto* text = m_FloatingText.Get()) {
        m_FloatingTweener.Join(engine::Fade(*text, 0.f, 3.f));
    }
    m_FloatingTweener.SetAutoKill(false).SetTarget(trans);
    // Rest faded out; the start values stay the template's, so every message starts from them.
    m_FloatingTweener.GotoEnd();
}

void UIRoot::ShowFloatingText(const std::string& Text) {
    auto* text = m_FloatingText.Get();
    if (!text) {
        return;
    }
    text->SetText(Text);
    if (auto* trans = m_FloatingTrans.Get()) {
        // Measured after SetText, because the preferred size depends on the new text. The box gets
        // 50 units more in each direction: a 300x40 text gives 350x90.
        trans->SetSizeDelta({text->PreferredWidth() + 50.f, text->PreferredHeight() + 50.f});
    }
    // A message that arrives while another is floating replaces it and starts the movement over.
    m_FloatingTweener.Restart();
}

void UIRoot::ShowGameText(const std::string& str) {
    // Locks the panel against Btn_HideGameText until the one-second fade has ended.
    canClose = false;
    if (auto* panel = m_GameTextObj.Get()) {
        panel->SetActive(true);
    }
    auto* text = m_GameText.Get();
    if (!text) {
        // With no text there is no fade to unlock the panel, so it becomes closable at once.
        canClose = true;
        return;
    }
    text->SetColor({0, 0, 0, 0});
    engine::Ref<UIRoot> self(this);
    engine::Fade(*text, 1.f, 1.f).SetTarget(text).OnComplete([self, str] {
        if (self && self->m_GameText) {
            self->m_GameText->SetText(str);
            self->canClose = true;
        }
    });
}

void UIRoot::Btn_HideGameText() {
    if (canClose && m_GameTextObj) {
        m_GameTextObj->SetActive(false);
    }
}

// Its negative is the banner's hidden x position; 0 when the image is missing.
float UIRoot::BannerWidth() const {
    auto* image = m_AchievementImage.Get();
    auto* rt = image ? image->rectTransform() : nullptr;
    return rt ? rt->GetRect().width : 0.f;
}

void UIRoot::BuildAchievementSequence() {
    auto* image = m_AchievementImage.Get();
    auto* rt = image ? image->rectTransform() : nullptr;
    if (!rt) {
        return;
    }
    const float width = BannerWidth();
    m_AchievementTweener = engine::NewSequence();
    m_AchievementTweener
        .AppendCallback([this] {
            isShowAchievement = true;
            SoundManager::Effect(std::string(UiNames::kWindowOpen));
        })
        .Append(engine::MoveAnchoredX(*rt, 0.f, 1.f))
        .AppendInterval(2.f)
        .AppendCallback([] { SoundManager::Effect(std::string(UiNames::kWindowClose)); })
        .Append(engine::MoveAnchoredX(*rt, -width, 0.3f))
        .AppendCallback([this] { ShowAchievementComplete(); });
    m_AchievementTweener.SetAutoKill(false).SetTarget(this);
    m_AchievementTweener.GotoEnd();
    // Parks the banner off its place until the first achievement: a width of 400 puts it at x
    // -400. The y position is kept.
    rt->SetAnchoredPosition({-width, rt->AnchoredPosition().y});
}

// Fills in the texts and replays the sequence; the queue and the flag are the caller's business.
void UIRoot::ShowBanner(const AchievementTitle& banner) {
    if (auto* t = m_AchievementTitleText.Get()) {
        t->SetText(banner.title);
    }
    if (auto* t = m_AchievementText.Get()) {
        t->SetText(banner.content);
    }
    m_AchievementTweener.Restart();
}

void UIRoot::ShowAchievement(const std::string& title, const std::string& content) {
    Log::i(std::string(UiNames::kLogAchievementTitle) + title + std::string(UiNames::kLogAchievementContent) +
           content);
    // The entry on show stays at the front of the queue until its banner ends. With A showing,
    // adding B gives A, B; when A ends it is erased and B is shown.
    m_AchievementList.push_back({title, content});
    if (isShowAchievement) {
        return;
    }
    // Set here as well as in the sequence's first callback, so that a second achievement arriving
    // before that callback queues up instead of restarting the banner.
    isShowAchievement = true;
    ShowBanner(m_AchievementList.front());
}

// Reached from the end of the sequence or from a tap's slide-out. It erases the front entry, so it
// must run once for each banner; a second run would drop one nobody has seen.
void UIRoot::ShowAchievementComplete() {
    isShowAchievement = false;
    if (m_AchievementList.empty()) {
        return;
    }
    m_AchievementList.erase(m_AchievementList.begin());
    if (m_AchievementList.empty()) {
        return;
    }
    isShowAchievement = true;
    ShowBanner(m_AchievementList.front());
}

void UIRoot::Btn_Achievement() {
    // A second tap while the banner already slides out must not dismiss the next one unseen.
    if (m_BannerDismiss.IsActive()) {
        return;
    }
    auto* image = m_AchievementImage.Get();
    auto* rt = image ? image->rectTransform() : nullptr;
    // Stops the sequence so that its own slide and closing callback do not run beside the
    // dismissal, which would advance the queue twice.
    m_AchievementTweener.Pause();
    SoundManager::Effect(std::string(UiNames::kWindowClose));
    // With nothing to slide, the queue moves on at once.
    if (!rt) {
        ShowAchievementComplete();
        return;
    }
    engine::Ref<UIRoot> self(this);
    m_BannerDismiss = engine::MoveAnchoredX(*rt, -BannerWidth(), 0.2f);
    m_BannerDismiss.SetTarget(rt).OnComplete([self] {
        if (self) {
            self->ShowAchievementComplete();
        }
    });
}

// Wraps an action without a result so that it always answers true. An empty action does too, so
// PayForSkip takes the price for it.
UIRoot::SkipAction UIRoot::PlainSkip(Callback action) {
    return [action = std::move(action)] {
        if (action) {
            action();
        }
        return true;
    };
}

// One button serves all callers: the latest action and price replace the earlier ones.
void UIRoot::ShowSkipBtn(int SkipNum, SkipAction SkipCallBack) {
    if (auto* image = m_SkipImage.Get()) {
        image->gameObject().SetActive(true);
    }
    SetShown(m_SkipImage.Get(), true);
    SetShown(m_SkipText.Get(), true);
    m_SkipCallBack = std::move(SkipCallBack);
    m_SkipNum = SkipNum;
    if (auto* text = m_SkipText.Get()) {
        text->SetText(std::to_string(SkipNum));
    }
}

void UIRoot::HideSkipBtn() {
    if (auto* image = m_SkipImage.Get()) {
        image->gameObject().SetActive(false);
    }
    SetShown(m_SkipImage.Get(), false);
    SetShown(m_SkipText.Get(), false);
    // Drops the action along with anything it captured; a later press only plays the sound.
    m_SkipCallBack = nullptr;
}

void UIRoot::Btn_Skip() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    if (!m_SkipCallBack) {
        return;
    }
    PayForSkip(m_SkipNum, m_SkipCallBack);
}

void UIRoot::PayForSkip(int price, const SkipAction& action) {
    if (!action) {
        return;
    }
    // Having exactly the price is enough: 50 gold pays for 50. With 20 gold the dialog opens, the
    // action does not run and nothing is taken.
    if (GameDataManager::Gold() < price) {
        GameServices::Get().confirm->ShowGoldNotEnough(nullptr);
        return;
    }
    SkipAction run = action; // the action may replace the button's action
    // A skip that opened nothing (the lock was already open, or refused) costs nothing.
    if (run()) {
        // The gold is read again because the action may have changed it: from 100, an action that
        // adds 20 at a price of 30 leaves 90.
        GameDataManager::SetGold(GameDataManager::Gold() - price);
    }
}

void UIRoot::ShowResetBtn(Callback resetCallBack) {
    if (auto* image = m_ResetImage.Get()) {
        image->gameObject().SetActive(true);
    }
    SetShown(m_ResetImage.Get(), true);
    m_ResetCallBack = std::move(resetCallBack);
}

void UIRoot::HideReset() {
    if (auto* image = m_ResetImage.Get()) {
        image->gameObject().SetActive(false);
    }
    SetShown(m_ResetImage.Get(), false);
    // Cleared with the button so that a stale action cannot run for a later screen.
    m_ResetCallBack = nullptr;
}

void UIRoot::Btn_Reset() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    if (m_ResetCallBack) {
        // Runs a copy, because the action may call HideReset or ShowResetBtn and so replace the
        // stored function while it is running.
        Callback action = m_ResetCallBack;
        action();
    }
}

// Shares the button, its label and m_breakAction with ShowChatBreak; whichever was called last
// decides what a press does. If the label has no translation, its id is shown.
void UIRoot::ShowGuidBreak(Callback breakAction) {
    if (auto* text = m_breakText.Get()) {
        const std::string id(UiNames::kGuideBreakTextId);
        std::string shown = LanguageManager::GetText(id);
        text->SetText(shown.empty() ? id : shown);
    }
    if (m_breakButton) {
        m_breakButton->SetActive(true);
    }
    m_breakAction = std::move(breakAction);
}

void UIRoot::ShowChatBreak(Callback breakAction) {
    if (auto* text = m_breakText.Get()) {
        const std::string id(UiNames::kChatBreakTextId);
        std::string shown = LanguageManager::GetText(id);
        text->SetText(shown.empty() ? id : shown);
    }
    if (m_breakButton) {
        m_breakButton->SetActive(true);
    }
    m_breakAction = std::move(breakAction);
}

void UIRoot::CloseBreakButton() {
    m_breakAction = nullptr;
    if (m_breakButton) {
        m_breakButton->SetActive(false);
    }
}

// A press does not close the button; an action that wants it gone has to call CloseBreakButton.
void UIRoot::OnClickBreakButton() {
    if (!m_breakAction) {
        return;
    }
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    // A copy again, since CloseBreakButton clears m_breakAction while the action may still be
    // running.
    Callback action = m_breakAction;
    action();
}

// Only sets the target and speed and enables the filter; Update moves the filter's fade towards
// the target frame by frame.
void UIRoot::ShowDrunk() {
    fade = 1;
    fadeSpeed = 1;
    SetShown(m_Drunk.Get(), true);
}

void UIRoot::HideDrunk() {
    // The filter stays enabled while it fades; Update disables it once it is faint enough.
    fade = 0;
}

void UIRoot::ShowEffect() {
    SetShown(m_Grain.Get(), true);
    SetShown(m_Artefact.Get(), true);
    SetShown(m_Vignetting.Get(), true);
    SetShown(m_Glow.Get(), true);
    SetShown(m_Chromatical2.Get(), true);
    // Update eases the drunk filter with the same speed, so this also slows a drunk fade in
    // progress until ShowDrunk sets it back to 1.
    fadeSpeed = 0.5f;
    m_IsShowEffects = true;
    if (auto* v = m_Vignetting.Get()) {
        // The fade starts from the filter's own colour, so only the alpha changes.
        colorEffects = v->VignettingColor();
    }
    engine::Ref<UIRoot> self(this);
    // Two tweens of 4 s run side by side: this one lowers the vignette's alpha, the next lowers
    // FadeEffects. They change only the fields; Update copies the values to the filters.
    engine::To([self] { return self ? self->colorEffects.a : 0.f; },
               [self](float a) {
                   if (self) {
                       self->colorEffects.a = a;
                   }
               },
               0.f, 4.f)
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) {
                return;
            }
            // Ends the copying in Update and switches off the faded filters. The grain is left on
            // until CloseEffect.
            self->m_IsShowEffects = false;
            SetShown(self->m_Artefact.Get(), false);
            SetShown(self->m_Vignetting.Get(), false);
            SetShown(self->m_Glow.Get(), false);
            SetShown(self->m_Chromatical2.Get(), false);
        });
    engine::To([self] { return self ? self->FadeEffects : 0.f; },
               [self](float v) {
                   if (self) {
                       self->FadeEffects = v;
                   }
               },
               0.f, 4.f)
        .SetTarget(this);
}

// Does not stop the tweens; Update skips disabled filters, so their values reach nothing.
void UIRoot::CloseEffect() {
    SetShown(m_Grain.Get(), false);
    SetShown(m_Artefact.Get(), false);
    SetShown(m_Vignetting.Get(), false);
    SetShown(m_Glow.Get(), false);
    SetShown(m_Chromatical2.Get(), false);
}

void UIRoot::Update() {
    if (auto* drunk = m_Drunk.Get(); drunk && drunk->Enabled()) {
        const float s = drunk->Fade();
        // Covers a share of the remaining distance each frame: from 1 towards 0 at speed 1, frames
        // of 0.1 s give 0.9, then 0.81. The cap at 1 keeps a very long frame from overshooting the
        // target.
        drunk->SetFade(s + (fade - s) * std::min(1.f, fadeSpeed * engine::Time::DeltaTime()));
        // Easing gets ever closer to 0 without arriving, hence the threshold. The target is tested
        // too, so that a filter just starting from 0 is not switched off.
        if (s <= 0.1f && fade <= 0.1f) {
            drunk->SetEnabled(false);
        }
    }
    if (m_IsShowEffects) {
        if (auto* f = m_Artefact.Get(); f && f->Enabled()) {
            f->SetFade(FadeEffects);
        }
        if (auto* f = m_Glow.Get(); f && f->Enabled()) {
            f->SetIntensity(FadeEffects);
        }
        if (auto* f = m_Chromatical2.Get(); f && f->Enabled()) {
            f->SetStrength(FadeEffects);
        }
        if (auto* f = m_Vignetting.Get(); f && f->Enabled()) {
            f->SetVignettingColor(colorEffects);
        }
    }
}

// Toggles the windows' game objects directly, without opening or closing them. Windows the manager
// does not have are skipped, but the manager itself must exist.
void UIRoot::ShowUI() {
    auto* wm = WindowManager::Instance();
    for (WindowName name : {WindowName::Window_Common, WindowName::Window_Bag}) {
        if (auto* w = wm->GetWindowBase(name)) {
            w->gameObject().SetActive(true);
        }
    }
}

void UIRoot::HideUI() {
    auto* wm = WindowManager::Instance();
    for (WindowName name : {WindowName::Window_Common, WindowName::Window_Bag}) {
        if (auto* w = wm->GetWindowBase(name)) {
            w->gameObject().SetActive(false);
        }
    }
}

void UIRoot::ShowBagUI() {
    if (auto* w = WindowManager::Instance()->GetWindowBase(WindowName::Window_Bag)) {
        w->gameObject().SetActive(true);
    }
}

void UIRoot::HideBagUI() {
    if (auto* w = WindowManager::Instance()->GetWindowBase(WindowName::Window_Bag)) {
        w->gameObject().SetActive(false);
    }
}

// Covers the texts under the resolution region only.
void UIRoot::RefreshLanguage() {
    auto* region = m_RegionResolutionTran.Get();
    if (region) {
        LanguageManager::RefreshTexts(region->gameObject());
    }
}

void UIRoot::ShowPops() {
    m_PopScaleTweener.Restart();
    if (auto* mask = m_PopCloseMask.Get()) {
        mask->SetEnabled(true);
        // Dims to 200 / 255, about 0.78, in the same 0.3 s the pop-up takes to grow.
        engine::Fade(*mask, 200.f / 255.f, 0.3f).SetTarget(mask);
    }
}

void UIRoot::HidePops() {
    // The pop-up snaps back to its starting scale, while the mask fades for 0.3 s and is disabled
    // only afterwards so that the fade can be seen.
    m_PopScaleTweener.Rewind();
    if (auto* mask = m_PopCloseMask.Get()) {
        engine::Ref<engine::Image> maskRef(mask);
        engine::Fade(*mask, 0.f, 0.3f).SetTarget(mask).OnComplete([maskRef] {
            if (maskRef) {
                maskRef->SetEnabled(false);
            }
        });
    }
}

void UIRoot::Btn_ClosePop() {
    SoundManager::Effect(std::string(UiNames::kTouchButton));
    PopMgr::Instance()->ClosePop();
}

void UIRoot::ShowRightBottomText(const std::string& str) {
    (void)str; // the pulse always shows the same text
    auto* text = m_RightBottomText.Get();
    if (!text) {
        return;
    }
    // The pulse is endless: completing it ends nothing, so the old one is killed before the new one.
    m_TextFadeTweener.Kill(true);
    text->gameObject().SetActive(true);
    const std::string id(UiNames::kRightBottomTextId);
    std::string shown = LanguageManager::GetText(id);
    text->SetText(shown.empty() ? id : shown);
    // Starts clear and then swings between clear and full, 0.8 s each way, until
    // HideRightBottomText.
    text->SetColor({1, 1, 1, 0});
    m_TextFadeTweener = engine::Fade(*text, 1.f, 0.8f);
    m_TextFadeTweener.SetLoops(-1, engine::LoopType::Yoyo).SetTarget(text);
}

void UIRoot::HideRightBottomText() {
    m_TextFadeTweener.Complete();
    m_TextFadeTweener.Kill();
    if (auto* text = m_RightBottomText.Get()) {
        // Deactivating the object hides the text whatever alpha the pulse left it at.
        text->gameObject().SetActive(false);
    }
    Log::i(std::string(UiNames::kLogHideRightBottomText));
}
