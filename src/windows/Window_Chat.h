#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "story/ChatEndItem.h"
#include "windows/DialogueWindow.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The dialogue window: plays a paragraph's lines with the speakers' portraits and names, chains into
// follow-on paragraphs, offers up to three answers (gated, or bought open with gold), applies the item
// lists, and when the dialogue ends saves the played ids and reports to the caller. One dialogue at a
// time: a new start takes the window over.
class Window_Chat : public DialogueWindow {
public:
    using PlainCallBack = std::function<void()>;
    static void Reflect(engine::TypeBuilder<Window_Chat>& t);

    // Null when refused: saving on and the paragraph already seen ("D1_001" is never refused by the
    // plain start), or no window.
    static Window_Chat* StartChat(const std::string& ParagraphId, RecordCallBack FinishedCallBack, bool IsSave,
                                  bool IsPureText);
    static Window_Chat* StartChat1(const std::string& ParagraphId, PlainCallBack FinishedCallBack, bool IsSave,
                                   bool IsPureText);
    static Window_Chat* StartChatNoSave(const std::string& ParagraphId, RecordCallBack FinishedCallBack,
                                        bool IsPureText);
    static Window_Chat* CanStart(const std::string& ParagraphId, RecordCallBack FinishedCallBack, bool IsSave);
    [[nodiscard]] static bool IsChat(const std::string& ParagraphId);
    // The instance, or null when it was never made.
    [[nodiscard]] static Window_Chat* GetWindow();
    static Window_Chat* OpenWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    // Ends the running dialogue now (the skip buttons); nothing while none runs.
    void ChatClose();
    void Btn_ContentClick();
    void Btn_Answer(int index);
    void BuyUnlockBtn(int index);

    [[nodiscard]] engine::GameObject* LeftPortrait() const { return nowLeftRoleGo.Get(); }
    [[nodiscard]] engine::GameObject* RightPortrait() const { return nowRightRoleGo.Get(); }

    engine::Ref<engine::Image> m_LeftImage;
    engine::Ref<engine::Image> m_RightImage;
    engine::Ref<engine::Text> m_ChNameLeftText;
    engine::Ref<engine::Text> m_ChNameRightText;
    engine::Ref<engine::RectTransform> m_ChNameBgLeftTrans;
    engine::Ref<engine::RectTransform> m_ChNameBgRightTrans;
    std::vector<engine::Ref<engine::Text>> m_AnswerTexts;
    std::vector<engine::Ref<engine::GameObject>> m_BuyUnlockBtns;
    engine::Ref<engine::Canvas> m_ChatTopCanvas;
    std::string m_MainRoleID = "Role01";
    engine::Ref<engine::Image> m_ShadowImage;
    engine::Ref<engine::GameObject> m_ManObject;
    engine::Ref<engine::Image> m_ContentBg;
    engine::Ref<engine::GameObject> m_NameObject;
    std::vector<engine::Color> m_TextColor;

private:
    enum class Callbacks { Record, Plain };
    Window_Chat* Begin(const std::string& ParagraphId, Callbacks kind, RecordCallBack record, PlainCallBack plain,
                       bool IsSave, bool IsPureText);
    // A follow-on paragraph of the running dialogue (answer or BreakID), through the saving gate.
    void StartFollowOn(const std::string& ParagraphId);
    void ShowLine() override;
    void FollowBreak(const std::string& next) override;
    void OfferAnswers() override;
    void EndDialogue() override;
    void ShowSide(bool left, const std::string& role, const std::string& name);
    void ShowAnswers();
    void Blink(int index, int price);
    void StopBlinks();
    void CloseChat(ChatEndItem* endItem);
    void HideAnswers();
    void SetPlateWidth(engine::RectTransform* plate, float width);

    RecordCallBack m_FinishedCallBack;
    PlainCallBack m_FinishedCallBack2;
    bool m_IsPureText = false;
    std::string nowLeftChID;
    std::string nowRightChID;
    engine::Ref<engine::GameObject> nowLeftRoleGo;
    engine::Ref<engine::GameObject> nowRightRoleGo;
    bool m_FollowingOn = false;
    engine::Tween m_LeftPlateTween;
    engine::Tween m_RightPlateTween;
    std::array<engine::Sequence, 3> m_Blinks;
};
