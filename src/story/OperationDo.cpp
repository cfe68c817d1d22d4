/*
 * Answers a tap by walking m_Items in order: the first item whose key is not done gives its chat
 * or tip and ends the tap, and OnClickCall fires when none is left.
 */
#include "story/OperationDo.h"

#include "engine/core/Reflection.h"
#include "shell/DataMgr.h"
#include "ui/GameServices.h"
#include "ui/UIRoot.h"

void OperationDo::Reflect(engine::TypeBuilder<OperationDo>& t) {
    t.Field("m_Items", &OperationDo::m_Items);
    t.Field("OnClickCall", &OperationDo::OnClickCall);
}

void OperationDo::OnPointerClick(engine::PointerEventData&) {
    for (const OperationDoItem& item : m_Items) {
        // An empty key counts as met.
        if (item.m_OperationName.empty() || DataMgr::IsDo(item.m_OperationName)) {
            continue;
        }
        if (item.m_IsChat) {
            (void)GameServices::Get().chat->StartChat(item.m_Tip, nullptr, true, false);
        } else if (UIRoot* root = UIRoot::Instance.Get()) {
            root->ShowTop(item.m_Tip);
        }
        return;
    }
    OnClickCall.Invoke();
}
