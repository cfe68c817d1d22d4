/*
 * Blinks a target by toggling its alpha from a routine. Begin cuts off a running blink, takes the
 * target, works out the slice and notes the start alpha; Run then toggles twice per slice until
 * BlinksAgain says no. Stop and Interrupt both put the start alpha back, but only Stop sends the
 * end notice.
 */
#include "ui/Blink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

bool BlinkBehaviour::Begin() {
    // Must come before start_a is read: a restart in the off half would otherwise note 0.001 as
    // the start alpha.
    Interrupt();
    if (!IsActiveAndEnabled()) {
        // Its routine could not run: starting would only switch the target off and leave it so.
        engine::Log::Warning(TypeName() + " on " + gameObject().Path() + " cannot blink while inactive");
        return false;
    }
    if (!TakeTarget()) {
        engine::Log::Warning(TypeName() + " on " + gameObject().Path() +
                             " has nothing to blink on its object");
        return false;
    }
    countTime = 0;
    if (blinks > 0) {
        // With duration 0.5 and blinks 3 a slice is about 0.167 s, so each half lasts about 0.083
        // s.
        slice = duration / static_cast<float>(blinks);
    } else {
        if (blinks != -1) {
            engine::Log::Warning(TypeName() + " on " + gameObject().Path() + ": blinks " +
                                 std::to_string(blinks) + " gives no count; one blink per duration");
        }
        slice = duration;
    }
    start_a = TargetAlpha();
    m_begun = true;
    m_running = StartRoutine(Run());
    return true;
}

engine::Routine BlinkBehaviour::Run() {
    do {
        Toggle();
        co_await engine::WaitSeconds{slice / 2};
        Toggle();
        co_await engine::WaitSeconds{slice / 2};
        ++countTime;
    } while (BlinksAgain());
    m_running = {}; // this routine ends here; Stop must not stop it from inside
    Stop();
}

void BlinkBehaviour::Toggle() {
    // A start alpha of 0.5 goes to 0.001 and then to 1, not back to 0.5; only start_a brings that
    // back.
    SetTargetAlpha(TargetAlpha() > kOffAlpha ? kOffAlpha : 1.f);
}

void BlinkBehaviour::Interrupt() {
    if (!m_running) {
        return;
    }
    StopRoutine(m_running);
    m_running = {};
    SetTargetAlpha(start_a);
}

void BlinkBehaviour::Stop() {
    // Until a Begin has succeeded start_a holds no measured alpha, so the target is left alone;
    // the end notice still runs.
    if (m_begun) {
        SetTargetAlpha(start_a);
    }
    if (m_running) {
        StopRoutine(m_running);
        m_running = {};
    }
    NotifyEnd();
}

void BlinkBehaviour::OnDisable() {
    Interrupt();
}

void Blink::StartBlink(std::function<void()> onEndAction) {
    OnEndAction = std::move(onEndAction);
    Begin();
}

void Blink::StartBlink(float newDuration, int newBlinks, std::function<void()> onEndAction) {
    duration = newDuration;
    blinks = newBlinks;
    StartBlink(std::move(onEndAction));
}

Blink* Blink::Run(engine::Image& target, float newDuration, int newBlinks,
                  std::function<void()> onEndAction) {
    engine::GameObject& obj = target.gameObject();
    Blink* blink = obj.GetComponent<Blink>();
    if (!blink) {
        blink = obj.AddComponent<Blink>();
    }
    blink->StartBlink(newDuration, newBlinks, std::move(onEndAction));
    return blink;
}

void Blink::NotifyEnd() {
    if (OnEndAction) {
        auto action = OnEndAction; // the action may start the next blink and replace itself
        action();
    }
}
