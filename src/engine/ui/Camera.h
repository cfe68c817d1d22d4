#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <typename T>
class TypeBuilder;

// The one UI camera, which is also the main camera. It looks at the root canvas either orthographically
// from z -5000 or in perspective from z -554.3 with a 60 degree field of view; at that distance the
// perspective view frames the same 640 canvas units of height, so flat UI maps to the screen the same
// way in both modes and conversions do not depend on the mode.
class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& t);

    static constexpr float kOrthographicZ = -5000.f;
    static constexpr float kPerspectiveZ = -554.3f;

    // The first active and enabled camera, or null.
    [[nodiscard]] static Camera* Main();

    [[nodiscard]] bool Orthographic() const { return m_orthographic; }
    // Also moves the camera to the mode's distance.
    void SetOrthographic(bool on);
    [[nodiscard]] float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    [[nodiscard]] float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float s) { m_orthographicSize = s; }

    // World point to screen pixels (origin bottom-left); z carries the distance from the camera.
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen pixels to the world point on the canvas plane (z = 0).
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;

protected:
    void Awake() override;

private:
    bool m_orthographic = true;
    float m_fieldOfView = 60;
    float m_orthographicSize = 3.2f;
};

} // namespace engine
