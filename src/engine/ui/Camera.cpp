/*
 * Holds the camera's projection settings, places it at the distance its mode needs and converts
 * between screen and world points. RectTransformUtility does the x and y work of both conversions.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("m_Orthographic", &Camera::m_orthographic);
    t.Field("m_FieldOfView", &Camera::m_fieldOfView);
    t.Field("m_OrthographicSize", &Camera::m_orthographicSize);
}

Camera* Camera::Main() {
    Camera* found = nullptr;
    Scene::Current().ForEachRoot([&](GameObject& root) {
        // The visit goes on over the remaining roots after a match, so this check keeps the first
        // camera.
        if (!found) {
            for (Camera* c : root.GetComponentsInChildren<Camera>(false)) {
                if (c->IsActiveAndEnabled()) {
                    found = c;
                    break;
                }
            }
        }
    });
    return found;
}

void Camera::Awake() {
    // Reflection binds the field itself, not the setter, so the z position is brought in line
    // here.
    SetOrthographic(m_orthographic);
}

void Camera::SetOrthographic(bool on) {
    m_orthographic = on;
    Vec3 p = transform().LocalPosition();
    transform().SetLocalPosition({p.x, p.y, on ? kOrthographicZ : kPerspectiveZ});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = RectTransformUtility::WorldToScreenPoint(this, world);
    return {s.x, s.y, world.z - transform().Position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // The z of the screen point is ignored.
    return RectTransformUtility::ScreenToWorldPoint(screen.XY());
}

} // namespace engine
