/*
 * Records what pointer events reached which object, and builds small sprites in memory. The
 * handlers turn an event into "<object>:<event>" and append it to one static list, which tests
 * compare as a whole sequence. That list lasts for the whole process, so a test clears it before
 * it starts. Register has to run before a template names either component.
 */
#include "engine/support/UiTestKit.h"

#include <cmath>

namespace uitest {

std::vector<std::string>& EventRecorder::Log() {
    static std::vector<std::string> log;
    return log;
}

void EventRecorder::Register() {
    engine::TypeRegistry::Instance().Add<EventRecorder>("TestEventRecorder");
    engine::TypeRegistry::Instance().Add<ClickOnly>("TestClickOnly");
}

void EventRecorder::Add(const std::string& what) {
    Log().push_back(gameObject().Name() + ":" + what);
}

namespace {
// Rounds to whole pixels so that float noise does not change the log: a delta of (8, 19.6) is
// written as (8,20), where a plain cast would give 19.
std::string Delta(const engine::PointerEventData& e) {
    return "(" + std::to_string(static_cast<int>(std::lround(e.delta.x))) + "," +
           std::to_string(static_cast<int>(std::lround(e.delta.y))) + ")";
}
} // namespace

void EventRecorder::OnBeginDrag(engine::PointerEventData& e) {
    Add("begin" + Delta(e));
}

void EventRecorder::OnDrag(engine::PointerEventData& e) {
    Add("drag" + Delta(e));
}

void ClickOnly::OnPointerClick(engine::PointerEventData&) {
    EventRecorder::Log().push_back(gameObject().Name() + ":click");
}

std::shared_ptr<engine::Sprite> SolidSprite(const std::string& name, int w, int h, int r, int g, int b,
                                            int a) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->textureWidth = w;
    s->textureHeight = h;
    s->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Four bytes a pixel in the order r, g, b, a, without padding between rows.
    s->pixels.resize(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < s->pixels.size(); i += 4) {
        s->pixels[i] = static_cast<std::uint8_t>(r);
        s->pixels[i + 1] = static_cast<std::uint8_t>(g);
        s->pixels[i + 2] = static_cast<std::uint8_t>(b);
        s->pixels[i + 3] = static_cast<std::uint8_t>(a);
    }
    return s;
}

std::shared_ptr<engine::Sprite> HalfSprite(const std::string& name, int w, int h) {
    auto s = SolidSprite(name, w, h, 255, 255, 255, 255);
    for (int y = 0; y < h; ++y) {
        // Only alpha is cleared, so the colour stays white. For an odd width the middle column is
        // transparent: w = 5 clears columns 2 to 4.
        for (int x = w / 2; x < w; ++x) {
            s->pixels[static_cast<size_t>((y * w + x) * 4 + 3)] = 0;
        }
    }
    return s;
}

} // namespace uitest
