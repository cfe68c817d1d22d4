/*
 * Runs a parsed script step by step, turning steps into input events and into checks on the live
 * scene. BeforeFrame works through steps that need no time in a loop and stops at the first one
 * that needs a frame; its result tells the caller whether to run that frame. m_index picks the
 * current step and m_phase counts the frames spent in it, and Next advances the one and clears the
 * other. A failed check or a target that cannot be resolved records a message and makes
 * BeforeFrame return false.
 */
#include "engine/replay/ReplayPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/testing/ScenePaths.h"
#include "engine/ui/Text.h"

namespace engine::replay {
namespace {
constexpr int kFinger = 0;
constexpr std::string_view kTextIdPrefix = "text:";
} // namespace

ReplayPlayer::ReplayPlayer(Script script, GameQueries queries)
    : m_script(std::move(script)), m_queries(std::move(queries)) {}

// Gives 0 once the index is past the last step.
int ReplayPlayer::CurrentLine() const {
    return m_index < m_script.steps.size() ? m_script.steps[m_index].line : 0;
}

void ReplayPlayer::Fail(const Step& s, const std::string& what) {
    m_failed = true;
    m_failure = "line " + std::to_string(s.line) + ": " + s.source + ": " + what;
}

// Key events go through here too, with an empty position.
void ReplayPlayer::Pointer(int kind, Vec2 at) {
    RawInput e;
    e.kind = static_cast<RawInput::Kind>(kind);
    e.pointerId = kFinger;
    e.position = at;
    Input::Push(e);
}

// Fills `found` only when it returns null; callers use that text as the end of their failure
// message.
GameObject* ReplayPlayer::Resolve(const std::string& path, std::string& found) const {
    if (path.starts_with(kTextIdPrefix)) {
        const std::string id = path.substr(kTextIdPrefix.size());
        GameObject* g = m_queries.findTextId ? m_queries.findTextId(id) : nullptr;
        if (!g) {
            found = "no active object shows the text id " + id;
        }
        return g;
    }
    GameObject* g = testing::FindPath(Engine::Current().GetScene(), path);
    if (!g) {
        found = "no object at " + path;
        return nullptr;
    }
    // Inactive counts as missing, so ExpectAbsent passes for such an object while ExpectActive
    // fails and WaitFor keeps waiting.
    if (!g->ActiveInHierarchy()) {
        found = path + " is there but inactive";
        return nullptr;
    }
    return g;
}

bool ReplayPlayer::AimAt(const Step& s, Vec2& at) {
    if (s.target.point) {
        at = *s.target.point;
        return true;
    }
    std::string found;
    GameObject* g = Resolve(s.target.path, found);
    if (!g) {
        Fail(s, found);
        return false;
    }
    at = testing::ScreenPointOf(*g);
    return true;
}

bool ReplayPlayer::BeforeFrame() {
    while (!Done()) {
        const Step& s = m_script.steps[m_index];
        bool over = false;
        switch (s.kind) {
        case Step::Kind::ExpectActive:
        case Step::Kind::ExpectAbsent:
        case Step::Kind::ExpectText:
        case Step::Kind::ExpectSave:
        case Step::Kind::Screenshot:
        case Step::Kind::Quit:
            over = RunInstant(s);
            break;
        case Step::Kind::WaitFor:
            over = WaitFor(s);
            break;
        case Step::Kind::Wait:
            if (m_phase >= s.frames) {
                over = true; // no frames at all
                break;
            }
            // With 2 frames, the first call raises the phase to 1 and the second to 2, which moves
            // to the next step; both return true, so exactly two frames run.
            if (++m_phase >= s.frames) {
                Next();
            }
            return true;
        default:
            // A finished step still gives up this frame, so the engine can process its input
            // before the next step is looked at.
            if (RunFrame(s)) {
                Next();
            }
            return !m_failed;
        }
        if (!over) {
            // An instant step gets here only by failing, a WaitFor also while its object is still
            // missing.
            return !m_failed; // waiting: this frame runs with no input
        }
        Next();
    }
    return false;
}

void ReplayPlayer::Next() {
    ++m_index;
    m_phase = 0;
}

bool ReplayPlayer::RunInstant(const Step& s) {
    std::string found;
    switch (s.kind) {
    case Step::Kind::ExpectActive:
        if (!Resolve(s.target.path, found)) {
            Fail(s, "expected it active, found: " + found);
            return false;
        }
        return true;
    case Step::Kind::ExpectAbsent:
        if (GameObject* g = Resolve(s.target.path, found)) {
            Fail(s, "expected no active object, found " + g->Path());
            return false;
        }
        return true;
    case Step::Kind::ExpectText: {
        GameObject* g = Resolve(s.target.path, found);
        if (!g) {
            Fail(s, "expected the text '" + s.text + "', found: " + found);
            return false;
        }
        auto* t = g->GetComponent<Text>();
        if (!t) {
            Fail(s, "expected the text '" + s.text + "', found an object with no Text");
            return false;
        }
        if (t->GetText() != s.text) {
            Fail(s, "expected the text '" + s.text + "', found '" + t->GetText() + "'");
            return false;
        }
        return true;
    }
    case Step::Kind::ExpectSave: {
        // This text stays in the message when no readSave query was supplied.
        std::string why = "no save store";
        auto v = m_queries.readSave ? m_queries.readSave(s.text, s.key, why) : std::nullopt;
        if (!v) {
            Fail(s, "expected '" + s.value + "', found: " + why);
            return false;
        }
        if (*v != s.value) {
            Fail(s, "expected '" + s.value + "', found '" + *v + "'");
            return false;
        }
        return true;
    }
    case Step::Kind::Screenshot:
        if (!Renderer::Get().Screenshot(s.text)) {
            Fail(s, "the screenshot could not be written");
            return false;
        }
        return true;
    case Step::Kind::Quit:
        Application::Quit();
        m_quit = true;
        return true;
    default:
        return true;
    }
}

// The look-up comes before the limit test, so a limit of 0 still gets one look and a limit of 2
// gets three, at phases 0, 1 and 2.
bool ReplayPlayer::WaitFor(const Step& s) {
    std::string found;
    if (Resolve(s.target.path, found)) {
        return true;
    }
    if (m_phase >= s.frames) {
        Fail(s, "not there after " + FramesToSeconds(s.frames) + " s, found: " + found);
        return false;
    }
    ++m_phase;
    return false;
}

bool ReplayPlayer::RunFrame(const Step& s) {
    using K = RawInput::Kind;
    const int phase = m_phase++;
    switch (s.kind) {
    case Step::Kind::Tap:
    case Step::Kind::Hold:
        if (phase == 0) {
            if (!AimAt(s, m_at)) {
                return false;
            }
            Pointer(static_cast<int>(K::PointerDown), m_at);
            return false;
        }
        // A hold of 3 frames presses at phase 0, stays idle for phases 1 to 3 and releases at
        // phase 4; a tap releases at phase 1.
        if (s.kind == Step::Kind::Hold && phase <= s.frames) {
            return false;
        }
        Pointer(static_cast<int>(K::PointerUp), m_at);
        return true;
    case Step::Kind::Drag:
        return RunDrag(s);
    case Step::Kind::Back:
        Pointer(static_cast<int>(phase == 0 ? K::EscapeDown : K::EscapeUp), {});
        // The key goes down in one frame and up in the next, and the step ends with the second.
        return phase == 1;
    case Step::Kind::Type: {
        RawInput e;
        e.kind = K::Text;
        e.text = s.text;
        Input::Push(e);
        return true;
    }
    case Step::Kind::Key:
        Pointer(static_cast<int>(s.text == "enter" ? K::Submit : K::Backspace), {});
        return true;
    default:
        return true;
    }
}

bool ReplayPlayer::RunDrag(const Step& s) {
    using K = RawInput::Kind;
    // RunFrame has already raised m_phase, so 1 means the first frame of the drag. The leg state
    // is reset here because it is left over from any earlier drag.
    if (m_phase == 1) {
        if (!AimAt(s, m_at)) {
            return false;
        }
        Pointer(static_cast<int>(K::PointerDown), m_at);
        m_leg = 0;
        m_legStep = 0;
        m_legFrom = m_at;
        return false;
    }
    // The release gets a frame of its own after the last leg, at the last point reached.
    if (m_leg >= s.legs.size()) {
        Pointer(static_cast<int>(K::PointerUp), m_at);
        return true;
    }
    const DragLeg& leg = s.legs[m_leg];
    ++m_legStep;
    // A leg that ends where it began sends no moves but still uses up its steps, which keeps the
    // finger down and still for that long.
    if (leg.to != m_legFrom) {
        // The last step lands on the point exactly, whatever the rounding of the ones before.
        m_at = m_legStep >= leg.steps
                   ? leg.to
                   : Vec2::Lerp(m_legFrom, leg.to,
                                static_cast<float>(m_legStep) / static_cast<float>(leg.steps));
        Pointer(static_cast<int>(K::PointerMove), m_at);
    }
    // The next leg starts from this leg's end point, and its first step comes in the next frame.
    if (m_legStep >= leg.steps) {
        ++m_leg;
        m_legStep = 0;
        m_legFrom = leg.to;
    }
    return false;
}

} // namespace engine::replay
