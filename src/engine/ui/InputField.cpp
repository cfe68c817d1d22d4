/*
 * Keeps one string of text and passes every runtime edit through Apply, which cleans it, cuts it,
 * refreshes the label and placeholder, and notifies listeners. Typed text is first filtered by
 * content type and then appended, so editing happens only at the end. Focus is not stored here:
 * the event system holds it, and the field compares that with its own object. Ending an edit means
 * clearing that focus, which comes back as OnFocusLost and raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/ui/Text.h"

namespace engine {

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.Base<Selectable>();
    t.Field("m_TextComponent", &InputField::m_textComponent);
    t.Field("m_Placeholder", &InputField::m_placeholder);
    t.Field("m_Text", &InputField::m_text);
    t.Field("m_CharacterLimit", &InputField::m_characterLimit);
    t.Field("m_ContentType", &InputField::m_contentType);
    t.Field("m_ReadOnly", &InputField::m_readOnly);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("ActivateInputField", &InputField::ActivateInputField);
    t.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

// Reflection binds m_Text straight to the member, bypassing Apply, so the label and placeholder
// are brought in line here.
void InputField::Awake() {
    UpdateLabel();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A disabled field must not go on receiving typed text, so it gives up the focus, but only if
    // it is the holder.
    if (IsFocused()) {
        EventSystem::Get().SetFocus(nullptr);
    }
}

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

// Cleans and cuts first, then compares, so the result decides whether anything changed. With a
// limit of 3 and "abc" in the field, setting "abcd" is cut back to "abc" and raises no event. A
// limit of 0 means no limit.
void InputField::Apply(std::string text, bool notify) {
    text = SanitizeUtf8(text);
    if (m_characterLimit > 0) {
        // The limit counts code points, not bytes, so a multi-byte character is never split.
        auto cps = DecodeUtf8(text);
        if (cps.size() > static_cast<size_t>(m_characterLimit)) {
            std::string cut;
            for (size_t i = 0; i < static_cast<size_t>(m_characterLimit); ++i) {
                cut += EncodeUtf8(cps[i]);
            }
            text = std::move(cut);
        }
    }
    if (text == m_text) {
        return;
    }
    // The text and label are updated before the callback, so listeners that query the field see
    // the new state.
    m_text = std::move(text);
    UpdateLabel();
    if (notify) {
        onValueChanged.Invoke(m_text);
    }
}

void InputField::UpdateLabel() {
    if (Text* label = m_textComponent.Get()) {
        label->SetText(m_text);
    }
    if (Graphic* ph = m_placeholder.Get()) {
        ph->SetEnabled(m_text.empty());
    }
}

// Checks each code point against both the current text and what this call has accepted so far, as
// one input may carry several characters. In a decimal field holding "1.5", typing "-2.0" yields
// "20": the minus is not at the start and a point already exists.
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (char32_t cp : DecodeUtf8(typed)) {
        if (cp < 0x20 || cp == 0x7F) {
            continue; // control characters never go into the field
        }
        bool ok = true;
        switch (m_contentType) {
        case ContentType::Standard:
            break;
        case ContentType::IntegerNumber:
            ok = (cp >= U'0' && cp <= U'9') || (cp == U'-' && m_text.empty() && out.empty());
            break;
        case ContentType::DecimalNumber:
            ok = (cp >= U'0' && cp <= U'9') || (cp == U'-' && m_text.empty() && out.empty()) ||
                 (cp == U'.' && m_text.find('.') == std::string::npos && out.find('.') == std::string::npos);
            break;
        case ContentType::Alphanumeric:
            ok = (cp >= U'0' && cp <= U'9') || (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z');
            break;
        }
        if (ok) {
            out += EncodeUtf8(cp);
        }
    }
    return out;
}

void InputField::ActivateInputField() {
    if (IsInteractable() && !m_readOnly) {
        EventSystem::Get().SetFocus(GetGameObject());
    }
}

void InputField::DeactivateInputField() {
    if (IsFocused()) {
        EventSystem::Get().SetFocus(nullptr); // delivers OnFocusLost
    }
}

bool InputField::IsFocused() const {
    return EventSystem::Get().Focus() == GetGameObject();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (m_readOnly || !IsInteractable()) {
        return;
    }
    std::string add = Filter(utf8);
    if (!add.empty()) {
        SetText(m_text + add);
    }
}

void InputField::OnBackspace() {
    if (m_readOnly || m_text.empty()) {
        return;
    }
    // Removes one whole code point; dropping a single byte could leave broken UTF-8.
    auto cps = DecodeUtf8(m_text);
    cps.pop_back();
    std::string out;
    for (char32_t cp : cps) {
        out += EncodeUtf8(cp);
    }
    SetText(out);
}

// Only releases the focus; onEndEdit is raised from OnFocusLost, so Enter and a tap elsewhere end
// the edit the same way.
void InputField::OnSubmit() {
    DeactivateInputField();
}

void InputField::OnFocusLost() {
    onEndEdit.Invoke(m_text);
}

} // namespace engine
