#pragma once
#include "engine/core/Ref.h"
#include "ui/EventTrigger.h"

#include <string>
#include <vector>

namespace engine {
class Component;
template <typename T>
class TypeBuilder;
} // namespace engine

class LockBase;
class OperationBase;

// The bag item an operation needs selected, and what becomes of it.
struct OperSelectItem {
    static void Reflect(engine::TypeBuilder<OperSelectItem>& t);
    std::string m_ItemName; // empty: no item needed
    bool m_IsUseDelete = true;
    std::string m_NoSelectItemTextID;
    std::string m_FailedTopTextId = "603";
    std::string m_FailedChatID;
    bool m_FailedChatIsSave = true;
    bool m_IsCancelChoosItem = true;
};

// One prerequisite key, with what is said while it is not done.
struct LastCompleteItem {
    static void Reflect(engine::TypeBuilder<LastCompleteItem>& t);
    std::string m_LastCompletesName;
    std::string m_LastCompletesFailedTopTextId;
    std::string m_LastCompletesFailedChatID;
    bool m_LastCompletesFailedChatIsSave = true;
    EventTrigger m_LastCompletesFailCall;
};

// What is said when one particular wrong item is used.
struct SelectErrorTips {
    static void Reflect(engine::TypeBuilder<SelectErrorTips>& t);
    std::string m_ItemName;
    std::string m_FailedTopTextId;
    std::string m_FailedChatID;
    bool m_FailedChatIsSave = true;
};

// A bag item taken on completion only once its conditions hold.
struct DeleteItem {
    static void Reflect(engine::TypeBuilder<DeleteItem>& t);
    std::string m_ItemName;
    std::vector<engine::Ref<OperationBase>> m_OperationCompletes;
    std::vector<engine::Ref<LockBase>> m_LockCompletes;
    std::vector<std::string> m_KeyCompletes;

    // Every operation above 0, every puzzle solved, every key done; empty lists count as met.
    [[nodiscard]] bool ConditionsMet() const;
};

// A follow-up of a completion, once its keys are all done.
struct CompleteConditionItem {
    static void Reflect(engine::TypeBuilder<CompleteConditionItem>& t);
    std::vector<std::string> m_NeedCompletesName;
    EventTrigger m_CompleteCall;
    std::vector<std::string> m_SaveOperationName;
    std::vector<std::string> m_DeleteOperationName;
};

// A container of a chapter's operations for chapter content; nothing reads it.
struct ChapterOperationDatas {
    static void Reflect(engine::TypeBuilder<ChapterOperationDatas>& t);
    std::vector<engine::Ref<OperationBase>> m_ChapterOperationDatas;
};

// One condition of an OperationDo: while the key is not done, its tip or dialogue is what a tap gives.
struct OperationDoItem {
    static void Reflect(engine::TypeBuilder<OperationDoItem>& t);
    std::string m_OperationName;
    std::string m_Tip;
    bool m_IsChat = true;
};
