/*
 * Fits the root canvas to the device screen and runs its screen-wide effects: black fades, the
 * loading sign, shakes and the camera's projection. Awake publishes the instance; Init then
 * measures the screen and builds the reusable tweens, which rest paused until a later call
 * restarts them, so Init has to come first. The black fades and the loading veil share one image,
 * m_LoadingBg, and the fades count their claims on its touch blocking in m_BlackHolds. Callers
 * chain their next step through the finish callback, which runs inside the call itself when the
 * layer is missing.
 */
#include "ui/UIRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/CameraFilters.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "sdk/Log.h"
#include "shell/GameDataManager.h"
#include "ui/UiNames.h"

namespace {
constexpr engine::Color kClearBlack{0, 0, 0, 0};
constexpr engine::Color kBlack{0, 0, 0, 1};
// Resting colour of the loading text: set before a fade-in so that the text starts invisible.
constexpr engine::Color kClearWhite{1, 1, 1, 0};
// Design size used when the canvas has no scaler to ask; otherwise the scaler's own resolution
// replaces both values.
constexpr float kRefX = 1136;
constexpr float kRefY = 640;
// Widest aspect at which Init turns the clip on: 1920x1080 gives 1.78 and is clipped, 2340x1080
// gives 2.17 and is not.
constexpr float kClipAspect = 1.8f;
} // namespace

// The string keys are separate from the C++ names, so renaming a member does not rename its key.
// m_Canvas and m_FloatingTrans have no entry; Init fills them.
void UIRoot::Reflect(engine::TypeBuilder<UIRoot>& t) {
    t.Field("m_Camera", &UIRoot::m_Camera);
    t.Field("m_RegionResolutionTran", &UIRoot::m_RegionResolutionTran);
    t.Field("m_LoadingBg", &UIRoot::m_LoadingBg);
    t.Field("m_FloatingBg", &UIRoot::m_FloatingBg);
    t.Field("m_TopMaskBg", &UIRoot::m_TopMaskBg);
    t.Field("m_FloatingText", &UIRoot::m_FloatingText);
    t.Field("m_TopText", &UIRoot::m_TopText);
    t.Field("m_RightBottomText", &UIRoot::m_RightBottomText);
    t.Field("m_MissionPanel", &UIRoot::m_MissionPanel);
    t.Field("m_WindowPanels", &UIRoot::m_WindowPanels);
    t.Field("m_GraphicRaycast", &UIRoot::m_GraphicRaycast);
    t.Field("m_LoadText", &UIRoot::m_LoadText);
    t.Field("m_PopCloseMask", &UIRoot::m_PopCloseMask);
    t.Field("m_PopPanel", &UIRoot::m_PopPanel);
    t.Field("m_PopScaleTrans", &UIRoot::m_PopScaleTrans);
    t.Field("m_PopFg", &UIRoot::m_PopFg);
    t.Field("m_PopCloseButton", &UIRoot::m_PopCloseButton);
    t.Field("m_BagPopScaleTrans", &UIRoot::m_BagPopScaleTrans);
    t.Field("m_PanelParent", &UIRoot::m_PanelParent);
    t.Field("m_UIRectMask2D", &UIRoot::m_UIRectMask2D);
    t.Field("m_GameTextObj", &UIRoot::m_GameTextObj);
    t.Field("m_GameText", &UIRoot::m_GameText);
    t.Field("m_LoadingSign", &UIRoot::m_LoadingSign);
    t.Field("BlackMask2", &UIRoot::BlackMask2);
    t.Field("m_SkipImage", &UIRoot::m_SkipImage);
    t.Field("m_SkipText", &UIRoot::m_SkipText);
    t.Field("m_ResetImage", &UIRoot::m_ResetImage);
    t.Field("m_GameTouchGo", &UIRoot::m_GameTouchGo);
    t.Field("m_UITouchGo", &UIRoot::m_UITouchGo);
    t.Field("m_breakButton", &UIRoot::m_breakButton);
    t.Field("m_breakText", &UIRoot::m_breakText);
    t.Field("m_AchievementImage", &UIRoot::m_AchievementImage);
    t.Field("m_AchievementTitleText", &UIRoot::m_AchievementTitleText);
    t.Field("m_AchievementText", &UIRoot::m_AchievementText);
    t.Field("m_ClosePopTransform", &UIRoot::m_ClosePopTransform);
    t.Field("m_Drunk", &UIRoot::m_Drunk);
    t.Field("m_Grain", &UIRoot::m_Grain);
    t.Field("m_Artefact", &UIRoot::m_Artefact);
    t.Field("m_Vignetting", &UIRoot::m_Vignetting);
    t.Field("m_Glow", &UIRoot::m_Glow);
    t.Field("m_Chromatical2", &UIRoot::m_Chromatical2);
    t.Field("m_PainleAmplifyScale", &UIRoot::m_PainleAmplifyScale);
    t.Method("Btn_HideGameText", &UIRoot::Btn_HideGameText);
    t.Method("Btn_Achievement", &UIRoot::Btn_Achievement);
    t.Method("Btn_Skip", &UIRoot::Btn_Skip);
    t.Method("Btn_Reset", &UIRoot::Btn_Reset);
    t.Method("OnClickBreakButton", &UIRoot::OnClickBreakButton);
    t.Method("Btn_ClosePop", &UIRoot::Btn_ClosePop);
    t.Method("DoShake", &UIRoot::DoShake);
    t.Method("ShowDrunk", &UIRoot::ShowDrunk);
    t.Method("HideDrunk", &UIRoot::HideDrunk);
    t.Method("ShowEffect", &UIRoot::ShowEffect);
    t.Method("CloseEffect", &UIRoot::CloseEffect);
}

void UIRoot::Awake() {
    Instance = this;
}

void UIRoot::OnDestroy() {
    // If another root has taken over Instance in its own Awake, that one stays registered.
    if (Instance.Get() == this) {
        Instance = nullptr;
    }
}

// Order matters: BuildFloatingSequence needs m_FloatingTrans, and the full-screen size must be
// known before the black layer is stretched to it.
void UIRoot::Init() {
    m_Canvas = GetComponent<engine::Canvas>();
    if (auto* bg = m_FloatingBg.Get()) {
        m_FloatingTrans = bg->rectTransform();
    }
    engine::Vec2 ref{kRefX, kRefY};
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (scaler) {
        ref = scaler->ReferenceResolution();
    }
    const int width = engine::Application::ScreenWidth();
    const int height = engine::Application::ScreenHeight();
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : ref.x / ref.y;
    m_ScreenAspect = aspect;
    Log::i(std::string(UiNames::kLogScreenWidth) + std::to_string(width));
    Log::i(std::string(UiNames::kLogScreenHeight) + std::to_string(height));
    Log::i(std::string(UiNames::kLogScreenAspect) + Log::ToText(aspect));
    float match = 1;
    // Narrower than the reference, which is 1136 / 640 = 1.775 by default. A 1024x768 screen gives
    // 1.33, so the canvas matches the width, keeps the reference size and counts as a pad.
    if (aspect < ref.x / ref.y) {
        match = 0;
        m_FullScreenScale = {1, 1, 1};
        m_FullScreenSize = ref;
        IsPad = true;
    } else {
        // How much wider the screen is than the reference at equal height. For 2340x1080: 1080 /
        // 640 * 1136 = 1917 and 2340 / 1917 = 1.22, so the full-screen size is about 1387x781. The
        // scale is uniform: the width fits and the height overshoots.
        const float b = static_cast<float>(width) / (static_cast<float>(height) / ref.y * ref.x);
        m_FullScreenScale = {b, b, 1};
        m_FullScreenSize = {ref.x * b, ref.y * b};
        IsPad = false;
    }
    if (scaler) {
        scaler->SetMatchWidthOrHeight(match);
    }
    // Screen pixels per reference unit of height, such as 1080 / 640 = 1.6875.
    m_screenMovescale = static_cast<float>(height) / ref.y;
    if (auto* clip = m_UIRectMask2D.Get()) {
        clip->SetEnabled(aspect <= kClipAspect);
    }
    BuildFloatingSequence();
    if (auto* sign = m_LoadingSign.Get()) {
        // The play and pause hooks below switch the image on and off, so ShowLoading and
        // HideLoading only have to drive the tween. They hold a Ref and test it because the sign
        // may be destroyed before the tween.
        engine::Ref<engine::Image> signRef(sign);
        m_LoadingSignTweener =
            engine::RotateTo(sign->transform(), {0, 0, -360}, 2.f, engine::RotateMode::FastBeyond360);
        m_LoadingSignTweener.SetEase(engine::Ease::Linear)
            .SetAutoKill(false)
            .SetTarget(sign)
            .OnPlay([signRef] {
                if (signRef) {
                    signRef->SetEnabled(true);
                }
            })
            .OnPause([signRef] {
                if (signRef) {
                    signRef->SetEnabled(false);
                }
            });
        m_LoadingSignTweener.Pause();
    }
    if (auto* bg = m_LoadingBg.Get()) {
        m_CloseLoadingTweener = engine::NewSequence();
        // The closing fade of HideLoading: up to full black in 0.5 s, then down to clear in 0.3 s.
        // Auto-kill is off so that the same sequence can be restarted for every loading.
        m_CloseLoadingTweener.Append(engine::Fade(*bg, 1.f, 0.5f)).Append(engine::Fade(*bg, 0.f, 0.3f));
        m_CloseLoadingTweener.SetAutoKill(false).SetTarget(bg);
        m_CloseLoadingTweener.Pause();
        bg->SetEnabled(true);
        if (auto* rt = bg->rectTransform()) {
            rt->SetSizeDelta(m_FullScreenSize);
        }
    }
    if (auto* pop = m_PopScaleTrans.Get()) {
        // OutBack overshoots the full size a little before settling on it. ShowPops restarts this
        // tween and HidePops rewinds it.
        m_PopScaleTweener = engine::ScaleTo(*pop, 1.f, 0.3f);
        m_PopScaleTweener.SetEase(engine::Ease::OutBack).SetAutoKill(false).SetTarget(pop);
        m_PopScaleTweener.Pause();
    }
    BuildAchievementSequence();
}

// The depth's numeric value is the index, so the order of m_WindowPanels must follow the Depth
// enum. A depth beyond the list gives null.
engine::RectTransform* UIRoot::GetWindowPanel(Depth depth) const {
    const auto index = static_cast<size_t>(depth);
    if (index < m_WindowPanels.size()) {
        return m_WindowPanels[index].Get();
    }
    return nullptr;
}

// Looks at the touch flag and not at the alpha, so a fully transparent layer still counts as
// blocking. The TouchGates blockers are not consulted.
bool UIRoot::IsInputBlocked() const {
    auto* bg = m_LoadingBg.Get();
    return bg && bg->IsActiveAndEnabled() && bg->RaycastTarget();
}

// The callback runs once the screen is black or, with a text, after that text has come and gone: t
// = 0.5 with a text calls back about 2.5 s later. The layer stays black until a hide call.
void UIRoot::ShowBlack(float t, Callback FinishCallBack, std::string strText) {
    auto* bg = m_LoadingBg.Get();
    if (!bg) {
        engine::Log::Error("the root canvas has no black layer; ShowBlack calls its callback at once");
        if (FinishCallBack) {
            FinishCallBack();
        }
        return;
    }
    // Taken before the fade starts and given back by ReleaseBlack. Two overlapping shows make 2;
    // the first hide leaves 1 and touches stay swallowed, the second reaches 0 and frees them.
    ++m_BlackHolds;
    bg->SetColor(kClearBlack);
    bg->SetRaycastTarget(true);
    bg->gameObject().SetActive(true);
    if (auto* text = m_LoadText.Get()) {
        text->gameObject().SetActive(true);
        text->SetColor(kClearWhite);
        engine::Fade(*text, 1.f, t).SetTarget(text);
    }
    // With no fade time and no text the callback runs before ShowBlack returns, so the caller must
    // be ready for it. A text still takes its own two seconds.
    if (t <= 0) {
        if (strText.empty()) {
            bg->SetColor(kBlack);
            if (FinishCallBack) {
                FinishCallBack();
            }
        } else {
            StartRoutine(BlackTextSequence(std::move(strText), std::move(FinishCallBack)));
        }
        return;
    }
    engine::Ref<UIRoot> self(this);
    engine::Fade(*bg, 1.f, t)
        .SetEase(engine::Ease::Linear)
        .SetTarget(bg)
        .OnComplete([self, strText = std::move(strText), cb = std::move(FinishCallBack)]() mutable {
            // Once the root or the layer is gone, neither the text nor the callback runs.
            if (!self || !self->m_LoadingBg) {
                return;
            }
            self->m_LoadingBg->SetColor(kBlack);
            if (strText.empty()) {
                if (cb) {
                    cb();
                }
            } else {
                // The lambda is mutable so that it can move the text and the callback on into the
                // routine, which leaves its own copies spent after one run.
                self->StartRoutine(self->BlackTextSequence(std::move(strText), std::move(cb)));
            }
        });
}

// Takes its arguments by value because the routine outlives the call that started it. Timeline:
// 0.5 s fade-in, 1 s at full alpha, 0.5 s fade-out, then the callback. The black hold is not
// released here.
engine::Routine UIRoot::BlackTextSequence(std::string strText, Callback FinishCallBack) {
    if (auto* text = m_LoadText.Get()) {
        text->SetText(strText);
        text->gameObject().SetActive(true);
        text->SetColor(kClearWhite);
        engine::Fade(*text, 1.f, 0.5f).SetTarget(text);
    }
    co_await engine::WaitSeconds{1.5f};
    // The text is fetched again after each wait, since it may have been destroyed meanwhile.
    if (auto* text = m_LoadText.Get()) {
        engine::Fade(*text, 0.f, 0.5f).SetTarget(text);
    }
    co_await engine::WaitSeconds{0.5f};
    if (auto* text = m_LoadText.Get()) {
        text->SetText("");
        text->gameObject().SetActive(false);
        text->SetColor(kClearWhite);
    }
    if (FinishCallBack) {
        FinishCallBack();
    }
}

void UIRoot::ReleaseBlack() {
    // Stops at zero, so a hide without a matching show cannot drive the count negative and cancel
    // a later show's hold.
    if (m_BlackHolds > 0) {
        --m_BlackHolds;
    }
    if (m_BlackHolds == 0 && m_LoadingBg) {
        m_LoadingBg->SetRaycastTarget(false);
    }
}

// The hold is released when the fade ends, not when it starts, and before the callback, so the
// callback already sees the new touch state.
void UIRoot::HideBlack(float t, Callback FinishCallBack) {
    auto* bg = m_LoadingBg.Get();
    // No hold to release: ShowBlack takes none when the layer is missing.
    if (!bg) {
        if (FinishCallBack) {
            FinishCallBack();
        }
        return;
    }
    engine::Ref<UIRoot> self(this);
    auto done = [self, cb = std::move(FinishCallBack)] {
        if (self) {
            self->ReleaseBlack();
        }
        if (cb) {
            cb();
        }
    };
    if (t <= 0) {
        bg->SetAlpha(0);
        done();
        return;
    }
    engine::Fade(*bg, 0.f, t).SetEase(engine::Ease::Linear).SetTarget(bg).OnComplete(std::move(done));
}

// Differs from ShowBlack in that it fades from the layer's present colour instead of resetting it
// to clear, and shows whatever the loading text already holds.
void UIRoot::ShowBlackEx(float t, Callback FinishCallBack) {
    auto* bg = m_LoadingBg.Get();
    if (!bg) {
        if (FinishCallBack) {
            FinishCallBack();
        }
        return;
    }
    // Finishes older fades on the layer first, so that they do not write its alpha against the new
    // one. It comes before the touch flag is set because a finishing HideBlack may clear that
    // flag.
    engine::CompleteTweens(bg);
    ++m_BlackHolds;
    bg->SetRaycastTarget(true);
    if (auto* text = m_LoadText.Get()) {
        text->gameObject().SetActive(true);
        text->SetColor(kClearWhite);
        engine::Fade(*text, 1.f, t).SetTarget(text);
    }
    if (t <= 0) {
        bg->SetColor(kBlack);
        if (FinishCallBack) {
            FinishCallBack();
        }
        return;
    }
    engine::Ref<UIRoot> self(this);
    engine::Fade(*bg, 1.f, t)
        .SetEase(engine::Ease::Linear)
        .SetTarget(bg)
        .OnComplete([self, cb = std::move(FinishCallBack)] {
            // The callback runs even when the root is gone; only the colour needs the layer.
            if (self && self->m_LoadingBg) {
                self->m_LoadingBg->SetColor(kBlack);
            }
            if (cb) {
                cb();
            }
        });
}

void UIRoot::HideBlackEx(float t, Callback FinishCallBack) {
    auto* bg = m_LoadingBg.Get();
    // Released before the fade, unlike in HideBlack: if this was the last hold, touches work while
    // the black is still clearing.
    ReleaseBlack();
    if (auto* text = m_LoadText.Get()) {
        engine::Ref<engine::Text> textRef(text);
        // The text is emptied and deactivated only after its fade, then reset to transparent white
        // for the next show.
        engine::Fade(*text, 0.f, t).SetTarget(text).OnComplete([textRef] {
            if (textRef) {
                textRef->SetText("");
                textRef->gameObject().SetActive(false);
                textRef->SetColor(kClearWhite);
            }
        });
    }
    if (!bg) {
        if (FinishCallBack) {
            FinishCallBack();
        }
        return;
    }
    engine::Fade(*bg, 0.f, t)
        .SetEase(engine::Ease::Linear)
        .SetTarget(bg)
        .OnComplete([cb = std::move(FinishCallBack)] {
            if (cb) {
                cb();
            }
        });
}

// Works on BlackMask2 alone: it neither counts a hold nor changes a touch flag, and fades from the
// mask's present alpha.
void UIRoot::ShowBlack2(float t, Callback FinishCallBack) {
    auto* mask = BlackMask2.Get();
    if (!mask) {
        if (FinishCallBack) {
            FinishCallBack();
        }
        return;
    }
    engine::Fade(*mask, 1.f, t)
        .SetEase(engine::Ease::Linear)
        .SetTarget(mask)
        .OnComplete([cb = std::move(FinishCallBack)] {
            if (cb) {
                cb();
            }
        });
}

void UIRoot::HideBlack2(float t, Callback FinishCallBack) {
    auto* mask = BlackMask2.Get();
    if (!mask) {
        if (FinishCallBack) {
            FinishCallBack();
        }
        return;
    }
    engine::Fade(*mask, 0.f, t)
        .SetEase(engine::Ease::Linear)
        .SetTarget(mask)
        .OnComplete([cb = std::move(FinishCallBack)] {
            if (cb) {
                cb();
            }
        });
}

// Dims the screen to 40 % black and sets the touch flag directly, without counting a hold.
void UIRoot::ShowLoading() {
    if (auto* bg = m_LoadingBg.Get()) {
        bg->SetColor({0, 0, 0, 0.4f});
        bg->SetRaycastTarget(true);
    }
    m_LoadingSignTweener.Restart();
}

// Touches return at once in both cases. With Fade the veil first darkens from 0.4 to full black
// and then clears, 0.8 s in all; without it the veil vanishes immediately.
void UIRoot::HideLoading(bool Fade) {
    m_LoadingSignTweener.Pause();
    if (auto* bg = m_LoadingBg.Get()) {
        bg->SetRaycastTarget(false);
        if (Fade) {
            m_CloseLoadingTweener.Restart();
        } else {
            bg->SetColor(kClearBlack);
        }
    }
}

void UIRoot::Vibrate() {
    if (GameDataManager::IsOpenShake()) {
        engine::Application::Vibrate();
    }
}

// The device vibrates, if the player's setting allows it, even when there is no region to shake.
void UIRoot::DoShake(float times) {
    Vibrate();
    auto* region = m_RegionResolutionTran.Get();
    if (!region) {
        return;
    }
    engine::Ref<engine::RectTransform> regionRef(region);
    // Strength 8 on x and 0 on y, without fading out, so the swing may end off centre; the
    // completion handler puts the region back at the origin.
    engine::ShakeAnchored(*region, times, {8, 0},
                          {.vibrato = 50, .randomness = 180, .snapping = false, .fadeOut = false})
        .SetEase(engine::Ease::Linear)
        .SetTarget(region)
        .OnComplete([regionRef] {
            if (regionRef) {
                regionRef->SetAnchoredPosition({0, 0});
            }
        });
}

// Repeats until StopShake, which needs the handle kept in shakeTweener. The device does not
// vibrate here.
void UIRoot::DoShakeLoop() {
    auto* region = m_RegionResolutionTran.Get();
    if (!region) {
        return;
    }
    shakeTweener = engine::ShakeAnchored(
        *region, 0.5f, {8, 0}, {.vibrato = 50, .randomness = 180, .snapping = false, .fadeOut = false});
    shakeTweener.SetEase(engine::Ease::Linear).SetLoops(-1).SetTarget(region);
}

void UIRoot::StopShake() {
    shakeTweener.Pause();
    shakeTweener.Kill(true);
    shakeTweener = {};
    // A shake stopped midway leaves the region displaced, so the origin is restored by hand.
    if (auto* region = m_RegionResolutionTran.Get()) {
        region->SetAnchoredPosition({0, 0});
    }
}

// The argument is the opposite of the name: true switches orthographic projection off and moves
// the camera to z -554.3, false switches it on at z -5000.
void UIRoot::IsOrthographic(bool is3d) {
    if (auto* cam = m_Camera.Get()) {
        cam->SetOrthographic(!is3d);
        cam->transform().SetLocalPosition({0, 0, is3d ? -554.3f : -5000.f});
    }
}

void UIRoot::SetUIRectMask2DEnabled(bool flag) {
    if (auto* clip = m_UIRectMask2D.Get()) {
        // On a pad the clip stays on whatever the caller asks. IsPad is set by Init.
        clip->SetEnabled(flag || IsPad);
    }
}
