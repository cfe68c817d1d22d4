#pragma once
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Receives typed text while it has the focus (input fields).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
    virtual void OnFocusLost() = 0;
};

// Turns raw pointer input into UI events, once per frame in the input phase:
//   down: enter (for a finger), down to the nearest down handler (else the click handler takes the press);
//   move: exit/enter as the hovered object changes (also while pressed), begin-drag once the pointer is
//         kDragThreshold px from the press (the first drag comes in the same step), then drag;
//   up:   up to the pressed object, click when released over the object that took the press, end-drag
//         to the dragged object, exit (for a finger).
// Only what the press found gets up, drag and end-drag; a drag that began elsewhere starts nothing on
// the objects it passes over.
class EventSystem : public EngineService {
public:
    static EventSystem& Get();

    // Drains the input queue. Installed as an input-phase hook.
    void Process();

    [[nodiscard]] const PointerEventData* PointerData(int pointerId) const;
    // The front object under a pointer that raises events, or null.
    [[nodiscard]] GameObject* HoveredObject(int pointerId = 0) const;
    [[nodiscard]] bool IsPointerOverGameObject() const;

    // Text goes to the focused object's ITextInputHandler components.
    void SetFocus(GameObject* obj);
    [[nodiscard]] GameObject* Focus() const { return m_focus.Get(); }

    // Frame state read through Input.
    struct Frame {
        bool pointerDown = false;
        bool pointerUp = false;
        bool escapeUp = false;
    };
    [[nodiscard]] const Frame& ThisFrame() const { return m_frame; }
    [[nodiscard]] int TouchCount() const { return static_cast<int>(m_down.size()); }
    [[nodiscard]] bool PointerHeld() const { return m_primary != kNone; }
    [[nodiscard]] Vec2 LastPosition() const { return m_lastPosition; }
    bool multiTouch = false;

    void Queue(RawInput e) { m_queue.push_back(std::move(e)); }
    // Sees, and may reshape, each frame's raw input before it is handled (a recording does).
    using InputFilter = std::function<void(std::vector<RawInput>&)>;
    void SetInputFilter(InputFilter filter) { m_filter = std::move(filter); }

private:
    static constexpr int kNone = -1000;
    bool RaisesEvents(int pointerId) const;
    void Press(PointerEventData& p);
    void Move(PointerEventData& p);
    void Release(PointerEventData& p);
    void EnterExit(PointerEventData& p, GameObject* newEnter);
    void Text(const RawInput& e);

    std::vector<RawInput> m_queue;
    std::map<int, PointerEventData> m_pointers;
    std::map<int, Vec2> m_down; // every pointer that is down, raising events or not
    int m_primary = kNone;      // the finger raising events while multi-touch is off
    Vec2 m_lastPosition;
    Frame m_frame;
    Ref<GameObject> m_focus;
    InputFilter m_filter;
};

} // namespace engine
