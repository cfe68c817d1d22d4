#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowName.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
class Image;
class RectMask2D;
class RectTransform;
class Text;
class DrunkFilter;
class FilmGrainFilter;
class TvArtefactFilter;
class TvVignettingFilter;
class GlowFilter;
class ChromaticAberrationFilter;
template <typename T>
class TypeBuilder;
} // namespace engine
class Guide;


struct AchievementTitle {
    std::string title;
    std::string content;
};

// The one root canvas: fits the interface to the screen, holds the parents every layer hangs under, and
// offers the screen-wide services (black fades, notices, banner, skip/reset/break buttons, shake, filters).
class UIRoot : public engine::Component {
public:
    using Callback = std::function<void()>;
    // A skip's action answers whether it opened anything; the price is taken only then.
    using SkipAction = std::function<bool()>;
    // A plain action from chapter code, which always counts as a skip that opened.
    [[nodiscard]] static SkipAction PlainSkip(Callback action);
    // What a skip button does once pressed with an action on offer: short of gold, the gold-short dialog
    // and nothing runs; otherwise the action runs and the price is taken only when it opened something.
    static void PayForSkip(int price, const SkipAction& action);
    static void Reflect(engine::TypeBuilder<UIRoot>& t);

    static inline engine::Ref<UIRoot> Instance;

    // Screen fit and preparation; once, right after the template is instantiated.
    void Init();

    // Black layer. Between a ShowBlack and the end of its HideBlack every touch is swallowed; with fades
    // overlapping, touches come back only when the last HideBlack ends.
    void ShowBlack(float t, Callback FinishCallBack, std::string strText = "");
    void HideBlack(float t, Callback FinishCallBack);
    void ShowBlackEx(float t, Callback FinishCallBack);
    void HideBlackEx(float t, Callback FinishCallBack);
    void ShowBlack2(float t, Callback FinishCallBack);
    void HideBlack2(float t, Callback FinishCallBack);
    void ShowLoading();
    void HideLoading(bool Fade);
    void ShowTransLoading() {}
    void Vibrate();
    void DoShake(float times);
    void DoShakeLoop();
    void StopShake();
    void IsOrthographic(bool is3d);
    void SetUIRectMask2DEnabled(bool flag);

    // Notices.
    void ShowTop(const std::string& Text);
    void ShowTopText(const std::string& Text);
    void HideTopText();
    void ShowFloatingText(const std::string& Text);
    void ShowGameText(const std::string& str);
    void Btn_HideGameText();
    void ShowAchievement(const std::string& title, const std::string& content);
    void Btn_Achievement();
    void ShowAchievementComplete();
    // Buttons.
    void ShowSkipBtn(int SkipNum, SkipAction SkipCallBack);
    void HideSkipBtn();
    void Btn_Skip();
    void ShowResetBtn(Callback resetCallBack);
    void HideReset();
    void Btn_Reset();
    void ShowGuidBreak(Callback breakAction);
    void ShowChatBreak(Callback breakAction);
    void CloseBreakButton();
    void OnClickBreakButton();
    // Camera filters.
    void ShowDrunk();
    void HideDrunk();
    void ShowEffect();
    void CloseEffect();
    // In-scene HUD and bag, without their open/close.
    void ShowUI();
    void HideUI();
    void ShowBagUI();
    void HideBagUI();
    void RefreshLanguage();
    void ShowPops();
    void HidePops();
    void Btn_ClosePop();
    void ShowRightBottomText(const std::string& str);
    void HideRightBottomText();

    [[nodiscard]] engine::RectTransform* GetWindowPanel(Depth depth) const;
    [[nodiscard]] bool IsInputBlocked() const;
    // Sets whether the black layer takes touches; clearing waits for the black fades still running.
    void SetBlackTakesTouches(bool takes);
    [[nodiscard]] const std::vector<AchievementTitle>& AchievementQueue() const { return m_AchievementList; }
    [[nodiscard]] bool IsShowAchievement() const { return isShowAchievement; }

    // Screen fit results.
    engine::Vec3 m_FullScreenScale{1, 1, 1};
    engine::Vec2 m_FullScreenSize{1136, 640};
    float m_ScreenAspect = 1;
    bool IsPad = false;
    float m_screenMovescale = 1;
    float m_PainleAmplifyScale = 1.5f;

    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::RectTransform> m_RegionResolutionTran;
    engine::Ref<engine::Image> m_LoadingBg;
    engine::Ref<engine::Image> m_FloatingBg;
    engine::Ref<engine::Image> m_TopMaskBg;
    engine::Ref<engine::Text> m_FloatingText;
    engine::Ref<engine::Text> m_TopText;
    engine::Ref<engine::Text> m_RightBottomText;
    engine::Ref<engine::RectTransform> m_MissionPanel;
    std::vector<engine::Ref<engine::RectTransform>> m_WindowPanels;
    engine::Ref<engine::GraphicRaycaster> m_GraphicRaycast;
    // The tutorial overlay; set by the tutorial when it is built, sized to the full screen.
    engine::Ref<Guide> m_Guide;
    engine::Ref<engine::Text> m_LoadText;
    engine::Ref<engine::Image> m_PopCloseMask;
    engine::Ref<engine::RectTransform> m_PopPanel;
    engine::Ref<engine::RectTransform> m_PopScaleTrans;
    engine::Ref<engine::Image> m_PopFg;
    engine::Ref<engine::Image> m_PopCloseButton;
    engine::Ref<engine::RectTransform> m_BagPopScaleTrans;
    engine::Ref<engine::RectTransform> m_PanelParent;
    engine::Ref<engine::RectMask2D> m_UIRectMask2D;
    engine::Ref<engine::GameObject> m_GameTextObj;
    engine::Ref<engine::Text> m_GameText;
    engine::Ref<engine::RectTransform> m_FloatingTrans;
    engine::Ref<engine::Image> m_LoadingSign;
    engine::Ref<engine::Image> BlackMask2;
    engine::Ref<engine::Image> m_SkipImage;
    engine::Ref<engine::Text> m_SkipText;
    engine::Ref<engine::Image> m_ResetImage;
    engine::Ref<engine::GameObject> m_GameTouchGo;
    engine::Ref<engine::GameObject> m_UITouchGo;
    engine::Ref<engine::GameObject> m_breakButton;
    engine::Ref<engine::Text> m_breakText;
    engine::Ref<engine::Image> m_AchievementImage;
    engine::Ref<engine::Text> m_AchievementTitleText;
    engine::Ref<engine::Text> m_AchievementText;
    engine::Ref<engine::RectTransform> m_ClosePopTransform;
    engine::Ref<engine::DrunkFilter> m_Drunk;
    engine::Ref<engine::FilmGrainFilter> m_Grain;
    engine::Ref<engine::TvArtefactFilter> m_Artefact;
    engine::Ref<engine::TvVignettingFilter> m_Vignetting;
    engine::Ref<engine::GlowFilter> m_Glow;
    engine::Ref<engine::ChromaticAberrationFilter> m_Chromatical2;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildFloatingSequence();
    void BuildAchievementSequence();
    void ShowBanner(const AchievementTitle& banner);
    void ReleaseBlack();
    engine::Routine BlackTextSequence(std::string strText, Callback FinishCallBack);
    [[nodiscard]] float BannerWidth() const;

    engine::Tween m_LoadingSignTweener;
    engine::Sequence m_CloseLoadingTweener;
    engine::Tween m_PopScaleTweener;
    engine::Sequence m_FloatingTweener;
    engine::Tween m_TextFadeTweener;
    engine::Sequence m_AchievementTweener;
    // The slide-out a tap on the banner started.
    engine::Tween m_BannerDismiss;
    engine::Tween shakeTweener;

    std::vector<AchievementTitle> m_AchievementList;
    bool isShowAchievement = false;
    bool canClose = false;
    SkipAction m_SkipCallBack;
    int m_SkipNum = 0;
    Callback m_ResetCallBack;
    Callback m_breakAction;
    float fade = 1;
    float fadeSpeed = 1;
    bool m_IsShowEffects = false;
    float FadeEffects = 1;
    engine::Color colorEffects;
    // ShowBlack calls whose HideBlack has not ended yet.
    int m_BlackHolds = 0;
};
