#pragma once
#include "engine/input/EventHandlers.h"
#include "story/OperationBase.h"

// An operation run by dragging its object onto a target: the drop must land strictly inside the
// square of half side m_Excursion around the target. The position of a successful drop is saved.
class OperationMoveItem : public OperationBase,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    static void Reflect(engine::TypeBuilder<OperationMoveItem>& t);

    void Init() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // The tap entry point for chapter code; the engine never calls it.
    void OnPointerClick();
    void OnPointerClick(bool isHaveItem);
    void OnPointerClickSave(bool isHaveItem);
    void SetAsLastSibling();
    [[nodiscard]] float GetPointY() const;

    engine::Ref<engine::RectTransform> m_Trans;
    engine::Ref<engine::RectTransform> m_MoveTrans;
    float m_Excursion = 0;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    bool m_IsBeginTouch = false;
    std::string m_SoundName;
    EventTrigger m_TouchBeginCall;
    EventTrigger m_FailCall;

private:
    [[nodiscard]] bool InDropZone() const;
};
