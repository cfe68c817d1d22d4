#pragma once
#include "engine/core/Ref.h"
#include "ui/WindowBase.h"

#include <string>
#include <vector>

namespace engine {
class InputField;
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine
class DebugGetBagItem;

// Developer window: the current chapter's items, one row each, and a field for any item name; a row or
// the field puts the item into the bag. Opens only where the developer tools are allowed.
class Window_GetBagItem : public WindowBase {
public:
    static void Reflect(engine::TypeBuilder<Window_GetBagItem>& t);

    static void OpenWindow();

    using WindowBase::Init;
    void Init(WindowName Name) override;
    void Open() override;

    void Btn_GetItem3(const std::string& str);
    void Btn_GetItem2();
    void Btn_GetItem();

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<DebugGetBagItem> m_item;
    engine::Ref<engine::RectTransform> m_Content;
    std::vector<std::string> options;
    std::vector<engine::Ref<DebugGetBagItem>> listItems;
};
