#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

class GameObject;

// What a handler learns about the pointer. Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta; // movement since the previous event of this pointer, in pixels
    // The object that took the down (or, without a down handler, the one that would take the click).
    Ref<GameObject> pointerPress;
    // What the raycast hit at the down.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
};

} // namespace engine
