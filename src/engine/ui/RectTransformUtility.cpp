/*
 * Converts points between screen, world and rect-local space by way of a canvas: its transform
 * links world to canvas space, and the canvas itself links canvas space to the screen. Calls that
 * take a rect use the root canvas above it, while the two world-point calls use the primary
 * canvas. With no canvas, the screen-to-rect conversions return false and the others use a fixed
 * scale around the screen centre.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// World point -> screen through a root canvas (its world matrix holds the canvas-to-world scale).
Vec2 WorldToScreenVia(const Canvas& canvas, Vec2 world) {
    return canvas.CanvasToScreen(canvas.transform().InverseTransformPoint(world));
}

Vec2 ScreenToWorldVia(const Canvas& canvas, Vec2 screen) {
    return canvas.transform().TransformPoint(canvas.ScreenToCanvas(screen));
}

// Without any canvas, the screen centre is the world origin at the canvas-to-world scale.
Vec2 FallbackToScreen(Vec2 world) {
    // The division undoes the canvas scale before the half-screen shift is added: on a
    // 1920-pixel-wide screen, world x 0 gives 960.
    return {world.x / kCanvasToWorld + static_cast<float>(Application::ScreenWidth()) * 0.5f,
            world.y / kCanvasToWorld + static_cast<float>(Application::ScreenHeight()) * 0.5f};
}

// Inverse of FallbackToScreen, so the shift comes off before scaling; both must change together.
Vec2 FallbackToWorld(Vec2 screen) {
    return {(screen.x - static_cast<float>(Application::ScreenWidth()) * 0.5f) * kCanvasToWorld,
            (screen.y - static_cast<float>(Application::ScreenHeight()) * 0.5f) * kCanvasToWorld};
}

} // namespace

// The camera is ignored and z is dropped, since the mapping is two-dimensional.
Vec2 RectTransformUtility::WorldToScreenPoint(const Camera*, Vec3 world) {
    Canvas* canvas = UiSystem::Get().PrimaryCanvas();
    return canvas ? WorldToScreenVia(*canvas, world.XY()) : FallbackToScreen(world.XY());
}

Vec3 RectTransformUtility::ScreenToWorldPoint(Vec2 screen) {
    Canvas* canvas = UiSystem::Get().PrimaryCanvas();
    Vec2 w = canvas ? ScreenToWorldVia(*canvas, screen) : FallbackToWorld(screen);
    return {w.x, w.y, 0};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera*, Vec2& local) {
    Canvas* canvas = UiSystem::RootCanvasOf(rect.gameObject());
    if (!canvas) {
        return false;
    }
    local = rect.InverseTransformPoint(ScreenToWorldVia(*canvas, screen));
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera*, Vec3& world) {
    Canvas* canvas = UiSystem::RootCanvasOf(rect.gameObject());
    if (!canvas) {
        return false;
    }
    Vec2 w = ScreenToWorldVia(*canvas, screen);
    world = {w.x, w.y, 0};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen,
                                                        const Camera* cam) {
    Vec2 local;
    // The conversion has to come first: it fills local, and on failure the && keeps the unset
    // point from being tested.
    return ScreenPointToLocalPointInRectangle(rect, screen, cam, local) && rect.GetRect().Contains(local);
}

Vec2 RectTransformUtility::LocalPointToScreen(const RectTransform& rect, Vec2 local) {
    // Runs before any matrix is read, so the rect's transform and the canvas mapping are both
    // taken after the fit.
    UiSystem::Get().FitCanvases();
    Vec2 world = rect.TransformPoint(local);
    Canvas* canvas = UiSystem::RootCanvasOf(rect.gameObject());
    return canvas ? WorldToScreenVia(*canvas, world) : FallbackToScreen(world);
}

} // namespace engine
