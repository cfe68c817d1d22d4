#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {
class Animation;
class Graphic;
} // namespace engine

// Small helpers on scene objects: tree searches, placement, colours and activity, reading numbers from
// text, shuffles and random draws. Names and tags compare exactly. Main thread only, except the text and
// list helpers, which are pure.
class EngineExtensions {
public:
    // Tree search. A visit function returns its result; a result that is present (not null) and not
    // failReturnValue ends the walk.
    // Breadth-first: the root, then level by level, each level in child order.
    template <typename TP, typename TR>
    static TR BFSVisit(engine::Transform& root, const std::function<TR(engine::Transform&, TP)>& visit,
                       TP para, TR failReturnValue);
    // Depth-first pre-order: the root, then each child's subtree in child order.
    template <typename TP, typename TR>
    static TR DFSVisit(engine::Transform& root, const std::function<TR(engine::Transform&, TP)>& visit,
                       TP para, TR failReturnValue);

    // Breadth-first, the start node included.
    static engine::Transform* FindChild_ByTag(engine::Transform& node, std::string_view tagName);
    static engine::Transform* FindChild_ByName(engine::Transform& node, std::string_view Name);
    static engine::GameObject* FindChild_ByName(engine::GameObject& obj, std::string_view Name);
    // Depth-first pre-order, the parent included.
    static engine::GameObject* FindChildObjectByName(engine::GameObject& parent, std::string_view childName);

    // The T of the first node named childName (breadth-first or depth-first, start node included); an
    // error line when there is no such node or it has no T.
    template <typename T>
    static T* FindComponent_BFS(engine::Transform& node, std::string_view childName);
    template <typename T>
    static T* FindComponent_DFS(engine::Transform& node, std::string_view childName);
    // The T of the node at a path below this one ("a/b/c"); with reportError, misses are logged.
    template <typename T>
    static T* FindComponent(engine::Transform& node, std::string_view name, bool reportError);

    // Searches below the node for a child of this name: only the children unless recursive, else the
    // whole subtree, each child before its own subtree. With includeInactive false nothing is found
    // under a start node whose own flag is off; below it inactive nodes are searched too.
    static engine::Transform* GetChildByName(engine::Transform& node, std::string_view name, bool recursive,
                                             bool includeInactive);
    // Appends the T of every node of the subtree, descendants before their ancestors (post-order).
    // With includeInactive false a node whose own flag is off is skipped with its subtree.
    template <typename T>
    static void GetChildren(engine::Transform& t, bool includeInactive, std::vector<T*>& list);
    // recursive false: the engine's pre-order collection; true: GetChildren's post-order.
    template <typename T>
    static std::vector<T*> FindComponentsInChildren(engine::Transform& node, bool recursive,
                                                    bool includeInactive);
    // The T of the node itself, else of the nearest ancestor that has one.
    template <typename T>
    static T* GetComponentsInParent(engine::Transform* node);

    // Placement.
    static void InitTransformLocal(engine::Transform& node);
    // Local position 0 and scale 1; rotation unchanged. Nothing for null.
    static void Reset(engine::GameObject* obj);
    static void SetPositionX(engine::Transform& node, float x);
    static void SetPositionY(engine::Transform& node, float y);
    static void SetPositionZ(engine::Transform& node, float z);
    static void SetLocalPositionX(engine::Transform& node, float x);
    static void SetLocalPositionY(engine::Transform& node, float y);
    static void SetLocalPositionZ(engine::Transform& node, float z);
    static void SetAnchoredPositionX(engine::RectTransform& rect, float x);
    static void SetAnchoredPositionY(engine::RectTransform& rect, float y);
    // Only for a UI rectangle; nothing otherwise.
    static void SetAnchoredPositionZero(engine::Transform& node);
    [[nodiscard]] static engine::Vec3 GetPositionZ_Zero(engine::Transform& node);
    // Destroys every child but `exclude`, last child first; at once or at the end of the frame.
    static void RemoveAllChild(engine::Transform& node, const engine::GameObject* exclude, bool isImmediate);

    // Look and activity.
    // Alpha from 0..255 (clamped); red, green and blue kept.
    static void SetAlpha(engine::Graphic& graphic, int alpha);
    static void SetColor(engine::Graphic& graphic, float r, float g, float b, float a);
    // Each component divided by 255, not clamped.
    static void SetColor255(engine::Graphic& graphic, int r, int g, int b, int a);
    // "#RRGGBB" or "#RRGGBBAA"; a text that does not read gives (0, 0, 0, 0).
    static void SetColorHex(engine::Graphic& graphic, std::string_view strHexColor);
    // Sets the object's own flag only when it differs.
    static void SetActive(engine::Component& uiCom, bool value);
    // Sets the own flag only when value differs from whether the object is active in the tree.
    static void SetActiveTry(engine::GameObject& obj, bool value);
    // Shows the end pose of the clip player's default clip at once, at speed 1 (an operation done before
    // shows its finished state). The clip's events do not run. Nothing for null.
    static void PlayLastFrame(engine::Animation* anim);

    // Text, lists and random values.
    // "12.7" gives 12: text with exactly one '.' is read up to it; otherwise the whole text, as a 32-bit
    // integer with white space and a sign allowed. Anything else gives defaultValue.
    [[nodiscard]] static int ToInt(std::string_view fromInt, int defaultValue);
    [[nodiscard]] static std::int64_t ToLong(std::string_view fromInt, std::int64_t defaultValue);
    [[nodiscard]] static float ToFloat(std::string_view fromFloat, float defaultValue);
    // The text after the position where the last `value` begins, plus one ("a.b.c" with "." gives "c").
    [[nodiscard]] static std::string GetLastSuffix(std::string_view str, std::string_view value);
    template <typename T>
    [[nodiscard]] static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    // Shuffles in place, uniformly, from the game's one seeded generator.
    template <typename T>
    static void RandomSortList(std::vector<T>& list) {
        engine::Random::Shuffle(list);
    }
    // [min, max] gives a whole number from min to max, both included; any other list logs and gives 0.
    [[nodiscard]] static std::int64_t ToRandomValue(const std::vector<std::int64_t>* list);
    [[nodiscard]] static std::int64_t ToRandomValue(const std::vector<std::string>* list);

private:
    template <typename TR>
    static bool IsPresent(const TR& r) {
        if constexpr (std::is_pointer_v<TR> || std::is_null_pointer_v<TR>) {
            return r != nullptr;
        } else if constexpr (requires { r.has_value(); }) {
            return r.has_value();
        } else {
            return true;
        }
    }
    static engine::Transform* ByName(engine::Transform& node, std::string_view name);
    template <typename T>
    static T* ComponentOnFound(engine::Transform* found, std::string_view childName,
                               engine::Transform& start);
    static void ChildNotFound(std::string_view childName, const engine::Transform& start);
    static void ComponentIsNull(const std::type_info& type);
};

template <typename TP, typename TR>
TR EngineExtensions::BFSVisit(engine::Transform& root, const std::function<TR(engine::Transform&, TP)>& visit,
                              TP para, TR failReturnValue) {
    TR r = visit(root, para);
    if (IsPresent(r) && !(r == failReturnValue)) {
        return r;
    }
    std::deque<engine::Transform*> queue{&root};
    while (!queue.empty()) {
        engine::GameObject& node = queue.front()->gameObject();
        queue.pop_front();
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            engine::Transform& child = node.Child(i)->transform();
            r = visit(child, para);
            if (IsPresent(r) && !(r == failReturnValue)) {
                return r;
            }
            queue.push_back(&child);
        }
    }
    return failReturnValue;
}

template <typename TP, typename TR>
TR EngineExtensions::DFSVisit(engine::Transform& root, const std::function<TR(engine::Transform&, TP)>& visit,
                              TP para, TR failReturnValue) {
    std::vector<engine::Transform*> stack{&root};
    while (!stack.empty()) {
        engine::Transform* node = stack.back();
        stack.pop_back();
        TR r = visit(*node, para);
        if (IsPresent(r) && !(r == failReturnValue)) {
            return r;
        }
        engine::GameObject& g = node->gameObject();
        for (size_t i = g.ChildCount(); i-- > 0;) {
            stack.push_back(&g.Child(i)->transform());
        }
    }
    return failReturnValue;
}

template <typename T>
T* EngineExtensions::ComponentOnFound(engine::Transform* found, std::string_view childName,
                                      engine::Transform& start) {
    if (!found) {
        ChildNotFound(childName, start);
        return nullptr;
    }
    T* t = found->gameObject().GetComponent<T>();
    if (!t) {
        ComponentIsNull(typeid(T));
    }
    return t;
}

template <typename T>
T* EngineExtensions::FindComponent_BFS(engine::Transform& node, std::string_view childName) {
    return ComponentOnFound<T>(ByName(node, childName), childName, node);
}

template <typename T>
T* EngineExtensions::FindComponent_DFS(engine::Transform& node, std::string_view childName) {
    std::function<engine::Transform*(engine::Transform&, std::string_view)> visit =
        [](engine::Transform& t, std::string_view name) -> engine::Transform* {
        return t.gameObject().Name() == name ? &t : nullptr;
    };
    return ComponentOnFound<T>(
        DFSVisit<std::string_view, engine::Transform*>(node, visit, childName, nullptr), childName, node);
}

template <typename T>
T* EngineExtensions::FindComponent(engine::Transform& node, std::string_view name, bool reportError) {
    engine::GameObject* found = node.gameObject().Find(name);
    if (!found) {
        if (reportError) {
            engine::Log::Error("FindComponent: no node '" + std::string(name) + "' under " +
                               node.gameObject().Path());
        }
        return nullptr;
    }
    T* t = found->GetComponent<T>();
    if (!t && reportError) {
        ComponentIsNull(typeid(T));
    }
    return t;
}

template <typename T>
void EngineExtensions::GetChildren(engine::Transform& t, bool includeInactive, std::vector<T*>& list) {
    engine::GameObject& g = t.gameObject();
    if (!includeInactive && !g.ActiveSelf()) {
        return;
    }
    for (size_t i = 0; i < g.ChildCount(); ++i) {
        GetChildren<T>(g.Child(i)->transform(), includeInactive, list);
    }
    if (T* c = g.GetComponent<T>()) {
        list.push_back(c);
    }
}

template <typename T>
std::vector<T*> EngineExtensions::FindComponentsInChildren(engine::Transform& node, bool recursive,
                                                           bool includeInactive) {
    if (!recursive) {
        return node.gameObject().GetComponentsInChildren<T>(includeInactive);
    }
    std::vector<T*> list;
    GetChildren<T>(node, includeInactive, list);
    return list;
}

template <typename T>
T* EngineExtensions::GetComponentsInParent(engine::Transform* node) {
    return node ? node->gameObject().GetComponentInParent<T>() : nullptr;
}
