/*
 * Drives three side windows: the player's attribute panel, the achievement list and the mail
 * letter. The panel closes a touch gate while its open animation plays, and OpenEnd releases the
 * gate and may start the tutorial talk. Its closing is split in two: Close starts the animation
 * and CloseEnd does the real closing. The panel's line bubble is one tween sequence held in
 * m_ChatSeq, and a new line first completes the old one. The achievement list is rebuilt from
 * AchievementManager at each opening, while the letter gets its text and picture through
 * SetContent.
 */
#include "windows/Window_SideInfo.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/Config_ChatTextData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/SoundManager.h"
#include "story/AchievementItem.h"
#include "story/AchievementManager.h"
#include "story/Guide.h"
#include "story/MailManager.h"
#include "ui/GameServices.h"

#include <string>

// OpenEnd and CloseEnd are registered by name along with the click methods. The runtime state
// (m_ChatSeq, m_gate, m_closing) is left out.
void Window_CharacterAttribute::Reflect(engine::TypeBuilder<Window_CharacterAttribute>& t) {
    t.Base<WindowBase>();
    t.Field("m_AttributeText", &Window_CharacterAttribute::m_AttributeText);
    t.Field("m_CloseButton", &Window_CharacterAttribute::m_CloseButton);
    t.Field("m_ChatId", &Window_CharacterAttribute::m_ChatId);
    t.Field("m_Animator", &Window_CharacterAttribute::m_Animator);
    t.Field("m_ChatBg", &Window_CharacterAttribute::m_ChatBg);
    t.Field("m_ChatText", &Window_CharacterAttribute::m_ChatText);
    t.Method("OpenEnd", &Window_CharacterAttribute::OpenEnd);
    t.Method("CloseEnd", &Window_CharacterAttribute::CloseEnd);
    t.Method("OnClickPlayer", &Window_CharacterAttribute::OnClickPlayer);
    t.Method("CloseChat", &Window_CharacterAttribute::CloseChat);
}

void Window_CharacterAttribute::Init(WindowName Name) {
    WindowBase::Init(Name);
    // Scale 0 keeps the bubble out of sight until CharacterAttribute grows it. Completing a bubble
    // sequence comes back to this same scale.
    if (engine::Image* bubble = m_ChatBg.Get()) {
        bubble->rectTransform()->SetLocalScale({0, 0, 1});
    }
}

void Window_CharacterAttribute::Open() {
    WindowBase::Open();
    m_closing = false;
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->Play("Open");
    }
    InitAttributeText();
    // Held from here until OpenEnd. CloseEnd and OnDisable release it too, so one Close of the
    // gate can be followed by several Release calls.
    m_gate.Close();
}

void Window_CharacterAttribute::InitAttributeText() {
    // The order must match the texts in m_AttributeText, since both are read with the same index.
    // The loop stops at the shorter of the two: with three texts the fourth value is simply not
    // shown.
    const int values[] = {GameDataManager::Communication(), GameDataManager::Observe(), GameDataManager::Memory(),
                          GameDataManager::Inference()};
    for (size_t i = 0; i < 4 && i < m_AttributeText.size(); ++i) {
        if (engine::Text* text = m_AttributeText[i].Get()) {
            text->SetText(std::to_string(values[i]));
        }
    }
}

// The gate is released before the tutorial test, so touches come back on both paths. Once
// NoviceGuide2 counts as done the method stops there; until then the talk runs and its end leads
// to PickUpCloseCharacterAttribute. That callback holds a plain this, so the window object has to
// outlive the talk.
void Window_CharacterAttribute::OpenEnd() {
    m_gate.Release();
    if (DataMgr::IsDoGame(std::string(GameDataManager::NoviceGuide2))) {
        return;
    }
    GameServices::Get().chat->StartChat1("D0_034", [this] { PickUpCloseCharacterAttribute(); }, true, false);
}

void Window_CharacterAttribute::PickUpCloseCharacterAttribute() {
    if (Guide* guide = Guide::Instance.Get()) {
        // Points the guide at the close button and passes the same NoviceGuide2 key that OpenEnd
        // tests.
        guide->InitClick("0_028", m_CloseButton.Get(), 40, "PickUpCloseCharacterAttribute", nullptr,
                         std::string(GameDataManager::NoviceGuide2), true);
    }
}

void Window_CharacterAttribute::OnClickPlayer() {
    // An empty list has no valid index, so this test must stay ahead of the random pick.
    if (m_ChatId.empty()) {
        return;
    }
    // The index relies on Range leaving out its upper bound: with the six default ids it must give
    // 0 to 5.
    CharacterAttribute(m_ChatId[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_ChatId.size())))]);
}

void Window_CharacterAttribute::CharacterAttribute(const std::string& chat) {
    SoundManager::Effect("TouchButton");
    const Config_ChatTextData* table = GameDataManager::ConfigChatText();
    const auto* line = table ? table->GetChatTextById(chat) : nullptr;
    if (engine::Text* text = m_ChatText.Get()) {
        // A missing table or an unknown id gives an empty text, and the bubble still plays.
        text->SetText(line ? line->GetText() : std::string());
    }
    // The old sequence has to end before a new one starts, or two of them would drive the same
    // scale. Completing it puts the bubble at scale 0, where the new one begins.
    m_ChatSeq.Complete();
    engine::Image* bubble = m_ChatBg.Get();
    if (!bubble) {
        return;
    }
    engine::RectTransform* rt = bubble->rectTransform();
    engine::Sequence seq = engine::NewSequence();
    // Grows for 0.5, holds for 4 and shrinks for 0.5, so a line takes 5 seconds in all and ends
    // hidden again.
    seq.Append(engine::ScaleTo(*rt, 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
    seq.AppendInterval(4.0f);
    seq.Append(engine::ScaleTo(*rt, 0.0f, 0.5f).SetEase(engine::Ease::InBack));
    seq.SetTarget(rt);
    m_ChatSeq = seq;
}

// Hides the bubble early by jumping to the sequence's end, which is scale 0. Merely stopping the
// sequence would leave the bubble at whatever size it had reached.
void Window_CharacterAttribute::CloseChat() {
    SoundManager::Effect("TouchButton");
    m_ChatSeq.Complete();
}

// Starts the closing only; WindowBase::Close is not called here but in CloseEnd, so the window
// stays up while the animation plays.
void Window_CharacterAttribute::Close() {
    SoundManager::Effect("WindowClose");
    m_ChatSeq.Complete();
    m_closing = true;
    engine::Animator* animator = m_Animator.Get();
    // Without an animator, or when Play reports failure, no animation end will follow, so CloseEnd
    // is called directly. Otherwise the window would stay open.
    if (!animator || !animator->Play("Close")) {
        CloseEnd();
    }
}

void Window_CharacterAttribute::CloseEnd() {
    m_closing = false;
    m_gate.Release();
    WindowBase::Close();
    // Comes after WindowBase::Close, so the clinic arranges its guide when this window has already
    // been closed.
    GameServices::Get().clinic->GuideArrange();
}

void Window_CharacterAttribute::OnDisable() {
    WindowBase::OnDisable();
    // A window hidden before its animation's end still gives the touches back.
    m_gate.Release();
}

void Window_Achievement::Reflect(engine::TypeBuilder<Window_Achievement>& t) {
    t.Base<WindowBase>();
    t.Field("m_AchievementItem", &Window_Achievement::m_AchievementItem);
    t.Field("m_ItemParent", &Window_Achievement::m_ItemParent);
    t.Field("m_ScrollRect", &Window_Achievement::m_ScrollRect);
    t.Field("m_CompleteText", &Window_Achievement::m_CompleteText);
}

// Rebuilds the rows first, then moves the list back to its top and writes the count as
// earned/total, for example 3/20. The total is the number of entries in the achievement data.
void Window_Achievement::Open() {
    WindowBase::Open();
    AchievementInit();
    if (engine::ScrollRect* scroll = m_ScrollRect.Get(); scroll && scroll->Content()) {
        scroll->Content()->SetAnchoredPosition({0, 0});
    }
    AchievementManager* manager = AchievementManager::Instance();
    if (engine::Text* complete = m_CompleteText.Get(); complete && manager) {
        complete->SetText(std::to_string(manager->GetCompleteCount()) + "/" +
                          std::to_string(manager->GetachievementData().size()));
    }
}

void Window_Achievement::AchievementInit() {
    AchievementManager* manager = AchievementManager::Instance();
    engine::RectTransform* parent = m_ItemParent.Get();
    if (!manager || !parent || !m_AchievementItem) {
        return;
    }
    // Sorting must come before the rows are cloned, because they are created in the order of the
    // data.
    manager->AchievementStort();
    // Removes the rows of the previous opening; without this each opening would add another full
    // set.
    parent->GetGameObject()->DestroyChildren(true);
    // The list scrolls over every row: one row height and its gap each.
    const float rowHeight = m_AchievementItem->rectTransform()->SizeDelta().y + 8.0f;
    // The width is kept. With a row 100 high and 20 entries the height becomes (100 + 8) * 20 =
    // 2160.
    parent->SetSizeDelta({parent->SizeDelta().x,
                          rowHeight * static_cast<float>(manager->GetachievementData().size())});
    for (const AchievementInfo& info : manager->GetachievementData()) {
        engine::InstantiateOptions opt;
        opt.parent = parent->GetGameObject();
        opt.localScale = engine::Vec3{1, 1, 1};
        engine::GameObject* row = engine::Templates::Clone(m_AchievementItem.Get(), opt);
        if (!row) {
            continue;
        }
        // Turned on explicitly, so the row shows even when the template itself is kept inactive.
        row->SetActive(true);
        if (auto* item = row->GetComponent<AchievementItem>()) {
            item->Init(info, nullptr);
        }
    }
}

void Window_Mail::Reflect(engine::TypeBuilder<Window_Mail>& t) {
    t.Base<WindowBase>();
    t.Field("m_ImageContentText", &Window_Mail::m_ImageContentText);
    t.Field("m_Image", &Window_Mail::m_Image);
    t.Field("m_ContentText", &Window_Mail::m_ContentText);
    t.Field("m_MailImageSprite", &Window_Mail::m_MailImageSprite);
}

// Shows a letter in one of two layouts: picture and its text, or plain text. A missing manager
// gives an empty text, and the layout is still chosen and shown.
void Window_Mail::SetContent(const MailInfo& info) {
    engine::Text* pictureText = m_ImageContentText.Get();
    engine::Image* picture = m_Image.Get();
    engine::Text* plain = m_ContentText.Get();
    // All three parts are hidden first, so a window used again keeps nothing of the letter before.
    // The casts give the parts one common type for the loop.
    for (engine::Component* c : {static_cast<engine::Component*>(pictureText), static_cast<engine::Component*>(picture),
                                 static_cast<engine::Component*>(plain)}) {
        if (c) {
            c->GetGameObject()->SetActive(false);
        }
    }
    MailManager* manager = MailManager::Instance();
    const std::string word = manager ? manager->GetMailWord(info.Content) : std::string();
    const auto pictureIndex = static_cast<size_t>(info.ImageType - 1);
    // Picture numbers start at 1. With three pictures, type 3 uses index 2, while type 4 falls
    // through to plain text. Type 0 wraps to a huge index in the unsigned cast, and the test for >
    // 0 turns it away as well.
    if (info.ImageType > 0 && pictureIndex < m_MailImageSprite.size()) {
        if (pictureText) {
            pictureText->GetGameObject()->SetActive(true);
            pictureText->SetText(word);
        }
        if (picture) {
            picture->GetGameObject()->SetActive(true);
            picture->SetSprite(m_MailImageSprite[pictureIndex]);
            // Must follow SetSprite, since the native size is that of the sprite now set.
            picture->SetNativeSize();
        }
        return;
    }
    if (plain) {
        plain->GetGameObject()->SetActive(true);
        plain->SetText(word);
    }
}
