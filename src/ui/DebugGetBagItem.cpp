/*
 * Publishes the item name and click handler by name; a click without an action set does nothing.
 */
#include "ui/DebugGetBagItem.h"

#include "engine/core/Reflection.h"

void DebugGetBagItem::Reflect(engine::TypeBuilder<DebugGetBagItem>& t) {
    t.Field("m_ItemName", &DebugGetBagItem::m_ItemName);
    t.Method("Btn_OnClick", &DebugGetBagItem::Btn_OnClick);
}

void DebugGetBagItem::Btn_OnClick() {
    if (OnClickAction) {
        OnClickAction(m_ItemName);
    }
}
