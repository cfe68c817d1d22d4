/*
 * Turns object paths into objects, and objects into screen points, for code that addresses the
 * scene by name. Finding walks the roots in order; the point functions refresh the UI and then
 * convert through the rect or, without one, the plain transform.
 */
#include "engine/testing/ScenePaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

#include <string_view>

namespace engine::testing {

GameObject* FindPath(const Scene& scene, const std::string& path) {
    std::string_view p = path;
    const size_t slash = p.find('/');
    // With no slash, the length is npos and the whole path is the root name.
    std::string_view rootName = p.substr(0, slash);
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        GameObject* r = scene.Root(i);
        if (r->Name() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return r;
        }
        // A miss moves on to the next root, since several may share the name.
        if (GameObject* g = r->Find(p.substr(slash + 1))) {
            return g;
        }
    }
    return nullptr;
}

Vec2 ScreenPointOf(const GameObject& object) {
    const RectTransform* rt = object.rectTransform();
    return ScreenPointOf(object, rt ? rt->GetRect().Center() : Vec2{});
}

Vec2 ScreenPointOf(const GameObject& object, Vec2 localPoint) {
    UiSystem::Get().Refresh();
    if (const RectTransform* rt = object.rectTransform()) {
        return RectTransformUtility::LocalPointToScreen(*rt, localPoint);
    }
    return RectTransformUtility::WorldToScreenPoint(nullptr, object.transform().TransformPoint(localPoint));
}

} // namespace engine::testing
