#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Graphic;
template <typename T>
class TypeBuilder;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vec2 screenPosition;
    Vec2 localPosition; // in the hit graphic's local space
    int depth = 0;      // draw position: higher is in front
};

// Lets the pointer hit the graphics of its canvas (a root canvas covers its nested canvases). Without
// an enabled raycaster a canvas shows but takes no touches.
class GraphicRaycaster : public Component {
public:
    static void Reflect(TypeBuilder<GraphicRaycaster>& t);

    // Hits of this canvas under the screen point (pixels, origin bottom-left), front first.
    [[nodiscard]] std::vector<RaycastResult> Raycast(Vec2 screenPoint) const;

    // Every hit over all canvases with an enabled raycaster, front first. Honours active flags, raycast
    // targets, canvas groups that do not block, alpha hit thresholds and masks.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
    // Only the front hit (cheaper than RaycastAll: the walk goes front first and stops at it); empty
    // when nothing is hit. Its depth is 1.
    [[nodiscard]] static RaycastResult RaycastFront(Vec2 screenPoint);
};

} // namespace engine
