#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
class Sprite;
template <typename T>
class TypeBuilder;
} // namespace engine

enum class PlayFrameType { Forward = 0, PingPong = 1 };
enum class PlayFrameEndType { None = 0, Disable = 1, Destroy = 2, Hide = 3, ShowLast = 4 };

// A flip-book: swaps the sprite of one image every m_PlaySpd seconds, forward or back and forth,
// m_RepeatTime passes (-1 for ever), then runs its end action. Plays whenever its object becomes
// active (m_PlayOnEnable); a deactivation stops it without the end action.
class PlayFrameBySprites : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PlayFrameBySprites>& t);

    // Starts the frame routine (a running one is not stopped), then the begin event.
    void Play();
    // Stops every frame routine of this component; no end action.
    void Stop();
    void ShowLastImage();
    // Switches the image (not this component) on or off.
    void SetEnabled(bool enabled);
    // 1 s fades of the image.
    void Show();
    void Hide();
    // The end action by m_EndType, then m_EndCallEvent, then m_EndCall.
    void End();

    engine::Ref<engine::Image> m_MyImage; // own image when unset
    std::vector<engine::AssetHandle<engine::Sprite>> m_SpriteList;
    PlayFrameType m_PlayType = PlayFrameType::Forward;
    PlayFrameEndType m_EndType = PlayFrameEndType::None;
    float m_PlaySpd = 0.24f; // seconds per frame
    bool m_PlayOnEnable = true;
    float m_Delay = 0;     // seconds before the first frame, with the image switched off
    int m_RepeatTime = -1; // passes; -1 for ever, 0 ends at once
    std::function<void()> m_EndCall;
    engine::CallbackList<> m_BeginCallEvent;
    engine::CallbackList<> m_EndCallEvent;
    bool m_IsRandomDelay = false; // Play draws m_Delay from [0.1, 1] s

    static constexpr float kRandomDelayMin = 0.1f;
    static constexpr float kRandomDelayMax = 1.f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AnimStart();
    bool FindImage();
    void ShowFrame(size_t index);

    std::vector<engine::RoutineHandle> m_animStart; // every running "AnimStart"
    int m_delaying = 0;                             // of them, how many wait with the image off
};
