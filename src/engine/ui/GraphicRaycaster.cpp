#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>&) {}

namespace {

struct Hit {
    int node;
    Vec2 local;
    int sortingOrder; // of the hit's layer
    int layerNode;    // first node of the hit's layer
};

// Draw order: layers by sorting order, then by where they start; inside a layer, hierarchy order.
bool DrawnBefore(const Hit& a, const Hit& b) {
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    if (a.layerNode != b.layerNode) {
        return a.layerNode < b.layerNode;
    }
    return a.node < b.node;
}

// What the walk carries from a parent to its children.
struct Frame {
    Vec2 point; // the screen point in this node's local space
    Rect rect;
    bool blocks;
    int sortingOrder;
    int layerNode;
};

// One node of a raycast walk: works out its frame from its parent's (null for a root canvas). Answers
// false when nothing in its subtree can be hit: inactive objects, disabled canvases, a mask or a
// subtree none of whose rects holds the point. `hit` tells whether the node itself is hit.
bool EnterNode(const UiNode& node, int i, const Frame* parent, Vec2 screen, const GraphicRaycaster* only,
               const Rect& bounds, Frame& f, bool& hit) {
    hit = false;
    if (parent == nullptr) {
        bool allowed = node.raycaster && node.raycaster->Enabled() && (!only || only == node.raycaster) &&
                       node.object->ActiveInHierarchy() && node.canvas->Enabled();
        if (!allowed) {
            return false;
        }
        f.point = node.canvas->ScreenToCanvas(screen);
        f.rect = node.rect ? node.rect->GetRect() : Rect{};
        f.blocks = true;
        f.sortingOrder = node.canvas->SortingOrder();
        f.layerNode = i;
    } else {
        if (!node.object->ActiveSelf() || (node.canvas && !node.canvas->Enabled())) {
            return false;
        }
        const Frame& pf = *parent;
        if (node.rect) {
            Vec2 size = node.rect->SizeIn({pf.rect.width, pf.rect.height});
            Affine2D local = node.rect->LocalMatrixAt(node.rect->LocalPositionIn(pf.rect));
            f.point = local.ApplyInverse(pf.point);
            f.rect = node.rect->RectForSize(size);
        } else {
            f.point = node.transform->LocalMatrix().ApplyInverse(pf.point);
            f.rect = Rect{};
        }
        f.blocks = pf.blocks;
        f.sortingOrder = pf.sortingOrder;
        f.layerNode = pf.layerNode;
        if (node.canvas && node.canvas->OverrideSorting()) {
            f.sortingOrder = node.canvas->SortingOrder();
            f.layerNode = i;
        }
    }
    if (!bounds.Contains(f.point)) {
        return false; // no rect in this subtree holds the point
    }
    if (node.group && node.group->Enabled()) {
        f.blocks = node.group->IgnoreParentGroups() ? node.group->BlocksRaycasts()
                                                    : f.blocks && node.group->BlocksRaycasts();
    }
    bool inside = f.rect.Contains(f.point);
    if (!inside && ((node.rectMask && node.rectMask->Enabled()) || (node.mask && node.mask->Enabled()))) {
        return false; // nothing below a mask can be hit outside it
    }
    hit = inside && f.blocks && node.graphic && node.graphic->RaycastTarget() && node.graphic->Enabled() &&
          node.graphic->HitTestLocal(f.point);
    return true;
}

// The raycast walk: the screen point is carried down the tree into each node's local space, so no
// node needs its full matrix. Hits are reported in pre-order with their layer.
template <typename OnHit>
void WalkHits(Vec2 screen, const GraphicRaycaster* only, OnHit&& onHit) {
    UiSystem& ui = UiSystem::Get();
    ui.FitCanvases();
    const std::vector<UiNode>& nodes = ui.Nodes();
    const std::vector<Rect>& bounds = ui.SubtreeBounds();
    static thread_local std::vector<Frame> frames;
    frames.resize(nodes.size());
    const int n = static_cast<int>(nodes.size());
    int i = 0;
    while (i < n) {
        const UiNode& node = nodes[static_cast<size_t>(i)];
        Frame& f = frames[static_cast<size_t>(i)];
        if (i + 8 < n) {
            // The walk is bound by loads from objects spread over the heap; ask for them early.
            const UiNode& ahead = nodes[static_cast<size_t>(i + 8)];
            const char* obj = reinterpret_cast<const char*>(ahead.object);
            const char* rect = reinterpret_cast<const char*>(ahead.rect);
            __builtin_prefetch(obj + 64);
            __builtin_prefetch(obj + 128);
            __builtin_prefetch(rect + 64);
            __builtin_prefetch(rect + 128);
        }
        const Frame* parent = node.parent < 0 ? nullptr : &frames[static_cast<size_t>(node.parent)];
        bool hit = false;
        if (!EnterNode(node, i, parent, screen, only, bounds[static_cast<size_t>(i)], f, hit)) {
            i = node.end;
            continue;
        }
        if (hit) {
            onHit(Hit{i, f.point, f.sortingOrder, f.layerNode});
        }
        ++i;
    }
}

// Front first through one root canvas whose subtree holds no canvas of its own sorting: children
// from the last, each before its parent (falling tree order), so the first hit is the front one and
// the walk stops there. `pending` holds the children still to visit, shared by every level.
bool FrontOfCanvas(const std::vector<UiNode>& nodes, const std::vector<Rect>& bounds, int i, const Frame* parent,
                   Vec2 screen, std::vector<int>& pending, Hit& found) {
    const UiNode& node = nodes[static_cast<size_t>(i)];
    Frame f;
    bool hit = false;
    if (!EnterNode(node, i, parent, screen, nullptr, bounds[static_cast<size_t>(i)], f, hit)) {
        return false;
    }
    const size_t base = pending.size();
    for (int c = i + 1; c < node.end; c = nodes[static_cast<size_t>(c)].end) {
        pending.push_back(c);
    }
    while (pending.size() > base) {
        const int child = pending.back();
        pending.pop_back();
        if (FrontOfCanvas(nodes, bounds, child, &f, screen, pending, found)) {
            pending.resize(base);
            return true;
        }
    }
    if (hit) {
        found = Hit{i, f.point, f.sortingOrder, f.layerNode};
        return true;
    }
    return false;
}

std::vector<Hit> CollectHits(Vec2 screen, const GraphicRaycaster* only) {
    std::vector<Hit> hits;
    WalkHits(screen, only, [&](const Hit& h) { hits.push_back(h); });
    std::stable_sort(hits.begin(), hits.end(), DrawnBefore);
    return hits;
}

std::vector<RaycastResult> ToResults(const std::vector<Hit>& hits, Vec2 screen) {
    const auto& nodes = UiSystem::Get().Nodes();
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    int depth = static_cast<int>(hits.size());
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        const UiNode& n = nodes[static_cast<size_t>(it->node)];
        RaycastResult r;
        r.gameObject = n.object;
        r.graphic = n.graphic;
        r.screenPosition = screen;
        r.localPosition = it->local;
        r.depth = depth--;
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vec2 screenPoint) const {
    return ToResults(CollectHits(screenPoint, this), screenPoint);
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(Vec2 screenPoint) {
    return ToResults(CollectHits(screenPoint, nullptr), screenPoint);
}

RaycastResult GraphicRaycaster::RaycastFront(Vec2 screenPoint) {
    UiSystem& ui = UiSystem::Get();
    ui.FitCanvases();
    const std::vector<UiNode>& nodes = ui.Nodes();
    const std::vector<int>& roots = ui.RootCanvasNodes();
    // With a nested canvas that sorts itself, draw order is not tree order: every hit is weighed.
    bool nested = false;
    for (int k : ui.NestedCanvasNodes()) {
        nested = nested || nodes[static_cast<size_t>(k)].canvas->OverrideSorting();
    }
    Hit best{-1, {}, 0, 0};
    if (nested) {
        WalkHits(screenPoint, nullptr, [&](const Hit& h) {
            if (best.node < 0 || DrawnBefore(best, h)) {
                best = h;
            }
        });
    } else {
        const std::vector<Rect>& bounds = ui.SubtreeBounds();
        std::vector<int> order(roots.begin(), roots.end());
        auto sorting = [&](int r) { return nodes[static_cast<size_t>(r)].canvas->SortingOrder(); };
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return sorting(a) != sorting(b) ? sorting(a) > sorting(b) : a > b; // front canvas first
        });
        static thread_local std::vector<int> pending;
        pending.clear();
        for (int r : order) {
            if (FrontOfCanvas(nodes, bounds, r, nullptr, screenPoint, pending, best)) {
                break;
            }
        }
    }
    if (best.node < 0) {
        return {};
    }
    return ToResults({best}, screenPoint).front();
}

} // namespace engine
