#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine {
template <typename T>
class TypeBuilder;
}
class LockKlotskiBase;

// One block of a sliding-block board, on its trigger image: hands its drag to the board. Its anchor cell
// is the left end of a horizontal block or the top end of a vertical one.
class LockKlotskiDragItem : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
    static void Reflect(engine::TypeBuilder<LockKlotskiDragItem>& t);

    void Init(LockKlotskiBase* board);
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // How a block moves.
    static constexpr int kAlongRow = 0;
    static constexpr int kAlongColumn = 1;
    static constexpr int kBothWays = 2;

    engine::Vec2 m_TargetPos;
    int m_PosX = 0;
    int m_PosY = 0;
    int m_SizeX = 1;
    int m_SizeY = 1;
    int m_MoveType = 0; // 0 along its row, 1 along its column, 2 both ways; other values never move
    engine::Ref<LockKlotskiBase> m_Lock;
};
