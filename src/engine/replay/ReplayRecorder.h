#pragma once
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/replay/ReplayScript.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine::replay {

// Writes what a person does in the window as a script that replays the same frames exactly. Installed
// as the event system's input filter, it also shapes the live input so that it can be written as
// steps: the mouse acts as one finger (no hovering, other fingers ignored), at most one pointer event
// reaches each frame (extra moves within a frame keep only the last, other events wait a frame), a
// release away from the last move is preceded by a move there, and the back key is a press and a
// release on consecutive frames. The person cannot tell; the recording and its replay see the same input.
//
// Points are written in the 1136 x 640 design; a window of another size (resized while recording too)
// records scaled points.
class ReplayRecorder {
public:
    struct Header {
        std::uint64_t seed = 0;
        std::string language;
        std::int64_t clockUtcMs = 0;
        std::string timeZone;
    };

    // Opens the file and writes the header; false (with `error`) when it cannot be written.
    bool Start(const std::string& path, const Header& header, std::string& error);
    // One frame's raw input, reshaped in place and written down.
    void Filter(std::vector<RawInput>& frameInput);
    // Writes the frames since the last step as a wait, so the replay runs as long.
    void Finish();

private:
    void Normalise(const RawInput& e);
    std::optional<RawInput> TakeOne();
    void Write(const std::optional<RawInput>& e);
    void WriteWait();
    void Line(const std::string& text);

    std::ofstream m_out;
    std::deque<RawInput> m_pending;
    // The finger as it arrives (before spacing) and as it reaches the game.
    bool m_inDown = false;
    Vec2 m_inAt;
    bool m_outDown = false;
    bool m_backUpPending = false;
    int m_idleFrames = 0;
    // The gesture in progress.
    Vec2 m_pressAt;
    Vec2 m_fingerAt;
    std::vector<DragLeg> m_legs;
    int m_heldFrames = 0;
};

} // namespace engine::replay
