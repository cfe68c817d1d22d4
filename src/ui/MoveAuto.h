#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class RectTransform;
template <typename T>
class TypeBuilder;
} // namespace engine

// One stop of a MoveAuto path.
struct MoveInfo {
    static void Reflect(engine::TypeBuilder<MoveInfo>& t);

    float m_Times = 0;                 // seconds of the move to this point
    engine::Vec3 m_MovePoint;          // local position
    engine::Vec3 m_ScaleVect{1, 1, 1}; // set when the move starts
    engine::CallbackList<> m_BeginCallEvent;
    engine::CallbackList<> m_EndCallEvent;
    float m_WaiteTimes = 0; // seconds of rest after arriving
};

// Walks a rectangle along its points for ever: a wait, then each point in order (scale, move, rest),
// then back to the start. Built at first activation, played at every activation, paused at every
// deactivation.
class MoveAuto : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<MoveAuto>& t);

    engine::Ref<engine::RectTransform> m_trans; // own rect when unset
    std::vector<MoveInfo> m_MoveInfo;
    float m_WaiteTimes = 0; // seconds of wait at the start of every loop
    engine::Sequence m_Seq;
    engine::CallbackList<> m_BeginCallEvent; // once, right after building
    engine::CallbackList<> m_EndCallEvent;   // at the end of every loop

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();
};
