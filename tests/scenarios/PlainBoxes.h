#pragma once
// What the drawn-screen scenarios look for: opaque boxes on screen that no art covers.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace screens {

// Names of visible, opaque images that draw a plain box: no sprite, and smaller than the screen (a
// full-screen fill is a shade or a backdrop, not a placeholder).
inline std::vector<std::string> PlainBoxes() {
    std::vector<std::string> out;
    engine::Scene::Current().ForEachRoot([&](engine::GameObject& root) {
        root.Walk(
            [&](engine::GameObject& g) {
                auto* img = g.GetComponent<engine::Image>();
                if (!img || !img->Enabled() || img->GetSprite() || img->GetColor().a < 0.9f || !g.rectTransform()) {
                    return true;
                }
                engine::Rect r = g.rectTransform()->GetRect();
                if (r.width < 1000 || r.height < 600) {
                    out.push_back(g.Name());
                }
                return true;
            },
            false);
    });
    return out;
}

} // namespace screens
