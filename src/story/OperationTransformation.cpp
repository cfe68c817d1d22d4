/*
 * Alternates an object between two images on an endless timed sequence and completes the operation
 * when the changed form is tapped. Init builds the sequence paused, OnEnable starts it from the
 * beginning and OnDisable pauses it. ShowForm sets the images and m_IsTouch together, and the tap
 * handler relies on that flag to know which form is up.
 */
#include "story/OperationTransformation.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "story/AchievementManager.h"
#include "story/TransformationManager.h"
#include "ui/Extension.h"

namespace {

// Length of each cross-fade, which overlaps the interval that follows it.
constexpr float kFadeSeconds = 1.f;

} // namespace

void OperationTransformation::Reflect(engine::TypeBuilder<OperationTransformation>& t) {
    t.Base<OperationBase>();
    t.Field("m_TransformationImage", &OperationTransformation::m_TransformationImage);
    t.Field("m_LaterTransformationImage", &OperationTransformation::m_LaterTransformationImage);
    t.Field("m_TransformationTime", &OperationTransformation::m_TransformationTime);
    t.Field("m_TransformationComeTime", &OperationTransformation::m_TransformationComeTime);
    t.Field("m_FailCall", &OperationTransformation::m_FailCall);
    t.Method("SetTouchTransformation", &OperationTransformation::SetTouchTransformation);
    t.Method("ShowTransformationTips", &OperationTransformation::ShowTransformationTips);
}

void OperationTransformation::Init() {
    OperationBase::Init();
    const TransformationManager* manager = TransformationManager::Existing();
    // Existing does not create the manager. Without a manager or a row for this name, the two
    // times keep the values they already have.
    if (const TransformationInfo* row = manager ? manager->GetTransformationInfoForName(m_OperationName) : nullptr) {
        m_TransformationTime = static_cast<float>(row->TransformationTime);
        m_TransformationComeTime = static_cast<float>(row->TransformationComeTime);
    }
    m_Sequence.Kill(); // a chapter built again builds its loop again
    m_IsTouch = false;
    // Any value other than 0 leaves the object without a sequence, so OnEnable has nothing to
    // restart.
    if (m_Value() != 0) {
        return;
    }
    // The fades run beside the timeline, so one cycle lasts the two times exactly. The loop belongs to
    // this object and dies with it.
    m_Sequence = engine::NewSequence();
    m_Sequence.Pause();
    m_Sequence.SetTarget(this);
    // With times 5 and 2 the normal form starts at 0 s, the changed form at 5 s, and the cycle
    // begins again at 7 s.
    m_Sequence.AppendCallback([this] { ShowForm(false); })
        .AppendInterval(m_TransformationTime)
        .AppendCallback([this] { ShowForm(true); })
        .AppendInterval(m_TransformationComeTime);
    m_Sequence.SetLoops(-1, engine::LoopType::Restart);
    m_Sequence.SetAutoKill(false);
}

void OperationTransformation::ShowForm(bool changed) {
    // Switched as the fade begins, so a tap counts while the changed form is still fading in and
    // no longer counts once it starts fading out.
    m_IsTouch = changed;
    engine::Image* normal = m_TransformationImage.Get();
    engine::Image* later = m_LaterTransformationImage.Get();
    if (normal) {
        changed ? (void)Extension::Hide(normal, kFadeSeconds) : (void)Extension::Show(normal, kFadeSeconds);
    }
    if (later) {
        changed ? (void)Extension::Show(later, kFadeSeconds) : (void)Extension::Hide(later, kFadeSeconds);
    }
}

void OperationTransformation::OnEnable() {
    OperationBase::OnEnable();
    if (m_Sequence.IsActive() && m_Value() == 0) {
        // Restarting rather than resuming makes each activation begin with a full stretch of the
        // normal form.
        m_Sequence.Restart();
    }
}

void OperationTransformation::OnDisable() {
    m_Sequence.Pause();
    OperationBase::OnDisable();
}

void OperationTransformation::OnDestroy() {
    m_Sequence.Kill();
    OperationBase::OnDestroy();
}

void OperationTransformation::OnPointerClick(engine::PointerEventData&) {
    if (m_Value() == 1 || !m_IsTouch) {
        return;
    }
    // The orientation is asked only once the item check has passed; failing either one ends in
    // m_FailCall.
    if (IsItemSelect(true) && IsHandstand()) {
        RunCompletion(false);
        // Otherwise the loop would go on swapping the images after the catch.
        m_Sequence.Pause();
        return;
    }
    m_FailCall.Invoke();
}

void OperationTransformation::SetTouchTransformation() {
    // Killed rather than paused, so that OnEnable cannot restart it and bring the normal form
    // back.
    m_Sequence.Kill();
    ShowForm(true);
}

void OperationTransformation::ShowTransformationTips() {
    if (AchievementManager* achievements = AchievementManager::Instance()) {
        achievements->ShowAchievementComplete(m_OperationName);
    }
}
