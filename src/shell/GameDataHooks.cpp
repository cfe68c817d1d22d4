/*
 * Lets the save store and the start-up call into other areas through callbacks those areas
 * register, without including their headers. Setters replace a slot in the set that belongs to the
 * current engine run, and the calling methods run the slot through a guard that logs exceptions
 * and answers with an empty result. A slot must therefore be set before the event it serves, or
 * that event passes unnoticed. Start-up steps share the set with a stop reason, which ends the
 * sequence as soon as it is not empty.
 */
#include "shell/GameDataHooks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <array>
#include <exception>
#include <type_traits>

namespace {

// MailManager must remain the highest Step value: SetStep indexes the array with the enum
// unchecked, so a step placed after it would write past the end.
constexpr size_t kStepCount = static_cast<size_t>(GameDataHooks::Step::MailManager) + 1;

// One set per engine run, so a new run never calls into the managers of the last one.
struct Slots final : engine::EngineService {
    std::array<GameDataHooks::Action, kStepCount> steps;
    GameDataHooks::KeyNames funnelBegins;
    GameDataHooks::KeyNames funnelFinishes;
    GameDataHooks::KeyLevel levelOf;
    GameDataHooks::KeyListener checkNeedSkipTip;
    GameDataHooks::KeyListener achievementComplete;
    GameDataHooks::ClueListener showClue;
    GameDataHooks::KeyListener showSchedule;
    GameDataHooks::Action refreshGold;
    GameDataHooks::KeyListener showFloatingText;
    GameDataHooks::Action resetBagInfo;
    // Doubles as the stop flag: empty means the start-up may go on.
    std::string stopReason;
};

// Outside any engine run (table parsing in tools and tests) the hooks go to a set that is emptied
// each time it is handed out: nothing set there is ever called.
Slots& S() {
    if (engine::Engine::HasCurrent()) {
        return engine::Engine::Current().Service<Slots>();
    }
    static Slots detached;
    // The reason is carried over the wipe. Each query calls S() again, so otherwise a stop
    // recorded outside an engine run would be gone before IsStartUpStopped could see it.
    std::string reason = std::move(detached.stopReason);
    detached = Slots{};
    detached.stopReason = std::move(reason);
    return detached;
}

// The hooks are other areas' code: one that throws must not stop the hub or the start-up half-way.
// An empty or failing slot answers with an empty Result.
template <typename Result = void, typename Fn, typename... Args>
Result Guarded(const char* what, const Fn& fn, const Args&... args) {
    // An empty slot is skipped silently, so an area that registers nothing costs no error line.
    if (fn) {
        try {
            return fn(args...);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("save store hook ") + what + " failed: " + e.what());
        }
    }
    // Reached for an empty slot and after a caught exception alike. For void there is nothing to
    // build, and if constexpr drops the branch.
    if constexpr (!std::is_void_v<Result>) {
        return Result{};
    }
}

} // namespace

// Replaces any earlier action for the step; an empty one removes it.
void GameDataHooks::SetStep(Step step, Action init) {
    S().steps[static_cast<size_t>(step)] = std::move(init);
}

void GameDataHooks::RunSteps() {
    // Steps run in enum order, whatever order they were set in. The stop is tested before each
    // one: if step 2 calls StopStartUp it still finishes, and step 3 onwards does not run. A step
    // that throws is only logged, and the next one follows.
    for (size_t i = 0; i < kStepCount && !IsStartUpStopped(); ++i) {
        Guarded("start-up step", S().steps[i]);
    }
}

void GameDataHooks::StopStartUp(const std::string& table, const std::string& id) {
    std::string reason = "table \"" + table + "\" holds the id \"" + id + "\" more than once";
    engine::Log::Error("start-up stopped: " + reason + "; the shipped data must be fixed");
    // The first reason is kept, since later duplicates may be many; each call still logs its own
    // line.
    if (S().stopReason.empty()) {
        S().stopReason = std::move(reason);
    }
}

// Clears the stop alone; the registered steps and hooks stay in place, so RunSteps can be called
// again and starts from the first step.
void GameDataHooks::ClearStartUpStop() {
    S().stopReason.clear();
}

bool GameDataHooks::IsStartUpStopped() {
    return !S().stopReason.empty();
}

// Refers to the live string, which ClearStartUpStop and Reset empty: copy it to keep it longer.
const std::string& GameDataHooks::StartUpStopReason() {
    return S().stopReason;
}

// Both lookups are replaced together, so passing an empty one removes that half of the funnel.
void GameDataHooks::SetFunnel(KeyNames begins, KeyNames finishes) {
    S().funnelBegins = std::move(begins);
    S().funnelFinishes = std::move(finishes);
}
void GameDataHooks::SetLevelOf(KeyLevel levelOf) {
    S().levelOf = std::move(levelOf);
}
void GameDataHooks::SetCheckNeedSkipTip(KeyListener listener) {
    S().checkNeedSkipTip = std::move(listener);
}
void GameDataHooks::SetAchievementComplete(KeyListener listener) {
    S().achievementComplete = std::move(listener);
}
void GameDataHooks::SetShowClue(ClueListener listener) {
    S().showClue = std::move(listener);
}
void GameDataHooks::SetShowSchedule(KeyListener listener) {
    S().showSchedule = std::move(listener);
}
void GameDataHooks::SetRefreshGold(Action refresh) {
    S().refreshGold = std::move(refresh);
}
void GameDataHooks::SetShowFloatingText(KeyListener show) {
    S().showFloatingText = std::move(show);
}
void GameDataHooks::SetResetBagInfo(Action reset) {
    S().resetBagInfo = std::move(reset);
}

// An empty list means no funnel step, no hook or a failed hook; the caller cannot tell these apart
// and reports nothing.
std::vector<std::string> GameDataHooks::FunnelBegins(const std::string& key) {
    return Guarded<std::vector<std::string>>("funnel begin", S().funnelBegins, key);
}
std::vector<std::string> GameDataHooks::FunnelFinishes(const std::string& key) {
    return Guarded<std::vector<std::string>>("funnel finish", S().funnelFinishes, key);
}
// No value has the same three causes, so a failing lookup never turns into a report of level 0.
std::optional<int> GameDataHooks::LevelOf(const std::string& key) {
    return Guarded<std::optional<int>>("level", S().levelOf, key);
}
void GameDataHooks::CheckNeedSkipTip(const std::string& key) {
    Guarded("tip", S().checkNeedSkipTip, key);
}
void GameDataHooks::AchievementComplete(const std::string& key) {
    Guarded("achievement", S().achievementComplete, key);
}
// The flag is handed to the listener untouched; GameAnalysis::SaveData passes false.
void GameDataHooks::ShowClue(const std::string& key, bool isShowPop) {
    Guarded("clue", S().showClue, key, isShowPop);
}
void GameDataHooks::ShowSchedule(const std::string& key) {
    Guarded("schedule", S().showSchedule, key);
}
void GameDataHooks::RefreshGold() {
    Guarded("gold refresh", S().refreshGold);
}
void GameDataHooks::ShowFloatingText(const std::string& text) {
    Guarded("floating text", S().showFloatingText, text);
}
void GameDataHooks::ResetBagInfo() {
    Guarded("bag refresh", S().resetBagInfo);
}

// Drops the stop reason along with the hooks, inside and outside an engine run. Do not call it
// from a hook: the guard holds a reference to the running slot, and this would destroy the
// function while it executes.
void GameDataHooks::Reset() {
    Slots& slots = S();
    slots = Slots{};
}
