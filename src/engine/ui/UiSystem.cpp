/*
 * Flattens the canvases of the current scene into one pre-order node array and answers geometry,
 * layout and draw-order questions from it. Nodes() rebuilds the array when the scene's structure
 * revision has moved, and the index lists are filled in the same rebuild. Walk() then calls
 * Enter() per node, which derives a node's state from its parent's, so parents must come first.
 * DrawOrder() reads the states and layers left by the last walk. FitCanvases() and Refresh() call
 * into components that may change the tree, so they hold handles instead of node pointers.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Maps all four corners, because under rotation any of them can become an extreme. A 2 by 1 rect
// at the origin turned 90 degrees counter-clockwise gives x -1, y 0, width 1, height 2.
Rect CanvasBounds(const Affine2D& m, const Rect& r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
                 m.Apply({r.XMax(), r.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that lie apart give a negative extent, which is clamped to zero: spans 0 to 4 and 6 to 10
// meet as x 6, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax());
    float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

UiSystem& UiSystem::Get() {
    return Engine::Current().Service<UiSystem>();
}

// The revision check makes this cheap to call often. Indices and node pointers taken from the
// result hold only until the structure changes and a later call rebuilds the array.
const std::vector<UiNode>& UiSystem::Nodes() {
    if (m_revision != Scene::StructureRevision()) {
        Rebuild();
    }
    return m_nodes;
}

const std::vector<int>& UiSystem::RootCanvasNodes() {
    (void)Nodes();
    return m_rootCanvases;
}

const std::vector<int>& UiSystem::NestedCanvasNodes() {
    (void)Nodes();
    return m_nestedCanvases;
}

void UiSystem::Rebuild() {
    m_nodes.clear();
    m_rootCanvases.clear();
    m_layoutNodes.clear();
    m_nestedCanvases.clear();
    // Root canvases are the first canvases met going down from each scene root.
    std::function<void(GameObject&)> find = [&](GameObject& g) {
        if (g.GetComponent<Canvas>()) {
            // The size before the subtree is added is the index this canvas is about to get.
            m_rootCanvases.push_back(static_cast<int>(m_nodes.size()));
            AddSubtree(g, -1);
            // Stops at the first canvas; the ones below it are found by AddSubtree and stay part
            // of this root's subtree.
            return;
        }
        for (size_t i = 0; i < g.ChildCount(); ++i) {
            find(*g.Child(i));
        }
    };
    Scene& scene = Scene::Current();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        find(*scene.Root(i));
    }
    m_revision = Scene::StructureRevision();
}

const std::vector<Rect>& UiSystem::SubtreeBounds() {
    const std::vector<UiNode>& nodes = Nodes();
    // The boxes depend on both the structure and the placements, so both revisions must match
    // before the cached ones are returned.
    if (m_boundsRevision == m_revision && m_boundsLayout == Transform::LayoutRevision() &&
        m_bounds.size() == nodes.size()) {
        return m_bounds;
    }
    const size_t n = nodes.size();
    m_bounds.resize(n);
    m_toParent.resize(n);
    // Top down: each rect and the map into its parent, with the same layout math as the walks.
    for (size_t i = 0; i < n; ++i) {
        const UiNode& node = nodes[i];
        if (node.parent < 0) {
            // A root gets no entry in m_toParent; the pass going up skips roots before it would
            // read one.
            m_bounds[i] = node.rect ? node.rect->GetRect() : Rect{};
            continue;
        }
        const Rect parent = m_bounds[static_cast<size_t>(node.parent)]; // still the parent's own rect
        if (node.rect) {
            Vec2 size = node.rect->SizeIn({parent.width, parent.height});
            m_toParent[i] = node.rect->LocalMatrixAt(node.rect->LocalPositionIn(parent));
            m_bounds[i] = node.rect->RectForSize(size);
        } else {
            m_toParent[i] = node.transform->LocalMatrix();
            m_bounds[i] = Rect{};
        }
    }
    // Bottom up: a node's box takes in its children's boxes mapped into its space. Children come after
    // their parent, so going backwards a parent has all of them before it passes itself on.
    for (size_t k = n; k-- > 0;) {
        const int parent = nodes[k].parent;
        if (parent < 0) {
            continue;
        }
        // The child's box already covers its own descendants here, so one step per node carries
        // deep rects up to the root.
        const Rect mapped = CanvasBounds(m_toParent[k], m_bounds[k]);
        Rect& into = m_bounds[static_cast<size_t>(parent)];
        const float x0 = std::min(into.x, mapped.x), y0 = std::min(into.y, mapped.y);
        const float x1 = std::max(into.XMax(), mapped.XMax()), y1 = std::max(into.YMax(), mapped.YMax());
        into = {x0, y0, x1 - x0, y1 - y0};
    }
    // A hair wider than exact: the walk maps the point the other way and may round differently.
    for (Rect& b : m_bounds) {
        // The margin grows with the box: a width of 1920 gives 0.001 + 0.0192, about 0.02 units on
        // each side. It is added after the upward pass, so it does not pile up with depth.
        const float pad = 1e-3f + 1e-5f * std::max(std::fabs(b.width), std::fabs(b.height));
        b = {b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad};
    }
    m_boundsRevision = m_revision;
    m_boundsLayout = Transform::LayoutRevision();
    return m_bounds;
}

// Appends obj and then its descendants, so a subtree is the contiguous range from its index up to
// end. A root with children A and B, where A has one child, takes indices 0 to 3 in the order
// root, A, A's child, B, with ends 4, 3, 3, 4. Walk() jumps to end to skip a subtree.
void UiSystem::AddSubtree(GameObject& obj, int parent) {
    int index = static_cast<int>(m_nodes.size());
    UiNode node;
    node.object = &obj;
    node.transform = &obj.transform();
    node.rect = obj.rectTransform();
    node.parent = parent;
    for (const auto& c : obj.Components()) {
        Component* comp = c.get();
        if (comp->IsTransform()) {
            continue;
        }
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            if (!node.graphic) {
                node.graphic = g;
            } else if (m_warnedTwoGraphics.insert(&obj).second) {
                // insert reports true only the first time an object is seen, and Rebuild() keeps
                // the set, so repeated rebuilds do not repeat the warning.
                Log::Warning("UI: " + obj.Path() + " has more than one graphic; only the first (" +
                             node.graphic->TypeName() + ") draws and takes touches");
            }
            continue;
        }
        if (!node.group) {
            // Assigns and tests in one step. A failed cast leaves the slot null and open for a
            // later component, so the first of each kind wins.
            if ((node.group = dynamic_cast<CanvasGroup*>(comp))) {
                continue;
            }
        }
        if (!node.canvas) {
            if ((node.canvas = dynamic_cast<Canvas*>(comp))) {
                continue;
            }
        }
        if (!node.rectMask) {
            if ((node.rectMask = dynamic_cast<RectMask2D*>(comp))) {
                continue;
            }
        }
        if (!node.mask) {
            if ((node.mask = dynamic_cast<Mask*>(comp))) {
                continue;
            }
        }
        if (!node.layout) {
            if ((node.layout = dynamic_cast<LayoutGroup*>(comp))) {
                continue;
            }
        }
        if (!node.raycaster) {
            node.raycaster = dynamic_cast<GraphicRaycaster*>(comp);
        }
    }
    if (node.layout) {
        m_layoutNodes.push_back(index);
    }
    // Lists each canvas below a root, whether or not it overrides sorting.
    if (node.canvas && parent >= 0) {
        m_nestedCanvases.push_back(index);
    }
    m_nodes.push_back(node);
    for (size_t i = 0; i < obj.ChildCount(); ++i) {
        AddSubtree(*obj.Child(i), index);
    }
    // Goes through the index because the recursion may have reallocated m_nodes, which would leave
    // a reference dangling.
    m_nodes[static_cast<size_t>(index)].end = static_cast<int>(m_nodes.size());
}

// Fills the state of node i, or returns false when the node and its subtree are to be skipped, in
// which case the state may still hold values from an earlier walk. The parent's state must already
// be filled in the same walk.
bool UiSystem::Enter(int i, int parentIndex) {
    const UiNode& node = m_nodes[static_cast<size_t>(i)];
    UiNodeState& st = m_states[static_cast<size_t>(i)];
    GameObject& obj = *node.object;
    // Objects above a root canvas are not walked, so a root needs the full hierarchy check. Below
    // it the parent has already passed, and the node's own flag is enough.
    if (parentIndex < 0 ? !obj.ActiveInHierarchy() : !obj.ActiveSelf()) {
        return false;
    }
    if (node.canvas && !node.canvas->Enabled()) {
        return false;
    }
    if (parentIndex < 0) {
        st.toCanvas = Affine2D{};
        st.rect = node.rect ? node.rect->GetRect() : Rect{};
        st.alpha = 1;
        st.blocksRaycasts = true;
        st.interactable = true;
        st.clipped = false;
        st.rootCanvas = static_cast<int>(std::find(m_rootCanvases.begin(), m_rootCanvases.end(), i) -
                                         m_rootCanvases.begin());
        st.layer = static_cast<int>(m_layers.size());
        m_layers.push_back({i, node.canvas ? node.canvas->SortingOrder() : 0});
    } else {
        const UiNodeState& ps = m_states[static_cast<size_t>(parentIndex)];
        if (node.rect) {
            Vec2 size = node.rect->SizeIn({ps.rect.width, ps.rect.height});
            Vec2 pos = node.rect->LocalPositionIn(ps.rect);
            // The local matrix goes on the right: a point moves into the parent's space first and
            // from there into the root canvas.
            st.toCanvas = ps.toCanvas * node.rect->LocalMatrixAt(pos);
            st.rect = node.rect->RectForSize(size);
        } else {
            st.toCanvas = ps.toCanvas * node.transform->LocalMatrix();
            st.rect = Rect{};
        }
        st.alpha = ps.alpha;
        st.blocksRaycasts = ps.blocksRaycasts;
        st.interactable = ps.interactable;
        st.clipped = ps.clipped;
        st.clip = ps.clip;
        st.rootCanvas = ps.rootCanvas;
        st.layer = ps.layer;
        const UiNode& pn = m_nodes[static_cast<size_t>(parentIndex)];
        // A mask clips what is below it, not its own node, so the test looks at the parent. Nested
        // masks narrow the clip: 0 to 100 met by a mask from 60 to 140 leaves 60 to 100.
        if ((pn.rectMask && pn.rectMask->Enabled()) || (pn.mask && pn.mask->Enabled())) {
            Rect r = CanvasBounds(ps.toCanvas, ps.rect);
            st.clip = st.clipped ? Intersect(st.clip, r) : r;
            st.clipped = true;
        }
        // Only the layer changes here; alpha, raycast flags and clip still come from the parent.
        if (node.canvas && node.canvas->OverrideSorting()) {
            st.layer = static_cast<int>(m_layers.size());
            m_layers.push_back({i, node.canvas->SortingOrder()});
        }
    }
    if (node.group && node.group->Enabled()) {
        const CanvasGroup& g = *node.group;
        // A group set to 0.5 under an inherited 0.5 gives 0.25, or 0.5 when it ignores its
        // parents. Clipping is inherited either way.
        if (g.IgnoreParentGroups()) {
            st.alpha = g.Alpha();
            st.blocksRaycasts = g.BlocksRaycasts();
            st.interactable = g.Interactable();
        } else {
            st.alpha *= g.Alpha();
            st.blocksRaycasts = st.blocksRaycasts && g.BlocksRaycasts();
            st.interactable = st.interactable && g.Interactable();
        }
    }
    return true;
}

// Takes indices visited by the last walk, since their layers are looked up in its states. The sort
// is stable, so nodes of one layer keep the order they came in.
std::vector<int> UiSystem::DrawOrder(const std::vector<int>& visited) const {
    std::vector<int> order = visited;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const UiLayer& la = m_layers[static_cast<size_t>(m_states[static_cast<size_t>(a)].layer)];
        const UiLayer& lb = m_layers[static_cast<size_t>(m_states[static_cast<size_t>(b)].layer)];
        if (la.sortingOrder != lb.sortingOrder) {
            return la.sortingOrder < lb.sortingOrder;
        }
        // Layers with equal sorting order must not interleave. If child 1 of root 0 overrides
        // sorting with the root's own order, nodes 0, 1, 2 are drawn as 0, 2, 1.
        return la.node < lb.node;
    });
    return order;
}

void UiSystem::FitCanvases() {
    const int w = Application::ScreenWidth();
    const int h = Application::ScreenHeight();
    // Resizing runs the dimension hooks of game components, which may change the tree: hold handles.
    std::vector<Ref<Canvas>> canvases;
    const auto& nodes = Nodes();
    for (int root : m_rootCanvases) {
        canvases.emplace_back(nodes[static_cast<size_t>(root)].canvas);
    }
    // From here on only the handles are used, as a resize can make the node list outdated.
    for (auto& c : canvases) {
        if (Canvas* canvas = c.Get()) {
            canvas->FitToScreen(w, h);
        }
    }
}

// Canvases come first, because the layout groups place their children inside rects that depend on
// the canvas size.
void UiSystem::Refresh() {
    FitCanvases();
    // Layout groups in hierarchy order, so a group sees its parent's placement first. Refreshed more
    // than once a frame, so only the nodes that have one are visited.
    const std::vector<UiNode>& nodes = Nodes();
    std::vector<Ref<LayoutGroup>> groups;
    groups.reserve(m_layoutNodes.size());
    for (int i : m_layoutNodes) {
        groups.emplace_back(nodes[static_cast<size_t>(i)].layout);
    }
    for (auto& g : groups) {
        if (LayoutGroup* group = g.Get(); group && group->IsActiveAndEnabled()) {
            group->RebuildIfNeeded();
        }
    }
}

Canvas* UiSystem::PrimaryCanvas() {
    FitCanvases();
    const auto& nodes = Nodes();
    for (int root : m_rootCanvases) {
        const UiNode& n = nodes[static_cast<size_t>(root)];
        if (n.object->ActiveInHierarchy() && n.canvas->Enabled()) {
            return n.canvas;
        }
    }
    // With no active, enabled root canvas the first one still serves, so null means there are no
    // root canvases.
    return m_rootCanvases.empty() ? nullptr : nodes[static_cast<size_t>(m_rootCanvases.front())].canvas;
}

// Climbs to the top and keeps the last canvas met, starting with obj itself. It reads the live
// tree, not the node cache, and ignores active and enabled flags.
Canvas* UiSystem::RootCanvasOf(const GameObject& obj) {
    Canvas* found = nullptr;
    for (const GameObject* g = &obj; g; g = g->Parent()) {
        if (auto* c = g->GetComponent<Canvas>()) {
            found = c;
        }
    }
    return found;
}

} // namespace engine
