/*
 * Registers the fields of the small records that operations are configured with, and decides when
 * a DeleteItem may be taken. The Reflect functions give the type builder a name for each field,
 * while the defaults stay in the struct definitions. ConditionsMet is the one piece of logic: it
 * reads live operations and puzzles through their references and plain keys through DataMgr.
 */
#include "story/OperationRecords.h"

#include "engine/core/Reflection.h"
#include "puzzles/LockBase.h"
#include "shell/DataMgr.h"
#include "story/OperationBase.h"

// The quoted names are separate from the C++ identifiers: renaming a member alone leaves its
// registered name unchanged, odd spellings included.
void OperSelectItem::Reflect(engine::TypeBuilder<OperSelectItem>& t) {
    t.Field("m_ItemName", &OperSelectItem::m_ItemName);
    t.Field("m_IsUseDelete", &OperSelectItem::m_IsUseDelete);
    t.Field("m_NoSelectItemTextID", &OperSelectItem::m_NoSelectItemTextID);
    t.Field("m_FailedTopTextId", &OperSelectItem::m_FailedTopTextId);
    t.Field("m_FailedChatID", &OperSelectItem::m_FailedChatID);
    t.Field("m_FailedChatIsSave", &OperSelectItem::m_FailedChatIsSave);
    t.Field("m_IsCancelChoosItem", &OperSelectItem::m_IsCancelChoosItem);
}

void LastCompleteItem::Reflect(engine::TypeBuilder<LastCompleteItem>& t) {
    t.Field("m_LastCompletesName", &LastCompleteItem::m_LastCompletesName);
    t.Field("m_LastCompletesFailedTopTextId", &LastCompleteItem::m_LastCompletesFailedTopTextId);
    t.Field("m_LastCompletesFailedChatID", &LastCompleteItem::m_LastCompletesFailedChatID);
    t.Field("m_LastCompletesFailedChatIsSave", &LastCompleteItem::m_LastCompletesFailedChatIsSave);
    t.Field("m_LastCompletesFailCall", &LastCompleteItem::m_LastCompletesFailCall);
}

void SelectErrorTips::Reflect(engine::TypeBuilder<SelectErrorTips>& t) {
    t.Field("m_ItemName", &SelectErrorTips::m_ItemName);
    t.Field("m_FailedTopTextId", &SelectErrorTips::m_FailedTopTextId);
    t.Field("m_FailedChatID", &SelectErrorTips::m_FailedChatID);
    t.Field("m_FailedChatIsSave", &SelectErrorTips::m_FailedChatIsSave);
}

void DeleteItem::Reflect(engine::TypeBuilder<DeleteItem>& t) {
    t.Field("m_ItemName", &DeleteItem::m_ItemName);
    t.Field("m_OperationCompletes", &DeleteItem::m_OperationCompletes);
    t.Field("m_LockCompletes", &DeleteItem::m_LockCompletes);
    t.Field("m_KeyCompletes", &DeleteItem::m_KeyCompletes);
}

// Stops at the first unmet condition, going through operations, then puzzles, then keys. It
// changes nothing, so it can be asked repeatedly.
bool DeleteItem::ConditionsMet() const {
    for (const auto& op : m_OperationCompletes) {
        // An empty reference counts as unmet, so a lost operation holds the item back. A value of
        // 0 or below fails; 1 passes.
        if (!op || op->m_Value() <= 0) {
            return false;
        }
    }
    for (const auto& lock : m_LockCompletes) {
        if (!lock || !lock->m_Value()) {
            return false;
        }
    }
    for (const std::string& key : m_KeyCompletes) {
        // Unlike an empty reference above, an empty key is skipped: the list "a", "" needs only
        // "a".
        if (!key.empty() && !DataMgr::IsDo(key)) {
            return false;
        }
    }
    return true;
}

void CompleteConditionItem::Reflect(engine::TypeBuilder<CompleteConditionItem>& t) {
    t.Field("m_NeedCompletesName", &CompleteConditionItem::m_NeedCompletesName);
    t.Field("m_CompleteCall", &CompleteConditionItem::m_CompleteCall);
    t.Field("m_SaveOperationName", &CompleteConditionItem::m_SaveOperationName);
    t.Field("m_DeleteOperationName", &CompleteConditionItem::m_DeleteOperationName);
}

void ChapterOperationDatas::Reflect(engine::TypeBuilder<ChapterOperationDatas>& t) {
    t.Field("m_ChapterOperationDatas", &ChapterOperationDatas::m_ChapterOperationDatas);
}

void OperationDoItem::Reflect(engine::TypeBuilder<OperationDoItem>& t) {
    t.Field("m_OperationName", &OperationDoItem::m_OperationName);
    t.Field("m_Tip", &OperationDoItem::m_Tip);
    t.Field("m_IsChat", &OperationDoItem::m_IsChat);
}
