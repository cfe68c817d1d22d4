#include "ui/RepeatButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Image.h"

#include <string>

void RepeatButton::Reflect(engine::TypeBuilder<RepeatButton>& t) {
    t.Field("position", &RepeatButton::position);
    t.Field("interactable", &RepeatButton::interactable);
    t.Field("invokeOnce", &RepeatButton::invokeOnce);
    t.Field("hadInvoke", &RepeatButton::hadInvoke);
    t.Field("interval", &RepeatButton::interval);
    t.Field("isPointerDown", &RepeatButton::isPointerDown);
    t.Field("recordTime", &RepeatButton::recordTime);
    t.Field("onClickDown", &RepeatButton::onClickDown);
    t.Field("onPress", &RepeatButton::onPress);
    t.Field("onRelease", &RepeatButton::onRelease);
    t.Field("isLoosen", &RepeatButton::isLoosen);
    t.Field("isTouchImage", &RepeatButton::isTouchImage);
    t.Field("m_touchImage", &RepeatButton::m_touchImage);
    t.Method("RemoveAddListener", &RepeatButton::RemoveAddListener);
}

void RepeatButton::OnPointerDown(engine::PointerEventData& e) {
    if (engine::Input::TouchCount() > 1) {
        return; // a second finger on the screen: not a press of this button
    }
    isPointerDown = true;
    recordTime = static_cast<float>(engine::Time::GameTime());
    position = e.position;
    onClickDown.Invoke();
    if (isTouchImage) {
        ShowTouchImage(1);
    }
}

void RepeatButton::Update() {
    if ((invokeOnce && hadInvoke) || !interactable || !isPointerDown) {
        return;
    }
    // The press time is not reset: after the first interval onPress runs in every frame.
    if (static_cast<float>(engine::Time::GameTime()) - recordTime > interval) {
        onPress.Invoke();
        hadInvoke = true;
    }
}

void RepeatButton::OnPointerUp(engine::PointerEventData& e) {
    // A press that was refused (a second finger) has nothing to release either.
    if (!isPointerDown) {
        return;
    }
    Release(e);
}

void RepeatButton::OnPointerExit(engine::PointerEventData& e) {
    // The finger sliding off releases the button. The exit that follows a lift (a touch leaves the
    // button once it is up) has nothing left to release.
    if (isLoosen || !isPointerDown) {
        return;
    }
    Release(e);
}

void RepeatButton::Release(engine::PointerEventData& e) {
    hadInvoke = false;
    isPointerDown = false;
    position = e.position;
    onRelease.Invoke();
    if (isTouchImage) {
        ShowTouchImage(0);
    }
}

void RepeatButton::OnDisable() {
    isPointerDown = false;
}

void RepeatButton::RemoveAddListener() {
    onClickDown.RemoveAllListeners();
    onPress.RemoveAllListeners();
    onRelease.RemoveAllListeners();
}

void RepeatButton::ShowTouchImage(size_t index) {
    auto* image = GetComponent<engine::Image>();
    if (!image || index >= m_touchImage.size()) {
        engine::Log::Warning("RepeatButton on " + gameObject().Path() + " has no image or no m_touchImage[" +
                             std::to_string(index) + "]; the picture stays");
        return;
    }
    image->SetSprite(m_touchImage[index]);
}
