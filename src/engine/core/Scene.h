#pragma once
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Component;

// The one scene: its roots, the update list, pending start hooks and deferred destroys.
class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    static Scene& Current();
    static bool HasCurrent();

    [[nodiscard]] size_t RootCount() const { return m_roots.size(); }
    [[nodiscard]] GameObject* Root(size_t i) const { return m_roots[i].get(); }
    void ForEachRoot(const std::function<void(GameObject&)>& fn) const;

    // Frame phases, called by the engine in its fixed order.
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void FlushDestroys();

    // Destroys every root that is not persistent.
    void UnloadNonPersistent();
    // Destroys everything at once (engine shutdown).
    void Clear();

    // Components still in the update passes (those with an Update or FixedUpdate of their own, and
    // those not yet known not to have one).
    [[nodiscard]] size_t ComponentCount() const;

    // Bumped whenever an object or component is created, destroyed, reparented or reordered, so caches
    // of the tree (the UI draw list) know when to rebuild. Active and enabled flags do not bump it.
    [[nodiscard]] static std::uint64_t StructureRevision();
    static void BumpStructureRevision();

    // While suppressed (template instantiation), new components get no hooks; the instantiator
    // delivers them once fields and references are set.
    [[nodiscard]] bool LifecycleSuppressed() const { return m_suppress > 0; }
    void PushSuppressLifecycle() { ++m_suppress; }
    void PopSuppressLifecycle() { --m_suppress; }

private:
    friend class GameObject;
    friend class Component;

    void AddRoot(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> TakeRoot(GameObject* obj);
    void InsertRoot(std::unique_ptr<GameObject> obj, size_t index);
    int RootIndex(const GameObject* obj) const;

    void Track(Component* c);
    void Untrack(Component* c);
    void DropIfUnticked(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject* obj);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_components; // update list in creation order; null slots are compacted
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    int m_suppress = 0;
    size_t m_nullSlots = 0;
    int m_iterating = 0;
};

} // namespace engine
