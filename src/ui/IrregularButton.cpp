/*
 * Hands the alpha threshold to the image on the same object once, at Awake; without an image it
 * only logs a warning.
 */
#include "ui/IrregularButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

void IrregularButton::Reflect(engine::TypeBuilder<IrregularButton>&) {}

void IrregularButton::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("IrregularButton on " + gameObject().Path() +
                             " has no image; its whole rect takes taps");
        return;
    }
    // At 0.1, a pixel of alpha 0.05 lets the tap through.
    image->SetAlphaHitTestMinimumThreshold(kAlphaThreshold);
}
