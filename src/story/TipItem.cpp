/*
 * Fills one hint row and switches its price on or off. Both InitTip forms leave the row active;
 * the priced one runs the plain one first and then turns the price back on. The caption id stays
 * in m_NameID so that the caption can be set again later.
 */
#include "story/TipItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Extension.h"

namespace {

// Switches the part's whole game object, and skips a part that is not set.
void SetShown(engine::Component* part, bool shown) {
    if (part) {
        part->gameObject().SetActive(shown);
    }
}

} // namespace

void TipItem::Reflect(engine::TypeBuilder<TipItem>& t) {
    t.Field("m_Image", &TipItem::m_Image);
    t.Field("m_GoldBg", &TipItem::m_GoldBg);
    t.Field("m_ConsumeText", &TipItem::m_ConsumeText);
    t.Field("m_NameText", &TipItem::m_NameText);
    t.Field("m_Button", &TipItem::m_Button);
    t.Field("m_NameID", &TipItem::m_NameID);
    t.Method("RefershName", &TipItem::RefershName);
    t.Method("UnLockTip", &TipItem::UnLockTip);
}

void TipItem::InitTip(engine::AssetHandle<engine::Sprite> sprite, const std::string& NameID) {
    if (engine::Image* image = m_Image.Get()) {
        image->SetSprite(std::move(sprite));
    }
    m_NameID = NameID;
    RefershName();
    // Clears a price still showing from an earlier use of the row.
    UnLockTip();
    gameObject().SetActive(true);
}

void TipItem::InitTip(engine::AssetHandle<engine::Sprite> sprite, const std::string& NameID, int Num) {
    // Has to come first, because it hides the price parts shown below.
    InitTip(std::move(sprite), NameID);
    if (engine::Text* price = m_ConsumeText.Get()) {
        price->SetText(std::to_string(Num));
    }
    SetShown(m_ConsumeText.Get(), true);
    SetShown(m_GoldBg.Get(), true);
}

void TipItem::RefershName() {
    Extension::SetText(m_NameText.Get(), m_NameID);
}

void TipItem::UnLockTip() {
    SetShown(m_ConsumeText.Get(), false);
    SetShown(m_GoldBg.Get(), false);
}
