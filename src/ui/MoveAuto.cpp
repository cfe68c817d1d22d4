/*
 * Turns a list of stops into one endless tween and leaves the component's activation to drive it.
 * Awake settles which rectangle moves and builds the sequence; enabling and disabling then only
 * play and pause it. Points and durations are read while building, whereas the callbacks hold an
 * index and read scale and events when they run.
 */
#include "ui/MoveAuto.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void MoveInfo::Reflect(engine::TypeBuilder<MoveInfo>& t) {
    t.Field("m_Times", &MoveInfo::m_Times);
    t.Field("m_MovePoint", &MoveInfo::m_MovePoint);
    t.Field("m_ScaleVect", &MoveInfo::m_ScaleVect);
    t.Field("m_BeginCallEvent", &MoveInfo::m_BeginCallEvent);
    t.Field("m_EndCallEvent", &MoveInfo::m_EndCallEvent);
    t.Field("m_WaiteTimes", &MoveInfo::m_WaiteTimes);
}

void MoveAuto::Reflect(engine::TypeBuilder<MoveAuto>& t) {
    t.Field("m_trans", &MoveAuto::m_trans);
    t.Field("m_MoveInfo", &MoveAuto::m_MoveInfo);
    t.Field("m_WaiteTimes", &MoveAuto::m_WaiteTimes);
    t.Field("m_BeginCallEvent", &MoveAuto::m_BeginCallEvent);
    t.Field("m_EndCallEvent", &MoveAuto::m_EndCallEvent);
}

void MoveAuto::Awake() {
    if (!m_trans) {
        m_trans.Reset(rectTransform());
    }
    Build();
}

void MoveAuto::Build() {
    // Drops the sequence of an earlier build, so that two never move the same rectangle.
    m_Seq.Kill();
    engine::RectTransform* rect = m_trans.Get();
    if (!rect) {
        engine::Log::Warning("MoveAuto on " + gameObject().Path() + " has no UI rect; nothing moves");
        return;
    }
    // The sequence and its calls belong to this component: they die with it.
    m_Seq = engine::NewSequence();
    m_Seq.Pause();
    m_Seq.SetTarget(this);
    // With a wait of 1 and two stops of move 2 and rest 0.5, one loop lasts 1 + 2.5 + 2.5 = 6
    // seconds.
    m_Seq.AppendInterval(m_WaiteTimes);
    for (size_t i = 0; i < m_MoveInfo.size(); ++i) {
        m_Seq.AppendCallback([this, i] {
            if (i >= m_MoveInfo.size()) {
                return; // the list shrank since the path was built
            }
            MoveInfo& info = m_MoveInfo[i];
            info.m_BeginCallEvent.Invoke();
            // Fetched again on each run, since the rectangle may be gone by then.
            if (engine::RectTransform* r = m_trans.Get()) {
                r->SetLocalScale(info.m_ScaleVect);
            }
        });
        m_Seq.Append(engine::MoveLocal(*rect, m_MoveInfo[i].m_MovePoint, m_MoveInfo[i].m_Times));
        m_Seq.AppendCallback([this, i] {
            if (i < m_MoveInfo.size()) {
                m_MoveInfo[i].m_EndCallEvent.Invoke();
            }
        });
        m_Seq.AppendInterval(m_MoveInfo[i].m_WaiteTimes);
    }
    m_Seq.AppendCallback([this] { m_EndCallEvent.Invoke(); });
    m_Seq.SetLoops(-1, engine::LoopType::Restart);
    // Fires during the build, before the first wait has passed, and not at all when there was no
    // rectangle.
    m_BeginCallEvent.Invoke();
}

void MoveAuto::OnEnable() {
    m_Seq.Play();
}

void MoveAuto::OnDisable() {
    m_Seq.Pause();
}
