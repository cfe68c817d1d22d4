#include "ui/VKMFloatMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "ui/CoroutineManager.h"

void VKMFloatMove::Reflect(engine::TypeBuilder<VKMFloatMove>& t) {
    t.Field("m_tans", &VKMFloatMove::m_tans);
    t.Field("m_Move", &VKMFloatMove::m_Move);
    t.Field("m_MoveTimes", &VKMFloatMove::m_MoveTimes);
    t.Field("m_InitPoint", &VKMFloatMove::m_InitPoint);
}

void VKMFloatMove::Awake() {
    const float delay = engine::Random::Range(0.f, kMaxStartDelay);
    if (!m_tans) {
        // A rect given in scene data keeps the near point of scene data.
        m_tans.Reset(rectTransform());
        if (m_tans) {
            m_InitPoint = m_tans->AnchoredPosition();
        }
    }
    if (!m_tans) {
        engine::Log::Warning("VKMFloatMove on " + gameObject().Path() + " has no UI rect; nothing floats");
        return;
    }
    // The delay runs on the game's delayed calls, so it goes on while this object is inactive; it is
    // dropped if this component is destroyed first.
    if (CoroutineManager* delays = CoroutineManager::Instance()) {
        delays->DelayStart(*this, delay, [this] { StartFloating(); });
    } else {
        StartFloating();
    }
}

void VKMFloatMove::StartFloating() {
    engine::RectTransform* rect = m_tans.Get();
    if (!rect) {
        return;
    }
    m_float.Kill();
    m_float = engine::NewSequence();
    m_float.SetTarget(this);
    m_float.Append(engine::MoveLocal(*rect, {m_Move.x, m_Move.y, 0}, m_MoveTimes));
    m_float.Append(engine::MoveLocal(*rect, {m_InitPoint.x, m_InitPoint.y, 0}, m_MoveTimes));
    m_float.SetLoops(-1, engine::LoopType::Restart);
}
