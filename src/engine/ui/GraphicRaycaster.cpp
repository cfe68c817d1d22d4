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

// The raycast walk: the screen point is carried down the tree into each node's local space, so no
// node needs its full matrix. Subtrees of inactive objects, disabled canvases and masks the point is
// outside of are skipped whole, and so are subtrees none of whose rects holds the point. Hits are
// reported in pre-order with their layer.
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
        if (node.parent < 0) {
            bool allowed = node.raycaster && node.raycaster->Enabled() && (!only || only == node.raycaster) &&
                           node.object->ActiveInHierarchy() && node.canvas->Enabled();
            if (!allowed) {
                i = node.end;
                continue;
            }
            f.point = node.canvas->ScreenToCanvas(screen);
            f.rect = node.rect ? node.rect->GetRect() : Rect{};
            f.blocks = true;
            f.sortingOrder = node.canvas->SortingOrder();
            f.layerNode = i;
        } else {
            if (!node.object->ActiveSelf() || (node.canvas && !node.canvas->Enabled())) {
                i = node.end;
                continue;
            }
            const Frame& pf = frames[static_cast<size_t>(node.parent)];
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
        if (!bounds[static_cast<size_t>(i)].Contains(f.point)) {
            i = node.end; // no rect in this subtree holds the point
            continue;
        }
        if (node.group && node.group->Enabled()) {
            f.blocks = node.group->IgnoreParentGroups() ? node.group->BlocksRaycasts()
                                                        : f.blocks && node.group->BlocksRaycasts();
        }
        bool inside = f.rect.Contains(f.point);
        if (!inside && ((node.rectMask && node.rectMask->Enabled()) || (node.mask && node.mask->Enabled()))) {
            i = node.end; // nothing below a mask can be hit outside it
            continue;
        }
        if (inside && f.blocks && node.graphic && node.graphic->RaycastTarget() && node.graphic->Enabled() &&
            node.graphic->HitTestLocal(f.point)) {
            onHit(Hit{i, f.point, f.sortingOrder, f.layerNode});
        }
        ++i;
    }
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
    Hit best{-1, {}, 0, 0};
    int count = 0;
    WalkHits(screenPoint, nullptr, [&](const Hit& h) {
        ++count;
        if (best.node < 0 || DrawnBefore(best, h)) {
            best = h;
        }
    });
    if (best.node < 0) {
        return {};
    }
    RaycastResult r = ToResults({best}, screenPoint).front();
    r.depth = count;
    return r;
}

} // namespace engine
