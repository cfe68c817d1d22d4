/*
 * Fits a root canvas to the screen and converts between screen pixels and canvas units.
 * FitToScreen stores the screen size and the scale factor it gets from the CanvasScaler on the
 * same object. Both conversions read those stored values, so they follow the last fit.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("m_OverrideSorting", &Canvas::m_overrideSorting);
    t.Field("m_SortingOrder", &Canvas::m_sortingOrder);
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* p = GetGameObject()->Parent(); p; p = p->Parent()) {
        if (p->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

void Canvas::FitToScreen(int screenWidth, int screenHeight) {
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    auto* scaler = GetComponent<CanvasScaler>();
    // Stored before the rect check, so the conversions work even without a RectTransform.
    m_scaleFactor = scaler ? scaler->ScaleFactorFor(screenWidth, screenHeight) : 1.f;
    RectTransform* rt = rectTransform();
    if (!rt) {
        return;
    }
    // Only what differs is set: each change runs the object's dimension hooks.
    if (rt->AnchorMin() != Vec2{0.5f, 0.5f} || rt->AnchorMax() != Vec2{0.5f, 0.5f}) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
    rt->SetPivot({0.5f, 0.5f});
    // With the default scaler, 1920 x 1080 gives a factor of about 1.69 and a rect of about 1136 x
    // 639.
    rt->SetSizeDelta(
        {static_cast<float>(screenWidth) / m_scaleFactor, static_cast<float>(screenHeight) / m_scaleFactor});
    rt->SetAnchoredPosition({0, 0});
    rt->SetLocalScale({kCanvasToWorld, kCanvasToWorld, kCanvasToWorld});
    rt->SetLocalEulerAngles({0, 0, 0});
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    // The canvas origin is the screen centre. At 2272 x 1280 and factor 2, the top right pixel
    // corner maps to (1136 - 568, 640 - 320) = (568, 320).
    return {screen.x / m_scaleFactor - static_cast<float>(m_screenWidth) / m_scaleFactor * 0.5f,
            screen.y / m_scaleFactor - static_cast<float>(m_screenHeight) / m_scaleFactor * 0.5f};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasLocal) const {
    return {(canvasLocal.x + static_cast<float>(m_screenWidth) / m_scaleFactor * 0.5f) * m_scaleFactor,
            (canvasLocal.y + static_cast<float>(m_screenHeight) / m_scaleFactor * 0.5f) * m_scaleFactor};
}

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field("m_ReferenceResolution", &CanvasScaler::m_referenceResolution);
    t.Field("m_MatchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
}

void CanvasScaler::SetReferenceResolution(Vec2 r) {
    if (r.x <= 0 || r.y <= 0) {
        Log::Warning("canvas scaler: reference resolution must be positive; 1136 x 640 is kept");
        return;
    }
    m_referenceResolution = r;
}

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    Vec2 ref = m_referenceResolution;
    // The reflected field can hold values the setter would refuse, and log2 needs a positive
    // ratio.
    if (ref.x <= 0 || ref.y <= 0) {
        ref = {1136, 640};
    }
    if (screenWidth <= 0 || screenHeight <= 0) {
        return 1.f;
    }
    float logW = std::log2(static_cast<float>(screenWidth) / ref.x);
    float logH = std::log2(static_cast<float>(screenHeight) / ref.y);
    float m = Clamp01(m_matchWidthOrHeight);
    // For 2272 x 640 against 1136 x 640, logW is 1 and logH is 0: match 0 gives 2, match 1 gives 1
    // and match 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

} // namespace engine
