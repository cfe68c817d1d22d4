/*
 * Connects one answer row's widgets to the code that fills the list and to its animator. The text
 * and alpha setters write straight to their bound widget and do nothing when it is missing. The
 * four look changes all pass through SetFlag, which sets one of two animator bools. The animator
 * is looked up in Awake, so a look change before that ends in a warning. A buy click goes out
 * through m_BuyCall.
 */
#include "story/AnswerItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "story/StoryPartNames.h"

void AnswerItem::Reflect(engine::TypeBuilder<AnswerItem>& t) {
    t.Field("m_GoldText", &AnswerItem::m_GoldText);
    t.Field("m_TitleText", &AnswerItem::m_TitleText);
    t.Field("m_PiceGroup", &AnswerItem::m_PiceGroup);
    t.Field("m_BuyCall", &AnswerItem::m_BuyCall);
    t.Method("OnClickBuy", &AnswerItem::OnClickBuy);
    // Also reachable from the row's own animation events and bindings.
    t.Method("LockState", &AnswerItem::LockState);
    t.Method("UnlockState", &AnswerItem::UnlockState);
    t.Method("UnlockAnim", &AnswerItem::UnlockAnim);
    t.Method("UnlockAnimOver", &AnswerItem::UnlockAnimOver);
}

void AnswerItem::Awake() {
    m_Animator = GetComponent<engine::Animator>();
}

void AnswerItem::SetActive(bool vaule) {
    gameObject().SetActive(vaule);
}

void AnswerItem::SetGoldText(const std::string& str) {
    if (engine::Text* text = m_GoldText.Get()) {
        text->SetText(str);
    }
}

void AnswerItem::SetTitleText(const std::string& str) {
    if (engine::Text* text = m_TitleText.Get()) {
        text->SetText(str);
    }
}

void AnswerItem::SetPiceGroup(float alpha) {
    if (engine::CanvasGroup* group = m_PiceGroup.Get()) {
        group->SetAlpha(alpha);
    }
}

void AnswerItem::SetFlag(std::string_view flag, bool value) {
    engine::Animator* animator = m_Animator.Get();
    if (!animator) {
        engine::Log::Warning("answer row " + gameObject().Path() + " has no animator for " +
                             std::string(flag));
        return;
    }
    animator->SetBool(std::string(flag), value);
}

void AnswerItem::LockState() {
    SetFlag(StoryPartNames::kIsLocked, true);
}

void AnswerItem::UnlockState() {
    SetFlag(StoryPartNames::kIsLocked, false);
}

// Leaves the locked flag alone: locked and unlocking are separate bools, so a row may carry both
// until UnlockState and UnlockAnimOver have each cleared their own.
void AnswerItem::UnlockAnim() {
    SetFlag(StoryPartNames::kIsUnlocking, true);
}

void AnswerItem::UnlockAnimOver() {
    SetFlag(StoryPartNames::kIsUnlocking, false);
}

void AnswerItem::OnClickBuy() {
    m_BuyCall.Invoke();
}
