#pragma once
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;

// A node of the scene tree: name, active flag, ordered children, components. The tree owns it; hold a
// Ref<GameObject> anywhere else. Every object carries a Transform (a RectTransform for UI objects) as
// its first component.
class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a scene root when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr, bool withRect = false);

    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    // Names from the root down, joined by '/'.
    [[nodiscard]] std::string Path() const;

    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Changes state only when the flag differs; enable/disable hooks run over the subtree.
    void SetActive(bool active);

    // Persistent roots survive Scene::UnloadNonPersistent.
    [[nodiscard]] bool Persistent() const;
    void SetPersistent(bool persistent) { m_persistent = persistent; }

    [[nodiscard]] Transform& transform() const { return *m_transform; }
    [[nodiscard]] RectTransform* rectTransform() const;

    // Hierarchy.
    [[nodiscard]] GameObject* Parent() const { return m_parent; }
    [[nodiscard]] GameObject* Root();
    [[nodiscard]] size_t ChildCount() const { return m_children.size(); }
    [[nodiscard]] GameObject* Child(size_t index) const;
    // Null parent moves the object to the scene roots. keepWorld keeps its world position and scale.
    void SetParent(GameObject* parent, bool keepWorld = true);
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    [[nodiscard]] bool IsChildOf(const GameObject* ancestor) const;

    // Lookup below this object.
    // A direct child by exact name, inactive ones included.
    [[nodiscard]] GameObject* FindChild(std::string_view name) const;
    // "a/b/c" relative to this object, inactive ones included; an empty path is this object.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    // Depth-first pre-order walk including this object; return false from fn to stop.
    bool Walk(const std::function<bool(GameObject&)>& fn, bool includeInactive = true);

    // Components.
    template <typename T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> c);
    template <typename T>
    [[nodiscard]] T* GetComponent() const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object first, then children depth-first in pre-order.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    // Deferred removal of one component.
    void RemoveComponent(Component* c);

    // Lifetime. Destroy is deferred to the end of the frame and harmless twice.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* c);
    static void DestroyImmediate(GameObject* obj);
    void DestroyChildren(bool immediate = false);

    // Scene-wide lookup: the first active object with this name.
    [[nodiscard]] static GameObject* FindActive(std::string_view name);
    // Any object (inactive too) by name, breadth-first over the roots.
    [[nodiscard]] static GameObject* FindAny(std::string_view name);
    template <typename T>
    [[nodiscard]] static T* FindObjectOfType();

private:
    friend class Scene;
    friend class Component;
    friend class TemplateInstantiator;
    friend class Templates;
    GameObject(std::string name, bool withRect);

    void AttachComponent(Component* c);
    void UpdateActiveInHierarchy(bool parentActive);
    void DeliverActivation(bool activate);
    // Awake/OnEnable in pre-order for the active part of a freshly built tree.
    void DeliverInitialActivation();
    std::unique_ptr<GameObject> DetachFromParent();

    std::string m_name;
    std::string m_tag = "Untagged";
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform* m_transform = nullptr;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
};

} // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::unique_ptr<T>(new T());
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (c->IsDestroying()) {
            continue;
        }
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (c->IsDestroying()) {
            continue;
        }
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (const auto& child : m_children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->Walk(
        [&](GameObject& g) {
            if (!includeInactive && !g.ActiveInHierarchy()) {
                return true;
            }
            auto found = g.GetComponents<T>();
            out.insert(out.end(), found.begin(), found.end());
            return true;
        },
        includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->m_parent) {
        if (T* t = g->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    Scene::Current().ForEachRoot([&](GameObject& root) {
        if (!found) {
            found = root.GetComponentInChildren<T>(false);
        }
    });
    return found;
}

} // namespace engine
