#pragma once
#include "engine/core/CallbackList.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"

#include <string>

namespace engine {

class Graphic;
class Text;

// An editable line of text. A tap focuses it; typed text (the window's text input, or the harness)
// then goes into it until Enter or a tap elsewhere ends the edit. The text component shows the text;
// the placeholder shows while it is empty.
class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    static void Reflect(TypeBuilder<InputField>& t);

    CallbackList<std::string> onValueChanged;
    CallbackList<std::string> onEndEdit;

    [[nodiscard]] const std::string& GetText() const { return m_text; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    void Clear() { SetText(""); }
    [[nodiscard]] int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit < 0 ? 0 : limit; }
    [[nodiscard]] ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType t) { m_contentType = t; }
    [[nodiscard]] bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    void ActivateInputField();
    void DeactivateInputField();
    [[nodiscard]] bool IsFocused() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnTextInput(const std::string& utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;
    void OnFocusLost() override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    [[nodiscard]] std::string Filter(const std::string& typed) const;
    void Apply(std::string text, bool notify);
    void UpdateLabel();

    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    std::string m_text;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    bool m_readOnly = false;
};

} // namespace engine
