#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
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
};

// Walks every canvas with an enabled raycaster (or only `only`'s canvas) and collects the hits in
// draw order, back first.
std::vector<Hit> CollectHits(Vec2 screen, const GraphicRaycaster* only) {
    UiSystem& ui = UiSystem::Get();
    std::vector<Hit> hits;
    Vec2 canvasPoint;
    ui.Walk([&](int i, const UiNode& node, UiNodeState& st) {
        if (node.parent < 0) {
            bool allowed = node.raycaster && node.raycaster->Enabled() && (!only || only == node.raycaster);
            if (!allowed) {
                return false;
            }
            canvasPoint = node.canvas->ScreenToCanvas(screen);
        }
        bool masks = (node.rectMask && node.rectMask->Enabled()) || (node.mask && node.mask->Enabled());
        bool wantsHit =
            node.graphic && st.blocksRaycasts && node.graphic->RaycastTarget() && node.graphic->Enabled();
        if (!masks && !wantsHit) {
            return true;
        }
        Vec2 local = st.toCanvas.Inverse().Apply(canvasPoint);
        bool inside = st.rect.Contains(local);
        if (masks && !inside) {
            return false; // nothing below a mask can be hit outside it
        }
        if (wantsHit && inside && node.graphic->HitTestLocal(local)) {
            hits.push_back({i, local});
        }
        return true;
    });
    if (hits.size() > 1) {
        std::vector<int> idx;
        idx.reserve(hits.size());
        for (const Hit& h : hits) {
            idx.push_back(h.node);
        }
        std::vector<int> order = ui.DrawOrder(idx);
        std::vector<Hit> sorted;
        sorted.reserve(hits.size());
        for (int n : order) {
            auto it = std::find_if(hits.begin(), hits.end(), [n](const Hit& h) { return h.node == n; });
            sorted.push_back(*it);
        }
        hits = std::move(sorted);
    }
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
    std::vector<Hit> hits = CollectHits(screenPoint, nullptr);
    if (hits.empty()) {
        return {};
    }
    std::vector<Hit> front{hits.back()};
    RaycastResult r = ToResults(front, screenPoint).front();
    r.depth = static_cast<int>(hits.size());
    return r;
}

} // namespace engine
