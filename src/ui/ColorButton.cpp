#include "ui/ColorButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ColorButton::Reflect(engine::TypeBuilder<ColorButton>& t) {
    t.Base<engine::Button>();
    t.Field("m_initColor", &ColorButton::m_initColor);
}

engine::Graphic* ColorButton::TintedGraphic(engine::GameObject& obj) {
    if (auto* image = obj.GetComponent<engine::Image>()) {
        return image;
    }
    return obj.GetComponent<engine::Text>();
}

void ColorButton::Awake() {
    RecordColors();
}

void ColorButton::RecordColors() {
    m_initColor.clear();
    m_recorded.clear();
    gameObject().Walk([this](engine::GameObject& obj) {
        engine::Graphic* g = TintedGraphic(obj);
        m_initColor.push_back(g ? g->GetColor() : engine::Color::Clear());
        m_recorded.emplace_back(g);
        return true;
    });
}

void ColorButton::OnPointerDown(engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    // Listed again: whatever sits below the button now is greyed.
    gameObject().Walk([](engine::GameObject& obj) {
        if (engine::Graphic* g = TintedGraphic(obj)) {
            g->SetColor(kPressedGrey.WithAlpha(g->Alpha()));
        }
        return true;
    });
}

void ColorButton::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    RestoreColors();
}

void ColorButton::RestoreColors() {
    const size_t n = std::min(m_initColor.size(), m_recorded.size());
    for (size_t i = 0; i < n; ++i) {
        engine::Graphic* g = m_recorded[i].Get();
        if (!g) {
            continue; // an empty entry, or an object destroyed since
        }
        const engine::Color c = m_initColor[i];
        g->SetColor({c.r, c.g, c.b, g->Alpha()});
    }
}
