#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"

#include <vector>

namespace engine {
class Sprite;
template <typename T>
class TypeBuilder;
} // namespace engine

// A press-and-hold button: onClickDown at the press, onPress in every frame once the finger has been
// down for longer than `interval` (or once per press with invokeOnce), onRelease when the finger lifts
// or slides off (unless isLoosen). Times are game time.
class RepeatButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler {
public:
    static void Reflect(engine::TypeBuilder<RepeatButton>& t);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    // Drops every listener code added to the three lists; the bindings from data stay.
    void RemoveAddListener();

    engine::Vec2 position; // where the pointer was at the last press or release, in screen pixels
    bool interactable = true;
    bool invokeOnce = false;
    bool hadInvoke = false;
    float interval = 1; // seconds
    bool isPointerDown = false;
    float recordTime = 0; // game time of the press
    engine::CallbackList<> onClickDown;
    engine::CallbackList<> onPress;
    engine::CallbackList<> onRelease;
    bool isLoosen = false;
    bool isTouchImage = false;
    std::vector<engine::AssetHandle<engine::Sprite>> m_touchImage; // [0] released, [1] pressed

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release(engine::PointerEventData& e);
    void ShowTouchImage(size_t index);
};
