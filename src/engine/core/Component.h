#pragma once
#include <cstdint>
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class RectTransform;
struct TypeInfo;

// Behaviour attached to a GameObject. The engine calls the hooks; a subclass never chains to keep the tree
// working. Order: Awake (first activation), OnEnable, Start (once, before the first Update), Update,
// OnDisable, OnDestroy (only for components that woke).
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject* GetGameObject() const { return m_gameObject; }
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    // The registered type, set by the registry's factory; null for unregistered types.
    [[nodiscard]] const TypeInfo* Type() const { return m_type; }
    [[nodiscard]] std::string TypeName() const;
    // Transform components answer true; they are never disabled or removed on their own.
    [[nodiscard]] virtual bool IsTransform() const { return false; }

    // Routines run in the routine phase and stop when this object is deactivated or destroyed
    // (not when only this component is disabled).
    RoutineHandle StartRoutine(Routine routine);
    // Also stops once `guard` is destroyed: for a routine run here on behalf of another object.
    RoutineHandle StartRoutine(Routine routine, const Object& guard);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Convenience lookups on the same object.
    template <typename T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reached only by components that do not have their own: the scene then stops calling them.
    virtual void Update() { NoTick(kNoUpdate); }
    virtual void FixedUpdate() { NoTick(kNoFixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnRectTransformDimensionsChange() {}

private:
    RoutineHandle StartGuarded(Routine routine, const Object* guard);

    friend class GameObject;
    friend class Scene;
    friend class TypeRegistry;
    friend class Engine;
    friend class RectTransform;
    friend class TemplateInstantiator;

    GameObject* m_gameObject = nullptr;
    const TypeInfo* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableDelivered = false;
    bool m_startQueued = false;
    int m_updateSlot = -1;
    static constexpr std::uint8_t kNoUpdate = 1;
    static constexpr std::uint8_t kNoFixedUpdate = 2;
    std::uint8_t m_noTick = 0; // which of the two the type turned out not to have
    // Set when a call reached one of the empty defaults: the component is certainly still there.
    static inline bool s_reachedDefault = false;
    void NoTick(std::uint8_t which) {
        m_noTick |= which;
        s_reachedDefault = true;
    }
};

} // namespace engine

#include "engine/core/GameObject.h"

template <typename T>
T* engine::Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
