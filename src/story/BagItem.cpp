/*
 * Keeps one bag slot's widgets in step with the item it holds, and slides and outlines the slot as
 * it is selected or deselected. Refresh stores the item in m_Info and Clear resets it; Select and
 * Btn_ItemClick check that field to tell a filled slot from an empty one. A tap goes to the bag
 * service, not straight to Select. Init has to run first, because the outline that Select and
 * UnSelect switch is cached there.
 */
#include "story/BagItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SoundManager.h"
#include "story/StoryPartNames.h"
#include "ui/Extension.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"
#include "ui/WindowBase.h"

using namespace StoryPartNames;

void BagItem::Reflect(engine::TypeBuilder<BagItem>& t) {
    t.Field("m_Trigger", &BagItem::m_Trigger);
    t.Field("m_Icon", &BagItem::m_Icon);
    t.Field("m_compoundIcon", &BagItem::m_compoundIcon);
    t.Field("m_chooseCompoundItem", &BagItem::m_chooseCompoundItem);
    t.Field("m_bgSprite", &BagItem::m_bgSprite);
    t.Field("m_ChooseCursorImage", &BagItem::m_ChooseCursorImage);
    t.Method("Btn_ItemClick", &BagItem::Btn_ItemClick);
    t.Method("Select", &BagItem::Select);
    t.Method("UnSelect", &BagItem::UnSelect);
    t.Method("ChooseChooseCompound", &BagItem::ChooseChooseCompound);
    t.Method("CancelChooseCompound", &BagItem::CancelChooseCompound);
    t.Method("Clear", &BagItem::Clear);
}

void BagItem::Init(WindowBase* bag) {
    m_Bag = bag;
    engine::Image* icon = m_Icon.Get();
    // The window is already bound at this point; without an icon only the cached rect and outline
    // stay empty, and later code tests the outline before using it.
    if (!icon) {
        engine::Log::Warning("bag slot " + gameObject().Path() + " has no icon");
        return;
    }
    m_IconTrans = icon->rectTransform();
    m_OutLine = icon->GetComponent<engine::Outline>();
}

void BagItem::Refresh(ItemInfo info) {
    // Read before `info` is moved into m_Info below; after the move its contents can no longer be
    // relied on.
    const bool combi = info.m_ItemType == ItemType::Combi;
    if (engine::Image* icon = m_Icon.Get()) {
        // The icon's own switch is the bag window's: it shows at once, or when a picked-up item lands.
        icon->SetSprite(info.m_Sprite);
    }
    m_Info = std::move(info);
    if (engine::Image* trigger = m_Trigger.Get()) {
        // Undoes the switch-off in Clear, so a refilled slot takes taps again.
        trigger->SetRaycastTarget(true);
    }
    if (!gameObject().ActiveSelf()) {
        gameObject().SetActive(true);
    }
    if (engine::Image* badge = m_compoundIcon.Get()) {
        badge->gameObject().SetActive(combi);
    }
}

void BagItem::Clear() {
    // The slot's object stays active and keeps its place; only its contents go. With the raycast
    // target off, the trigger image no longer catches taps.
    m_Info.reset();
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetEnabled(false);
    }
    if (engine::Image* trigger = m_Trigger.Get()) {
        trigger->SetRaycastTarget(false);
    }
    if (engine::Image* badge = m_compoundIcon.Get()) {
        badge->gameObject().SetActive(false);
    }
    HideChooseCompound();
}

void BagItem::Select() {
    if (engine::Image* trigger = m_Trigger.Get()) {
        engine::MoveLocalX(trigger->transform(), kTriggerSelectedX, kTriggerMoveSeconds);
    }
    if (engine::Outline* outline = m_OutLine.Get()) {
        outline->SetEnabled(true);
    }
    // An empty slot still gets its slide, outline and cursor; only the item name at the top needs
    // an item.
    if (m_Info) {
        if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowTop(m_Info->m_ItemName);
        }
    }
    engine::Image* cursor = m_ChooseCursorImage.Get();
    if (!cursor) {
        return;
    }
    // A deselect's jump or an earlier slide may still be pending: land them first, so the slide starts
    // from where the cursor really is.
    engine::CompleteTweens(&cursor->transform());
    // The slide can outlast the slot, so the callback holds a weak reference and starts the blink
    // only if the cursor image still exists.
    engine::Ref<engine::Image> blinking(cursor);
    engine::MoveLocalX(cursor->transform(), kCursorShownX, kCursorMoveSeconds).OnComplete([blinking] {
        if (blinking) {
            Extension::RunBlink(blinking.Get(), kCursorBlinkSeconds, kCursorBlinks, nullptr);
        }
    });
}

void BagItem::UnSelect() {
    // A select's slides may still run (a quick second tap): stop them, or they land after the return.
    if (engine::Image* cursor = m_ChooseCursorImage.Get()) {
        // Killing has to come before the new move, since it would otherwise stop the return as
        // well.
        engine::KillTweens(&cursor->transform());
        engine::MoveLocalX(cursor->transform(), kCursorParkedX, 0.f);
    }
    if (engine::Image* trigger = m_Trigger.Get()) {
        engine::KillTweens(&trigger->transform());
        engine::MoveLocalX(trigger->transform(), kTriggerRestX, kTriggerMoveSeconds);
    }
    if (engine::Outline* outline = m_OutLine.Get()) {
        outline->SetEnabled(false);
    }
    HideChooseCompound();
}

void BagItem::ChooseChooseCompound() {
    Extension::Show(m_chooseCompoundItem.Get(), true);
}

void BagItem::CancelChooseCompound() {
    Extension::Hide(m_chooseCompoundItem.Get(), false);
}

void BagItem::HideChooseCompound() {
    if (m_chooseCompoundItem) {
        Extension::InVisiable(m_chooseCompoundItem.Get(), false);
    }
}

void BagItem::Btn_ItemClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayEffect(SoundName::TouchButton);
    }
    // The click sound plays either way, but only a filled slot is handed on. The slot passes
    // itself, so the bag service can read its item and call back into it.
    if (m_Info) {
        GameServices::Get().bag->SelectItem(*this);
    }
}
