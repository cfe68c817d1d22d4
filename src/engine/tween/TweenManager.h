#pragma once
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

// Runs every top-level tween in the engine's tween phase, on scaled or unscaled time, and answers lookups
// by target. One per engine (an engine service); tweens of a destroyed target die silently before they
// touch it.
class TweenManager final : public EngineService {
public:
    TweenManager();
    ~TweenManager() override;

    // The current engine's manager (made on first use).
    static TweenManager& Get();
    // Adds a new tween to the current engine's manager.
    static void Register(std::shared_ptr<TweenCore> tween);

    void Add(std::shared_ptr<TweenCore> tween);
    void Step(float scaledDt, float unscaledDt);

    // Every live top-level tween whose target is `target`. Each returns how many tweens it touched.
    int Complete(const void* target);
    int Kill(const void* target, bool complete = false);
    int Pause(const void* target);
    int Play(const void* target);
    int Rewind(const void* target);
    int Restart(const void* target);
    int KillAll(bool complete = false);
    [[nodiscard]] std::vector<Tween> TweensOf(const void* target) const;
    [[nodiscard]] bool IsTweening(const void* target) const;
    // Live top-level tweens (playing or not).
    [[nodiscard]] size_t ActiveCount() const;

private:
    [[nodiscard]] std::vector<std::shared_ptr<TweenCore>> Matching(const void* target) const;
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> m_tweens;
    Engine* m_engine = nullptr;
    int m_hook = 0;
};

// Shorthands over the current engine's manager, for "complete/kill every tween of X".
int CompleteTweens(const void* target);
int KillTweens(const void* target, bool complete = false);
int PauseTweens(const void* target);
int PlayTweens(const void* target);
[[nodiscard]] bool IsTweening(const void* target);

} // namespace engine
