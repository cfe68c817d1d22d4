#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <set>
#include <vector>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class LayoutGroup;
class Mask;
class RectMask2D;

// Axis-aligned bounds of a local rect mapped by m, and the overlap of two rects (empty when apart).
[[nodiscard]] Rect CanvasBounds(const Affine2D& m, const Rect& r);
[[nodiscard]] Rect Intersect(const Rect& a, const Rect& b);

// One object under a canvas, with the UI components the walks need. Cached until the tree's structure
// changes; flags (active, enabled, raycast target) are read live.
struct UiNode {
    GameObject* object = nullptr;
    Transform* transform = nullptr;
    RectTransform* rect = nullptr; // null for a plain transform under a canvas
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    RectMask2D* rectMask = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    int parent = -1; // -1 for a root canvas
    int end = 0;     // one past the last node of this subtree
};

// What a walk knows about a node once its parents are done.
struct UiNodeState {
    Affine2D toCanvas; // node local -> root canvas local (canvas units)
    Rect rect;         // own rect in local space
    float alpha = 1;   // product of the canvas groups above and on the node
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false; // inside at least one enabled mask
    Rect clip;            // canvas-space bounds of the enclosing masks, when clipped
    int layer = 0;        // index into UiSystem::Layers()
    int rootCanvas = 0;   // index into UiSystem::RootCanvases()
};

// A run of nodes drawn together: a root canvas, or a nested canvas that overrides sorting.
struct UiLayer {
    int node = 0;
    int sortingOrder = 0;
};

// Keeps the canvases fitted to the screen, the flattened UI tree, and the layout pass. One per engine.
class UiSystem : public EngineService {
public:
    static UiSystem& Get();

    // Sizes root canvases to the screen and rebuilds dirty layout groups. Run before input, in the layout
    // phase and before drawing, so a template instantiated this frame is hit and drawn where it belongs.
    void Refresh();
    // Only the canvas sizes (cheap): for conversions and raycasts between frames.
    void FitCanvases();

    // Nodes in hierarchy pre-order by sibling index, root canvases in scene order.
    [[nodiscard]] const std::vector<UiNode>& Nodes();
    [[nodiscard]] const std::vector<int>& RootCanvasNodes();
    // Nodes with a canvas below a root canvas.
    [[nodiscard]] const std::vector<int>& NestedCanvasNodes();

    // Walks the active nodes top-down. visit(index, node, state) returns false to skip the subtree.
    // States stay readable through State() until the next walk.
    template <typename Fn>
    void Walk(Fn&& visit);
    [[nodiscard]] const UiNodeState& State(int i) const { return m_states[static_cast<size_t>(i)]; }
    [[nodiscard]] const std::vector<UiLayer>& Layers() const { return m_layers; }
    // Node indices of the last walk in draw order (layers by sorting order, then pre-order).
    [[nodiscard]] std::vector<int> DrawOrder(const std::vector<int>& visited) const;

    // Per node, in the node's own space: a box holding its rect and every rect below it, so a point
    // outside it can hit nothing in the subtree. Worked out again once the tree or any placement changed.
    [[nodiscard]] const std::vector<Rect>& SubtreeBounds();

    // The canvas whose space maps screen points for conversions: the first active root canvas.
    [[nodiscard]] Canvas* PrimaryCanvas();
    // Root canvas above obj (null when obj is not under a canvas).
    [[nodiscard]] static Canvas* RootCanvasOf(const GameObject& obj);

private:
    void Rebuild();
    void AddSubtree(GameObject& obj, int parent);
    bool Enter(int i, int parentState);

    std::uint64_t m_revision = ~0ull;
    std::vector<UiNode> m_nodes;
    std::vector<int> m_rootCanvases;
    std::vector<int> m_layoutNodes; // nodes with a layout group, in hierarchy order
    std::vector<int> m_nestedCanvases;
    std::vector<UiNodeState> m_states;
    std::vector<Rect> m_bounds;
    std::vector<Affine2D> m_toParent; // scratch of SubtreeBounds
    std::uint64_t m_boundsRevision = ~0ull;
    std::uint64_t m_boundsLayout = ~0ull;
    std::vector<UiLayer> m_layers;
    std::set<const GameObject*> m_warnedTwoGraphics;
};

template <typename Fn>
void UiSystem::Walk(Fn&& visit) {
    const std::vector<UiNode>& nodes = Nodes();
    m_states.resize(nodes.size());
    m_layers.clear();
    int i = 0;
    const int n = static_cast<int>(nodes.size());
    while (i < n) {
        const UiNode& node = nodes[static_cast<size_t>(i)];
        if (!Enter(i, node.parent) || !visit(i, node, m_states[static_cast<size_t>(i)])) {
            i = node.end;
            continue;
        }
        ++i;
    }
}

} // namespace engine
