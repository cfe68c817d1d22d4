#pragma once
#include "story/OperationBase.h"

// An operation that completes itself once every key of a list is done: when a change calls
// MeltOperation, or at the next chapter load.
class OperationMeltConditions : public OperationBase {
public:
    static void Reflect(engine::TypeBuilder<OperationMeltConditions>& t);
    void Init() override;
    void MeltOperation();

    std::vector<std::string> m_NeedCompleteOperation;
};
