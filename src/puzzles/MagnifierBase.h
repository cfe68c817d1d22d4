#pragma once
#include "puzzles/DragBase.h"

// A lens the player drags over a picture: the masked viewport follows the lens while the large picture
// behind it moves the other way, m_PixelRate times as far, so the viewport shows it enlarged. The lens
// may move as far as moves the picture by half the size difference of picture and viewport.
class MagnifierBase : public DragBase {
public:
    static void Reflect(engine::TypeBuilder<MagnifierBase>& t);

    void Init() override;
    void OnDrag(engine::PointerEventData& e) override;

    engine::Ref<engine::RectTransform> m_MaskTrans;
    engine::Ref<engine::RectTransform> m_BigPicTrans;
    engine::Vec2 m_PixelRate;
    engine::Vec2 m_MagnifierRegionPos;

private:
    // A missing viewport or picture, or a zero rate: logged once, and the lens stays put.
    bool m_Broken = false;
};
