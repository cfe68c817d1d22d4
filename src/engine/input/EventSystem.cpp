/*
 * Process drains the queued raw input, keeps per-pointer state in m_pointers and m_down, and turns
 * the changes into handler calls through ExecuteEvents. Press records which objects took the press
 * and which one may be dragged, Move and Release act on those records, and EnterExit keeps the
 * hovered chain in step. While multiTouch is off, m_primary names the one pointer whose presses
 * raise events. Handlers may destroy objects in the middle of an event, so targets are held in Ref
 * handles and read again after calls.
 */
#include "engine/input/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ReportHandlerFailure(const Component& c, const char* what) {
    Log::Error("event handler on " + c.gameObject().Path() + " (" + c.TypeName() + ") failed: " + what);
}

EventSystem& EventSystem::Get() {
    return Engine::Current().Service<EventSystem>();
}

// Entries stay in m_pointers after a pointer goes up, so the last data remains readable. Null
// means that no handled event has been recorded for the id.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

// Answers from the pointer's last recorded raycast; no new raycast is made here.
GameObject* EventSystem::HoveredObject(int pointerId) const {
    const PointerEventData* p = PointerData(pointerId);
    return p ? p->pointerCurrentRaycast.gameObject.Get() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, p] : m_pointers) {
        if (p.pointerEnter) {
            return true;
        }
    }
    return false;
}

// With multiTouch on the pointer must be in m_down, so PointerUp has to ask before it erases the
// entry.
bool EventSystem::RaisesEvents(int pointerId) const {
    return multiTouch ? m_down.count(pointerId) > 0 : pointerId == m_primary;
}

void EventSystem::Process() {
    // Cleared before the events are handled, so the flags describe this call alone.
    m_frame = {};
    UiSystem::Get().Refresh();
    // The queue is taken over first: input that a handler queues during the loop waits for the
    // next call and cannot reallocate the vector being iterated.
    std::vector<RawInput> queue = std::move(m_queue);
    m_queue.clear();
    if (m_filter) {
        m_filter(queue);
    }
    for (const RawInput& e : queue) {
        switch (e.kind) {
        case RawInput::Kind::PointerDown: {
            if (m_down.count(e.pointerId)) {
                break; // a second down without an up: ignore it
            }
            m_down[e.pointerId] = e.position;
            if (m_primary == kNone) {
                m_primary = e.pointerId;
            }
            if (!RaisesEvents(e.pointerId)) {
                break;
            }
            PointerEventData& p = m_pointers[e.pointerId];
            p.pointerId = e.pointerId;
            p.position = e.position;
            p.delta = {};
            Press(p);
            if (e.pointerId == m_primary) {
                // Set after Press has run the handlers, so a handler that polls Input during the
                // press still sees the values from before this event.
                m_frame.pointerDown = true;
                m_lastPosition = e.position;
            }
            break;
        }
        case RawInput::Kind::PointerMove: {
            bool down = m_down.count(e.pointerId) > 0;
            if (down) {
                m_down[e.pointerId] = e.position;
            }
            // Hovering bypasses RaisesEvents: the mouse has no entry in m_down here and need not
            // be the primary pointer to cause enter and exit.
            if (!down && e.pointerId == -1) {
                // A mouse without a button pressed still hovers.
                PointerEventData& p = m_pointers[-1];
                p.pointerId = -1;
                p.delta = e.position - p.position;
                p.position = e.position;
                p.pointerCurrentRaycast = GraphicRaycaster::RaycastFront(e.position);
                EnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
                if (m_primary == kNone) {
                    m_lastPosition = e.position;
                }
                break;
            }
            if (!down || !RaisesEvents(e.pointerId)) {
                break;
            }
            PointerEventData& p = m_pointers[e.pointerId];
            p.delta = e.position - p.position;
            p.position = e.position;
            if (p.delta.x != 0 || p.delta.y != 0) {
                Move(p);
            }
            if (e.pointerId == m_primary) {
                m_lastPosition = e.position;
            }
            break;
        }
        case RawInput::Kind::PointerUp: {
            if (!m_down.count(e.pointerId)) {
                break;
            }
            if (RaisesEvents(e.pointerId)) {
                PointerEventData& p = m_pointers[e.pointerId];
                p.delta = e.position - p.position;
                p.position = e.position;
                // The up may carry a new position. With a drag target, a press at (100,100) and an
                // up at (100,115) with no move between them start the drag here, since 15 px is
                // past the threshold, and Release then ends it.
                if (p.delta.x != 0 || p.delta.y != 0) {
                    Move(p);
                }
                p.delta = {};
                Release(p);
                if (e.pointerId == m_primary) {
                    m_frame.pointerUp = true;
                    m_lastPosition = e.position;
                }
            }
            m_down.erase(e.pointerId);
            // Fingers that are still down are not promoted. The next pointer to go down becomes
            // the primary one.
            if (e.pointerId == m_primary) {
                m_primary = kNone;
            }
            break;
        }
        case RawInput::Kind::EscapeDown:
            break;
        case RawInput::Kind::EscapeUp:
            m_frame.escapeUp = true;
            break;
        case RawInput::Kind::Text:
        case RawInput::Kind::Backspace:
        case RawInput::Kind::Submit:
            Text(e);
            break;
        }
    }
}

// Fixes the targets for the whole gesture. pointerPress is the nearest down handler, or else the
// nearest click handler, and pointerDrag is looked up separately, so the two may differ.
void EventSystem::Press(PointerEventData& p) {
    p.eligibleForClick = true;
    p.dragging = false;
    p.pressPosition = p.position;
    p.pointerCurrentRaycast = GraphicRaycaster::RaycastFront(p.position);
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Handlers may destroy what was hit, even at once: read it through the handle after each of them.
    Ref<GameObject> hit = p.pointerCurrentRaycast.gameObject;
    // Focus is dropped before the down handlers run, so a field that calls SetFocus from
    // OnPointerDown keeps it.
    if (GameObject* focus = m_focus.Get(); focus && !(hit && hit->IsChildOf(focus))) {
        SetFocus(nullptr);
    }
    EnterExit(p, hit.Get());
    Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Also reached when the down handler destroyed its own object. If the hit object is gone as
    // well, the lookup starts from null and yields null.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    }
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.clickCount = 0;
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
}

void EventSystem::Move(PointerEventData& p) {
    p.pointerCurrentRaycast = GraphicRaycaster::RaycastFront(p.position);
    EnterExit(p, p.pointerCurrentRaycast.gameObject.Get());
    if (!p.pointerDrag) {
        return;
    }
    // The distance is measured from the press, not from the last move, so slow movement adds up.
    // From (100,100), a move to (106,108) is exactly 10 px and starts the drag.
    if (!p.dragging && Vec2::Distance(p.pressPosition, p.position) >= Input::kDragThreshold) {
        ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.Get(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        p.dragging = true;
    }
    if (!p.dragging) {
        return;
    }
    // Clearing pointerPress here keeps Release from sending a second up or a click. On later moves
    // the target is null and Execute does nothing. When one object takes both press and drag, this
    // is skipped and a click remains possible.
    if (p.pointerPress.Get() != p.pointerDrag.Get()) {
        // The drag takes over from a press on something else (a button inside a scroll view).
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerEventData& p) {
    p.pointerCurrentRaycast = GraphicRaycaster::RaycastFront(p.position);
    Ref<GameObject> over = p.pointerCurrentRaycast.gameObject;
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // Looked up from the object under the release. If an icon handles the down and its parent
    // handles the click, pointerPress is the icon and clickTarget the parent, so no click is sent.
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.Get());
    GameObject* pressed = p.pointerPress.Get(); // the up handler may have destroyed it
    if (pressed && pressed == clickTarget && p.eligibleForClick) {
        p.clickCount = 1;
        ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging) {
        // OnEndDrag still sees dragging as true, but pointerPress is already null.
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.dragging = false;
    p.pointerDrag = nullptr;
    // A finger leaves the screen; the mouse stays where it is.
    EnterExit(p, p.pointerId == -1 ? GraphicRaycaster::RaycastFront(p.position).gameObject.Get() : nullptr);
}

// Compares the ancestor chains of the old and the new object. Going from A/B/C to A/D finds A as
// the common ancestor, sends exit to C and then B, and sends enter to D.
void EventSystem::EnterExit(PointerEventData& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter.Get();
    if (old == newEnter) {
        // The old object may have been destroyed, in which case the handle reads as null.
        // Assigning null resets it.
        if (!newEnter) {
            p.pointerEnter = nullptr;
        }
        return;
    }
    // The nearest object both chains share gets neither exit nor enter.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->Parent()) {
        if (newEnter && newEnter->IsChildOf(a)) {
            common = a;
        }
    }
    // Both chains are collected as handles before the first call, because a handler may reparent
    // or destroy objects along them.
    std::vector<Ref<GameObject>> exits;
    for (GameObject* t = old; t && t != common; t = t->Parent()) {
        exits.emplace_back(t);
    }
    std::vector<Ref<GameObject>> enters;
    for (GameObject* t = newEnter; t && t != common; t = t->Parent()) {
        enters.emplace_back(t);
    }
    p.pointerEnter = newEnter;
    for (auto& r : exits) {
        ExecuteEvents::Execute<IPointerExitHandler>(r.Get(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    for (auto& r : enters) {
        ExecuteEvents::Execute<IPointerEnterHandler>(r.Get(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

// The new focus is stored before OnFocusLost runs, so the handler sees it through Focus(), and a
// SetFocus call made there is not overwritten. The newly focused object gets no call.
void EventSystem::SetFocus(GameObject* obj) {
    GameObject* old = m_focus.Get();
    if (old == obj) {
        return;
    }
    m_focus = obj;
    ExecuteEvents::Execute<ITextInputHandler>(old, [](ITextInputHandler& h) { h.OnFocusLost(); });
}

// Without a focused object Execute gets null and the input is dropped. Process passes three kinds
// here, so the last branch means Submit.
void EventSystem::Text(const RawInput& e) {
    ExecuteEvents::Execute<ITextInputHandler>(m_focus.Get(), [&](ITextInputHandler& h) {
        if (e.kind == RawInput::Kind::Text) {
            h.OnTextInput(e.text);
        } else if (e.kind == RawInput::Kind::Backspace) {
            h.OnBackspace();
        } else {
            h.OnSubmit();
        }
    });
}

} // namespace engine
