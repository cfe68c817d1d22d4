#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <functional>

// What the three blinkers share: `blinks` times over `duration` seconds the alpha goes off (0.001) for
// half a slice and on (1) for the other half, or the other way round for a hidden start; at the end
// the alpha returns to what it was at the start and the end notice runs. Blink routines run on game
// time and belong to the blinker's object.
class BlinkBehaviour : public engine::Component {
public:
    // Back to the start alpha, the running blink ended, then the end notice.
    void Stop();
    [[nodiscard]] bool IsBlinking() const { return static_cast<bool>(m_running); }

    float duration = 0; // seconds
    int blinks = 0;
    float slice = 0;   // seconds per blink
    float start_a = 0; // alpha at the start
    int countTime = 0; // blinks done

    static constexpr float kOffAlpha = 0.001f;

protected:
    template <typename T>
    static void ReflectCommon(engine::TypeBuilder<T>& t);

    // Restarts from the current alpha; false (and a log line) without a target.
    bool Begin();
    // Another blink after countTime blinks?
    [[nodiscard]] virtual bool BlinksAgain() const = 0;
    // Takes the own image or group into the `image` field; false when there is none.
    virtual bool TakeTarget() = 0;
    [[nodiscard]] virtual float TargetAlpha() const = 0;
    virtual void SetTargetAlpha(float alpha) = 0;
    virtual void NotifyEnd() = 0;

    // A blink cut short by a deactivation gives the start alpha back (no end notice), so an image
    // is never left switched off.
    void OnDisable() override;

private:
    engine::Routine Run();
    void Toggle();
    void Interrupt();
    engine::RoutineHandle m_running;
    bool m_begun = false;
};

// A blinker of one kind of target on its own object (an image or a canvas group: anything with an
// alpha).
template <typename Target>
class BlinkOn : public BlinkBehaviour {
public:
    engine::Ref<Target> image;

protected:
    bool TakeTarget() override {
        image.Reset(this->template GetComponent<Target>());
        return static_cast<bool>(image);
    }
    [[nodiscard]] float TargetAlpha() const override { return image ? image->Alpha() : 0.f; }
    void SetTargetAlpha(float alpha) override {
        if (image) {
            image->SetAlpha(alpha);
        }
    }
};

// The blinkers scene data places: they blink whenever their object becomes active (with
// m_PlayOnEnable), and a count of 0 or less blinks for ever, one blink per `duration`.
template <typename Target>
class SceneBlink : public BlinkOn<Target> {
public:
    void Play() { this->Begin(); }

    engine::CallbackList<> m_EndCallEvent;
    bool m_PlayOnEnable = true;

protected:
    template <typename T>
    static void ReflectScene(engine::TypeBuilder<T>& t) {
        BlinkBehaviour::ReflectCommon(t);
        t.template Field<engine::CallbackList<>>("m_EndCallEvent", &T::m_EndCallEvent);
        t.template Field<bool>("m_PlayOnEnable", &T::m_PlayOnEnable);
        t.template Method<void>("Play", &T::Play);
    }
    void OnEnable() override {
        if (m_PlayOnEnable) {
            Play();
        }
    }
    [[nodiscard]] bool BlinksAgain() const override {
        return this->countTime < this->blinks || this->blinks <= 0;
    }
    void NotifyEnd() override { m_EndCallEvent.Invoke(); }
};

// Blinks its own image (puzzles may also start it by Play).
class ImageBlink final : public SceneBlink<engine::Image> {
public:
    static void Reflect(engine::TypeBuilder<ImageBlink>& t) { ReflectScene(t); }
};

// Blinks the canvas group of its own object.
class CanvasGroupBlink final : public SceneBlink<engine::CanvasGroup> {
public:
    static void Reflect(engine::TypeBuilder<CanvasGroupBlink>& t) { ReflectScene(t); }
};

// A blink started by code (Extension::RunBlink: the bag slot blinks 3 times in 0.5 s), with an end
// action. A count below 1 gives one blink of `duration`.
class Blink final : public BlinkOn<engine::Image> {
public:
    static void Reflect(engine::TypeBuilder<Blink>& t) { ReflectCommon(t); }

    void StartBlink(std::function<void()> onEndAction);
    void StartBlink(float newDuration, int newBlinks, std::function<void()> onEndAction);
    // Takes (or adds) the Blink of the image's object and starts it.
    static Blink* Run(engine::Image& target, float newDuration, int newBlinks,
                      std::function<void()> onEndAction);

    std::function<void()> OnEndAction;

protected:
    [[nodiscard]] bool BlinksAgain() const override { return countTime < blinks; }
    void NotifyEnd() override;
};

template <typename T>
void BlinkBehaviour::ReflectCommon(engine::TypeBuilder<T>& t) {
    t.template Field<float>("duration", &T::duration);
    t.template Field<int>("blinks", &T::blinks);
    t.template Field<decltype(T::image)>("image", &T::image);
    t.template Field<float>("slice", &T::slice);
    t.template Field<float>("start_a", &T::start_a);
    t.template Field<int>("countTime", &T::countTime);
    t.template Method<void>("Stop", &T::Stop);
}
