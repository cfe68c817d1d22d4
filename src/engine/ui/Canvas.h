#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <typename T>
class TypeBuilder;

// World units per canvas unit: the root canvas's local scale. Physics and world positions use it.
inline constexpr float kCanvasToWorld = 0.01f;

// The root of a UI tree, drawn in screen space through the UI camera. The root canvas's rect is sized
// by its scaler to the screen; a nested canvas can override its sorting to draw above its siblings.
class Canvas : public Component {
public:
    static void Reflect(TypeBuilder<Canvas>& t);

    [[nodiscard]] bool IsRootCanvas() const;
    // Screen pixels per canvas unit (from the scaler, 1 without one).
    [[nodiscard]] float ScaleFactor() const { return m_scaleFactor; }
    [[nodiscard]] bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on) { m_overrideSorting = on; }
    [[nodiscard]] int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    // Sizes a root canvas to the screen: rect = screen / scale factor, centred, scale kCanvasToWorld.
    // Keep a root canvas's parents (if any) at the origin, unscaled: world points go through them.
    void FitToScreen(int screenWidth, int screenHeight);

    // Screen pixel (origin bottom-left) to the canvas's own local space and back.
    [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screen) const;
    [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvasLocal) const;

private:
    friend class CanvasScaler;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    float m_scaleFactor = 1;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

// Scales the canvas with the screen from a reference resolution, matching width (0), height (1) or a
// blend in between (log-space, so a match of 0.5 is the geometric mean).
class CanvasScaler : public Component {
public:
    static void Reflect(TypeBuilder<CanvasScaler>& t);

    [[nodiscard]] Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 r);
    [[nodiscard]] float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { m_matchWidthOrHeight = Clamp01(m); }

    [[nodiscard]] float ScaleFactorFor(int screenWidth, int screenHeight) const;

private:
    Vec2 m_referenceResolution{1136, 640};
    float m_matchWidthOrHeight = 0;
};

} // namespace engine
