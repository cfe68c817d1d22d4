/*
 * Turns each frame's raw input into at most one event for the game, and into script lines that
 * describe the same frames. Filter drives it: Normalise queues cleaned events in m_pending,
 * TakeOne releases the next one allowed, and Write counts frames or emits a step. A step that
 * spans frames can only be written once it ends, so press point, legs and held frames are gathered
 * until the finger lifts. Start must succeed before the first Filter, and Finish comes last, as it
 * writes the trailing wait and closes the file.
 */
#include "engine/replay/ReplayRecorder.h"

#include "engine/platform/Application.h"

#include <algorithm>

namespace engine::replay {
namespace {
using Kind = RawInput::Kind;
constexpr int kMouse = -1;
constexpr int kFinger = 0;
constexpr float kDesignWidth = 1136;
constexpr float kDesignHeight = 640;

bool IsPointer(const RawInput& e) {
    return e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp;
}
} // namespace

bool ReplayRecorder::Start(const std::string& path, const Header& header, std::string& error) {
    // Binary mode keeps line ends as a bare \n on each platform; an existing recording at this
    // path is replaced.
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) {
        error = "cannot write the recording " + path;
        return false;
    }
    Line("# recorded with vellmark --record; replay with: vellmark --headless --replay FILE");
    Line("seed " + std::to_string(header.seed));
    // The script parser refuses a header name without a value, so an empty language or zone gets
    // no line.
    if (!header.language.empty()) {
        Line("lang " + header.language);
    }
    Line("clock " + std::to_string(header.clockUtcMs));
    if (!header.timeZone.empty()) {
        Line("zone " + header.timeZone);
    }
    return true;
}

void ReplayRecorder::Line(const std::string& text) {
    m_out << text << '\n';
    m_out.flush(); // a crash keeps what was played up to it
}

void ReplayRecorder::Filter(std::vector<RawInput>& frameInput) {
    for (const RawInput& e : frameInput) {
        Normalise(e);
    }
    // Whatever is not taken now stays in m_pending for later frames. Write runs even without an
    // event, because empty frames count towards a wait or a hold.
    frameInput.clear();
    std::optional<RawInput> e = TakeOne();
    if (e) {
        frameInput.push_back(*e);
    }
    Write(e);
}

void ReplayRecorder::Normalise(const RawInput& in) {
    RawInput e = in;
    if (IsPointer(e)) {
        if (e.pointerId == kMouse) {
            e.pointerId = kFinger;
        }
        if (e.pointerId != kFinger) {
            return;
        }
        // The screen may have been resized since the last event.
        const float w = static_cast<float>(std::max(1, Application::ScreenWidth()));
        const float h = static_cast<float>(std::max(1, Application::ScreenHeight()));
        // Scales to design points: in a 2272 x 1280 window, 200,100 becomes 100,50. The size was
        // clamped to at least 1, so the division cannot be by zero.
        if (w != kDesignWidth || h != kDesignHeight) {
            e.position = {e.position.x * kDesignWidth / w, e.position.y * kDesignHeight / h};
        }
    }
    switch (e.kind) {
    case Kind::PointerDown:
        if (m_inDown) {
            return;
        }
        m_inDown = true;
        m_inAt = e.position;
        break;
    case Kind::PointerMove:
        if (!m_inDown) {
            return; // hovering
        }
        m_inAt = e.position;
        break;
    case Kind::PointerUp:
        if (!m_inDown) {
            return;
        }
        m_inDown = false;
        // A tap or drag line has no release point of its own, so the finger must already be where
        // it lifts. The added move reaches the game one frame before the release.
        if (e.position != m_inAt) {
            RawInput move = e;
            move.kind = Kind::PointerMove;
            m_pending.push_back(move);
        }
        break;
    // Queues the press here, then turns the copy into a release that the shared push below
    // appends, so the two always sit side by side in the queue.
    case Kind::EscapeDown: {
        m_pending.push_back(e);
        e.kind = Kind::EscapeUp;
        break;
    }
    case Kind::EscapeUp:
        return; // written with its press
    default:
        break;
    }
    m_pending.push_back(e);
}

std::optional<RawInput> ReplayRecorder::TakeOne() {
    auto it = m_pending.begin();
    if (m_outDown) {
        // Keys and text wait for the finger to come up, so a gesture stays one step.
        while (it != m_pending.end() && !IsPointer(*it)) {
            ++it;
        }
    } else if (m_backUpPending) {
        // After a back press only its release may go out, which puts the two on consecutive
        // frames.
        while (it != m_pending.end() && it->kind != Kind::EscapeUp) {
            ++it;
        }
    }
    // Events may still be queued here; none of them is allowed out in the present state.
    if (it == m_pending.end()) {
        return std::nullopt;
    }
    // Of neighbouring moves only the last survives, including those left from earlier frames. A
    // key or text between two moves keeps both. erase returns the following element, so the
    // iterator stays valid.
    while (it->kind == Kind::PointerMove && std::next(it) != m_pending.end() &&
           std::next(it)->kind == Kind::PointerMove) {
        it = m_pending.erase(it);
    }
    RawInput e = *it;
    m_pending.erase(it);
    if (e.kind == Kind::PointerDown) {
        m_outDown = true;
    } else if (e.kind == Kind::PointerUp) {
        m_outDown = false;
    }
    return e;
}

void ReplayRecorder::WriteWait() {
    if (m_idleFrames > 0) {
        Line("wait " + FramesToSeconds(m_idleFrames));
    }
    m_idleFrames = 0;
}

void ReplayRecorder::Write(const std::optional<RawInput>& e) {
    if (!e) {
        if (m_outDown) {
            ++m_heldFrames;
        } else if (!m_backUpPending) {
            ++m_idleFrames;
        }
        return;
    }
    switch (e->kind) {
    case Kind::PointerDown:
        m_pressAt = e->position;
        m_fingerAt = e->position;
        m_legs.clear();
        m_heldFrames = 0;
        break;
    case Kind::PointerMove:
        // Frames held before this move become a leg that stays in place. Pressing at 10,20,
        // holding 5 frames and moving to 30,40 gives "drag 10,20 to 10,20 5 to 30,40 1".
        if (m_heldFrames > 0) {
            m_legs.push_back({m_fingerAt, m_heldFrames});
            m_heldFrames = 0;
        }
        m_legs.push_back({e->position, 1});
        m_fingerAt = e->position;
        break;
    case Kind::PointerUp: {
        // The idle frames counted before the press are written now, so the wait comes ahead of the
        // gesture's line.
        WriteWait();
        if (m_legs.empty()) {
            Line(m_heldFrames == 0 ? "tap " + PointText(m_pressAt)
                                   : "hold " + PointText(m_pressAt) + " " + FramesToSeconds(m_heldFrames));
            break;
        }
        // Stillness between the last move and the release is a leg too; without it the replay
        // would lift the finger early.
        if (m_heldFrames > 0) {
            m_legs.push_back({m_fingerAt, m_heldFrames});
        }
        std::string line = "drag " + PointText(m_pressAt);
        for (const DragLeg& leg : m_legs) {
            line += " to " + PointText(leg.to) + " " + std::to_string(leg.steps);
        }
        Line(line);
        break;
    }
    case Kind::EscapeDown:
        WriteWait();
        Line("back");
        m_backUpPending = true;
        break;
    case Kind::EscapeUp:
        m_backUpPending = false;
        break;
    case Kind::Text:
        WriteWait();
        Line("type " + QuoteIfNeeded(e->text));
        break;
    case Kind::Backspace:
    case Kind::Submit:
        WriteWait();
        Line(e->kind == Kind::Submit ? "key enter" : "key backspace");
        break;
    }
}

void ReplayRecorder::Finish() {
    WriteWait();
    m_out.close();
}

} // namespace engine::replay
