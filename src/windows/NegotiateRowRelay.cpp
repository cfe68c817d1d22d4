/*
 * Passes a row's UnlockActionEnd event, with its index unchanged, to the nearest Window_Negotiate
 * above it, and drops the event when there is none.
 */
#include "windows/NegotiateRowRelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "windows/Window_Negotiate.h"

void NegotiateRowRelay::Reflect(engine::TypeBuilder<NegotiateRowRelay>& t) {
    t.Method("UnlockActionEnd", &NegotiateRowRelay::UnlockActionEnd);
}

void NegotiateRowRelay::UnlockActionEnd(int index) {
    if (auto* window = gameObject().GetComponentInParent<Window_Negotiate>()) {
        window->UnlockActionEnd(index);
    }
}
