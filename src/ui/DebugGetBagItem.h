#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// One row of the developer window's item list: its button hands the row's item name to the action the
// window set.
class DebugGetBagItem : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DebugGetBagItem>& t);

    void Btn_OnClick();

    std::string m_ItemName;
    std::function<void(const std::string&)> OnClickAction;
};
