/*
 * Drives a headless engine from test code, standing in for the player and the platform. Input
 * calls push raw events and step one frame for each, so when a call returns the engine has already
 * reacted. Objects are named by path: the path is resolved to a screen point for input, or to a
 * component for reading. The state kept between calls is the pressed position of two fingers,
 * which keeps downs and ups paired. Engine creation sits in one place, shared by construction and
 * restart, so both give the same settings.
 */
#include "engine/testing/Harness.h"

#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ScenePaths.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine::testing {

// An empty dataDir option means a folder of its own from mkdtemp, which fills in the X's of the
// template in place. If that fails, a fixed folder name in the working directory is used. Both
// count as owned and are deleted by the destructor; a folder given by the caller is left alone.
Harness::Harness(HarnessOptions options) : m_options(std::move(options)) {
    if (m_options.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vellmark-test-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        m_dataDir = made ? std::string(made) : std::string("vellmark-test-data");
        m_ownsDataDir = true;
    } else {
        m_dataDir = m_options.dataDir;
    }
    Boot();
}

// Sets process-wide state (unit-test flag, time zone, pinned clock) as well as the engine, so it
// must run in full for each new engine. Pinning again means that after Restart the calendar is
// back at the option's time, however far the test had stepped.
void Harness::Boot() {
    EngineOptions eo;
    eo.headless = true;
    eo.dataDir = m_dataDir;
    eo.assetsDir = m_options.assetsDir;
    eo.resourcesDir = m_options.resourcesDir;
    eo.seed = m_options.seed;
    eo.language = m_options.language;
    eo.screenWidth = m_options.screenWidth;
    eo.screenHeight = m_options.screenHeight;
    m_engine = std::make_unique<Engine>(eo);
    Application::SetUnitTest(true);
    WallClock::SetTimeZone(m_options.timeZone);
    if (m_options.wallClockUtcMs) {
        WallClock::Pin(*m_options.wallClockUtcMs);
    } else {
        WallClock::Unpin();
    }
}

Harness::~Harness() {
    // The engine goes first, so its shutdown still sees the pinned clock, the zone and an existing
    // data folder.
    m_engine.reset();
    WallClock::Unpin();
    WallClock::SetTimeZone("");
    if (m_ownsDataDir) {
        // The error_code overload reports failure without throwing, as an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
}

void Harness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_engine->Step(Engine::FixedFrameStep());
    }
}

void Harness::StepSeconds(double seconds) {
    // At 1/60 s a frame, 0.5 s is 30 frames, while 0.005 s is 0.3 of a frame and rounds to none.
    StepFrames(static_cast<int>(std::lround(seconds / Engine::FixedFrameStep())));
}

void Harness::SendNative(const std::string& object, const std::string& method, const std::string& message) {
    NativeMessages::Send(object, method, message);
}

GameObject* Harness::Find(const std::string& path) const {
    return FindPath(m_engine->GetScene(), path);
}

GameObject* Harness::FindLogged(const std::string& path) const {
    GameObject* g = Find(path);
    if (!g) {
        engine::Log::Error("harness: no object at '" + path + "'");
    }
    return g;
}

bool Harness::ScreenPointOf(const std::string& path, Vec2& screen) const {
    GameObject* g = FindLogged(path);
    if (g) {
        // The namespace must be spelled out, because the member functions of the same name hide
        // the free ones. When the path is missing, `screen` keeps the caller's value.
        screen = testing::ScreenPointOf(*g);
    }
    return g != nullptr;
}

bool Harness::ScreenPointOf(const std::string& path, Vec2 localPoint, Vec2& screen) const {
    GameObject* g = FindLogged(path);
    if (g) {
        screen = testing::ScreenPointOf(*g, localPoint);
    }
    return g != nullptr;
}

GameObject* Harness::HitAt(Vec2 screen) {
    // Brings the UI up to date before the raycast, since no frame is stepped here and a test may
    // just have changed something.
    UiSystem::Get().Refresh();
    return GraphicRaycaster::RaycastFront(screen).gameObject.Get();
}

// The one route for pointer and plain key events. Pushing only queues the event; the step after it
// lets the engine handle it. Key events pass id 0 and an empty position.
void Harness::Pointer(int kind, int id, Vec2 at) {
    RawInput e;
    e.kind = static_cast<RawInput::Kind>(kind);
    e.pointerId = id;
    e.position = at;
    Input::Push(e);
    StepFrames(1);
}

GameObject* Harness::PressAt(Vec2 screen) {
    // A press while the finger is down lifts it first, at the cost of one more frame, so the
    // engine never gets two downs in a row for this finger.
    if (m_fingerDown) {
        Release();
    }
    m_fingerDown = true;
    m_fingerAt = screen;
    Pointer(static_cast<int>(RawInput::Kind::PointerDown), kFinger, screen);
    // Read after the frame has run, so this is what the engine's own raycast chose, not a second
    // guess made here.
    const PointerEventData* p = EventSystem::Get().PointerData(kFinger);
    return p ? p->pointerPressRaycast.gameObject.Get() : nullptr;
}

GameObject* Harness::Press(const std::string& path) {
    Vec2 at;
    return ScreenPointOf(path, at) ? PressAt(at) : nullptr;
}

void Harness::MoveTo(Vec2 screen) {
    if (!m_fingerDown) {
        engine::Log::Error("harness: MoveTo without a pressed finger");
        return;
    }
    m_fingerAt = screen;
    Pointer(static_cast<int>(RawInput::Kind::PointerMove), kFinger, screen);
}

void Harness::Release() {
    if (!m_fingerDown) {
        engine::Log::Error("harness: Release without a pressed finger");
        return;
    }
    m_fingerDown = false;
    // The up event repeats the last position sent, so lifting the finger adds no movement of its
    // own.
    Pointer(static_cast<int>(RawInput::Kind::PointerUp), kFinger, m_fingerAt);
}

GameObject* Harness::TapAt(Vec2 screen) {
    GameObject* hit = PressAt(screen);
    Release();
    return hit;
}

GameObject* Harness::Tap(const std::string& path) {
    Vec2 at;
    return ScreenPointOf(path, at) ? TapAt(at) : nullptr;
}

GameObject* Harness::Tap(const std::string& path, Vec2 localPoint) {
    Vec2 at;
    return ScreenPointOf(path, localPoint, at) ? TapAt(at) : nullptr;
}

void Harness::DragAt(Vec2 from, Vec2 to, int steps) {
    PressAt(from);
    // Zero or negative steps become one move, which also avoids dividing by zero. From x 0 to 100
    // in 4 steps the moves go to 25, 50, 75 and 100: the start is covered by the press.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    }
    Release();
}

// A single point gives a press and a release with no move, the same as a tap.
void Harness::DragThrough(const std::vector<Vec2>& points) {
    if (points.empty()) {
        return;
    }
    PressAt(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        MoveTo(points[i]);
    }
    Release();
}

void Harness::Drag(const std::string& path, Vec2 delta, int steps) {
    Vec2 at;
    if (ScreenPointOf(path, at)) {
        // The start point is resolved once, before the press, so an object that follows the finger
        // does not bend the path.
        DragAt(at, at + delta, steps);
    }
}

void Harness::Hold(const std::string& path, double seconds) {
    (void)Press(path); // a missing path logs and leaves the finger up
    StepSeconds(seconds);
    // Guards against Release logging a second error after a missing path. Time is stepped either
    // way: holding for 0.5 s takes 1 + 30 + 1 frames, or just the 30 when nothing was pressed.
    if (m_fingerDown) {
        Release();
    }
}

void Harness::PressExtraFinger(Vec2 screen) {
    if (m_extraDown) {
        ReleaseExtraFinger();
    }
    m_extraDown = true;
    m_extraAt = screen;
    Pointer(static_cast<int>(RawInput::Kind::PointerDown), kExtraFinger, screen);
}

void Harness::ReleaseExtraFinger() {
    // Quiet when the finger is up, unlike Release, which logs an error.
    if (!m_extraDown) {
        return;
    }
    m_extraDown = false;
    Pointer(static_cast<int>(RawInput::Kind::PointerUp), kExtraFinger, m_extraAt);
}

void Harness::PressEscape() {
    Pointer(static_cast<int>(RawInput::Kind::EscapeDown), 0, {});
    Pointer(static_cast<int>(RawInput::Kind::EscapeUp), 0, {});
}

void Harness::TypeText(const std::string& utf8) {
    // Built by hand because Pointer has no way to carry text. The whole string is one event and
    // one frame, whatever its length.
    RawInput e;
    e.kind = RawInput::Kind::Text;
    e.text = utf8;
    Input::Push(e);
    StepFrames(1);
}

void Harness::TypeBackspace() {
    Pointer(static_cast<int>(RawInput::Kind::Backspace), 0, {});
}

void Harness::TypeSubmit() {
    Pointer(static_cast<int>(RawInput::Kind::Submit), 0, {});
}

bool Harness::Screenshot(const std::string& path) {
    return Renderer::Get().Screenshot(path);
}

bool Harness::ReadActive(const std::string& path) const {
    GameObject* g = FindLogged(path);
    return g && g->ActiveInHierarchy();
}

namespace {

template <typename T>
T* ComponentAt(const Harness& h, const std::string& path, const char* what) {
    // Uses Find, not FindLogged, so a missing object gives one log line instead of two.
    GameObject* g = h.Find(path);
    T* c = g ? g->GetComponent<T>() : nullptr;
    if (!c) {
        engine::Log::Error("harness: no " + std::string(what) + " at '" + path + "'");
    }
    return c;
}

} // namespace

std::string Harness::ReadText(const std::string& path) const {
    auto* t = ComponentAt<Text>(*this, path, "Text");
    return t ? t->GetText() : std::string();
}

float Harness::ReadAlpha(const std::string& path) const {
    GameObject* g = FindLogged(path);
    if (!g) {
        return 0;
    }
    // The graphic wins when an object has both, so the group's own alpha is then not part of the
    // result.
    if (auto* gr = g->GetComponent<Graphic>()) {
        return gr->Alpha();
    }
    if (auto* cg = g->GetComponent<CanvasGroup>()) {
        return cg->Alpha();
    }
    engine::Log::Error("harness: no graphic or canvas group at '" + path + "'");
    return 0;
}

float Harness::ReadEffectiveAlpha(const std::string& path) const {
    GameObject* g = FindLogged(path);
    if (!g) {
        return 0;
    }
    auto* gr = g->GetComponent<Graphic>();
    // An object without a graphic counts as 1, so a plain container reads the product of its
    // groups. A graphic at 0.5 inside a group at 0.5 reads 0.25.
    return (gr ? gr->Alpha() : 1.f) * CanvasGroup::AlphaFor(*g);
}

Color Harness::ReadColor(const std::string& path) const {
    auto* gr = ComponentAt<Graphic>(*this, path, "Graphic");
    return gr ? gr->GetColor() : Color::Clear();
}

std::string Harness::ReadSpriteName(const std::string& path) const {
    auto* img = ComponentAt<Image>(*this, path, "Image");
    return img ? img->SpriteName() : std::string();
}

Vec2 Harness::ReadAnchoredPosition(const std::string& path) const {
    GameObject* g = FindLogged(path);
    RectTransform* rt = g ? g->rectTransform() : nullptr;
    // Only a missing object is logged; one without a RectTransform gives the default quietly.
    return rt ? rt->AnchoredPosition() : Vec2{};
}

Vec3 Harness::ReadScale(const std::string& path) const {
    GameObject* g = FindLogged(path);
    return g ? g->transform().LocalScale() : Vec3{};
}

float Harness::ReadRotation(const std::string& path) const {
    GameObject* g = FindLogged(path);
    return g ? g->transform().LocalEulerAngles().z : 0.f;
}

bool Harness::ReadRaycastTarget(const std::string& path) const {
    auto* gr = ComponentAt<Graphic>(*this, path, "Graphic");
    return gr && gr->RaycastTarget();
}

void Harness::Restart() {
    // The new engine knows of no fingers, so stale flags would make the next press send a release
    // first.
    m_fingerDown = false;
    m_extraDown = false;
    // Destroyed before Boot, because the assignment there builds the new engine before dropping
    // the old one, and two would be alive at once.
    m_engine.reset();
    Boot();
}

} // namespace engine::testing
