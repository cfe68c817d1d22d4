/*
 * Keeps a list of options and a chosen index, shows the choice in a caption and builds the open
 * list from game objects on demand. A click on the dropdown toggles the list; each row carries a
 * DropdownItem that hands its index to SetValue and then closes the list. Both setters meet in
 * Apply, while m_list alone records whether the list is open. The rows are built from the options
 * at the time of opening, so later changes to the options appear at the next Show.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

// One row of an open dropdown list: a tap picks its option. It takes the press itself, so the press
// does not bubble up to the dropdown that holds the list.
class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.Get()) {
            // Listeners of onValueChanged run while the list is still open. Tapping the current
            // option raises nothing and just closes the list.
            d->SetValue(index);
            d->Hide();
        }
    }
};

void DropdownOption::Reflect(TypeBuilder<DropdownOption>& t) {
    t.Field("m_Text", &DropdownOption::text);
    t.Field("m_Image", &DropdownOption::image);
}

void Dropdown::Reflect(TypeBuilder<Dropdown>& t) {
    t.Base<Selectable>();
    t.Field("m_Options", &Dropdown::m_options);
    t.Field("m_Value", &Dropdown::m_value);
    t.Field("m_CaptionText", &Dropdown::m_captionText);
    t.Field("m_CaptionImage", &Dropdown::m_captionImage);
    t.Field("m_ItemHeight", &Dropdown::m_itemHeight);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
    t.Method("SetValue", &Dropdown::SetValue);
    t.Method("Show", &Dropdown::Show);
    t.Method("Hide", &Dropdown::Hide);
    t.Method("RefreshShownValue", &Dropdown::RefreshShownValue);
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is an object of its own, so disabling only this component would otherwise leave it
    // on screen.
    Hide();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) {
        m_options.push_back({t, {}});
    }
    // The first options added to an empty dropdown make index 0 valid, so the caption has to be
    // filled now.
    RefreshShownValue();
}

void Dropdown::AddOption(DropdownOption option) {
    m_options.push_back(std::move(option));
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    // Set directly rather than through Apply, so clearing does not raise onValueChanged.
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    Apply(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Apply(value, false);
}

void Dropdown::Apply(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp must not get an upper bound of -1 below its lower bound of 0.
    int clamped = m_options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    if (clamped == m_value) {
        return;
    }
    m_value = clamped;
    // The caption is updated before the event, so listeners find it already showing the new
    // option.
    RefreshShownValue();
    if (notify) {
        onValueChanged.Invoke(m_value);
    }
}

void Dropdown::RefreshShownValue() {
    // The index can be out of range when there are no options or when the reflected field was set
    // directly; the caption is then blanked.
    const DropdownOption* o = m_value >= 0 && m_value < static_cast<int>(m_options.size())
                                  ? &m_options[static_cast<size_t>(m_value)]
                                  : nullptr;
    if (Text* t = m_captionText.Get()) {
        t->SetText(o ? o->text : std::string());
    }
    if (Image* img = m_captionImage.Get()) {
        img->SetSprite(o ? o->image.sprite : nullptr);
        // An option without a sprite turns the caption image off instead of leaving it empty.
        img->SetEnabled(o && o->image.sprite);
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    RectTransform* rt = rectTransform();
    // A second list would overwrite m_list, and Hide could then no longer reach the first one.
    if (IsExpanded() || !rt || m_options.empty()) {
        return;
    }
    // The list hangs below the dropdown, one row per option, and draws above its siblings.
    GameObject* list = GameObject::Create("Dropdown List", GetGameObject(), true);
    auto* canvas = list->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(30000);
    RectTransform* lrt = list->rectTransform();
    float width = rt->Width();
    float height = m_itemHeight * static_cast<float>(m_options.size());
    // Anchoring to the dropdown's bottom left corner with a top left pivot puts the list's upper
    // edge on the dropdown's lower edge, so it grows downwards.
    lrt->SetAnchors({0, 0}, {0, 0});
    lrt->SetPivot({0, 1});
    lrt->SetSizeDelta({width, height});
    lrt->SetAnchoredPosition({0, 0});
    list->AddComponent<Image>()->SetColor({0.15f, 0.15f, 0.15f, 0.95f});
    for (size_t i = 0; i < m_options.size(); ++i) {
        GameObject* item =
            GameObject::Create("Item " + std::to_string(i) + ": " + m_options[i].text, list, true);
        RectTransform* irt = item->rectTransform();
        // The row stretches across the top of the list, so a width delta of 0 means full width.
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({0, m_itemHeight});
        // At a height of 40, row 2 sits at -80.
        irt->SetAnchoredPosition({0, -m_itemHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->SetColor(static_cast<int>(i) == m_value ? Color{0.35f, 0.35f, 0.5f, 1}
                                                    : Color{0.2f, 0.2f, 0.2f, 1});
        auto* row = item->AddComponent<DropdownItem>();
        row->owner = this;
        row->index = static_cast<int>(i);
        GameObject* label = GameObject::Create("Item Label", item, true);
        label->rectTransform()->SetAnchors({0, 0}, {1, 1});
        // Stretched over the row but 16 units narrower.
        label->rectTransform()->SetSizeDelta({-16, 0});
        auto* text = label->AddComponent<Text>();
        text->SetText(m_options[i].text);
        text->SetFontSize(static_cast<int>(m_itemHeight * 0.5f));
        text->SetAlignment(TextAnchor::MiddleLeft);
        // The touch then lands on the row's own image, on the object that holds the DropdownItem.
        text->SetRaycastTarget(false);
    }
    m_list = list;
}

void Dropdown::Hide() {
    if (GameObject* list = m_list.Get()) {
        GameObject::Destroy(list);
    }
    // Reset right away, so IsExpanded is false from here on and Show can build a new list.
    m_list.Reset();
}

} // namespace engine
