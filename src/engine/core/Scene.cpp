/*
 * Owns the root game objects and delivers the lifecycle hooks of their components. RunStarts,
 * RunUpdates and RunFixedUpdates call the running hooks, while destruction has two stages:
 * QueueDestroy marks and remembers, FlushDestroys calls the hooks and frees. m_components holds
 * raw pointers that Track adds and Untrack turns into null slots, so indexes stay valid during a
 * pass; FlushDestroys closes the gaps later. Hooks may create or destroy objects, which is why the
 * passes use moved-out batches, rechecked Refs or indexes instead of iterators.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {
Scene* g_scene = nullptr;

template <typename Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
    // A hook that throws a std::exception is logged, and the pass goes on with the next component.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + c->TypeName() + " on " + c->gameObject().Path() +
                   " failed: " + e.what());
    }
}
} // namespace

Scene::Scene() {
    g_scene = this;
}

Scene::~Scene() {
    // Clearing comes before g_scene is reset, so OnDestroy hooks can still use Scene::Current().
    Clear();
    if (g_scene == this) {
        g_scene = nullptr;
    }
}

Scene& Scene::Current() {
    return *g_scene;
}
bool Scene::HasCurrent() {
    return g_scene != nullptr;
}

void Scene::ForEachRoot(const std::function<void(GameObject&)>& fn) const {
    // A snapshot, so fn may add, move or destroy roots: new ones are not visited and destroyed
    // ones are skipped.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(m_roots.size());
    for (auto& r : m_roots) {
        roots.emplace_back(r.get());
    }
    for (auto& r : roots) {
        if (GameObject* g = r.Get()) {
            fn(*g);
        }
    }
}

void Scene::AddRoot(std::unique_ptr<GameObject> obj) {
    BumpStructureRevision();
    obj->m_parent = nullptr;
    m_roots.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* obj) {
    BumpStructureRevision();
    for (auto it = m_roots.begin(); it != m_roots.end(); ++it) {
        if (it->get() == obj) {
            auto owned = std::move(*it);
            m_roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Scene::InsertRoot(std::unique_ptr<GameObject> obj, size_t index) {
    if (!obj) {
        return;
    }
    BumpStructureRevision();
    // With 3 roots an index of 10 becomes 3, which appends.
    index = std::min(index, m_roots.size());
    m_roots.insert(m_roots.begin() + static_cast<long>(index), std::move(obj));
}

int Scene::RootIndex(const GameObject* obj) const {
    for (size_t i = 0; i < m_roots.size(); ++i) {
        if (m_roots[i].get() == obj) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Scene::Track(Component* c) {
    c->m_updateSlot = static_cast<int>(m_components.size());
    m_components.push_back(c);
}

void Scene::Untrack(Component* c) {
    if (c->m_updateSlot >= 0 && static_cast<size_t>(c->m_updateSlot) < m_components.size() &&
        m_components[c->m_updateSlot] == c) {
        // Nulled instead of erased, because a running pass holds an index and later components
        // hold their slot numbers.
        m_components[c->m_updateSlot] = nullptr;
        ++m_nullSlots;
    }
    c->m_updateSlot = -1;
}

void Scene::QueueStart(Component* c) {
    if (c->m_started || c->m_startQueued) {
        return;
    }
    c->m_startQueued = true;
    m_pendingStarts.emplace_back(c);
}

void Scene::RunStarts() {
    // Components created by a Start get theirs in the same pass, before their first Update.
    for (int guard = 0; !m_pendingStarts.empty() && guard < 64; ++guard) {
        // Starts queued by these hooks land in the emptied list and form the next batch. After 64
        // batches the rest waits for the next call, so an endless chain cannot hang the frame.
        auto batch = std::move(m_pendingStarts);
        m_pendingStarts.clear();
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) {
                continue;
            }
            // Cleared before the active test, so a component skipped as inactive can be queued
            // again.
            c->m_startQueued = false;
            if (c->m_started || !c->IsActiveAndEnabled()) {
                continue;
            }
            c->m_started = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

void Scene::RunUpdates() {
    ++m_iterating;
    // Components tracked during the pass lie beyond n and get their first Update in a later one.
    // The raised m_iterating keeps FlushDestroys from compacting the list under this loop.
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || (c->m_noTick & Component::kNoUpdate) || !c->m_started || !c->m_enabled ||
            c->m_destroying || !c->m_gameObject->ActiveInHierarchy()) {
            continue;
        }
        Component::s_reachedDefault = false;
        Guarded(c, "Update", [c] { c->Update(); });
        DropIfUnticked(c);
    }
    --m_iterating;
}

// A component with neither an Update nor a FixedUpdate of its own leaves the update list, so a frame
// costs what the components that have them cost.
void Scene::DropIfUnticked(Component* c) {
    // Only after a default ran: an own Update may have destroyed its component.
    if (Component::s_reachedDefault && c->m_noTick == (Component::kNoUpdate | Component::kNoFixedUpdate)) {
        Untrack(c);
    }
}

void Scene::RunFixedUpdates() {
    ++m_iterating;
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c || (c->m_noTick & Component::kNoFixedUpdate) || !c->m_started || !c->m_enabled ||
            c->m_destroying || !c->m_gameObject->ActiveInHierarchy()) {
            continue;
        }
        Component::s_reachedDefault = false;
        Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        // Dropping takes both flags: a component with a FixedUpdate but no Update of its own stays
        // listed and is passed over in RunUpdates.
        DropIfUnticked(c);
    }
    --m_iterating;
}

void Scene::QueueDestroy(GameObject* obj) {
    if (obj->m_destroying) {
        return;
    }
    obj->m_destroying = true;
    m_destroyObjects.emplace_back(obj);
}

void Scene::QueueDestroy(Component* c) {
    if (c->m_destroying || c->IsTransform()) {
        return;
    }
    c->m_destroying = true;
    m_destroyComponents.emplace_back(c);
}

void Scene::DestroyNow(GameObject* obj) {
    Ref<GameObject> self(obj);
    obj->m_destroying = true;
    // Disable and destroy hooks for the whole subtree, then free it.
    std::vector<Ref<Component>> comps;
    obj->Walk([&](GameObject& g) {
        g.m_destroying = true;
        for (const auto& c : g.m_components) {
            if (!c->IsTransform()) {
                comps.emplace_back(c.get());
            }
        }
        return true;
    });
    // Every OnDisable of the collected components comes before the first OnDestroy. Each flag is
    // cleared before its hook, so a nested destroy does not deliver the hook twice, and a
    // component that was never awoken gets no OnDestroy.
    for (auto& r : comps) {
        Component* c = r.Get();
        if (c && c->m_enableDelivered) {
            c->m_enableDelivered = false;
            Guarded(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (auto& r : comps) {
        Component* c = r.Get();
        if (c && c->m_awoken) {
            c->m_awoken = false;
            Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    if (GameObject* g = self.Get()) {
        auto owned = g->DetachFromParent();
        owned.reset();
    }
}

void Scene::FlushDestroys() {
    // Hooks can queue further destroys, which the next round handles; after 16 rounds what is left
    // stays queued for a later call.
    for (int guard = 0; (!m_destroyObjects.empty() || !m_destroyComponents.empty()) && guard < 16; ++guard) {
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c) {
                continue;
            }
            if (c->m_enableDelivered) {
                c->m_enableDelivered = false;
                Guarded(c, "OnDisable", [c] { c->OnDisable(); });
            }
            if (c->m_awoken) {
                c->m_awoken = false;
                Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            if (Component* still = r.Get()) {
                auto& list = still->m_gameObject->m_components;
                std::erase_if(list,
                              [still](const std::unique_ptr<Component>& p) { return p.get() == still; });
            }
        }
        auto objs = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& r : objs) {
            if (GameObject* g = r.Get()) {
                DestroyNow(g);
            }
        }
    }
    // With 200 slots, 101 null ones trigger compaction and 100 do not. Slot numbers are then
    // rewritten, since Untrack finds its entry through them.
    if (m_iterating == 0 && m_nullSlots > 64 && m_nullSlots * 2 > m_components.size()) {
        std::erase(m_components, nullptr);
        for (size_t i = 0; i < m_components.size(); ++i) {
            m_components[i]->m_updateSlot = static_cast<int>(i);
        }
        m_nullSlots = 0;
    }
}

void Scene::UnloadNonPersistent() {
    // Collected first because DestroyNow removes entries from m_roots. The flag is read on roots
    // alone, so a child shares the fate of its root.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : m_roots) {
        if (!r->m_persistent) {
            doomed.emplace_back(r.get());
        }
    }
    for (auto& r : doomed) {
        if (GameObject* g = r.Get()) {
            DestroyNow(g);
        }
    }
}

void Scene::Clear() {
    // Reads the last root afresh each time, so roots added by OnDestroy hooks are destroyed too,
    // persistent ones included.
    while (!m_roots.empty()) {
        DestroyNow(m_roots.back().get());
    }
    m_pendingStarts.clear();
    m_destroyObjects.clear();
    m_destroyComponents.clear();
}

size_t Scene::ComponentCount() const {
    return m_components.size() - m_nullSlots;
}

namespace {
// One counter for all scenes, so a changed value does not tell which scene changed. TakeRoot
// raises it even when it finds nothing.
std::uint64_t g_structureRevision = 0;
} // namespace

std::uint64_t Scene::StructureRevision() {
    return g_structureRevision;
}
void Scene::BumpStructureRevision() {
    ++g_structureRevision;
}

} // namespace engine
