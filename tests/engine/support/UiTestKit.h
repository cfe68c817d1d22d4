#pragma once
// Shared by the UI, input and render tests: an event recorder component and small sprite builders.
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

// Appends "<object>:<event>" for every pointer event its object receives; drags carry their delta.
class EventRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static std::vector<std::string>& Log();
    static void Register();

    void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData&) override { Add("end"); }

private:
    void Add(const std::string& what);
};

// Only clicks: so a test can show bubbling to the nearest click handler.
class ClickOnly : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override;
};

// A w x h sprite filled with one colour (RGBA 0..255); `name` is its asset name.
std::shared_ptr<engine::Sprite> SolidSprite(const std::string& name, int w, int h, int r, int g, int b,
                                            int a = 255);
// Left half opaque, right half fully transparent.
std::shared_ptr<engine::Sprite> HalfSprite(const std::string& name, int w, int h);

} // namespace uitest
