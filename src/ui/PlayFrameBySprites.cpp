/*
 * Runs a sprite flip-book on one image. Activation leads through Play to the AnimStart routine,
 * which waits out the delay, swaps sprites through ShowFrame and finishes in End, where the end
 * action and callbacks run. Stop cancels the running routines without reaching End. The handles in
 * m_animStart and the counter m_delaying tie these together: the counter tells Stop whether a
 * cancelled routine had switched the image off.
 */
#include "ui/PlayFrameBySprites.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "ui/Extension.h"

#include <algorithm>

void PlayFrameBySprites::Reflect(engine::TypeBuilder<PlayFrameBySprites>& t) {
    t.Field("m_MyImage", &PlayFrameBySprites::m_MyImage);
    t.Field("m_SpriteList", &PlayFrameBySprites::m_SpriteList);
    t.Field("m_PlayType", &PlayFrameBySprites::m_PlayType);
    t.Field("m_EndType", &PlayFrameBySprites::m_EndType);
    t.Field("m_PlaySpd", &PlayFrameBySprites::m_PlaySpd);
    t.Field("m_PlayOnEnable", &PlayFrameBySprites::m_PlayOnEnable);
    t.Field("m_Delay", &PlayFrameBySprites::m_Delay);
    t.Field("m_RepeatTime", &PlayFrameBySprites::m_RepeatTime);
    t.Field("m_BeginCallEvent", &PlayFrameBySprites::m_BeginCallEvent);
    t.Field("m_EndCallEvent", &PlayFrameBySprites::m_EndCallEvent);
    t.Field("m_IsRandomDelay", &PlayFrameBySprites::m_IsRandomDelay);
    t.Method("Play", &PlayFrameBySprites::Play);
    t.Method("Stop", &PlayFrameBySprites::Stop);
    t.Method("ShowLastImage", &PlayFrameBySprites::ShowLastImage);
    t.Method("SetEnabled", &PlayFrameBySprites::SetEnabled);
    t.Method("Show", &PlayFrameBySprites::Show);
    t.Method("Hide", &PlayFrameBySprites::Hide);
    t.Method("End", &PlayFrameBySprites::End);
}

bool PlayFrameBySprites::FindImage() {
    if (!m_MyImage) {
        m_MyImage.Reset(GetComponent<engine::Image>());
    }
    return static_cast<bool>(m_MyImage);
}

void PlayFrameBySprites::OnEnable() {
    if (m_PlayOnEnable) {
        Play();
    }
}

void PlayFrameBySprites::OnDisable() {
    Stop();
}

void PlayFrameBySprites::Play() {
    if (m_IsRandomDelay) {
        // The draw overwrites m_Delay, so a configured delay is lost once the random flag is on,
        // and each Play waits a new time.
        m_Delay = engine::Random::Range(kRandomDelayMin, kRandomDelayMax);
    }
    // Without an image the routine still keeps its timing and reaches End, so the end callbacks
    // run as usual.
    if (!FindImage()) {
        engine::Log::Warning("PlayFrameBySprites on " + gameObject().Path() +
                             " has no image; frames are not shown");
    }
    // Finished routines leave their handles behind; they are dropped here so that repeated plays
    // don't grow the list.
    std::erase_if(m_animStart, [](const engine::RoutineHandle& h) {
        return !engine::RoutineScheduler::Current() || !engine::RoutineScheduler::Current()->IsRunning(h);
    });
    m_animStart.push_back(StartRoutine(AnimStart()));
    // Raised in the same call, so listeners hear the begin before m_Delay has passed.
    m_BeginCallEvent.Invoke();
}

void PlayFrameBySprites::Stop() {
    for (const auto& h : m_animStart) {
        StopRoutine(h);
    }
    m_animStart.clear();
    if (m_delaying > 0) {
        // Stopped while waiting to start: the image is not left switched off.
        m_delaying = 0;
        SetEnabled(true);
    }
}

// AnimStart reads the sprite count once, so the bound check matters if the list shrinks during a
// wait; such a frame is skipped.
void PlayFrameBySprites::ShowFrame(size_t index) {
    if (m_MyImage && index < m_SpriteList.size()) {
        m_MyImage->SetSprite(m_SpriteList[index]);
    }
}

engine::Routine PlayFrameBySprites::AnimStart() {
    if (m_Delay > 0) {
        SetEnabled(false);
        ++m_delaying;
        co_await engine::WaitSeconds{m_Delay};
        --m_delaying;
        SetEnabled(true);
    }
    const size_t count = m_SpriteList.size();
    if (count == 0) {
        End(); // nothing to show, in every mode and pass count
        co_return;
    }
    // Three sprites with m_RepeatTime 2 at 0.24 s show 0 1 2 0 1 2 and reach End after about 1.44
    // s.
    if (m_PlayType == PlayFrameType::Forward) {
        // A negative count never reaches 0: for ever. The last frame stays for its time before the end.
        for (int passes = m_RepeatTime; passes != 0; --passes) {
            for (size_t i = 0; i < count; ++i) {
                ShowFrame(i);
                co_await engine::WaitSeconds{m_PlaySpd};
            }
        }
        End();
        co_return;
    }
    if (m_PlayType == PlayFrameType::PingPong) {
        int turns = m_RepeatTime;
        if (turns == 0) {
            End();
            co_return;
        }
        const int last = static_cast<int>(count) - 1;
        int direction = 1;
        int index = 0;
        while (true) {
            ShowFrame(static_cast<size_t>(index));
            index += direction;
            // With sprites 0 to 2, index 3 after showing 2 becomes 3 - 2 = 1, and index -1 after
            // showing 0 becomes -1 + 2 = 1. Two turns thus show 0 1 2 1 0.
            if (index > last || index < 0) {
                // Turn round without showing the end frame twice; every one-way pass is a turn. With a
                // single sprite there is nowhere to turn to: it stays on that one.
                direction = -direction;
                --turns;
                index = std::clamp(index + 2 * direction, 0, last);
            }
            co_await engine::WaitSeconds{m_PlaySpd};
            // Tested after the wait, so the last frame of the final pass keeps its full time.
            if (turns == 0) {
                End();
                co_return;
            }
        }
    }
    End();
}

void PlayFrameBySprites::End() {
    switch (m_EndType) {
    case PlayFrameEndType::Disable:
        // Deactivation runs Stop through OnDisable, but the events below are still raised in this
        // call.
        gameObject().SetActive(false);
        break;
    case PlayFrameEndType::Destroy:
        engine::GameObject::Destroy(&gameObject());
        break;
    case PlayFrameEndType::Hide:
        if (FindImage()) {
            Extension::Hide(m_MyImage.Get(), 1.f);
        }
        break;
    case PlayFrameEndType::ShowLast:
        ShowLastImage();
        break;
    case PlayFrameEndType::None:
        break;
    }
    m_EndCallEvent.Invoke();
    if (m_EndCall) {
        // Called through a copy, since the callback may assign m_EndCall anew while it runs, which
        // would destroy the function being executed.
        auto endCall = m_EndCall;
        endCall();
    }
}

void PlayFrameBySprites::ShowLastImage() {
    if (FindImage() && !m_SpriteList.empty()) {
        m_MyImage->SetSprite(m_SpriteList.back());
    }
}

void PlayFrameBySprites::SetEnabled(bool enabled) {
    if (FindImage()) {
        m_MyImage->SetEnabled(enabled);
    }
}

void PlayFrameBySprites::Show() {
    if (FindImage()) {
        Extension::Show(m_MyImage.Get(), 1.f);
    }
}

void PlayFrameBySprites::Hide() {
    if (FindImage()) {
        Extension::Hide(m_MyImage.Get(), 1.f);
    }
}
