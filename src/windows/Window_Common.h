#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowBase.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine
class MissionBase;

// The controls over every chapter scene: title, gold, a touch ripple, the pulsing hint button, the skip,
// reset and how-to-play buttons (switched by the puzzles), and the ways to the wheel, the hint window, the
// store and the settings. It keeps no game state: the puzzles hand it what its buttons run.
class Window_Common : public WindowBase {
public:
    using SkipAction = std::function<bool()>;
    static void Reflect(engine::TypeBuilder<Window_Common>& t);

    // Null, and nothing opens, while the developer has hidden the HUD.
    static Window_Common* OpenWindow();
    // Null until the window was first opened.
    [[nodiscard]] static Window_Common* GetWindow();
    static void CloseWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;

    void RefreshTotalGold();
    void RefreshLanguageText();
    void RefreshName(const MissionBase& Mission);

    // The action answers whether the skip opened anything; only then is the price taken.
    void ShowSkipBtn(int SkipNum, SkipAction SkipCallBack);
    void HideSkipBtn();
    void ShowResetBtn(std::function<void()> resetCallBack);
    void HideReset();
    void ShowGamesArePlayed(const std::string& info);
    // The text id stays for the next showing.
    void HideGamesArePlayed();

    // The hint pulse: 4.5 s, then 60 s of rest after each end.
    void PlayTipsAnimation();
    void StopTipsAnimation();
    void ShowTipAnimation();
    void RestTipsInterstitialTime();
    [[nodiscard]] bool IsTipAnimationHeld() const { return m_isShowTipAnimation; }
    [[nodiscard]] double NextTipsTime() const { return m_tipsAttackTimer; }
    [[nodiscard]] bool HasSkip() const { return static_cast<bool>(m_SkipCallBack); }
    [[nodiscard]] int SkipPrice() const { return m_SkipNum; }
    [[nodiscard]] const std::string& GamePlayInfo() const { return m_gamePlayInfo; }

    void Btn_Skip();
    void Btn_Reset();
    void Btn_Help();
    void Btn_Lucky();
    void Btn_Store(bool isShowAd);
    void Btn_BackToStart();
    void Btn_PanelClose();
    void Btn_PopClose();
    void OnClickGamesArePlayed();
    void Btn_PlayPrompt();
    void Btn_Map();
    void Btn_Item();
    void Btn_Delete();

    engine::Ref<engine::Image> m_SkipImage;
    engine::Ref<engine::Text> m_MissionNameText;
    engine::Ref<engine::Text> m_SkipText;
    engine::Ref<engine::Text> m_ResetText;
    engine::Ref<engine::Text> m_GoldText;
    engine::Ref<engine::Text> m_FreeText;
    engine::Ref<engine::Text> m_TipText;
    engine::Ref<engine::RectTransform> m_ClickEffectTrans;
    engine::Ref<engine::Text> m_SkipNumText;
    engine::Ref<engine::Text> m_GamePlayText;
    engine::Ref<engine::Image> m_ResetImage;
    engine::Ref<engine::RectTransform> m_HelpTrans;
    engine::Ref<engine::Image> m_GamePlayImage;
    engine::Ref<engine::Image> m_magnifierImage;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::GameObject> m_Map;
    engine::Ref<engine::GameObject> m_Delete;

protected:
    void Update() override;

private:
    void BuildClickTweener();
    void BuildTipsSequence();
    void CheckTipsAnimation();
    void OnTipsSequenceEnd();
    void CheckRipple();
    void ShowDeveloperButtons();

    std::string m_MissionNameID;
    SkipAction m_SkipCallBack;
    int m_SkipNum = 0;
    std::function<void()> m_ResetCallBack;
    std::string m_gamePlayInfo;
    engine::Sequence m_ClickTweener;
    engine::Sequence m_tipsSequence;
    double m_tipsAttackTimer = 0;
    double m_tipsInterWaitTime = 0;
    bool m_isShowTipAnimation = false;
};

// Installs the in-scene controls as the game's port, and the gold refresh and the developer's floating
// text as the save store's hooks; at every engine start.
void InstallInSceneControls();
