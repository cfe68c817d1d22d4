/*
 * Plays a paragraph line by line and decides what follows its last line. A derived window fills
 * m_TextsId and calls BeginLines; its ShowLine is expected to fetch a record with NextLine and
 * pass it to TypeLine, and each tap arrives in AdvanceLines. The index, the typing flag and the
 * start token are shared by these steps, and StopLines resets the typing and cancels a pending
 * start. Answers and endings are reported through one reused record.
 */
#include "windows/DialogueWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"
#include "ui/CoroutineManager.h"
#include "windows/DialogueNames.h"

#include <charconv>

void DialogueWindow::Reflect(engine::TypeBuilder<DialogueWindow>& t) {
    t.Base<WindowBase>();
    t.Field("m_ContentText", &DialogueWindow::m_ContentText);
    t.Field("m_CursorTrans", &DialogueWindow::m_CursorTrans);
    t.Field("m_AnswerObj", &DialogueWindow::m_AnswerObj);
    t.Field("m_AnswerBtns", &DialogueWindow::m_AnswerBtns);
    t.Field("m_AnswerUnlockBtns", &DialogueWindow::m_AnswerUnlockBtns);
    t.Field("m_LeftTopText", &DialogueWindow::m_LeftTopText);
    t.Field("answerMask", &DialogueWindow::answerMask);
    t.Field("m_PerWordSpeed", &DialogueWindow::m_PerWordSpeed);
}

bool DialogueWindow::CanChoose(int index) const {
    // A slot without an unlock flag counts as locked, and negative indexes are refused before the
    // cast to size_t.
    return index >= 0 && index < static_cast<int>(m_IsUnlockBtns.size()) && m_IsUnlockBtns[static_cast<size_t>(index)];
}

void DialogueWindow::BeginLines(const std::string& ParagraphId, bool IsSave) {
    m_IsSave = IsSave;
    m_ParagraphId = ParagraphId;
    m_NowIndex = 0;
    m_IsTypeWord = false;
    m_TypeTween.Kill();
    // Marks this start. If it gets token 4 and another start or StopLines raises the counter to 5
    // before the delay is over, the older callback compares 4 with 5 and shows nothing.
    const int token = ++m_StartToken;
    if (CoroutineManager* delays = CoroutineManager::Instance()) {
        delays->DelayStart(*this, [this, token] { ShowFirstLine(token); });
    }
}

void DialogueWindow::ShowFirstLine(int startToken) {
    // BeginLines leaves isClose alone, so the derived window must have set it to false by now or
    // no first line appears.
    if (startToken != m_StartToken || isClose) {
        return;
    }
    ShowLine();
    m_IsBegin = true;
}

const DialogueLines::Line* DialogueWindow::NextLine() {
    if (m_NowIndex < 0 || m_NowIndex >= static_cast<int>(m_TextsId.size())) {
        return nullptr;
    }
    // Set before the lookup, so EndRecord can name this paragraph even if its line has no record.
    m_LastShownId = m_ParagraphId;
    const DialogueLines::Line* line = DialogueLines::FindLine(m_TextsId[static_cast<size_t>(m_NowIndex)]);
    ++m_NowIndex;
    if (!line) {
        // Nothing to show: the next tap goes on.
        m_IsTypeWord = false;
    }
    return line;
}

void DialogueWindow::TypeLine(const DialogueLines::Line& line) {
    m_TypeTween.Kill();
    if (engine::Text* text = m_ContentText.Get()) {
        // Set only when there is a text to type into; without one the next tap advances at once.
        m_IsTypeWord = true;
        m_TypeTween = DialogueLines::TypeLine(*text, line.GetText(), m_PerWordSpeed);
        m_TypeTween.SetTarget(this).OnComplete([this] { m_IsTypeWord = false; });
    }
}

bool DialogueWindow::FinishTyping() {
    if (!m_IsTypeWord) {
        return false;
    }
    m_TypeTween.Complete();
    // Cleared here too, so the next tap does not depend on Complete() having run the callback.
    m_IsTypeWord = false;
    return true;
}

void DialogueWindow::AdvanceLines() {
    if (FinishTyping()) {
        return;
    }
    // The index already points past the shown line: with three lines, taps at 1 and 2 show the
    // next one and a tap at 3 reaches the paragraph's end.
    if (m_NowIndex < static_cast<int>(m_TextsId.size())) {
        ShowLine();
    } else {
        const DialogueLines::Paragraph* paragraph = DialogueLines::FindParagraph(m_ParagraphId);
        // A BreakID of one character, such as "0", means no follow-on. A real one wins over
        // answers, so OverChoose is then ignored.
        if (paragraph && paragraph->BreakID.size() > 1) {
            Collect(paragraph->ID);
            // Copied so that the id does not depend on the table record while FollowBreak runs. If
            // FollowBreak changes nothing, the cleared id makes the next tap find no paragraph and
            // end the dialogue.
            const std::string next = paragraph->BreakID;
            m_ParagraphId.clear();
            FollowBreak(next);
        } else if (paragraph && !paragraph->OverChoose.empty()) {
            OfferAnswers();
        } else {
            EndDialogue();
        }
    }
    // Not reached by a tap that only finished the typing, so that tap makes no button sound.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayButtonEffect();
    }
}

void DialogueWindow::StopLines() {
    isClose = true;
    m_IsBegin = false;
    ++m_StartToken;
    m_TypeTween.Kill();
    m_IsTypeWord = false;
    if (engine::Text* text = m_ContentText.Get()) {
        text->SetText(std::string());
    }
}

void DialogueWindow::Collect(const std::string& id) {
    if (!id.empty()) {
        m_SaveChatIDs.push_back(id);
    }
}

void DialogueWindow::SetCursor(bool shown) {
    if (engine::RectTransform* cursor = m_CursorTrans.Get()) {
        cursor->gameObject().SetActive(shown);
    }
}

// Returns the shared member, so the next call that builds a record overwrites it; use or copy it
// before then.
ChatEndItem& DialogueWindow::AnswerRecord(const std::string& paragraphId, const std::string& answerId,
                                          const std::string& next) {
    chatEndItem.Clear();
    chatEndItem.ChatId = paragraphId;
    chatEndItem.AnswerID = answerId;
    chatEndItem.AnswerChatID = next;
    return chatEndItem;
}

ChatEndItem& DialogueWindow::EndRecord(ChatEndItem* given) {
    // Returns before Clear(), because the given record may be chatEndItem itself from AnswerRecord
    // and would lose its answer.
    if (given) {
        given->IsLast = true;
        return *given;
    }
    chatEndItem.Clear();
    chatEndItem.IsLast = true;
    chatEndItem.ChatId = m_ParagraphId.empty() ? m_LastShownId : m_ParagraphId;
    return chatEndItem;
}

ChatEndItem& DialogueWindow::MissingRecord(const std::string& ParagraphId) {
    chatEndItem.Clear();
    chatEndItem.ChatId = ParagraphId;
    return chatEndItem;
}

void DialogueWindow::ShowChoiceTip(const DialogueLines::Paragraph& paragraph, size_t slot) {
    if (slot < paragraph.ChooseLeftTipText.size()) {
        if (engine::Text* tip = m_LeftTopText.Get()) {
            tip->SetText(DialogueLines::TextOf(paragraph.ChooseLeftTipText[slot]));
            tip->gameObject().SetActive(true);
        }
    }
}

void DialogueWindow::HideTip() {
    if (engine::Text* tip = m_LeftTopText.Get()) {
        tip->gameObject().SetActive(false);
    }
}

namespace DialogueLines {

void SetActive(engine::GameObject* go, bool active) {
    if (go) {
        go->SetActive(active);
    }
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12a", which from_chars alone would read as 12. "+5", " 5" and numbers
    // too large for int are refused as well; "-3" is accepted.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace DialogueLines
