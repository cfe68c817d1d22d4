#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (origin bottom-left, y up), world points and rect-local points.
// Screen space is the root canvas's: a point maps through the canvas that holds the rect (world points
// through the first active root canvas). The camera argument is the UI camera; either mode gives the
// same answer on the canvas plane.
class RectTransformUtility {
public:
    [[nodiscard]] static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world);
    // World point on the canvas plane (z = 0) under a screen point.
    [[nodiscard]] static Vec3 ScreenToWorldPoint(Vec2 screen);
    // False when the rect is not under a canvas (local is then left unchanged).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* cam,
                                                   Vec2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const Camera* cam,
                                                   Vec3& world);
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen,
                                                           const Camera* cam = nullptr);
    // A rect-local point (pivot origin) in screen pixels.
    [[nodiscard]] static Vec2 LocalPointToScreen(const RectTransform& rect, Vec2 local);
};

} // namespace engine
