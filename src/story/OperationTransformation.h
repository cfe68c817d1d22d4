#pragma once
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"
#include "story/OperationBase.h"

// A scene object that now and then changes form: the normal form for m_TransformationTime seconds,
// then the changed form for m_TransformationComeTime seconds, over and over while it is active. A tap
// on the changed form catches it (the operation completes); a tap on the normal form does nothing.
class OperationTransformation : public OperationBase, public engine::IPointerClickHandler {
public:
    static void Reflect(engine::TypeBuilder<OperationTransformation>& t);

    // Takes the timings of its table row and builds the loop, paused, unless it was caught already.
    void Init() override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Stops the loop for good on the changed form, ready to be caught.
    void SetTouchTransformation();
    // The transformation banner for this object.
    void ShowTransformationTips();

    [[nodiscard]] bool HasLoop() const { return m_Sequence.IsActive(); }
    [[nodiscard]] bool IsLoopPlaying() const { return m_Sequence.IsPlaying(); }

    engine::Ref<engine::Image> m_TransformationImage;
    engine::Ref<engine::Image> m_LaterTransformationImage;
    float m_TransformationTime = 5;
    float m_TransformationComeTime = 2;
    bool m_IsTouch = false;
    EventTrigger m_FailCall;
    engine::Sequence m_Sequence;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowForm(bool changed);
};
