/*
 * Plays random input against the running engine and judges after each frame whether the game still
 * responds. BeforeFrame takes one entry from a queue of per-frame events, has Plan refill the
 * queue when it is empty, and pushes the events into Input. The engine then steps, and AfterFrame
 * looks at the log error caught by the sink, at a quit request and at whether a press found a
 * handler. The two calls must bracket the engine step, since they share the pressed flag and the
 * frame count. Separate file-level functions write the seed and frame to stderr when the process
 * dies.
 */
#include "engine/replay/Monkey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/platform/Application.h"
#include "engine/testing/ScenePaths.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiSystem.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace engine::replay {
namespace {

using Kind = RawInput::Kind;
// The planned events and AfterFrame's look-up of the pointer data must use the same id, or presses
// that landed would count as missed.
constexpr int kFinger = 0;
// Must match the step the caller gives the engine, or the stuck limit is no longer measured in
// game time.
constexpr double kFrame = 1.0 / 60.0;

std::atomic<long long> g_crashFrame{0};
std::uint64_t g_crashSeed = 0;

RawInput Event(Kind kind, Vec2 at = {}) {
    RawInput e;
    e.kind = kind;
    e.pointerId = kFinger;
    e.position = at;
    return e;
}

bool TakesPresses(const GameObject& g) {
    return ExecuteEvents::CanHandle<IPointerClickHandler>(g) ||
           ExecuteEvents::CanHandle<IPointerDownHandler>(g) || ExecuteEvents::CanHandle<IDragHandler>(g);
}

// Looks at the object's own components only, so an object whose graphics all sit on its children
// does not qualify.
bool HasRaycastGraphic(const GameObject& g) {
    for (const auto& c : g.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->IsActiveAndEnabled() && graphic->RaycastTarget()) {
            return true;
        }
    }
    return false;
}

// Visits parents before children, and an inactive object cuts off its whole subtree. A match does
// not end the descent, so a parent and its child can both be listed.
void Collect(GameObject& g, Vec2 screen, std::vector<GameObject*>& out) {
    if (!g.ActiveInHierarchy()) {
        return;
    }
    if (TakesPresses(g) && HasRaycastGraphic(g)) {
        const Vec2 at = testing::ScreenPointOf(g);
        if (at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y) {
            out.push_back(&g);
        }
    }
    for (size_t i = 0; i < g.ChildCount(); ++i) {
        Collect(*g.Child(i), screen, out);
    }
}

// Writes "vellmark monkey: ..." with the seed and frame; only calls that are safe in a signal handler.
void WriteCrashLine(const char* what) {
    char buf[160];
    size_t n = 0;
    auto put = [&](const char* s) {
        while (*s && n < sizeof buf - 1) {
            buf[n++] = *s++;
        }
    };
    // Digits come out lowest first and are copied back in reverse: 205 is held as 5, 0, 2. The
    // do-while lets zero print as "0".
    auto putNumber = [&](unsigned long long v) {
        char digits[24];
        int d = 0;
        do {
            digits[d++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && d < 24);
        while (d && n < sizeof buf - 1) {
            buf[n++] = digits[--d];
        }
    };
    put("\nvellmark monkey: ");
    put(what);
    put(" at frame ");
    putNumber(static_cast<unsigned long long>(g_crashFrame.load()));
    put(" (seed ");
    putNumber(g_crashSeed);
    put(")\n");
    [[maybe_unused]] ssize_t w = write(2, buf, n);
}

void OnSignal(int sig) {
    WriteCrashLine("crashed");
    std::signal(sig, SIG_DFL);
    // _exit skips exit handlers and static destructors, which could touch state the crash left
    // half changed.
    _exit(1);
}

void OnSanitizerDeath() {
    WriteCrashLine("sanitizer report or crash");
}

// ASan and UBSan are separate runtimes, each with its own death callback; registers with every one
// loaded. Counts them in `found`.
int RegisterWithSanitizer(dl_phdr_info* info, size_t, void* found) {
    const char* name = info->dlpi_name;
    if (!name || (!std::strstr(name, "libasan") && !std::strstr(name, "libubsan"))) {
        // Zero keeps dl_iterate_phdr going; another value would end the walk before a second
        // runtime is seen.
        return 0;
    }
    // RTLD_NOLOAD yields a handle only for a library already in the process; the dlclose below
    // gives back the reference taken here.
    if (void* lib = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
        using SetDeathCallback = void (*)(void (*)());
        if (auto set = reinterpret_cast<SetDeathCallback>(dlsym(lib, "__sanitizer_set_death_callback"))) {
            set(OnSanitizerDeath);
            ++*static_cast<int*>(found);
        }
        dlclose(lib);
    }
    return 0;
}

} // namespace

Monkey::Monkey(std::uint64_t seed) : m_seed(seed), m_rng(seed ^ 0x6d6f6e6b6579ULL) {
    m_sink = Log::AddSink([this](const LogEntry& e) {
        if (e.level != LogLevel::Error) {
            return;
        }
        std::lock_guard lock(m_errorMutex);
        // Later errors leave the text alone, so the failure names the earliest one.
        if (m_firstError.empty()) {
            m_firstError = e.text;
        }
    });
}

Monkey::~Monkey() {
    // The sink captured `this`, so it has to go before the members it writes to are destroyed.
    Log::RemoveSink(m_sink);
}

void Monkey::ReportCrashes(std::uint64_t seed) {
    g_crashSeed = seed;
    int sanitizers = 0;
    dl_iterate_phdr(RegisterWithSanitizer, &sanitizers);
    if (sanitizers > 0) {
        return; // a sanitizer prints its report for signals too, then calls back
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(sig, OnSignal);
    }
}

void Monkey::Fail(const std::string& what) {
    if (m_failure.empty()) {
        m_failure = "seed " + std::to_string(m_seed) + ", frame " + std::to_string(m_frame) + ": " + what;
    }
}

std::vector<GameObject*> Monkey::PressableOnScreen() {
    UiSystem::Get().Refresh();
    std::vector<GameObject*> out;
    const Vec2 screen{static_cast<float>(Application::ScreenWidth()),
                      static_cast<float>(Application::ScreenHeight())};
    Engine::Current().GetScene().ForEachRoot([&](GameObject& root) { Collect(root, screen, out); });
    return out;
}

Vec2 Monkey::PickPoint(bool aimed) {
    if (aimed) {
        std::vector<GameObject*> targets = PressableOnScreen();
        if (!targets.empty()) {
            std::uniform_int_distribution<size_t> pick(0, targets.size() - 1);
            return testing::ScreenPointOf(*targets[pick(m_rng)]);
        }
    }
    std::uniform_real_distribution<float> x(0, static_cast<float>(Application::ScreenWidth()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(Application::ScreenHeight()));
    return {x(m_rng), y(m_rng)};
}

void Monkey::Plan() {
    // Each roll advances m_rng, so adding, removing or reordering one changes what the same seed
    // plays from there on.
    auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); };
    for (int gap = roll(1, 20); gap > 0; --gap) {
        m_frames.emplace_back();
    }
    const int kind = roll(0, 99);
    const Vec2 at = PickPoint(roll(0, 99) < 75);
    if (kind < 60) { // tap
        m_frames.push_back({Event(Kind::PointerDown, at)});
        m_frames.push_back({Event(Kind::PointerUp, at)});
    } else if (kind < 78) { // drag
        // The end point is not clamped to the screen. With 4 steps the moves land at 1/4, 1/2, 3/4
        // and the end, so press, moves and release fill 6 frames.
        const Vec2 to{at.x + static_cast<float>(roll(-300, 300)), at.y + static_cast<float>(roll(-300, 300))};
        const int steps = roll(2, 12);
        m_frames.push_back({Event(Kind::PointerDown, at)});
        for (int i = 1; i <= steps; ++i) {
            m_frames.push_back({Event(Kind::PointerMove, Vec2::Lerp(at, to, static_cast<float>(i) / steps))});
        }
        m_frames.push_back({Event(Kind::PointerUp, to)});
    } else if (kind < 92) { // hold
        m_frames.push_back({Event(Kind::PointerDown, at)});
        for (int held = roll(20, 120); held > 0; --held) {
            m_frames.emplace_back();
        }
        m_frames.push_back({Event(Kind::PointerUp, at)});
    } else { // the back key
        m_frames.push_back({Event(Kind::EscapeDown)});
        m_frames.push_back({Event(Kind::EscapeUp)});
    }
}

void Monkey::BeforeFrame() {
    ++m_frame;
    g_crashFrame = m_frame;
    if (m_frames.empty()) {
        // Plan appends at least one frame, which keeps front() below valid.
        Plan();
    }
    m_pressedThisFrame = false;
    for (RawInput& e : m_frames.front()) {
        m_pressedThisFrame = m_pressedThisFrame || e.kind == Kind::PointerDown;
        Input::Push(std::move(e));
    }
    m_frames.pop_front();
}

void Monkey::AfterFrame() {
    {
        std::lock_guard lock(m_errorMutex);
        if (!m_firstError.empty()) {
            Fail("error in the game's log: " + m_firstError);
            return;
        }
    }
    if (Application::QuitRequested()) {
        Log::Info("monkey: the game asked to quit at frame " + std::to_string(m_frame) + "; playing on");
        Application::CancelQuit();
    }
    if (!m_pressedThisFrame) {
        return;
    }
    ++m_presses;
    const PointerEventData* p = EventSystem::Get().PointerData(kFinger);
    if (p && (p->pointerPress || p->pointerDrag)) {
        ++m_reached;
        m_lastGoodFrame = m_frame;
        return;
    }
    std::vector<GameObject*> waiting = PressableOnScreen();
    // With nothing to press, a miss proves nothing, so the stuck clock starts again from this
    // frame.
    if (waiting.empty()) {
        m_lastGoodFrame = m_frame;
        return;
    }
    // The limit is about 1800 frames since the last good one. It is tested only on frames with a
    // missed press, so the failure can come somewhat later than that.
    if (static_cast<double>(m_frame - m_lastGoodFrame) * kFrame < kStuckSeconds) {
        return;
    }
    GameObject* target = waiting.front();
    GameObject* cover = GraphicRaycaster::RaycastFront(testing::ScreenPointOf(*target)).gameObject.Get();
    Fail("input stuck: no press reached a handler for " + std::to_string(static_cast<int>(kStuckSeconds)) +
         " s while " + target->Path() + " was on screen, covered by " + (cover ? cover->Path() : "nothing"));
}

} // namespace engine::replay
