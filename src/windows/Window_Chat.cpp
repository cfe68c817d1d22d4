/*
 * Plays dialogue paragraphs line by line with a portrait on each side, offers answers at the end,
 * some behind a gate or a price, and reports to the caller. The static starters filter out
 * paragraphs already done, open the window and pass to Begin, which takes over from any running
 * dialogue and starts the lines. An answer either follows on to another paragraph in the same
 * window or ends in CloseChat. Played ids wait in m_SaveChatIDs and are stored only at a proper
 * end or a takeover, under the save flag. CloseChat saves and reports; Close only tears down.
 */
#include "windows/Window_Chat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowManager.h"
#include "windows/DialogueLines.h"
#include "windows/DialogueNames.h"


namespace {

using DialogueLines::FindParagraph;
using DialogueLines::Paragraph;

using DialogueLines::At;
using DialogueLines::SetActive;

// The price part of a gate entry; nothing without one, or (logged) when it is not a number.
std::optional<int> PriceOf(const std::string& pricePart, const std::string& entry) {
    if (pricePart.empty()) {
        return std::nullopt;
    }
    const std::optional<int> price = DialogueLines::ParseInt(pricePart);
    // Zero is a valid price and opens the answer without taking gold. A negative number is refused
    // like text that does not parse.
    if (!price || *price < 0) {
        engine::Log::Warning(std::string(DialogueNames::kBadPrice) + entry);
        return std::nullopt;
    }
    return price;
}

// Until both stages are done, Begin and Close leave the break button alone, so this window offers
// no way to skip a dialogue.
bool BothTutorialStagesDone() {
    return DataMgr::IsGuide() && DataMgr::IsGuide2();
}

} // namespace

void Window_Chat::Reflect(engine::TypeBuilder<Window_Chat>& t) {
    t.Base<DialogueWindow>();
    t.Field("m_LeftImage", &Window_Chat::m_LeftImage);
    t.Field("m_RightImage", &Window_Chat::m_RightImage);
    t.Field("m_ChNameLeftText", &Window_Chat::m_ChNameLeftText);
    t.Field("m_ChNameRightText", &Window_Chat::m_ChNameRightText);
    t.Field("m_ChNameBgLeftTrans", &Window_Chat::m_ChNameBgLeftTrans);
    t.Field("m_ChNameBgRightTrans", &Window_Chat::m_ChNameBgRightTrans);
    t.Field("m_AnswerTexts", &Window_Chat::m_AnswerTexts);
    t.Field("m_BuyUnlockBtns", &Window_Chat::m_BuyUnlockBtns);
    t.Field("m_ChatTopCanvas", &Window_Chat::m_ChatTopCanvas);
    t.Field("m_MainRoleID", &Window_Chat::m_MainRoleID);
    t.Field("m_ShadowImage", &Window_Chat::m_ShadowImage);
    t.Field("m_ManObject", &Window_Chat::m_ManObject);
    t.Field("m_ContentBg", &Window_Chat::m_ContentBg);
    t.Field("m_NameObject", &Window_Chat::m_NameObject);
    t.Field("m_TextColor", &Window_Chat::m_TextColor);
    t.Method("ChatClose", &Window_Chat::ChatClose);
    t.Method("Btn_ContentClick", &Window_Chat::Btn_ContentClick);
    t.Method("Btn_Answer", &Window_Chat::Btn_Answer);
    t.Method("BuyUnlockBtn", &Window_Chat::BuyUnlockBtn);
}

Window_Chat* Window_Chat::GetWindow() {
    return DialogueLines::ExistingWindow<Window_Chat>(WindowName::Window_Chat);
}

Window_Chat* Window_Chat::OpenWindow() {
    return DialogueLines::OpenedWindow<Window_Chat>(WindowName::Window_Chat);
}

namespace {
// A window already open is not opened again; Begin finds the running dialogue in it and settles
// that one first.
Window_Chat* OpenedChat() {
    Window_Chat* window = Window_Chat::GetWindow();
    if (!window || !window->IsOpen) {
        window = Window_Chat::OpenWindow();
    }
    return window;
}
} // namespace

// Null means that nothing plays. For a saved paragraph already done the callback is not run, so a
// caller must not wait for it; a paragraph without lines also returns null but does run it.
Window_Chat* Window_Chat::StartChat(const std::string& ParagraphId, RecordCallBack FinishedCallBack, bool IsSave,
                                    bool IsPureText) {
    if (IsSave && DataMgr::IsDo(ParagraphId)) {
        return nullptr;
    }
    Window_Chat* window = OpenedChat();
    return window ? window->Begin(ParagraphId, Callbacks::Record, std::move(FinishedCallBack), nullptr, IsSave,
                                  IsPureText)
                  : nullptr;
}

// Works like StartChat with a callback that takes no record, except that the kAlwaysPlays
// paragraph plays even when it is marked done.
Window_Chat* Window_Chat::StartChat1(const std::string& ParagraphId, PlainCallBack FinishedCallBack, bool IsSave,
                                     bool IsPureText) {
    if (IsSave && ParagraphId != DialogueNames::kAlwaysPlays && DataMgr::IsDo(ParagraphId)) {
        return nullptr;
    }
    Window_Chat* window = OpenedChat();
    return window ? window->Begin(ParagraphId, Callbacks::Plain, nullptr, std::move(FinishedCallBack), IsSave,
                                  IsPureText)
                  : nullptr;
}

// Without the save flag the done mark is not tested, so the paragraph can play any number of
// times.
Window_Chat* Window_Chat::StartChatNoSave(const std::string& ParagraphId, RecordCallBack FinishedCallBack,
                                          bool IsPureText) {
    return StartChat(ParagraphId, std::move(FinishedCallBack), false, IsPureText);
}

// Starts the chat as well as testing it. Unlike StartChat it refuses a done paragraph even when
// IsSave is false.
Window_Chat* Window_Chat::CanStart(const std::string& ParagraphId, RecordCallBack FinishedCallBack, bool IsSave) {
    if (DataMgr::IsDo(ParagraphId)) {
        return nullptr;
    }
    return StartChat(ParagraphId, std::move(FinishedCallBack), IsSave, false);
}

// Tells whether the paragraph is marked done, not whether it is playing now.
bool Window_Chat::IsChat(const std::string& ParagraphId) {
    return DataMgr::IsDo(ParagraphId);
}

void Window_Chat::Init(WindowName Name) {
    WindowBase::Init(Name);
    m_SaveChatIDs.clear();
    chatEndItem.Clear();
    // One entry per answer slot, so that Blink and ShowAnswers can write by index.
    m_IsUnlockBtns.assign(DialogueNames::kSlots, false);
}

void Window_Chat::Open() {
    WindowBase::Open();
}

Window_Chat* Window_Chat::Begin(const std::string& ParagraphId, Callbacks kind, RecordCallBack record,
                                PlainCallBack plain, bool IsSave, bool IsPureText) {
    // Asking for the paragraph that is already playing changes nothing: it does not restart, and
    // the callback just passed in is dropped.
    if (!isClose && ParagraphId == m_ParagraphId) {
        return this;
    }
    // A follow-on skips this block. Its ids stay pending with those of the paragraphs before it,
    // and the whole chain is saved at its end.
    if (!isClose && !m_FollowingOn) {
        // Taken over: what the old dialogue played is kept (or not) under its own save flag.
        if (m_IsSave) {
            for (const std::string& id : m_SaveChatIDs) {
                DataMgr::SaveDo(id);
            }
        }
        m_SaveChatIDs.clear();
    }
    // A blink left over from the old paragraph would otherwise unlock, and charge for, an answer
    // of the new one.
    StopBlinks();
    m_IsPureText = IsPureText;
    SetActive(m_ManObject.Get(), !IsPureText);
    SetActive(m_NameObject.Get(), !IsPureText);
    if (engine::Image* box = m_ContentBg.Get()) {
        if (engine::RectTransform* rt = box->rectTransform()) {
            rt->SetAnchoredPosition(IsPureText ? engine::Vec2{0, 0} : engine::Vec2{0, -200});
        }
        box->SetAlpha(IsPureText ? 0.0f : 1.0f);
    }
    const size_t colour = IsPureText ? 1 : 0;
    if (engine::Text* text = m_ContentText.Get(); text && colour < m_TextColor.size()) {
        text->SetColor(m_TextColor[colour]);
    }

    isClose = false;
    m_FinishedCallBack = nullptr;
    // Only a plain start clears the plain callback. Follow-ons arrive through StartChat as record
    // starts, so a callback given to StartChat1 survives the chain and runs at its end.
    if (kind == Callbacks::Plain) {
        m_FinishedCallBack2 = nullptr;
        if (engine::Text* text = m_ContentText.Get()) {
            text->SetText(std::string());
        }
    }
    const Paragraph* paragraph = FindParagraph(ParagraphId);
    if (paragraph) {
        m_TextsId = paragraph->ChatIDS;
    }
    if (!paragraph || paragraph->ChatIDS.empty()) {
        engine::Log::Warning(std::string(DialogueNames::kNoParagraph) + ParagraphId);
        if (kind == Callbacks::Record && record) {
            record(MissingRecord(ParagraphId));
        } else if (kind == Callbacks::Plain && plain) {
            plain();
        }
        Close();
        return nullptr;
    }
    if (kind == Callbacks::Record) {
        m_FinishedCallBack = std::move(record);
    } else {
        m_FinishedCallBack2 = std::move(plain);
    }
    if (engine::Canvas* layer = m_ChatTopCanvas.Get()) {
        layer->SetEnabled(true);
    }
    SetCursor(!IsPureText);
    BeginLines(ParagraphId, IsSave);

    if (BothTutorialStagesDone() && UIRoot::Instance) {
        // A single line needs no skipping, so the button is offered from two lines up and one left
        // from before is taken away. Pressing it ends the dialogue through ChatClose, which saves
        // and reports like a normal end.
        if (paragraph->ChatIDS.size() >= 2) {
            UIRoot::Instance->ShowChatBreak([this] { ChatClose(); });
        } else {
            UIRoot::Instance->CloseBreakButton();
        }
    }
    return this;
}

void Window_Chat::ShowLine() {
    const DialogueLines::Line* line = NextLine();
    if (!line) {
        return;
    }
    const std::string& role = line->RoleID;
    const bool left = role == m_MainRoleID;
    // Must run before the face is played, since it builds the portrait when the speaker on that
    // side has changed.
    ShowSide(left, role, DialogueLines::SpeakerName(role));

    TypeLine(*line);
    DialogueLines::PlayLineEffects(*line);
    if (left) {
        DialogueLines::PlayFace(nowLeftRoleGo.Get(), line->FaceType);
    } else if (role != DialogueNames::kFacelessRole) {
        DialogueLines::PlayFace(nowRightRoleGo.Get(), line->FaceType);
    }
}

void Window_Chat::ShowSide(bool left, const std::string& role, const std::string& name) {
    engine::Image* holderImage = left ? m_LeftImage.Get() : m_RightImage.Get();
    engine::GameObject* holder = holderImage ? &holderImage->gameObject() : nullptr;
    std::string& nowId = left ? nowLeftChID : nowRightChID;
    engine::Ref<engine::GameObject>& portrait = left ? nowLeftRoleGo : nowRightRoleGo;
    // The portrait is rebuilt only when the role on this side changes, so several lines by one
    // speaker keep the same object.
    if (nowId != role) {
        DialogueLines::ClearHolder(holder);
        portrait = engine::Ref<engine::GameObject>(
            DialogueLines::MakePortrait(role, holder, engine::Vec3{0, 0, 0}, engine::Vec3{1, 1, 1}));
        nowId = role;
    }
    engine::Text* nameText = left ? m_ChNameLeftText.Get() : m_ChNameRightText.Get();
    if (nameText) {
        nameText->SetText(name);
    }
    engine::RectTransform* own = left ? m_ChNameBgLeftTrans.Get() : m_ChNameBgRightTrans.Get();
    engine::RectTransform* other = left ? m_ChNameBgRightTrans.Get() : m_ChNameBgLeftTrans.Get();
    engine::Tween& ownTween = left ? m_LeftPlateTween : m_RightPlateTween;
    engine::Tween& otherTween = left ? m_RightPlateTween : m_LeftPlateTween;
    // size() counts bytes, so a name of one byte gets no new plate width, while a single Chinese
    // character in UTF-8 has three bytes and does.
    if (name.size() > 1 && own && nameText) {
        ownTween.Kill();
        // Measured after the name was set above. A name 80 wide gives a plate of 180 on the left
        // and 200 on the right.
        const float width = nameText->PreferredWidth() + (left ? 100.0f : 120.0f);
        ownTween = engine::SizeTo(*own, engine::Vec2{width, own->SizeDelta().y}, 0.25f);
        ownTween.SetTarget(this);
    }
    // Killed before the width is zeroed, or a tween still running would widen the plate again.
    otherTween.Kill();
    SetPlateWidth(other, 0);

    // The order of these three moves matters: the silent side, then the shade, then the speaker.
    // The speaker ends up last, with the shade between the two portraits.
    engine::Image* otherHolder = left ? m_RightImage.Get() : m_LeftImage.Get();
    if (otherHolder) {
        otherHolder->gameObject().SetAsLastSibling();
    }
    if (engine::Image* shade = m_ShadowImage.Get()) {
        shade->gameObject().SetAsLastSibling();
    }
    if (holder) {
        holder->SetAsLastSibling();
    }
}

void Window_Chat::SetPlateWidth(engine::RectTransform* plate, float width) {
    if (plate) {
        plate->SetSizeDelta(engine::Vec2{width, plate->SizeDelta().y});
    }
}

void Window_Chat::Btn_ContentClick() {
    // CloseChat clears this flag, so a late tap cannot advance a dialogue that has ended.
    if (m_IsBegin) {
        AdvanceLines();
    }
}

void Window_Chat::FollowBreak(const std::string& next) {
    StartFollowOn(next);
    HideAnswers();
}

void Window_Chat::OfferAnswers() {
    ShowAnswers();
}

void Window_Chat::EndDialogue() {
    CloseChat(nullptr);
}

void Window_Chat::StartFollowOn(const std::string& ParagraphId) {
    // The flag is up only during the StartChat call, where it tells Begin to keep the pending ids.
    // The record callback goes along as a copy, because Begin empties the member before storing
    // the new one.
    m_FollowingOn = true;
    StartChat(ParagraphId, m_FinishedCallBack, m_IsSave, false);
    m_FollowingOn = false;
}

void Window_Chat::HideAnswers() {
    SetActive(m_AnswerObj.Get(), false);
    SetActive(answerMask.Get(), false);
}

void Window_Chat::ShowAnswers() {
    engine::GameObject* panel = m_AnswerObj.Get();
    // A repeated call while this paragraph's answers are showing must not reset slots that are
    // already unlocked or blinking.
    if (m_ChatDataItem == m_ParagraphId && panel && panel->ActiveSelf()) {
        return;
    }
    // Btn_Answer and BuyUnlockBtn look up their paragraph by this id.
    m_ChatDataItem = m_ParagraphId;
    const Paragraph* paragraph = FindParagraph(m_ParagraphId);
    if (!paragraph || paragraph->OverChoose.empty()) {
        return;
    }
    StopBlinks();
    SetActive(panel, true);
    SetActive(answerMask.Get(), true);
    // All slots are reset first, since the paragraph before may have shown more answers or other
    // locks.
    for (int i = 0; i < DialogueNames::kSlots; ++i) {
        SetActive(At(m_AnswerBtns, i), false);
        SetActive(At(m_AnswerUnlockBtns, i), false);
        SetActive(At(m_BuyUnlockBtns, i), false);
    }
    m_IsUnlockBtns.assign(DialogueNames::kSlots, false);

    const int answers = std::min(static_cast<int>(paragraph->OverChoose.size()), DialogueNames::kSlots);
    for (int i = 0; i < answers; ++i) {
        const auto [answerId, next] = DialogueLines::Split(paragraph->OverChoose[static_cast<size_t>(i)]);
        if (engine::Text* label = At(m_AnswerTexts, i)) {
            label->SetText(DialogueLines::TextOf(answerId));
        }
        if (i < static_cast<int>(paragraph->UnlockCondition.size())) {
            const std::string& entry = paragraph->UnlockCondition[static_cast<size_t>(i)];
            const auto [gate, pricePart] = DialogueLines::Split(entry);
            // Only a gate that begins with kTake can hold an answer back, and it passes once the
            // id after that prefix is marked done. An empty entry or any other gate passes.
            const bool passed = entry.empty() || gate.rfind(DialogueNames::kTake, 0) != 0 ||
                                DataMgr::IsDo(gate.substr(DialogueNames::kTake.size()));
            if (passed) {
                if (entry.empty()) {
                    m_IsUnlockBtns[static_cast<size_t>(i)] = true;
                } else {
                    // A gate that was met opens with the blink and costs nothing, hence price 0;
                    // the slot becomes choosable only when the blink ends.
                    Blink(i, 0);
                }
            } else {
                // A failed gate with a price part can be bought; without one the answer just stays
                // covered. The price is shown as written and is parsed only in BuyUnlockBtn.
                if (!pricePart.empty()) {
                    if (engine::GameObject* buy = At(m_BuyUnlockBtns, i)) {
                        if (engine::GameObject* price = buy->FindChild(DialogueNames::kPriceText)) {
                            if (auto* priceText = price->GetComponent<engine::Text>()) {
                                priceText->SetText(pricePart);
                            }
                        }
                        buy->SetActive(true);
                    }
                }
                SetActive(At(m_AnswerUnlockBtns, i), true);
            }
        } else {
            // The condition list may be shorter than the answer list; answers beyond it are open
            // from the start.
            m_IsUnlockBtns[static_cast<size_t>(i)] = true;
        }
        SetActive(At(m_AnswerBtns, i), true);
        HideTip();
    }
}

void Window_Chat::Blink(int index, int price) {
    engine::GameObject* overlay = At(m_AnswerUnlockBtns, index);
    SetActive(overlay, true);
    // Touch stays off for the whole 1.5 seconds. The last step turns it on again, or StopBlinks
    // does when the blink is cut short.
    SetCanTouch(false);
    engine::GameObject* image = overlay ? overlay->Find(DialogueNames::kBlinkImage) : nullptr;
    engine::Ref<engine::GameObject> overlayRef(overlay);
    engine::Ref<engine::GameObject> imageRef(image);
    engine::Sequence blink = engine::NewSequence();
    blink.InsertCallback(0.5f, [imageRef] { SetActive(imageRef.Get(), false); });
    blink.InsertCallback(1.0f, [imageRef] { SetActive(imageRef.Get(), true); });
    // Unlocking and paying happen together in this last step, so a blink killed earlier does
    // neither.
    blink.InsertCallback(1.5f, [this, overlayRef, index, price] {
        SetActive(overlayRef.Get(), false);
        SetCanTouch(true);
        m_IsUnlockBtns[static_cast<size_t>(index)] = true;
        // A bought answer is paid once it has opened.
        if (price > 0) {
            // Clamped because the gold may have changed since the purchase was accepted: 30 gold
            // at a price of 50 leaves 0, not -20.
            GameDataManager::SetGold(std::max(0, GameDataManager::Gold() - price));
        }
    });
    blink.SetTarget(this);
    // Kept so that StopBlinks can kill it and BuyUnlockBtn can refuse a second tap while it runs.
    m_Blinks[static_cast<size_t>(index)] = blink;
}

void Window_Chat::StopBlinks() {
    bool running = false;
    for (engine::Sequence& blink : m_Blinks) {
        if (blink.Core()) {
            running = true;
            blink.Kill();
        }
        blink = engine::Sequence();
    }
    // A killed blink never reaches the step that restores touch. When none was running, the touch
    // state is left as it was.
    if (running) {
        SetCanTouch(true);
    }
}

void Window_Chat::BuyUnlockBtn(int index) {
    SoundManager::Effect(std::string(DialogueNames::kTouchButton));
    const Paragraph* paragraph = FindParagraph(m_ChatDataItem);
    // The index is checked before it reaches m_Blinks. A running blink blocks the purchase, so one
    // answer is not paid for twice.
    if (!paragraph || index < 0 || index >= static_cast<int>(paragraph->UnlockCondition.size()) ||
        m_Blinks[static_cast<size_t>(index)].Core()) {
        return;
    }
    const std::string& entry = paragraph->UnlockCondition[static_cast<size_t>(index)];
    const std::optional<int> price = PriceOf(DialogueLines::Split(entry).second, entry);
    if (!price) {
        return;
    }
    // Having exactly the price is enough: 50 gold buys an answer that costs 50.
    if (GameDataManager::Gold() < *price) {
        GameServices::Get().confirm->ShowGoldNotEnough(nullptr);
        // The dialogue is dropped: it replays from its start the next time.
        m_SaveChatIDs.clear();
        m_FinishedCallBack = nullptr;
        m_FinishedCallBack2 = nullptr;
        // Close instead of CloseChat: nothing is saved, no end items are applied and no callback
        // runs.
        Close();
        return;
    }
    SetActive(At(m_BuyUnlockBtns, index), false);
    Blink(index, *price);
}

void Window_Chat::Btn_Answer(int index) {
    SoundManager::Effect(std::string(DialogueNames::kTouchButton));
    if (!CanChoose(index)) {
        return;
    }
    const Paragraph* paragraph = FindParagraph(m_ChatDataItem);
    if (!paragraph || index >= static_cast<int>(paragraph->OverChoose.size())) {
        return;
    }
    const auto [answerId, next] = DialogueLines::Split(paragraph->OverChoose[static_cast<size_t>(index)]);
    std::string items;
    if (!paragraph->ChooseGetSetItem.empty() && index < static_cast<int>(paragraph->ChooseGetSetItem.size())) {
        items = paragraph->ChooseGetSetItem[static_cast<size_t>(index)];
    }
    ShowChoiceTip(*paragraph, static_cast<size_t>(index));
    const std::string paragraphId = paragraph->ID;
    const std::string endList = paragraph->EndGetSetBagItem;
    Collect(paragraphId);
    Collect(answerId);
    AnswerRecord(paragraphId, answerId, next);
    if (next != DialogueNames::kEnds) {
        DialogueLines::ApplyItemList(items);
        // The paragraph's end list is applied here because a follow-on does not pass through
        // CloseChat, which applies it at a real end.
        DialogueLines::ApplyItemList(endList);
        if (m_FinishedCallBack) {
            // Called through a copy, since the callback may start another dialogue and so replace
            // the member while it is running. It hears of each answer that leads on, not just of
            // the end.
            RecordCallBack callback = m_FinishedCallBack;
            callback(chatEndItem);
        }
        // Cleared so that an answer leading back to this same paragraph restarts it; Begin would
        // otherwise take it for the one already playing.
        m_ParagraphId.clear();
        StartFollowOn(next);
        HideAnswers();
    } else {
        HideAnswers();
        CloseChat(&chatEndItem);
    }
}

// The proper end of a dialogue: items are applied and ids saved first, then the window closes, and
// the callbacks run last.
void Window_Chat::CloseChat(ChatEndItem* endItem) {
    Collect(m_ParagraphId);
    m_IsBegin = false;
    SetCursor(false);
    nowLeftChID.clear();
    nowRightChID.clear();
    m_LeftPlateTween.Kill();
    m_RightPlateTween.Kill();
    if (const Paragraph* paragraph = FindParagraph(m_ParagraphId)) {
        DialogueLines::ApplyItemList(paragraph->EndGetSetBagItem);
    }
    if (m_IsSave) {
        for (const std::string& id : m_SaveChatIDs) {
            DataMgr::SaveDo(id);
        }
    }
    m_SaveChatIDs.clear();
    ChatEndItem& report = EndRecord(endItem);
    RecordCallBack record = m_FinishedCallBack;
    // Both callbacks are taken into locals because a dialogue started from the first one would
    // overwrite the members.
    PlainCallBack plain = std::move(m_FinishedCallBack2);
    m_FinishedCallBack2 = nullptr;
    // The window is closed before the callers hear of it, so a dialogue they start is not closed too.
    Close();
    if (record) {
        record(report);
    }
    if (plain) {
        plain();
    }
}

void Window_Chat::ChatClose() {
    // A press that arrives after the dialogue has ended must not save and report a second time.
    if (!isClose) {
        CloseChat(nullptr);
    }
}

// Tear-down only, also used when a dialogue is dropped or has no lines. Saving and reporting must
// happen before it, as CloseChat does for the saving.
void Window_Chat::Close() {
    StopLines();
    StopBlinks();
    DialogueLines::ClearHolder(m_LeftImage ? &m_LeftImage->gameObject() : nullptr);
    DialogueLines::ClearHolder(m_RightImage ? &m_RightImage->gameObject() : nullptr);
    nowLeftRoleGo = engine::Ref<engine::GameObject>();
    nowRightRoleGo = engine::Ref<engine::GameObject>();
    // The portraits are gone, so the ids must go too; otherwise ShowSide would take the same
    // speaker's portrait for present and not rebuild it.
    nowLeftChID.clear();
    nowRightChID.clear();
    m_LeftPlateTween.Kill();
    m_RightPlateTween.Kill();
    SetPlateWidth(m_ChNameBgLeftTrans.Get(), 0);
    SetPlateWidth(m_ChNameBgRightTrans.Get(), 0);
    HideAnswers();
    // With no paragraph id left, the answer and buy handlers have no answers to act on, and the
    // next ShowAnswers builds its slots afresh.
    m_ChatDataItem.clear();
    if (BothTutorialStagesDone() && UIRoot::Instance) {
        UIRoot::Instance->CloseBreakButton();
    }
    WindowBase::Close();
}
