#pragma once
// What a player would see as a placeholder: visible, opaque images that draw a plain box (no sprite)
// and are smaller than the screen (a full-screen fill is a shade or a backdrop).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace testsupport {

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

} // namespace testsupport
