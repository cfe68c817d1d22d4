/*
 * Implements the non-template helpers for scene objects, text and random draws. The searches by
 * name and tag hand a small match function to BFSVisit, while the two recursive ones walk
 * depth-first by themselves. The axis setters share three read-change-write helpers, and the
 * number readers fall back to the caller's default instead of reporting an error. Nothing is kept
 * between calls; the random draws advance the engine's shared generator.
 */
#include "sdk/EngineExtensions.h"

#include "engine/anim/Animation.h"
#include "engine/core/Strings.h"
#include "engine/ui/Graphic.h"
#include "sdk/Log.h"
#include "sdk/SdkNames.h"
#include "sdk/SingletonKit.h"
#include "sdk/Tools.h"

#include <algorithm>
#include <random>

// The match function returns the node on a hit and null otherwise; BFSVisit takes null as "keep
// walking", so the match on the shallowest level wins, and the leftmost one within that level.
engine::Transform* EngineExtensions::ByName(engine::Transform& node, std::string_view name) {
    std::function<engine::Transform*(engine::Transform&, std::string_view)> visit =
        [](engine::Transform& t, std::string_view n) -> engine::Transform* {
        return t.gameObject().Name() == n ? &t : nullptr;
    };
    return BFSVisit<std::string_view, engine::Transform*>(node, visit, name, nullptr);
}

void EngineExtensions::ChildNotFound(std::string_view childName, const engine::Transform& start) {
    std::string line(SdkNames::kChildNotFound);
    line = engine::ReplaceAll(line, "{0}", childName);
    line = engine::ReplaceAll(line, "{1}", start.gameObject().Name());
    engine::Log::Error(line);
}

void EngineExtensions::ComponentIsNull(const std::type_info& type) {
    engine::Log::Error(std::string(SdkNames::kComponentIsNull) + singleton_kit::FullName(type));
}

engine::Transform* EngineExtensions::FindChild_ByTag(engine::Transform& node, std::string_view tagName) {
    std::function<engine::Transform*(engine::Transform&, std::string_view)> visit =
        [](engine::Transform& t, std::string_view tag) -> engine::Transform* {
        return t.gameObject().Tag() == tag ? &t : nullptr;
    };
    return BFSVisit<std::string_view, engine::Transform*>(node, visit, tagName, nullptr);
}

engine::Transform* EngineExtensions::FindChild_ByName(engine::Transform& node, std::string_view Name) {
    return ByName(node, Name);
}

engine::GameObject* EngineExtensions::FindChild_ByName(engine::GameObject& obj, std::string_view Name) {
    engine::Transform* t = ByName(obj.transform(), Name);
    return t ? t->GetGameObject() : nullptr;
}

// Tests the parent, then searches each child's subtree completely before moving to the next child.
// With a root holding B and X, where B has its own child X, this returns the X under B, while
// FindChild_ByName returns the root's direct child X.
engine::GameObject* EngineExtensions::FindChildObjectByName(engine::GameObject& parent,
                                                            std::string_view childName) {
    if (parent.Name() == childName) {
        return &parent;
    }
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        if (engine::GameObject* g = FindChildObjectByName(*parent.Child(i), childName)) {
            return g;
        }
    }
    return nullptr;
}

engine::Transform* EngineExtensions::GetChildByName(engine::Transform& node, std::string_view name,
                                                    bool recursive, bool includeInactive) {
    // Callers pass `recursive` either way and rely on the whole subtree being searched.
    (void)recursive;
    engine::GameObject& g = node.gameObject();
    // Checks the start node's own flag, not its ancestors', so a node that is switched on under an
    // inactive parent is still searched.
    if (!includeInactive && !g.ActiveSelf()) {
        return nullptr;
    }
    for (size_t i = 0; i < g.ChildCount(); ++i) {
        engine::GameObject* child = g.Child(i);
        if (child->Name() == name) {
            return &child->transform();
        }
        // Passing true for includeInactive turns the flag check off for the levels below. The
        // start node's own name is not compared, only those of its descendants.
        if (engine::Transform* t = GetChildByName(child->transform(), name, true, true)) {
            return t;
        }
    }
    return nullptr;
}

// Unlike Reset, this clears the rotation too.
void EngineExtensions::InitTransformLocal(engine::Transform& node) {
    node.SetLocalPosition({0, 0, 0});
    node.SetLocalScale({1, 1, 1});
    node.SetLocalEulerAngles({0, 0, 0});
}

void EngineExtensions::Reset(engine::GameObject* obj) {
    if (!obj) {
        return;
    }
    obj->transform().SetLocalPosition({0, 0, 0});
    obj->transform().SetLocalScale({1, 1, 1});
}

namespace {
// The member pointer picks the component, so one function serves x, y and z. The whole vector is
// read and written back because the setter takes all three: setting x to 5 on (1, 2, 3) gives (5,
// 2, 3).
void SetWorldAxis(engine::Transform& node, float engine::Vec3::*axis, float v) {
    engine::Vec3 p = node.Position();
    p.*axis = v;
    node.SetPosition(p);
}
void SetLocalAxis(engine::Transform& node, float engine::Vec3::*axis, float v) {
    engine::Vec3 p = node.LocalPosition();
    p.*axis = v;
    node.SetLocalPosition(p);
}
void SetAnchoredAxis(engine::RectTransform& rect, float engine::Vec2::*axis, float v) {
    engine::Vec2 p = rect.AnchoredPosition();
    p.*axis = v;
    rect.SetAnchoredPosition(p);
}
} // namespace

void EngineExtensions::SetPositionX(engine::Transform& node, float x) {
    SetWorldAxis(node, &engine::Vec3::x, x);
}
void EngineExtensions::SetPositionY(engine::Transform& node, float y) {
    SetWorldAxis(node, &engine::Vec3::y, y);
}
void EngineExtensions::SetPositionZ(engine::Transform& node, float z) {
    SetWorldAxis(node, &engine::Vec3::z, z);
}
void EngineExtensions::SetLocalPositionX(engine::Transform& node, float x) {
    SetLocalAxis(node, &engine::Vec3::x, x);
}
void EngineExtensions::SetLocalPositionY(engine::Transform& node, float y) {
    SetLocalAxis(node, &engine::Vec3::y, y);
}
void EngineExtensions::SetLocalPositionZ(engine::Transform& node, float z) {
    SetLocalAxis(node, &engine::Vec3::z, z);
}
void EngineExtensions::SetAnchoredPositionX(engine::RectTransform& rect, float x) {
    SetAnchoredAxis(rect, &engine::Vec2::x, x);
}
void EngineExtensions::SetAnchoredPositionY(engine::RectTransform& rect, float y) {
    SetAnchoredAxis(rect, &engine::Vec2::y, y);
}

void EngineExtensions::SetAnchoredPositionZero(engine::Transform& node) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&node)) {
        rect->SetAnchoredPosition({0, 0});
    }
}

// Changes only the local copy; the node does not move.
engine::Vec3 EngineExtensions::GetPositionZ_Zero(engine::Transform& node) {
    engine::Vec3 p = node.Position();
    p.z = 0;
    return p;
}

void EngineExtensions::RemoveAllChild(engine::Transform& node, const engine::GameObject* exclude,
                                      bool isImmediate) {
    engine::GameObject& g = node.gameObject();
    // The children are collected before any is destroyed, because removing one during the index
    // walk would shift the positions and the count. Holding them as Ref lets the loop below notice
    // a child that has gone in the meantime.
    std::vector<engine::Ref<engine::GameObject>> children;
    for (size_t i = 0; i < g.ChildCount(); ++i) {
        children.emplace_back(g.Child(i));
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = it->Get();
        // With a null exclude no live child is spared.
        if (!child || child == exclude) {
            continue;
        }
        if (isImmediate) {
            engine::GameObject::DestroyImmediate(child);
        } else {
            engine::GameObject::Destroy(child);
        }
    }
}

void EngineExtensions::SetAlpha(engine::Graphic& graphic, int alpha) {
    // The clamp comes before the division, so the result stays within 0 to 1: 300 gives 1, -5
    // gives 0 and 51 gives 0.2.
    graphic.SetAlpha(static_cast<float>(std::clamp(alpha, 0, 255)) / 255.f);
}

void EngineExtensions::SetColor(engine::Graphic& graphic, float r, float g, float b, float a) {
    graphic.SetColor(Z_SDK::Tools::GetColorFloat(r, g, b, a));
}

void EngineExtensions::SetColor255(engine::Graphic& graphic, int r, int g, int b, int a) {
    graphic.SetColor(Z_SDK::Tools::GetColor255(r, g, b, a));
}

void EngineExtensions::SetColorHex(engine::Graphic& graphic, std::string_view strHexColor) {
    graphic.SetColor(Z_SDK::Tools::GetColorHex(strHexColor));
}

void EngineExtensions::SetActive(engine::Component& uiCom, bool value) {
    engine::GameObject& g = uiCom.gameObject();
    if (g.ActiveSelf() != value) {
        g.SetActive(value);
    }
}

// Differs from SetActive in what it compares. For an object whose own flag is on under an inactive
// parent, false already equals the state in the tree, so the flag stays on; true differs, so
// SetActive is called.
void EngineExtensions::SetActiveTry(engine::GameObject& obj, bool value) {
    if (obj.ActiveInHierarchy() != value) {
        obj.SetActive(value);
    }
}

void EngineExtensions::PlayLastFrame(engine::Animation* anim) {
    // When Play returns false, neither the speed nor the pose is touched.
    if (!anim || !anim->Play()) {
        return;
    }
    anim->SetSpeed(1);
    anim->JumpToEnd(false);
}

int EngineExtensions::ToInt(std::string_view fromInt, int defaultValue) {
    if (fromInt.empty()) {
        return defaultValue;
    }
    std::vector<std::string> parts = engine::Split(fromInt, '.');
    // Exactly two parts means one dot, and the fraction is dropped without being read or rounded:
    // "-3.9" gives -3. "1.2.3" splits into three parts and is parsed whole, which yields
    // defaultValue. The view points into parts, so parts must live until the parse is done.
    std::string_view kept = parts.size() == 2 ? std::string_view(parts[0]) : fromInt;
    return engine::ParseInt(kept).value_or(defaultValue);
}

// Hands the text to the parser whole, without ToInt's cut at the dot.
std::int64_t EngineExtensions::ToLong(std::string_view fromInt, std::int64_t defaultValue) {
    if (fromInt.empty()) {
        return defaultValue;
    }
    return engine::ParseInt64(fromInt).value_or(defaultValue);
}

float EngineExtensions::ToFloat(std::string_view fromFloat, float defaultValue) {
    if (fromFloat.empty()) {
        return defaultValue;
    }
    std::optional<double> v = engine::ParseDouble(fromFloat);
    // Parsed as a double and then narrowed, so digits beyond float precision are lost.
    return v ? static_cast<float>(*v) : defaultValue;
}

std::string EngineExtensions::GetLastSuffix(std::string_view str, std::string_view value) {
    if (value.empty()) {
        return {};
    }
    size_t p = str.rfind(value);
    // Covers both a missing value and a match on the last character, which has nothing after it:
    // "abc." with "." gives an empty string.
    if (p == std::string_view::npos || p + 1 >= str.size()) {
        return {};
    }
    return std::string(str.substr(p + 1));
}

std::int64_t EngineExtensions::ToRandomValue(const std::vector<std::int64_t>* list) {
    if (!list || list->size() != 2) {
        Log::e(SdkNames::kRandomValueBadList);
        return 0;
    }
    // The two bounds may come in either order; the distribution requires lo <= hi. {10, 3} draws
    // from 3 to 10, and {4, 4} always gives 4.
    std::int64_t lo = std::min((*list)[0], (*list)[1]);
    std::int64_t hi = std::max((*list)[0], (*list)[1]);
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine::Random::Generator());
}

std::int64_t EngineExtensions::ToRandomValue(const std::vector<std::string>* list) {
    if (!list) {
        // The cast selects the integer overload, as a bare nullptr would fit both. That overload
        // logs the problem and returns 0.
        return ToRandomValue(static_cast<const std::vector<std::int64_t>*>(nullptr));
    }
    std::vector<std::int64_t> numbers;
    for (const auto& s : *list) {
        // An entry that does not read as a number counts as 0, so {"x", "5"} draws from 0 to 5.
        // The length check is left to the integer overload.
        numbers.push_back(ToLong(s, 0));
    }
    return ToRandomValue(&numbers);
}
