#pragma once
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// Object paths as tests and replays name them: "Root/child/grandchild", the first root of that name
// that has the rest of the path below it. Inactive objects are found too.
namespace engine::testing {

[[nodiscard]] GameObject* FindPath(const Scene& scene, const std::string& path);
// The screen point of an object's rect centre, or of a point in its rect's local space.
[[nodiscard]] Vec2 ScreenPointOf(const GameObject& object);
[[nodiscard]] Vec2 ScreenPointOf(const GameObject& object, Vec2 localPoint);

} // namespace engine::testing
