#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "story/ChatEndItem.h"
#include "ui/WindowBase.h"
#include "windows/DialogueLines.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// What the dialogue and the negotiation window share: the paragraph being played line by line, the
// typing, the answer slots, the ids collected for saving and the end record reported to the caller.
class DialogueWindow : public WindowBase {
public:
    using RecordCallBack = std::function<void(const ChatEndItem&)>;
    static void Reflect(engine::TypeBuilder<DialogueWindow>& t);

    [[nodiscard]] bool IsRunning() const { return !isClose; }
    [[nodiscard]] bool IsTyping() const { return m_IsTypeWord; }
    [[nodiscard]] const std::string& ParagraphId() const { return m_ParagraphId; }
    [[nodiscard]] const std::vector<std::string>& CollectedIds() const { return m_SaveChatIDs; }
    [[nodiscard]] bool CanChoose(int index) const;

    engine::Ref<engine::Text> m_ContentText;
    engine::Ref<engine::RectTransform> m_CursorTrans;
    engine::Ref<engine::GameObject> m_AnswerObj;
    std::vector<engine::Ref<engine::GameObject>> m_AnswerBtns;
    std::vector<engine::Ref<engine::GameObject>> m_AnswerUnlockBtns;
    engine::Ref<engine::Text> m_LeftTopText;
    engine::Ref<engine::GameObject> answerMask;
    float m_PerWordSpeed = 0.05f;

protected:
    virtual void ShowLine() {}
    // A tap on the text: finishes the typing line; else shows the next one, or at the paragraph's end
    // follows its BreakID, offers its answers or ends the dialogue, with the button sound.
    void AdvanceLines();
    // Hands over to the BreakID paragraph; the finished paragraph is already collected and cleared.
    virtual void FollowBreak(const std::string& next) { (void)next; }
    virtual void OfferAnswers() {}
    virtual void EndDialogue() {}
    // Starts the paragraph's lines at the first one, shown one frame later unless the window closes or
    // starts again meanwhile.
    void BeginLines(const std::string& ParagraphId, bool IsSave);
    // The record of the next line; null for a line id without one (the index moves on either way).
    const DialogueLines::Line* NextLine();
    void TypeLine(const DialogueLines::Line& line);
    // Shows the whole line at once; false when no line was typing.
    bool FinishTyping();
    // Ends the running dialogue's state: typing stopped, no first line pending.
    void StopLines();
    void Collect(const std::string& id);
    void SetCursor(bool shown);
    // The record of a chosen answer.
    ChatEndItem& AnswerRecord(const std::string& paragraphId, const std::string& answerId, const std::string& next);
    // The record a closing dialogue reports: the given one, or one naming its paragraph (the one shown last
    // when a refused follow-on left none); IsLast set.
    ChatEndItem& EndRecord(ChatEndItem* given);
    // The record of a start without lines: names the paragraph that was asked for.
    ChatEndItem& MissingRecord(const std::string& ParagraphId);
    // The top-left tip of the chosen answer, when the paragraph has one for its slot.
    void ShowChoiceTip(const DialogueLines::Paragraph& paragraph, size_t slot);
    void HideTip();

    std::string m_ParagraphId;
    std::vector<std::string> m_TextsId;
    int m_NowIndex = 0;
    bool m_IsTypeWord = false;
    bool m_IsBegin = false;
    bool m_IsSave = false;
    ChatEndItem chatEndItem;
    std::vector<std::string> m_SaveChatIDs;
    std::vector<bool> m_IsUnlockBtns;
    std::string m_ChatDataItem; // id of the paragraph whose answers were shown last
    std::string m_LastShownId;  // the paragraph whose lines were shown last
    bool isClose = true;

private:
    void ShowFirstLine(int startToken);

    int m_StartToken = 0;
    engine::Tween m_TypeTween;
};

namespace DialogueLines {
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get() : nullptr;
}
void SetActive(engine::GameObject* go, bool active);
// The whole text as a number; nothing for anything else.
[[nodiscard]] std::optional<int> ParseInt(const std::string& text);
} // namespace DialogueLines
