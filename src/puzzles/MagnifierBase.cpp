/*
 * Limits how far a lens can be dragged and moves a viewport and a large picture along with it.
 * Init records the lens's start and derives the drag box from the two sizes and the rate; OnDrag
 * lets the base move the lens, then places the other two from its new position. Init must
 * therefore run before the first drag.
 */
#include "puzzles/MagnifierBase.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <cmath>

void MagnifierBase::Reflect(engine::TypeBuilder<MagnifierBase>& t) {
    t.Base<DragBase>();
    t.Field("m_MaskTrans", &MagnifierBase::m_MaskTrans);
    t.Field("m_BigPicTrans", &MagnifierBase::m_BigPicTrans);
    t.Field("m_PixelRate", &MagnifierBase::m_PixelRate);
}

void MagnifierBase::Init() {
    DragBase::Init();
    engine::RectTransform* lens = m_trans();
    m_MagnifierRegionPos = lens ? lens->AnchoredPosition() : engine::Vec2{};
    const engine::RectTransform* mask = m_MaskTrans.Get();
    const engine::RectTransform* picture = m_BigPicTrans.Get();
    const bool broken = !mask || !picture || m_PixelRate.x == 0 || m_PixelRate.y == 0;
    if (broken) {
        // The range would divide by zero or move nothing: the lens is pinned to its start.
        if (!m_Broken) {
            engine::Log::Error(Where() +
                               ": a magnifier needs its viewport, its picture and a non-zero rate on "
                               "both axes; the lens stays put");
        }
        m_Broken = true;
        m_Min = m_Max = m_MagnifierRegionPos;
        return;
    }
    m_Broken = false;
    // For a picture 1000 wide, a viewport 200 wide and a rate of 2, half is 400 and the lens may
    // move 400 / 2 = 200 either way.
    const engine::Vec2 half = (picture->SizeDelta() - mask->SizeDelta()) * 0.5f;
    // A negative rate turns the picture the other way; the lens's range stays a box around its start.
    const engine::Vec2 reach{std::abs(half.x / m_PixelRate.x), std::abs(half.y / m_PixelRate.y)};
    m_Max = m_MagnifierRegionPos + reach;
    m_Min = m_MagnifierRegionPos - reach;
}

void MagnifierBase::OnDrag(engine::PointerEventData& e) {
    // Tested before the base call, so a broken magnifier does not move its lens at all.
    if (m_Broken) {
        return;
    }
    DragBase::OnDrag(e);
    engine::RectTransform* lens = m_trans();
    engine::RectTransform* mask = m_MaskTrans.Get();
    engine::RectTransform* picture = m_BigPicTrans.Get();
    if (!lens || !mask || !picture) {
        return;
    }
    const engine::Vec2 at = lens->AnchoredPosition();
    mask->SetAnchoredPosition(at);
    // Measured from the start, where the picture sits at zero: at rate 2, a lens 50 to the right
    // puts it at -100.
    picture->SetAnchoredPosition(
        {(m_MagnifierRegionPos.x - at.x) * m_PixelRate.x, (m_MagnifierRegionPos.y - at.y) * m_PixelRate.y});
}
