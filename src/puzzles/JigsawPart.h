#pragma once
#include "puzzles/DragBase.h"

#include <string>

class LockJigsawBase;

// A jigsaw piece: drawn on top while dragged; its release point is saved, and within m_MistakeValue of
// its target on both axes it snaps there and stays.
class JigsawPart : public DragBase {
public:
    static void Reflect(engine::TypeBuilder<JigsawPart>& t);

    // Restores the piece's saved placement, setting and position.
    void Init() override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // Placed when near enough its target: saved, locked and snapped there.
    bool ChargeCorrect();

    [[nodiscard]] bool m_Complete() const { return m_CompleteValue; }
    void Setm_Complete(bool complete) { m_CompleteValue = complete; }

    engine::Ref<engine::Image> m_Trigger;
    engine::Ref<LockJigsawBase> m_Controller;
    engine::Vec2 m_RegionPos;
    float m_MistakeValue = 10;
    std::string m_KeyName;

private:
    bool m_CompleteValue = false;
};
