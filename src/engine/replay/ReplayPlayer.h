#pragma once
#include "engine/core/Math.h"
#include "engine/replay/ReplayScript.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace engine::replay {

// What a script asks of the game, which the engine does not know: objects by text id and saved values.
struct GameQueries {
    // The active object that shows a text id; null when none does.
    std::function<GameObject*(const std::string& textId)> findTextId;
    // A saved value decoded through the game's save store; nothing with `why` set when it is not there.
    std::function<std::optional<std::string>(const std::string& file, const std::string& key,
                                             std::string& why)>
        readSave;
};

// Runs a script one frame at a time on the live engine, as a finger (pointer 0) and keyboard would:
// call BeforeFrame before every engine step. Steps that take no frame (expectations, screenshots) run
// between frames; a tap is two frames (down, up), a hold is the down, the held frames and the up, a drag
// the down, one frame per step of each leg, and the up.
//
//   ReplayPlayer player(*Parse(text, error), queries);
//   while (player.BeforeFrame()) { engine.Step(1.f / 60); }
//   if (player.Failed()) std::puts(player.Failure().c_str());
class ReplayPlayer {
public:
    ReplayPlayer(Script script, GameQueries queries);

    // True when the coming frame belongs to a step (run it even if the script is then done).
    bool BeforeFrame();
    [[nodiscard]] bool Done() const { return m_failed || m_quit || m_index >= m_script.steps.size(); }
    [[nodiscard]] bool Failed() const { return m_failed; }
    // "line N: STEP: what was expected and what was found".
    [[nodiscard]] const std::string& Failure() const { return m_failure; }
    // The line of the step in progress (0 once done).
    [[nodiscard]] int CurrentLine() const;
    [[nodiscard]] const Script& GetScript() const { return m_script; }

private:
    // Each returns true when the step is over.
    void Next();
    bool RunInstant(const Step& s);
    bool RunFrame(const Step& s);
    bool RunDrag(const Step& s);
    bool WaitFor(const Step& s);
    // The live object a step names ("text:ID" included); null with `found` saying what is there instead.
    GameObject* Resolve(const std::string& path, std::string& found) const;
    bool AimAt(const Step& s, Vec2& at);
    void Fail(const Step& s, const std::string& what);
    static void Pointer(int kind, Vec2 at);

    Script m_script;
    GameQueries m_queries;
    size_t m_index = 0;
    int m_phase = 0; // frames this step has run
    Vec2 m_at;       // where the finger is
    Vec2 m_legFrom;
    size_t m_leg = 0;
    int m_legStep = 0;
    bool m_failed = false;
    bool m_quit = false; // a quit step ends the script there
    std::string m_failure;
};

} // namespace engine::replay
