#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;
class RectTransform;
class Material;

// How a rotation tween reads its end angles (degrees, Euler x/y/z).
enum class RotateMode {
    Fast,          // to the absolute angles by the shortest way (never more than half a turn per axis)
    FastBeyond360, // to the angles as given: -360 from 0 is one full turn
    WorldAxisAdd,  // adds the angles about the world axes (a mirrored parent turns the other way locally)
    LocalAxisAdd,  // adds the angles to where the object stands, about its own axes
    Absolute, // from the current angle to the target taken in [0, 360), without looking for the short way
};

// Typed value tweens over a getter and setter. Give the owner as target (SetTarget) so the tween dies with
// it.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// Transform tweens; the transform is their target.
Tween MoveLocal(Transform& t, Vec3 to, float duration);
Tween MoveLocalX(Transform& t, float to, float duration);
Tween MoveLocalY(Transform& t, float to, float duration);
Tween MoveWorld(Transform& t, Vec3 to, float duration);
Tween ScaleTo(Transform& t, float uniform, float duration);
Tween ScaleTo(Transform& t, Vec3 to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween RotateTo(Transform& t, Vec3 angles, float duration, RotateMode mode = RotateMode::Fast);

// RectTransform tweens (anchored position and size delta); the rect is their target.
Tween MoveAnchored(RectTransform& rt, Vec2 to, float duration, bool snapping = false);
Tween MoveAnchoredX(RectTransform& rt, float to, float duration, bool snapping = false);
Tween MoveAnchoredY(RectTransform& rt, float to, float duration, bool snapping = false);
Tween SizeTo(RectTransform& rt, Vec2 to, float duration, bool snapping = false);
Tween SizeX(RectTransform& rt, float to, float duration);
Tween SizeY(RectTransform& rt, float to, float duration);
// Jumps of the anchored position to `to`: `jumps` arcs of height `power` while moving.
Tween JumpAnchored(RectTransform& rt, Vec2 to, float power, int jumps, float duration, bool snapping = false);

// Shakes about the position found at start and ends back on it. `vibrato` is moves per second,
// `randomness` (0..180 degrees) how far each move's direction strays from straight back, `fadeOut` shrinks
// the moves towards the end. Draws come from the seeded generator.
struct ShakeOptions {
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};
Tween ShakeAnchored(RectTransform& rt, float duration, Vec2 strength, ShakeOptions o = {});
Tween ShakeLocal(Transform& t, float duration, Vec3 strength, ShakeOptions o = {});

// A punch towards start + punch, swinging back `vibrato` times; elasticity 0..1 is how far it swings past the
// start. Ends where it began.
Tween PunchLocal(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchAnchored(RectTransform& rt, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);

// A Catmull-Rom path in local space from where the transform stands through the points, sampled with
// 10 subdivisions per segment and travelled at constant speed.
inline constexpr int kPathSubdivisions = 10;
Tween PathLocal(Transform& t, std::vector<Vec3> points, float duration);

// A material float by property name; the material is the target and its release kills the tween.
Tween MaterialFloat(const std::shared_ptr<Material>& material, std::string property, float to,
                    float duration);
Tween MaterialColor(const std::shared_ptr<Material>& material, std::string property, Color to,
                    float duration);

// Types `text` over the duration. Rich-text tags (<...>) count as no characters and are always written
// whole; scramble fills the characters not typed yet with random letters.
Tween TypeText(std::function<std::string()> get, std::function<void(std::string)> set, std::string text,
               float duration, bool richText = true, bool scramble = false);

// The text shown at progress e (0..1) of typing `to` over `from` (exposed for tests and typewriters).
[[nodiscard]] std::string TypedText(const std::string& from, const std::string& to, float e, bool richText,
                                    bool scramble);

// The path's polyline as the tween travels it (exposed for tests).
[[nodiscard]] std::vector<Vec3> CatmullRomPolyline(const std::vector<Vec3>& waypoints, int subdivisions);

} // namespace engine
