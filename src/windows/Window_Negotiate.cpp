/*
 * Plays a two-sided talk paragraph by paragraph, offers up to kSlots answers, some of them locked,
 * and keeps a score. StartChat enters through Begin, and the overrides ShowLine, FollowBreak,
 * OfferAnswers and EndDialogue supply this window's part of the line playback. A pick is held in
 * m_ChooseIndex and moves the score only when the counterpart next takes over, looked up through
 * m_ChatDataItem, the paragraph whose answers were offered. Timed steps gather in m_Steps and
 * often hold touch input until they finish, so Close has to stop them and give input back.
 * CloseChat is the full ending, Close only the teardown.
 */
#include "windows/Window_Negotiate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "story/AnswerItem.h"
#include "story/ClueManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/DialogueLines.h"
#include "windows/DialogueNames.h"
#include "windows/Window_Consciousness.h"

#include <algorithm>

namespace {

using DialogueLines::FindParagraph;
using DialogueLines::Paragraph;

using DialogueLines::At;
using DialogueLines::SetActive;
// The search goes on behind the inserted text, so a replacement that contains the tag is not
// replaced again. The tag must not be empty, as an empty one matches at each position and the loop
// would not end.
void Replace(std::string& text, std::string_view tag, const std::string& with) {
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + with.size())) {
        text.replace(at, tag.size(), with);
    }
}

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? go->rectTransform() : nullptr;
}

} // namespace

void Window_Negotiate::Reflect(engine::TypeBuilder<Window_Negotiate>& t) {
    t.Base<DialogueWindow>();
    t.Field("m_ChNameText", &Window_Negotiate::m_ChNameText);
    t.Field("m_ChNameBgTrans", &Window_Negotiate::m_ChNameBgTrans);
    t.Field("m_AnswerItem", &Window_Negotiate::m_AnswerItem);
    t.Field("m_BuyUnlockBtns", &Window_Negotiate::m_BuyUnlockBtns);
    t.Field("m_LeftRoleParent", &Window_Negotiate::m_LeftRoleParent);
    t.Field("m_RightRoleParent", &Window_Negotiate::m_RightRoleParent);
    t.Field("m_ChatBgImage", &Window_Negotiate::m_ChatBgImage);
    t.Field("m_RoleId", &Window_Negotiate::m_RoleId);
    t.Field("m_LeftScale", &Window_Negotiate::m_LeftScale);
    t.Field("m_LeftBigScale", &Window_Negotiate::m_LeftBigScale);
    t.Field("m_RightScale", &Window_Negotiate::m_RightScale);
    t.Field("m_RightBigScale", &Window_Negotiate::m_RightBigScale);
    t.Field("m_LeftPoint", &Window_Negotiate::m_LeftPoint);
    t.Field("m_LeftBigPoint", &Window_Negotiate::m_LeftBigPoint);
    t.Field("m_RightPoint", &Window_Negotiate::m_RightPoint);
    t.Field("m_RightBigPoint", &Window_Negotiate::m_RightBigPoint);
    t.Method("ChatClose", &Window_Negotiate::ChatClose);
    t.Method("Btn_ContentClick", &Window_Negotiate::Btn_ContentClick);
    t.Method("Btn_Answer", &Window_Negotiate::Btn_Answer);
    t.Method("BuyUnlockBtn", &Window_Negotiate::BuyUnlockBtn);
    t.Method("OnClickQuestionMark", &Window_Negotiate::OnClickQuestionMark);
    t.Method("UnlockActionEnd", &Window_Negotiate::UnlockActionEnd);
}

Window_Negotiate* Window_Negotiate::GetWindow() {
    return DialogueLines::ExistingWindow<Window_Negotiate>(WindowName::Window_Negotiate);
}

Window_Negotiate* Window_Negotiate::OpenWindow() {
    return DialogueLines::OpenedWindow<Window_Negotiate>(WindowName::Window_Negotiate);
}

// An open window is reused, so a follow-up paragraph keeps the portraits and the score of the talk
// so far.
Window_Negotiate* Window_Negotiate::StartChat(const std::string& ParagraphId, RecordCallBack FinishedCallBack,
                                              bool IsSave) {
    Window_Negotiate* window = GetWindow();
    if (!window || !window->IsOpen) {
        window = OpenWindow();
    }
    return window ? window->Begin(ParagraphId, std::move(FinishedCallBack), IsSave) : nullptr;
}

void Window_Negotiate::Init(WindowName Name) {
    WindowBase::Init(Name);
    m_SaveChatIDs.clear();
    chatEndItem.Clear();
    // Sized up front because the slots are later written by index. kSlots must not exceed 3, the
    // fixed size of m_Unlocking and m_PendingPrice.
    m_IsUnlockBtns.assign(DialogueNames::kSlots, false);
    m_AnswerTexts.assign(DialogueNames::kSlots, std::string());
}

void Window_Negotiate::Open() {
    WindowBase::Open();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayBGM(std::string(DialogueNames::kTalkMusic));
    }
    // The gauge is opened only to take over the current score and is closed again at once;
    // ApplyChoice opens it when a choice counts.
    if (Window_Consciousness* gauge = Window_Consciousness::OpenWindow()) {
        gauge->SetConsciousness(m_SuccessRate);
        gauge->Close();
    }
    if (UIRoot::Instance) {
        UIRoot::Instance->IsOrthographic(true);
    }
}

std::string Window_Negotiate::RowTitle(int index) const {
    AnswerItem* row = At(m_AnswerItem, index);
    engine::Text* title = row ? row->m_TitleText.Get() : nullptr;
    return title ? title->GetText() : std::string();
}

void Window_Negotiate::After(float seconds, std::function<void()> step) {
    // Tweens with no core left are dropped first, so the list does not keep growing through a long
    // talk.
    std::erase_if(m_Steps, [](const engine::Tween& t) { return t.Core() == nullptr; });
    engine::Sequence s = engine::NewSequence();
    s.InsertCallback(seconds, std::move(step));
    s.SetTarget(this);
    m_Steps.push_back(s);
}

// A stopped delay does not run its callback, and those callbacks are what turn touch back on;
// Close makes up for that.
void Window_Negotiate::StopSteps() {
    for (engine::Tween& step : m_Steps) {
        step.Kill();
    }
    m_Steps.clear();
}

Window_Negotiate* Window_Negotiate::Begin(const std::string& ParagraphId, RecordCallBack FinishedCallBack,
                                          bool IsSave) {
    // Asking for the paragraph that is already running changes nothing, and the new callback is
    // not taken. Btn_Answer clears m_ParagraphId first so that an answer leading back to its own
    // paragraph does restart it.
    if (!isClose && ParagraphId == m_ParagraphId) {
        return this;
    }
    isClose = false;
    // Dropped before the lookup so that a failed start leaves no old callback behind. The
    // parameter is a copy, so this is harmless even when the caller passed this very member.
    m_FinishedCallBack = nullptr;
    const Paragraph* paragraph = FindParagraph(ParagraphId);
    if (paragraph) {
        m_TextsId = paragraph->ChatIDS;
    }
    // A missing paragraph and one without lines end alike: the caller still gets a record, so it
    // is not left waiting, and the window closes.
    if (!paragraph || paragraph->ChatIDS.empty()) {
        engine::Log::Warning(std::string(DialogueNames::kNoParagraph) + ParagraphId);
        if (FinishedCallBack) {
            FinishedCallBack(MissingRecord(ParagraphId));
        }
        Close();
        return nullptr;
    }
    m_FinishedCallBack = std::move(FinishedCallBack);
    SetCursor(true);
    BeginLines(ParagraphId, IsSave);
    return this;
}

void Window_Negotiate::ShowLine() {
    const DialogueLines::Line* line = NextLine();
    if (!line) {
        return;
    }
    const std::string& role = line->RoleID;
    const std::string name = DialogueLines::SpeakerName(role);
    // Each portrait is built on first need and reused until CloseChat empties the holders.
    if (!m_LeftRoleGo) {
        m_LeftRoleGo = DialogueLines::MakePortrait(m_RoleId, m_LeftRoleParent.Get(), engine::Vec3{0, 0, 0}, m_LeftScale);
    }
    if (engine::Text* nameText = m_ChNameText.Get()) {
        nameText->SetText(name);
    }
    // The staging runs only when the speaker changes; further lines of the same speaker just type
    // their text. Clearing nowChID therefore forces the next line to stage its speaker again.
    if (role != nowChID) {
        if (role == m_RoleId) {
            PlayerSpeaks();
        } else {
            if (engine::RectTransform* plate = m_ChNameBgTrans.Get(); plate && m_ChNameText) {
                // The plate follows the name's width plus 100, so a name 120 wide gives a plate of
                // 220; the height is kept.
                plate->SetSizeDelta(engine::Vec2{m_ChNameText->PreferredWidth() + 100, plate->SizeDelta().y});
            }
            if (!m_RightRoleGo) {
                DialogueLines::ClearHolder(m_RightRoleParent.Get());
                m_RightRoleGo = DialogueLines::MakePortrait(role, m_RightRoleParent.Get(), engine::Vec3{0, 0, 0},
                                                            engine::Vec3{1, 1, 1});
                if (engine::RectTransform* rt = RectOf(m_RightRoleGo.Get())) {
                    rt->SetAnchoredPosition(engine::Vec2{0, 0});
                }
            }
            if (m_RightRoleGo) {
                CounterpartSpeaks();
            }
            // Runs even without a right portrait, so a missing picture does not cost the player
            // the score of the answer.
            ApplyChoice();
        }
        nowChID = role;
    }
    TypeLine(*line);
    DialogueLines::PlayLineEffects(*line);
    DialogueLines::PlayFace(role == m_RoleId ? m_LeftRoleGo.Get() : m_RightRoleGo.Get(), line->FaceType);
}

// Turns the pending pick into score. The next paragraph is already running by now, so the rate is
// read from m_ChatDataItem, which still names the paragraph that offered the answers, and not from
// m_ParagraphId.
void Window_Negotiate::ApplyChoice() {
    if (m_ChooseIndex < 0) {
        return;
    }
    const Paragraph* paragraph = FindParagraph(m_ChatDataItem);
    if (!paragraph || m_ChooseIndex >= static_cast<int>(paragraph->SuccessRate.size())) {
        return;
    }
    const int rate = paragraph->SuccessRate[static_cast<size_t>(m_ChooseIndex)];
    Window_Consciousness* gauge = Window_Consciousness::OpenWindow();
    if (gauge && m_SuccessRate == DialogueNames::kStartScore) {
        gauge->SetConsciousness(DialogueNames::kStartScore);
    }
    // Only the top is limited: with a maximum of 100, 95 and a rate of 10 give 100, while 5 and a
    // rate of -10 give -5.
    m_SuccessRate = std::min(DialogueNames::kMaxScore, m_SuccessRate + rate);
    if (gauge && rate != 0) {
        gauge->ShowConsciousness(m_SuccessRate);
    }
    // Cleared so that the pick counts once; otherwise the next change to the counterpart would add
    // the rate again.
    m_ChooseIndex = -1;
}

// Both tweens last 0.5 s, the same time the callers pass to After, so their follow-up steps start
// as the portraits arrive. Change these times together.
void Window_Negotiate::Pose(engine::GameObject* portrait, engine::Vec3 scale, engine::Vec2 point) {
    engine::RectTransform* rt = RectOf(portrait);
    if (!rt) {
        return;
    }
    m_Steps.push_back(engine::ScaleTo(*rt, scale, 0.5f).SetTarget(this));
    m_Steps.push_back(engine::MoveAnchored(*rt, point, 0.5f).SetTarget(this));
}

void Window_Negotiate::SetBubbleDissolve(float factor) {
    // Stored even when there is no bubble or material, so the countdown in Update still reaches
    // its end.
    m_ChatBgFactor = factor;
    if (engine::Image* bubble = m_ChatBgImage.Get()) {
        if (std::shared_ptr<engine::Material> material = bubble->InstanceMaterial()) {
            material->SetFloat(engine::effects::kDissolve, factor);
        }
    }
}

// Hides the bubble at once and resets its dissolve to 1, moves both portraits to their big pose,
// and brings the bubble back after the move. Touch stays off meanwhile, so a tap cannot advance
// the lines in the middle of the change.
void Window_Negotiate::CounterpartSpeaks() {
    SetCanUITouch(false);
    if (engine::Image* bubble = m_ChatBgImage.Get()) {
        bubble->SetAlpha(0);
        bubble->transform().SetLocalScale(engine::Vec3{1, 1, 1});
    }
    SetBubbleDissolve(1);
    Pose(m_RightRoleGo.Get(), m_RightBigScale, m_RightBigPoint);
    Pose(m_LeftRoleGo.Get(), m_LeftBigScale, m_LeftBigPoint);
    After(0.5f, [this] {
        SetCanUITouch(true);
        // From here Update lowers the dissolve while the tween below raises the alpha.
        m_IsShowChatBg = true;
        if (engine::Image* bubble = m_ChatBgImage.Get()) {
            if (engine::RectTransform* rt = bubble->rectTransform()) {
                m_Steps.push_back(engine::MoveAnchored(*rt, engine::Vec2{-150, 150}, 0.5f).SetTarget(this));
            }
            m_Steps.push_back(engine::Fade(*bubble, 1, 0.5f).SetTarget(this));
        }
        // Each call moves its object to the end of the siblings, so the order of the calls
        // matters: the speaker's holder comes last, behind the answer mask. PlayerSpeaks does the
        // same with the sides swapped.
        if (m_LeftRoleParent) {
            m_LeftRoleParent->SetAsLastSibling();
        }
        if (answerMask) {
            answerMask->SetAsLastSibling();
        }
        if (m_RightRoleParent) {
            m_RightRoleParent->SetAsLastSibling();
        }
    });
}

// The counterpart to CounterpartSpeaks, except that the bubble starts moving at once and is not
// hidden first. The dissolve is not reset either: if it already reached 0, the first Update only
// confirms 0 and stops.
void Window_Negotiate::PlayerSpeaks() {
    SetCanUITouch(false);
    if (engine::Image* bubble = m_ChatBgImage.Get()) {
        m_Steps.push_back(engine::ScaleTo(bubble->transform(), engine::Vec3{1, 1, 1}, 0.5f).SetTarget(this));
        if (engine::RectTransform* rt = bubble->rectTransform()) {
            m_Steps.push_back(engine::MoveAnchored(*rt, engine::Vec2{0, -178}, 0.5f).SetTarget(this));
        }
    }
    // On the window's first player turn the flag is still false and the right portrait is left
    // alone. From then on each player turn sends it back to its rest pose.
    if (m_IsOne) {
        Pose(m_RightRoleGo.Get(), m_RightScale, m_RightPoint);
    }
    m_IsOne = true;
    Pose(m_LeftRoleGo.Get(), m_LeftScale, m_LeftPoint);
    After(0.5f, [this] {
        if (m_RightRoleParent) {
            m_RightRoleParent->SetAsLastSibling();
        }
        if (answerMask) {
            answerMask->SetAsLastSibling();
        }
        if (m_LeftRoleParent) {
            m_LeftRoleParent->SetAsLastSibling();
        }
        m_IsShowChatBg = true;
        if (engine::Image* bubble = m_ChatBgImage.Get()) {
            m_Steps.push_back(engine::Fade(*bubble, 1, 0.5f).SetTarget(this));
        }
        SetCanUITouch(true);
    });
}

void Window_Negotiate::Update() {
    if (!m_IsShowChatBg) {
        return;
    }
    // The step is per call, not per second. From 1 it takes 34 calls: after 33 the factor is about
    // 0.01, and the next would be about -0.02, which is clamped to 0 and ends the run.
    const float next = m_ChatBgFactor - 0.03f;
    SetBubbleDissolve(std::max(0.0f, next));
    if (next <= 0) {
        m_IsShowChatBg = false;
    }
}

void Window_Negotiate::Btn_ContentClick() {
    // While answers are offered a tap on the text must not advance the lines; only an answer leads
    // on.
    if (m_IsBegin && !m_IsAnswer) {
        AdvanceLines();
    }
}

// Moves to the next paragraph without a choice. The callback and the save flag are handed on, so
// the whole chain still reports to the first caller.
void Window_Negotiate::FollowBreak(const std::string& next) {
    // Makes the first line of the next paragraph stage its speaker, even if the same one spoke
    // last.
    nowChID.clear();
    m_IsOne = true;
    m_IsAnswer = false;
    engine::Log::Info(std::string(DialogueNames::kNextParagraph));
    StartChat(next, m_FinishedCallBack, m_IsSave);
    HideAnswerPanel();
}

void Window_Negotiate::OfferAnswers() {
    // The answers do not appear here but at the end of the move that RestPose starts.
    RestPose();
}

void Window_Negotiate::EndDialogue() {
    CloseChat(nullptr);
}

void Window_Negotiate::RestPose() {
    SetCanUITouch(false);
    nowChID = m_RoleId;
    if (engine::Image* bubble = m_ChatBgImage.Get()) {
        if (engine::RectTransform* rt = bubble->rectTransform()) {
            m_Steps.push_back(engine::MoveAnchored(*rt, engine::Vec2{-26, 200}, 0.5f).SetTarget(this));
        }
        m_Steps.push_back(engine::ScaleTo(bubble->transform(), 0.7f, 0.5f).SetTarget(this));
    }
    // Either portrait may be missing from the data: the pose and the answers go on without it.
    Pose(m_RightRoleGo.Get(), m_RightScale, m_RightPoint);
    Pose(m_LeftRoleGo.Get(), m_LeftScale, m_LeftPoint);
    After(0.5f, [this] {
        // Touch comes back before ShowAnswers because that may return early, with nothing to offer
        // or the panel already up. When it does build the rows it turns touch off again itself.
        SetCanUITouch(true);
        ShowAnswers();
    });
}

// A gate is a two-character kind followed by a whole number. "T_40" passes with a Communication of
// 40 or more, and "S_7" passes once clue 7 is marked complete. Whatever is too short, has no
// readable number or has an unknown kind stays locked.
bool Window_Negotiate::GatePassed(const std::string& gate) const {
    if (gate.size() < 2) {
        return false;
    }
    const std::string kind = gate.substr(0, 2);
    const std::optional<int> value = DialogueLines::ParseInt(gate.substr(2));
    if (!value) {
        engine::Log::Warning(std::string(DialogueNames::kBadGate) + gate);
        return false;
    }
    if (kind == "S_") {
        // Without a clue manager or a matching clue the gate counts as not passed.
        const ClueManager* clues = ClueManager::Existing();
        const ClueInfo* clue = clues ? clues->GetClueInfoForId(*value) : nullptr;
        return clue && DataMgr::IsDo(clue->CompleteName);
    }
    if (kind == "T_") {
        return GameDataManager::Communication() >= *value;
    }
    if (kind == "L_") {
        return GameDataManager::Observe() >= *value;
    }
    if (kind == "M_") {
        return GameDataManager::Memory() >= *value;
    }
    if (kind == "R_") {
        return GameDataManager::Inference() >= *value;
    }
    return false;
}

// Builds the text that says what a gate needs. A clue gate fills in the clue's word, an attribute
// gate the attribute's name and the required number. An unknown clue or kind leaves its place in
// the text empty.
std::optional<std::string> Window_Negotiate::QuestionText(const std::string& gate) const {
    const std::string kind = gate.substr(0, std::min<size_t>(2, gate.size()));
    const std::string value = gate.size() > 2 ? gate.substr(2) : std::string();
    if (kind == "S_") {
        std::string text = DialogueLines::TextOf(std::string(DialogueNames::kClueQuestion));
        const ClueManager* clues = ClueManager::Existing();
        const std::optional<int> id = DialogueLines::ParseInt(value);
        const ClueInfo* clue = clues && id ? clues->GetClueInfoForId(*id) : nullptr;
        Replace(text, DialogueNames::kNumTag, clue ? clues->GetClueWord(clue->Name) : std::string());
        return text;
    }
    std::string text = DialogueLines::TextOf(std::string(DialogueNames::kStatQuestion));
    std::string stat;
    if (kind == "T_" || kind == "L_" || kind == "M_" || kind == "R_") {
        // The text key ends in the kind's first letter, so "M_" looks up the prefix followed by
        // "M".
        stat = DialogueLines::TextOf(std::string(DialogueNames::kStatsPrefix) + kind.substr(0, 1));
    }
    Replace(text, DialogueNames::kNumTag, stat);
    Replace(text, DialogueNames::kNumberTag, value);
    return text;
}

void Window_Negotiate::ShowAnswers() {
    engine::GameObject* panel = m_AnswerObj.Get();
    // A repeated call for the paragraph already on show must not reset its rows, or a running
    // unlock would be lost.
    if (m_ChatDataItem == m_ParagraphId && panel && panel->ActiveSelf()) {
        return;
    }
    // The pick, purchase and unlock handlers all read the paragraph from here, as does ApplyChoice
    // after the talk has moved on.
    m_ChatDataItem = m_ParagraphId;
    const Paragraph* paragraph = FindParagraph(m_ParagraphId);
    if (!paragraph || paragraph->OverChoose.empty()) {
        return;
    }
    SoundManager::Effect(std::string(DialogueNames::kChoice));
    m_IsAnswer = true;
    if (m_LeftRoleParent) {
        m_LeftRoleParent->SetAsLastSibling();
    }
    SetActive(panel, true);
    // All slots are reset, not just those about to be used, so a paragraph with two answers does
    // not show a third row left from the one before. The buttons then widen from 0 to 610.
    for (int i = 0; i < DialogueNames::kSlots; ++i) {
        if (engine::GameObject* button = At(m_AnswerBtns, i)) {
            if (engine::RectTransform* rt = button->rectTransform()) {
                rt->SetSizeDelta(engine::Vec2{0, 80});
                m_Steps.push_back(engine::SizeTo(*rt, engine::Vec2{610, 80}, 0.5f).SetTarget(this));
            }
            button->SetActive(false);
        }
        SetActive(At(m_AnswerUnlockBtns, i), false);
        if (engine::Image* buy = At(m_BuyUnlockBtns, i)) {
            buy->SetRaycastTarget(false);
        }
        if (AnswerItem* row = At(m_AnswerItem, i)) {
            row->SetActive(false);
        }
        m_Unlocking[static_cast<size_t>(i)] = false;
        m_PendingPrice[static_cast<size_t>(i)] = 0;
    }
    m_IsUnlockBtns.assign(DialogueNames::kSlots, false);
    SetCanUITouch(false);

    const bool showPrice =
        DataMgr::IsGuide2() || DataMgr::IsNegotiate(0) || GameDataManager::LastMission() != 0;
    // Entries beyond the number of slots are ignored.
    const int answers = std::min(static_cast<int>(paragraph->OverChoose.size()), DialogueNames::kSlots);
    for (int i = 0; i < answers; ++i) {
        const auto slot = static_cast<size_t>(i);
        AnswerItem* row = At(m_AnswerItem, i);
        // An entry holds the answer's id and, as its second part, the paragraph it leads to.
        const std::string answerId = DialogueLines::Split(paragraph->OverChoose[slot]).first;
        if (row) {
            row->SetActive(true);
        }
        m_AnswerTexts[slot] = DialogueLines::TextOf(answerId);
        if (row) {
            row->SetTitleText(m_AnswerTexts[slot]);
        }
        const std::string entry = slot < paragraph->UnlockCondition.size() ? paragraph->UnlockCondition[slot] : "";
        // Open at once when there is no condition, or when UnlockActionEnd saved this answer as
        // opened at an earlier time.
        if (entry.empty() || DataMgr::IsDo(answerId + std::string(DialogueNames::kUnlockSuffix))) {
            m_IsUnlockBtns[slot] = true;
        } else {
            const auto [gate, price] = DialogueLines::Split(entry);
            const bool passed = GatePassed(gate);
            if (row) {
                row->LockState();
                // Only a priced answer hides its text behind the requirement; a locked one without
                // a price keeps its own text. UnlockActionEnd puts the real text back from
                // m_AnswerTexts.
                if (!price.empty()) {
                    if (std::optional<std::string> question = QuestionText(gate)) {
                        row->SetTitleText(*question);
                    }
                }
            }
            if (passed) {
                // A passed gate opens by itself and costs nothing, even if a price is set, because
                // the pending price was zeroed above.
                UnlockAnimation(i);
            } else {
                SetActive(At(m_AnswerUnlockBtns, i), true);
            }
            if (!price.empty()) {
                if (row) {
                    row->SetGoldText("x" + price);
                    row->SetPiceGroup(showPrice ? 1.0f : 0.0f);
                }
                if (engine::Image* buy = At(m_BuyUnlockBtns, i)) {
                    buy->SetRaycastTarget(!passed);
                }
            }
        }
        HideTip();
    }
    After(1.0f, [this] { SetCanUITouch(true); });
}

// Shared by passed gates and purchases. The index must already be a valid slot, as m_Unlocking is
// not range-checked here.
void Window_Negotiate::UnlockAnimation(int index) {
    SetActive(At(m_AnswerUnlockBtns, index), true);
    if (engine::Image* buy = At(m_BuyUnlockBtns, index)) {
        buy->SetRaycastTarget(false);
    }
    SetCanUITouch(false);
    // Must be set before the animation starts, since UnlockActionEnd ignores a slot that is not
    // marked.
    m_Unlocking[static_cast<size_t>(index)] = true;
    if (AnswerItem* row = At(m_AnswerItem, index)) {
        row->UnlockAnim();
    } else {
        // Without a row nothing would ever end the animation.
        UnlockActionEnd(index);
    }
}

// Completes an unlock: saves it, takes the price and shows the answer. The m_Unlocking mark lets
// it run once per animation, so a repeated call, or one arriving after Close, neither charges nor
// saves.
void Window_Negotiate::UnlockActionEnd(int index) {
    if (index < 0 || index >= DialogueNames::kSlots || !m_Unlocking[static_cast<size_t>(index)]) {
        return;
    }
    const auto slot = static_cast<size_t>(index);
    m_Unlocking[slot] = false;
    const Paragraph* paragraph = FindParagraph(m_ChatDataItem);
    if (paragraph && slot < paragraph->OverChoose.size()) {
        DataMgr::SaveDo(DialogueLines::Split(paragraph->OverChoose[slot]).first +
                        std::string(DialogueNames::kUnlockSuffix));
    }
    // A bought answer is paid once it has opened.
    if (m_PendingPrice[slot] > 0) {
        // With 50 gold and a price of 20, 30 remain. The limit at 0 covers gold spent elsewhere
        // during the animation: 10 left and a price of 20 give 0.
        GameDataManager::SetGold(std::max(0, GameDataManager::Gold() - m_PendingPrice[slot]));
        m_PendingPrice[slot] = 0;
    }
    SetActive(At(m_AnswerUnlockBtns, index), false);
    SetCanUITouch(true);
    m_IsUnlockBtns[slot] = true;
    if (AnswerItem* row = At(m_AnswerItem, index)) {
        row->UnlockState();
        row->UnlockAnimOver();
        row->SetTitleText(m_AnswerTexts[slot]);
    }
    m_IsUnlockAnim = false;
}

// Starts a purchase but takes no gold yet; the price waits in m_PendingPrice until
// UnlockActionEnd. If the window closes in between, Close drops it, so the player has neither paid
// nor opened the answer. One purchase runs at a time.
void Window_Negotiate::BuyUnlockBtn(int index) {
    if (m_IsUnlockAnim || !DataMgr::IsGuide2()) {
        return;
    }
    const Paragraph* paragraph = FindParagraph(m_ChatDataItem);
    if (!paragraph || index < 0 || index >= DialogueNames::kSlots ||
        static_cast<size_t>(index) >= paragraph->UnlockCondition.size() || m_Unlocking[static_cast<size_t>(index)] ||
        CanChoose(index)) {
        return;
    }
    const std::string& entry = paragraph->UnlockCondition[static_cast<size_t>(index)];
    const std::string pricePart = DialogueLines::Split(entry).second;
    // An answer without a price cannot be bought, only opened by its gate.
    if (pricePart.empty()) {
        return;
    }
    const std::optional<int> price = DialogueLines::ParseInt(pricePart);
    // A price of 0 is valid: the answer opens and nothing is charged.
    if (!price || *price < 0) {
        engine::Log::Warning(std::string(DialogueNames::kBadPrice) + entry);
        return;
    }
    if (GameDataManager::Gold() < *price) {
        GameServices::Get().confirm->ShowGoldNotEnough(nullptr);
        return;
    }
    m_IsUnlockAnim = true;
    m_PendingPrice[static_cast<size_t>(index)] = *price;
    UnlockAnimation(index);
}

void Window_Negotiate::OnClickQuestionMark(int index) {
    const Paragraph* paragraph = FindParagraph(m_ChatDataItem);
    if (!paragraph || index < 0 || static_cast<size_t>(index) >= paragraph->UnlockCondition.size()) {
        return;
    }
    const auto [gate, price] = DialogueLines::Split(paragraph->UnlockCondition[static_cast<size_t>(index)]);
    // Without a price the row already shows the answer itself, so there is no requirement to
    // explain.
    if (price.empty()) {
        return;
    }
    if (std::optional<std::string> question = QuestionText(gate)) {
        GameServices::Get().confirm->ShowUnlockCondition(*question);
    }
}

void Window_Negotiate::Btn_Answer(int index) {
    SoundManager::Effect(std::string(DialogueNames::kTouchButton));
    if (!CanChoose(index)) {
        if (UIRoot::Instance) {
            UIRoot::Instance->ShowTop(std::string(DialogueNames::kLockedAnswer));
        }
        return;
    }
    const Paragraph* paragraph = FindParagraph(m_ChatDataItem);
    if (!paragraph || static_cast<size_t>(index) >= paragraph->OverChoose.size()) {
        return;
    }
    const auto slot = static_cast<size_t>(index);
    // Only noted here; the score moves when the counterpart replies.
    m_ChooseIndex = index;
    m_IsUnlockAnim = false;
    const auto [answerId, next] = DialogueLines::Split(paragraph->OverChoose[slot]);
    std::string items;
    if (!paragraph->ChooseGetSetItem.empty() && slot < paragraph->ChooseGetSetItem.size()) {
        items = paragraph->ChooseGetSetItem[slot];
    }
    ShowChoiceTip(*paragraph, slot);
    const std::string paragraphId = paragraph->ID;
    // Copied out so that the steps below, which run callbacks and start a new paragraph, do not
    // rely on the record.
    const std::string endList = paragraph->EndGetSetBagItem;
    Collect(paragraphId);
    AnswerRecord(paragraphId, answerId, next);
    if (next != DialogueNames::kEnds) {
        DialogueLines::ApplyItemList(items);
        // When the answer ends the talk, CloseChat applies the paragraph's end list, so it is
        // applied here only on the way to a next paragraph.
        DialogueLines::ApplyItemList(endList);
        if (m_FinishedCallBack) {
            // A copy is called because the callback may start another talk, and Begin would then
            // replace the member while it is running.
            RecordCallBack callback = m_FinishedCallBack;
            callback(chatEndItem);
        }
        // Without this, Begin would take an answer that leads back to the same paragraph as
        // already running.
        m_ParagraphId.clear();
        nowChID.clear();
        m_IsAnswer = false;
        StartChat(next, m_FinishedCallBack, m_IsSave);
        HideAnswerPanel();
    } else {
        m_IsAnswer = false;
        HideAnswerPanel();
        CloseChat(&chatEndItem);
    }
}

void Window_Negotiate::HideAnswerPanel() {
    SetActive(m_AnswerObj.Get(), false);
}

// Ends the talk for good: stores the score, applies the end items, saves the seen ids, closes and
// then reports. The paragraph id has to be intact until the item list has been looked up.
void Window_Negotiate::CloseChat(ChatEndItem* endItem) {
    m_IsAnswer = false;
    nowChID.clear();
    Collect(m_ParagraphId);
    m_IsBegin = false;
    SetCursor(false);
    DialogueLines::ClearHolder(m_LeftRoleParent.Get());
    DialogueLines::ClearHolder(m_RightRoleParent.Get());
    m_LeftRoleGo = nullptr;
    m_RightRoleGo = nullptr;
    if (engine::Image* bubble = m_ChatBgImage.Get()) {
        if (engine::RectTransform* rt = bubble->rectTransform()) {
            rt->SetAnchoredPosition(engine::Vec2{150, 150});
        }
        bubble->SetAlpha(0);
    }
    // Stored before the reset below, which lets the next negotiation begin at the starting score.
    GameDataManager::SetNegotiateScore(GameDataManager::LastMission(), m_SuccessRate);
    m_SuccessRate = DialogueNames::kStartScore;
    // A choice that ended the negotiation is never applied, also not to the next one.
    m_ChooseIndex = -1;
    if (const Paragraph* paragraph = FindParagraph(m_ParagraphId)) {
        DialogueLines::ApplyItemList(paragraph->EndGetSetBagItem);
    }
    // The collected ids are written only here, so a plain Close saves none of them.
    for (const std::string& id : m_SaveChatIDs) {
        DataMgr::SaveDo(id);
        DataMgr::SaveDoNegotiate(id);
    }
    m_SaveChatIDs.clear();
    ChatEndItem& report = EndRecord(endItem);
    // Copied because the callback may start a new talk, which clears and replaces the member.
    RecordCallBack callback = m_FinishedCallBack;
    // Closed before the caller hears of it, so what the caller opens next stays open.
    Close();
    if (callback) {
        callback(report);
    }
}

void Window_Negotiate::ChatClose() {
    // A window that is already closed must not store its score or report a second time.
    if (!isClose) {
        CloseChat(nullptr);
    }
}

// Tears the window down without storing the score or calling the caller back; CloseChat does both
// around its call.
void Window_Negotiate::Close() {
    m_IsAnswer = false;
    // Worked out before the lists below are wiped. Touch is turned back on only if a step or an
    // unlock of this window may have left it off.
    const bool blocked = !m_Steps.empty() || m_IsUnlockAnim ||
                         std::any_of(m_Unlocking.begin(), m_Unlocking.end(), [](bool b) { return b; });
    StopSteps();
    for (int i = 0; i < DialogueNames::kSlots; ++i) {
        // Rows still in their unlock animation are told it is over, as UnlockActionEnd will ignore
        // them once the marks are cleared.
        if (m_Unlocking[static_cast<size_t>(i)]) {
            if (AnswerItem* row = At(m_AnswerItem, i)) {
                row->UnlockAnimOver();
            }
        }
    }
    m_Unlocking.fill(false);
    m_PendingPrice.fill(0);
    m_IsUnlockAnim = false;
    m_IsShowChatBg = false;
    m_ChooseIndex = -1;
    if (blocked) {
        SetCanUITouch(true);
    }
    HideAnswerPanel();
    m_ChatDataItem.clear();
    StopLines();
    WindowBase::Close();
    if (UIRoot::Instance) {
        UIRoot::Instance->IsOrthographic(false);
    }
}
