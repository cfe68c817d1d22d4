#pragma once
// Small builders shared by the widget tests: a canvas screen from template children, sprites with
// transparent parts, and a callback counter.
#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

#include <cstdint>
#include <memory>
#include <string>

namespace widgettest {

// A full-screen canvas (1136 x 640, no scaling at the harness size) named "Screen" holding the given
// children (a JSON array body without the brackets). Returns the instantiated root "Screen(Clone)".
inline engine::GameObject* MakeScreen(const std::string& children) {
    const std::string text = R"({"name": "Screen",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}],
      "children": [)" + children +
                             "]}";
    return engine::Templates::InstantiateText(text, "widget test screen");
}

// A w x h opaque white sprite with a fully transparent square of side `hole` in its middle.
inline std::shared_ptr<engine::Sprite> HoleSprite(const std::string& name, int w, int h, int hole) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->textureWidth = w;
    s->textureHeight = h;
    s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s->pixels.assign(static_cast<size_t>(w * h * 4), 255);
    for (int y = (h - hole) / 2; y < (h + hole) / 2; ++y) {
        for (int x = (w - hole) / 2; x < (w + hole) / 2; ++x) {
            s->pixels[static_cast<size_t>((y * w + x) * 4 + 3)] = 0;
        }
    }
    return s;
}

// A named 1 x 1 sprite, for flip-books and touch images where only the identity matters.
inline std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->textureWidth = 1;
    s->textureHeight = 1;
    s->rect = {0, 0, 1, 1};
    s->pixels.assign(4, 255);
    return s;
}

} // namespace widgettest

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <map>

namespace widgettest {

// A by-name target for callback lists in test templates: `Count("name")` tallies calls per name.
class Tally : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Tally>& t) { t.Method("Count", &Tally::Count); }
    static void Register() { engine::TypeRegistry::Instance().Add<Tally>("TestTally"); }
    static std::map<std::string, int>& Counts() {
        static std::map<std::string, int> counts;
        return counts;
    }
    void Count(std::string name) { ++Counts()[name]; }
};

// A call of Tally::Count on the object at `path`, as a callback list entry.
inline std::string TallyCall(const std::string& path, const std::string& name) {
    return R"({"target": ")" + path + R"(", "component": "TestTally", "method": "Count", "arg": ")" + name +
           R"("})";
}

} // namespace widgettest
