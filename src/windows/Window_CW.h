#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/WindowBase.h"

#include <functional>
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The game's one dialog: a title, a content text and either an OK button or a Yes/No pair, each with a
// callback. Callers open it and apply one preset; a preset on an open dialog replaces its content and
// callbacks, and every preset starts with both callbacks cleared.
//
//   if (auto* cw = Window_CW::OpenWindow()) cw->ShowGoldNotEnough(nullptr);
class Window_CW : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_CW>& t);

    // Opens the dialog (made on first use); null with an error line when its template is missing.
    static Window_CW* OpenWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    // Layouts; both clear the callbacks.
    void OpenCWOk();
    void OpenCWYesNo();
    // OK and Yes share this handler; No has its own. The dialog closes before the callback runs, so the
    // callback may apply another preset.
    void Btn_CWYes();
    void Btn_CWCancel();

    // Presets.
    void ShowGoldNotEnough(std::function<void()> yesCall);
    // Only the notice: the gold was given where the reward was earned.
    void ShowRewardGold(int Num);
    // The free-gold offer for a rewarded video, or the daily-limit notice once the limit is reached.
    void ShowADConfirm(int Num);
    void ShowAdEnough();
    void ShowAppraiseConfirm(int Num);
    void ShowGuidBreak(std::function<void()> callBack);
    void ShowUnlockCondition(const std::string& content);
    void BuyClueConfirm(int number, std::function<void()> callBack);
    void BuyTransformationConfirm(int number, const std::string& name, std::function<void()> callBack);
    void DeleteMission(const std::string& name, std::function<void()> callBack);
    // Spends: the gold is tested again at Yes and taken after the action ran.
    void ShowSkipConfirm(int ConsumeNum, std::function<void()> YesCallback);
    void ShowUseGoldConfirm(int ConsumeNum, std::function<void()> YesCallback);
    void ShowConnectionFailed();
    void ShowAdNotReady();
    void ShowCongratulation(std::function<void()> m_SelectFinishCallBack);
    // The title window's delete: Yes runs `deleteSave` (the window's own deletion of that chapter).
    void ShowDeleteSave(const std::string& chapterName, std::function<void()> deleteSave);

    // The reward of a rewarded video for `Num` gold, as the video's result callback runs it.
    static void RewardVideoResult(int Num, bool isRewarded);
    // The rating reward, as the rating offer's OK runs it.
    static void AppraiseReward(int Num);

    engine::Ref<engine::Text> m_CWTitleText;
    engine::Ref<engine::Text> m_CWContent;
    engine::Ref<engine::Text> m_CWOKText;
    engine::Ref<engine::Text> m_CWYesText;
    engine::Ref<engine::Text> m_CWNoText;
    engine::Ref<engine::GameObject> m_CWYNGo;
    engine::Ref<engine::GameObject> m_CWOkGo;
    engine::Ref<engine::RectTransform> m_MaskTrans;
    std::function<void()> m_YesCallback;
    std::function<void()> m_CancelCallback;
    engine::Ref<engine::CanvasGroup> m_contentObject;

private:
    // Title and content by text id ("" for an empty title), with the preset's substitutions.
    void SetTexts(std::string_view titleId, std::string content);
    // A spend: too little gold turns the dialog into the gold-short notice.
    void SpendGold(int ConsumeNum, const std::function<void()>& YesCallback);
    static void PlayRewardVideo(int Num);
    static void VideoFailed();

    engine::Tween m_ContentFade;
};

// Fills the confirm-dialog port of GameServices with this dialog (every engine run).
void InstallConfirmDialog();
