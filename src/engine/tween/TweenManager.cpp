/*
 * Keeps the list of live top-level tweens and advances them once per frame from an engine hook. A
 * registered tween joins the list, is moved by each step while it plays, and is dropped by the
 * compaction that ends the step once it is dead or nested in a sequence. Lookups by target work on
 * a copied list, because the calls they make can run callbacks that change the original. The free
 * functions at the end forward to the engine's manager and report 0 or false when no engine runs.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager() {
    if (Engine::HasCurrent()) {
        m_engine = &Engine::Current();
        // The hook captures this, so the destructor has to remove it before the manager goes away.
        m_hook = m_engine->AddHook(Engine::Phase::Tweens,
                                   [this](float dt) { Step(dt, Time::UnscaledDeltaTime()); });
    }
}

TweenManager::~TweenManager() {
    if (m_engine && m_hook) {
        m_engine->RemoveHook(m_hook);
    }
    // Kill silently: a callback now could reach objects the scene already freed.
    for (auto& t : m_tweens) {
        t->KillSilently();
    }
}

TweenManager& TweenManager::Get() {
    return Engine::Current().Service<TweenManager>();
}

void TweenManager::Register(std::shared_ptr<TweenCore> tween) {
    if (!Engine::HasCurrent()) {
        Log::Error("tween made with no engine running; it will never play");
        return;
    }
    Get().Add(std::move(tween));
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    m_tweens.push_back(std::move(tween));
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
    // Tweens made during this step start next frame; the vector may grow, so index, never iterate.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer stays good if a callback adds tweens: growth moves the shared pointers,
        // not the cores, and dead entries stay listed until Compact.
        TweenCore* t = m_tweens[i].get();
        // Checked at each tween's turn, since a callback earlier in the step may have killed,
        // paused or nested it.
        if (t->active && t->playing && !t->parent) {
            t->Update(t->unscaled ? unscaledDt : scaledDt);
        }
    }
    Compact();
}

void TweenManager::Compact() {
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->parent; });
}

std::vector<std::shared_ptr<TweenCore>> TweenManager::Matching(const void* target) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    // Tweens without a target have a null targetId, so a null lookup would otherwise match all of
    // them.
    if (!target) {
        return out;
    }
    for (const auto& t : m_tweens) {
        if (t->active && !t->parent && t->targetId == target) {
            out.push_back(t);
        }
    }
    return out;
}

int TweenManager::Complete(const void* target) {
    int n = 0;
    for (auto& t : Matching(target)) {
        // Endless tweens (loops -1) have no end to jump to; they are skipped and not counted.
        if (t->loops >= 0 && t->TargetAlive()) {
            t->Complete();
            ++n;
        }
    }
    return n;
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    for (auto& t : Matching(target)) {
        if (t->TargetAlive()) {
            t->Kill(complete);
        } else {
            t->KillSilently();
        }
        ++n;
    }
    return n;
}

int TweenManager::Pause(const void* target) {
    int n = 0;
    for (auto& t : Matching(target)) {
        // Counts only tweens that change state: three matches with one already paused give 2.
        if (t->playing) {
            t->Pause();
            ++n;
        }
    }
    return n;
}

int TweenManager::Play(const void* target) {
    int n = 0;
    for (auto& t : Matching(target)) {
        if (!t->playing) {
            t->Play();
            ++n;
        }
    }
    return n;
}

int TweenManager::Rewind(const void* target) {
    auto list = Matching(target);
    for (auto& t : list) {
        t->Rewind(true);
    }
    return static_cast<int>(list.size());
}

int TweenManager::Restart(const void* target) {
    auto list = Matching(target);
    for (auto& t : list) {
        t->Restart(true);
    }
    return static_cast<int>(list.size());
}

int TweenManager::KillAll(bool complete) {
    // Tweens registered by callbacks during the loop are not in this copy, so they survive.
    auto list = m_tweens;
    int n = 0;
    for (auto& t : list) {
        if (t->active && !t->parent) {
            t->TargetAlive() ? t->Kill(complete) : t->KillSilently();
            ++n;
        }
    }
    return n;
}

std::vector<Tween> TweenManager::TweensOf(const void* target) const {
    std::vector<Tween> out;
    for (auto& t : Matching(target)) {
        out.emplace_back(t);
    }
    return out;
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto& t : m_tweens) {
        if (t->active && t->playing && !t->parent && t->targetId == target) {
            return true;
        }
    }
    return false;
}

size_t TweenManager::ActiveCount() const {
    // Paused tweens count, nested ones don't: a sequence holding three tweens adds 1.
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
                                             [](const auto& t) { return t->active && !t->parent; }));
}

int CompleteTweens(const void* target) {
    // Get needs a current engine, so this is tested first.
    return Engine::HasCurrent() ? TweenManager::Get().Complete(target) : 0;
}
int KillTweens(const void* target, bool complete) {
    return Engine::HasCurrent() ? TweenManager::Get().Kill(target, complete) : 0;
}
int PauseTweens(const void* target) {
    return Engine::HasCurrent() ? TweenManager::Get().Pause(target) : 0;
}
int PlayTweens(const void* target) {
    return Engine::HasCurrent() ? TweenManager::Get().Play(target) : 0;
}
bool IsTweening(const void* target) {
    return Engine::HasCurrent() && TweenManager::Get().IsTweening(target);
}

} // namespace engine
