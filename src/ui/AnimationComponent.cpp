#include "ui/AnimationComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"

#include <string>

void AnimComInfo::Reflect(engine::TypeBuilder<AnimComInfo>& t) {
    t.Field("m_AnimType", &AnimComInfo::m_AnimType);
    t.Field("m_Image", &AnimComInfo::m_Image);
    t.Field("m_Value", &AnimComInfo::m_Value);
    t.Field("m_Delay", &AnimComInfo::m_Delay);
    t.Field("m_Time", &AnimComInfo::m_Time);
    t.Field("m_jumpHeight", &AnimComInfo::m_jumpHeight);
    t.Field("m_Ease", &AnimComInfo::m_Ease);
    t.Field("m_Text", &AnimComInfo::m_Text);
    t.Field("m_CallBack", &AnimComInfo::m_CallBack);
}

void AnimationComponent::Reflect(engine::TypeBuilder<AnimationComponent>& t) {
    t.Base<GameBase>();
    t.Field("m_SequenceType", &AnimationComponent::m_SequenceType);
    t.Field("m_AnimInfos", &AnimationComponent::m_AnimInfos);
    t.Field("m_CompleteCall", &AnimationComponent::m_CompleteCall);
    t.Field("m_repetitionAnim", &AnimationComponent::m_repetitionAnim);
    t.Field("m_m_OperationName", &AnimationComponent::m_m_OperationName);
    t.Method("InitSequence", &AnimationComponent::InitSequence);
    t.Method("PlayTweener", &AnimationComponent::PlayTweener);
    t.Method("SetComplete", &AnimationComponent::SetComplete);
    t.Method("CompleteTween", &AnimationComponent::CompleteTween);
}

bool AnimationComponent::IsComplete() const {
    return !m_m_OperationName.empty() && DataMgr::IsDo(m_m_OperationName);
}

AnimationComponent* AnimationComponent::InitSequence(std::string name) {
    m_m_OperationName = std::move(name);
    DiscardSequence();
    // Kept alive at its end, so it can be completed or played again; it belongs to this component, so
    // it dies (silently) with it.
    m_Tweener = engine::NewSequence();
    m_Tweener.Pause();
    m_Tweener.SetAutoKill(false);
    m_Tweener.SetTarget(this);
    if (m_SequenceType != 0) {
        CreateInsert();
    } else {
        CreateAppend();
    }
    m_Tweener.OnComplete([this] { CompleteTween(); });
    // Killed from outside (KillTweens of this component, say): nothing will end the play any more.
    m_Tweener.OnKill([this] { m_gate.Release(); });
    return this;
}

void AnimationComponent::DiscardSequence() {
    if (!m_Tweener.IsActive()) {
        return;
    }
    m_gate.Release();
    m_Tweener.OnComplete(nullptr);
    m_Tweener.OnKill(nullptr);
    m_Tweener.Kill();
}

engine::Tween AnimationComponent::MakeStep(const AnimComInfo& info) const {
    engine::Image* image = info.m_Image.Get();
    engine::RectTransform* rect = image ? image->rectTransform() : nullptr;
    const engine::Vec3 v = info.m_Value;
    const float time = info.m_Time;
    engine::Tween tween;
    switch (info.m_AnimType) {
    case AnimType::Move:
        if (rect) {
            tween = engine::MoveAnchored(*rect, {v.x, v.y}, time, false);
        }
        break;
    case AnimType::Rotate:
        if (rect) {
            tween = engine::RotateTo(*rect, v, time, engine::RotateMode::LocalAxisAdd);
        }
        break;
    case AnimType::Jump:
        if (rect) {
            tween = engine::JumpAnchored(*rect, {v.x, v.y}, info.m_jumpHeight, 1, time, false);
        }
        break;
    case AnimType::Fade:
        if (image) {
            tween = engine::Fade(*image, v.z, time);
        }
        break;
    case AnimType::FadeCanvasGroup:
        if (auto* group = image ? image->GetComponent<engine::CanvasGroup>() : nullptr) {
            tween = engine::Fade(*group, v.z, time);
        }
        break;
    case AnimType::Scale:
        if (rect) {
            tween = engine::ScaleTo(*rect, v, time);
        }
        break;
    case AnimType::RotateFast:
        if (rect) {
            tween = engine::RotateTo(*rect, v, time, engine::RotateMode::Fast);
        }
        break;
    case AnimType::Size:
        if (rect) {
            tween = engine::SizeTo(*rect, {v.x, v.y}, time, false);
        }
        break;
    case AnimType::Color:
        if (image) {
            tween = engine::ColorTo(*image, {v.x / 255.f, v.y / 255.f, v.z / 255.f, 1}, time);
        }
        break;
    case AnimType::FillAmount:
        if (image) {
            tween = engine::FillAmount(*image, v.z, time);
        }
        break;
    case AnimType::TextFade:
        if (engine::Text* text = info.m_Text.Get()) {
            tween = engine::Fade(*text, v.z, time);
        }
        break;
    case AnimType::Interval:
        break;
    default:
        engine::Log::Warning("AnimationComponent on " + gameObject().Path() + ": unknown step kind " +
                             std::to_string(static_cast<int>(info.m_AnimType)) + "; step skipped");
        break;
    }
    if (tween.IsActive()) {
        tween.SetEase(info.m_Ease);
    }
    return tween;
}

void AnimationComponent::StepCallBack(size_t index) {
    if (index < m_AnimInfos.size()) {
        m_AnimInfos[index].m_CallBack.Invoke();
    }
}

void AnimationComponent::CreateAppend() {
    for (size_t i = 0; i < m_AnimInfos.size(); ++i) {
        const AnimComInfo& info = m_AnimInfos[i];
        if (info.m_AnimType == AnimType::Interval) {
            m_Tweener.AppendInterval(info.m_Time);
        } else {
            engine::Tween step = MakeStep(info);
            if (!step.IsActive()) {
                continue; // missing target: no tween, no callback
            }
            m_Tweener.Append(step);
        }
        // Decided now: for an operation done before the build, no step callback is placed at all.
        if (!IsComplete()) {
            m_Tweener.AppendCallback([this, i] { StepCallBack(i); });
        }
    }
}

void AnimationComponent::CreateInsert() {
    for (size_t i = 0; i < m_AnimInfos.size(); ++i) {
        const AnimComInfo& info = m_AnimInfos[i];
        // Decided when the step completes, so a callback that saves the operation as done silences the
        // steps that complete after it.
        auto onDone = [this, i] {
            if (!IsComplete()) {
                StepCallBack(i);
            }
        };
        if (info.m_AnimType == AnimType::Interval) {
            m_Tweener.InsertCallback(info.m_Delay, onDone);
            continue;
        }
        engine::Tween step = MakeStep(info);
        if (!step.IsActive()) {
            continue;
        }
        step.OnComplete(onDone);
        m_Tweener.Insert(info.m_Delay, step);
    }
}

void AnimationComponent::PlayTweener() {
    if (m_AnimInfos.empty()) {
        CompleteTween();
        return;
    }
    if (m_repetitionAnim || !m_Tweener.IsActive()) {
        // A fresh build from where the targets stand now; also what a play finds when the sequence was
        // never built or was killed.
        InitSequence(m_m_OperationName);
    } else if (m_Tweener.IsComplete()) {
        // Played to its end before: nothing is left to play, so it ends at once instead of leaving the
        // gate closed.
        CompleteTween();
        return;
    }
    m_gate.Close();
    m_Tweener.PlayForward();
}

void AnimationComponent::SetComplete() {
    if (!m_Tweener.IsActive()) {
        InitSequence(m_m_OperationName);
    }
    m_Tweener.Complete();
}

void AnimationComponent::CompleteTween() {
    m_gate.Open();
    m_CompleteCall.Invoke();
    if (OnEndCall) {
        auto endCall = OnEndCall; // the owner may assign the next one from inside
        endCall();
    }
    m_gate.Open(); // a callback may have closed the gate; the end of the animation opens it
}

void AnimationComponent::OnDisable() {
    // The sequence plays on (tweens do not stop with their object); only the gate opens.
    m_gate.Release();
}

void AnimationComponent::OnDestroy() {
    m_gate.Release();
    m_Tweener.OnComplete(nullptr);
    m_Tweener.OnKill(nullptr);
    m_Tweener.Kill();
}
