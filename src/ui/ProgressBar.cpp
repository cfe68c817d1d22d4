/*
 * Keeps a fraction and passes it to an image's fill amount. SetValue stores the value and then
 * calls UpdateImageFill, which can also be called alone by its reflected name. SetActive switches
 * images on and off and leaves the stored value as it is.
 */
#include "ui/ProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "ui/WidgetNames.h"

#include <algorithm>

void ProgressBar::Reflect(engine::TypeBuilder<ProgressBar>& t) {
    t.Field("m_BarImage", &ProgressBar::m_BarImage);
    t.Field("m_Value", &ProgressBar::m_Value);
    t.Method("UpdateImageFill", &ProgressBar::UpdateImageFill);
    t.Method("SetActive", &ProgressBar::SetActive);
    t.Method("SetValue", &ProgressBar::SetValue);
}

void ProgressBar::SetValue(float value) {
    // 1.3 is stored as 1 and -0.2 as 0.
    m_Value = std::clamp(value, 0.f, 1.f);
    UpdateImageFill();
}

void ProgressBar::UpdateImageFill() {
    if (!m_BarImage) {
        engine::Log::Warning("ProgressBar on " + gameObject().Path() + " has no m_BarImage; nothing to fill");
        return;
    }
    // Passes m_Value on unclamped; only SetValue limits it.
    m_BarImage->SetFillAmount(m_Value);
}

void ProgressBar::SetActive(bool flag) {
    if (m_BarImage) {
        m_BarImage->SetEnabled(flag);
    }
    engine::GameObject* mask = gameObject().FindChild(WidgetNames::kMask);
    auto* maskImage = mask ? mask->GetComponent<engine::Image>() : nullptr;
    if (!maskImage) {
        // Without a mask image the background keeps its present state.
        return;
    }
    maskImage->SetEnabled(flag);
    if (auto* background = GetComponent<engine::Image>()) {
        background->SetEnabled(flag);
    }
}
