#include "ui/RotateAuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

void RotateAuto::Reflect(engine::TypeBuilder<RotateAuto>& t) {
    t.Field("m_trans", &RotateAuto::m_trans);
    t.Field("m_times", &RotateAuto::m_times);
    t.Field("angle", &RotateAuto::angle);
    t.Field("m_RotateMode", &RotateAuto::m_RotateMode);
    t.Field("m_LoopType", &RotateAuto::m_LoopType);
    t.Method("Stop", &RotateAuto::Stop);
    t.Method("Player", &RotateAuto::Player);
}

void RotateAuto::Awake() {
    if (!m_trans) {
        m_trans.Reset(rectTransform());
    }
    Begin();
}

void RotateAuto::Begin() {
    engine::RectTransform* rect = m_trans.Get();
    if (!rect) {
        engine::Log::Warning("RotateAuto on " + gameObject().Path() + " has no UI rect; nothing turns");
        return;
    }
    engine::RotateTo(*rect, {0, 0, angle}, m_times, m_RotateMode)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, m_LoopType);
}

void RotateAuto::Stop() {
    engine::KillTweens(m_trans.Get());
}

void RotateAuto::Player() {
    Stop();
    Begin();
}

void Rotate::Reflect(engine::TypeBuilder<Rotate>& t) {
    t.Field("angle", &Rotate::angle);
}

// The engine is flat: a tilt about x or y belongs to the object alone, and only z adds up along the
// parents, so "world" angles are the object's own tilt plus its world z.
void Rotate::Awake() {
    const engine::Vec3 local = transform().LocalEulerAngles();
    angle = {local.x, local.y, transform().WorldRotationZ()};
}

void Rotate::Update() {
    angle.y = engine::NormalizeAngle(angle.y + engine::Time::DeltaTime() * kDegreesPerSecond);
    engine::Transform& t = transform();
    t.SetLocalEulerAngles({angle.x, angle.y, t.LocalEulerAngles().z});
    t.SetWorldRotationZ(angle.z);
}
