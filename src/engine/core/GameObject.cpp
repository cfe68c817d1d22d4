/*
 * Maintains the object tree and delivers lifecycle hooks as objects become active or inactive. A
 * parent owns its children and an object its components, while parentless objects are handed to
 * the Scene. Each object caches m_activeInHierarchy; UpdateActiveInHierarchy recomputes it and
 * pushes changes downwards, calling DeliverActivation at each changed level. Hooks can run
 * arbitrary code, including destroying or moving objects, so loops that call them work on Ref
 * snapshots and test these again after each call. Changes to the tree bump the scene's structure
 * revision, and Destroy only queues work for the Scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <deque>

namespace engine {

GameObject::GameObject(std::string name, bool withRect) : m_name(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (withRect) {
        t = std::make_unique<RectTransform>();
    } else {
        t = std::unique_ptr<Transform>(new Transform());
    }
    m_transform = t.get();
    t->m_gameObject = this;
    // The transform is marked as fully started because activation passes skip it, so no hook would
    // ever set these flags.
    t->m_awoken = true;
    t->m_started = true;
    t->m_enableDelivered = true;
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() {
    Scene::BumpStructureRevision();
    // Children first, then components in reverse order.
    while (!m_children.empty()) {
        m_children.pop_back();
    }
    while (!m_components.empty()) {
        m_components.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent, bool withRect) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), withRect));
    GameObject* raw = obj.get();
    if (parent) {
        raw->m_parent = parent;
        // A child takes over its parent's active state directly. There are no hooks to deliver
        // yet, since the transform is its only component; later ones get theirs in
        // AttachComponent.
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(obj));
        Scene::BumpStructureRevision();
    } else {
        Scene::Current().AddRoot(std::move(obj));
    }
    return raw;
}

RectTransform* GameObject::rectTransform() const {
    return dynamic_cast<RectTransform*>(m_transform);
}

// Prepends names on the way up: "Button" under "Panel" under "Root" becomes "Root/Panel/Button".
std::string GameObject::Path() const {
    std::string p = m_name;
    for (const GameObject* g = m_parent; g; g = g->m_parent) {
        p = g->m_name + "/" + p;
    }
    return p;
}

// Only the topmost object's flag counts; one set on a descendant has no effect while it has a
// parent.
bool GameObject::Persistent() const {
    const GameObject* g = this;
    while (g->m_parent) {
        g = g->m_parent;
    }
    return g->m_persistent;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->m_parent) {
        g = g->m_parent;
    }
    return g;
}

GameObject* GameObject::Child(size_t index) const {
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

// Changes the object's own switch. Under an inactive parent the effective state stays false, so no
// hooks run until the parent becomes active.
void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) {
        return;
    }
    m_activeSelf = active;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = m_activeSelf && parentActive;
    // Descendants depend on this object only through the cached value, so an unchanged value means
    // the whole subtree can be left alone.
    if (now == m_activeInHierarchy) {
        return;
    }
    m_activeInHierarchy = now;
    Ref<GameObject> self(this);
    DeliverActivation(now);
    // A hook may have destroyed this object, after which no member may be read.
    if (!self) {
        return;
    }
    std::vector<Ref<GameObject>> kids;
    kids.reserve(m_children.size());
    for (auto& c : m_children) {
        kids.emplace_back(c.get());
    }
    for (auto& k : kids) {
        // Hooks may have destroyed a child or moved it to another parent, which then decides its
        // state.
        if (GameObject* g = k.Get(); g && g->m_parent == this) {
            // Passes the current member rather than the local value, because a hook may have
            // switched this object again in the meantime.
            g->UpdateActiveInHierarchy(m_activeInHierarchy);
        }
    }
}

void GameObject::DeliverActivation(bool activate) {
    Scene& scene = Scene::Current();
    if (scene.LifecycleSuppressed()) {
        return;
    }
    // Hooks may add or remove components, which would invalidate iteration over m_components.
    // Components added meanwhile are handled by AttachComponent.
    std::vector<Ref<Component>> comps;
    comps.reserve(m_components.size());
    for (auto& c : m_components) {
        comps.emplace_back(c.get());
    }
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->IsTransform() || c->IsDestroying()) {
            continue;
        }
        if (activate) {
            if (!m_activeInHierarchy) {
                return; // a hook deactivated us again
            }
            if (!c->m_awoken) {
                // Set before the call, so that a nested activation from inside Awake does not wake
                // the component twice.
                c->m_awoken = true;
                c->Awake();
            }
            // The Ref is tested first, since Awake may have destroyed the component, and perhaps
            // this object with it. m_enableDelivered pairs each OnEnable with one OnDisable,
            // however often activation passes repeat.
            if (r && c->m_enabled && !c->m_enableDelivered && m_activeInHierarchy) {
                c->m_enableDelivered = true;
                c->OnEnable();
                if (r) {
                    scene.QueueStart(c);
                }
            }
        } else if (c->m_enableDelivered) {
            // Cleared before the hook, so a nested deactivation cannot deliver OnDisable a second
            // time.
            c->m_enableDelivered = false;
            if (RoutineScheduler* s = RoutineScheduler::Current()) {
                s->StopOwner(c);
            }
            c->OnDisable();
        } else if (RoutineScheduler* s = RoutineScheduler::Current()) {
            // A component that is disabled on its own gets no OnDisable here, but its routines may
            // still be running and must stop with the object.
            s->StopOwner(c);
        }
    }
}

// Reaches components that AttachComponent passed over while the lifecycle was suppressed.
// UpdateActiveInHierarchy would return early here, as the cached state is already true. Parents
// are served before their children, and the per-component flags keep hooks that already ran from
// repeating.
void GameObject::DeliverInitialActivation() {
    if (!m_activeInHierarchy) {
        return;
    }
    Ref<GameObject> self(this);
    DeliverActivation(true);
    std::vector<Ref<GameObject>> kids;
    for (auto& c : m_children) {
        kids.emplace_back(c.get());
    }
    for (auto& k : kids) {
        if (!self) {
            return;
        }
        if (GameObject* g = k.Get(); g && g->m_parent == this) {
            g->DeliverInitialActivation();
        }
    }
}

// Hands ownership to the caller, who must store the result: letting it go destroys the object and
// its subtree. The cached active state is left as it was.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!m_parent) {
        return Scene::Current().TakeRoot(this);
    }
    Scene::BumpStructureRevision();
    auto& siblings = m_parent->m_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Moved out first, because erasing a slot that still owned the object would delete it.
            auto owned = std::move(*it);
            siblings.erase(it);
            m_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

// The search starts at the object itself, so an object counts as its own child. SetParent relies
// on this to refuse parenting an object to itself.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->m_parent) {
        if (g == ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == m_parent) {
        return;
    }
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: " + Path() + " cannot become a child of its own descendant " + parent->Path());
        return;
    }
    Vec3 worldPos;
    Vec3 lossy;
    float worldRot = 0;
    if (keepWorld) {
        // World values depend on the parent chain, so they are read before the object is detached.
        worldPos = m_transform->Position();
        lossy = m_transform->LossyScale();
        worldRot = m_transform->WorldRotationZ();
    }
    auto owned = DetachFromParent();
    if (!owned) {
        return;
    }
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(owned));
    } else {
        Scene::Current().AddRoot(std::move(owned));
    }
    if (keepWorld) {
        Vec3 ps = parent ? parent->transform().LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Where the
        // parent's scale is 0, the world value is kept instead of dividing by zero.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        m_transform->SetLocalScale({div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)});
        m_transform->SetWorldRotationZ(worldRot);
        m_transform->SetPosition(worldPos);
    }
    // Runs last, so that activation hooks see the new parent and the restored transform.
    UpdateActiveInHierarchy(parent ? parent->m_activeInHierarchy : true);
}

int GameObject::SiblingIndex() const {
    if (!m_parent) {
        return Scene::Current().RootIndex(this);
    }
    const auto& s = m_parent->m_children;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!m_parent) {
        auto owned = Scene::Current().TakeRoot(this);
        Scene::Current().InsertRoot(std::move(owned), static_cast<size_t>(std::max(0, index)));
        return;
    }
    auto& s = m_parent->m_children;
    int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    Scene::BumpStructureRevision();
    auto owned = std::move(s[current]);
    s.erase(s.begin() + current);
    // The index applies to the list after removal and is clamped to its ends. Moving A to 2 in A,
    // B, C, D gives B, C, A, D; an index of 99 puts it last and -1 first.
    size_t at = std::min(static_cast<size_t>(std::max(0, index)), s.size());
    s.insert(s.begin() + static_cast<long>(at), std::move(owned));
}

// Looks at direct children only, inactive ones included; among equal names the first sibling wins.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : m_children) {
        if (c->m_name == name) {
            return c.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* g = this;
    size_t start = 0;
    while (g && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty parts are skipped, so "a//b/" finds the same object as "a/b", and an empty path
        // returns this object.
        if (!part.empty()) {
            g = g->FindChild(part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<GameObject*>(g);
}

// Visits an object before its children. A false result from the callback ends the whole walk,
// whereas a skipped inactive branch returns true so that its siblings are still visited.
bool GameObject::Walk(const std::function<bool(GameObject&)>& fn, bool includeInactive) {
    if (!includeInactive && !m_activeInHierarchy) {
        return true;
    }
    if (!fn(*this)) {
        return false;
    }
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (!m_children[i]->Walk(fn, includeInactive)) {
            return false;
        }
    }
    return true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    // The component joins the list before AttachComponent wakes it, so lookups made from its Awake
    // can already find it.
    m_components.push_back(std::move(c));
    Scene::BumpStructureRevision();
    AttachComponent(raw);
    return raw;
}

void GameObject::AttachComponent(Component* c) {
    Scene& scene = Scene::Current();
    // Tracking happens even when no hooks run now; an inactive object's components wake later
    // through DeliverActivation.
    scene.Track(c);
    if (scene.LifecycleSuppressed() || !m_activeInHierarchy) {
        return;
    }
    Ref<Component> r(c);
    c->m_awoken = true;
    c->Awake();
    if (r && c->m_enabled && m_activeInHierarchy && !c->m_enableDelivered) {
        c->m_enableDelivered = true;
        c->OnEnable();
        if (r) {
            scene.QueueStart(c);
        }
    }
}

void GameObject::RemoveComponent(Component* c) {
    Destroy(c);
}

void GameObject::Destroy(GameObject* obj) {
    // Without a current scene there is no queue to take the request, and the call does nothing.
    if (obj && Scene::HasCurrent()) {
        Scene::Current().QueueDestroy(obj);
    }
}

void GameObject::Destroy(Component* c) {
    if (c && Scene::HasCurrent()) {
        Scene::Current().QueueDestroy(c);
    }
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (obj && Scene::HasCurrent()) {
        Scene::Current().DestroyNow(obj);
    }
}

void GameObject::DestroyChildren(bool immediate) {
    // Destroying a child can change m_children or take siblings along, so the loop uses Refs and
    // skips those already gone. It runs from the last child to the first.
    std::vector<Ref<GameObject>> kids;
    for (auto& c : m_children) {
        kids.emplace_back(c.get());
    }
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (GameObject* g = it->Get()) {
            if (immediate) {
                DestroyImmediate(g);
            } else {
                Destroy(g);
            }
        }
    }
}

GameObject* GameObject::FindActive(std::string_view name) {
    Scene& scene = Scene::Current();
    // In a name with a slash, the first part must match a root and Find resolves the rest. Several
    // roots can share a name, so the loop goes on when one lacks the path or its match is
    // inactive.
    if (name.find('/') != std::string_view::npos) {
        std::string_view rootName = name.substr(0, name.find('/'));
        std::string_view rest = name.substr(name.find('/') + 1);
        for (size_t i = 0; i < scene.RootCount(); ++i) {
            GameObject* r = scene.Root(i);
            if (r->Name() == rootName) {
                if (GameObject* g = r->Find(rest); g && g->ActiveInHierarchy()) {
                    return g;
                }
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    // A plain name is searched depth first, one root after another, through active objects only.
    for (size_t i = 0; i < scene.RootCount() && !found; ++i) {
        scene.Root(i)->Walk(
            [&](GameObject& g) {
                if (g.Name() == name && !g.IsDestroying()) {
                    found = &g;
                    return false;
                }
                return true;
            },
            false);
    }
    return found;
}

// Searches breadth first and includes inactive objects, so the match nearest the top wins: a child
// of the last root is found before a grandchild of the first.
GameObject* GameObject::FindAny(std::string_view name) {
    Scene& scene = Scene::Current();
    std::deque<GameObject*> queue;
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        queue.push_back(scene.Root(i));
    }
    while (!queue.empty()) {
        GameObject* g = queue.front();
        queue.pop_front();
        if (g->Name() == name && !g->IsDestroying()) {
            return g;
        }
        for (auto& c : g->m_children) {
            queue.push_back(c.get());
        }
    }
    return nullptr;
}

} // namespace engine
