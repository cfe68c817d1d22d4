#pragma once
#include "engine/core/CallbackList.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteSlot.h"

#include <string>
#include <vector>

namespace engine {

class Image;
class Text;

struct DropdownOption {
    std::string text;
    SpriteSlot image;
    static void Reflect(TypeBuilder<DropdownOption>& t);
};

// A choice among options. A tap opens a plain list of the options under the dropdown; tapping one
// selects it and closes the list. Value changes raise onValueChanged with the new index.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<Dropdown>& t);

    CallbackList<int> onValueChanged;

    [[nodiscard]] const std::vector<DropdownOption>& Options() const { return m_options; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOption(DropdownOption option);
    void ClearOptions();

    [[nodiscard]] int Value() const { return m_value; }
    // Clamped to the options; raises onValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // Shows the current option in the caption text and image.
    void RefreshShownValue();

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(m_list); }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    friend class DropdownItem;
    void Apply(int value, bool notify);

    std::vector<DropdownOption> m_options;
    int m_value = 0;
    Ref<Text> m_captionText;
    Ref<Image> m_captionImage;
    float m_itemHeight = 40;
    Ref<GameObject> m_list;
};

} // namespace engine
