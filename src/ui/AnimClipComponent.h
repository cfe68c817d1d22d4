#pragma once
#include "engine/core/Ref.h"
#include "ui/GameBase.h"
#include "ui/HeldGate.h"

#include <functional>

class AnimBase;
namespace engine {
template <typename T>
class TypeBuilder;
}

// Plays an AnimBase clip for an operation with UI touches blocked until the clip's end event, then
// continues the operation's chain.
//
// The clip is watched, so no path leaves the UI gate closed: a clip that stops without raising its end
// event (stopped, jumped to its end, no end event in the data, its player switched off), a missing clip
// player, and this object going inactive or being destroyed all open the gate again.
class AnimClipComponent : public GameBase {
public:
    static void Reflect(engine::TypeBuilder<AnimClipComponent>& t);

    // The callback runs once per play, at the clip's end (at once without a clip to play).
    void PlayAnim(std::function<void()> callback);
    [[nodiscard]] bool IsWaiting() const { return m_waiting; }

    engine::Ref<AnimBase> m_Anim;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Finish();

    std::function<void()> m_callback; // the operation's continuation of the play in progress
    bool m_waiting = false;           // a play is in progress and its end has not come
    HeldGate m_gate = HeldGate::Ui();
};
