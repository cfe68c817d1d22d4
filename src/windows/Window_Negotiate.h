#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "story/ChatEndItem.h"
#include "windows/DialogueWindow.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AnswerItem;
namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
template <typename T>
class TypeBuilder;
} // namespace engine

// The negotiation that closes a mission: the player (left) and the patient (right) talk, the player's
// answers move a score from 30 (at most 100, no floor) that is stored for the mission when it ends.
// Answers can be gated by a clue or an attribute, shown with what they need, and bought open.
class Window_Negotiate : public DialogueWindow {
public:
    static void Reflect(engine::TypeBuilder<Window_Negotiate>& t);

    // Plays even a paragraph seen before; null when it has no lines or there is no window.
    static Window_Negotiate* StartChat(const std::string& ParagraphId, RecordCallBack FinishedCallBack, bool IsSave);
    [[nodiscard]] static Window_Negotiate* GetWindow();
    static Window_Negotiate* OpenWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    void ChatClose();
    [[nodiscard]] int GetSuccessRate() const { return m_SuccessRate; }
    void Btn_ContentClick();
    void Btn_Answer(int index);
    void BuyUnlockBtn(int index);
    void OnClickQuestionMark(int index);
    // The end of a row's unlock animation.
    void UnlockActionEnd(int index);

    [[nodiscard]] bool IsAnswering() const { return m_IsAnswer; }
    [[nodiscard]] int PendingChoice() const { return m_ChooseIndex; }
    [[nodiscard]] engine::GameObject* LeftPortrait() const { return m_LeftRoleGo.Get(); }
    [[nodiscard]] engine::GameObject* RightPortrait() const { return m_RightRoleGo.Get(); }
    // The title of a slot's row as shown.
    [[nodiscard]] std::string RowTitle(int index) const;

    engine::Ref<engine::Text> m_ChNameText;
    engine::Ref<engine::RectTransform> m_ChNameBgTrans;
    std::vector<engine::Ref<AnswerItem>> m_AnswerItem;
    std::vector<engine::Ref<engine::Image>> m_BuyUnlockBtns;
    engine::Ref<engine::GameObject> m_LeftRoleParent;
    engine::Ref<engine::GameObject> m_RightRoleParent;
    engine::Ref<engine::Image> m_ChatBgImage;
    std::string m_RoleId = "Role01";
    engine::Vec3 m_LeftScale{1.5f, 1.5f, 1.5f};
    engine::Vec3 m_LeftBigScale{2, 2, 2};
    engine::Vec3 m_RightScale{1, 1, 1};
    engine::Vec3 m_RightBigScale{1.5f, 1.5f, 1.5f};
    engine::Vec2 m_LeftPoint{360, 0};
    engine::Vec2 m_LeftBigPoint{34, -66};
    engine::Vec2 m_RightPoint{-360, 0};
    engine::Vec2 m_RightBigPoint{-360, 0};

protected:
    void Update() override;

private:
    Window_Negotiate* Begin(const std::string& ParagraphId, RecordCallBack FinishedCallBack, bool IsSave);
    void ShowLine() override;
    void FollowBreak(const std::string& next) override;
    void OfferAnswers() override;
    void EndDialogue() override;
    void ApplyChoice();
    void PlayerSpeaks();
    void CounterpartSpeaks();
    void RestPose();
    void ShowAnswers();
    void UnlockAnimation(int index);
    void CloseChat(ChatEndItem* endItem);
    void HideAnswerPanel();
    void StopSteps();
    void SetBubbleDissolve(float factor);
    // Tweens a portrait to its pose; nothing for a missing one.
    void Pose(engine::GameObject* portrait, engine::Vec3 scale, engine::Vec2 point);
    // One window step after `seconds`, cancelled when the window closes.
    void After(float seconds, std::function<void()> step);
    [[nodiscard]] bool GatePassed(const std::string& gate) const;
    [[nodiscard]] std::optional<std::string> QuestionText(const std::string& gate) const;

    bool m_IsAnswer = false;
    RecordCallBack m_FinishedCallBack;
    int m_SuccessRate = 30;
    int m_ChooseIndex = -1;
    bool m_IsShowChatBg = false;
    float m_ChatBgFactor = 1;
    bool m_IsOne = false;
    bool m_IsUnlockAnim = false;
    std::string nowChID;
    engine::Ref<engine::GameObject> m_RightRoleGo;
    engine::Ref<engine::GameObject> m_LeftRoleGo;
    std::vector<std::string> m_AnswerTexts;
    std::array<bool, 3> m_Unlocking{};
    std::array<int, 3> m_PendingPrice{};
    std::vector<engine::Tween> m_Steps; // poses and delays of this window, stopped at its close
};
