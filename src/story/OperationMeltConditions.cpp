#include "story/OperationMeltConditions.h"

#include "engine/core/Reflection.h"
#include "shell/DataMgr.h"

#include <algorithm>

void OperationMeltConditions::Reflect(engine::TypeBuilder<OperationMeltConditions>& t) {
    t.Base<OperationBase>();
    t.Field("m_NeedCompleteOperation", &OperationMeltConditions::m_NeedCompleteOperation);
    t.Method("MeltOperation", &OperationMeltConditions::MeltOperation);
}

void OperationMeltConditions::Init() {
    // Before the base restore: a melt at load saves its key first, so the restore finds it done.
    MeltOperation();
    OperationBase::Init();
}

void OperationMeltConditions::MeltOperation() {
    if (m_Value() == 1 || IsRunning()) {
        return;
    }
    const bool met = std::all_of(m_NeedCompleteOperation.begin(), m_NeedCompleteOperation.end(),
                                 [](const std::string& key) { return key.empty() || DataMgr::IsDo(key); });
    if (!met) {
        return;
    }
    SaveOwnKey();
    (void)CompleteTween(nullptr);
}
