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
    // Listed again: whatever sits below the button now is greyed. One that appeared since the colours
    // were taken has its own colour noted first, so the release gives it back too instead of leaving
    // it grey.
    gameObject().Walk([this](engine::GameObject& obj) {
        engine::Graphic* g = TintedGraphic(obj);
        if (!g) {
            return true;
        }
        if (!IsRecorded(g)) {
            m_initColor.push_back(g->GetColor());
            m_recorded.emplace_back(g);
        }
        g->SetColor(kPressedGrey.WithAlpha(g->Alpha()));
        return true;
    });
    m_greyed = true;
}

void ColorButton::OnPointerUp(engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    RestoreColors();
}

void ColorButton::OnDisable() {
    engine::Button::OnDisable();
    // Switched off while held: no release will come, so the colours come back now.
    if (m_greyed) {
        RestoreColors();
    }
}

bool ColorButton::IsRecorded(const engine::Graphic* g) const {
    for (const auto& r : m_recorded) {
        if (r.Get() == g) {
            return true;
        }
    }
    return false;
}

void ColorButton::RestoreColors() {
    m_greyed = false;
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
