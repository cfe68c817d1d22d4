/*
 * Applies 0..255 colours and alpha to UI elements and reads, writes or swaps their anchored
 * positions, first asking an element for its RectTransform and logging its path when there is
 * none.
 */
#include "sdk/ExtendClass.h"

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/TindrelTools.h"

#include <string>

namespace {
void NoRect(const char* operation, engine::Graphic& graphic) {
    engine::Log::Error(std::string("ExtendClass::") + operation + ": " + graphic.gameObject().Path() +
                       " has no RectTransform");
}
} // namespace

void ExtendClass::SetColor(engine::Text& text, int r, int g, int b, int a) {
    text.SetColor(Tindrel::SDK::Tools::GetColor(r, g, b, a));
}

// The division is done in float, so 51 gives 0.2; integer division would turn it into 0.
void ExtendClass::SetAlpha(engine::Image& image, int value) {
    image.SetAlpha(static_cast<float>(value) / 255.f);
}

void ExtendClass::SetUIPositionAn(engine::Graphic& graphic, engine::Vec2 position) {
    engine::RectTransform* rect = graphic.rectTransform();
    if (!rect) {
        NoRect("SetUIPositionAn", graphic);
        return;
    }
    rect->SetAnchoredPosition(position);
}

engine::Vec2 ExtendClass::GetUIPositionAn(engine::Graphic& graphic) {
    engine::RectTransform* rect = graphic.rectTransform();
    if (!rect) {
        NoRect("GetUIPositionAn", graphic);
        return {0, 0};
    }
    return rect->AnchoredPosition();
}

// Both rectangles are tested before either moves, so a failed swap leaves both elements in place.
// When both are missing, the log names only a.
void ExtendClass::SwapUIPositionAn(engine::Graphic& a, engine::Graphic& b) {
    engine::RectTransform* ra = a.rectTransform();
    engine::RectTransform* rb = b.rectTransform();
    if (!ra || !rb) {
        engine::Log::Error("ExtendClass::SwapUIPositionAn failed: " + (ra ? b : a).gameObject().Path() +
                           " has no RectTransform");
        return;
    }
    // Kept aside because the next line overwrites the position of a.
    engine::Vec2 pa = ra->AnchoredPosition();
    ra->SetAnchoredPosition(rb->AnchoredPosition());
    rb->SetAnchoredPosition(pa);
}
