#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A play-through as a text file, one step a line (the format is described in docs/replay.md).
namespace engine::replay {

// What a pointer step aims at: a screen point of the 1136 x 640 design, an object path, or "text:ID".
struct Target {
    std::optional<Vec2> point;
    std::string path; // when there is no point

    [[nodiscard]] std::string ToString() const;
};

// One leg of a drag: move to `to` over `steps` frames; a leg that stays where the finger is waits.
struct DragLeg {
    Vec2 to;
    int steps = 10;
};

struct Step {
    enum class Kind {
        Tap,
        Drag,
        Hold,
        Back,
        Type,
        Key,
        Wait, // frames
        WaitFor,
        ExpectActive,
        ExpectAbsent,
        ExpectText,
        ExpectSave,
        Screenshot,
        Quit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string source; // the line as written, for messages
    Target target;
    std::vector<DragLeg> legs;
    int frames = 0;    // wait, frames, hold; the time-out of wait-for
    std::string text;  // type, key, expect-text; the file of expect-save and screenshot
    std::string key;   // expect-save
    std::string value; // expect-save
};

struct Script {
    // Header lines; a command-line flag given with the run wins over them.
    std::optional<std::uint64_t> seed;
    std::string language;
    std::optional<std::int64_t> clockUtcMs;
    std::string timeZone;
    std::vector<Step> steps;
};

// Parses a script; on the first bad line returns nothing and sets `error` to "line N: what is wrong".
[[nodiscard]] std::optional<Script> Parse(const std::string& text, std::string& error);

// Seconds as a step writes them, and back: whole frames of 1/60 s, rounded to the nearest.
[[nodiscard]] int SecondsToFrames(double seconds);
[[nodiscard]] std::string FramesToSeconds(int frames);
// A point as "X,Y" with the shortest digits that read back to the same floats.
[[nodiscard]] std::string PointText(Vec2 p);
// A free text as the steps take it: as it is, or quoted when it needs to be.
[[nodiscard]] std::string QuoteIfNeeded(const std::string& text);

} // namespace engine::replay
